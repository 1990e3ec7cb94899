// Zooming the chart's axes to a rectangle or by a percentage, optionally in animated steps,
// and undoing it.
#include <cmath>

#include "Sources/Chart/CustomChart.h"

void TCustomChart::SaveScalesOnce() {
    if (!NoSavedScales) return;
    SavedScales = SaveScales();
    NoSavedScales = false;
}

void TCustomChart::ZoomRect(const TRect& rect) {
    TTeeZoom* zoom = GetZoom();
    zoom->X0 = rect.Left;
    zoom->Y0 = rect.Top;
    zoom->X1 = rect.Right;
    zoom->Y1 = rect.Bottom;
    CalcZoomPoints();
}

void TCustomChart::CalcZoomPoints() {
    TTeeZoom* zoom = GetZoom();
    zoom->Check();
    // The lower edge (Y1) gives the vertical minimum.
    DoZoom(TopAxis()->CalcPosPoint(zoom->X0), TopAxis()->CalcPosPoint(zoom->X1),
           BottomAxis()->CalcPosPoint(zoom->X0), BottomAxis()->CalcPosPoint(zoom->X1),
           LeftAxis()->CalcPosPoint(zoom->Y1), LeftAxis()->CalcPosPoint(zoom->Y0),
           RightAxis()->CalcPosPoint(zoom->Y1), RightAxis()->CalcPosPoint(zoom->Y0));
}

namespace {
// a moved 1/f of the way to b; ends across the doubles move by their shares, whose difference
// is finite.
double Toward(double a, double b, double f) {
    const double d = b - a;
    return std::isfinite(d) ? a + d / f : a + (b / f - a / f);
}

// A range that is no pair of numbers (from a scale across the doubles, or one that reached
// infinity) leaves the axis where it is, as a scroll does.
bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// One animation step: the range covers 1/AnimatedZoomFactor of the way left to the target.
void Approach(TChartAxis* axis, double targetMin, double targetMax) {
    if (!Finite(targetMin, targetMax)) return;
    axis->SetMinMax(Toward(axis->GetMinimum(), targetMin, AnimatedZoomFactor),
                    Toward(axis->GetMaximum(), targetMax, AnimatedZoomFactor));
}

void ZoomTo(TChartAxis* axis, double min, double max) {
    if (Finite(min, max)) axis->SetMinMax(min, max);
}
}  // namespace

void TCustomChart::DoZoom(double topMin, double topMax, double bottomMin, double bottomMax, double leftMin,
                          double leftMax, double rightMin, double rightMax) {
    SaveScalesOnce();
    TTeeZoom* zoom = GetZoom();
    const bool vertical = zoom->Direction != tzdHorizontal;
    const bool horizontal = zoom->Direction != tzdVertical;
    if (zoom->Animated) {
        for (int step = 1; step < zoom->AnimatedSteps; ++step) {
            if (vertical) {
                Approach(LeftAxis(), leftMin, leftMax);
                Approach(RightAxis(), rightMin, rightMax);
            }
            if (horizontal) {
                Approach(TopAxis(), topMin, topMax);
                Approach(BottomAxis(), bottomMin, bottomMax);
            }
            // Each step is shown before the next one is taken.
            Invalidate();
            Repaint();
        }
    }
    if (vertical) {
        ZoomTo(LeftAxis(), leftMin, leftMax);
        ZoomTo(RightAxis(), rightMin, rightMax);
    }
    if (horizontal) {
        ZoomTo(TopAxis(), topMin, topMax);
        ZoomTo(BottomAxis(), bottomMin, bottomMax);
    }
    Zoomed = true;
    if (OnZoom) OnZoom(this);
}

void TCustomChart::UndoZoom() {
    if (!NoSavedScales) {
        RestoreScales(SavedScales);
        NoSavedScales = true;
    }
    TCustomAxisPanel::UndoZoom();
}

void TCustomChart::ZoomPercent(double percent) {
    // A zoom by nothing, or by no finite amount, leaves the chart as it is.
    if (!(percent > 0) || !std::isfinite(percent)) return;
    const TTeeZoomDirection direction = GetZoom()->Direction;
    struct Range {
        double Min, Max;
    };
    const auto visible = [&](TChartAxis* axis) {
        const bool horizontal = axis->GetHorizontal();
        Range r{axis->CalcPosPoint(horizontal ? axis->StartPixel : axis->EndPixel),
                axis->CalcPosPoint(horizontal ? axis->EndPixel : axis->StartPixel)};
        const bool included = horizontal ? direction != tzdVertical : direction != tzdHorizontal;
        if (included) {
            // The centre stays; the range shrinks to 100/percent of itself.
            const double d = (r.Max * 0.5 - r.Min * 0.5) * (1 - 100 / percent);
            r = {r.Min + d, r.Max - d};
        }
        return r;
    };
    const Range left = visible(LeftAxis()), right = visible(RightAxis());
    const Range top = visible(TopAxis()), bottom = visible(BottomAxis());
    DoZoom(top.Min, top.Max, bottom.Min, bottom.Max, left.Min, left.Max, right.Min, right.Max);
    Repaint();
}
