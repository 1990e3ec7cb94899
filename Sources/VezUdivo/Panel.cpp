// The chart panel: construction, properties, paint and the chart rectangle.
#include <algorithm>
#include <cstdlib>

#include "Sources/VezUdivo/Panel.h"
#include "Sources/VezUdivo/RepaintScope.h"
#include "Sources/VezUdivo/StartUpInternal.h"
#include "platform/classes/Filer.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/SysColors.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/rtl/Rounding.h"

// The panel owns a 3-D canvas and the objects that shape its picture, and turns their changes into
// repaints. A paint first tries the canvas's kept picture; otherwise Draw sets up the canvas,
// erases if needed, computes the chart rectangle, draws and shows the result. Invalidate discards
// the kept picture and is gated by FAutoRepaint, which construction, destruction and canvas
// replacement use to hold repaints back. Assign copies through the property table and afterwards
// applies the effects that setters would have had.
bool TeeEraseBack = true;

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* owner) : TCustomPanel(owner) {}

TCustomTeePanel::TCustomTeePanel(TComponent* owner)
    : TCustomPanelNoCaption(owner), FListeners(std::make_unique<TTeeEventListeners>()) {
    SetBounds(GetLeft(), GetTop(), 400, 250);
    FView3DOptions = std::make_unique<TView3DOptions>([this] { Invalidate(); });
    auto canvas = std::make_unique<TTeeCanvas3D>();
    canvas->SetCanvas(ControlCanvas());
    FCanvas = std::move(canvas);
    OriginalCursor = GetCursor();
    FZoomPanning = std::make_unique<TZoomPanning>();
    FShadow = std::make_unique<TTeeShadow>([this](TObject* s) { CanvasChanged(s); });
    FBorder = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    FBorder->SetEndStyle(esFlat);
    FBorder->KeepAsDefaults();
    // The flag is global: one panel in design mode switches the erase off for the others too.
    if (TeeEraseBack && InState(csDesigning)) TeeEraseBack = false;
    TeeEnsureHandCursor();
    // The chart draws in system colours too (the default panel colour, the text).
    SetSysColorChangeHandler(this, [this] { Invalidate(); });
    // Switched on last, because Invalidate uses FCanvas, which has to exist by then.
    FAutoRepaint = true;
}

TCustomTeePanel::~TCustomTeePanel() {
    // The handler captures this, so it is removed before anything is torn down.
    SetSysColorChangeHandler(this, nullptr);
    // With repainting off, a change reported while the members go away stops in Invalidate before
    // it reaches the freed canvas.
    FAutoRepaint = false;
    FCanvas.reset();
    FBorder.reset();
    FShadow.reset();
    FView3DOptions.reset();
    FZoomPanning.reset();
    FListeners.reset();
}

// Assign copies what is declared here through CopyProperties, so a new property needs an entry to
// be carried over. Entries below Unpublished are declared but not published, so the place of an
// entry matters.
void TCustomTeePanel::DeclareProperties(TPropertyTable<TCustomTeePanel>& t) {
    using P = TCustomTeePanel;
    t.Object("Border", &P::FBorder);
    t.Int("BorderRound", &P::FBorderRound, 0).Setter(&P::SetBorderRound);
    t.Int("MarginBottom", &P::FMarginBottom, 4);
    t.Int("MarginLeft", &P::FMarginLeft, 3);
    t.Int("MarginRight", &P::FMarginRight, 3);
    t.Int("MarginTop", &P::FMarginTop, 4);
    t.Enum("MarginUnits", &P::FMarginUnits, TTeeUnitsInfo, muPercent);
    // Kept by the canvas.
    t.Bool("Monochrome", &P::GetMonochrome, &P::SetMonochrome, false).CopiedThrough<P>();
    t.Bool("PrintProportional", &P::PrintProportional, true);
    t.Object("Shadow", &P::FShadow);
    t.Bool("View3D", &P::FView3D, true).Setter(&P::SetView3D);
    t.Object("View3DOptions", &P::FView3DOptions);
    t.Event("OnBeforePrint");
    // Assign leaves the control's frame (and, as for any component, its tag): a panel keeps its own.
    for (const char* name : {"BevelInner", "BevelOuter", "BevelWidth", "BorderWidth"}) t.Publish(name).NotCopied();
    // Every panel's, published by those that stream them (the 3-D panel).
    t.Unpublished();
    t.Bool("BufferedDisplay", &P::GetBufferedDisplay, &P::SetBufferedDisplay, true).CopiedThrough<P>();  // the canvas's
    t.Int("PrintResolution", &P::PrintResolution, 0);
    t.Copied("PrintMargins", &P::PrintMargins);
}

