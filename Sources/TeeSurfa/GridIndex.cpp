// The grid index: grid position -> point, filled from whole-number X and Z (regular) or from
// the sorted distinct X and Z values (irregular).
#include <algorithm>
#include <cmath>
#include <new>

#include "Sources/TeeSurfa/GridSeries.h"
#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

namespace {
// The largest grid: 20000 distinct values on each axis, with the index's row and column 0.
constexpr int64_t MaxGridPositions = int64_t(20001) * 20001;
// Up to this many positions (4 MB), or four per point, the index is one flat table; beyond
// it, tiles made as points need them.
constexpr int64_t FlatPositions = int64_t(1) << 20;
// Example: a 2000 x 2000 grid has 2001 * 2001 = 4004001 positions, above FlatPositions, so it is
// flat only from 1001001 points on.
constexpr int64_t PositionsPerPoint = 4;

// The list's minimum and the values from startIndex on, distinct and ascending.
std::vector<double> DistinctSorted(TChartValueList* list, int startIndex) {
    std::vector<double> v;
    v.reserve(size_t(std::max(0, list->Count() - startIndex)) + 1);
    // The minimum joins even when its point lies before startIndex: X values 1, 5, 9 filled from
    // index 1 still give 1, 5, 9, so 5 stays in column 2. NaN is kept out because it has no order,
    // which std::sort and the binary search in Find depend on.
    if (!std::isnan(list->MinValue())) v.push_back(list->MinValue());
    for (int i = startIndex; i < list->Count(); ++i)
        if (!std::isnan(list->Value[size_t(i)])) v.push_back(list->Value[size_t(i)]);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Position 0-based of an exactly equal value, -1 when none.
int Find(const std::vector<double>& sorted, double value) {
    // A NaN value ends at -1 as well, since it equals nothing, and so does a search in an empty
    // vector.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    return it != sorted.end() && *it == value ? static_cast<int>(it - sorted.begin()) : -1;
}
}  // namespace

// Drops the old index and makes an empty one with an extra row and column 0. A grid that is too
// large becomes a single position holding -1, so later lookups still find a consistent index.
bool TCustom3DGridSeries::SizeIndex(int64_t numX, int64_t numZ, int64_t points) {
    numX = std::max<int64_t>(0, numX);
    numZ = std::max<int64_t>(0, numZ);
    // Each size is tested alone first, so that the product stays far inside 64 bits. 20000 x 20000
    // just fits; 40000 x 10000 does not, with 40001 * 10001 = 400050001 positions.
    const bool fits = numX < MaxGridPositions && numZ < MaxGridPositions && (numX + 1) * (numZ + 1) <= MaxGridPositions;
    if (!fits) numX = numZ = 0;
    // The old index goes first, so that the new one can take its memory.
    FGridIndex = {};
    FTiles = {};
    // Zero here is what tells Slot and GridIndex that the index is flat.
    FTilesZ = 0;
    FIndexX = int(numX) + 1;
    FIndexZ = int(numZ) + 1;
    const int64_t positions = int64_t(FIndexX) * FIndexZ;
    if (positions <= FlatPositions || positions <= PositionsPerPoint * points) {
        FGridIndex.assign(size_t(positions), -1);
    } else {
        // Rounded up, so a partly used last tile counts: 2001 rows give (2001 + 15) >> 4 = 126
        // tiles.
        FTilesZ = (FIndexZ + TileMask) >> TileBits;
        FTiles.assign(size_t((FIndexX + TileMask) >> TileBits) * size_t(FTilesZ), -1);
    }
    return fits;
}

bool TCustom3DGridSeries::SizeForPoints(int64_t numX, int64_t numZ) {
    try {
        return SizeIndex(numX, numZ, Count());
    } catch (const std::bad_alloc&) {
        // The failed attempt may leave sizes that its vectors do not match; sizing to one position
        // brings them back in step.
        SizeIndex(0, 0, 0);
        return false;
    }
}

// With zero points given, anything above FlatPositions starts as tiles, and no entries are made
// until a point is set.
void TCustom3DGridSeries::InitGridIndex(int numX, int numZ) { SizeIndex(numX, numZ, 0); }

// The entry for writing, with its tile made on first use; x and z must be inside the index. The
// reference holds only until the next call, because a new tile can move FGridIndex.
int& TCustom3DGridSeries::Slot(int x, int z) {
    if (FTilesZ == 0) return FGridIndex[size_t(x) * FIndexZ + z];
    int& tile = FTiles[size_t(x >> TileBits) * FTilesZ + size_t(z >> TileBits)];
    if (tile < 0) {
        // Tiles are appended whole, 256 entries each, so the size before growing gives the new
        // number: 512 entries mean tile 2, starting at entry 512.
        tile = int(FGridIndex.size() >> (2 * TileBits));
        FGridIndex.resize(FGridIndex.size() + TileSide * TileSide, -1);
    }
    // Example: (35, 20) lies in tile column 2, tile row 1, at (3, 4) inside it, which is entry 3 *
    // 16 + 4 = 52 of that tile.
    return FGridIndex[(size_t(tile) << (2 * TileBits)) + size_t(((x & TileMask) << TileBits) | (z & TileMask))];
}

void TCustom3DGridSeries::GridIndexRow(int x, int z, int count, int* out) const {
    // The part of the row inside the index, then a walk along it from column to column.
    const int64_t first = int64_t(x), end = first + std::max(count, 0);
    // Worked out in 64 bits, as x + count may pass the int range. For x = -2 and count = 5, from
    // is 0 and the first two outputs are -1; a z outside the index moves from to the end, so the
    // whole row is -1.
    const int64_t from = z >= 0 && z < FIndexZ ? std::clamp<int64_t>(0, first, end) : end;
    const int64_t to = std::max(from, std::min<int64_t>(end, FIndexX));
    std::fill(out, out + (from - first), -1);
    std::fill(out + (to - first), out + (end - first), -1);
    if (from == to) return;
    if (FTilesZ != 0) {
        for (int64_t c = from; c < to; ++c) out[c - first] = GridIndex(int(c), z);
        return;
    }
    const int* index = FGridIndex.data();
    const size_t step = size_t(FIndexZ);
    size_t at = size_t(from) * step + size_t(z);
    for (int* o = out + (from - first); o != out + (to - first); ++o, at += step) *o = index[at];
}

void TCustom3DGridSeries::SetGridIndex(int x, int z, int valueIndex) {
    // The unsigned comparison also rejects negatives. A position outside is ignored, which
    // IrregularFill relies on when its grid did not fit.
    if (unsigned(x) < unsigned(FIndexX) && unsigned(z) < unsigned(FIndexZ)) Slot(x, z) = valueIndex;
}

void TCustom3DGridSeries::FillGridIndex(int startIndex) {
    const TGridFill fill = FillIndex(startIndex);
    // By now the index is down to one empty position and both grid sizes are 0; the message
    // reports the sizes asked for.
    if (!fill.Fits) throw Exception(Format(TeeMsg_GridTooLarge.c_str(), ClampToInt(fill.NumX), ClampToInt(fill.NumZ)));
}

TCustom3DGridSeries::TGridFill TCustom3DGridSeries::FillIndex(int startIndex) {
    startIndex = std::max(0, startIndex);
    return FIrregularGrid ? IrregularFill(startIndex) : RegularFill(startIndex);
}

TCustom3DGridSeries::TGridFill TCustom3DGridSeries::RegularFill(int startIndex) {
    TChartValueList* xs = XValues();
    TChartValueList* zs = ZValues();
    XOffset = xs->MinValue() == 0 ? 0 : 1;
    ZOffset = zs->MinValue() == 0 ? 0 : 1;
    const double* x = xs->Value.data();
    const double* z = zs->Value.data();
    const int count = Count();
    // A point without a finite X or Z has no grid position, and does not stretch the grid.
    double minX = xs->MinValue(), maxX = xs->MaxValue(), minZ = zs->MinValue(), maxZ = zs->MaxValue();
    // One NaN or infinity in the list limits makes them useless for sizing, so they are taken
    // again from the points that have both X and Z finite.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ)) {
        minX = minZ = HUGE_VAL;
        maxX = maxZ = -HUGE_VAL;
        for (int i = 0; i < count; ++i)
            if (std::isfinite(x[i]) && std::isfinite(z[i])) {
                minX = std::min(minX, x[i]);
                maxX = std::max(maxX, x[i]);
                minZ = std::min(minZ, z[i]);
                maxZ = std::max(maxZ, z[i]);
            }
        // With no finite point the limits are still crossed; zeros give an empty 1 x 1 grid.
        if (minX > maxX) minX = maxX = minZ = maxZ = 0;
    }
    // One below the rounded minimum, so the smallest value lands at position 1 and row and column
    // 0 stay free. X from 5 to 14 gives origin 4 and 10 columns, and X = 7 goes to column 3.
    const int64_t ox = int64_t(RoundNearest(minX)) - 1;
    const int64_t oz = int64_t(RoundNearest(minZ)) - 1;
    const int64_t nx = RoundNearest(maxX) - ox;
    const int64_t nz = RoundNearest(maxZ) - oz;
    FOriginX = ox;
    FOriginZ = oz;
    FDistinctX.clear();
    FDistinctZ.clear();
    const bool fits = SizeForPoints(nx, nz);
    for (int i = startIndex; fits && i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(z[i])) continue;
        const int64_t gx = RoundNearest(x[i]) - ox;
        const int64_t gz = RoundNearest(z[i]) - oz;
        // When several points round to one position the last one wins; the earlier ones stay in
        // the lists but cannot be reached through the index.
        if (gx >= 0 && gx < FIndexX && gz >= 0 && gz < FIndexZ) Slot(int(gx), int(gz)) = i;
    }
    FNumXValues = FIndexX - 1;
    FNumZValues = FIndexZ - 1;
    return {nx, nz, fits};
}

