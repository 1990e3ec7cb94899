/*
 * Works out what the panel's layout and drawing need from its series: which axes show, the value
 * range each axis is given, the depth of the 3D walls and the widths of texts. Ranges come from
 * active series and fall back to inactive ones only when no active series uses the axis.
 * MaxZOrder, set by CalcSeriesDepthSlots, must be current before a depth range or wall size is
 * asked for. The rest detaches a removed axis from what still refers to it, draws the legend
 * symbol and declares the streamed properties.
 */
#include <cmath>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/Tools.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/rtl/Rounding.h"

namespace {
bool AnyActiveOn(const TCustomAxisPanel* panel, TChartAxis* axis) {
    for (int i = 0; i < panel->SeriesCount(); ++i)
        if (panel->GetSeries(i)->GetActive() && panel->GetSeries(i)->AssociatedToAxis(axis)) return true;
    return false;
}

// The least (isMin) or greatest finite value of list at indexes from..to; false when there is
// none. One infinity or NaN among the values would make the whole range of the axis no range.
bool FiniteExtreme(TChartValueList* list, int from, int to, bool isMin, double& out) {
    bool found = false;
    for (int i = from; i <= to; ++i) {
        const double v = list->GetValue(i);
        if (!std::isfinite(v)) continue;
        // The first finite value is taken whatever out holds, so callers need not prepare it. With
        // no finite value, out keeps what the caller had in it.
        if (!found || (isMin ? v < out : v > out)) out = v;
        found = true;
    }
    return found;
}
}  // namespace

bool TCustomAxisPanel::NoActiveSeries(TChartAxis* axis) const { return !AnyActiveOn(this, axis); }

// Series order matters: an active series without axes answers false at once, unless one associated
// with the axis came before it. The default is returned only when no series is active.
bool TCustomAxisPanel::HasActiveSeries(TChartAxis* axis, bool defaultValue) const {
    bool result = defaultValue;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetActive()) continue;
        if (!s->UseAxis()) return false;
        if (s->AssociatedToAxis(axis)) return true;
        result = false;
    }
    return result;
}

bool TCustomAxisPanel::CalcIsAxisVisible(TChartAxis* axis) const {
    if (!FAxisVisible || !axis || !axis->GetVisible()) return false;
    // A depth axis depends on the 3D view alone. The others pass true as default below, so a chart
    // without active series still shows its axes.
    if (axis->IsDepthAxis) return GetView3D();
    return HasActiveSeries(axis, true);
}

TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(TChartAxis* axis) const {
    const bool onlyActive = AnyActiveOn(this, axis);
    TChartSeries* best = nullptr;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if ((onlyActive && !s->GetActive()) || !s->AssociatedToAxis(axis)) continue;
        // On equal counts the earlier series stays. The result is null when no series that
        // qualifies is associated with the axis.
        if (!best || s->Count() > best->Count()) best = s;
    }
    return best;
}

