// The pen editor dialog: every change is applied to the pen at once; Cancel puts back the
// copy taken when the dialog was shown.
#include "Sources/TeePenDlg.h"
#include "Sources/Teeconst.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/PlaceControl.h"

// Builds the pen editor's controls and runs one editing session on the caller's pen. EditChartPen
// sets ThePen before showing the dialog, and DoShow then fills FBackup and loads the controls from
// the pen. The handlers write to ThePen and set FModified, which decides whether Cancel has
// anything to restore. Visibility, small dots, end style and spacing go through ChartPen(), and
// are skipped when it gives null.
TPenDialog::TPenDialog(TComponent* owner) : TForm(owner) {
    SetCaption("Border Editor");
    SetClientWidth(277);
    SetClientHeight(163);
    SetPosition(poScreenCenter);

    // Made in the order the focus moves through them.
    CBVisible = PlaceControl<TCheckBox>(this, this, 8, 8, 97, 17);
    CBVisible->SetCaption("&Visible");
    LStyle = PlaceControl<TLabel>(this, this, 8, 36, 30, 13);
    LStyle->SetCaption("&Style:");
    CBStyle = PlaceControl<TComboFlat>(this, this, 56, 32, 113, 21);
    CBStyle->SetStyle(csOwnerDrawFixed);
    CBStyle->SetItemHeight(15);
    // The order is fixed: an item's index is cast to TPenStyle and back, so a style inserted here
    // would shift those after it.
    for (const char* s : {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}) CBStyle->Add(s);
    LStyle->SetFocusControl(CBStyle);
    BColor = PlaceControl<TButtonColor>(this, this, 184, 30, 83, 25);
    BColor->SetCaption("&Color...");
    LWidth = PlaceControl<TLabel>(this, this, 8, 68, 32, 13);
    LWidth->SetCaption("&Width:");
    SEWidth = PlaceControl<TEdit>(this, this, 56, 64, 33, 21);
    SEWidth->SetText("1");
    LWidth->SetFocusControl(SEWidth);
    UDWidth = PlaceControl<TUpDown>(this, this, 89, 64, 15, 21);
    UDWidth->SetMin(1);
    UDWidth->SetAssociate(SEWidth);
    UDWidth->SetPosition(1);
    BOk = PlaceControl<TButton>(this, this, 104, 130, 75, 25);
    BOk->SetCaption("OK");
    BOk->SetDefault(true);
    BOk->ModalResult = mrOk;
    BCancel = PlaceControl<TButton>(this, this, 192, 130, 75, 25);
    BCancel->SetCaption("Cancel");
    BCancel->SetCancel(true);
    CBEndStyle = PlaceControl<TComboFlat>(this, this, 120, 64, 73, 21);
    // These indexes are cast to TPenEndStyle in the same way.
    for (const char* s : {"Round", "Square", "Flat"}) CBEndStyle->Add(s);
    LSpace = PlaceControl<TLabel>(this, this, 8, 100, 37, 13);
    LSpace->SetCaption("Sp&ace:");
    ESpace = PlaceControl<TEdit>(this, this, 56, 96, 33, 21);
    ESpace->SetText("1");
    ESpace->SetEnabled(false);
    LSpace->SetFocusControl(ESpace);
    UDSpace = PlaceControl<TUpDown>(this, this, 89, 96, 15, 21);
    UDSpace->SetMin(1);
    UDSpace->SetAssociate(ESpace);
    UDSpace->SetPosition(1);
    UDSpace->SetEnabled(false);

    CBVisible->OnClick = [this](TObject*) {
        // A change that arrives while the dialog is not showing is not the user's edit, so it
        // neither marks the pen as modified nor reaches it.
        if (!Showing()) return;
        FModified = true;
        if (TChartPen* p = ChartPen()) p->SetVisible(CBVisible->GetChecked());
    };
    CBStyle->OnChange = [this](TObject*) { StyleChosen(); };
    CBStyle->OnDrawItem = [this](TObject*, int index, TCanvas* canvas, const TRect& rect, TOwnerDrawState state) {
        DrawStyle(index, canvas, rect, state);
    };
    SEWidth->OnChange = [this](TObject*) { WidthChanged(); };
    CBEndStyle->OnChange = [this](TObject*) {
        FModified = true;
        if (TChartPen* p = ChartPen()) p->SetEndStyle(static_cast<TPenEndStyle>(CBEndStyle->GetItemIndex()));
    };
    ESpace->OnChange = [this](TObject*) {
        if (!Showing()) return;
        FModified = true;
        if (TChartPen* p = ChartPen()) p->SetSmallSpace(UDSpace->GetPosition());
    };
    // The button is linked to the pen's colour in DoShow, so only the flag is left to set here.
    // The style combo is redrawn because its sample lines use that colour.
    BColor->OnClick = [this](TObject*) {
        FModified = true;
        CBStyle->Invalidate();
    };
    BCancel->OnClick = [this](TObject*) { Cancel(); };
}

TPenDialog::~TPenDialog() = default;