// --- paint --------------------------------------------------------------------------------

void TCustomTeePanel::Paint() {
    // While Printing is set, window paints are skipped and the canvas is left to the print job.
    if (Printing) return;
    // True means the canvas could answer the paint from its kept picture, so no layout or drawing
    // is needed.
    if (FCanvas->ReDrawBitmap()) return;
    Draw();
}

void TCustomTeePanel::Draw() { Draw(ControlCanvas(), GetRectangle()); }

namespace {
// The window's background erase. With Color clNone the window is transparent: what lies
// beneath it (its parent's colour) shows wherever the chart draws nothing, so each paint
// starts from that and no earlier picture stays. TeeEraseBack off (a panel being designed)
// leaves the erase out.
void EraseBackground(TCustomTeePanel& panel, TCanvas3D& canvas, const TRect& r) {
    if (!TeeEraseBack || panel.GetColor() != clNone) return;
    TCanvas* target = canvas.ReferenceCanvas();
    if (!target) return;
    const TWinControl* parent = panel.GetParent();
    // Only the direct parent is asked. If it has no colour of its own either, the button face
    // colour stands in.
    const TColor beneath = parent ? parent->GetColor() : clBtnFace;
    target->Brush()->SetStyle(bsSolid);
    target->Brush()->SetColor(beneath == clNone ? clBtnFace : beneath);
    target->FillRect(r);
}
}  // namespace

void TCustomTeePanel::Draw(TCanvas* userCanvas, const TRect& userRect) {
    // InitWindow comes first, since its result is the area from which the erase, the chart
    // rectangle and the drawing all work.
    ChartBounds = FCanvas->InitWindow(userCanvas, FView3DOptions.get(), GetColor(), FView3D, userRect);
    // The window's own picture only: a bitmap or printer gets what the caller gave it.
    if (userCanvas == ControlCanvas()) EraseBackground(*this, *FCanvas, ChartBounds);
    CalcChartRect();
    InternalDraw(ChartBounds);
    // Shown last, when the picture is complete; both the target and the window's own canvas are
    // passed along.
    FCanvas->ShowImage(userCanvas, ControlCanvas(), userRect);
}

void TCustomTeePanel::CalcChartRect() {
    int w = 0, h = 0;
    RectSize(ChartBounds, w, h);
    // b is the frame's thickness, taken off on all four sides: border width, each bevel in use and
    // the border pen if visible.
    int64_t b = GetBorderWidth();
    if (GetBevelInner() != bvNone) b += GetBevelWidth();
    if (GetBevelOuter() != bvNone) b += GetBevelWidth();
    if (FBorder->GetVisible()) b += FBorder->GetWidth();
    auto margin = [this](int value, int size) -> int64_t {
        // Percentages refer to the full bounds, before the frame comes off, and are cut down to
        // whole pixels. With 400 x 250 bounds, no frame, no shadow and the default margins, left
        // is 12, top 10, right 388 and bottom 240. The product is 64-bit so that it cannot
        // overflow.
        return FMarginUnits == muPercent ? int64_t(value) * size / 100 : value;
    };
    int64_t left = ChartBounds.Left + b + margin(FMarginLeft, w);
    int64_t top = ChartBounds.Top + b + margin(FMarginTop, h);
    int64_t right = ChartBounds.Right - b - margin(FMarginRight, w);
    int64_t bottom = ChartBounds.Bottom - b - margin(FMarginBottom, h);
    if (FShadow->GetVisible()) {
        const int64_t hs = FShadow->GetHorizSize(), vs = FShadow->GetVertSize();
        // Room for the shadow is twice its size and is taken on the side where it falls: 3 moves
        // right in by 6, -3 moves left in by 6.
        if (hs > 0) right -= 2 * hs;
        else left += 2 * -hs;
        if (vs > 0) bottom -= 2 * vs;
        else top += 2 * -vs;
    }
    SetChartRect(left, top, right, bottom);
}

