#include <algorithm>
#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "platform/rtl/Rounding.h"

void TChartAxis::Draw(bool calcPosAxis) {
    if (!FParentChart) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    const TEntityScope entity(canvas, "axis");
    FIsDateTime = IsDateTime();
    const TRect& chartRect = FParentChart->ChartRect;
    if (calcPosAxis) AxisLinePos = ApplyPosition(GetRectangleEdge(chartRect), chartRect);
    if (FTitle->GetVisible() && !FTitle->GetCaption().empty()) {
        if (IsDepthAxis) DrawTitle(TitlePos, DepthAxisPos());
        else if (FHorizontal) DrawTitle(CenterPixel, TitlePos);
        else DrawTitle(TitlePos, CenterPixel);
    }
    FTickPos.clear();
    FAlternate = FHorizontal;
    if (FItems->Automatic) {
        FItems->Clear();
        FDrawStyle = CalcLabelStyle();
        if (FDrawStyle != talNone) {
            canvas->AssignFont(GetLabelsFont());
            FDrawIncrement = CalcIncrement();
            FDrawStep = dtNone;
            if (FIsDateTime && FExactDateTime && FIncrement != 0) {
                FDrawStep = FindDateTimeStep(FIncrement);
                if (FDrawStep != dtNone)
                    while (FDrawIncrement > DateTimeStep[FDrawStep] && FDrawStep != dtOneYear)
                        FDrawStep = static_cast<TDateTimeStep>(FDrawStep + 1);
            }
            const bool calendar = FDrawStep >= dtHalfMonth && FDrawStep <= dtOneYear;
            if ((FDrawIncrement > 0 || calendar) && FScale.Maximum >= FScale.Minimum) {
                switch (FDrawStyle) {
                    case talValue:
                        if (!DrawEventLabels()) {
                            if (FLogarithmic && FIncrement == 0) DrawLogLabels();
                            else DrawValueLabels();
                        }
                        break;
                    case talMark: DrawSeriesLabels(talMark); break;
                    case talText:
                        if (IsDepthAxis) DrawDepthLabels();
                        else DrawSeriesLabels(talText);
                        break;
                    default: break;
                }
            }
        }
    } else {
        DrawCustomItems();
    }

    // Ticks, grid and line reuse the positions the labels recorded.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    FWallSize = WallSize(this);
    if (FAxisPen->GetVisible()) {
        if (OnDrawAxisLine) {
            OnDrawAxisLine(this);
        } else {
            canvas->AssignVisiblePen(FAxisPen.get());
            if (FAxisPen->GetLineMode() != lmLine) {
                canvas->Pen()->SetStyle(psClear);
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(FAxisPen->GetColor());
            }
            DrawLineSegment(StartPixel, EndPixel);
        }
    }
    const bool is3D = FParentChart->GetView3D();
    if (FTicks->GetVisible()) {
        canvas->AssignVisiblePen(FTicks.get());
        for (int p : FTickPos) DrawTick(p, 1, FTickLength, is3D);
    }
    DrawGrids(static_cast<int>(FTickPos.size()));
    if (FTicksInner->GetVisible()) {
        canvas->AssignVisiblePen(FTicksInner.get());
        for (int p : FTickPos) DrawTick(p, -1, -FTickInnerLength, is3D);
    }
    if (!FTickPos.empty()) {
        if (FMinorTicks->GetVisible()) DrawMinor(false);
        if (FMinorGrid->GetVisible()) DrawMinor(true);
    }
    canvas->SetBackMode(cbmOpaque);
}

void TChartAxis::DrawTick(int pos, int s, int length, bool is3D) {
    TCanvas3D* canvas = FParentChart->Canvas();
    // The axis line may sit at the int range's end when the plot has no room left.
    auto at = [](int64_t v) { return ClampToInt(v); };
    const int64_t a = AxisLinePos, w = FWallSize;
    const int z = FPosZ;
    if (IsDepthAxis) {
        const int y = DepthAxisPos();
        if (FOtherSide) canvas->HorizLine3D(at(a + s), at(a + s + length), y, pos);
        else canvas->HorizLine3D(at(a - s), at(a - s - length), y, pos);
        return;
    }
    if (FHorizontal) {
        const int64_t from = FOtherSide ? a - s : a + s + w;
        const int64_t to = FOtherSide ? from - length : from + length;
        if (is3D) canvas->VertLine3D(pos, at(from), at(to), z);
        else canvas->DoVertLine(pos, at(from), at(to));
    } else {
        const int64_t from = FOtherSide ? a + s + w : a - s - w;
        const int64_t to = FOtherSide ? from + length : from - length;
        if (is3D) canvas->HorizLine3D(at(from), at(to), pos, z);
        else canvas->DoHorizLine(at(from), at(to), pos);
    }
}