void TPenDialog::DoShow() {
    // Created at the first show and refilled at each later one.
    if (!FBackup) FBackup = std::make_unique<TChartPen>();
    if (ThePen) {
        FBackup->Assign(ThePen);
        if (TChartPen* p = ChartPen()) {
            CBVisible->SetChecked(p->GetVisible());
            // Visibility is copied separately here and again in Cancel, so restoring it does not
            // depend on what Assign carries over.
            FBackup->SetVisible(p->GetVisible());
            // The count test keeps a second show from adding the item twice. It lands at index 5,
            // which DrawStyle and SmallDotsItem take to mean small dots.
            if (IsWindowsNT && CBStyle->Items().Count() == 5) CBStyle->Add(TeeMsg_SmallDotsPen);
            if (p->GetSmallDots()) CBStyle->SetItemIndex(CBStyle->Items().Count() - 1);
            else CBStyle->SetItemIndex(static_cast<int>(p->GetStyle()));
            EnableWidthOrSpace(p->GetSmallDots());
            CBEndStyle->SetVisible(IsWindowsNT);
            if (IsWindowsNT) CBEndStyle->SetItemIndex(static_cast<int>(p->GetEndStyle()));
            UDSpace->SetPosition(p->GetSmallSpace());
        } else {
            CBVisible->SetVisible(false);
            CBEndStyle->SetVisible(false);
            CBStyle->SetItemIndex(static_cast<int>(ThePen->GetStyle()));
        }
        UDWidth->SetPosition(ThePen->GetWidth());
        // Other widths draw solid where pens are not geometric.
        CBStyle->SetEnabled(IsWindowsNT || ThePen->GetWidth() == 1);
        BColor->LinkProperty(ThePen, "Color");
    }
    if (!FTranslated) {
        FTranslated = true;
        TeeTranslateControl(this);
    }
    // Cleared after the controls are loaded, because filling them may run handlers that set the
    // flag.
    FModified = false;
    TForm::DoShow();
}

// True only for the added sixth item. The count has to be tested too: with five items the last
// index is 4, which is the ordinary Dash Dot Dot.
bool TPenDialog::SmallDotsItem() const {
    return ChartPen() && IsWindowsNT && CBStyle->Items().Count() == 6 &&
           CBStyle->GetItemIndex() == CBStyle->Items().Count() - 1;
}

// Width and spacing exclude each other: small dots take a spacing, the other styles a width.
void TPenDialog::EnableWidthOrSpace(bool smallDots) {
    SEWidth->SetEnabled(!smallDots);
    UDWidth->SetEnabled(!smallDots);
    ESpace->SetEnabled(smallDots);
    UDSpace->SetEnabled(smallDots);
}

void TPenDialog::StyleChosen() {
    if (!ThePen || CBStyle->GetItemIndex() < 0) return;
    FModified = true;
    TChartPen* p = ChartPen();
    // Tested before the cast below, since index 5 stands for a flag of the chart pen and not for a
    // TPenStyle. SmallDotsItem has already checked ChartPen(), so p is not null here.
    if (SmallDotsItem()) {
        p->SetSmallDots(true);
        EnableWidthOrSpace(true);
        return;
    }
    ThePen->SetStyle(static_cast<TPenStyle>(CBStyle->GetItemIndex()));
    if (p) {
        // Choosing an ordinary style has to clear the flag as well, or the pen would still count
        // as a small-dots pen.
        p->SetSmallDots(false);
        EnableWidthOrSpace(false);
    }
}

void TPenDialog::WidthChanged() {
    if (!Showing() || !ThePen) return;
    FModified = true;
    ThePen->SetWidth(UDWidth->GetPosition());
    // The style follows the width at once: going from 1 to 2 disables the combo, and going back to
    // 1 enables it again.
    if (!IsWindowsNT) CBStyle->SetEnabled(ThePen->GetWidth() == 1);
}

void TPenDialog::Cancel() {
    // If nothing was modified, the pen is left alone and its OnChange is not called.
    if (FModified && ThePen && FBackup) {
        // The owner hears of the restore once, from the dialog.
        TNotifyEvent onChange = ThePen->OnChange;
        ThePen->OnChange = nullptr;
        ThePen->Assign(FBackup.get());
        if (TChartPen* p = ChartPen()) p->SetVisible(FBackup->GetVisible());
        ThePen->OnChange = onChange;
        if (onChange) onChange(this);
    }
    // Ends the modal loop, so EditChartPen returns false.
    ModalResult = mrCancel;
}

void TPenDialog::DrawStyle(int index, TCanvas* canvas, const TRect& rect, TOwnerDrawState state) {
    const TColor back = state.Contains(odSelected) ? clHighlight : CBStyle->GetColor();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(back);
    canvas->FillRect(rect);
    const bool smallDots = index == 5;
    TColor colour = ThePen ? ThePen->GetColor() : clBlack;
    // A sample in the background's colour could not be seen, so it turns white, or black if that
    // colour is itself white. Both sides go through ColorToRGB so that a system colour matches a
    // plain colour of the same value.
    if (ColorToRGB(colour) == ColorToRGB(back)) colour = ColorToRGB(colour) == ColorToRGB(clWhite) ? clBlack : clWhite;
    const int y = rect.Top + 8;
    if (smallDots && IsWindowsNT) {
        auto dots = TeeCreatePenSmallDots(colour, 1);
        canvas->Pen()->Assign(dots.get());
    } else {
        canvas->Pen()->SetStyle(static_cast<TPenStyle>(index));
        canvas->Pen()->SetColor(colour);
        canvas->Pen()->SetWidth(1);
    }
    canvas->MoveTo(rect.Left + 2, y);
    canvas->LineTo(rect.Left + 30, y);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(state.Contains(odSelected) ? clHighlightText : clWindowText);
    // The index is checked before the text is fetched, so a row outside the list gets no caption.
    if (index >= 0 && index < CBStyle->Items().Count())
        canvas->TextOut(rect.Left + 34, rect.Top + 2, CBStyle->Items().Strings(index));
}

// Returns true only for OK. By then the pen already holds its final state, so the caller has
// nothing to copy back; the result only tells whether the edit was accepted. The pen must stay
// alive until the call returns.
bool EditChartPen(TComponent* owner, TPen* pen, bool hideColor) {
    std::unique_ptr<TPenDialog> dialog(TeeCreateForm<TPenDialog>(owner));
    dialog->ThePen = pen;
    if (hideColor) dialog->BColor->Hide();
    return dialog->ShowModal() == mrOk;
}