void TCustomTeePanel::SetChartRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // The edges are worked out in 64 bits and brought into int range only here.
    ChartRect = {ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
    ReCalcWidthHeight();
}

void TCustomTeePanel::ReCalcWidthHeight() {
    // Left and top are held inside the bounds first, as the checks below compare right and bottom
    // with the corrected values.
    ChartRect.Left = std::max(ChartRect.Left, ChartBounds.Left);
    ChartRect.Top = std::max(ChartRect.Top, ChartBounds.Top);
    // A crossed rectangle becomes one pixel wide, an empty one gets the control's full width: left
    // 50 with right 40 gives right 51, while left 50 with right 50 on a 400 wide panel gives 450.
    // The height follows the same rule, so neither size ends up as zero for a panel of positive
    // size.
    if (ChartRect.Left > ChartRect.Right) ChartRect.Right = AddSat(ChartRect.Left, 1);
    else if (ChartRect.Left == ChartRect.Right) ChartRect.Right = AddSat(ChartRect.Left, GetWidth());
    if (ChartRect.Top > ChartRect.Bottom) ChartRect.Bottom = AddSat(ChartRect.Top, 1);
    else if (ChartRect.Top == ChartRect.Bottom) ChartRect.Bottom = AddSat(ChartRect.Top, GetHeight());
    ChartWidth = ChartRect.Width();
    ChartHeight = ChartRect.Height();
    RectCenter(ChartRect, ChartXCenter, ChartYCenter);
}

TRect TCustomTeePanel::GetRectangle() const {
    // The client area is used only when there is a parent; a panel not yet placed anywhere falls
    // back to its own width and height.
    if (GetParent()) return ClientRect();
    return {0, 0, GetWidth(), GetHeight()};
}

void TCustomTeePanel::Invalidate() {
    if (!FAutoRepaint) return;
    // The canvas must drop its kept picture too, otherwise the next Paint would show the old one
    // again.
    FCanvas->Invalidate();
    TCustomPanelNoCaption::Invalidate();
}

void TCustomTeePanel::SetInternalCanvas(TCanvas3D* newCanvas) {
    // A null canvas is ignored and the current one stays, so FCanvas is never emptied from here.
    if (!newCanvas) return;
    // The panel takes ownership of newCanvas from this point on.
    std::unique_ptr<TCanvas3D> owned(newCanvas);
    owned->SetCanvas(ControlCanvas());
    if (FCanvas && FCanvas.get() != newCanvas) {
        {
            // Assign may report changes while the settings are carried over; the guard's block
            // holds repaints back until the copy is done.
            const TAutoRepaintOff repaintOff(this);
            owned->Assign(FCanvas.get());
        }
        FCanvas.reset();
    } else if (FCanvas.get() == newCanvas) {
        // The panel already owns this canvas. Without the release, owned would delete it on return
        // and leave FCanvas dangling.
        owned.release();
        return;
    }
    FCanvas = std::move(owned);
    if (FAutoRepaint) Invalidate();
}

// --- property helpers ---------------------------------------------------------------------

void TCustomTeePanel::SetBooleanProperty(bool& field, bool value) {
    // Setting the value a field already has costs no repaint. The sibling helpers below keep the
    // same rule for their types.
    if (field != value) { field = value; Invalidate(); }
}
void TCustomTeePanel::SetIntegerProperty(int& field, int value) {
    if (field != value) { field = value; Invalidate(); }
}
void TCustomTeePanel::SetColorProperty(TColor& field, TColor value) {
    if (field != value) { field = value; Invalidate(); }
}
void TCustomTeePanel::SetDoubleProperty(double& field, double value) {
    // NaN never equals itself: a second NaN is no change.
    if (field != value && !(field != field && value != value)) { field = value; Invalidate(); }
}
void TCustomTeePanel::SetStringProperty(String& field, const String& value) {
    if (field != value) { field = value; Invalidate(); }
}

