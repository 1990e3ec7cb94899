/*
 * Fills runs of pixels with a paint, mixing it with the pixels already there through a binary
 * raster operation. Span and Rows cut their area to the surface and the clip region with
 * ForVisible and hand each visible piece to Raw, which picks the source colour by the kind of
 * paint. Box does the same for a rectangle with a rim, but writes plain solid colours straight to
 * the surface when the clip is at most one rectangle. The rest turns pen modes into operation
 * codes and tells, from a step index along a thin line, whether a dash is on.
 */
#include <algorithm>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasInternal.h"
#include "platform/graphics/SolidPixels.h"

// The table is indexed by the mode's numeric value, so its rows must stay in the order the modes
// are numbered. A value outside 0 to 15 draws as a plain copy.
int PenModeToRop2(TPenMode m) {
    static constexpr int table[16] = {
        1,   // pmBlack     R2_BLACK
        16,  // pmWhite     R2_WHITE
        11,  // pmNop       R2_NOP
        6,   // pmNot       R2_NOT
        13,  // pmCopy      R2_COPYPEN
        4,   // pmNotCopy   R2_NOTCOPYPEN
        14,  // pmMergePenNot R2_MERGEPENNOT
        5,   // pmMaskPenNot  R2_MASKPENNOT
        12,  // pmMergeNotPen R2_MERGENOTPEN
        3,   // pmMaskNotPen  R2_MASKNOTPEN
        15,  // pmMerge     R2_MERGEPEN
        2,   // pmNotMerge  R2_NOTMERGEPEN
        9,   // pmMask      R2_MASKPEN
        8,   // pmNotMask   R2_NOTMASKPEN
        7,   // pmXor       R2_XORPEN
        10,  // pmNotXor    R2_NOTXORPEN
    };
    int i = static_cast<int>(m);
    return i >= 0 && i < 16 ? table[i] : R2_COPYPEN;
}

namespace {

// Masking gives 0 to 7 for negative offsets too, where % would give a negative remainder: -1
// becomes 7.
inline int Mod8(int v) { return v & 7; }

// The raster operation's truth table: bit (pen << 1 | dest) of (code - 1).
inline uint32_t ApplyRop2(int rop, uint32_t pen, uint32_t dst) {
    // Less one, the code is four flags, one per pair of pen and destination bits. R2_COPYPEN, 13,
    // gives 12, binary 1100: the two terms with the pen bit set, so the result is the pen. Code 7
    // gives 6, binary 0110, an exclusive or.
    const int t = rop - 1;
    uint32_t r = 0;
    if (t & 1) r |= ~pen & ~dst;
    if (t & 2) r |= ~pen & dst;
    if (t & 4) r |= pen & ~dst;
    if (t & 8) r |= pen & dst;
    // The inverted operands set bits in the top byte, which a colour here leaves at zero.
    return r & 0xFFFFFF;
}

}  // namespace

// 8 x 8 patterns; u and v count from the brush origin (the device origin unless moved).
bool HatchBit(TBrushStyle style, int u, int v) {
    const bool horizontal = Mod8(v) == 3, vertical = Mod8(u) == 4;
    // The sum is taken unsigned so that it wraps on overflow, which is undefined for int.
    const bool forward = Mod8(u) == Mod8(v), backward = ((static_cast<unsigned>(u) + static_cast<unsigned>(v)) & 7u) == 7u;
    switch (style) {
        case bsHorizontal: return horizontal;
        case bsVertical: return vertical;
        case bsFDiagonal: return forward;
        case bsBDiagonal: return backward;
        case bsCross: return horizontal || vertical;
        case bsDiagCross: return forward || backward;
        default: return true;
    }
}

bool TSpanWriter::Visible(int x, int y) const {
    if (x < 0 || y < 0 || x >= FS.Width || y >= FS.Height) return false;
    return !FClip || FClip->Contains(x, y);
}

void TSpanWriter::Span(int y, int x0, int x1, const TPaint& p) {
    if (!FS.Valid()) return;
    ForVisible(y, x0, x1, [&](int a, int b) { Raw(y, a, b, p); });
}

void TSpanWriter::Rows(const TSpanRows& rows, const TPaint& p) {
    // Rows are visited downwards, which lets ForVisible find the clip band from its hint instead
    // of searching.
    for (int y = std::max(rows.Y0(), 0); y < std::min(rows.Y1(), FS.Height); ++y)
        for (const auto& s : rows.Row(y)) Span(y, s.X0, s.X1, p);
}

namespace {
// A null paint writes nothing, so it does not keep Box from its direct path.
bool SolidCopy(const TPaint* p) { return !p || (p->Kind == TPaint::Solid && p->Rop2 == R2_COPYPEN); }
}  // namespace

