// Filters that move pixels without resampling: flip, reverse, mirror and rotate.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Sources/ReZadozu.h"
#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvazi/Pixels.h"
#include "platform/rtl/Rounding.h"

namespace {

// Pixels are moved by swapping them within a region, by doubling the picture, or by looking up a
// source for each pixel of a turned one. Each Apply runs the base Apply first and goes on only
// when FLines has rows. Mirror and rotate build their result in separate bitmaps and copy it back,
// while flip, reverse and the half turn work in place. TTurnMap does the arithmetic behind
// TurnedSize, SourceWindow and Turn, so whole pictures and single windows come out alike.
// Rectangles given to the row and column helpers include Right and Bottom; those in the turning
// code exclude them.
void FlipRows(const TRGBArray& lines, const TRect& r) {
    // The two rows close in from the ends and a middle row stays put: for rows 0 to 4, 0 swaps
    // with 4 and 1 with 3.
    for (int y = r.Top, z = r.Bottom; y < z; ++y, --z)
        std::swap_ranges(lines[y] + r.Left, lines[y] + r.Right + 1, lines[z] + r.Left);
}

void ReverseColumns(const TRGBArray& lines, const TRect& r) {
    for (int y = r.Top; y <= r.Bottom; ++y) std::reverse(lines[y] + r.Left, lines[y] + r.Right + 1);
}

}  // namespace

void TFlipFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    // Clipping works on a copy of the caller's rectangle and must come before the swap, which
    // indexes the rows without checks.
    if (!FLines.empty() && ClipToBitmap(r, bitmap)) FlipRows(FLines, r);
}

String TFlipFilter::Description() const { return TeeMsg_Flip; }

void TReverseFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (!FLines.empty() && ClipToBitmap(r, bitmap)) ReverseColumns(FLines, r);
}

String TReverseFilter::Description() const { return TeeMsg_Reverse; }

// --- mirror -------------------------------------------------------------------------------

TMirrorFilter::TMirrorFilter(TCollection* collection) : TTeeFilter(collection) { FAllowRegion = false; }

void TMirrorFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    if (FLines.empty()) return;
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    const bool vertical = FDirection == mdDown || FDirection == mdUp;
    TBitmap copy;
    // The copy is flipped through row pointers of its own, so the bitmap still holds the unflipped
    // picture when original is taken from it.
    ZuzAzuvaziPixels::TakeOver(&copy, bitmap);
    TRGBArray lines;
    TeeCalcLines(lines, &copy);
    if (vertical) FlipRows(lines, {0, 0, w - 1, h - 1});
    else ReverseColumns(lines, {0, 0, w - 1, h - 1});

    TBitmap original;
    ZuzAzuvaziPixels::TakeOver(&original, bitmap);
    // Both halves are saved by now, so it does not matter what resizing does to the old pixels:
    // the two Put calls cover the whole doubled area.
    if (vertical) bitmap->SetHeight(2 * h);
    else bitmap->SetWidth(2 * w);
    // The flipped copy goes above or to the left for mdUp and mdLeft. With a 3 x 2 picture and
    // mdDown, the original lands at (0, 0) and the copy at (0, 2) of a 3 x 4 bitmap.
    const bool copyFirst = FDirection == mdUp || FDirection == mdLeft;
    TBitmap* first = copyFirst ? &copy : &original;
    TBitmap* second = copyFirst ? &original : &copy;
    ZuzAzuvaziPixels::Put(bitmap, 0, 0, first);
    ZuzAzuvaziPixels::Put(bitmap, vertical ? 0 : w, vertical ? h : 0, second);
}

String TMirrorFilter::Description() const { return TeeMsg_Mirror; }

void TMirrorFilter::DeclareProperties(TPropertyTable<TMirrorFilter>& t) {
    t.Enum("Direction", &TMirrorFilter::FDirection, TMirrorDirectionInfo, mdDown).EditCombo();
}

