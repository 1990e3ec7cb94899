// Editor controls.
#include "Sources/ReZadozu/EditorControls.h"

#include <memory>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/forms/Dialogs.h"

const TEnumInfo TComboBoxStyleInfo{"TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed"}};

// --- button with a symbol ---------------------------------------------------------------------

TTeeButton::TTeeButton(TComponent* owner) : TButton(owner) { SetPaintsOver(true); }

void TTeeButton::DeclareProperties(TPropertyTable<TTeeButton>& t) {
    // The control's own, given this class's size as it is made; Assign leaves a control's size.
    t.Int("Height", &TTeeButton::GetHeight, &TTeeButton::SetHeight, 25).SetAtStart().NotCopied();
    t.Int("Width", &TTeeButton::GetWidth, &TTeeButton::SetWidth, 75).SetAtStart().NotCopied();
}

// The instance is held by plain pointer and not owned, so it must outlive the link. With a null
// instance or an empty name FInfo is null, which descendants must test before they use the
// property.
void TTeeButton::LinkProperty(TPersistent* instance, const String& propertyName) {
    FInstance = instance;
    FInfo = instance && !propertyName.empty() ? GetPropInfo(instance, propertyName) : nullptr;
    Invalidate();
}

TRect TTeeButton::SymbolRectangle() const {
    // Whole division: a button of 75 by 25 has a quarter of 6, so the symbol spans x 56 to 69 and
    // y 7 to 19.
    const int quarter = GetHeight() / 4;
    return Rect(GetWidth() - 19, GetHeight() - 3 * quarter, GetWidth() - 6, GetHeight() - quarter);
}

void TTeeButton::PaintOver(TCanvas& canvas) {
    // The chart canvas wraps the platform's canvas for this one paint, so DrawSymbol must not keep
    // a reference to it.
    TTeeCanvas3D chartCanvas;
    chartCanvas.SetCanvas(&canvas);
    DrawSymbol(chartCanvas);
}

// --- colour button ----------------------------------------------------------------------------

TButtonColor::TButtonColor(TComponent* owner) : TTeeButton(owner) {}

TColor TButtonColor::SymbolColor() const {
    // The query outranks the linked property, even when both are set.
    if (OnGetColor) return OnGetColor();
    if (Instance() && LinkedProperty()) {
        const auto c = static_cast<TColor>(LinkedProperty()->GetOrd(Instance()));
        // Only system colours are resolved: clNone and clDefault keep their meaning.
        return (c & 0xFF000000u) == 0x80000000u ? ColorToRGB(c) : c;
    }
    return FColor;
}

// Writing passes by OnGetColor: while a query is set, the colour shown changes only if the query's
// answer does. An object linked without a property counts as no link, and the own colour is
// written.
void TButtonColor::SetSymbolColor(TColor v) {
    if (Instance() && LinkedProperty()) LinkedProperty()->SetOrd(Instance(), static_cast<int64_t>(v));
    else FColor = v;
}

void TButtonColor::Click() {
    TColor colour = SymbolColor();
    // A cancelled dialog and an unchanged colour both end here, with nothing written and no click
    // reported.
    if (!EditColorDialog(this, colour)) return;
    SetSymbolColor(colour);
    Repaint();
    // The inherited click comes last, so that a handler already finds the new colour in place.
    TTeeButton::Click();
}

void TButtonColor::DrawSymbol(TTeeCanvas3D& canvas) {
    const TColor colour = SymbolColor();
    // Without a colour the button shows no symbol at all, not even an outline.
    if (colour == clNone) return;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(colour);
    // A disabled button keeps the filled colour but loses the black outline.
    canvas.Pen()->SetStyle(GetEnabled() ? psSolid : psClear);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(1);
    canvas.Rectangle(SymbolRectangle());
}

namespace {
TStringList& CustomColours() {
    static TStringList colours;
    return colours;
}
}  // namespace

TColor EditColor(TComponent* owner, TColor colour) {
    TColorDialog dialog(owner);
    // The shared list is copied into the dialog before it opens and copied back only after it is
    // accepted, so cancelling also drops changes to the custom colours.
    dialog.CustomColors()->Assign(&CustomColours());
    dialog.Color = colour;
    if (!dialog.Execute()) return colour;
    CustomColours().Assign(dialog.CustomColors());
    return dialog.Color;
}

