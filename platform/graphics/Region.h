#pragma once
// A clip region as a value: horizontal bands of sorted, disjoint spans (Right and Bottom
// exclusive, the platform's region rule). Coordinates are limited to +-2^27 like the platform.

#include <memory>
#include <vector>

#include "platform/graphics/Types.h"

// Combine modes of the platform.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Polygon fill modes.
constexpr int ALTERNATE = 1;  // even-odd
constexpr int WINDING = 2;    // non-zero

// Region kinds returned by the platform's region calls.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

struct TRegionSpan {
    int X0 = 0;
    int X1 = 0;  // exclusive
    friend bool operator==(const TRegionSpan&, const TRegionSpan&) = default;
};

struct TRegionBand {
    int Y0 = 0;
    int Y1 = 0;  // exclusive
    std::vector<TRegionSpan> Spans;
    friend bool operator==(const TRegionBand&, const TRegionBand&) = default;
};

class TRegion {
public:
    TRegion() = default;  // empty

    // The whole coordinate range: a shape's region without a limit.
    static constexpr TRect kWholeRange{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27};

    static TRegion FromRect(const TRect& r);
    // The shapes below are rasterised row by row: within, when given, keeps only the rows and
    // spans inside it, so a shape far larger than the picture costs what the picture has.
    // The pixels Ellipse() fills for the same box.
    static TRegion FromEllipse(const TRect& r, const TRect& within = kWholeRange);
    // The pixels RoundRect() fills for the same box and corner ellipse size.
    static TRegion FromRoundRect(const TRect& r, int cornerWidth, int cornerHeight, const TRect& within = kWholeRange);
    static TRegion FromPolygon(const TPoint* points, int count, int fillMode = ALTERNATE,
                               const TRect& within = kWholeRange);
    static TRegion FromPolygon(const std::vector<TPoint>& points, int fillMode = ALTERNATE,
                               const TRect& within = kWholeRange) {
        return FromPolygon(points.data(), static_cast<int>(points.size()), fillMode, within);
    }
    // The result of combining a and b (RGN_COPY gives a).
    static TRegion Combine(const TRegion& a, const TRegion& b, int mode);

    bool IsEmpty() const { return Data().empty(); }
    // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
    int Kind() const;
    TRect Bounds() const;  // all zero when empty
    bool Contains(int x, int y) const;
    bool IntersectsRect(const TRect& r) const;
    // Every pixel of r lies in the region (an empty r does).
    bool ContainsRect(const TRect& r) const;
    void Offset(int dx, int dy);
    // The rectangles of the region, band by band (the platform's region data).
    std::vector<TRect> Rects() const;
    const std::vector<TRegionBand>& Bands() const { return Data(); }
    friend bool operator==(const TRegion& a, const TRegion& b) { return a.FBands == b.FBands || a.Data() == b.Data(); }

    // Builds from unsorted per-row spans (used by the rasterisers); rows merge into bands.
    static TRegion FromRows(int y0, const std::vector<std::vector<TRegionSpan>>& rows);

private:
    // Shared by copies until one changes: a clip of a 3-D chart has a band per row, and clips
    // are saved and put back around every series.
    std::shared_ptr<std::vector<TRegionBand>> FBands;
    const std::vector<TRegionBand>& Data() const { return FBands ? *FBands : NoBands(); }
    static const std::vector<TRegionBand>& NoBands();
    std::vector<TRegionBand>& Own();
    void Normalize();
};
