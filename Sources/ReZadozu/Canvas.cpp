/*
 * Binds the chart canvas to a platform canvas and builds text measuring, arcs, frames and lines on
 * it. SetCanvas comes first: it caches the font, pen and brush that the other methods change
 * directly, and most of them do not check for a missing canvas. Text measuring also depends on the
 * chart font last selected by AssignFont, whose visible shadow widens the result.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/CanvasHooks.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

void TeeAbstractCall() { throw EInvalidOperation("Abstract error"); }

// The cached font, pen and brush belong to the platform canvas, so they are replaced together with
// it; a null canvas clears them all.
void TTeeCanvas::SetCanvas(TCanvas* canvas) {
    FCanvas = canvas;
    FFont = canvas ? canvas->Font() : nullptr;
    FPen = canvas ? canvas->Pen() : nullptr;
    FBrush = canvas ? canvas->Brush() : nullptr;
    // One thread draws on a canvas: no per-object locking.
    if (FFont) FFont->OwnerCriticalSection = nullptr;
    if (FPen) FPen->OwnerCriticalSection = nullptr;
    if (FBrush) FBrush->OwnerCriticalSection = nullptr;
}

void TTeeCanvas::ResetState() {
    FPen->SetColor(clBlack);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    FBrush->SetColor(clWhite);
    FBrush->SetStyle(bsSolid);
    FFont->SetColor(clBlack);
    FFont->SetStyle({});
    FFont->SetCharset(DEFAULT_CHARSET);
    FFont->SetName(GetDefaultFontName);
    FFont->SetSize(GetDefaultFontSize);
    FBlendTransparency = 0;
    // Until the next AssignFont, text is measured without shadow room.
    FCurrentFont = nullptr;
    SetBackColor(clWhite);
    SetBackMode(cbmTransparent);
    SetTextAlign(TA_LEFT | TA_TOP);
}

void TTeeCanvas::InternalDark(TColor colour, int quantity) {
    const TColor c = ApplyDark(colour, quantity);
    // A solid brush shows its own colour, while for other styles the darkened colour goes into the
    // background.
    if (FBrush->GetStyle() == bsSolid) FBrush->SetColor(c);
    else SetBackColor(c);
}

namespace {
// Room a visible shadow of the current chart font adds to measured text.
TSize ShadowRoom(TTeeFont* font) {
    if (!font || !font->HasShadow()) return {};
    TTeeShadow* s = font->GetShadow();
    if (!s->GetVisible()) return {};
    // Sizes are read from streams: the most negative int has no int magnitude.
    return {ClampToInt(std::abs(int64_t(s->GetHorizSize()))), ClampToInt(std::abs(int64_t(s->GetVertSize())))};
}
}  // namespace

int TTeeCanvas::TextWidth(const String& text) {
    return AddSat(FCanvas->TextWidth(text), ShadowRoom(FCurrentFont).cx);
}

int TTeeCanvas::TextHeight(const String& text) {
    return AddSat(FCanvas->TextHeight(text), ShadowRoom(FCurrentFont).cy);
}

// Unlike TextWidth and TextHeight this adds no shadow room, and it gives a zero size when no
// canvas is bound.
TSize TTeeCanvas::TextExtent(const String& text) {
    TSize size{};
    if (FCanvas) size = FCanvas->TextExtent(text);
    return size;
}

void TTeeCanvas::TextOut(int x, int y, const String& text, bool allowHtml) {
    // HTML text needs the hook to be installed; otherwise the markup is drawn as plain text.
    if (allowHtml && TeeHtmlTextOut) TeeHtmlTextOut(this, x, y, text);
    else TextOut(x, y, text);
}

// Turns the angles into points on the ellipse inside the rectangle. Screen y grows downwards, so
// the sine is subtracted: in 0, 0, 100, 50 the angle 0 gives 100, 25 and 90 gives 50, 0.
void TTeeCanvas::Arc(int left, int top, int right, int bottom, double startAngle, double endAngle) {
    const int w = static_cast<int>((int64_t(right) - left) / 2);
    const int h = static_cast<int>((int64_t(bottom) - top) / 2);
    const int cx = left + w, cy = top + h;
    auto radial = [&](double degrees, int& x, int& y) {
        const double a = degrees * TeePiStep;
        x = RoundNearest(w * std::cos(a)) + cx;
        y = cy - RoundNearest(h * std::sin(a));
    };
    int x3, y3, x4, y4;
    radial(startAngle, x3, y3);
    radial(endAngle, x4, y4);
    Arc(left, top, right, bottom, x3, y3, x4, y4);
}

void TTeeCanvas::Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width) {
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    const int64_t inset = std::max(width, 0);
    // Computed before the rings are drawn and handed back through rect: 0, 0, 10, 10 with width 2
    // draws rings at 0..9 and 1..8 and returns 2, 2, 8, 8. A negative width leaves rect unchanged.
    const TRect inner{AddSat(rect.Left, inset), AddSat(rect.Top, inset), SubSat(rect.Right, inset), SubSat(rect.Bottom, inset)};
    // Rings stop once the rectangle has collapsed: a wider frame would only draw crossed lines
    // outside it, and a width of millions would take hours.
    int64_t left = rect.Left, top = rect.Top, right = int64_t(rect.Right) - 1, bottom = int64_t(rect.Bottom) - 1;
    for (int64_t i = 0; i < inset && left <= right && top <= bottom; ++i, ++left, ++top, --right, --bottom) {
        const int l = int(left), t = int(top), r = int(right), b = int(bottom);
        FPen->SetColor(topColor);
        const TPoint upper[3] = {{l, b}, {l, t}, {r, t}};
        Polyline(upper, 2);
        FPen->SetColor(bottomColor);
        // The last point lies one pixel beyond the left edge, which at the lowest int has no int
        // value, hence the clamp.
        const TPoint lower[3] = {{r, t}, {r, b}, {ClampToInt(left - 1), b}};
        Polyline(lower, 2);
    }
    rect = inner;
}

void TTeeCanvas::DoHorizLine(int x0, int x1, int y) {
    MoveTo(x0, y);
    LineTo(x1, y);
}

void TTeeCanvas::DoVertLine(int x, int y0, int y1) {
    MoveTo(x, y0);
    LineTo(x, y1);
}

// Leaves the current position at the second point, so a LineTo can carry on from there, as Arrow
// does for the second side of its head.
void TTeeCanvas::Line(int x0, int y0, int x1, int y1) {
    MoveTo(x0, y0);
    LineTo(x1, y1);
}