void TChartAxis::DrawGrids(int numTicks) {
    if (BeforeDrawGrids) BeforeDrawGrids(this);
    if (!FGrid->GetVisible()) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->AssignVisiblePen(FGrid.get());
    if (FGrid->GetColor() == clDefault) canvas->Pen()->SetColor(clGray);
    const int every = std::max(1, FGrid->GetDrawEvery());
    numTicks = std::min(numTicks, static_cast<int>(FTickPos.size()));
    if (FGrid->GetCentered()) {
        for (int t = 1; t < numTicks; ++t)
            if (t % every == 0) DrawGridLine(RoundNearest((double(FTickPos[t]) + FTickPos[t - 1]) * 0.5));
    } else {
        for (int t = 0; t < numTicks; ++t)
            if (t % every == 0) DrawGridLine(FTickPos[t]);
    }
}

void TChartAxis::DrawGridLine(int pos) {
    if (!(std::min(StartPixel, EndPixel) < pos && pos < std::max(StartPixel, EndPixel))) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    const TRect& r = FParentChart->ChartRect;
    const int depth = FParentChart->Width3D;
    if (IsDepthAxis) {
        canvas->VertLine3D(r.Left, r.Top, r.Bottom, pos);
        canvas->HorizLine3D(r.Left, r.Right, r.Bottom, pos);
        return;
    }
    if (FParentChart->GetView3D()) {
        if (FParentChart->GetAxisBehind()) {
            if (!HideBackGrid) {
                if (FHorizontal) canvas->VertLine3D(pos, r.Top, r.Bottom, depth);
                else canvas->HorizLine3D(r.Left, r.Right, pos, depth);
            }
            const int zFrom = RoundNearest(FGrid->GetZPosition() * 0.01 * depth);
            if (!HideSideGrid && zFrom != depth) {
                if (FHorizontal) canvas->ZLine3D(pos, AxisLinePos, zFrom, depth);
                else canvas->ZLine3D(AxisLinePos, pos, zFrom, depth);
            }
        } else if (FHorizontal) {
            canvas->VertLine3D(pos, r.Top, r.Bottom, 0);
        } else {
            canvas->HorizLine3D(r.Left, r.Right, pos, 0);
        }
        return;
    }
    if (FHorizontal) canvas->DoVertLine(pos, r.Top + 1, r.Bottom);
    else canvas->DoHorizLine(r.Left + 1, r.Right, pos);
}

void TChartAxis::DrawMinor(bool grid) {
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->AssignVisiblePen(grid ? static_cast<TChartPen*>(FMinorGrid.get()) : FMinorTicks.get());
    const bool is3D = FParentChart->GetView3D();
    const int lo = std::min(StartPixel, EndPixel), hi = std::max(StartPixel, EndPixel);
    auto mark = [&](int p) {
        if (p <= lo || p >= hi) return;
        if (grid) DrawGridLine(p);
        else DrawTick(p, 1, FMinorTickLength, is3D);
    };
    const int n = FMinorTickCount;
    if (n <= 0) return;
    const int count = static_cast<int>(FTickPos.size());
    if (FLogarithmic) {
        const double base = FLogarithmicBase < 1 ? 1 / FLogarithmicBase : FLogarithmicBase;
        std::vector<double> seen;
        for (int t = 0; t < count; ++t) {
            const double v = CalcPosPoint(FTickPos[t]);
            if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
            seen.push_back(v);
            for (int k = 1; k <= n; ++k) {
                const double m = v + k * (v * base - v) / (n + 1);
                if (m >= FScale.Minimum && m <= FScale.Maximum) mark(CalcPosValue(m));
            }
        }
        return;
    }
    for (int t = 1; t < count; ++t) {
        const double d = double(FTickPos[t]) - FTickPos[t - 1];
        for (int k = 1; k <= n; ++k) mark(FTickPos[t - 1] + RoundNearest(k * d / (n + 1)));
    }
    if (count >= 2) {
        const double d = double(FTickPos[1]) - FTickPos[0];
        for (int k = 1; k <= n; ++k) {
            const int off = RoundNearest(k * d / (n + 1));
            mark(FTickPos[0] - off);
            mark(FTickPos[count - 1] + off);
        }
    }
}

