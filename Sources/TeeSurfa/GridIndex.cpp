// The grid index: grid position -> point, filled from whole-number X and Z (regular) or from
// the sorted distinct X and Z values (irregular).
#include <algorithm>
#include <cmath>

#include "Sources/TeeSurfa/GridSeries.h"
#include "platform/rtl/Rounding.h"

namespace {
// Beyond this many positions the index stays empty: values spread over a huge range would
// otherwise ask for gigabytes.
constexpr int64_t MaxGridPositions = int64_t(1) << 24;

// The list's minimum and the values from startIndex on, distinct and ascending.
std::vector<double> DistinctSorted(TChartValueList* list, int startIndex) {
    std::vector<double> v;
    v.reserve(size_t(std::max(0, list->Count() - startIndex)) + 1);
    if (!std::isnan(list->MinValue())) v.push_back(list->MinValue());
    for (int i = startIndex; i < list->Count(); ++i)
        if (!std::isnan(list->Value[size_t(i)])) v.push_back(list->Value[size_t(i)]);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Position 0-based of an exactly equal value, -1 when none.
int Find(const std::vector<double>& sorted, double value) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    return it != sorted.end() && *it == value ? static_cast<int>(it - sorted.begin()) : -1;
}
}  // namespace

void TCustom3DGridSeries::InitGridIndex(int numX, int numZ) {
    numX = std::max(0, numX);
    numZ = std::max(0, numZ);
    if ((int64_t(numX) + 1) * (int64_t(numZ) + 1) > MaxGridPositions) numX = numZ = 0;
    FIndexX = numX + 1;
    FIndexZ = numZ + 1;
    FGridIndex.assign(size_t(FIndexX) * size_t(FIndexZ), -1);
}

void TCustom3DGridSeries::GridIndexRow(int x, int z, int count, int* out) const {
    // The part of the row inside the index, then a walk along it from column to column.
    const int64_t first = int64_t(x), end = first + std::max(count, 0);
    const int64_t from = z >= 0 && z < FIndexZ ? std::clamp<int64_t>(0, first, end) : end;
    const int64_t to = std::max(from, std::min<int64_t>(end, FIndexX));
    std::fill(out, out + (from - first), -1);
    std::fill(out + (to - first), out + (end - first), -1);
    if (from == to) return;
    const int* index = FGridIndex.data();
    const size_t step = size_t(FIndexZ);
    size_t at = size_t(from) * step + size_t(z);
    for (int* o = out + (from - first); o != out + (to - first); ++o, at += step) *o = index[at];
}

void TCustom3DGridSeries::SetGridIndex(int x, int z, int valueIndex) {
    if (unsigned(x) < unsigned(FIndexX) && unsigned(z) < unsigned(FIndexZ))
        FGridIndex[size_t(x) * FIndexZ + z] = valueIndex;
}

void TCustom3DGridSeries::FillGridIndex(int startIndex) {
    startIndex = std::max(0, startIndex);
    if (FIrregularGrid)
        IrregularFill(startIndex);
    else
        RegularFill(startIndex);
}

void TCustom3DGridSeries::RegularFill(int startIndex) {
    TChartValueList* xs = XValues();
    TChartValueList* zs = ZValues();
    XOffset = xs->MinValue() == 0 ? 0 : 1;
    ZOffset = zs->MinValue() == 0 ? 0 : 1;
    const int64_t ox = int64_t(RoundNearest(xs->MinValue())) - 1;
    const int64_t oz = int64_t(RoundNearest(zs->MinValue())) - 1;
    const int64_t nx = RoundNearest(xs->MaxValue()) - ox;
    const int64_t nz = RoundNearest(zs->MaxValue()) - oz;
    FOriginX = ox;
    FOriginZ = oz;
    FDistinctX.clear();
    FDistinctZ.clear();
    InitGridIndex(static_cast<int>(std::min<int64_t>(nx, INT32_MAX - 1)), static_cast<int>(std::min<int64_t>(nz, INT32_MAX - 1)));
    const double* x = xs->Value.data();
    const double* z = zs->Value.data();
    const int count = Count();
    for (int i = startIndex; i < count; ++i) {
        const int64_t gx = RoundNearest(x[i]) - ox;
        const int64_t gz = RoundNearest(z[i]) - oz;
        if (gx >= 0 && gx < FIndexX && gz >= 0 && gz < FIndexZ) FGridIndex[size_t(gx) * FIndexZ + size_t(gz)] = i;
    }
    FNumXValues = FIndexX - 1;
    FNumZValues = FIndexZ - 1;
}

void TCustom3DGridSeries::IrregularFill(int startIndex) {
    FDistinctX = DistinctSorted(XValues(), startIndex);
    FDistinctZ = DistinctSorted(ZValues(), startIndex);
    const std::vector<double>& xs = FDistinctX;
    const std::vector<double>& zs = FDistinctZ;
    InitGridIndex(static_cast<int>(xs.size()), static_cast<int>(zs.size()));
    const double* x = XValues()->Value.data();
    const double* z = ZValues()->Value.data();
    for (int i = startIndex; i < Count(); ++i) {
        const int ix = Find(xs, x[i]);
        const int iz = Find(zs, z[i]);
        if (ix != -1 && iz != -1) SetGridIndex(ix + 1, iz + 1, i);
    }
    FNumXValues = FIndexX - 1;
    FNumZValues = FIndexZ - 1;
}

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
        const int64_t gx = RoundNearest(vx) - FOriginX;
        const int64_t gz = RoundNearest(vz) - FOriginZ;
        if (gx < 0 || gx >= FIndexX || gz < 0 || gz >= FIndexZ) return false;
        x = static_cast<int>(gx);
        z = static_cast<int>(gz);
    }
    return true;
}
