// The filters editor dialog.
#include <memory>

#include "Sources/VezUdivo.h"
#include "Sources/ZuzAzuvaziEditor.h"
#include "platform/forms/PlaceControl.h"

// Builds the controls and connects their handlers; the filters themselves are read later, in
// DoShow, because the list is assigned after construction. FChanging is true from the start, so
// change events raised while controls are being set up neither write to a filter nor compute a
// preview. The first FiltersClick clears it.
TFiltersEditor::TFiltersEditor(TComponent* owner) : TForm(owner) {
    SetCaption("Filters");
    SetClientWidth(476);
    SetClientHeight(389);
    SetPosition(poScreenCenter);

    auto* left = PlaceControl<TPanel>(this, this, 0, 0, 200, 350);
    left->SetAlign(alLeft);
    left->SetBevelOuter(bvNone);
    auto* bottom = PlaceControl<TPanel>(this, this, 0, 350, 476, 39);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    auto* strip = PlaceControl<TPanel>(left, this, 0, 0, 200, 26);
    strip->SetAlign(alTop);
    strip->SetBevelOuter(bvNone);
    BAdd = PlaceControl<TSpeedButton>(strip, this, 2, 2, 23, 22, "+");
    BDelete = PlaceControl<TSpeedButton>(strip, this, 26, 2, 23, 22, "-");
    BMoveUp = PlaceControl<TSpeedButton>(strip, this, 50, 2, 23, 22);
    BMoveDown = PlaceControl<TSpeedButton>(strip, this, 74, 2, 23, 22);
    TBitmap up, down;
    TeeLoadArrowBitmaps(&up, &down);
    BMoveUp->SetGlyph(&up);
    BMoveDown->SetGlyph(&down);
    if (up.GetEmpty()) BMoveUp->SetCaption("^");
    if (down.GetEmpty()) BMoveDown->SetCaption("v");
    for (TSpeedButton* b : {BDelete, BMoveUp, BMoveDown}) b->SetEnabled(false);

    PageProps = PlaceControl<TPageControl>(left, this, 0, 160, 200, 190);
    PageProps->SetAlign(alBottom);
    Splitter1 = PlaceControl<TSplitter>(left, this, 0, 157, 200, 3);
    Splitter1->SetAlign(alBottom);
    Splitter1->SetHeight(3);  // it was a left bar, as tall as the panel, until now
    Splitter1->SetCursor(crVSplit);
    Filters = PlaceControl<TCheckListBox>(left, this, 0, 26, 200, 131);
    Filters->SetAlign(alClient);
    Properties = new TTabSheet(this);
    Properties->SetPageControl(PageProps);
    Properties->SetCaption("Options");
    TabRegion = new TTabSheet(this);
    TabRegion->SetPageControl(PageProps);
    TabRegion->SetCaption("Region");
    struct RegionEdit {
        const char* caption;
        TEdit** edit;
        TUpDown** upDown;
        void (TFilterRegion::*set)(int);
    };
    // Each row ties a caption to the two members that receive the controls and to the region
    // setter that its edit calls, so one loop builds and wires all of them.
    const RegionEdit edits[] = {{"&Left:", &ELeft, &UDLeft, &TFilterRegion::SetLeft},
                                {"&Top:", &ETop, &UDTop, &TFilterRegion::SetTop},
                                {"&Width:", &EWidth, &UDWidth, &TFilterRegion::SetWidth},
                                {"&Height:", &EHeight, &UDHeight, &TFilterRegion::SetHeight}};
    int top = 8;
    for (const RegionEdit& r : edits) {
        auto* label = PlaceControl<TLabel>(TabRegion, this, 8, top + 4, 40, 13, r.caption);
        auto* edit = PlaceControl<TEdit>(TabRegion, this, 56, top, 50, 21);
        auto* upDown = PlaceControl<TUpDown>(TabRegion, this, 106, top, 15, 21);
        upDown->SetMax(11100);
        upDown->SetAssociate(edit);
        label->SetFocusControl(edit);
        *r.edit = edit;
        *r.upDown = upDown;
        auto set = r.set;
        // The controls and the setter are captured by value because the loop's variables are gone
        // when the handler runs. Nothing is written while FiltersClick fills the edits, without a
        // selected filter, or while the text is no whole number, as when it is cleared for
        // retyping.
        edit->OnChange = [this, upDown, edit, set](TObject*) {
            int value = 0;
            if (FChanging || !Selected() || !TryStrToInt(edit->GetText(), value)) return;
            // The number goes through the up-down and is read back from it, so the region receives
            // the position the control holds, not the raw text.
            upDown->SetPosition(value);
            (Selected()->GetRegion()->*set)(upDown->GetPosition());
            Preview();
        };
        top += 28;
    }

    PagePreview = PlaceControl<TPageControl>(this, this, 200, 0, 276, 350);
    PagePreview->SetAlign(alClient);
    auto* previewPage = new TTabSheet(this);
    previewPage->SetPageControl(PagePreview);
    previewPage->SetCaption("Preview");
    Image = PlaceControl<TImage>(previewPage, this, 0, 0, 268, 322);
    Image->SetAlign(alClient);

    CBPreview = PlaceControl<TCheckBox>(bottom, this, 8, 10, 80, 17, "&Preview");
    CBPreview->SetChecked(true);
    CBScaled = PlaceControl<TCheckBox>(bottom, this, 96, 10, 80, 17, "&Scaled");
    CBScaled->SetChecked(true);
    BOk = PlaceControl<TButton>(bottom, this, 392, 7, 75, 25, "OK");
    BOk->ModalResult = mrOk;
    BOk->SetDefault(true);

    MenuFilters = new TPopupMenu(this);
    auto* scaled = new TMenuItem(this);
    scaled->SetCaption("&Scaled");
    scaled->SetChecked(true);
    auto* imageMenu = new TPopupMenu(this);
    imageMenu->Items()->Add(scaled);
    Image->SetPopupMenu(imageMenu);

    // The page owns the creator, but it is a component and not a control, so it survives when
    // FiltersClick frees the page's controls.
    Creator = new TFormCreator(Properties);
    Creator->Parent = Properties;
    Creator->OnChange = [this](TObject*) { Preview(); };

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1);
    // Runs once, as the timer switches itself off before anything else. With an empty list DoShow
    // does not call FiltersClick, so this tick is then what clears FChanging, unless a filter is
    // added sooner.
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        FiltersClick();
    };

    BAdd->OnClick = [this](TObject*) {
        const TPoint at = BAdd->ClientToScreen(TPoint{BAdd->GetWidth(), BAdd->GetHeight()});
        MenuFilters->Popup(at.X, at.Y);
    };
    BDelete->OnClick = [this](TObject*) { Delete(); };
    BMoveUp->OnClick = [this](TObject*) { Move(-1); };
    BMoveDown->OnClick = [this](TObject*) { Move(1); };
    Filters->OnClick = [this](TObject*) { FiltersClick(); };
    Filters->OnClickCheck = [this](TObject*) {
        // The line ticked is the selected one: its filter follows the tick.
        if (TTeeFilter* f = Selected()) f->SetEnabled(Filters->Checked(Filters->GetItemIndex()));
        Preview();
    };
    // Without a preview the scaling choice has no effect, so its box is disabled and the picture
    // is emptied. Ticking the box again computes the preview anew, taking in whatever changed in
    // the meantime.
    CBPreview->OnClick = [this](TObject*) {
        CBScaled->SetEnabled(CBPreview->GetChecked());
        if (CBPreview->GetChecked()) Preview();
        else Image->Picture()->SetGraphic(static_cast<TGraphic*>(nullptr));
    };
    CBScaled->OnClick = [this, scaled](TObject*) {
        scaled->SetChecked(CBScaled->GetChecked());
        Preview();
    };
    // The menu item only flips the checkbox. Its own tick is set in the checkbox's handler, which
    // keeps the two in step whichever one is used.
    scaled->OnClick = [this, scaled](TObject*) { CBScaled->SetChecked(!scaled->GetChecked()); };
}

