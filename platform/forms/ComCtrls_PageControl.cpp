/*
 * Keeps a list of tab sheets in step with a QTabWidget and turns its page changes into events.
 * FPages and the widget's tabs hold the same order, so an index into one serves for the other. A
 * sheet joins or leaves through InsertPage and RemovePage, whichever side starts it. FSettingPage
 * marks changes made by code: while it is set, the currentChanged handler just records the index
 * in FLastIndex and runs no events.
 */
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ControlImpl.h"

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QWidget, false)) {
    Impl()->ManagedGeometry = true;
}

void TTabSheet::SetPageControl(TPageControl* v) {
    if (v == FPageControl) return;
    // The old control must let go first: InsertPage overwrites FPageControl, and the sheet would
    // otherwise stay in both lists.
    if (FPageControl) FPageControl->RemovePage(this);
    if (v) v->InsertPage(this);
}

// Parenting to a page control means becoming one of its pages. InsertPage and RemovePage call
// TWinControl::SetParent by its qualified name, as this override would send them round again.
void TTabSheet::SetParent(TWinControl* parent) {
    if (auto* pc = dynamic_cast<TPageControl*>(parent)) {
        SetPageControl(pc);
        return;
    }
    if (!parent && FPageControl) {
        FPageControl->RemovePage(this);
        return;
    }
    TWinControl::SetParent(parent);
}

void TTabSheet::BeforeDestruction() {
    // Leaves the list while the sheet is still whole, so FPages keeps no dangling pointer.
    if (FPageControl) FPageControl->RemovePage(this);
    TWinControl::BeforeDestruction();
}

void TTabSheet::SetTabVisible(bool v) {
    FTabVisible = v;
    if (!FPageControl) return;
    auto* tabs = static_cast<QTabWidget*>(FPageControl->Impl()->Widget);
    tabs->setTabVisible(PageIndex(), v);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    auto& v = FPageControl->FPages;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TTabSheet::TextChanged() {
    if (!FPageControl) return;
    auto* tabs = static_cast<QTabWidget*>(FPageControl->Impl()->Widget);
    tabs->setTabText(PageIndex(), QStr(FText));
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QTabWidget, true)) {
    auto* tabs = static_cast<QTabWidget*>(Impl()->Widget);
    SetBounds(0, 0, 289, 193);
    // The tabs have already moved when this runs, so a refusal means moving back. With page 0
    // shown and 2 clicked, previous is 0; if OnChanging clears allow, page 0 is selected again
    // under FSettingPage and Change does not run.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) {
        if (!Impl() || !Impl()->Control || FSettingPage) {
            FLastIndex = index;
            return;
        }
        if (index == FLastIndex) return;
        const int previous = FLastIndex;
        bool allow = true;
        if (OnChanging) RunHandler([&] { OnChanging(this, allow); });
        if (!allow) {
            FSettingPage = true;
            static_cast<QTabWidget*>(Impl()->Widget)->setCurrentIndex(previous);
            FSettingPage = false;
            return;
        }
        FLastIndex = index;
        RunHandler([this] { Change(); });
    });
}

TPageControl::~TPageControl() {
    FSettingPage = true;
    if (Impl() && Impl()->Widget) Impl()->Widget->blockSignals(true);
    // The sheets are detached, not freed; a sheet destroyed later then finds no page control to
    // call.
    for (TTabSheet* p : FPages) p->FPageControl = nullptr;
    FPages.clear();
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    page->FPageControl = this;
    auto* tabs = static_cast<QTabWidget*>(Impl()->Widget);
    // Adding the first tab makes it current and emits currentChanged, which must not count as the
    // user's choice.
    FSettingPage = true;
    // The sheet becomes a child control of the page control, its widget a page of the tabs.
    page->TWinControl::SetParent(this);
    tabs->addTab(page->Impl()->Widget, QStr(page->GetCaption()));
    // Only the current page shows; the tabs show the others when they are chosen.
    page->Impl()->Widget->setVisible(tabs->currentWidget() == page->Impl()->Widget);
    FLastIndex = tabs->currentIndex();
    FSettingPage = false;
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    auto* tabs = static_cast<QTabWidget*>(Impl()->Widget);
    FSettingPage = true;
    // The index has to be taken before the erase. Removing the first of three pages while the
    // third is current moves FLastIndex from 2 to 1.
    if (tabs) tabs->removeTab(static_cast<int>(it - FPages.begin()));
    FPages.erase(it);
    page->FPageControl = nullptr;
    page->TWinControl::SetParent(nullptr);
    FLastIndex = tabs ? tabs->currentIndex() : -1;
    FSettingPage = false;
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FPages[static_cast<size_t>(index)];
}

TTabSheet* TPageControl::GetActivePage() const {
    const int i = GetActivePageIndex();
    return i >= 0 && i < PageCount() ? FPages[static_cast<size_t>(i)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it != FPages.end()) SetActivePageIndex(static_cast<int>(it - FPages.begin()));
}

int TPageControl::GetActivePageIndex() const {
    return static_cast<QTabWidget*>(Impl()->Widget)->currentIndex();
}

void TPageControl::SetActivePageIndex(int v) {
    if (v < 0 || v >= PageCount()) return;
    FSettingPage = true;
    static_cast<QTabWidget*>(Impl()->Widget)->setCurrentIndex(v);
    FLastIndex = v;
    FSettingPage = false;
}

// FSettingPage stays clear, so the handler runs OnChanging and Change. Selecting the page already
// current emits no signal and runs neither.
void TPageControl::SelectPageAsUser(int index) {
    if (index < 0 || index >= PageCount()) return;
    static_cast<QTabWidget*>(Impl()->Widget)->setCurrentIndex(index);
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}
