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

void FlipRows(const TRGBArray& lines, const TRect& r) {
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
    ZuzAzuvaziPixels::TakeOver(&copy, bitmap);
    TRGBArray lines;
    TeeCalcLines(lines, &copy);
    if (vertical) FlipRows(lines, {0, 0, w - 1, h - 1});
    else ReverseColumns(lines, {0, 0, w - 1, h - 1});

    TBitmap original;
    ZuzAzuvaziPixels::TakeOver(&original, bitmap);
    if (vertical) bitmap->SetHeight(2 * h);
    else bitmap->SetWidth(2 * w);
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

void TRotateFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    if (FLines.empty() || !std::isfinite(FAngle)) return;
    if (FAngle >= 360) SetAngle(std::fmod(FAngle, 360.0));  // a subtraction loop never ends on huge values
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (FAngle == 180) {
        FlipRows(FLines, {0, 0, w - 1, h - 1});
        ReverseColumns(FLines, {0, 0, w - 1, h - 1});
        return;
    }
    if (FAngle == 0) return;

    const bool quarter = FAngle == 90 || FAngle == 270;
    const double a = (360.0 - FAngle) * TeePiStep;
    const double s = std::sin(a), c = std::cos(a);
    int tw = w, th = h;
    if (quarter) {
        tw = h;
        th = w;
    } else if (FAutoSize) {
        if (s * c <= 0) {
            th = std::abs(RoundNearest(w * s - h * c));
            tw = std::abs(RoundNearest(w * c - h * s));
        } else {
            th = std::abs(RoundNearest(w * s + h * c));
            tw = std::abs(RoundNearest(w * c + h * s));
        }
    }
    if (w < 2 || h < 2) return;

    TBitmap target(tw, th);  // white
    if (FBackColor != clNone && FBackColor != clWhite) {
        const TColor rgb = ColorToRGB(FBackColor);
        const TRGB fill{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
        for (int y = 0; y < th; ++y) std::fill_n(reinterpret_cast<TRGB*>(target.ScanLine(y)), tw, fill);
    }
    TRGBArray out;
    TeeCalcLines(out, &target);
    if (FAngle == 90) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[x][h - 1 - y] = FLines[y][x];
    } else if (FAngle == 270) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[w - 1 - x][y] = FLines[y][x];
    } else {
        const int cx = w / 2, cy = h / 2, tcx = tw / 2, tcy = th / 2;
        for (int j = 0; j < th; ++j) {
            const double v = j - tcy;
            for (int i = 0; i < tw; ++i) {
                const double u = i - tcx;
                const int sx = RoundNearest(u * c - v * s + cx);
                if (sx < 0 || sx >= w) continue;
                const int sy = RoundNearest(u * s + v * c + cy);
                if (sy >= 0 && sy < h) out[j][i] = FLines[sy][sx];
            }
        }
    }
    ZuzAzuvaziPixels::TakeOver(bitmap, &target);
    if (FBackColor == clNone) bitmap->SetTransparent(true);
}

String TRotateFilter::Description() const { return TeeMsg_Rotate; }

void TRotateFilter::DeclareProperties(TPropertyTable<TRotateFilter>& t) {
    t.Float("Angle", &TRotateFilter::FAngle, 0.0).EditScroll(0, 360);
    t.Bool("AutoSize", &TRotateFilter::FAutoSize, true).EditCheckBox(TeeMsg_Autosize).EditLast();
    t.Color("BackColor", &TRotateFilter::FBackColor, clWhite).EditColor(TeeMsg_Back);
}
