/*
 * Draws one chart axis: title, labels, axis line, ticks, grid and minor marks. The axis's own
 * calls only check that it has a chart, then build a short-lived painter that carries the canvas,
 * the scale and the pixel map. A full draw must do the labels first, because ticks, grid lines and
 * minor marks are all placed from the tick positions recorded along the way. The CustomDraw
 * variants at the end write explicit positions, and optionally a temporary value range, into the
 * axis and then run the same full draw.
 */
#include <algorithm>
#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPainter.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "platform/rtl/Rounding.h"

// --- the axis's drawing calls -------------------------------------------------------------

TAxisPainter TChartAxis::Painter() { return TAxisPainter(*this, FParentChart->Canvas(), FScale, Map()); }

// The chart check has to come before Painter(), which dereferences FParentChart to get the canvas.
// An axis without a chart draws nothing.
void TChartAxis::Draw(bool calcPosAxis) {
    if (FParentChart) Painter().Draw(calcPosAxis);
}

void TChartAxis::DrawTitle(int x, int y) {
    if (FParentChart) Painter().DrawTitle(x, y);
}

void TChartAxis::DrawAxisLabel(int x, int y, int angle, const String& st, TTeeCustomShape* format, int z) {
    if (FParentChart) Painter().DrawAxisLabel(x, y, angle, st, format, z, FLabelsExponent);
}

void TChartAxis::DrawGrids(int numTicks) {
    if (FParentChart) Painter().DrawGrids(numTicks);
}

void TChartAxis::DrawGridLine(int pos) {
    if (FParentChart) Painter().DrawGridLine(pos);
}

void TChartAxis::DrawLineSegment(int start, int end) {
    if (FParentChart) Painter().DrawLineSegment(start, end);
}

// --- the painter --------------------------------------------------------------------------

TAxisPainter::TAxisPainter(TChartAxis& axis, TCanvas3D* canvas, const TAxisScale& scale, const TAxisPixelMap& map)
    : FAxis(axis), FChart(axis.ParentChart()), FCanvas(canvas), FScale(scale), FMap(map), FTicks(axis.FTickPos) {}

// A missing axis counts as a wall of size 0, so callers can pass the chart's side axes without
// checking them.
int TAxisPainter::WallSize(TChartAxis* axis) const { return axis ? FChart->CalcWallSize(axis) : 0; }

// Runs the whole drawing in a fixed order. With calcPosAxis false, AxisLinePos stays as the caller
// left it, which is how CustomDrawStartEnd imposes its own position.
void TAxisPainter::Draw(bool calcPosAxis) {
    TChartAxis& a = FAxis;
    const TEntityScope entity(FCanvas, "axis");
    a.FIsDateTime = a.IsDateTime();
    const TRect& chartRect = FChart->ChartRect;
    if (calcPosAxis) a.AxisLinePos = a.ApplyPosition(a.GetRectangleEdge(chartRect), chartRect);
    TChartAxisTitle* title = a.GetTitle();
    if (title->GetVisible() && !title->GetCaption().empty()) {
        // TitlePos is the coordinate across the axis and CenterPixel the one along it, so the two
        // swap places between horizontal and vertical axes.
        if (a.IsDepthAxis) DrawTitle(a.TitlePos, a.DepthAxisPos());
        else if (a.GetHorizontal()) DrawTitle(a.CenterPixel, a.TitlePos);
        else DrawTitle(a.TitlePos, a.CenterPixel);
    }
    // The painter starts out with the axis's FTickPos, so positions from an earlier draw must go
    // before the labels record new ones.
    FTicks.clear();
    FAlternate = a.GetHorizontal();
    // Automatic items are thrown away and rebuilt on every draw; custom items are kept and drawn
    // as they are.
    if (a.Items()->Automatic) {
        a.Items()->Clear();
        DrawLabels();
    } else {
        DrawCustomItems();
    }

    // Ticks, grid and line reuse the positions the labels recorded.
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->SetBackMode(cbmTransparent);
    // DrawTick and DrawLineSegment both read FWallSize, so it has to be set before the line and
    // the ticks.
    a.FWallSize = WallSize(&a);
    TChartAxisPen* line = a.GetAxis();
    if (line->GetVisible()) {
        // A handler replaces the built-in line completely, but is only called while the axis pen
        // is visible.
        if (a.OnDrawAxisLine) {
            a.OnDrawAxisLine(&a);
        } else {
            FCanvas->AssignVisiblePen(line);
            // Any mode but lmLine draws a solid body, which takes its colour from the brush and
            // has no outline.
            if (line->GetLineMode() != lmLine) {
                FCanvas->Pen()->SetStyle(psClear);
                FCanvas->Brush()->SetStyle(bsSolid);
                FCanvas->Brush()->SetColor(line->GetColor());
            }
            DrawLineSegment(a.StartPixel, a.EndPixel);
        }
    }
    const bool is3D = FChart->GetView3D();
    if (a.GetTicks()->GetVisible()) {
        FCanvas->AssignVisiblePen(a.GetTicks());
        for (int p : FTicks) DrawTick(p, 1, a.GetTickLength(), is3D);
    }
    // Called even when the grid is hidden, since DrawGrids fires BeforeDrawGrids before it tests
    // visibility.
    DrawGrids(static_cast<int>(FTicks.size()));
    if (a.GetTicksInner()->GetVisible()) {
        FCanvas->AssignVisiblePen(a.GetTicksInner());
        // Side and length are both negated, so inner ticks run the opposite way from outer ones.
        // On a horizontal axis at 100 with no wall and GetOtherSide() false, an outer tick of 4
        // spans 101 to 105 and an inner one 99 to 95. Widening to int64_t first keeps the negation
        // from overflowing.
        for (int p : FTicks) DrawTick(p, -1, -int64_t(a.GetTickInnerLength()), is3D);
    }
    if (!FTicks.empty()) {
        if (a.GetMinorTicks()->GetVisible()) DrawMinor(false);
        if (a.GetMinorGrid()->GetVisible()) DrawMinor(true);
    }
    FCanvas->SetBackMode(cbmOpaque);
}

