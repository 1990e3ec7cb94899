// The extended panel: background, frame, bevels and the panel's shadow.
#include <cstdlib>

#include "Sources/VezUdivo/PanelExtended.h"
#include "platform/rtl/Rounding.h"

// Paints what lies behind and around a chart and manages the objects that describe it. PanelPaint
// sets the order: shadow, fill, back picture, then frame and bevels, with the rectangle shrinking
// as the shadow takes its strip. The gradient and back image are created on first request and
// report changes through CanvasChanged, so drawing code tests their pointers instead of calling
// the creating getters. The zoom object exists from construction until destruction and also
// supplies the corners of the rubber band.
TCustomTeePanelExtended::TCustomTeePanelExtended(TComponent* owner)
    : TCustomTeePanel(owner), FZoom(std::make_unique<TTeeZoom>()) {}

TCustomTeePanelExtended::~TCustomTeePanelExtended() {
    // Invalidate acts only while AutoRepaint is on, so switching it off first keeps a change
    // notice from repainting a panel whose parts are going away.
    FAutoRepaint = false;
    FZoom.reset();
    FGradient.reset();
    FBackImage.reset();
}

void TCustomTeePanelExtended::DeclareProperties(TPropertyTable<TCustomTeePanelExtended>& t) {
    using P = TCustomTeePanelExtended;
    t.Enum("AllowPanning", &P::AllowPanning, TPanningModeInfo, pmBoth);
    // HasBackImage also asks for a graphic, so an image object holding only settings does not
    // count as stored.
    t.ObjectOnDemand("BackImage", &P::FBackImage, &P::GetBackImage).Stored<P>(&P::HasBackImage);
    // The back image's own, kept for old streams: copied with it.
    t.Bool("BackImageInside", &P::GetBackImageInside, &P::SetBackImageInside, false);
    t.Enum("BackImageMode", &P::GetBackImageMode, &P::SetBackImageMode, TTeeBackImageModeInfo, pbmStretch);
    t.Bool("BackImageTransp", &P::GetBackImageTransp, &P::SetBackImageTransp, false);
    t.ObjectOnDemand("Gradient", &P::FGradient, &P::GetGradient).Stored<P>(&P::HasGradient);
    t.Object("Zoom", &P::FZoom);
    t.Event("OnAfterDraw");
    t.Event("OnScroll");
    t.Event("OnUndoZoom");
    t.Event("OnZoom");
}

// --- background ---------------------------------------------------------------------------

