#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Menus.h"

struct TMenuImpl {
    QAction* Action = nullptr;  // the item's entry in its parent's menu
    QMenu* Menu = nullptr;      // its own menu, when it has sub-items or is a root
};

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FImpl(std::make_unique<TMenuImpl>()) {
    FImpl->Action = new QAction;
    QObject::connect(FImpl->Action, &QAction::triggered, FImpl->Action, [this] {
        if (!InState(csDestroying)) RunHandler([this] { Click(); });
    });
}

TMenuItem::~TMenuItem() {
    BeforeDestruction();
    delete FImpl->Menu;
    delete FImpl->Action;
}

void TMenuItem::BeforeDestruction() {
    // An owner that is going away marks its components as destroying before it frees them, so
    // the detach below must not depend on that state: the menu would keep a dangling item.
    TComponent::Destroying();
    while (!FItems.empty()) {
        TMenuItem* last = FItems.back();
        Remove(last);
        if (!last->Owner()) last->Free();  // items owned elsewhere stay with their owner
    }
    if (FParent) FParent->Remove(this);
    TComponent::BeforeDestruction();
}

void TMenuItem::SetCaption(const String& v) {
    FCaption = v;
    // A line carries no text: some styles draw a separator's text beside the line.
    FImpl->Action->setText(v == "-" ? QString() : QStr(v));
    FImpl->Action->setSeparator(v == "-");
}

String TMenuItem::ShownText() const { return StdStr(FImpl->Action->text()); }

void TMenuItem::SetChecked(bool v) {
    FChecked = v;
    FImpl->Action->setCheckable(v || FImpl->Action->isCheckable());
    FImpl->Action->setChecked(v);
}

void TMenuItem::SetEnabled(bool v) {
    FEnabled = v;
    FImpl->Action->setEnabled(v);
}

void TMenuItem::SetVisible(bool v) {
    FVisible = v;
    FImpl->Action->setVisible(v);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", index));
    if (item->FParent) item->FParent->Remove(item);
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Rebuild();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
    Rebuild();
}

void TMenuItem::Rebuild() {
    if (!FImpl->Menu) FImpl->Menu = new QMenu;
    FImpl->Menu->clear();
    for (TMenuItem* i : FItems) FImpl->Menu->addAction(i->FImpl->Action);
    if (FParent || !FItems.empty()) FImpl->Action->setMenu(FItems.empty() ? nullptr : FImpl->Menu);
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    if (AutoCheck) SetChecked(!FChecked);
    else FImpl->Action->setChecked(FChecked);  // the native toggle is not the item's state
    if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) {
    FItems->Rebuild();
}

TPopupMenu::~TPopupMenu() { FItems->Free(); }

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) OnPopup(this);
    FItems->Rebuild();
    FItems->Impl()->Menu->popup(QPoint(x, y));
}

void TPopupMenu::CloseMenu() {
    if (FItems->Impl()->Menu) FItems->Impl()->Menu->close();
}

bool TPopupMenu::IsShown() const { return FItems->Impl()->Menu && FItems->Impl()->Menu->isVisible(); }