// --- rotate -------------------------------------------------------------------------------

namespace {

// Where each pixel of the turned picture is read from in the w x h original: quarter and half
// turns move pixels exactly, other angles take the nearest pixel about the centres and leave
// the background where that falls outside.
class TTurnMap {
public:
    // An angle that is not finite leaves the map at kSame with the size unchanged.
    TTurnMap(double angle, bool autoSize, int w, int h) : FW(w), FH(h), FTW(w), FTH(h) {
        if (!std::isfinite(angle)) return;
        // Turn and TurnedSize can be called without Apply, so the angle is folded here too: 450
        // becomes 90 and takes the exact path.
        if (angle >= 360) angle = std::fmod(angle, 360.0);
        if (angle == 180) FKind = kHalf;
        if (angle == 0 || angle == 180 || w < 2 || h < 2) return;
        if (angle == 90 || angle == 270) {
            FKind = angle == 90 ? kQuarter : kThreeQuarters;
            FTW = h;
            FTH = w;
            return;
        }
        FKind = kAny;
        // The map runs backwards, from turned pixel to source pixel, hence the complement of the
        // angle.
        const double a = (360.0 - angle) * TeePiStep;
        FS = std::sin(a);
        FC = std::cos(a);
        if (autoSize) {
            // The sign is chosen so that both terms add up in magnitude, giving the bounding box
            // of the turned picture. For 100 x 50 at 45 degrees, FS is about -0.707 and FC 0.707,
            // so both sides become 106.
            const bool opposite = FS * FC <= 0;
            FTH = std::abs(RoundNearest(opposite ? w * FS - h * FC : w * FS + h * FC));
            FTW = std::abs(RoundNearest(opposite ? w * FC - h * FS : w * FC + h * FS));
        }
        FCX = w / 2;
        FCY = h / 2;
        FTCX = FTW / 2;
        FTCY = FTH / 2;
    }

    TSize Turned() const { return {FTW, FTH}; }
    bool Exact() const { return FKind != kAny; }
    // A turned picture gets its own bitmap, transparent for a background of clNone.
    bool NewPicture() const { return FKind != kSame && FKind != kHalf; }

    // For a 3 x 2 picture at 90 degrees, the turned size is 2 x 3 and pixel (0, 0) reads (0, 1),
    // the bottom left of the source. The result may lie outside the picture for kAny, so callers
    // must test it before reading.
    TPoint Source(int i, int j) const {
        switch (FKind) {
            case kSame: return {i, j};
            case kHalf: return {FW - 1 - i, FH - 1 - j};
            case kQuarter: return {j, FH - 1 - i};
            case kThreeQuarters: return {FW - 1 - j, i};
            case kAny: break;
        }
        const double u = i - FTCX, v = j - FTCY;
        return {RoundNearest(u * FC - v * FS + FCX), RoundNearest(u * FS + v * FC + FCY)};
    }

