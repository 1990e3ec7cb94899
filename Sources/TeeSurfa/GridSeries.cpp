// The grid series' size, generated points, cell corners and single-position access.
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "Sources/TeeSurfa/GridSeries.h"

namespace {
int NotNegative(int v) { return v < 0 ? 0 : v; }
}  // namespace

TCustom3DGridSeries::TCustom3DGridSeries(TComponent* owner) : TCustom3DPaletteSeries(owner) {
    // Runs once the members are initialised, as it sizes the index from FNumXValues and
    // FNumZValues.
    TCustom3DGridSeries::Clear();
}

void TCustom3DGridSeries::DeclareProperties(TPropertyTable<TCustom3DGridSeries>& t) {
    using S = TCustom3DGridSeries;
    t.Bool("IrregularGrid", &S::FIrregularGrid, false);
    t.Int("NumXValues", &S::FNumXValues, 10).Setter(&S::SetNumXValues);
    t.Int("NumZValues", &S::FNumZValues, 10).Setter(&S::SetNumZValues);
    t.Event("OnGetYValue");
}

void TCustom3DGridSeries::SetNumXValues(int value) {
    value = NotNegative(value);
    if (value == FNumXValues) return;
    // Stored before Clear, which sizes the empty index from it, and before ReCreateValues, which
    // reads it again. An unchanged size has returned above and keeps its points.
    FNumXValues = value;
    Clear();
    ReCreateValues();
}

void TCustom3DGridSeries::SetNumZValues(int value) {
    value = NotNegative(value);
    if (value == FNumZValues) return;
    FNumZValues = value;
    Clear();
    ReCreateValues();
}

// The same three sources GetXZValue draws on: the event, or the built-in surface while designing
// or sampling.
bool TCustom3DGridSeries::CanCreateValues() const {
    return static_cast<bool>(OnGetYValue) || InState(csDesigning) || FSampling;
}

void TCustom3DGridSeries::CreateValues(int numX, int numZ) {
    if (!CanCreateValues()) return;
    FNumXValues = NotNegative(numX);
    FNumZValues = NotNegative(numZ);
    {
        // The value lists grow to the whole grid at once; their usual step comes back however
        // this ends.
        const TSavedValue capacity(TeeDefaultCapacity);
        // Multiplied in 64 bits: 50000 x 50000 is 2500000000, beyond an int, and then the usual
        // step is left alone.
        const int64_t points = int64_t(FNumXValues) * FNumZValues;
        if (points > 0 && points <= INT32_MAX) TeeDefaultCapacity = static_cast<int>(points);
        Clear();
        TUpdateScope update(this);
        // X and Z count from 1, so a regular fill finds origin 0 and each point's grid position
        // equals its coordinates.
        for (int z = 1; z <= FNumZValues; ++z)
            for (int x = 1; x <= FNumXValues; ++x) AddXYZ(x, GetXZValue(x, z), z);
        update.End();
    }
    CreateDefaultPalette(0);
}

// The event takes precedence over the built-in surface; without either the height is 0.
double TCustom3DGridSeries::GetXZValue(int x, int z) {
    if (OnGetYValue) return OnGetYValue(this, x, z);
    if (!InState(csDesigning) && !FSampling) return 0;
    // Dividing by the grid size makes the waves span any grid alike: at the last row the angle is
    // 1 / 0.2 = 5 radians. The sizes must be above 0 here, which the loops in CreateValues ensure.
    const double cz = std::cos(z / (0.2 * FNumZValues));
    const double cx = std::cos(x / (0.2 * FNumXValues));
    return cz * cz + 0.5 * cx * cx - std::cos(z / (0.5 * FNumZValues));
}

void TCustom3DGridSeries::AddSampleValues(int numValues, bool) {
    if (numValues <= 0) return;
    // Lets CanCreateValues and GetXZValue use the built-in surface without an event, just for this
    // call. The value is per side: 25 makes 625 points.
    const TSavedValue sampling(FSampling, true);
    CreateValues(numValues, numValues);
}

void TCustom3DGridSeries::Clear() {
    TCustom3DPaletteSeries::Clear();
    // The grid index stores value indices, so points have to stay in the order they were added;
    // sorting by X would move them.
    XValues()->SetOrder(loNone);
    InitGridIndex(FNumXValues, FNumZValues);
}

double TCustom3DGridSeries::GetValue(int x, int z) const {
    const int i = GridIndex(x, z);
    // Also raised for positions outside the index, where GridIndex gives -1 too.
    if (i == -1) throw Exception("No value found at XZ: " + IntToStr(x) + " " + IntToStr(z));
    return YValues()->Value[size_t(i)];
}

