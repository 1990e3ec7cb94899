// TTeeShadow: settings, and the shadows of rectangles, polygons and ellipses drawn plain,
// smooth into the buffer, or imitated by fading lines or a radial gradient elsewhere.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <vector>

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/CanvasScopes.h"
#include "Sources/ReZadozu/Gradient.h"
#include "platform/rtl/Rounding.h"

TTeeShadow::TTeeShadow(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}

TTeeShadow::~TTeeShadow() = default;

void TTeeShadow::DeclareProperties(TPropertyTable<TTeeShadow>& t) {
    RegisterColorIdents();
    t.Bool("Clip", &TTeeShadow::FClip, false);
    t.Color("Color", &TTeeShadow::FColor, 0xC0C0C0).DefaultIn(&TTeeShadow::FDefaultColor);
    t.Int("HorizSize", &TTeeShadow::FHorizSize, 0).DefaultIn(&TTeeShadow::FDefaultSize);
    t.Bool("Smooth", &TTeeShadow::FSmooth, true);
    t.Int("SmoothBlur", &TTeeShadow::FSmoothBlur, 0);
    t.Int("Transparency", &TTeeShadow::FTransparency, 0).Setter(&TTeeShadow::SetTransparency);
    t.Int("VertSize", &TTeeShadow::FVertSize, 0).DefaultIn(&TTeeShadow::FDefaultSize);
    t.Bool("Visible", &TTeeShadow::FVisible, true).DefaultIn(&TTeeShadow::FDefaultVisible);
}

void TTeeShadow::SetTransparency(int v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

int TTeeShadow::GetSize() const {
    return ClampToInt(std::max(std::abs(int64_t(FHorizSize)), std::abs(int64_t(FVertSize))));
}

void TTeeShadow::SetSize(int v) {
    SetHorizSize(v);
    SetVertSize(v);
}

void TTeeShadow::InitValues(TColor colour, int size) {
    FColor = FDefaultColor = colour;
    FHorizSize = FVertSize = FDefaultSize = size;
}

namespace {

TRect Offset(const TRect& r, int dx, int dy) {
    return {AddSat(r.Left, dx), AddSat(r.Top, dy), AddSat(r.Right, dx), AddSat(r.Bottom, dy)};
}

bool InFrontPlane(TCanvas3D* canvas) { return canvas->FrontPlaneCount() != 0; }

// Gives the caller its pen style and colour back when the scope ends.
auto KeepPen(TPen* pen) {
    return TScopeExit([pen, style = pen->GetStyle(), colour = pen->GetColor()] {
        pen->SetStyle(style);
        pen->SetColor(colour);
    });
}

}  // namespace

namespace {

// Offsets past the platform's coordinate range (2^27) land nowhere a canvas can show; drawn,
// they would overflow the coordinates and run the fading lines and the blur for ever.
constexpr int64_t kMaxShadowSize = int64_t(1) << 27;

bool SizeInRange(int size) { return std::abs(int64_t(size)) <= kMaxShadowSize; }

}  // namespace

bool TTeeShadow::PrepareCanvas(TCanvas3D* canvas, const TRect& r, int z, TBlendScope& blend) {
    if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0)) return false;
    if (!SizeInRange(FHorizSize) || !SizeInRange(FVertSize)) return false;
    if (!(FSmooth && ValidCanvas(canvas))) {
        canvas->Brush()->SetColor(FColor);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Pen()->SetStyle(psClear);
    }
    if (FTransparency > 0)
        blend.Begin(canvas, canvas->RectFromRectZ(Offset(r, FHorizSize, FVertSize), z), FTransparency);
    return true;
}

void TTeeShadow::Draw(TCanvas3D* canvas, const TRect& r, int z, int roundSize) {
    const auto pen = KeepPen(canvas->Pen());
    TBlendScope blend;
    if (!PrepareCanvas(canvas, r, z, blend)) return;
    if (FSmooth && GetSize() != 0) {
        if (ValidCanvas(canvas)) DrawSmooth(canvas, r, false, false, roundSize);
        else if (canvas->SupportsFullRotation()) DrawPlainRect(canvas, r, z, roundSize);
        else DrawFadingEdges(canvas, r, z, roundSize);
    } else {
        DrawPlainRect(canvas, r, z, roundSize);
    }
}

