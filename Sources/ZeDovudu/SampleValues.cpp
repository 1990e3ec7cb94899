/*
 * Fills a series with random points, dresses it for a gallery preview and keeps its points in
 * order. FillSampleValues empties the series and reseeds the generator, AddSampleValues then walks
 * at random from the start that RandomBounds derives from the chart's axes, and CheckOrder sorts
 * the result. Sorting by labels goes through SwapValueIndex, which moves values, colours and
 * labels together so that a point stays whole. The generator is shared by all series, so the
 * points one of them gets depend on the draws made before.
 */
#include <cmath>
#include <cstring>
#include <random>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/StartUp.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/rtl/DateUtils.h"

namespace {
// The library's own generator: reseeded from itself by every FillSampleValues.
std::mt19937& SampleGenerator() {
    // The fixed seed makes a program that draws in the same order get the same numbers on every
    // run.
    static std::mt19937 generator(0);
    return generator;
}
}  // namespace

int TChartSeries::RandomValue(int limit) {
    if (limit <= 0) return 0;
    // Scales a 32-bit draw to 0..limit-1 by multiplying and dropping the low 32 bits. With limit
    // 100 a draw of 2147483648 gives 214748364800 >> 32 = 50. The product needs 64 bits.
    return static_cast<int>((static_cast<uint64_t>(SampleGenerator()()) * static_cast<uint64_t>(limit)) >> 32);
}

bool TChartSeries::CanAddRandomPoints() const {
    return TeeRandomAtRunTime || InState(csDesigning);
}

void TChartSeries::FillSampleValues(int numValues) {
    if (numValues < 0) throw ChartException(TeeMsg_FillSample);
    // Zero asks for the default count: the series' own setting when positive, otherwise what its
    // class proposes.
    if (numValues == 0) numValues = NumSampleValuesSetting > 0 ? NumSampleValuesSetting : NumSampleValues();
    Clear();
    SampleGenerator().seed(static_cast<std::mt19937::result_type>(RandomValue(7774444)));
    TUpdateScope update(this);
    AddSampleValues(numValues, false);
    // Sorting happens before the update ends, so the points are in order by then.
    CheckOrder();
    update.End();
    // Samples do not count as loaded data; AssignSeries, for one, refreshes a series only when
    // this is set.
    DataLoaded = false;
}

TChartSeries::TRandomBounds TChartSeries::RandomBounds(int numValues) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (FParent && FParent->GetMaxValuesCount() > 0) {
        minY = FParent->MinYValue(FGetVertAxis);
        maxY = FParent->MaxYValue(FGetVertAxis);
        // A flat range has to be widened or all points would coincide: 0..0 becomes 0..1000 and
        // 5..5 becomes 5..10.
        if (maxY == minY) maxY = maxY == 0 ? 1000 : 2 * minY;
        minX = FParent->MinXValue(FGetHorizAxis);
        maxX = FParent->MaxXValue(FGetHorizAxis);
        if (maxX == minX) maxX = maxX == 0 ? numValues - 1 : 2 * minX;
        // In a horizontal series the mandatory values lie along X, so the ranges change places
        // here and AddSampleValues swaps them back by calling AddXY(y, x).
        if (!FMandatoryIsY) {
            std::swap(minX, minY);
            std::swap(maxX, maxY);
        }
    } else {
        minY = 0;
        maxY = 1000;
        minX = FX->GetDateTime() ? static_cast<double>(Date()) : 0;
        maxX = minX + numValues - 1;
    }
    TRandomBounds b;
    b.StartX = minX;
    // n points span n - 1 steps: 4 points over 0..3 give a step of 1. A single point would divide
    // by zero, hence the other branch.
    b.StepX = numValues > 1 ? (maxX - minX) / (numValues - 1) : maxX - minX;
    b.MinY = minY;
    b.DifY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    // Infinite axis limits can make the difference NaN, which passes through clamp unchanged.
    if (std::isnan(b.DifY)) b.DifY = 0;
    b.StartY = minY + RandomValue(100) * b.DifY * 0.01;
    return b;
}

void TChartSeries::AddSampleValues(int numValues, bool onlyMandatory) {
    const TRandomBounds b = RandomBounds(numValues);
    const double step = b.DifY * 0.25;
    double x = b.StartX, y = b.StartY;
    for (int i = 0; i < numValues; ++i) {
        // Each point moves by at most an eighth of the range, and fabs folds values below zero
        // back up. With a range of 1000 step is 250; from y = 400 a draw of 80 gives 200 + 400 -
        // 125 = 475.
        y = std::fabs(RandomValue(100) * step * 0.01 + y - step * 0.5);
        if (onlyMandatory) {
            Add(y);
        } else {
            if (FMandatoryIsY) AddXY(x, y);
            else AddXY(y, x);
            x += b.StepX;
        }
    }
}

void TChartSeries::PrepareForGallery(bool enabled) {
    FillSampleValues(4);
    FMarks->Hide();
    FMarks->GetFont()->SetSize(7);
    FMarks->SetArrowLength(4);
    FMarks->SetDrawEvery(2);
    SetColorEachPoint(true);
    if (!enabled) SetSeriesColor(static_cast<TColor>(0xC0C0C0));
    else {
        // The chart's first series takes the first gallery colour and later ones the second; a
        // series without a chart counts as first.
        const int index = FParent && FParent->SeriesCount() > 0 && FParent->GetSeries(0) != this ? clTeeGallery2 : clTeeGallery1;
        SetSeriesColor(FParent ? FParent->GetDefaultColor(index) : ::GetDefaultColor(index));
    }
}

void TChartSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    if (addSubChart) addSubChart(TeeMsg_Normal);
}

// --- order ------------------------------------------------------------------------------------

void TChartSeries::CheckOrder() {
    if (FMandatory->GetOrder() == loNone) return;
    FMandatory->Sort();
    // Only positions without a value source are renumbered; values read from a source belong to
    // their points.
    if (FOptional->GetValueSource().empty()) FOptional->FillSequence();
    Repaint();
}

void TChartSeries::SwapValueIndex(int a, int b) {
    for (int i = 0; i < AllValueLists->Count(); ++i) AllValueLists->Get(i)->Exchange(a, b);
    const int top = std::max(a, b);
    if (FColors && !FColors->empty()) {
        // Colours and labels may cover fewer points than there are. Swapping points 1 and 6 with 3
        // colours first grows the list to 7, the new ones being clDefault.
        if (static_cast<int>(FColors->size()) <= top) FColors->resize(static_cast<size_t>(top) + 1, clDefault);
        std::swap((*FColors)[static_cast<size_t>(a)], (*FColors)[static_cast<size_t>(b)]);
    }
    if (FLabels->Count() > 0) {
        if (FLabels->Count() <= top) FLabels->SetCount(top + 1);
        FLabels->Exchange(a, b);
    }
}

int TChartSeries::CompareLabelIndex(int a, int b) const {
    const String la = FLabels->GetLabel(a), lb = FLabels->GetLabel(b);
    const int c = la.compare(lb);
    const int r = c < 0 ? -1 : (c == 0 ? 0 : 1);
    return LabelSortOrder == loDescending ? -r : r;
}

void TChartSeries::SortByLabels(TChartListOrder order) {
    if (order == loNone) return;
    // CompareLabelIndex reads this field for the direction, so it must be set before the sort
    // starts.
    LabelSortOrder = order;
    TeeSort(
        0, Count() - 1, [this](int a, int b) { return CompareLabelIndex(a, b); },
        [this](int a, int b) { SwapValueIndex(a, b); });
    LabelSortOrder = loNone;
    FOptional->FillSequence();
    Repaint();
}