void TCustomTeePanelExtended::PanelPaint(const TRect& rect) {
    TCanvas3D* canvas = Canvas();
    const TFrontPlaneScope frontPlane(canvas);
    TRect r = rect;
    TTeeShadow* shadow = GetShadow();
    if (shadow->GetVisible() && shadow->GetSize() != 0) {
        // The strip the offset shadow leaves shows what lies under the panel.
        PaintBack(r, GetParent() ? GetParent()->GetColor() : GetColor(), 0);
        // 64-bit: twice an offset need not fit an int.
        const int64_t h = shadow->GetHorizSize(), v = shadow->GetVertSize();
        // With an offset of 3 and a right edge of 100, dh is 7: the shadow is drawn for a panel
        // ending at 93, and the fill below then runs to 94. A negative offset moves the left or
        // top edge instead.
        const int64_t dh = 2 * std::abs(h) + 1, dv = 2 * std::abs(v) + 1;
        int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
        if (h > 0) right -= dh;
        else if (h < 0) left += dh;
        if (v > 0) bottom -= dv;
        else if (v < 0) top += dv;
        // Captures the edges by reference, so the second call sees them after the one-pixel
        // correction.
        const auto clamped = [&] {
            return TRect{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
        };
        shadow->Draw(canvas, clamped(), 0, GetBorderRound());
        if (h > 0) right += 1;
        else if (h < 0) left -= 1;
        if (v > 0) bottom += 1;
        else if (v < 0) top -= 1;
        r = clamped();
    }
    FillPanelRect(r);
    // A picture marked Inside is left out of this pass. The bevels come last so that neither fill
    // nor picture covers them.
    if (HasBackImage() && !FBackImage->GetInside()) DrawBitmap(r, 0);
    DrawPanelBevels(r);
}

void TCustomTeePanelExtended::FillPanelRect(const TRect& rect) {
    if (Printing && !PrintTeePanel) return;
    TCanvas3D* canvas = Canvas();
    const TFrontPlaneScope frontPlane(canvas);
    // Reads the field directly, since GetGradient would create a gradient merely by asking.
    if (FGradient && FGradient->GetVisible()) FGradient->Draw(canvas, rect, GetBorderRound());
    else PaintBack(rect, GetColor(), GetBorderRound());
}

void TCustomTeePanelExtended::PaintBack(const TRect& rect, TColor color, int round) {
    if (Printing && !PrintTeePanel) return;
    if (color == clNone) return;
    TCanvas3D* canvas = Canvas();
    canvas->Brush()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    // Without a clear pen the rounded shape would get an outline in whatever pen was last used.
    canvas->Pen()->SetStyle(psClear);
    if (round > 0) canvas->RoundRect(rect, round, round);
    else canvas->EraseBackground(rect);
}

void TCustomTeePanelExtended::DrawBitmap(const TRect& rect, int z) {
    if (HasBackImage()) FBackImage->Draw(this, rect, z);
}

bool TCustomTeePanelExtended::HasBackImage() const { return FBackImage && FBackImage->GetGraphic(); }

// --- frame and bevels ---------------------------------------------------------------------

void TCustomTeePanelExtended::DrawPanelBevels(const TRect& rect) {
    TCanvas3D* canvas = Canvas();
    const TFrontPlaneScope frontPlane(canvas);
    canvas->Brush()->SetStyle(bsClear);
    TRect r = rect;
    TChartHiddenPen* border = GetBorder();
    if (border->GetVisible()) {
        int inset = 1;
        if (!border->GetSmallDots()) {
            const int w = border->GetWidth() - 1;
            inset = 0;
            // Moves the path inwards so a thick pen stays within the rectangle; the odd pixel goes
            // to left and top. Width 4 gives w = 3: left and top move by 2, right and bottom by 1,
            // and inset starts at 1, becoming 2 for a square frame.
            if (w > 0) {
                r.Left += w / 2 + (w % 2);
                r.Top += w / 2 + (w % 2);
                r.Right -= w / 2;
                r.Bottom -= w / 2;
                inset = w / 2;
            }
        }
        canvas->AssignVisiblePen(border);
        if (GetBorderRound() > 0) {
            canvas->RoundRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1, GetBorderRound(), GetBorderRound());
        } else {
            canvas->Rectangle(r);
            if (!border->GetSmallDots()) ++inset;
        }
        InflateRect(r, -inset, -inset);
    }
    // The border above is drawn in print as well; only the bevels depend on PrintTeePanel.
    if (!(Printing && !PrintTeePanel)) {
        // Undoes the style, width and mode the border pen may have left on the canvas.
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetMode(pmCopy);
        // Each step narrows r, so outer bevel, border width and inner bevel nest in this order.
        DrawBevel(canvas, GetBevelOuter(), r, GetBevelWidth(), GetBorderRound());
        if (GetBorderWidth() > 0) canvas->Frame3D(r, GetColor(), GetColor(), GetBorderWidth());
        DrawBevel(canvas, GetBevelInner(), r, GetBevelWidth(), GetBorderRound());
    }
}

void DrawBevel(TTeeCanvas* canvas, TBevelCut bevel, TRect& r, int width, int round) {
    if (bevel == bvNone) return;
    const TColor highlight = clBtnHighlight, shadow = clBtnShadow;
    if (round > 0) {
        canvas->Pen()->SetColor(bevel == bvLowered ? shadow : highlight);
        // The rounded form is a single line in one colour and takes one pixel more than width from
        // each side: width 2 moves the edges in by 3.
        InflateRect(r, -1, -1);
        canvas->RoundRect(r, round, round);
        InflateRect(r, -width, -width);
    } else {
        // Lowered puts the shadow colour at top left, raised at bottom right; any other bevel
        // style gets the highlight on both.
        canvas->Frame3D(r, bevel == bvLowered ? shadow : highlight, bevel == bvRaised ? shadow : highlight, width);
    }
}

// --- zoom -----------------------------------------------------------------------------------

namespace {
// What the xor band mixes into the picture: the colour against the background, or every bit
// when the two are the same (a white band on white would not show otherwise).
TColor XorMask(TColor colour, TColor back) {
    // Red 0x0000FF over white gives the mask 0xFFFF00, and xoring that into white yields red
    // again. White over white gives 0, so the full mask is used and the band shows black.
    const TColor mask = (ColorToRGB(colour) ^ back) & 0xFFFFFF;
    return mask == 0 ? 0xFFFFFF : mask;
}
}  // namespace

