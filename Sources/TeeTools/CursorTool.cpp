// The cursor tool: properties, position and snapping.
#include <algorithm>
#include <cmath>

#include "Sources/TeeTools/CursorTool.h"

#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

// Keeps the cursor's position as axis values and derives its pixels from them, optionally pulling
// the values to the nearest point of a series. FXValue and FYValue are the lasting position, while
// CalcScreenPositions recalculates FX and FY through the axes. Until PlaceFirst has run with both
// axes present, a value set in code is only remembered and marked as known; PlaceFirst keeps such
// values and takes the others from the middle of the axes. A changed value then passes through
// SetValue and DoChange, which report it and repaint.
bool TeeToolSearchRange(const TChartSeries* series, int& first, int& last) {
    const int count = series->Count();
    first = std::max(series->VisibleFirst, 0);
    last = series->VisibleLast;
    // With 10 points, a VisibleLast of -1 or 12 becomes 9. An empty series gets -1 here and makes
    // the function return false.
    if (last < 0 || last >= count) last = count - 1;
    return count >= 1 && first <= last;
}

TColor TeeToolBackColor(const TCustomAxisPanel* chart) {
    const TColor colour = chart->GetColor();
    // Resolved to plain RGB, because the exclusive-or works on the colour's bits.
    return ColorToRGB(colour == clDefault ? clBtnFace : colour);
}

// Picks the pen that turns the background into the wanted colour. For pmXor, 0x0000FF on 0xFFFFFF
// gives the pen 0xFFFF00, and 0xFFFF00 xor 0xFFFFFF is 0x0000FF again. pmNotXor inverts the
// result, so the background goes in inverted to cancel that.
TColor TeeToolXorPenColor(TColor colour, TColor back, TPenMode mode) {
    const TColor rgb = ColorToRGB(colour) & 0xFFFFFF;
    const TColor backRgb = ColorToRGB(back) & 0xFFFFFF;
    return mode == pmNotXor ? rgb ^ (0xFFFFFF - backRgb) : rgb ^ backRgb;
}

TCursorTool::TCursorTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

void TCursorTool::DeclareProperties(TPropertyTable<TCursorTool>& t) {
    using C = TCursorTool;
    t.Publish("Active");
    t.Int("ClickTolerance", &C::FClickTolerance, 3).Setter(&C::SetClickTolerance);
    t.Bool("FollowMouse", &C::FFollowMouse, false).Setter(&C::SetFollowMouse);
    t.Int("HorizSize", &C::FHorizSize, 0);
    t.Publish("Pen");
    t.Publish("Series");
    t.Int("ScopeSize", &C::FScopeSize, 4);
    t.Enum("ScopeStyle", &C::FScopeStyle, TScopeCursorStyleInfo, scsRectangle);
    t.Bool("Snap", &C::FSnap, false).Setter(&C::SetSnap);
    t.Enum("SnapStyle", &C::FSnapStyle, TSnapStyleInfo, TSnapStyle::ssDefault).Setter(&C::SetSnapStyle);
    t.Enum("Style", &C::FStyle, TCursorToolStyleInfo, cssBoth).Setter(&C::SetStyle);
    t.Bool("UseSeriesZ", &C::FUseSeriesZ, false);
    t.Int("VertSize", &C::FVertSize, 0);
    t.Event("OnChange");
    t.Event("OnSnapChange");
    t.Publish("ShowInEditor");
}

String TCursorTool::Description() { return TeeMsg_CursorTool; }

String TCursorTool::LongDescription() { return TeeMsg_CursorToolDesc; }

void TCursorTool::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCursorTool*>(source)) {
        FUseChartRect = other->FUseChartRect;
        // Only values the source really has are taken; otherwise this cursor keeps its own value
        // and its own known flag.
        if (other->FXKnown) {
            FXValue = other->FXValue;
            FXKnown = true;
        }
        if (other->FYKnown) {
            FYValue = other->FYValue;
            FYKnown = true;
        }
        // Before the series: the snap it makes follows the copied settings.
        CopyProperties(source);
    }
    TTeeCustomToolSeries::Assign(source);
}

void TCursorTool::SetParentChart(TCustomAxisPanel* chart) {
    TTeeCustomToolSeries::SetParentChart(chart);
    Repaint();
}