TFiltersEditor::~TFiltersEditor() = default;

// Line i of the list box stands for filter i of FilterList; adding, deleting and moving must
// change both alike. The result is null without a list, without a selected line, or when the index
// lies outside the list.
TTeeFilter* TFiltersEditor::Selected() const {
    const int i = Filters->GetItemIndex();
    return FilterList && i >= 0 && i < FilterList->Count() ? FilterList->Get(i) : nullptr;
}

void TFiltersEditor::DoShow() {
    // Lines and menu items are both cleared before being filled, so showing the same form again
    // does not double them.
    Filters->Items()->Clear();
    for (int i = 0; FilterList && i < FilterList->Count(); ++i) {
        Filters->Items()->Add(FilterList->Get(i)->Description());
        Filters->SetChecked(i, FilterList->Get(i)->GetEnabled());
    }
    PageProps->SetActivePage(Properties);
    if (Filters->Items()->Count() > 0) {
        Filters->SetItemIndex(0);
        FiltersClick();
        // Has to follow FiltersClick: while FChanging is still set, Preview returns without doing
        // anything.
        Preview();
    }
    PageProps->SetVisible(Filters->Items()->Count() > 0);
    while (MenuFilters->Items()->Count() > 0) {
        TMenuItem* old = MenuFilters->Items()->Items(0);
        MenuFilters->Items()->Remove(old);
        old->Free();
    }
    const auto& classes = TeeFilterClasses();
    std::vector<TMenuItem*> items;
    for (size_t i = 0; i < classes.size(); ++i) {
        auto* item = new TMenuItem(this);
        const String description = TeeFilterDescription(classes[i]);
        // A class without a description is listed under its class name, so it can still be chosen.
        item->SetCaption(description.empty() ? String(classes[i]->Name) : description);
        item->SetTag(static_cast<int64_t>(i));
        TClass cls = classes[i];
        item->OnClick = [this, cls](TObject*) { AddFilter(cls); };
        items.push_back(item);
    }
    TeeTranslateControl(this);
    // Sorting comes after the translation call, so the order follows the captions as they then
    // stand. TeeSort works on positions alone: one function compares the captions at two
    // positions, ignoring case, and the other swaps the pointers. The items enter the menu only
    // once they are in order.
    TeeSort(
        0, static_cast<int>(items.size()) - 1,
        [&](int a, int b) { return CompareText(items[a]->GetCaption(), items[b]->GetCaption()) < 0 ? -1 : CompareText(items[a]->GetCaption(), items[b]->GetCaption()) > 0 ? 1 : 0; },
        [&](int a, int b) { std::swap(items[a], items[b]); });
    for (TMenuItem* item : items) MenuFilters->Items()->Add(item);
    TForm::DoShow();
}

