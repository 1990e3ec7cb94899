// Drawing the walls: which are drawn behind the series, and each wall flat, blended, with a
// gradient or shadow, as a slab, with its picture.
#include <algorithm>

#include "Sources/Chart/CustomChart.h"
#include "platform/rtl/Rounding.h"

namespace {

// Null also when the wall has a picture object but no graphic in it; callers then draw no picture.
TGraphic* WallGraphic(TCustomChartWall* wall) {
    return wall->HasPicture() ? wall->GetPicture()->GetGraphic() : nullptr;
}

// A side wall stands at the plot's edge, a slab outward of it when it has a size. The right one
// reaches deeper: a pixel when thin, and behind the back wall (backDepth) as a slab. The canvas
// holds the wall's pen and brush.
void DrawSideWall(TChartWall* wall, bool right, int backDepth) {
    TCustomAxisPanel* chart = wall->Chart();
    TCanvas3D* canvas = chart->Canvas();
    const int width3D = chart->Width3D;
    int top = 0, bottom = 0;
    wall->CalcPositions(top, bottom);
    const int x = right ? chart->ChartRect.Right : chart->ChartRect.Left;
    TBlendScope blend;
    // Must precede the wall's own figure: it opens the blend for a translucent wall and paints the
    // gradient, then clears the brush so that the figure adds only its outline.
    wall->TryDrawWall(x, blend);
    const int size = wall->GetSize();
    if (size < 1) {
        canvas->RectangleZ(x, top, bottom, 0, right ? AddSat(width3D, 1) : width3D);
    } else {
        // Slabs grow away from the plot: size 5 gives 95 to 100 for a left wall at 100, and 400 to
        // 405 for a right wall at 400. The min and max below keep the cube's edges in order for
        // both.
        const int outer = right ? AddSat(x, size) : SubSat(x, size);
        canvas->Cube(std::min(x, outer), std::max(x, outer), top, bottom, 0, AddSat(width3D, backDepth),
                     wall->ApplyDark3D());
    }
    // The picture lies in the plane at x, so its horizontal extent is the depth from 0 to width3D.
    // It is drawn before the blend ends and so fades with the wall.
    if (TGraphic* graphic = WallGraphic(wall)) canvas->StretchDraw(TRect{0, top, width3D, bottom}, graphic, x, cpX);
    wall->DoEndBlending(blend);
}

}  // namespace

void TCustomChart::DrawWalls() {
    if (!ActiveSeriesUseAxis()) return;
    const bool walls = GetView3DWalls();
    const bool is3D = GetView3D();
    // The side and bottom walls need a 3D view, while the back wall is also drawn flat in 2D. A
    // right or back wall whose After test is true is passed over here, as is a left wall that goes
    // first.
    if (is3D && walls && FWalls->Right()->GetVisible() && !DrawRightWallAfter()) DrawRightWall();
    if (walls && FWalls->Back()->GetVisible() && !DrawBackWallAfter(Width3D)) DrawBackWall();
    if (is3D && walls) {
        if (FWalls->Left()->GetVisible() && !DrawLeftWallFirst()) DrawLeftWall();
        if (FWalls->Bottom()->GetVisible()) DrawBottomWall();
        if (DrawBackWallAfter(Width3D))
            for (TChartAxis* axis : {TopAxis(), BottomAxis()})
                if (IsAxisVisible(axis)) axis->Draw(true);
    }
}

void TCustomChart::PrepareWallCanvas(TCustomChartWall* wall) {
    TCanvas3D* canvas = Canvas();
    // Each wall method calls this before drawing, since DrawSideWall and the figures use whatever
    // pen and brush the canvas holds. A transparent wall keeps its outline but gets no fill.
    canvas->AssignVisiblePen(wall->GetPen());
    if (wall->GetTransparent()) canvas->Brush()->SetStyle(bsClear);
    else SetBrushCanvas(wall->GetColor(), wall->GetBrush(), GetBackColor());
}