void TTeeShadow::DrawPlainRect(TCanvas3D* canvas, const TRect& r, int z, int roundSize) {
    const int h = FHorizSize, v = FVertSize;
    if (roundSize >= 1) {
        canvas->RoundRect(Offset(r, h, v), roundSize, roundSize);
        return;
    }
    // Only the bands beside the shape show; the shape covers the rest.
    std::vector<TRect> bands;
    if (v != 0) bands.push_back({r.Left + h, v > 0 ? r.Bottom : r.Top + v, r.Right + h, v > 0 ? r.Bottom + v : r.Top});
    if (h != 0) bands.push_back({h > 0 ? r.Right : r.Left + h, r.Top + v, h > 0 ? r.Right + h : r.Left, r.Bottom + v});
    for (const TRect& band : bands) {
        if (InFrontPlane(canvas)) canvas->Rectangle(band);
        else canvas->RectangleWithZ(band, z);
    }
}

namespace {

// Eight comparisons of a line's projected ends with the reach, two by two (first end, second
// end): the line is seen when one of each pair holds.
bool Seen(unsigned tests) { return (tests & 0x03) && (tests & 0x0C) && (tests & 0x30) && (tests & 0xC0); }

// Visits, in order, the lines k of [from, to] whose tests are Seen, when each comparison flips
// at most once along the run: it is cut where one flips, and each part is seen or not whole.
template <class Tests, class Visit> void VisitSeenLines(int64_t from, int64_t to, Tests tests, Visit visit) {
    if (from > to) return;
    const unsigned first = tests(from), last = tests(to);
    std::vector<int64_t> cuts{from, to + 1};
    for (unsigned bit = 1; bit <= 0x80; bit <<= 1) {
        if (((first ^ last) & bit) == 0) continue;
        int64_t before = from, after = to;  // the last line as at from, the first as at to
        while (after - before > 1) {
            const int64_t mid = before + (after - before) / 2;
            (((tests(mid) ^ first) & bit) ? after : before) = mid;
        }
        cuts.push_back(after);
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        if (cuts[i] < cuts[i + 1] && Seen(tests(cuts[i])))
            for (int64_t k = cuts[i]; k < cuts[i + 1]; ++k) visit(k);
}

}  // namespace

void TTeeShadow::DrawFadingEdges(TCanvas3D* canvas, const TRect& r, int z, int roundSize) {
    if (roundSize >= 1) {
        DrawPlainRect(canvas, r, z, roundSize);
        return;
    }
    const TColor rgb = ColorToRGB(FColor);
    const int grey = (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3;
    const bool flat = InFrontPlane(canvas);
    TPen* pen = canvas->Pen();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    const int h = FHorizSize, v = FVertSize;
    // Lines from the shape's edge outwards, each a step brighter than the one before (line k
    // brightened k - 1 steps). Only the lines the picture reaches are drawn: flat, worked out
    // from the reach; in 3-D, those whose projected ends' box meets it (a pixel of slack
    // either side), found by cutting the lines where a comparison flips.
    const TRect reach = canvas->Reach();
    auto tests = [&](int x0, int y0, int x1, int y1) {
        const TPoint a = canvas->Calculate3DPosition(x0, y0, z), b = canvas->Calculate3DPosition(x1, y1, z);
        unsigned bits = 0, bit = 1;
        for (const TPoint& p : {a, b}) {
            const bool holds[4] = {int64_t(p.X) >= int64_t(reach.Left) - 1, p.X <= reach.Right,
                                   int64_t(p.Y) >= int64_t(reach.Top) - 1, p.Y <= reach.Bottom};
            for (int i = 0; i < 4; ++i) bits |= holds[i] ? bit << (2 * i) : 0;
            bit <<= 1;
        }
        return bits;
    };
    const TProjection3D& projection = canvas->GetProjection();
    // Each projected coordinate moves one way only along the lines on either side of where a
    // perspective reaches its floor: the runs are cut there, the two lines beside it alone.
    auto monotoneRuns = [](int64_t count, std::initializer_list<double> splits, auto visit) {
        std::vector<int64_t> cuts{1, count + 1};
        for (const double split : splits)
            if (std::isfinite(split) && split > 0 && split < double(count) + 1)
                for (const int64_t near : {int64_t(std::floor(split)), int64_t(std::floor(split)) + 1})
                    cuts.push_back(std::clamp<int64_t>(near, 1, count + 1));
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) visit(cuts[i], cuts[i + 1] - 1);
    };
    // Line k lies at edgeAfter + k - 1 (growing) or edgeBefore - k (shrinking); from, to and
    // across are where the lines run along and the ends of each.
    auto lines = [&](int size, int64_t edgeAfter, int64_t edgeBefore, int64_t reachFrom, int64_t reachTo, bool across,
                     int from, int to, auto draw) {
        const int64_t count = std::abs(int64_t(size));
        const int step = RoundNearest((255 - grey) / double(count));
        auto at = [&](int64_t k) { return size > 0 ? ClampToInt(edgeAfter + k - 1) : ClampToInt(edgeBefore - k); };
        auto drawLine = [&](int64_t k) {
            pen->SetColor(ApplyBright(rgb, int(std::min<int64_t>(255, std::max(0, step) * (k - 1)))));
            draw(at(k));
        };
        if (flat) {
            const int64_t first = size > 0 ? reachFrom - edgeAfter + 1 : edgeBefore - reachTo + 1;
            const int64_t last = size > 0 ? reachTo - edgeAfter : edgeBefore - reachFrom;
            for (int64_t k = std::max<int64_t>(1, first); k <= std::min(count, last); ++k) drawLine(k);
            return;
        }
        const double base = size > 0 ? double(edgeAfter) - 1 : double(edgeBefore), dir = size > 0 ? 1 : -1;
        auto split = [&](int end) {
            return across ? projection.MonotoneSplit(end, base, 0, dir, z) : projection.MonotoneSplit(base, end, dir, 0, z);
        };
        auto lineTests = [&](int64_t k) {
            const int p = at(k);
            return across ? tests(from, p, to, p) : tests(p, from, p, to);
        };
        monotoneRuns(count, {split(from), split(to)},
                     [&](int64_t first, int64_t last) { VisitSeenLines(first, last, lineTests, drawLine); });
    };
    const int left = AddSat(r.Left, h), right = AddSat(r.Right, h), top = AddSat(r.Top, v), bottom = AddSat(r.Bottom, v);
    if (v != 0)
        lines(v, r.Bottom, r.Top, reach.Top, reach.Bottom, true, left, right, [&](int y) {
            if (flat) canvas->DoHorizLine(left, right, y);
            else canvas->HorizLine3D(left, right, y, z);
        });
    if (h != 0)
        lines(h, r.Right, r.Left, reach.Left, reach.Right, false, top, bottom, [&](int x) {
            if (flat) canvas->DoVertLine(x, top, bottom);
            else canvas->VertLine3D(x, top, bottom, z);
        });
}

void TTeeShadow::Draw(TCanvas3D* canvas, const TPoint* points, int high) {
    if (!points || high < 0) return;
    const auto pen = KeepPen(canvas->Pen());
    // Blending covers the shadow where it lands: the shape's bounds offset.
    const TRect shapeBounds = PolygonBounds(points, high);
    TBlendScope blend;
    if (!PrepareCanvas(canvas, shapeBounds, 0, blend)) return;
    std::vector<TPoint> moved(points, points + high + 1);
    for (TPoint& p : moved) p = {p.X + FHorizSize, p.Y + FVertSize};
    if (FSmooth && ValidCanvas(canvas)) {
        // The smooth path offsets by itself: the shape goes in at its own place.
        std::vector<TPoint> relative(points, points + high + 1);
        for (TPoint& p : relative) p = {p.X - shapeBounds.Left, p.Y - shapeBounds.Top};
        DrawSmooth(canvas, shapeBounds, true, false, 0, relative.data(), high);
    } else {
        canvas->Polygon(moved.data(), high);
    }
}

void TTeeShadow::DrawEllipse(TCanvas3D* canvas, const TRect& r, int z) {
    const auto pen = KeepPen(canvas->Pen());
    TBlendScope blend;
    if (!PrepareCanvas(canvas, r, z, blend)) return;
    if (FSmooth) {
        if (ValidCanvas(canvas)) {
            DrawSmooth(canvas, canvas->CalcRect3D(r, z), false, true, 0);
        } else {
            const TRect projected = canvas->CalcRect3D(Offset(r, FHorizSize, FVertSize), z);
            canvas->ClipEllipse(projected, false);
            const TClipScope clip(canvas);
            TTeeGradient gradient;
            gradient.SetStartColor(ApplyDark(FColor, 128));
            gradient.SetEndColor(ApplyBright(FColor, 32));
            gradient.DrawRadial(canvas, projected);
        }
    } else {
        canvas->EllipseWithZ(Offset(r, FHorizSize, FVertSize), z);
    }
}