// Of three lines with the first selected, Delete and Move down are enabled and Move up is not.
// With nothing selected the index is -1 and all three are disabled.
void TFiltersEditor::UpdateButtons() {
    const int i = Filters->GetItemIndex(), count = Filters->Items()->Count();
    BDelete->SetEnabled(i >= 0 && i < count);
    BMoveUp->SetEnabled(BDelete->GetEnabled() && i > 0);
    BMoveDown->SetEnabled(BDelete->GetEnabled() && i < count - 1);
}

// Rebuilds the option controls for the selected filter and loads its region. Changing the
// selection from code needs this call too, or the old controls would go on writing to the filter
// they were made for. FChanging is held throughout, so filling the controls causes neither writes
// nor previews.
void TFiltersEditor::FiltersClick() {
    FChanging = true;
    UpdateButtons();
    while (Properties->ControlCount() > 0) Properties->Controls(0)->Free();
    if (TTeeFilter* filter = Selected()) {
        TTabSheet* active = PageProps->GetActivePage();
        // The items may go only after the controls have been freed above, because each control's
        // tag points to its item.
        Creator->Items.Clear();
        Creator->NextTop = 8;
        Creator->Filter = filter;
        // Keeps the creator from writing properties back while the filter's controls receive their
        // first values.
        Creator->Creating = true;
        filter->CreateEditor(Creator, [this](TObject*) { Preview(); });
        Creator->Creating = false;
        const bool options = Properties->ControlCount() > 0;
        Properties->SetTabVisible(options);
        TabRegion->SetTabVisible(filter->GetAllowRegion());
        if (!options && !filter->GetAllowRegion()) {
            PageProps->SetVisible(false);
        } else {
            TeeTranslateControl(this);
            PageProps->SetVisible(true);
            // The page that was open stays open if the new filter has it. Otherwise the other one
            // is chosen: coming from Region to a filter with options but no region, the Options
            // page opens.
            if (!options) active = TabRegion;
            else if (!filter->GetAllowRegion()) active = Properties;
            if (filter->GetAllowRegion()) {
                TFilterRegion* r = filter->GetRegion();
                // Setting a position also changes the text of the associated edit, whose handler
                // would write to the region and compute a preview; FChanging holds it back for all
                // four.
                UDLeft->SetPosition(r->GetLeft());
                UDTop->SetPosition(r->GetTop());
                UDWidth->SetPosition(r->GetWidth());
                UDHeight->SetPosition(r->GetHeight());
            }
        }
        PageProps->SetActivePage(active);
    }
    // This can only hide the pages, never show them: they stay visible only if they already were
    // and a line is selected.
    PageProps->SetVisible(PageProps->GetVisible() && Filters->GetItemIndex() >= 0);
    FChanging = false;
}