double TCustomAxisPanel::InternalMinMax(TChartAxis* axis, bool isMin, bool isX) {
    double result = 0;
    if (!axis) return result;
    if (axis->IsDepthAxis) {
        if (axis->CalcLabelStyle() == talValue) {
            bool first = true;
            for (int i = 0; i < SeriesCount(); ++i) {
                TChartSeries* s = GetSeries(i);
                if (!s->GetActive()) continue;
                const double v = isMin ? s->MinZValue() : s->MaxZValue();
                if (!std::isfinite(v)) continue;
                if (first || (isMin ? v < result : v > result)) result = v;
                first = false;
            }
            return result;
        }
        // Half a slot is added at either end, so series stand in the middle of their depth: a
        // MaxZOrder of 2 means slots 0 to 2 and a range of -0.5 to 2.5.
        return isMin ? -0.5 : MaxZOrder + 0.5;
    }
    const int perPage = FPages->GetMaxPointsPerPage();
    TChartSeries* s0 = GetAxisSeries(axis);
    // With paging on, the page sets the range of the axis that does not carry the series'
    // mandatory values: X when those are Y, Y when they are X. An axis without a series pages
    // along X.
    if (perPage > 0 && (s0 ? isX == s0->MandatoryIsY() : isX)) {
        TChartSeries* s = GetAxisSeriesMaxPoints(axis);
        if (!s || s->Count() == 0) return result;
        int first = 0, last = 0;
        s->CalcFirstLastPage(first, last);
        if (first < 0 || last < first) return result;
        TChartValueList* list = isX ? s->XValues() : s->YValues();
        // The page's end values, or its finite extremes where those are none.
        auto end = [&](bool low) {
            double v = list->GetValue(low ? first : last);
            if (!std::isfinite(v) && !FiniteExtreme(list, first, last, low, v)) v = 0;
            return v;
        };
        if (isMin) return end(true);
        result = end(false);
        const int n = last - first + 1;
        if (!FPages->GetScaleLastPage() && n < perPage) {
            const double f = end(true);
            // A page that is not full is stretched so that its points fill only their share of the
            // axis. With 5 points of 10 running from 20 to 24, the maximum becomes 20 + 4 * 10 / 5
            // = 28. If both ends are equal there is no span to stretch, so perPage / n is added
            // instead: one point at 20 gives 30.
            result = result == f ? f + double(perPage) / n : f + (result - f) * perPage / n;
        }
        return result;
    }
    const bool anyActive = AnyActiveOn(this, axis);
    bool first = true;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // Inactive series are let in only when no active one uses the axis, so hiding them all
        // keeps a usable range.
        if ((anyActive && !s->GetActive()) || s->Count() == 0) continue;
        const bool belongs = isX ? (s->GetHorizAxisKind() == aBothHorizAxis || s->GetHorizAxis() == axis)
                                 : (s->GetVertAxisKind() == aBothVertAxis || s->GetVertAxis() == axis);
        if (!belongs) continue;
        double v = 0;
        // With AutoScale the other axis follows the visible page only. For 25 points, 10 per page
        // and a first index of 20, the scan covers 20 to 24. The sum is made in 64 bits because a
        // large page size could overflow an int.
        if (perPage > 0 && FPages->GetAutoScale()) {
            TChartValueList* list = isX ? s->XValues() : s->YValues();
            const int from = FPages->FirstValueIndex();
            const int to = static_cast<int>(std::min<int64_t>(s->Count(), int64_t(from) + perPage) - 1);
            if (from < 0 || from > to || !FiniteExtreme(list, from, to, isMin, v)) continue;
        } else {
            v = isX ? (isMin ? s->MinXValue() : s->MaxXValue()) : (isMin ? s->MinYValue() : s->MaxYValue());
            // The series' own extreme is used when it is finite, and the values are scanned only
            // otherwise. A series without a finite value is skipped and does not pull the range to
            // zero.
            if (!std::isfinite(v) && !FiniteExtreme(isX ? s->XValues() : s->YValues(), 0, s->Count() - 1, isMin, v))
                continue;
        }
        if (first || (isMin ? v < result : v > result)) result = v;
        first = false;
    }
    return result;
}

// Series on the removed axis return to the bottom or left axis, and axes that had it as master
// lose their master, so none of them keeps a pointer to it.
void TCustomAxisPanel::AxisRemoved(TChartAxis* axis) {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s->GetCustomHorizAxis() == axis) {
            s->SetCustomHorizAxis(nullptr);
            s->SetHorizAxis(aBottomAxis);
        }
        if (s->GetCustomVertAxis() == axis) {
            s->SetCustomVertAxis(nullptr);
            s->SetVertAxis(aLeftAxis);
        }
    }
    if (FAxesList)
        for (int i = 0; i < FAxesList->Count(); ++i)
            if (FAxesList->Get(i)->MasterAxis == axis) FAxesList->Get(i)->MasterAxis = nullptr;
    // Unbinding takes a tool out of the list: collect first.
    std::vector<TTeeCustomToolAxis*> bound;
    if (TChartTools* tools = Tools())
        for (int i = 0; i < tools->Count(); ++i) {
            tools->Get(i)->AxisFreed(axis);
            if (auto* t = dynamic_cast<TTeeCustomToolAxis*>(tools->Get(i)); t && t->GetAxis() == axis) bound.push_back(t);
        }
    for (TTeeCustomToolAxis* t : bound) t->SetAxis(nullptr);
}

void TCustomAxisPanel::Set3DPercent(int v) {
    if (v < 1 || v > 100) throw Exception(Format(TeeMsg_3dPercent, 1, 100));
    SetIntegerProperty(Chart3DPercent, v);
}

void TCustomAxisPanel::CalcSize3DWalls() {
    if (!GetView3D()) {
        SeriesWidth3D = SeriesHeight3D = Width3D = Height3D = 0;
        return;
    }
    double p = Chart3DPercent * 0.001;
    // Each percent is a thousandth of the chart width, doubled outside orthogonal view: 15 percent
    // of 400 pixels gives 6 orthogonally and 12 otherwise.
    if (!GetView3DOptions()->GetOrthogonal()) p *= 2;
    SeriesWidth3D = RoundNearest(ChartWidth * p);
    const double r = GetView3DOptions()->CalcOrthoRatio();
    // A ratio above 1 shrinks the width so that the height keeps the base size: 12 at ratio 2
    // becomes 6 wide and 12 high.
    if (r > 1) SeriesWidth3D = RoundNearest(SeriesWidth3D / r);
    SeriesHeight3D = RoundNearest(SeriesWidth3D * r);
    // One slot for each depth from 0 to MaxZOrder. Under Z ordering MaxZOrder is -1 when no series
    // is active, and the lower bound of 1 then still leaves one slot of depth.
    const int n = ApplyZOrder ? std::max(1, AddSat(MaxZOrder, 1)) : 1;
    Width3D = MulSat(SeriesWidth3D, n);
    Height3D = MulSat(SeriesHeight3D, n);
}