void TCustomTeePanelExtended::DrawZoomRectangle() {
    TCanvas3D* canvas = Canvas();
    const TColor back = ColorToRGB(GetBackColor()) & 0xFFFFFF;
    TTeeZoom* zoom = FZoom.get();
    // HasBrush is asked first so that GetBrush does not create a brush here.
    const bool clearBrush = !zoom->HasBrush() || zoom->GetBrush()->GetStyle() == bsClear;
    if (zoom->HasBrush() && !clearBrush)
        SetBrushCanvas(XorMask(zoom->GetBrush()->GetColor(), back), zoom->GetBrush(), back);
    else
        canvas->Brush()->SetStyle(bsClear);
    TTeeZoomPen* pen = zoom->GetPen();
    // Xor erases the band only if the second draw uses the same corners, pen and background
    // colour, so erase before moving X1 or Y1.
    pen->SetMode(pmXor);
    canvas->AssignVisiblePenColor(pen, XorMask(pen->GetColor(), back));
    if (clearBrush) canvas->SetBackMode(cbmTransparent);
    canvas->Rectangle(zoom->X0, zoom->Y0, zoom->X1, zoom->Y1);
}

void TCustomTeePanelExtended::UndoZoom() {
    // The handler runs before Zoomed is cleared and still sees its previous value.
    if (OnUndoZoom) OnUndoZoom(this);
    Invalidate();
    Zoomed = false;
}

// --- sub-objects ------------------------------------------------------------------------------

TTeeGradient* TCustomTeePanelExtended::GetGradient() {
    if (!FGradient) FGradient = std::make_unique<TTeeGradient>([this](TObject* s) { CanvasChanged(s); });
    return FGradient.get();
}

void TCustomTeePanelExtended::SetGradient(TTeeGradient* v) {
    if (!v) {
        FGradient.reset();
        // No gradient is left to report the change, so the repaint is requested here. The other
        // branch copies v's settings, and v stays with the caller.
        Invalidate();
    } else {
        GetGradient()->Assign(v);
    }
}

TBackImage* TCustomTeePanelExtended::GetBackImage() {
    if (!FBackImage) {
        FBackImage = std::make_unique<TBackImage>();
        FBackImage->OnChange = [this](TObject* s) { CanvasChanged(s); };
    }
    return FBackImage.get();
}

void TCustomTeePanelExtended::SetBackImage(TBackImage* v) {
    if (!v) {
        FBackImage.reset();
        Invalidate();
    } else {
        GetBackImage()->Assign(v);
    }
}

bool TCustomTeePanelExtended::GetBackImageInside() const { return FBackImage && FBackImage->GetInside(); }
// Creates the back image even when v is false, unlike the getter.
void TCustomTeePanelExtended::SetBackImageInside(bool v) { GetBackImage()->SetInside(v); }
TTeeBackImageMode TCustomTeePanelExtended::GetBackImageMode() const {
    // Without an image this matches the default declared for BackImageMode.
    return FBackImage ? FBackImage->GetMode() : pbmStretch;
}
void TCustomTeePanelExtended::SetBackImageMode(TTeeBackImageMode v) { GetBackImage()->SetMode(v); }

bool TCustomTeePanelExtended::GetBackImageTransp() const {
    return FBackImage && FBackImage->GetGraphic() && FBackImage->GetGraphic()->GetTransparent();
}

void TCustomTeePanelExtended::SetBackImageTransp(bool v) {
    // The flag belongs to the graphic; with none loaded the value is dropped.
    if (HasBackImage()) FBackImage->GetGraphic()->SetTransparent(v);
}

void TCustomTeePanelExtended::DefineProperties(TFiler* filer) {
    TCustomTeePanel::DefineProperties(filer);
    // These three have a reader but no writer: old streams load into Zoom, and the names are not
    // written again.
    filer->DefineProperty("AllowZoom", [this](TReader* r) { FZoom->Allow = r->ReadBoolean(); }, nullptr, false);
    filer->DefineProperty("AnimatedZoom", [this](TReader* r) { FZoom->Animated = r->ReadBoolean(); }, nullptr, false);
    filer->DefineProperty("AnimatedZoomSteps", [this](TReader* r) { FZoom->AnimatedSteps = r->ReadInteger(); },
                          nullptr, false);
    const TRect m = PrintMargins;
    // Margins are written only when one differs from the initial 15.
    const bool changed = m.Left != 15 || m.Top != 15 || m.Right != 15 || m.Bottom != 15;
    filer->DefineProperty(
        "PrintMargins",
        [this](TReader* r) {
            r->ReadListBegin();
            // Filled as a copy, so a read that fails midway leaves PrintMargins unchanged. The
            // order left, top, right, bottom must match the writer below.
            TRect read = PrintMargins;
            read.Left = r->ReadInteger();
            read.Top = r->ReadInteger();
            read.Right = r->ReadInteger();
            read.Bottom = r->ReadInteger();
            r->ReadListEnd();
            PrintMargins = read;
        },
        [this](TWriter* w) {
            w->WriteListBegin();
            w->WriteInteger(PrintMargins.Left);
            w->WriteInteger(PrintMargins.Top);
            w->WriteInteger(PrintMargins.Right);
            w->WriteInteger(PrintMargins.Bottom);
            w->WriteListEnd();
        },
        changed);
}
