#include <QApplication>
#include <QLineEdit>
#include <QValidator>

#include <limits>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

namespace {
// The toolkit keeps the part of an insert that fits its limit: a pasted number cut there is
// another number. This limit refuses the whole change instead, with a beep; the text stays
// as it was.
class TWholeLengthLimit : public QValidator {
public:
    TWholeLengthLimit(int limit, QObject* parent) : QValidator(parent), Limit(limit) {}
    State validate(QString& input, int&) const override {
        if (input.size() <= Limit) return Acceptable;
        QApplication::beep();
        return Invalid;
    }
    int Limit;
};

constexpr int kPlatformLengthLimit = 32767;
}  // namespace

void SetWholeLengthLimit(QLineEdit* edit, int limit) {
    if (limit <= 0) limit = kPlatformLengthLimit;
    // The toolkit's own limit out of the way: it would cut before the validator is asked.
    edit->setMaxLength(std::numeric_limits<int>::max());
    if (auto* v = dynamic_cast<TWholeLengthLimit*>(const_cast<QValidator*>(edit->validator()))) v->Limit = limit;
    else edit->setValidator(new TWholeLengthLimit(limit, edit));
}

int WholeLengthLimit(const QLineEdit* edit) {
    const auto* v = dynamic_cast<const TWholeLengthLimit*>(edit->validator());
    return v ? v->Limit : edit->maxLength();
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QLineEdit, true)) {
    auto* e = static_cast<QLineEdit*>(Impl()->Widget);
    SetWholeLengthLimit(e, 0);
    SetBounds(0, 0, 121, 21);
    InitFieldColor(clWindow);
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& t) {
        if (!Impl() || !Impl()->Control) return;
        FText = StdStr(t);
        if (!FSettingText) RunHandler([this] { Change(); });
    });
}

String TEdit::GetText() const {
    return Impl() && Impl()->Widget ? StdStr(static_cast<QLineEdit*>(Impl()->Widget)->text()) : FText;
}

void TEdit::TextChanged() {
    auto* e = static_cast<QLineEdit*>(Impl()->Widget);
    const QString t = QStr(FText);
    if (e->text() == t) return;
    FSettingText = true;
    e->setText(t);
    FSettingText = false;
    Change();  // set by code: the change event runs in the caller's stack
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

bool TEdit::GetReadOnly() const { return static_cast<QLineEdit*>(Impl()->Widget)->isReadOnly(); }
void TEdit::SetReadOnly(bool v) { static_cast<QLineEdit*>(Impl()->Widget)->setReadOnly(v); }
int TEdit::GetMaxLength() const { return WholeLengthLimit(static_cast<QLineEdit*>(Impl()->Widget)); }
void TEdit::SetMaxLength(int v) { SetWholeLengthLimit(static_cast<QLineEdit*>(Impl()->Widget), v); }
void TEdit::SelectAll() { static_cast<QLineEdit*>(Impl()->Widget)->selectAll(); }