void TCustomChart::DrawBackWall() {
    TChartBackWall* wall = FWalls->Back();
    TCanvas3D* canvas = Canvas();
    int top = 0, bottom = 0;
    wall->CalcPositions(top, bottom);
    TRect r{ChartRect.Left, top, ChartRect.Right, bottom};
    PrepareWallCanvas(wall);
    TBlendScope blend;
    TTeeShadow* shadow = wall->GetShadow();
    // A visible shadow of size 0 counts as none.
    const bool shadowShown = shadow->GetVisible() && shadow->GetSize() != 0;
    const bool gradient = !wall->GetTransparent() && wall->HasVisibleGradient();
    if (!GetView3D()) {
        // The flat wall is one pixel wider than the chart rectangle, and one taller only when it
        // runs to the full end position.
        r.Right = AddSat(r.Right, 1);
        if (wall->GetEndPosition() == 100) r.Bottom = AddSat(r.Bottom, 1);
        // The blend opens before shadow, gradient and outline, so all three fade together until
        // DoEndBlending closes it.
        if (wall->GetTransparency() > 0) blend.Begin(canvas, r, wall->GetTransparency());
        if (shadowShown) shadow->Draw(canvas, r);
        if (gradient) {
            wall->GetGradient()->Draw(canvas, r);
            canvas->Brush()->SetStyle(bsClear);
        }
        canvas->Rectangle(r);
    } else if (GetView3DWalls()) {
        // A back slab also reaches behind the left wall: left 100 with a left wall of 5 starts at
        // 95.
        if (wall->GetSize() > 0) r.Left = SubSat(r.Left, CalcWallSize(LeftAxis()));
        const bool orthogonal = GetView3DOptions()->GetOrthogonal();
        const bool fullRotation = canvas->SupportsFullRotation();
        const TRect projected = canvas->CalcRect3D(r, Width3D);
        TPoint corners[4];
        canvas->FourPointsFromRect(r, Width3D, corners);
        if (wall->GetTransparency() > 0) blend.Begin(canvas, projected, wall->GetTransparency());
        if (shadowShown) {
            // In an orthogonal view the projected wall is still a rectangle; otherwise shadow and
            // gradient need its separate corners.
            if (orthogonal) shadow->Draw(canvas, projected);
            else shadow->Draw(canvas, corners, 3);
        }
        if (gradient) {
            if (orthogonal) {
                wall->GetGradient()->Draw(canvas, projected);
            } else if (fullRotation) {
                // A fully rotating canvas takes the unprojected corners with their depth, while
                // the other canvases get corners already projected.
                const TPoint plane[4] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
                wall->GetGradient()->Draw(canvas, plane, Width3D);
            } else {
                wall->GetGradient()->Draw(canvas, corners);
            }
            // With the gradient painted, a filled figure would cover it. The brush is kept on a
            // fully rotating canvas.
            if (!fullRotation) canvas->Brush()->SetStyle(bsClear);
        }
        // Set again because drawing the shadow or gradient may have changed the pen.
        canvas->AssignVisiblePen(wall->GetPen());
        if (wall->GetSize() < 1) {
            canvas->RectangleWithZ(r, Width3D);
        } else {
            // The slab extends away from the plot for either sign of depth: size 5 gives 50 to 55,
            // or -50 to -55.
            const int size = Width3D < 0 ? -wall->GetSize() : wall->GetSize();
            canvas->Cube(r, Width3D, AddSat(Width3D, size), wall->ApplyDark3D());
        }
    } else {
        // Nothing is left open here, as both blends begin inside the other branches.
        return;
    }
    // The wall's own picture wins over the chart's background image, which appears here only when
    // it is set to lie inside the walls.
    if (WallGraphic(wall)) {
        wall->GetPicture()->Draw(this, r, Width3D);
    } else if (HasBackImage() && GetBackImageInside()) {
        TRect inside = r;
        // One pixel less on each side keeps the image off the wall's outline.
        if (wall->GetPen()->GetVisible()) InflateRect(inside, -1, -1);
        DrawBitmap(inside, Width3D);
    }
    wall->DoEndBlending(blend);
}

void TCustomChart::DrawLeftWall() {
    PrepareWallCanvas(FWalls->Left());
    DrawSideWall(FWalls->Left(), false, 0);
}

void TCustomChart::DrawRightWall() {
    TChartRightWall* wall = FWalls->Right();
    // Tests every condition itself, unlike DrawLeftWall and DrawBottomWall, which rely on their
    // caller.
    if (!wall->GetVisible() || !ActiveSeriesUseAxis() || !GetView3D() || !GetView3DWalls()) return;
    PrepareWallCanvas(wall);
    const TChartBackWall* back = FWalls->Back();
    // A visible back slab of 5 extends a right slab from depth 50 to 55, closing the corner; a
    // hidden back wall adds nothing.
    DrawSideWall(wall, true, back->GetVisible() ? back->GetSize() : 0);
}

void TCustomChart::DrawBottomWall() {
    TChartBottomWall* wall = FWalls->Bottom();
    TCanvas3D* canvas = Canvas();
    int y = ChartRect.Bottom;
    if (canvas->SupportsFullRotation()) y = AddSat(y, 1);
    int z0 = 0;
    // Start and end are percentages of the depth: with depth 50, start 20 gives z0 10 and end 80
    // gives z1 40.
    if (wall->GetStartPosition() != 0) z0 = RoundNearest(double(wall->GetStartPosition()) * Width3D * 0.01);
    int z1 = Width3D;
    if (wall->GetEndPosition() != 100)
        z1 = SubSat(Width3D, RoundNearest((100.0 - wall->GetEndPosition()) * Width3D * 0.01));
    int x0 = ChartRect.Left;
    TChartLeftWall* left = FWalls->Left();
    // The floor is lengthened to run under an auto-hiding left wall that is drawn first.
    if (left->GetVisible() && left->GetAutoHide() && DrawLeftWallFirst())
        x0 = SubSat(x0, CalcWallSize(LeftAxis()));
    const int x1 = ChartRect.Right;

    PrepareWallCanvas(wall);
    TBlendScope blend;
    // A transparent floor skips both blend and gradient, leaving its outline or slab edges and its
    // picture.
    if (!wall->GetTransparent()) {
        const TPoint corners[4] = {canvas->Calculate3DPosition(x0, y, z0), canvas->Calculate3DPosition(x1, y, z0),
                                   canvas->Calculate3DPosition(x1, y, z1), canvas->Calculate3DPosition(x0, y, z1)};
        if (wall->GetTransparency() > 0)
            blend.Begin(canvas, RectFromPolygon(corners, 3, 4), wall->GetTransparency());
        if (wall->HasVisibleGradient()) {
            wall->GetGradient()->Draw(canvas, corners);
            canvas->Brush()->SetStyle(bsClear);
        }
    }
    if (wall->GetSize() < 1)
        canvas->RectangleY(x0, y, x1, z0, z1);
    else
        canvas->Cube(x0, x1, y, AddSat(y, wall->GetSize()), z0, z1, wall->ApplyDark3D());
    // The picture lies flat at height y, with depth as its vertical extent.
    if (TGraphic* graphic = WallGraphic(wall)) canvas->StretchDraw(TRect{x0, z0, x1, z1}, graphic, y, cpY);
    wall->DoEndBlending(blend);
}