// --- text widths ------------------------------------------------------------------------------

int TCustomAxisPanel::MultiLineTextWidth(const String& text, int& numLines) {
    numLines = 0;
    if (text.empty()) return 0;
    int widest = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(TeeLineSeparator, start);
        const String line = text.substr(start, end == String::npos ? String::npos : end - start);
        widest = std::max(widest, Canvas()->TextWidth(line));
        ++numLines;
        if (end == String::npos) break;
        // Stepping by one relies on a one-character separator. A separator at the end opens one
        // more, empty line, so numLines is the number of separators plus one.
        start = end + 1;
    }
    return widest;
}

int TCustomAxisPanel::MaxTextWidth() {
    int widest = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        for (int t = 0; t < GetSeries(i)->Count(); ++t) {
            // The line count is not used here. Labels of inactive series are measured too, unlike
            // the marks in MaxMarkWidth.
            int n = 0;
            widest = std::max(widest, MultiLineTextWidth(GetSeries(i)->GetXLabel(t), n));
        }
    return widest;
}

int TCustomAxisPanel::MaxMarkWidth() {
    int widest = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetActive()) continue;
        for (int t = 0; t < s->Count(); ++t) widest = std::max(widest, Canvas()->TextWidth(s->GetMarkText(t)));
    }
    return widest;
}

// --- legend symbol, mouse, streaming ---------------------------------------------------------

void TCustomAxisPanel::DrawLegendShape(const TRect& r) {
    TCanvas3D* c = Canvas();
    c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    // A symbol filled in the legend's background colour would not be seen, so its outline is drawn
    // again with a clear brush, in white on black. Pen colour and brush style are put back for the
    // next symbol.
    if (c->Brush()->GetColor() == LegendSymbolBackColor) {
        const TColor pen = c->Pen()->GetColor();
        const TBrushStyle style = c->Brush()->GetStyle();
        c->Brush()->SetStyle(bsClear);
        if (LegendSymbolBackColor == clBlack) c->Pen()->SetColor(clWhite);
        c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        c->Pen()->SetColor(pen);
        c->Brush()->SetStyle(style);
    }
}

void TCustomAxisPanel::MouseLeave() {
    TCustomTeePanelExtended::MouseLeave();
    if (Tools()) Tools()->BroadcastToolEvent(cteMouseLeave);
}

void TCustomAxisPanel::DeclareProperties(TPropertyTable<TCustomAxisPanel>& t) {
    using P = TCustomAxisPanel;
    t.Bool("AxisBehind", &P::FAxisBehind, true);
    t.Bool("AxisVisible", &P::FAxisVisible, true);
    t.Object("BottomAxis", &P::FBottomAxis);
    // Goes through Set3DPercent so that the limits of 1 to 100 also hold for values set by way of
    // the table.
    t.Int("Chart3DPercent", &P::Chart3DPercent, 15).Setter(&P::Set3DPercent);
    t.Bool("ClipPoints", &P::FClipPoints, true);
    t.Object("CustomAxes", &P::FCustomAxes).Stored<P>([](P* c) { return c->CustomAxes()->Count() > 0; });
    t.Object("DepthAxis", &P::FDepthAxis);
    t.Object("DepthTopAxis", &P::FDepthTopAxis);
    t.Object("LeftAxis", &P::FLeftAxis);
    t.Object("Pages", &P::FPages);
    t.Object("RightAxis", &P::FRightAxis);
    // The groups name this chart's series: another chart's do not apply.
    t.Object("SeriesGroups", &P::SeriesGroups).Stored<P>([](P* c) { return c->SeriesGroups()->Count() > 0; }).NotCopied();
    t.Object("TopAxis", &P::FTopAxis);
    t.Bool("View3DWalls", &P::FView3DWalls, true);
}

void TCustomAxisPanel::DefineProperties(TFiler* filer) {
    TCustomTeePanelExtended::DefineProperties(filer);
    // These three names have a reader but no writer: values found in a stream are passed on to
    // FPages, which is declared above as the Pages object.
    filer->DefineProperty("MaxPointsPerPage", [this](TReader* r) { FPages->SetPointsPerPage(r->ReadInteger()); },
                          nullptr, false);
    filer->DefineProperty("Page", [this](TReader* r) { FPages->SetCurrent(r->ReadInteger()); }, nullptr, false);
    filer->DefineProperty("ScaleLastPage", [this](TReader* r) { FPages->SetScaleLastPage(r->ReadBoolean()); },
                          nullptr, false);
}

void TCustomAxisPanel::Assign(TPersistent* source) {
    if (auto* c = dynamic_cast<TCustomAxisPanel*>(source); c && c != this) ColorPalette = c->ColorPalette;
    TCustomTeePanelExtended::Assign(source);
}
