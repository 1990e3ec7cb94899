#include <QLineEdit>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QLineEdit, true)) {
    auto* e = static_cast<QLineEdit*>(Impl()->Widget);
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
int TEdit::GetMaxLength() const { return static_cast<QLineEdit*>(Impl()->Widget)->maxLength(); }
void TEdit::SetMaxLength(int v) { static_cast<QLineEdit*>(Impl()->Widget)->setMaxLength(v > 0 ? v : 32767); }
void TEdit::SelectAll() { static_cast<QLineEdit*>(Impl()->Widget)->selectAll(); }
