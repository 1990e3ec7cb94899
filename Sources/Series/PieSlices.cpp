// What a pie does slice by slice: the per-slice lists, the "Other" slice that groups the small
// ones (with its own legend), the placement of slice marks and the legend's view of the slices.
#include <cmath>
#include <numbers>

#include "Sources/Chart.h"
#include "Sources/Series/CircledSeries.h"
#include "Sources/Series/PieSeries.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

// --- slice lists ----------------------------------------------------------------------------------

void TSliceValueList::Set(int index, int value) {
    // An empty pie has no biggest slice: its index is -1.
    if (index < 0) return;
    // Growing the list fills the gap with zeros, which is what Get returns for missing entries
    // anyway: Set(3, 20) on an empty list leaves 0, 0, 0, 20.
    if (index >= Count()) FItems.resize(size_t(index) + 1, 0);
    if (FItems[size_t(index)] == value) return;
    FItems[size_t(index)] = value;
    if (FOwner) FOwner->Repaint();
}

void TSliceValueList::Delete(int index) {
    // Later entries move down one, keeping the list in step with the points after one is deleted.
    // An index past the end has no entry to drop and reads as 0 already.
    if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

void TSliceValueList::Exchange(int a, int b, int count) {
    if (FItems.empty() || a < 0 || b < 0) return;
    // The swap needs both entries to exist. With the list {10} and a count of 3, exchanging 0 and
    // 2 pads it to {10, 0, 0} and gives {0, 0, 10}; unpadded, the bounds test below would skip the
    // swap and the value would stay with the wrong slice.
    if (Count() < count) FItems.resize(size_t(count), 0);
    if (a < Count() && b < Count()) std::swap(FItems[size_t(a)], FItems[size_t(b)]);
}

// --- the "Other" slice ------------------------------------------------------------------------------

namespace {
// Hidden until asked for, so that showing it is what gets stored.
class TPieOtherLegend : public TChartLegend {
    WT_CLASS(TPieOtherLegend, TChartLegend)
public:
    using TChartLegend::TChartLegend;
    static void DeclareProperties(TPropertyTable<TPieOtherLegend>& t) { t.Publish("Visible", false); }

private:
    TPropertyDefaults<TPieOtherLegend> FDefaults{this};
};
}  // namespace

TPieOtherSlice::TPieOtherSlice(TPieSeries* owner) : FOwner(owner) {}

TPieOtherSlice::~TPieOtherSlice() = default;

void TPieOtherSlice::DeclareProperties(TPropertyTable<TPieOtherSlice>& t) {
    using O = TPieOtherSlice;
    t.Color("Color", &O::FColor, clDefault);
    t.ObjectOnDemand("Legend", &O::FLegend, &O::GetLegend);
    t.Enum("Style", &O::FStyle, TPieOtherStyleInfo, poNone);
    // Only a text set by the user is stored; while FText is empty GetText supplies the default
    // caption.
    t.Str("Text", &O::FText).Accessors(&O::GetText, &O::SetText).Stored<O>([](O* o) { return !o->FText.empty(); });
    // The threshold is written whatever it is.
    t.Float("Value", &O::FValue).NoDefault();
}

void TPieOtherSlice::PropertyChanged() {
    if (FOwner) FOwner->Repaint();
}

String TPieOtherSlice::GetText() const { return FText.empty() ? String(TeeMsg_PieOther) : FText; }

TChartLegend* TPieOtherSlice::GetLegend() {
    if (!FLegend) {
        FLegend = std::make_unique<TPieOtherLegend>(FOwner ? FOwner->ParentChart() : nullptr);
        // Tied to the pie, the legend gets its items from CountLegendItems and LegendToValueIndex,
        // which answer with the grouped slices while it is the one drawn.
        FLegend->SetSeries(FOwner);
    }
    return FLegend.get();
}

void TPieOtherSlice::SetLegend(TChartLegend* v) {
    if (!v) {
        FLegend.reset();
        return;
    }
    GetLegend()->Assign(v);
    // Set again after the copy, so that the legend lists this pie whatever series the source
    // belonged to.
    FLegend->SetSeries(FOwner);
}

void TPieOtherSlice::ChartChanged() {
    if (!FLegend || !FOwner) return;
    // The legend and its title must not keep a chart the pie may outlive.
    FLegend->SetParent(FOwner->ParentChart());
    FLegend->GetTitle()->SetParent(FOwner->ParentChart());
}

// --- pie marks ---------------------------------------------------------------------------------------

void TPieMarks::DeclareProperties(TPropertyTable<TPieMarks>& t) {
    t.Bool("VertCenter", &TPieMarks::FVertCenter, false);
    t.Int("LegSize", &TPieMarks::FLegSize, 0);
}

void TPieMarks::PropertyChanged() {
    if (FOwner) FOwner->Repaint();
}

// --- grouping ------------------------------------------------------------------------------------------

bool TPieSeries::BelongsToOtherSlice(int valueIndex) const {
    // GroupOtherSlices marks a grouped point with an X of -1. The "Other" point itself has
    // OtherSliceX, so this is false for it.
    return valueIndex >= 0 && valueIndex < Count() && XValues()->GetValue(valueIndex) == -1;
}

void TPieSeries::RemoveOtherSlice() {
    if (const int i = XValues()->Locate(OtherSliceX); i != -1) Delete(i);
}

void TPieSeries::WriteData(TStream* stream) {
    RemoveOtherSlice();
    TCircledSeries::WriteData(stream);
}

void TPieSeries::DoBeforeDrawChart() {
    TCircledSeries::DoBeforeDrawChart();
    // The grouping is rebuilt before each drawing of the chart, so it follows changed values,
    // style and threshold.
    GroupOtherSlices();
}

void TPieSeries::GroupOtherSlices() {
    // A mark the user dragged stays where it was put.
    std::unique_ptr<TSeriesMarkPosition> kept;
    if (const int other = XValues()->Locate(OtherSliceX); other != -1)
        if (TSeriesMarkPosition* p = Marks()->Positions()->Get(other); p && p->Custom) {
            // A copy is needed because the "Other" point is deleted below and added anew, possibly
            // at another index.
            kept = std::make_unique<TSeriesMarkPosition>();
            kept->Assign(p);
        }
    TChartValueList* values = YValues();
    if (values->GetOrder() != loNone) values->Sort();
    RemoveOtherSlice();
    Angles.clear();
    // This wipes the -1 marks of the last grouping, so a point that no longer falls below the
    // threshold becomes a slice of its own again.
    XValues()->FillSequence();
    const double total = values->TotalABS();
    // A total of zero would also make the percentage below a division by zero.
    if (FOtherSlice->GetStyle() == poNone || total <= 0) return;
    double sum = 0;
    bool grouped = false;
    for (int t = 0; t < Count(); ++t) {
        double v = std::fabs(values->GetValue(t));
        if (FOtherSlice->GetStyle() == poBelowPercent) v = v * 100 / total;
        // The comparison is strict: a slice exactly at the threshold stays on its own. Sizes are
        // absolute, so -5 counts as 5.
        if (v < FOtherSlice->GetValue()) {
            sum += std::fabs(values->GetValue(t));
            XValues()->SetValue(t, -1);
            grouped = true;
        }
    }
    if (!grouped) return;
    // With the values 60, 34, 4 and 2 and a limit of 5 percent, the last two are grouped and this
    // point gets 6. They keep their own Y values, so the total would otherwise count them twice.
    const int other = AddXY(OtherSliceX, sum, FOtherSlice->GetText(), FOtherSlice->GetColor());
    // Percentages and angles keep the total of the points as they came.
    values->SetTotalABS(values->TotalABS() - sum);
    if (kept && other != -1) Marks()->Positions()->Put(other, kept.get());
}

// --- marks ---------------------------------------------------------------------------------------------

void TPieSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    if (BelongsToOtherSlice(valueIndex) || !FParent) return;
    int rx, ry;
    CalcExplodedRadius(valueIndex, rx, ry);
    CheckAngles();
    if (valueIndex >= int(Angles.size())) return TCircledSeries::DrawMark(valueIndex, text, position);
    double a = Angles[size_t(valueIndex)].MidAngle;
    if (FParent->Canvas()->SupportsFullRotation()) {
        // Three quarters of a turn forward is the same direction as a quarter turn back.
        a += 3 * std::numbers::pi / 2;
        Marks()->ZPosition = StartZ;
    } else {
        Marks()->ZPosition = SliceEndZ(valueIndex);
    }
    position.ArrowFix = true;
    TMarksCallout* callout = Marks()->GetCallout();
    // Lengths and sizes are the user's: every sum below saturates.
    const int distance = callout->GetDistance(), d = AddSat(callout->GetLength(), distance);
    TPoint& to = position.ArrowTo;
    TPoint& from = position.ArrowFrom;
    // With a radius of 100, a distance of 4 and a length of 8, the arrow starts at 104 and ends at
    // 112 from the centre.
    AngleToPos(a, double(rx) + d, double(ry) + d, to.X, to.Y);
    AngleToPos(a, double(rx) + distance, double(ry) + distance, from.X, from.Y);
    // The box stands outward of the arrow's end.
    const bool left = to.X <= CircleXCenter, above = to.Y <= CircleYCenter;
    position.LeftTop.X = left ? SubSat(to.X, position.Width) : to.X;
    position.LeftTop.Y = above ? SubSat(to.Y, position.Height) : to.Y;
    // LeftTop is already set, so only the arrow's end moves. For a box 20 high above an end at Y
    // 50, the box spans 30 to 50 and the arrow now meets it at 40.
    if (FPieMarks->GetVertCenter()) to.Y = AddSat(to.Y, above ? -(position.Height / 2) : position.Height / 2);
    if (const int64_t leg = FPieMarks->GetLegSize(); leg != 0) {
        position.HasMid = true;
        if (left) {
            // The leg fits when its inner end does not pass the arrow's start: to.X 50, leg 10 and
            // from.X 70 bend at 60. The 64-bit leg keeps this sum from overflowing.
            if (to.X + leg <= from.X) {
                position.MidPoint.X = AddSat(to.X, leg);
            } else {
                position.MidPoint.X = from.X;
                // Too little room: with from.X 55 and a leg of 10 the arrow's end moves out to 45,
                // and the box has to follow it.
                to.X = SubSat(from.X, leg);
                position.LeftTop.X = SubSat(to.X, position.Width);
            }
        } else if (to.X - leg >= from.X) {
            position.MidPoint.X = SubSat(to.X, leg);
        } else {
            position.MidPoint.X = from.X;
            to.X = AddSat(to.X, leg);
            position.LeftTop.X = to.X;
        }
        // Taken after the vertical centring, so that the leg is level with the arrow's final end.
        position.MidPoint.Y = to.Y;
    } else {
        position.HasMid = false;
        position.MidPoint = {0, 0};
    }
    if (FAutoMarkPosition) Marks()->AntiOverlap(VisibleFirst, valueIndex, position);
    TCircledSeries::DrawMark(valueIndex, text, position);
}

