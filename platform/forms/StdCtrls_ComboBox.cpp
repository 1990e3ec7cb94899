#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

namespace {
// Reports the closing of the list after the selection has been applied. The toolkit also
// asks to hide the list when the box is disabled or hidden, open or not; only a list that
// is on screen closes.
class TNativeCombo : public QComboBox {
public:
    std::function<void()> OnHide;
    std::function<void()> OnShow;
    bool ListShown() const { return view()->window()->isVisible(); }
    void showPopup() override {
        if (OnShow) OnShow();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        const bool closing = ListShown();
        QComboBox::hidePopup();
        if (closing && OnHide) QTimer::singleShot(0, this, [this] { if (OnHide) OnHide(); });
    }
};

TNativeCombo* Native(const TCustomComboBox* c) { return static_cast<TNativeCombo*>(c->Impl()->Widget); }

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw EStringListError(Format("List index out of bounds (%d)", index));
}
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new TNativeCombo, true)) {
    auto* cb = Native(this);
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    SetBounds(0, 0, 145, 21);
    cb->OnHide = [this] { if (Impl() && Impl()->Control) RunHandler([this] { CloseUp(); }); };
    cb->OnShow = [this] {
        if (Impl() && Impl()->Control && OnDropDown) RunHandler([this] { OnDropDown(this); });
    };
    QObject::connect(cb, &QComboBox::activated, cb, [this](int) {
        if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
    });
    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) {
        if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
    });
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

String TCustomComboBox::GetText() const { return StdStr(Native(this)->currentText()); }

void TCustomComboBox::TextChanged() {
    auto* cb = Native(this);
    FSyncing = true;
    if (cb->isEditable()) {
        const int i = cb->findText(QStr(FText), Qt::MatchExactly);
        if (i >= 0) cb->setCurrentIndex(i);
        cb->setEditText(QStr(FText));
    } else {
        cb->setCurrentIndex(cb->findText(QStr(FText), Qt::MatchExactly));
    }
    FSyncing = false;
}

int TCustomComboBox::GetItemIndex() const {
    auto* cb = Native(this);
    const int i = cb->currentIndex();
    if (i >= 0 && cb->itemText(i) == cb->currentText()) return i;
    return cb->isEditable() ? cb->findText(cb->currentText(), Qt::MatchExactly) : i;
}

void TCustomComboBox::SetItemIndex(int v) {
    auto* cb = Native(this);
    FSyncing = true;
    if (v < 0 || v >= cb->count()) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable()) cb->setEditText(QString());
    } else {
        cb->setCurrentIndex(v);
        if (cb->isEditable()) cb->setEditText(cb->itemText(v));
    }
    FText = StdStr(cb->currentText());
    FSyncing = false;
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
    FStyle = v;
    Native(this)->setEditable(v != csDropDownList);
    if (v != csDropDownList) {
        auto* cb = Native(this);
        cb->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) {
            if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
        });
    }
}

int TCustomComboBox::GetDropDownCount() const { return Native(this)->maxVisibleItems(); }
void TCustomComboBox::SetDropDownCount(int v) { Native(this)->setMaxVisibleItems(v > 0 ? v : 1); }

void TCustomComboBox::SetDroppedDown(bool v) {
    if (v) Native(this)->showPopup();
    else Native(this)->hidePopup();
}

bool TCustomComboBox::GetDroppedDown() const { return Native(this)->ListShown(); }

void TCustomComboBox::ChooseItemAsUser(int index) {
    auto* cb = Native(this);
    CheckIndex(index, cb->count());
    if (!cb->ListShown()) return;
    QAbstractItemView* list = cb->view();
    list->setCurrentIndex(cb->model()->index(index, cb->modelColumn(), cb->rootModelIndex()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &press);
}

int TComboItems::Count() const { return Native(FBox)->count(); }

String TComboItems::Strings(int index) const {
    CheckIndex(index, Count());
    return StdStr(Native(FBox)->itemText(index));
}

int TComboItems::Add(const String& s) {
    auto* cb = Native(FBox);
    const QString keep = cb->currentText();
    FBox->FSyncing = true;
    cb->addItem(QStr(s));
    if (cb->isEditable()) cb->setEditText(keep);
    FBox->FSyncing = false;
    return cb->count() - 1;
}

void TComboItems::Insert(int index, const String& s) {
    if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
    auto* cb = Native(FBox);
    const QString keep = cb->currentText();
    FBox->FSyncing = true;
    cb->insertItem(index, QStr(s));
    if (cb->isEditable()) cb->setEditText(keep);
    FBox->FSyncing = false;
}

void TComboItems::Delete(int index) {
    CheckIndex(index, Count());
    auto* cb = Native(FBox);
    FBox->FSyncing = true;
    cb->removeItem(index);
    FBox->FSyncing = false;
}

void TComboItems::Clear() {
    FBox->FSyncing = true;
    Native(FBox)->clear();
    FBox->FSyncing = false;
}

int TComboItems::IndexOf(const String& s) const {
    auto* cb = Native(FBox);
    for (int i = 0; i < cb->count(); ++i)
        if (SameText(StdStr(cb->itemText(i)), s)) return i;
    return -1;
}
