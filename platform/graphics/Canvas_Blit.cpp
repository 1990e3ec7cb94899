// Block transfers: pictures drawn and stretched by nearest neighbour, canvas-to-canvas copies,
// pattern fills; the raster operation is the copy mode, never the pen mode.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasImpl.h"
#include "platform/graphics/SolidPixels.h"
#include "platform/rtl/ScopeExit.h"

using namespace canvas_detail;

namespace {

// Ternary raster operation: bit (P << 2 | S << 1 | D) of the operation's index byte.
inline uint32_t ApplyRop3(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
    // The index byte is bits 16 to 23 of the operation. The common codes are answered directly;
    // the rest go through the table below.
    const uint32_t code = (rop >> 16) & 0xFF;
    switch (code) {
        case 0xCC: return s;
        case 0x00: return 0;
        case 0xFF: return 0xFFFFFF;
        case 0x66: return s ^ d;
        case 0x88: return s & d;
        case 0xEE: return s | d;
        default: break;
    }
    uint32_t r = 0;
    // Each set bit i adds the pixels' bits where pattern, source and destination match the three
    // bits of i. Code 0xF0 has bits 4 to 7 set, which all need P, so the result is the pattern.
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        const uint32_t pp = (i & 4) ? p : ~p, ss = (i & 2) ? s : ~s, dd = (i & 1) ? d : ~d;
        r |= pp & ss & dd;
    }
    return r & 0xFFFFFF;
}


// Source index of destination step i of n over a source extent of m (nearest neighbour).
inline int64_t SourceIndex(int64_t i, int64_t n, int64_t m) { return ((2 * i + 1) * m) / (2 * n); }

}  // namespace

