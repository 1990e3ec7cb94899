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
// One animation step: the range covers 1/AnimatedZoomFactor of the way left to the target.
void Approach(TChartAxis* axis, double targetMin, double targetMax) {
    const double aMin = axis->GetMinimum(), aMax = axis->GetMaximum();
    axis->SetMinMax(aMin + (targetMin - aMin) / AnimatedZoomFactor, aMax - (aMax - targetMax) / AnimatedZoomFactor);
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
        LeftAxis()->SetMinMax(leftMin, leftMax);
        RightAxis()->SetMinMax(rightMin, rightMax);
    }
    if (horizontal) {
        TopAxis()->SetMinMax(topMin, topMax);
        BottomAxis()->SetMinMax(bottomMin, bottomMax);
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
            const double d = (r.Max - r.Min) * 0.5 * (1 - 100 / percent);
            r = {r.Min + d, r.Max - d};
        }
        return r;
    };
    const Range left = visible(LeftAxis()), right = visible(RightAxis());
    const Range top = visible(TopAxis()), bottom = visible(BottomAxis());
    DoZoom(top.Min, top.Max, bottom.Min, bottom.Max, left.Min, left.Max, right.Min, right.Max);
    Repaint();
}