// Draws one tick at pos along the axis. The sign s picks the side and leaves a one-pixel gap to
// the axis line; length must carry the same sign. Sums are done in 64 bits and clamped only when
// handed to the canvas.
void TAxisPainter::DrawTick(int pos, int s, int64_t length, bool is3D) {
    // The axis line may sit at the int range's end when the plot has no room left.
    auto at = [](int64_t v) { return ClampToInt(v); };
    const int64_t a = FAxis.AxisLinePos, w = FAxis.FWallSize;
    const int z = FAxis.DepthOffset();
    const bool other = FAxis.GetOtherSide();
    // On a depth axis pos is a z coordinate, and the wall size is not added.
    if (FAxis.IsDepthAxis) {
        const int y = FAxis.DepthAxisPos();
        if (other) FCanvas->HorizLine3D(at(a + s), at(a + s + length), y, pos);
        else FCanvas->HorizLine3D(at(a - s), at(a - s - length), y, pos);
        return;
    }
    if (FAxis.GetHorizontal()) {
        const int64_t from = other ? a - s : a + s + w;
        const int64_t to = other ? from - length : from + length;
        if (is3D) FCanvas->VertLine3D(pos, at(from), at(to), z);
        else FCanvas->DoVertLine(pos, at(from), at(to));
    } else {
        const int64_t from = other ? a + s + w : a - s - w;
        const int64_t to = other ? from + length : from - length;
        if (is3D) FCanvas->HorizLine3D(at(from), at(to), pos, z);
        else FCanvas->DoHorizLine(at(from), at(to), pos);
    }
}

void TAxisPainter::DrawGrids(int numTicks) {
    if (FAxis.BeforeDrawGrids) FAxis.BeforeDrawGrids(&FAxis);
    TAxisGridPen* grid = FAxis.GetGrid();
    if (!grid->GetVisible()) return;
    FCanvas->AssignVisiblePen(grid);
    if (grid->GetColor() == clDefault) FCanvas->Pen()->SetColor(clGray);
    // At least 1, because it is the divisor of the modulo below.
    const int every = std::max(1, grid->GetDrawEvery());
    // A caller may ask for more ticks than were recorded; the surplus is ignored.
    numTicks = std::min(numTicks, static_cast<int>(FTicks.size()));
    // Centred lines lie midway between neighbouring ticks, so n ticks give at most n - 1 lines:
    // ticks at 10 and 30 give a line at 20. With five ticks and every = 2, centred lines use t = 2
    // and 4, plain ones t = 0, 2 and 4. The sum is taken in double so that two large positions
    // can't overflow.
    if (grid->GetCentered()) {
        for (int t = 1; t < numTicks; ++t)
            if (t % every == 0) DrawGridLine(RoundNearest((double(FTicks[t]) + FTicks[t - 1]) * 0.5));
    } else {
        for (int t = 0; t < numTicks; ++t)
            if (t % every == 0) DrawGridLine(FTicks[t]);
    }
}