// dest is in the canvas's logical coordinates and src in the bitmap's pixels. Either may run
// backwards to mirror the picture, and when both do on one axis the mirrorings cancel. Pixels are
// written here directly, so every row must go through ForVisible first.
void TCanvasAccess::StretchBitmap(TCanvas& c, const TRect& dest, const TBitmap& bmp, const TRect& srcIn, TCopyMode rop,
                                  bool transparent, TColor transparentColor) {
    TSurface s = SurfaceOf(c);
    if (!s.Valid() || bmp.GetEmpty()) return;
    const int64_t dl = DevX(c, dest.Left), dt = DevY(c, dest.Top), dr = DevX(c, dest.Right), db = DevY(c, dest.Bottom);
    const int64_t dw = dr - dl, dh = db - dt;
    TRect src = srcIn;
    const int64_t sw = static_cast<int64_t>(src.Right) - src.Left, sh = static_cast<int64_t>(src.Bottom) - src.Top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    // Copy first when source and destination are one bitmap.
    std::unique_ptr<TBitmap> copy;
    const TBitmap* from = &bmp;
    // Drawing a bitmap onto itself would otherwise read source pixels that earlier rows had
    // already overwritten.
    if (c.GetBitmap() == &bmp) {
        copy = std::make_unique<TBitmap>();
        copy->Assign(const_cast<TBitmap*>(&bmp));
        from = copy.get();
    }
    const uint32_t key = ColorToRGB(transparentColor);
    const TPaint brush = BrushPaint(c, false);
    const int64_t ax = std::min(dl, dr), ay = std::min(dt, db);
    const int64_t adw = dw < 0 ? -dw : dw, adh = dh < 0 ? -dh : dh;
    const int64_t asw = sw < 0 ? -sw : sw, ash = sh < 0 ? -sh : sh;
    // Source byte offset of each destination column on the surface, -1 outside the source: worked
    // out once, not per pixel and row.
    const int xFrom = static_cast<int>(std::max<int64_t>(ax, 0)), xTo = static_cast<int>(std::min<int64_t>(ax + adw, s.Width));
    // Nothing lies on the surface. The return must come before the vector is sized, as a negative
    // width would turn into a huge size.
    if (xTo <= xFrom) return;
    std::vector<int64_t> column(static_cast<size_t>(xTo - xFrom));
    for (int x = xFrom; x < xTo; ++x) {
        int64_t ix = x - ax;
        if (dw < 0) ix = adw - 1 - ix;
        // Samples at the middle of each destination pixel: 4 pixels over 2 source columns take 0,
        // 0, 1, 1, and 2 pixels over 4 columns take 1 and 3.
        const int64_t sxx = SourceIndex(ix, adw, asw);
        // A backwards source starts one pixel before its Left, as the larger edge is exclusive:
        // from 4 to 0 it reads 3, 2, 1, 0.
        const int64_t sx = sw < 0 ? src.Left - 1 - sxx : src.Left + sxx;
        column[static_cast<size_t>(x - xFrom)] = sx >= 0 && sx < from->GetWidth() ? sx * kPixelBytes : -1;
    }
    TSpanWriter wr(s, ClipOf(c));
    const bool plainCopy = rop == cmSrcCopy && !transparent;
    // Upscaled, rows repeat: a plain copy whose row takes the same source line over the same
    // visible spans as the row above is that row copied (when no column is left alone).
    const bool rowsRepeat = plainCopy && std::find(column.begin(), column.end(), -1) == column.end();
    // Unscaled and unmirrored (a buffer shown, a part saved): each span is one run of the source row.
    const bool sameRuns = rowsRepeat && asw == adw && dw > 0 && sw > 0;
    std::vector<std::pair<int, int>> spans, spansAbove;
    // At row 0 yAbove already equals y - 1, so it is syAbove, at a value no source row has, that
    // prevents a copy from above the surface.
    int64_t syAbove = -1;
    int yAbove = -1;
    const int yFrom = static_cast<int>(std::max<int64_t>(ay, 0)), yTo = static_cast<int>(std::min<int64_t>(ay + adh, s.Height));
    for (int y = yFrom; y < yTo; ++y) {
        int64_t iy = y - ay;
        if (dh < 0) iy = adh - 1 - iy;
        const int64_t syy = SourceIndex(iy, adh, ash);
        const int64_t sy = sh < 0 ? src.Top - 1 - syy : src.Top + syy;
        // Outside the source the platform leaves the destination alone.
        if (sy < 0 || sy >= from->GetHeight()) continue;
        const uint8_t* line = from->ScanLine(static_cast<int>(sy));
        spans.clear();
        wr.ForVisible(y, xFrom, xTo, [&](int x0, int x1) { spans.emplace_back(x0, x1); });
        // All of these must hold: a row skipped for lack of source leaves a hole in yAbove, and a
        // change of clip gives other spans, whose pixels above may not come from this picture.
        if (rowsRepeat && sy == syAbove && yAbove == y - 1 && spans == spansAbove) {
            for (const auto& [x0, x1] : spans) std::memcpy(s.At(x0, y), s.At(x0, y - 1), static_cast<size_t>(x1 - x0) * kPixelBytes);
            yAbove = y;
            continue;
        }
        for (const auto& [x0, x1] : spans) {
            uint8_t* px = s.At(x0, y);
            const int64_t* map = column.data() + (x0 - xFrom);
            if (sameRuns) {
                // The columns map to consecutive source pixels here, so the first offset serves
                // for the whole run.
                std::memcpy(px, line + *map, static_cast<size_t>(x1 - x0) * kPixelBytes);
                continue;
            }
            if (plainCopy) {
                for (int x = x0; x < x1; ++x, px += kPixelBytes, ++map)
                    if (*map >= 0) std::memcpy(px, line + *map, kPixelBytes);
                continue;
            }
            for (int x = x0; x < x1; ++x, px += kPixelBytes, ++map) {
                if (*map < 0) continue;
                const uint32_t sc = PixelColorAt(line + *map);
                // A pixel of the key colour is left out whatever the raster operation.
                if (transparent && sc == key) continue;
                SetPixelColorAt(px, rop == cmSrcCopy ? sc : ApplyRop3(rop, brush.Color, sc, PixelColorAt(px)));
            }
        }
        // Swapping hands the spans on without copying them; the old list is cleared when the next
        // row is drawn.
        spansAbove.swap(spans);
        syAbove = sy;
        yAbove = y;
    }
}

// Draws at natural size. Recording is left to StretchDraw, so the call is recorded as a stretch.
void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    StretchDraw({x, y, x + graphic->Width(), y + graphic->Height()}, graphic);
}

// With a recorder the graphic is stored as a bitmap and nothing is drawn, so Changing and Changed
// are not called either.
void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    if (GetRecorder()) {
        TCanvasOp op{TCanvasOpCode::StretchDraw, {r.Left, r.Top, r.Right, r.Bottom, graphic->GetTransparent() ? 1 : 0}};
        // Ownership of the new bitmap passes from ToBitmap's result to the operation.
        op.Image = std::shared_ptr<TBitmap>(graphic->ToBitmap().release());
        // The sixth integer, the transparent colour, is there only when the graphic is itself a
        // bitmap, so a reader of the operation must check the count.
        if (auto* b = dynamic_cast<TBitmap*>(graphic)) op.I.push_back(static_cast<int>(b->GetTransparentColor()));
        Record(*this, std::move(op));
        return;
    }
    Changing();
    graphic->Draw(this, r);
    Changed();
}