void TCustomTeePanel::SetView3D(bool v) {
    if (FView3D == v) return;
    SetBooleanProperty(FView3D, v);
    // Sent after the field is set, so listeners that ask the panel see the new value.
    View3DChanged();
}

void TCustomTeePanel::View3DChanged() {
    TTeeView3DEvent event;
    BroadcastTeeEvent(&event);
}

int TCustomTeePanel::GetMargin(int index) const {
    // Index order is left, top, right, bottom; any index other than 0 to 2 means bottom, here and
    // in SetMargin.
    switch (index) {
        case 0: return FMarginLeft;
        case 1: return FMarginTop;
        case 2: return FMarginRight;
        default: return FMarginBottom;
    }
}

void TCustomTeePanel::SetMargin(int index, int value) {
    switch (index) {
        case 0: SetIntegerProperty(FMarginLeft, value); break;
        case 1: SetIntegerProperty(FMarginTop, value); break;
        case 2: SetIntegerProperty(FMarginRight, value); break;
        default: SetIntegerProperty(FMarginBottom, value); break;
    }
}

void TCustomTeePanel::SetMarginUnits(TTeeUnits v) { SetProperty(FMarginUnits, v); }

// Monochrome and buffering live in the canvas alone, so these four accessors need FCanvas to
// exist.
bool TCustomTeePanel::GetMonochrome() const { return FCanvas->GetMonochrome(); }
void TCustomTeePanel::SetMonochrome(bool v) { FCanvas->SetMonochrome(v); }
bool TCustomTeePanel::GetBufferedDisplay() const { return FCanvas->GetUseBuffer(); }
void TCustomTeePanel::SetBufferedDisplay(bool v) { FCanvas->SetUseBuffer(v); }

void TCustomTeePanel::SetBorderRound(int v) {
    if (FBorderRound == v) return;
    FBorderRound = v;
    // The window's outline changes before the repaint is requested, so the picture is drawn for
    // the new shape.
    BorderRoundChanged();
    Invalidate();
}

void TCustomTeePanel::BorderRoundChanged() {
    // During loading the size and parent may still change; Loaded applies the rounding once at the
    // end.
    if (!InState(csLoading)) SetControlRounded();
}

// There is no separate field for the style: it is read from the border pen's visibility, and
// setting it shows or hides that pen.
TFormBorderStyle TCustomTeePanel::GetBorderStyle() const { return FBorder->GetVisible() ? bsSingle : bsNone; }
void TCustomTeePanel::SetTheBorderStyle(TFormBorderStyle v) { FBorder->SetVisible(v == bsSingle); }

// --- canvas questions -----------------------------------------------------------------------

void TCustomTeePanel::SetBrushCanvas(TColor color, TChartBrush* brush, TColor backColor) {
    // A pattern in the background's own colour would be invisible. Red on red is therefore drawn
    // in black, and black on black in white.
    if (brush->GetStyle() != bsSolid && color == backColor) color = backColor == clBlack ? clWhite : clBlack;
    FCanvas->AssignBrush(brush, color);
}

bool TCustomTeePanel::IsScreenHighColor() {
    if (FCanvas->SupportsFullRotation()) return true;
    const TCanvas* device = FCanvas->ReferenceCanvas();
    // Colour depth is bits per pixel times planes: 16 x 1 passes, 8 x 1 does not.
    return GetDeviceCaps(device, BITSPIXEL) * GetDeviceCaps(device, PLANES) >= 15;
}

bool TCustomTeePanel::CanClip() {
    if (FCanvas->SupportsFullRotation()) return false;
    const bool metafiling = FCanvas->Metafiling;
    // Clipping is always allowed on screen. For other output a global switch decides, and printing
    // takes precedence when a metafile is being made at the same time.
    if (!Printing && !metafiling) return true;
    if (Printing) return TeeClipWhenPrinting;
    return TeeClipWhenMetafiling;
}