void TAxisPainter::DrawGridLine(int pos) {
    const TChartAxis& a = FAxis;
    // Only positions strictly between the axis ends get a line, so none is drawn on the ends
    // themselves. Taking min and max lets StartPixel be the larger of the two.
    if (!(std::min(a.StartPixel, a.EndPixel) < pos && pos < std::max(a.StartPixel, a.EndPixel))) return;
    const TRect& r = FChart->ChartRect;
    const int depth = FChart->Width3D;
    const bool horizontal = a.GetHorizontal();
    // Here pos is a depth, so the line goes up the left edge and along the bottom edge of the
    // chart rectangle at that z.
    if (a.IsDepthAxis) {
        FCanvas->VertLine3D(r.Left, r.Top, r.Bottom, pos);
        FCanvas->HorizLine3D(r.Left, r.Right, r.Bottom, pos);
        return;
    }
    if (FChart->GetView3D()) {
        if (FChart->GetAxisBehind()) {
            if (!a.HideBackGrid) {
                if (horizontal) FCanvas->VertLine3D(pos, r.Top, r.Bottom, depth);
                else FCanvas->HorizLine3D(r.Left, r.Right, pos, depth);
            }
            // The grid's ZPosition is a percentage of the chart depth: 25 with a depth of 80
            // starts the side line at z = 20. At 100 the line would have no length and is skipped.
            const int zFrom = RoundNearest(a.GetGrid()->GetZPosition() * 0.01 * depth);
            if (!a.HideSideGrid && zFrom != depth) {
                if (horizontal) FCanvas->ZLine3D(pos, a.AxisLinePos, zFrom, depth);
                else FCanvas->ZLine3D(a.AxisLinePos, pos, zFrom, depth);
            }
        } else if (horizontal) {
            FCanvas->VertLine3D(pos, r.Top, r.Bottom, 0);
        } else {
            FCanvas->HorizLine3D(r.Left, r.Right, pos, 0);
        }
        return;
    }
    // Starts one pixel inside the rectangle's edge.
    if (horizontal) FCanvas->DoVertLine(pos, AddSat(r.Top, 1), r.Bottom);
    else FCanvas->DoHorizLine(AddSat(r.Left, 1), r.Right, pos);
}

namespace {
// Calls mark(from + rnd(k * d / (n + 1))) for k = 1..n where that lies strictly between lo and
// hi. Marks closer than a pixel would repeat pixels: then each pixel they cover is marked once.
template <class Mark> void MinorRun(int from, double d, int n, int lo, int hi, Mark mark) {
    // Caps n at the number of whole pixels strictly between the two ends. A distance of 4 with n =
    // 9 leaves 3 marks, one pixel apart. A distance of 0 or 1 leaves none, which also keeps a zero
    // step out of the divisions below.
    const double pixels = std::fabs(d) - 1;
    if (pixels < n) n = pixels < 1 ? 0 : static_cast<int>(pixels);
    if (n <= 0) return;
    const double step = d / (n + 1.0);
    // Only the ks whose marks can land inside the axis (one more either way for the rounding).
    double k0 = (lo - double(from)) / step, k1 = (hi - double(from)) / step;
    // A negative d makes the step negative and reverses the bounds.
    if (k0 > k1) std::swap(k0, k1);
    // Clamping happens in double, before the cast, because far-off bounds may not fit an int. With
    // from = 0, d = 1000, n = 99, lo = 500 and hi = 600, the step is 10 and k runs from 49 to 61;
    // mark must reject the few that fall outside.
    const int first = static_cast<int>(std::clamp(std::floor(k0) - 1, 1.0, n + 1.0));
    const int last = static_cast<int>(std::clamp(std::ceil(k1) + 1, 0.0, double(n)));
    for (int k = first; k <= last; ++k) mark(AddSat(from, RoundNearest64(k * d / (n + 1.0))));
}
}  // namespace