// srcRect is in the source canvas's logical coordinates and is shifted by its origin here, while
// dest is shifted later in StretchBitmap. A source without a bitmap copies nothing.
void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& srcRect) {
    if (!source || !source->GetBitmap()) return;
    const TPoint o = source->GetViewportOrg();
    TRect src = srcRect;
    OffsetRect(src, o.X, o.Y);
    if (GetRecorder()) {
        // The part is copied out now, because the source canvas may be drawn on again before the
        // recorded operation is used.
        auto part = std::make_shared<TBitmap>();
        TRect n = NormalizedRect(src);
        part->SetSize(n.Width(), n.Height());
        TCanvasAccess::StretchBitmap(*part->Canvas(), {0, 0, n.Width(), n.Height()}, *source->GetBitmap(), n, cmSrcCopy, false, 0);
        TCanvasOp op{TCanvasOpCode::StretchDraw, {dest.Left, dest.Top, dest.Right, dest.Bottom, 0}};
        op.Image = part;
        Record(*this, std::move(op));
        return;
    }
    Changing();
    TCanvasAccess::StretchBitmap(*this, dest, *source->GetBitmap(), src, FCopyMode, false, 0);
    Changed();
}

// Both rectangles have the same extent, so pixels are not scaled. Without a source the call
// becomes a pattern fill with the same operation.
void TCanvas::BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, TCopyMode rop) {
    if (!source) {
        PatBlt(x, y, w, h, rop);
        return;
    }
    // CopyRect takes its operation from FCopyMode, not from an argument, so rop has to be in that
    // field during the call.
    const TSavedValue copyMode(FCopyMode, rop);
    CopyRect({x, y, x + w, y + h}, source, {sx, sy, sx + w, sy + h});
}

// Recording comes before the surface check, so a recording canvas needs no pixels of its own.
void TCanvas::PatBlt(int x, int y, int w, int h, TCopyMode rop) {
    if (Record(*this, TCanvasOpCode::PatBlt, {x, y, w, h, static_cast<int>(rop)})) return;
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (!s.Valid() || w == 0 || h == 0) return;
    Changing();
    // Sorting the corners lets w and h be negative: x 10 with w -4 fills columns 6 to 9 when the
    // origin is 0.
    TRect d = NormalizedRect({DevX(*this, x), DevY(*this, y), DevX(*this, x + w), DevY(*this, y + h)});
    TSpanWriter wr(s, TCanvasAccess::ClipOf(*this));
    const TPaint brush = TCanvasAccess::BrushPaint(*this, false);
    // A gradient paints its bands this way: a plain copy of a solid brush fills whole runs.
    if (brush.Kind == TPaint::Solid && rop == cmPatCopy) {
        const TSolidPixels pixels(brush.Color);
        // ForVisible rejects rows off the surface as well; the limits spare the loop from walking
        // them.
        for (int yy = std::max(d.Top, 0); yy < std::min(d.Bottom, s.Height); ++yy)
            wr.ForVisible(yy, d.Left, d.Right, [&](int x0, int x1) { pixels.Span(s.At(x0, yy), x1 - x0); });
        Changed();
        return;
    }
    for (int yy = std::max(d.Top, 0); yy < std::min(d.Bottom, s.Height); ++yy)
        wr.ForVisible(yy, d.Left, d.Right, [&](int x0, int x1) {
            uint8_t* px = s.At(x0, yy);
            for (int xx = x0; xx < x1; ++xx, px += kPixelBytes) {
                uint32_t p = brush.Color;
                // In a gap without an opaque background the destination stands in for the pattern,
                // so a pattern copy leaves that pixel as it was.
                if (brush.Kind == TPaint::Hatch && !HatchBit(brush.HatchStyle, xx - brush.OrgX, yy - brush.OrgY))
                    p = brush.OpaqueBack ? brush.Back : PixelColorAt(px);
                // There is no source here: the operation sees it as 0, black.
                SetPixelColorAt(px, ApplyRop3(rop, p, 0, PixelColorAt(px)));
            }
        });
    Changed();
}
