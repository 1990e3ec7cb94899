/*
 * Prepares a clip region for quick questions about rows and boxes. TRowClip::Reset walks the rows
 * and the sorted bands together and points each row at its band's spans, copying none.
 * TBoxInClip::Learn instead copies one span per row, and only for a clip whose shape lets Holds
 * judge a box by its top and bottom rows.
 */
#include "platform/graphics/RowClip.h"

#include <algorithm>

void TRowClip::Reset(int width, int height, const TRegion* clip, int y0, int y1) {
    FWidth = std::max(width, 0);
    FY0 = std::max(y0, 0);
    FY1 = std::max(FY0, std::min(y1, height));
    FWhole = clip == nullptr;
    FRows.clear();
    FBounds = {0, FY0, FWidth, FY1};
    if (FWhole || FY1 <= FY0) return;
    // New rows start with Begin equal to End, so a row that no band covers shows nothing.
    FRows.resize(static_cast<size_t>(FY1 - FY0));
    const auto& bands = clip->Bands();
    auto band = std::upper_bound(bands.begin(), bands.end(), FY0, [](int row, const TRegionBand& b) { return row < b.Y1; });
    int left = FWidth, right = 0, top = FY1, bottom = FY0;
    for (int y = FY0; y < FY1 && band != bands.end(); ++y) {
        while (band != bands.end() && band->Y1 <= y) ++band;
        if (band == bands.end() || band->Y0 > y || band->Spans.empty()) continue;
        TRow& r = FRows[static_cast<size_t>(y - FY0)];
        r.Begin = band->Spans.data();
        r.End = r.Begin + band->Spans.size();
        const int a = std::max(band->Spans.front().X0, 0), b = std::min(band->Spans.back().X1, FWidth);
        if (b <= a) continue;
        left = std::min(left, a);
        right = std::max(right, b);
        top = std::min(top, y);
        bottom = y + 1;
    }
    FBounds = right > left && bottom > top ? TRect{left, top, right, bottom} : TRect{};
}

namespace {
constexpr int kMaxRows = 1 << 16;
}

void TBoxInClip::Learn(const TRegion& clip) {
    // Sharing the bands makes a later change to clip copy them to a new address, which Holds
    // notices and learns again.
    FClip = clip;
    FRows.clear();
    const auto& bands = clip.Bands();
    FConvex = !bands.empty();
    FY0 = FConvex ? bands.front().Y0 : 0;
    // Each end may turn once: the left from falling to rising, the right from rising to falling.
    bool leftRising = false, rightFalling = false;
    for (size_t i = 0; FConvex && i < bands.size(); ++i) {
        const TRegionBand& b = bands[i];
        // Rows are kept one by one: a clip taller than any screen is asked row by row.
        if (b.Spans.size() != 1 || (i > 0 && b.Y0 != bands[i - 1].Y1) || b.Y1 - FY0 > kMaxRows) {
            FConvex = false;
            break;
        }
        const TRegionSpan s = b.Spans.front();
        if (!FRows.empty()) {
            // Left ends 5, 3, 4 pass, but 5, 3, 4, 2 fail at the second fall. With one turn at
            // most, no row between two others starts further right than both of them, or ends
            // further left than both.
            const TRegionSpan above = FRows.back();
            if (s.X0 > above.X0) leftRising = true;
            else if (s.X0 < above.X0 && leftRising) FConvex = false;
            if (s.X1 < above.X1) rightFalling = true;
            else if (s.X1 > above.X1 && rightFalling) FConvex = false;
        }
        FRows.insert(FRows.end(), size_t(b.Y1 - b.Y0), s);
    }
    if (!FConvex) FRows.clear();
}