// Draws the minor grid lines or the minor ticks, depending on grid. Both use the same positions,
// so they line up.
void TAxisPainter::DrawMinor(bool grid) {
    const TChartAxis& a = FAxis;
    FCanvas->AssignVisiblePen(grid ? static_cast<TChartPen*>(a.GetMinorGrid()) : a.GetMinorTicks());
    const bool is3D = FChart->GetView3D();
    const int lo = std::min(a.StartPixel, a.EndPixel), hi = std::max(a.StartPixel, a.EndPixel);
    auto mark = [&](int p) {
        // MinorRun can deliver marks on or just past the axis ends, and DrawTick has no range test
        // of its own.
        if (p <= lo || p >= hi) return;
        if (grid) DrawGridLine(p);
        else DrawTick(p, 1, a.GetMinorTickLength(), is3D);
    };
    const int n = a.GetMinorTickCount();
    if (n <= 0) return;
    const int count = static_cast<int>(FTicks.size());
    if (a.GetLogarithmic()) {
        const double logBase = a.GetLogarithmicBase();
        // A base below 1 is inverted, so 0.1 is treated as 10 and the span from a positive v
        // points upwards.
        const double base = logBase < 1 ? 1 / logBase : logBase;
        std::vector<double> seen;
        for (int t = 0; t < count; ++t) {
            // On a logarithmic axis each tick position is turned back into a value, and ticks that
            // share a value are handled once.
            const double v = a.CalcPosPoint(FTicks[t]);
            if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
            seen.push_back(v);
            // No more marks than the pixels from v to the next power, none twice on one pixel,
            // and none looked for beyond the range.
            const double span = v * base - v;
            // Marks are spaced evenly in value, not in pixels. With v = 10, base 10 and n = 8 the
            // span is 90, giving 20, 30 and so on up to 90.
            const int marks = static_cast<int>(std::min<int64_t>(n, std::abs(int64_t(Pos(v * base)) - Pos(v))));
            // Finds the last k worth trying. In the same example a Maximum of 55 gives 45 / 90 * 9
            // + 1 = 5.5, so k stops at 5; the extra 1 is slack for rounding, and the range test in
            // the loop drops the surplus mark at 60.
            const double reach = (FScale.Maximum - v) / span * (marks + 1.0) + 1;
            const int last = reach >= marks ? marks : reach > 0 ? static_cast<int>(reach) : 0;
            bool any = false;
            int previous = 0;
            for (int k = 1; k <= last; ++k) {
                const double m = v + k * span / (marks + 1.0);
                // Written as a negated test so that a NaN is skipped as well.
                if (!(m >= FScale.Minimum && m <= FScale.Maximum)) continue;
                const int p = Pos(m);
                if (!any || p != previous) mark(p);
                any = true;
                previous = p;
            }
        }
        return;
    }
    for (int t = 1; t < count; ++t) MinorRun(FTicks[t - 1], double(FTicks[t]) - FTicks[t - 1], n, lo, hi, mark);
    // Continues the marks beyond the first and last tick, up to the axis ends, using the spacing
    // of the first pair. Ticks at 100, 150 and 200 with n = 4 add 90 to 60 on one side and 210 to
    // 240 on the other. A single tick gives no spacing, so nothing is drawn for it.
    if (count >= 2) {
        const double d = double(FTicks[1]) - FTicks[0];
        MinorRun(FTicks[0], -d, n, lo, hi, mark);
        MinorRun(FTicks[count - 1], d, n, lo, hi, mark);
    }
}

// Draws the axis line from start to end, which are z values on a depth axis and pixels along the
// axis otherwise. The saturating sums hold extreme positions at the int limits instead of
// overflowing.
void TAxisPainter::DrawLineSegment(int start, int end) {
    const TChartAxis& a = FAxis;
    const int z = a.DepthOffset();
    const int w = a.GetAxis()->GetWidth();
    const TPenLineMode mode = a.GetAxis()->GetLineMode();
    const bool other = a.GetOtherSide();
    // Takes its corners as left, top, right, bottom, while Cube wants left, right, top, bottom.
    // The vertical flag matters only to the cylinder.
    auto box = [&](int left, int top, int right, int bottom, int z0, int z1, bool vertical) {
        if (mode == lmCylinder) FCanvas->Cylinder(vertical, left, top, right, bottom, z0, z1, true);
        else FCanvas->Cube(left, right, top, bottom, z0, z1, true);
    };
    if (a.IsDepthAxis) {
        const int y = other ? SubSat(AddSat(FChart->ChartRect.Bottom, WallSize(FChart->BottomAxis())), z)
                            : SubSat(FChart->ChartRect.Top, z);
        if (mode == lmLine) FCanvas->ZLine3D(a.AxisLinePos, y, start, end);
        else box(SubSat(a.AxisLinePos, w), SubSat(y, w), AddSat(a.AxisLinePos, w), AddSat(y, w), start, end, false);
        return;
    }
    if (a.GetHorizontal()) {
        int y = a.AxisLinePos, from = start, to = end;
        // Away from the other side, the line moves out by the wall size and is lengthened by the
        // side walls: 50 to 400 with walls of 5 and 3 becomes 45 to 403.
        if (!other) {
            y = AddSat(y, a.FWallSize);
            from = SubSat(from, WallSize(FChart->LeftAxis()));
            to = AddSat(to, WallSize(FChart->RightAxis()));
        }
        if (mode == lmLine) FCanvas->HorizLine3D(from, to, y, z);
        else box(from, SubSat(y, w), to, AddSat(y, w), SubSat(z, w), AddSat(z, w), false);
    } else {
        const int x = other ? AddSat(a.AxisLinePos, a.FWallSize) : SubSat(a.AxisLinePos, a.FWallSize);
        // The end is extended by the bottom axis's wall on either side of the chart.
        const int to = AddSat(end, WallSize(FChart->BottomAxis()));
        if (mode == lmLine) FCanvas->VertLine3D(x, start, to, z);
        else box(SubSat(x, w), start, AddSat(x, w), to, SubSat(z, w), AddSat(z, w), true);
    }
}