// The new line is selected and ticked before FiltersClick runs, since that finds the filter
// through the selected line. The preview follows once FChanging is clear again.
void TFiltersEditor::AddFilter(TClass filterClass) {
    if (!FilterList) return;
    TTeeFilter* filter = FilterList->Add(filterClass);
    const int line = Filters->Items()->Add(filter->Description());
    Filters->SetChecked(line, true);
    Filters->SetItemIndex(line);
    FiltersClick();
    Preview();
    TeeTranslateControl(this);
}

void TFiltersEditor::Delete() {
    const int i = Filters->GetItemIndex();
    TTeeFilter* filter = Selected();
    if (!filter) return;
    // Freeing a collection item also takes it out of its collection, so only the list box line is
    // left to delete. The index was taken beforehand.
    filter->Free();
    Filters->Items()->Delete(i);
    const int count = Filters->Items()->Count();
    Filters->SetItemIndex(i < count ? i : count - 1);
    if (count == 0)
        while (Properties->ControlCount() > 0) Properties->Controls(0)->Free();
    else FiltersClick();
    UpdateButtons();
    PageProps->SetVisible(Filters->GetItemIndex() >= 0);
    Preview();
}

// Swaps the selected filter with its neighbour, delta being -1 for up and 1 for down; a move past
// either end does nothing. Order matters because the filters are applied in list order. The same
// filter stays selected, so its controls remain valid and only the buttons need updating.
void TFiltersEditor::Move(int delta) {
    const int i = Filters->GetItemIndex(), j = i + delta;
    if (i < 0 || j < 0 || j >= Filters->Items()->Count()) return;
    Filters->Items()->Exchange(i, j);
    FilterList->Exchange(i, j);
    Filters->SetItemIndex(j);
    UpdateButtons();
    Preview();
}

void TFiltersEditor::Preview() {
    if (!CBPreview->GetChecked() || !Graphic || FChanging) return;
    ++Previews;
    // Each preview starts from a fresh bitmap of the graphic, so the filters do not pile up on an
    // earlier result and the graphic itself is not altered.
    FPreview = Graphic->ToBitmap();
    if (FilterList) FilterList->ApplyTo(FPreview.get());
    // An image area with no width or height yet cannot be stretched into, so the preview is then
    // shown at its own size.
    if (CBScaled->GetChecked() && Image->GetWidth() > 0 && Image->GetHeight() > 0) {
        TBitmap scaled(Image->GetWidth(), Image->GetHeight());
        SmoothStretch(FPreview.get(), &scaled);
        Image->Picture()->SetGraphic(&scaled);
    } else {
        Image->Picture()->SetGraphic(FPreview.get());
    }
}

bool ShowFiltersEditor(TComponent* owner, TGraphic* graphic, TFilterItems* filters) {
    std::unique_ptr<TFiltersEditor> editor(new TFiltersEditor(owner));
    // Called by hand because a plain new does not run it. The list and the graphic must both be
    // set before ShowModal, whose DoShow reads them.
    editor->AfterConstruction();
    editor->FilterList = filters;
    editor->Graphic = graphic;
    return editor->ShowModal() == mrOk;
}

bool ShowFiltersEditor(TComponent* owner, TTeePicture* picture) {
    const bool ok = ShowFiltersEditor(owner, picture->GetGraphic(), picture->GetFilters());
    if (ok) picture->Repaint();
    return ok;
}

constinit TUnit ZuzAzuvaziEditorUnit(
    "ZuzAzuvaziEditor",
    [] {
        RegisterClass(TFiltersEditor::StaticClass());
    },
    [] {
        UnRegisterClass(TFiltersEditor::StaticClass());
    });