double ScreenRatio(TCanvas3D* canvas) {
    const TCanvas* device = canvas ? canvas->ReferenceCanvas() : nullptr;
    const int vert = GetDeviceCaps(device, VERTSIZE);
    // This is the physical width over height, 1.6 for 320 x 200 mm. A device that reports no
    // height gives 0, so callers must be ready for that before dividing by it.
    return vert == 0 ? 0 : double(GetDeviceCaps(device, HORZSIZE)) / vert;
}

TPoint TCustomTeePanel::GetCursorPos() const { return ScreenToClient(::GetCursorPos()); }

void TCustomTeePanel::SetControlRounded() {
    // Setting the region can lead back here through a resize; the flag ends such a nested call.
    // Without a parent nothing is done.
    if (FSettingRounded || !GetParent()) return;
    FSettingRounded = true;
    if (FBorderRound > 0) {
        // The region is built from the current size, so it has to be rebuilt whenever the panel is
        // resized.
        const TRegion region = TRegion::FromRoundRect({0, 0, GetWidth(), GetHeight()}, FBorderRound, FBorderRound);
        SetWindowRgn(&region, true);
    } else {
        // A null region gives the window back its plain rectangular outline.
        SetWindowRgn(nullptr, true);
    }
    FSettingRounded = false;
}

// Asks for the arrow keys, which a dialog would otherwise use to move the focus between controls.
int TCustomTeePanel::GetDlgCode() const { return TCustomPanelNoCaption::GetDlgCode() | DLGC_WANTARROWS; }

// --- persistence -----------------------------------------------------------------------------

void TCustomTeePanel::Assign(TPersistent* source) {
    // Any source that is not a chart panel, null included, goes to the inherited Assign.
    auto* other = dynamic_cast<TCustomTeePanel*>(source);
    if (!other) {
        TCustomPanelNoCaption::Assign(source);
        return;
    }
    // What the panel and its descendants declare; the control's own (bounds, bevels) stay,
    // as the table says.
    const int oldRound = FBorderRound;
    const bool oldView3D = FView3D;
    // The old rounding and 3-D flag were saved above because this overwrites them, and only a real
    // difference should trigger the follow-up steps.
    CopyProperties(source);
    // The setters' rules, once everything is copied: the 3-D event's listeners read the
    // copied View3DOptions and the descendants' properties.
    if (FBorderRound != oldRound) BorderRoundChanged();
    if (FView3D != oldView3D) View3DChanged();
    // The control's own colour, which no table declares.
    SetColor(other->GetColor());
    Invalidate();
}

void TCustomTeePanel::AssignTo(TPersistent* dest) {
    // Graphics and pictures receive a rendered bitmap of the chart. The bitmap is temporary and
    // freed on return; other targets take the inherited route.
    if (dest && (dest->InheritsFrom(TGraphic::StaticClass()) || dest->InheritsFrom(TPicture::StaticClass()))) {
        std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap());
        dest->Assign(bitmap.get());
        return;
    }
    TCustomPanelNoCaption::AssignTo(dest);
}

void TCustomTeePanel::DefineProperties(TFiler* filer) {
    TCustomPanelNoCaption::DefineProperties(filer);
    // With no writer and false as the last argument, BorderStyle is read from a stream but not
    // written. Its identifier is compared without regard to case, and anything except bsSingle
    // hides the border pen.
    filer->DefineProperty(
        "BorderStyle", [this](TReader* reader) { FBorder->SetVisible(SameText(reader->ReadIdent(), "bsSingle")); },
        nullptr, false);
}

void TCustomTeePanel::Loaded() {
    TCustomPanelNoCaption::Loaded();
    // The constructor noted the cursor before streaming, so it is taken again now that the loaded
    // value is in place.
    OriginalCursor = GetCursor();
    if (FBorderRound > 0) SetControlRounded();
}

void TCustomTeePanel::Resize() {
    // Only a rounded panel has a region tied to its size; while loading, this is left to Loaded.
    if (!InState(csLoading) && FBorderRound > 0) SetControlRounded();
    // The kept picture has the old size: the next paint draws the chart again.
    Invalidate();
    TCustomPanelNoCaption::Resize();
}