void TAxisPainter::DrawTitle(int x, int y) {
    const TEntityScope entity(FCanvas, "title");
    TChartAxisTitle* title = FAxis.GetTitle();
    FCanvas->AssignFont(title->GetFont());
    FCanvas->SetBackMode(cbmTransparent);
    if (FAxis.IsDepthAxis) {
        FCanvas->SetTextAlign(FAxis.DepthAxisAlign());
        FCanvas->RotateLabel3D(x, y, FChart->Width3D / 2, title->GetCaption(), title->GetAngle());
        // The alignment was changed for this label only and goes back to 0 for whatever is drawn
        // next.
        FCanvas->SetTextAlign(0);
    } else {
        // The final false takes the place of FLabelsExponent, so that label setting doesn't affect
        // titles.
        DrawAxisLabel(x, y, title->GetAngle(), title->GetCaption(), title, 0, false);
    }
}

// --- drawing at explicit positions --------------------------------------------------------

void TChartAxis::CustomDrawStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, int aStartPos,
                                    int aEndPos) {
    // These positions remain in the axis after the drawing; only the grid's visibility is put
    // back.
    LabelsPos = aPosLabels;
    TitlePos = aPosTitle;
    AxisLinePos = aPosAxis;
    StartPixel = aStartPos;
    EndPixel = aEndPos;
    RecalcSizeCenter();
    // The grid is switched for this drawing only: no repaint may be asked for, so its handler
    // comes back last.
    const bool oldVisible = FGrid->GetVisible();
    // Locals are destroyed in reverse order, so the visibility is restored while the handler is
    // still null. Swapping these two declarations would break that.
    const TSavedValue handler(FGrid->OnChange, nullptr);
    const TScopeExit visible([&] { FGrid->SetVisible(oldVisible); });
    FGrid->SetVisible(gridVisible);
    // Passing false keeps the AxisLinePos set above from being recalculated.
    Draw(false);
}

void TChartAxis::CustomDraw(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible) {
    // Must run before StartPixel and EndPixel are read for the call below.
    InternalCalcPositions();
    CustomDrawStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, StartPixel, EndPixel);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible,
                                          double aMinimum, double aMaximum, double aIncrement, int aStartPos,
                                          int aEndPos) {
    // The fields are saved and written directly, and the scope exit puts them back even if the
    // drawing throws.
    const double oldMin = FMinimumValue, oldMax = FMaximumValue, oldIncrement = FIncrement;
    const bool oldAuto = FAutomatic, oldAutoMin = FAutomaticMinimum, oldAutoMax = FAutomaticMaximum;
    const double wMin = FScale.Minimum, wMax = FScale.Maximum;
    const TScopeExit restore([&] {
        FMinimumValue = oldMin;
        FMaximumValue = oldMax;
        FIncrement = oldIncrement;
        FAutomatic = oldAuto;
        FAutomaticMinimum = oldAutoMin;
        FAutomaticMaximum = oldAutoMax;
        FScale.Minimum = wMin;
        FScale.Maximum = wMax;
        // The range calculation is repeated after restoring, just as it was after the temporary
        // values were set, so its results don't outlast them.
        InternalCalcRange();
    });
    FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
    // Limits may come in either order: 10 and 0 give the range 0 to 10. A negative increment
    // becomes 0.
    FMinimumValue = std::min(aMinimum, aMaximum);
    FMaximumValue = std::max(aMinimum, aMaximum);
    FIncrement = std::max(0.0, aIncrement);
    FScale.Minimum = FMinimumValue;
    FScale.Maximum = FMaximumValue;
    InternalCalcRange();
    CustomDrawStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, aStartPos, aEndPos);
}

// Changes the value range only; the axis keeps its current start and end pixels.
void TChartAxis::CustomDrawMinMax(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, double aMinimum,
                                  double aMaximum, double aIncrement) {
    CustomDrawMinMaxStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, aMinimum, aMaximum, aIncrement,
                             StartPixel, EndPixel);
}