    TRect SourceWindow(const TRect& window) const {
        if (window.IsEmpty()) return {};
        TRect box;
        if (Exact()) {
            // Opposite corners stay opposite under an exact turn but may change places, hence the
            // min and max. A half turn of 10 x 10 with window (0, 0, 4, 3) gives corners (9, 9)
            // and (6, 7), so the box is (6, 7, 10, 10).
            const TPoint a = Source(window.Left, window.Top), b = Source(window.Right - 1, window.Bottom - 1);
            box = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
        } else {
            // The map is affine: the window's corners bound what it reads, a pixel of slack
            // either side for the rounding.
            double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
            for (const int i : {window.Left, window.Right - 1})
                for (const int j : {window.Top, window.Bottom - 1}) {
                    const double u = i - FTCX, v = j - FTCY;
                    const double x = u * FC - v * FS + FCX, y = u * FS + v * FC + FCY;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            // The far sides get 2, one for the slack and one because Right and Bottom are
            // exclusive; the saturating add keeps extreme coordinates from wrapping.
            box = {RoundNearest(std::floor(x0)) - 1, RoundNearest(std::floor(y0)) - 1,
                   AddSat(RoundNearest(std::ceil(x1)), 2), AddSat(RoundNearest(std::ceil(y1)), 2)};
        }
        TRect inside;
        return IntersectRect(inside, box, {0, 0, FW, FH}) ? inside : TRect{};
    }

private:
    enum TKind { kSame, kHalf, kQuarter, kThreeQuarters, kAny };
    TKind FKind = kSame;
    int FW, FH, FTW, FTH;
    double FS = 0, FC = 1;
    int FCX = 0, FCY = 0, FTCX = 0, FTCY = 0;
};

}  // namespace

void TRotateFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    if (FLines.empty() || !std::isfinite(FAngle)) return;
    // The folded angle is stored back, so the filter's own Angle property changes.
    if (FAngle >= 360) SetAngle(std::fmod(FAngle, 360.0));  // a subtraction loop never ends on huge values
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (FAngle == 180) {
        // Flipping the rows and then reversing the columns amounts to a half turn, with no second
        // bitmap needed.
        FlipRows(FLines, {0, 0, w - 1, h - 1});
        ReverseColumns(FLines, {0, 0, w - 1, h - 1});
        return;
    }
    if (FAngle == 0 || w < 2 || h < 2) return;
    const TSize turned = TurnedSize(w, h);
    // Source and target may be the same bitmap because Turn writes the target only after its last
    // read.
    Turn(w, h, bitmap, {0, 0, w, h}, {0, 0, turned.cx, turned.cy}, bitmap);
}

TSize TRotateFilter::TurnedSize(int w, int h) const { return TTurnMap(FAngle, FAutoSize, w, h).Turned(); }

TRect TRotateFilter::SourceWindow(int w, int h, const TRect& window) const {
    return TTurnMap(FAngle, FAutoSize, w, h).SourceWindow(window);
}

void TRotateFilter::Turn(int w, int h, TBitmap* source, const TRect& from, const TRect& window,
                         TBitmap* target) const {
    const TTurnMap map(FAngle, FAutoSize, w, h);
    const int tw = std::max(0, window.Width()), th = std::max(0, window.Height());
    TBitmap turned(tw, th);  // white
    // Exact turns cover each pixel when the source is complete, so only other angles get a fill.
    // White is already there, and clNone keeps it under the transparency set at the end.
    if (!map.Exact() && FBackColor != clNone && FBackColor != clWhite) {
        const TColor rgb = ColorToRGB(FBackColor);
        const TRGB fill{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
        for (int y = 0; y < th; ++y) std::fill_n(reinterpret_cast<TRGB*>(turned.ScanLine(y)), tw, fill);
    }
    TRGBArray in, out;
    TeeCalcLines(in, source);
    TeeCalcLines(out, &turned);
    if (!in.empty() && !out.empty())
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) {
                const TPoint p = map.Source(window.Left + i, window.Top + j);
                // The source bitmap holds just the from part, so its origin is subtracted. A point
                // outside from leaves the background showing.
                if (PtInRect(from, p)) out[j][i] = in[p.Y - from.Top][p.X - from.Left];
            }
    ZuzAzuvaziPixels::TakeOver(target, &turned);
    if (map.NewPicture() && FBackColor == clNone) target->SetTransparent(true);
}

String TRotateFilter::Description() const { return TeeMsg_Rotate; }

void TRotateFilter::DeclareProperties(TPropertyTable<TRotateFilter>& t) {
    // The scroll's top value of 360 is folded to 0 when applied.
    t.Float("Angle", &TRotateFilter::FAngle, 0.0).EditScroll(0, 360);
    t.Bool("AutoSize", &TRotateFilter::FAutoSize, true).EditCheckBox(TeeMsg_Autosize).EditLast();
    t.Color("BackColor", &TRotateFilter::FBackColor, clWhite).EditColor(TeeMsg_Back);
}