bool EditColorDialog(TComponent* owner, TColor& colour) {
    const TColor chosen = EditColor(owner, colour);
    // EditColor returns the starting colour on cancel, so cancelling cannot be told from choosing
    // the same colour; both give false.
    if (chosen == colour) return false;
    colour = chosen;
    return true;
}

// --- flat combo box ---------------------------------------------------------------------------

TComboFlat::TComboFlat(TComponent* owner) : TComboBox(owner) { SetPaintsOver(true); }

// DropDownWidth has no fixed default: it is stored only while it differs from the control's
// current width.
void TComboFlat::DeclareProperties(TPropertyTable<TComboFlat>& t) {
    using C = TComboFlat;
    // The control's own, which Assign leaves; those this class presets are given as it is made.
    t.Int("DropDownWidth", &C::GetDropDownWidth, &C::SetDropDownWidth)
        .NoDefault()
        .Stored<C>([](C* c) { return c->GetDropDownWidth() != c->GetWidth(); })
        .NotCopied();
    t.Int("Height", &C::GetHeight, &C::SetHeight, 21).SetAtStart().NotCopied();
    t.Int("ItemHeight", &C::GetItemHeight, &C::SetItemHeight, 13).SetAtStart().NotCopied();
    t.Int("ItemIndex", &C::GetItemIndex, &C::SetItemIndex, -1).NotCopied();
    t.Enum("Style", &C::GetStyle, &C::SetStyle, TComboBoxStyleInfo, csDropDownList).SetAtStart().NotCopied();
}

String TComboFlat::CurrentItem() const {
    // The index is negative while nothing is selected, and the list must not be asked for such an
    // entry.
    const int i = GetItemIndex();
    return i < 0 ? String() : Items().Strings(i);
}

TObject* TComboFlat::SelectedObject() const {
    const int i = GetItemIndex();
    return i < 0 ? nullptr : Items().Objects(i);
}

void TComboFlat::PaintOver(TCanvas& canvas) {
    TRect r = ClientRect();
    if (!FMouseOver && !Focused()) {
        // The sunken border is painted over in the face colour.
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FrameRect(r);
        // FrameRect draws a frame one pixel wide, so a second one, a pixel further in, is needed
        // to cover a border of two.
        canvas.FrameRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    }
    // The width of a caption button on the platform's default theme.
    constexpr int button = 18;
    // With a right edge of 100 and a height of 21 the frame spans x 80 to 100 and y 1 to 20, and
    // the extra line below runs at x 98. This part is painted in either state, flat or not.
    const TRect arrow = Rect(r.Right - button - 2, r.Top + 1, r.Right, r.Bottom - 1);
    canvas.Brush()->SetColor(clWindow);
    canvas.FrameRect(arrow);
    canvas.Pen()->SetColor(clWindow);
    canvas.MoveTo(r.Right - 2, arrow.Top);
    canvas.LineTo(r.Right - 2, arrow.Bottom);
}

void TComboFlat::SetMouseOver(bool v) {
    // Mouse moves arrive in a stream; without this test each one would repaint the control.
    if (v == FMouseOver) return;
    FMouseOver = v;
    Invalidate();
}

void TComboFlat::MouseMove(TShiftState shift, int x, int y) {
    TComboBox::MouseMove(shift, x, y);
    SetMouseOver(true);
}

void TComboFlat::MouseLeave() {
    TComboBox::MouseLeave();
    SetMouseOver(false);
}

void TComboFlat::DoEnter() {
    TComboBox::DoEnter();
    // The focus itself now keeps the frame visible, so the mouse flag can be dropped; the next
    // mouse move sets it again.
    SetMouseOver(false);
}

void TComboFlat::DoExit() {
    TComboBox::DoExit();
    // Clears the flag even if the mouse still rests on the control, so the box turns flat on
    // losing the focus and stays so until the mouse moves over it.
    SetMouseOver(false);
}