void TCursorTool::SetSeries(TChartSeries* series) {
    TTeeCustomToolSeries::SetSeries(series);
    // The remembered index belongs to the former series and means nothing in the new one.
    FOldSnap = -1;
    if (GetSeries() && !InState(csLoading)) {
        SnapToPoint();
        Repaint();
    }
}

void TCursorTool::Changed(int valueIndex) {
    if (OnChange) OnChange(this, FX, FY, FXValue, FYValue, GetSeries(), valueIndex);
}

void TCursorTool::SetStyle(TCursorToolStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    // The style decides which of the two values a snap may change and, under ssDefault, how
    // distance is measured, so the nearest point can be a different one now.
    SnapToPoint();
    Repaint();
}

// --- position -----------------------------------------------------------------------------------

void TCursorTool::SetXValue(double value) { SetValue(FXValue, FXKnown, value); }

void TCursorTool::SetYValue(double value) { SetValue(FYValue, FYKnown, value); }

void TCursorTool::SetValue(double& field, bool& known, double value) {
    // Compared exactly; before the first paint even the initial value counts as set.
    if (value == field && known) return;
    field = value;
    // Protects the value from PlaceFirst, which would otherwise replace it with the middle of the
    // axis.
    known = true;
    // A value set in code no longer counts as snapped, so the next snap to the same point is
    // reported again.
    FOldSnap = -1;
    DoChange();
}

void TCursorTool::DoChange() {
    // Before the first paint the axes are not laid out: the value waits for the placement.
    if (Placed()) CalcScreenPositions();
    // The index -1 tells the handler that no point is involved: values set in code are not snapped
    // here. Before the placement FX and FY do not yet match the values passed with them.
    Changed(-1);
    Repaint();
}

int TCursorTool::Z() const {
    TChartSeries* series = GetSeries();
    return FUseSeriesZ && series ? series->StartZ : 0;
}

TRect TCursorTool::GetAxisRect() {
    TCustomAxisPanel* chart = ParentChart();
    // The plot rectangle is returned as it is; OnGetAxisRect can adjust only the rectangle built
    // from the axes.
    if (FUseChartRect && chart) return chart->ChartRect;
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return {};
    TRect r{h->StartPixel, v->StartPixel, h->EndPixel, v->EndPixel};
    if (OnGetAxisRect) OnGetAxisRect(this, r);
    return r;
}

TRect TCursorTool::MouseRectangle(int x, int y, bool limited) {
    TRect r = GetAxisRect();
    if (!limited) return r;
    // Narrowed, never widened beyond the axes.
    if (FHorizSize != 0) {
        // With an axis from 50 to 450, x at 60 and a HorizSize of 30, the result is 50 to 90. The
        // 64-bit sums keep extreme sizes from wrapping round.
        r.Left = std::max<int64_t>(r.Left, int64_t(x) - FHorizSize);
        r.Right = std::min<int64_t>(r.Right, int64_t(x) + FHorizSize);
    }
    if (FVertSize != 0) {
        r.Top = std::max<int64_t>(r.Top, int64_t(y) - FVertSize);
        r.Bottom = std::min<int64_t>(r.Bottom, int64_t(y) + FVertSize);
    }
    return r;
}

// The position converted for the series' depth stays in this method's own x and y. Clicked
// therefore converts its pair again after calling it.
bool TCursorTool::InMouseRectangle(int x, int y, bool limited) {
    if (FUseSeriesZ && ParentChart()) ParentChart()->Canvas()->Calculate2DPosition(x, y, Z());
    return PointInRect(MouseRectangle(x, y, limited), x, y);
}

TCursorClicked TCursorTool::Clicked(int x, int y) {
    if (!InMouseRectangle(x, y, true)) return ccNone;
    if (FUseSeriesZ && ParentChart()) ParentChart()->Canvas()->Calculate2DPosition(x, y, Z());
    // The tolerance is inclusive: 3 around an FX of 100 accepts 97 to 103.
    const bool nearX = std::llabs(int64_t(x) - FX) <= FClickTolerance;
    const bool nearY = std::llabs(int64_t(y) - FY) <= FClickTolerance;
    // Tested first, because near the crossing the next test would already answer ccHorizontal and
    // the drag would move one value only.
    if ((FStyle == cssBoth || FStyle == cssScope || FStyle == cssScopeOnly) && nearX && nearY) return ccBoth;
    if (FStyle != cssVertical && nearY) return ccHorizontal;
    if (FStyle != cssHorizontal && nearX) return ccVertical;
    return ccNone;
}