void TCustom3DGridSeries::SetValue(int x, int z, double value) {
    const int i = GridIndex(x, z);
    if (i != -1) {
        YValues()->Value[size_t(i)] = value;
        // The height was written straight into the list, so the list has to be told that what it
        // derived from its values is out of date.
        YValues()->MarkDirty();
        return;
    }
    const int added = AddXYZ(x, value, z);
    // Indexed at once, so that a following GetValue finds the point without a fill; a position
    // outside the index is dropped by SetGridIndex.
    if (added != -1) SetGridIndex(x, z, added);
}

void TCustom3DGridSeries::AddValues(TChartSeries* source) {
    if (auto* s = dynamic_cast<TCustom3DGridSeries*>(source)) {
        // A source that is not a grid leaves the sizes as they are; once there are points, the
        // fill below replaces them with what it finds.
        FNumXValues = s->FNumXValues;
        FNumZValues = s->FNumZValues;
    }
    TCustom3DPaletteSeries::AddValues(source);
    // No points tell no size: the copied sizes stay.
    if (Count() > 0) FillIndex(0);
    else InitGridIndex(FNumXValues, FNumZValues);
    Repaint();
}

namespace {
// The bytes of the first n values, four words at a time.
uint64_t HashValues(uint64_t h, const double* v, size_t n) {
    using G = TCustom3DGridSeries;
    // Different seeds keep the lanes apart, so equal values in different lanes do not give equal
    // states.
    uint64_t lane[4] = {h, h ^ 0x9e3779b97f4a7c15ull, h ^ 0xc2b2ae3d27d4eb4full, h ^ 0x165667b19e3779f9ull};
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (size_t k = 0; k < 4; ++k) lane[k] = G::HashKey(lane[k], std::bit_cast<uint64_t>(v[i + k]));
    // The rest goes into the first lane: of 10 values, two rounds take 8 and the last two land
    // here. Bits are hashed, not numbers, so 0.0 and -0.0 give different keys.
    for (; i < n; ++i) lane[0] = G::HashKey(lane[0], std::bit_cast<uint64_t>(v[i]));
    return G::HashKey(G::HashKey(G::HashKey(lane[0], lane[1]), lane[2]), lane[3]);
}
}  // namespace

void TCustom3DGridSeries::SwapPoints(TCustom3DGridSeries& other) {
    const std::pair<TChartValueList*, TChartValueList*> lists[] = {
        {XValues(), other.XValues()}, {YValues(), other.YValues()}, {ZValues(), other.ZValues()}};
    for (const auto& [a, b] : lists) {
        // Both counts are read before either is set, since each list keeps its count apart from
        // its values.
        const int countA = a->Count(), countB = b->Count();
        a->Value.swap(b->Value);
        a->SetCount(countB);
        b->SetCount(countA);
        b->MarkDirty();
    }
    std::swap(FNumXValues, other.FNumXValues);
    std::swap(FNumZValues, other.FNumZValues);
    // The index, its sizes and the data positions were mapped from move together; leaving one
    // behind would make lookups read the wrong entries. A second call with the same series undoes
    // the exchange.
    FGridIndex.swap(other.FGridIndex);
    FTiles.swap(other.FTiles);
    std::swap(FTilesZ, other.FTilesZ);
    std::swap(FIndexX, other.FIndexX);
    std::swap(FIndexZ, other.FIndexZ);
    std::swap(FOriginX, other.FOriginX);
    std::swap(FOriginZ, other.FOriginZ);
    FDistinctX.swap(other.FDistinctX);
    FDistinctZ.swap(other.FDistinctZ);
}

uint64_t TCustom3DGridSeries::ValuesKey() const {
    const size_t n = size_t(std::max(0, Count()));
    // The grid mode is part of the key because the same points take other positions when it
    // changes.
    uint64_t key = HashKey(HashKey(1469598103934665603ull, n), FIrregularGrid);
    // Each list's hash seeds the next, so exchanging the X and Z values changes the key.
    for (const TChartValueList* list : {XValues(), YValues(), ZValues()}) key = HashValues(key, list->Value.data(), n);
    return key;
}

void TCustom3DGridSeries::DoBeforeDrawChart() {
    TCustom3DPaletteSeries::DoBeforeDrawChart();
    // A paint never raises for data: a grid too large to index is drawn empty.
    if (Count() > 0) FillIndex(0);
}

bool TCustom3DGridSeries::IsValidSeriesSource(TChartSeries* series) {
    // A null series gives false, as dynamic_cast of null is null.
    return dynamic_cast<TCustom3DGridSeries*>(series) != nullptr;
}