// --- legends -------------------------------------------------------------------------------------------

bool TPieSeries::DrawingOtherLegend() const {
    // The HasLegend test keeps a null CurrentLegend from matching a pie that has no such legend.
    return FOtherSlice->HasLegend() && CurrentLegend == FOtherSlice->Legend();
}

int TPieSeries::CountLegendItems() {
    int grouped = 0;
    for (int i = 0; i < Count(); ++i) grouped += BelongsToOtherSlice(i);
    return DrawingOtherLegend() ? grouped : Count() - grouped;
}

int TPieSeries::LegendToValueIndex(int legendIndex) {
    const bool other = DrawingOtherLegend();
    // k counts only the points of the legend being drawn. With points 1 and 3 of five grouped,
    // item 1 is point 3 in the other legend and point 2 in the chart's.
    for (int i = 0, k = -1; i < Count(); ++i)
        if (BelongsToOtherSlice(i) == other && ++k == legendIndex) return i;
    return legendIndex;
}

void TPieSeries::DrawOtherLegend() {
    // HasLegend comes first because GetLegend would make a legend just to find it hidden.
    if (!FOtherSlice->HasLegend() || !FOtherSlice->GetLegend()->GetVisible()) return;
    // DrawingOtherLegend compares with this, so it must be set before DrawLegend asks for items;
    // the scope exit clears it however the drawing ends.
    CurrentLegend = FOtherSlice->GetLegend();
    TScopeExit done([this] { CurrentLegend = nullptr; });
    FOtherSlice->GetLegend()->DrawLegend();
}