void TCursorTool::CalcScreenPositions() {
    if (!Placed()) {
        PlaceFirst();
        return;
    }
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return;
    FX = h->CalcPosValue(FXValue);
    FY = v->CalcPosValue(FYValue);
}

void TCursorTool::PlaceFirst() {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return;
    // Added in 64 bits so that the sum cannot overflow; 50 and 450 give 250.
    const int x = int((int64_t(h->StartPixel) + h->EndPixel) / 2);
    const int y = int((int64_t(v->StartPixel) + v->EndPixel) / 2);
    // CalcValuePositions may overwrite both values, so they are saved first and the known ones put
    // back after it.
    const double keptX = FXValue, keptY = FYValue;
    CalcValuePositions(x, y);
    // A value set in code before this paint stays where it was put.
    if (FXKnown) FXValue = keptX;
    if (FYKnown) FYValue = keptY;
    // FPlaced must be set before CalcScreenPositions is called below, which would otherwise come
    // straight back here.
    FXKnown = FYKnown = FPlaced = true;
    // Runs after the known values are back, so with Snap on it may still move them to a point.
    const int index = SnapToPoint();
    CalcScreenPositions();
    Changed(index);
}

void TCursorTool::CalcValuePositions(int x, int y) {
    if (FUseSeriesZ && ParentChart()) ParentChart()->Canvas()->Calculate2DPosition(x, y, Z());
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return;
    // Dragging the vertical line leaves Y alone and dragging the horizontal one leaves X alone.
    // The centre (ccBoth) and no press at all (ccNone) change both.
    if (FClicked != ccVertical) FYValue = v->CalcPosPoint(y);
    if (FClicked != ccHorizontal) FXValue = h->CalcPosPoint(x);
}

// --- snapping -----------------------------------------------------------------------------------

int TCursorTool::NearestPoint(TCursorToolStyle style, double& difference) {
    difference = -1;
    TChartSeries* series = GetSeries();
    int first = 0, last = 0;
    if (!series || !TeeToolSearchRange(series, first, last)) return -1;
    const TChartValueList* xs = series->XValues();
    const TChartValueList* ys = series->YValues();
    using enum TSnapStyle;
    // An explicit SnapStyle overrides the cursor's style; ssDefault follows it, and styles showing
    // both directions use the straight distance.
    const bool byY = FSnapStyle == ssHorizontal || (FSnapStyle == ssDefault && style == cssHorizontal);
    const bool byX = FSnapStyle == ssVertical || (FSnapStyle == ssDefault && style == cssVertical);
    int result = -1;
    for (int i = first; i <= last; ++i) {
        const double dx = FXValue - xs->GetValue(i);
        const double dy = FYValue - ys->GetValue(i);
        // Measured in axis values, not pixels: 3 in X and 4 in Y make 5 whatever the scales, so an
        // axis with large numbers outweighs the other.
        const double d = byY ? std::fabs(dy) : byX ? std::fabs(dx) : std::sqrt(dx * dx + dy * dy);
        // A NaN distance is no distance: it never wins and never blocks a later point.
        if (std::isnan(d)) continue;
        // The first usable point has to be taken by the index test, since no distance is below the
        // starting -1. The strict comparison keeps the earlier of two equally near points.
        if (result == -1 || d < difference) {
            difference = d;
            result = i;
        }
    }
    return result;
}

int TCursorTool::SnapToPoint() {
    TChartSeries* series = GetSeries();
    if (!series || !FSnap) return -1;
    double difference = 0;
    const int index = NearestPoint(FStyle, difference);
    if (index == -1) return -1;
    // A vertical cursor keeps its Y and a horizontal one its X, whichever distance chose the
    // point. FX and FY are left as they were, so a caller that needs the pixels recalculates them.
    if (FStyle != cssVertical) FYValue = series->YValues()->GetValue(index);
    if (FStyle != cssHorizontal) FXValue = series->XValues()->GetValue(index);
    return index;
}
