/*
 * Keeps a canvas's drawing state in step with its pen, brush and font, and turns that state into
 * the surface, clip and paint values that pixel code works from. Single pixels and clipping are
 * handled here too. SetPixel and the calls that set the clip offer themselves to a bound recorder
 * first, and return without touching the canvas when there is one. The clip is held in device
 * pixels, so logical points and rectangles are converted before they are tested or combined.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasImpl.h"
#include "platform/graphics/SolidPixels.h"

using namespace canvas_detail;

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()),
      FImpl(std::make_unique<Impl>()) {
    // The handlers below hear only later changes, so the text colour is taken from the new font by
    // hand.
    FTextColor = ColorToRGB(FFont->GetColor());
    // Selecting a brush sets the back mode and colour, selecting a font the text colour.
    FBrush->OnChange = [this](TObject*) {
        if (FBrush->GetStyle() == bsSolid) {
            FBkMode = OPAQUE;
            FBkColor = ColorToRGB(FBrush->GetColor());
        } else {
            FBkMode = TRANSPARENT;
            // The mask keeps the complement to 24 bits: a brush of $0000FF gives the back colour
            // $FFFF00.
            FBkColor = ~ColorToRGB(FBrush->GetColor()) & 0xFFFFFF;
        }
    };
    FFont->OnChange = [this](TObject*) { FTextColor = ColorToRGB(FFont->GetColor()); };
    FPen->OnChange = [this](TObject*) { FImpl->ThinPenKnown = false; };
}

// Defined here because Impl is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
TCanvas::~TCanvas() = default;

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// ---- helpers ------------------------------------------------------------------------------

namespace canvas_detail {

TRect DeviceBounds(const TSurface& s) { return {0, 0, s.Width, s.Height}; }

// Width 0 still draws one pixel.
int DrawnPenWidth(const TPen& pen) { return std::clamp(pen.GetWidth(), 1, kCoordLimit); }

// Centre of the stroke, placed so that its edges fall on pixel borders: at x = 10, width 1 centres
// on 10.5 and covers pixel 10, width 2 centres on 11 and covers pixels 10 and 11.
TPointF PenPoint(int x, int y, int width) {
    const double off = width % 2 == 0 ? 1.0 : 0.5;
    return {x + off, y + off};
}

// True means the recorder has the call, and the caller must return without drawing.
bool Record(TCanvas& c, TCanvasOp op) {
    TCanvasRecorder* r = c.GetRecorder();
    if (!r) return false;
    r->Record(c, std::move(op));
    return true;
}

// The recorder is tested first so that direct drawing never builds the argument vector.
bool Record(TCanvas& c, TCanvasOpCode code, std::initializer_list<int> args) {
    return c.GetRecorder() && Record(c, TCanvasOp(code, std::vector<int>(args)));
}

}  // namespace canvas_detail

// Bits points into the bitmap's own storage, so a surface must not be kept across a resize.
// Without a bitmap, or with an empty one, the default surface comes back, which callers test with
// Valid().
TSurface TCanvasAccess::SurfaceOf(const TCanvas& c) {
    TSurface s;
    TBitmap* b = c.FTarget;
    if (!b || b->GetEmpty()) return s;
    s.Bits = b->Bits();
    s.Width = b->GetWidth();
    s.Height = b->GetHeight();
    s.Stride = b->RowStride();
    return s;
}

// nullptr means unclipped, unlike an empty region, which lets nothing through. The pointer is to
// the live region, so later clip calls change what it shows.
const TRegion* TCanvasAccess::ClipOf(const TCanvas& c) { return c.FImpl->HasClip ? &c.FImpl->Clip : nullptr; }

TPaint TCanvasAccess::PenPaint(const TCanvas& c) {
    TPaint p;
    p.Color = ColorToRGB(c.FPen->GetColor());
    p.Rop2 = PenModeToRop2(c.FPen->GetMode());
    return p;
}

// A non-empty bitmap wins over the brush style. bsClear leaves Kind as bsSolid does, so Kind alone
// does not reveal a clear brush. Without withRop the pen mode is ignored and pixels are simply
// replaced.
TPaint TCanvasAccess::BrushPaint(const TCanvas& c, bool withRop) {
    TPaint p;
    const TBrush& b = *c.FBrush;
    p.Color = ColorToRGB(b.GetColor());
    p.Back = c.FBkColor;
    p.OpaqueBack = c.FBkMode == OPAQUE;
    p.Rop2 = withRop ? PenModeToRop2(c.FPen->GetMode()) : R2_COPYPEN;
    p.OrgX = c.FBrushOrg.X;
    p.OrgY = c.FBrushOrg.Y;
    if (b.GetBitmap() && !b.GetBitmap()->GetEmpty()) {
        p.Kind = TPaint::Pattern;
        p.PatternBmp = b.GetBitmap();
        p.PatternMono = b.GetBitmap()->GetMonochrome();
        p.PatternFore = c.FTextColor;
    } else if (b.GetStyle() != bsSolid && b.GetStyle() != bsClear) {
        p.Kind = TPaint::Hatch;
        p.HatchStyle = b.GetStyle();
    }
    return p;
}

// ---- pixels -------------------------------------------------------------------------------

TColor TCanvas::GetPixel(int x, int y) const {
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    const int dx = DevX(*this, x), dy = DevY(*this, y);
    TSpanWriter w(s, TCanvasAccess::ClipOf(*this));
    if (!s.Valid() || !w.Visible(dx, dy)) return CLR_INVALID;
    return PixelColorAt(s.At(dx, dy));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (Record(*this, TCanvasOpCode::SetPixel, {x, y, static_cast<int>(c)})) return;
    // Raised before the surface is fetched, so a handler that resizes the bitmap leaves no stale
    // pixel pointer. Both events come even when the pixel is clipped away.
    Changing();
    // Copied straight in: a point series' pointers are thousands of single pixels.
    const TSurface s = TCanvasAccess::SurfaceOf(*this);
    const int dx = DevX(*this, x), dy = DevY(*this, y);
    if (s.Valid() && TSpanWriter(s, TCanvasAccess::ClipOf(*this)).Visible(dx, dy)) TSolidPixels(ColorToRGB(c)).Pixel(s.At(dx, dy));
    Changed();
}

// ---- clipping -----------------------------------------------------------------------------

bool TCanvas::GetClipRgn(TRegion& out) const {
    if (!FImpl->HasClip) {
        out = TRegion();
        return false;
    }
    out = FImpl->Clip;
    return true;
}

void TCanvas::SelectClipRgn(const TRegion* rgn) {
    // A region of a 3-D clip has a band per row: copied only for a recorder.
    if (FRecorder) {
        // The argument tells removing the clip (0) from setting a region that happens to be empty
        // (1).
        TCanvasOp op{TCanvasOpCode::SelectClipRgn, {rgn ? 1 : 0}};
        if (rgn) op.Rgn = *rgn;
        if (Record(*this, std::move(op))) return;
    }
    FImpl->HasClip = rgn != nullptr;
    FImpl->Clip = rgn ? *rgn : TRegion();
}

int TCanvas::ExtSelectClipRgn(const TRegion& rgn, int mode) {
    if (FRecorder) {
        TCanvasOp op{TCanvasOpCode::ExtSelectClipRgn, {mode}};
        op.Rgn = rgn;
        // Nothing is combined while recording, so the answer is fixed.
        if (Record(*this, std::move(op))) return SIMPLEREGION;
    }
    if (mode == RGN_COPY) {
        FImpl->HasClip = true;
        FImpl->Clip = rgn;
        return rgn.Kind();
    }
    if (FImpl->HasClip) {
        FImpl->Clip = TRegion::Combine(FImpl->Clip, rgn, mode);
    } else {
        // Without a clip, the bitmap's rectangle is the starting region, or a huge square when
        // there is no bitmap. Excluding (0, 0, 10, 10) on a 100 x 50 bitmap thus leaves the rest
        // of those 100 x 50 pixels.
        TRegion current = TRegion::FromRect({-kCoordLimit, -kCoordLimit, kCoordLimit, kCoordLimit});
        TSurface s = TCanvasAccess::SurfaceOf(*this);
        if (s.Valid()) current = TRegion::FromRect(DeviceBounds(s));
        FImpl->Clip = TRegion::Combine(current, rgn, mode);
    }
    FImpl->HasClip = true;
    return FImpl->Clip.Kind();
}

int TCanvas::IntersectClipRect(const TRect& r) {
    const TPoint a = LPtoDP({r.Left, r.Top}), b = LPtoDP({r.Right, r.Bottom});
    // Mapping can flip an axis, so the corners are put back in order before they become a region.
    const TRect d = NormalizedRect({a.X, a.Y, b.X, b.Y});
    return ExtSelectClipRgn(TRegion::FromRect(d), RGN_AND);
}

int TCanvas::ExcludeClipRect(const TRect& r) {
    const TPoint a = LPtoDP({r.Left, r.Top}), b = LPtoDP({r.Right, r.Bottom});
    const TRect d = NormalizedRect({a.X, a.Y, b.X, b.Y});
    return ExtSelectClipRgn(TRegion::FromRect(d), RGN_DIFF);
}

TRect TCanvas::GetClipBox() const {
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    TRect box = FImpl->HasClip ? FImpl->Clip.Bounds() : DeviceBounds(s);
    // A clip may reach past the bitmap: (-5, -5, 20, 20) on a 10 x 10 bitmap gives (0, 0, 10, 10).
    // With no bitmap the clip's own bounds stand.
    if (FImpl->HasClip && s.Valid()) IntersectRect(box, box, DeviceBounds(s));
    OffsetRect(box, -FOrigin.X, -FOrigin.Y);
    return box;
}

bool TCanvas::PtVisible(int x, int y) const {
    const int dx = DevX(*this, x), dy = DevY(*this, y);
    // A clip decides alone, even for points beyond the bitmap; with neither clip nor bitmap every
    // point counts as visible.
    if (FImpl->HasClip) return FImpl->Clip.Contains(dx, dy);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    return !s.Valid() || PtInRect(DeviceBounds(s), {dx, dy});
}

bool TCanvas::RectVisible(const TRect& r) const {
    TRect d = NormalizedRect({DevX(*this, r.Left), DevY(*this, r.Top), DevX(*this, r.Right), DevY(*this, r.Bottom)});
    if (FImpl->HasClip) return FImpl->Clip.IntersectsRect(d);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    TRect tmp;
    // Partial overlap is enough; the intersection itself is discarded.
    return !s.Valid() || IntersectRect(tmp, d, DeviceBounds(s));
}

// ---- optional system functions ------------------------------------------------------------

void* GetOptionalSystemFunction(const String&, const String&) { return nullptr; }
bool HasOptionalSystemFunction(const String&) { return false; }
