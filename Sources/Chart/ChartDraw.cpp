// The chart's phases of the drawing pipeline: titles and legend, the walls rectangle, wall
// sizes and which side walls face the viewer.
#include <cstdlib>

#include "Sources/Chart/CustomChart.h"

// Draws what surrounds the series in two passes. DrawTitlesAndLegend(true) puts down the docked
// titles and legend, and the call with false adds the hand-placed ones and then the walls and axes
// that lie in front. Both passes go through DrawTitles, which picks titles by their
// CustomPosition, so one title belongs to one pass. CalcWallsRect takes the room for depth and
// walls out of ChartRect, and DrawWallFirst later projects the edges of that rectangle to decide
// which side walls go in front.
void TCustomChart::DrawTitles(bool customPositioned) {
    struct Entry {
        TChartTitle* Title;
        const char* Name;
    };
    const Entry titles[] = {{FTitle.get(), "title"}, {FSubTitle.get(), "subtitle"}, {FFoot.get(), "foot"},
                            {FSubFoot.get(), "subfoot"}};
    for (const Entry& e : titles) {
        if (e.Title->GetCustomPosition() != customPositioned) continue;
        const TEntityScope entity(Canvas(), e.Name);
        e.Title->DrawTitle();
    }
}

void TCustomChart::DrawTitlesAndLegend(bool beforeSeries) {
    {
        // The inner block ends the front-plane scope before DrawWallsAndAxesInFront runs, because
        // the walls and axes are placed in depth and not on the front plane.
        const TFrontPlaneScope frontPlane(Canvas());
        const bool legendCustom = FLegend->GetCustomPosition();
        if (beforeSeries) {
            if (!legendCustom && FLegend->ShouldDraw()) {
                // A side legend takes its width first, so the titles centre over what is left
                // beside it; a top or bottom legend sits between the titles and the plot.
                if (FLegend->Vertical()) {
                    FLegend->DrawLegend();
                    DrawTitles(false);
                } else {
                    DrawTitles(false);
                    FLegend->DrawLegend();
                }
            } else {
                DrawTitles(false);
            }
        } else {
            if (legendCustom && FLegend->ShouldDraw()) FLegend->DrawLegend();
            DrawTitles(true);
        }
    }
    if (!beforeSeries && ActiveSeriesUseAxis() && GetView3D()) DrawWallsAndAxesInFront();
}

void TCustomChart::DrawWallsAndAxesInFront() {
    if (DrawRightWallAfter()) {
        if (FWalls->Right()->ShouldDraw()) DrawRightWall();
        if (IsAxisVisible(RightAxis())) {
            // HideBackGrid is true for this one Draw only, so the axis drawn over the series does
            // not bring its back grid with it.
            const TSavedValue after(RightAxis()->HideBackGrid, true);
            RightAxis()->Draw(false);
        }
    }
    if (DrawLeftWallFirst()) {
        if (FWalls->Left()->ShouldDraw()) DrawLeftWall();
        if (IsAxisVisible(LeftAxis())) {
            const TSavedValue after(LeftAxis()->HideBackGrid, true);
            LeftAxis()->Draw(false);
        }
    }
    if (DrawBackWallAfter(Width3D)) {
        for (TChartAxis* axis : {TopAxis(), BottomAxis()}) {
            if (!IsAxisVisible(axis)) continue;
            const TSavedValue after(axis->HideSideGrid, true);
            axis->DrawGrids(static_cast<int>(axis->Ticks().size()));
        }
        if (FWalls->Back()->ShouldDraw()) DrawBackWall();
    }
}

// An axis other than the left, bottom and right ones, such as the top axis, gets the back wall's
// size. The result is 0 for a hidden wall and whenever 3D or the 3D walls are off.
int TCustomChart::CalcWallSize(TChartAxis* axis) {
    if (!GetView3D() || !GetView3DWalls()) return 0;
    TCustomChartWall* wall = FWalls->Back();
    if (axis == LeftAxis()) wall = FWalls->Left();
    else if (axis == BottomAxis()) wall = FWalls->Bottom();
    else if (axis == RightAxis()) wall = FWalls->Right();
    return wall->GetVisible() ? wall->GetSize() : 0;
}

void TCustomChart::CalcWallsRect() {
    CalcSize3DWalls();
    // The edges are summed in 64 bits so that very large wall or depth sizes cannot overflow an
    // int on the way.
    int64_t left = ChartRect.Left, top = ChartRect.Top, right = ChartRect.Right;
    // The sheared depth and the back wall stand beside and above the plot.
    if (GetView3D() && GetView3DOptions()->GetOrthogonal()) {
        const int64_t w = ActiveSeriesUseAxis() ? FWalls->Back()->GetSize() : 0;
        const int64_t d = std::llabs(int64_t(Width3D)) + w;
        // With Width3D 20, Height3D 10, a back wall of 5 and a visible right wall of 3, an angle
        // of 45 moves the right edge in by 20 + 5 + 3 + 1 = 29 and the top down by 15. From 91 on,
        // the same room is taken at the left.
        if (GetView3DOptions()->GetOrthoAngle() < 91) {
            right -= d;
            if (FWalls->Right()->GetVisible()) right -= int64_t(FWalls->Right()->GetSize()) + 1;
        } else {
            left += d;
            if (FWalls->Left()->GetVisible()) left += int64_t(FWalls->Left()->GetSize()) + 1;
        }
        top += w + std::llabs(int64_t(Height3D));
    }
    SetChartRect(left, top, right, ChartRect.Bottom);
}

bool TCustomChart::DrawWallFirst(int x) {
    TCanvas3D* canvas = Canvas();
    // No corner is projected here: the answer is true for both sides, which makes
    // DrawRightWallAfter false.
    if (canvas->SupportsFullRotation()) return true;
    const int bottom = AddSat(ChartRect.Bottom, CalcWallSize(BottomAxis()));
    const int depth = AddSat(FWalls->Back()->GetSize(), Width3D);
    // Three corners of the side wall, top front, bottom front and bottom back, are enough for
    // TeeCull to tell from their order on the screen which way the face turns.
    const TPoint p0 = canvas->Calculate3DPosition(x, ChartRect.Top, 0);
    const TPoint p1 = canvas->Calculate3DPosition(x, bottom, 0);
    const TPoint p2 = canvas->Calculate3DPosition(x, bottom, depth);
    return TeeCull(p0, p1, p2);
}