TCustom3DGridSeries::TGridFill TCustom3DGridSeries::IrregularFill(int startIndex) {
    FDistinctX = DistinctSorted(XValues(), startIndex);
    FDistinctZ = DistinctSorted(ZValues(), startIndex);
    const std::vector<double>& xs = FDistinctX;
    const std::vector<double>& zs = FDistinctZ;
    // Positions are ranks, not distances: X values 0.5, 2 and 7 take columns 1, 2 and 3 however
    // far apart they are.
    const bool fits = SizeForPoints(int64_t(xs.size()), int64_t(zs.size()));
    const double* x = XValues()->Value.data();
    const double* z = ZValues()->Value.data();
    for (int i = startIndex; i < Count(); ++i) {
        const int ix = Find(xs, x[i]);
        const int iz = Find(zs, z[i]);
        if (ix != -1 && iz != -1) SetGridIndex(ix + 1, iz + 1, i);
    }
    FNumXValues = FIndexX - 1;
    FNumZValues = FIndexZ - 1;
    return {int64_t(xs.size()), int64_t(zs.size()), fits};
}

// Maps with the origins or distinct values the last fill left, so a fill has to come first, and
// values changed since then are still measured against the old ones. On false both x and z are -1.
bool TCustom3DGridSeries::GridPositionOf(int valueIndex, int& x, int& z) const {
    x = z = -1;
    if (valueIndex < 0 || valueIndex >= Count()) return false;
    const double vx = XValues()->Value[size_t(valueIndex)];
    const double vz = ZValues()->Value[size_t(valueIndex)];
    if (FIrregularGrid) {
        const int ix = Find(FDistinctX, vx);
        const int iz = Find(FDistinctZ, vz);
        if (ix == -1 || iz == -1) return false;
        x = ix + 1;
        z = iz + 1;
    } else {
        if (!std::isfinite(vx) || !std::isfinite(vz)) return false;
        const int64_t gx = RoundNearest(vx) - FOriginX;
        const int64_t gz = RoundNearest(vz) - FOriginZ;
        if (gx < 0 || gx >= FIndexX || gz < 0 || gz >= FIndexZ) return false;
        x = static_cast<int>(gx);
        z = static_cast<int>(gz);
    }
    return true;
}