// The rim is judged by the box's own edges, not the clipped ones: a box cut by the clip shows no
// rim along the cut.
void TSpanWriter::Box(const TRect& box, const TPaint* edge, const TPaint* inside) {
    if (!FS.Valid() || box.IsEmpty()) return;
    // The visible part [a, e) of row y.
    auto row = [&](int y, int a, int e) {
        if (edge && (y == box.Top || y == box.Bottom - 1)) return Raw(y, a, e, *edge);
        // Stepping a past the left rim keeps a box one pixel wide from having that pixel painted
        // again as its right rim. With an exclusive or, the second write would undo the first.
        if (edge && a == box.Left) Raw(y, a, a + 1, *edge), ++a;
        const bool right = edge && e == box.Right;
        const int end = right ? e - 1 : e;
        if (inside && end > a) Raw(y, a, end, *inside);
        if (right && e - 1 >= a) Raw(y, e - 1, e, *edge);
    };
    const int top = std::max(box.Top, 0), bottom = std::min(box.Bottom, FS.Height);
    const auto* bands = FClip ? &FClip->Bands() : nullptr;
    if (!bands || (bands->size() == 1 && (*bands)[0].Spans.size() == 1)) {
        int left = std::max(box.Left, 0), right = std::min(box.Right, FS.Width), y0 = top, y1 = bottom;
        if (bands) {
            const TRegionBand& b = (*bands)[0];
            left = std::max(left, b.Spans[0].X0), right = std::min(right, b.Spans[0].X1);
            y0 = std::max(y0, b.Y0), y1 = std::min(y1, b.Y1);
        }
        if (right <= left) return;
        if (SolidCopy(edge) && SolidCopy(inside)) {
            // Bars by the thousand: the same bytes as the rows below, written in place.
            const TSolidPixels rim(edge ? edge->Color : 0), in(inside ? inside->Color : 0);
            const bool leftRim = edge && left == box.Left, rightRim = edge && right == box.Right;
            // For a box from 5 to 6 both rims are one pixel: from is 6 and to is held at 6, so the
            // inside run is empty and the right rim is skipped.
            const int from = left + (leftRim ? 1 : 0), to = std::max(from, right - (rightRim ? 1 : 0));
            for (int y = y0; y < y1; ++y) {
                uint8_t* px = FS.At(left, y);
                if (edge && (y == box.Top || y == box.Bottom - 1)) {
                    rim.Span(px, right - left);
                    continue;
                }
                if (leftRim) rim.Pixel(px);
                if (inside) in.Span(FS.At(from, y), to - from);
                if (rightRim && right - 1 >= from) rim.Pixel(FS.At(right - 1, y));
            }
            return;
        }
        for (int y = y0; y < y1; ++y) row(y, left, right);
        return;
    }
    // Such a clip may split a row into several pieces; a side rim is painted only by the piece
    // that reaches that side.
    for (int y = top; y < bottom; ++y) ForVisible(y, box.Left, box.Right, [&](int a, int e) { row(y, a, e); });
}

// Checks no bounds: callers must pass a run already cut to the surface and the clip.
void TSpanWriter::Raw(int y, int x0, int x1, const TPaint& p) {
    uint8_t* px = FS.At(x0, y);
    if (p.Rop2 == R2_NOP) return;
    if (p.Kind == TPaint::Solid) {
        if (p.Rop2 == R2_COPYPEN) {
            TSolidPixels(p.Color).Span(px, x1 - x0);
            return;
        }
        for (int x = x0; x < x1; ++x, px += kPixelBytes) SetPixelColorAt(px, ApplyRop2(p.Rop2, p.Color, PixelColorAt(px)));
        return;
    }
    for (int x = x0; x < x1; ++x, px += kPixelBytes) {
        uint32_t src;
        if (p.Kind == TPaint::Hatch) {
            if (HatchBit(p.HatchStyle, x - p.OrgX, y - p.OrgY)) src = p.Color;
            else if (p.OpaqueBack) src = p.Back;
            else continue;
        } else {
            const TBitmap& b = *p.PatternBmp;
            int u = (x - p.OrgX) % b.GetWidth(), v = (y - p.OrgY) % b.GetHeight();
            // The remainder keeps the sign of the offset left of or above the origin: in a pattern
            // 8 wide, -3 becomes 5, so the tiling goes on unbroken.
            if (u < 0) u += b.GetWidth();
            if (v < 0) v += b.GetHeight();
            src = b.PixelColor(u, v);
            if (p.PatternMono) src = src == 0 ? p.PatternFore : p.Back;
        }
        SetPixelColorAt(px, p.Rop2 == R2_COPYPEN ? src : ApplyRop2(p.Rop2, src, PixelColorAt(px)));
    }
}

// ---- dashes -----------------------------------------------------------------------------

TDashPattern::TDashPattern(const TPen& pen) {
    switch (pen.GetStyle()) {
        case psDash: FRuns = {18, 6}; break;
        case psDot: FRuns = {3, 3}; break;
        case psDashDot: FRuns = {9, 6, 3, 6}; break;
        case psDashDotDot: FRuns = {9, 3, 3, 3, 3, 3}; break;
        case psAlternate: FRuns = {1, 1}; break;
        case psUserStyle: {
            const auto& u = pen.GetUserStyle();
            // A zero-length dash is a one-pixel dot taken from the following gap.
            for (size_t i = 0; i < u.size(); ++i) {
                int v = u[i];
                // The dot's pixel comes out of the next gap, so the period is kept: 0, 5 becomes
                // 1, 4.
                if (i % 2 == 0 && v == 0) v = 1;
                else if (i % 2 == 1 && i > 0 && u[i - 1] == 0) v = std::max(0, v - 1);
                FRuns.push_back(v);
            }
            // On and off runs must pair up, so an odd list repeats its last run: 4, 2, 3 becomes
            // 4, 2, 3, 3.
            if (FRuns.size() % 2) FRuns.push_back(FRuns.back());
            break;
        }
        default: break;
    }
    FPeriod = 0;
    for (int r : FRuns) FPeriod += r;
    // Without a positive period the pen counts as solid, which also keeps On from dividing by
    // zero.
    if (FPeriod <= 0) FRuns.clear();
}

bool TDashPattern::On(int64_t step) const {
    if (FRuns.empty()) return true;
    // With runs 18, 6 the period is 24: step 20 leaves 2 after the first run and falls in the gap,
    // and step -1 wraps to 23, also in the gap.
    int64_t s = step % FPeriod;
    if (s < 0) s += FPeriod;
    for (size_t i = 0; i < FRuns.size(); ++i) {
        if (s < FRuns[i]) return i % 2 == 0;
        s -= FRuns[i];
    }
    return true;
}