void TChartAxis::DrawLineSegment(int start, int end) {
    TCanvas3D* canvas = FParentChart->Canvas();
    const int z = FPosZ;
    const int w = FAxisPen->GetWidth();
    const TPenLineMode mode = FAxisPen->GetLineMode();
    auto box = [&](int left, int top, int right, int bottom, int z0, int z1, bool vertical) {
        if (mode == lmCylinder) canvas->Cylinder(vertical, left, top, right, bottom, z0, z1, true);
        else canvas->Cube(left, right, top, bottom, z0, z1, true);
    };
    if (IsDepthAxis) {
        TChartAxis* bottom = FParentChart->BottomAxis();
        const int y = FOtherSide ? FParentChart->ChartRect.Bottom + WallSize(bottom) - FPosZ
                                 : FParentChart->ChartRect.Top - FPosZ;
        if (mode == lmLine) canvas->ZLine3D(AxisLinePos, y, start, end);
        else box(AxisLinePos - w, y - w, AxisLinePos + w, y + w, start, end, false);
        return;
    }
    if (FHorizontal) {
        int y = AxisLinePos, from = start, to = end;
        if (!FOtherSide) {
            y += FWallSize;
            from -= WallSize(FParentChart->LeftAxis());
            to += WallSize(FParentChart->RightAxis());
        }
        if (mode == lmLine) canvas->HorizLine3D(from, to, y, z);
        else box(from, y - w, to, y + w, z - w, z + w, false);
    } else {
        const int x = FOtherSide ? AxisLinePos + FWallSize : AxisLinePos - FWallSize;
        const int to = end + WallSize(FParentChart->BottomAxis());
        if (mode == lmLine) canvas->VertLine3D(x, start, to, z);
        else box(x - w, start, x + w, to, z - w, z + w, true);
    }
}

void TChartAxis::DrawTitle(int x, int y) {
    TCanvas3D* canvas = FParentChart->Canvas();
    const TEntityScope entity(canvas, "title");
    canvas->AssignFont(FTitle->GetFont());
    canvas->SetBackMode(cbmTransparent);
    if (IsDepthAxis) {
        canvas->SetTextAlign(DepthAxisAlign());
        canvas->RotateLabel3D(x, y, FParentChart->Width3D / 2, FTitle->GetCaption(), FTitle->GetAngle());
        canvas->SetTextAlign(0);
    } else {
        const TSavedValue exponent(FLabelsExponent, false);
        DrawAxisLabel(x, y, FTitle->GetAngle(), FTitle->GetCaption(), FTitle.get(), 0);
    }
}

// --- drawing at explicit positions --------------------------------------------------------

void TChartAxis::CustomDrawStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, int aStartPos,
                                    int aEndPos) {
    LabelsPos = aPosLabels;
    TitlePos = aPosTitle;
    AxisLinePos = aPosAxis;
    StartPixel = aStartPos;
    EndPixel = aEndPos;
    RecalcSizeCenter();
    // The grid is switched for this drawing only: no repaint may be asked for, so its handler
    // comes back last.
    const bool oldVisible = FGrid->GetVisible();
    const TSavedValue handler(FGrid->OnChange, nullptr);
    const TScopeExit visible([&] { FGrid->SetVisible(oldVisible); });
    FGrid->SetVisible(gridVisible);
    Draw(false);
}

void TChartAxis::CustomDraw(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible) {
    InternalCalcPositions();
    CustomDrawStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, StartPixel, EndPixel);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible,
                                          double aMinimum, double aMaximum, double aIncrement, int aStartPos,
                                          int aEndPos) {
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
        InternalCalcRange();
    });
    FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
    FMinimumValue = std::min(aMinimum, aMaximum);
    FMaximumValue = std::max(aMinimum, aMaximum);
    FIncrement = std::max(0.0, aIncrement);
    FScale.Minimum = FMinimumValue;
    FScale.Maximum = FMaximumValue;
    InternalCalcRange();
    CustomDrawStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, aStartPos, aEndPos);
}

void TChartAxis::CustomDrawMinMax(int aPosLabels, int aPosTitle, int aPosAxis, bool gridVisible, double aMinimum,
                                  double aMaximum, double aIncrement) {
    CustomDrawMinMaxStartEnd(aPosLabels, aPosTitle, aPosAxis, gridVisible, aMinimum, aMaximum, aIncrement,
                             StartPixel, EndPixel);
}
