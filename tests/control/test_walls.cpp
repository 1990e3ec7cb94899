// Walls: defaults, extent along the plot, visibility, and which walls are drawn behind the
// series and which in front of them for several views.
#include <string>
#include <vector>

#include "ControlTestSupport.h"

namespace {

// Names the wall each wall-shaped call draws, tagged with the phase in which it came.
class TWallRecorder : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Cube;
    // Must be set before anything is drawn: the overrides read the plot rectangle and the depth
    // through it.
    TCustomChart* Chart = nullptr;
    // Set by WallOrder before each stage and put in front of every recorded name.
    std::string Phase;
    std::vector<std::string> Calls;
    // The side is told by position alone: a call at the plot's left edge is the left wall, any
    // other is noted as the right one. Like the other overrides it then calls the base class, so
    // the walls are still painted and their pixels can be tested.
    void RectangleZ(int left, int top, int bottom, int z0, int z1) override {
        Calls.push_back(Phase + (left == Chart->ChartRect.Left ? " left" : " right"));
        TTeeCanvas3D::RectangleZ(left, top, bottom, z0, z1);
    }
    void RectangleY(int left, int top, int right, int z0, int z1) override {
        Calls.push_back(Phase + " bottom");
        TTeeCanvas3D::RectangleY(left, top, right, z0, z1);
    }
    void RectangleWithZ(const TRect& rect, int z) override {
        // Only a rectangle at full depth is the back wall; those at other depths are drawn without
        // being noted.
        if (z == Chart->Width3D) Calls.push_back(Phase + " back");
        TTeeCanvas3D::RectangleWithZ(rect, z);
    }
};

class WallTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The canvas gets its chart before it is handed over, so that no call can reach an
        // override while the pointer is null. The fixture keeps Recorder to read the calls and
        // does not delete it.
        Recorder = new TWallRecorder();
        Recorder->Chart = Chart;
        Chart->SetInternalCanvas(Recorder);
        // Axes are not laid out by these passes.
        Chart->SetAxisVisible(false);
        // A fresh chart hides its right wall, as Defaults checks. With it shown, all four walls
        // can appear in the recorded order.
        Chart->GetRightWall()->SetVisible(true);
    }
    // The chart's phases around the series, as the drawing pipeline runs them.
    std::vector<std::string> WallOrder() {
        // The recorder lives through the whole test, so without this a second call would also
        // return the walls of the first.
        Recorder->Calls.clear();
        DrawWith([this](TControlChart* c) {
            // A wall drawn before DrawWalls would be noted as "? ..." and fail the comparison,
            // since no expected order contains that tag.
            Recorder->Phase = "?";
            c->DrawTitlesAndLegend(true);
            // Titles and legend may shrink the plot, so the wall rectangle follows them, and the
            // projection, which is given the plot rectangle, follows both.
            c->CalcWallsRect();
            c->Canvas()->Projection(c->Width3D, c->ChartBounds, c->ChartRect);
            Recorder->Phase = "behind";
            c->DrawWalls();
            Recorder->Phase = "front";
            // The second call, with false, is the stage after the series; the walls that cover
            // them are drawn here.
            c->DrawTitlesAndLegend(false);
        });
        return Recorder->Calls;
    }
    void View(double rotation, double elevation) {
        TView3DOptions* v = Chart->GetView3DOptions();
        // Rotation and elevation are tested without the orthogonal view, which Ortho switches back
        // on.
        v->SetOrthogonal(false);
        v->SetRotation(rotation);
        v->SetElevation(elevation);
    }
    void Ortho(int angle) {
        Chart->GetView3DOptions()->SetOrthogonal(true);
        Chart->GetView3DOptions()->SetOrthoAngle(angle);
    }
    TWallRecorder* Recorder = nullptr;
};

using Order = std::vector<std::string>;

}  // namespace

TEST_F(WallTest, Defaults) {
    TChartWalls* w = Chart->GetWalls();
    // Red is the lowest byte of a TColor, so 0x80FFFF is RGB(255, 255, 128), the value the pixel
    // tests look for.
    EXPECT_EQ(w->Left()->GetColor(), TColor(0x80FFFF));
    EXPECT_EQ(w->Bottom()->GetColor(), clWhite);
    EXPECT_EQ(w->Back()->GetColor(), clSilver);
    EXPECT_TRUE(w->Back()->GetTransparent());
    EXPECT_FALSE(w->Back()->GetShadow()->GetVisible());
    EXPECT_EQ(w->Back()->GetShadow()->GetColor(), clGray);
    EXPECT_EQ(w->Right()->GetColor(), clSilver);
    // The right wall is left out because its visibility differs by default. The casts give the
    // list one element type.
    for (TCustomChartWall* wall : {static_cast<TCustomChartWall*>(w->Left()), static_cast<TCustomChartWall*>(w->Back()),
                                   static_cast<TCustomChartWall*>(w->Bottom())}) {
        EXPECT_TRUE(wall->GetVisible());
        EXPECT_TRUE(wall->GetDark3D());
        EXPECT_EQ(wall->GetEndPosition(), 100);
        EXPECT_EQ(wall->GetStartPosition(), 0);
        EXPECT_EQ(wall->GetSize(), 0);
        EXPECT_FALSE(wall->GetAutoHide());
    }
    // The fixture has already shown its own right wall, so the default has to be read from a chart
    // that SetUp never touched.
    TOwnedPtr<TChart> fresh(new TChart(nullptr));
    EXPECT_FALSE(fresh->GetRightWall()->GetVisible());
}

TEST_F(WallTest, StartAndEndPositionCoverPartOfThePlotHeight) {
    Chart->ChartRect = {10, 100, 200, 300};
    TChartLeftWall* left = Chart->GetLeftWall();
    int top = 0, bottom = 0;
    // Positions are percentages of the plot's height counted from the top: 100 + 50% of 200 = 200,
    // while the end stays at 100%, which is 300.
    left->SetStart(50);
    left->CalcPositions(top, bottom);
    EXPECT_EQ(top, 200);
    EXPECT_EQ(bottom, 300);
    left->SetStart(0);
    // The same sum for the other edge: the start is back at 0%, so top is 100, and the end at 50%
    // gives 200.
    left->SetEnd(50);
    left->CalcPositions(top, bottom);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(bottom, 200);
}

TEST_F(WallTest, WallsVisibleIsTheChartsView3DWalls) {
    Chart->GetWalls()->SetVisible(false);
    EXPECT_FALSE(Chart->GetView3DWalls());
    EXPECT_FALSE(Chart->GetLeftWall()->ShouldDraw());
    // Each wall's own visibility is still on, the right one included, yet none is drawn: the
    // common switch overrules them.
    EXPECT_EQ(WallOrder(), Order{});
    Chart->SetView3DWalls(true);
    EXPECT_TRUE(Chart->GetWalls()->GetVisible());
    EXPECT_TRUE(Chart->GetLeftWall()->ShouldDraw());
}

TEST_F(WallTest, BehindAndInFrontOfTheSeriesByView) {
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        // Compared as a whole sequence, so a wall that is missing, extra, out of order or in the
        // wrong stage fails the case.
        Order Expected;
    };
    const Case cases[] = {
        // Depth runs up and right: the right wall covers the series.
        {"rotation 345, elevation 345", [this] { View(345, 345); },
         {"behind back", "behind left", "behind bottom", "front right"}},
        // Depth runs up and left: the left wall covers the series.
        {"rotation 45, elevation 345", [this] { View(45, 345); },
         {"behind right", "behind back", "behind bottom", "front left"}},
        // Seen from behind, the back wall is nearest (the side walls are edge-on here).
        {"rotation 180, elevation 0",
         [this] {
             View(180, 0);
             Chart->GetLeftWall()->SetVisible(false);
             Chart->GetRightWall()->SetVisible(false);
         },
         {"behind bottom", "front back"}},
        {"orthogonal 45", [this] { Ortho(45); }, {"behind back", "behind left", "behind bottom", "front right"}},
        {"orthogonal 135", [this] { Ortho(135); },
         {"behind right", "behind back", "behind bottom", "front left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one chart and the rotation 180 case hides both side walls, so they are
        // shown again before each Setup, which may then hide them.
        Chart->GetLeftWall()->SetVisible(true);
        Chart->GetRightWall()->SetVisible(true);
        c.Setup();
        EXPECT_EQ(WallOrder(), c.Expected);
    }
}

TEST_F(WallTest, AutoHideWallIsDrawnBehindButNeverInFront) {
    // Auto-hide drops a wall only where it would cover the series. At 45 degrees that is the right
    // wall and at 135 the left one, so each order below is the matching one of the view test
    // without its "front" entry.
    Chart->GetLeftWall()->SetAutoHide(true);
    Chart->GetRightWall()->SetAutoHide(true);
    // ShouldDraw is false although the wall still appears behind the series below, so it alone
    // does not tell whether a wall gets painted.
    EXPECT_FALSE(Chart->GetLeftWall()->ShouldDraw());
    Ortho(45);
    EXPECT_EQ(WallOrder(), (Order{"behind back", "behind left", "behind bottom"}));
    Ortho(135);
    EXPECT_EQ(WallOrder(), (Order{"behind right", "behind back", "behind bottom"}));
}

TEST_F(WallTest, NoWallsForSeriesWithoutAxesButAroundAnEmptyPlot) {
    Ortho(45);
    // With no series yet, all four walls are drawn; adding one series without axes removes them
    // all.
    EXPECT_EQ(WallOrder().size(), 4u);
    AddSeries(false);
    EXPECT_EQ(WallOrder(), Order{});
}

TEST_F(WallTest, KeyPixelsOfTheWallFaces) {
    Ortho(45);
    Chart->SetColor(TColor(RGB(200, 220, 240)));
    TPoint left, bottom, back, outside;
    // Used twice, before and after the back wall turns opaque. Each run writes the sample points
    // again through the captured references.
    auto draw = [&] {
        return DrawWith([&](TControlChart* c) {
            // The panel goes first because the transparent back wall has to show it.
            c->PanelPaint(c->ChartBounds);
            c->CalcWallsRect();
            c->Canvas()->Projection(c->Width3D, c->ChartBounds, c->ChartRect);
            c->DrawWalls();
            c->DrawTitlesAndLegend(false);
            const TRect& r = c->ChartRect;
            const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2, midZ = c->Width3D / 2;
            // The points are projected while the canvas still holds this pass's projection. Half
            // the height and half the depth put the point in the middle of the face, away from its
            // edges.
            left = c->Canvas()->Calculate3DPosition(r.Left, midY, midZ);
            bottom = c->Canvas()->Calculate3DPosition(midX, r.Bottom, midZ);
            back = c->Canvas()->Calculate3DPosition(midX, midY, c->Width3D);
            // Right of the plot by the whole depth and 8 pixels more, which is beyond the right
            // wall however far the depth shifts it.
            outside = {r.Right + c->Width3D + 8, midY};
        });
    };
    auto b = draw();
    EXPECT_EQ(PixelAt(b.get(), left.X, left.Y), TColor(RGB(255, 255, 128)));
    EXPECT_EQ(PixelAt(b.get(), bottom.X, bottom.Y), clWhite);
    // The transparent back wall shows the panel behind it; once opaque it is silver.
    EXPECT_EQ(PixelAt(b.get(), back.X, back.Y), TColor(RGB(200, 220, 240)));
    Chart->GetBackWall()->SetTransparent(false);
    b = draw();
    EXPECT_EQ(PixelAt(b.get(), back.X, back.Y), clSilver);
    // The right wall, in front, is silver too; past it the panel.
    EXPECT_EQ(PixelAt(b.get(), outside.X, outside.Y), TColor(RGB(200, 220, 240)));
}

TEST_F(WallTest, FlatChartDrawsTheBackWallAsARectangle) {
    Chart->SetView3D(false);
    Chart->SetColor(TColor(RGB(200, 220, 240)));
    Chart->GetBackWall()->SetTransparent(false);
    Chart->GetBackWall()->SetColor(clYellow);
    TRect r;
    auto b = DrawWith([&](TControlChart* c) {
        c->PanelPaint(c->ChartBounds);
        c->CalcWallsRect();
        // No projection is set up before this, unlike in the 3-D tests.
        c->DrawWalls();
        c->DrawTitlesAndLegend(false);
        r = c->ChartRect;
    });
    // The flat wall comes through none of the calls the recorder notes, so the pixels below are
    // what shows that it was drawn.
    EXPECT_EQ(Recorder->Calls, Order{});
    EXPECT_EQ(PixelAt(b.get(), r.Left, r.Top), clBlack);
    // The frame is one pixel wide, so the fill begins at the next pixel inward.
    EXPECT_EQ(PixelAt(b.get(), r.Left + 1, r.Top + 1), clYellow);
    EXPECT_EQ(PixelAt(b.get(), r.Right - 1, r.Bottom - 1), clYellow);
    // The frame reaches one pixel past the right and bottom edges.
    EXPECT_EQ(PixelAt(b.get(), r.Right, r.Bottom), clBlack);
    EXPECT_EQ(PixelAt(b.get(), r.Right + 2, r.Bottom + 2), TColor(RGB(200, 220, 240)));
}

namespace {

// The caller owns the bitmap. It has to have its size before the fill, or there would be nothing
// to paint.
std::unique_ptr<TBitmap> SolidBitmap(TColor colour) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(pf24bit);
    b->SetSize(4, 4);
    b->Canvas()->Brush()->SetColor(colour);
    b->Canvas()->FillRect(TRect{0, 0, 4, 4});
    return b;
}

// Shift 0 gives red, 8 green and 16 blue. For RGB(200, 220, 240), Channel(c, 16) is 240. The mask
// drops whatever lies above the chosen byte.
int Channel(TColor c, int shift) { return int((uint32_t(c) >> shift) & 0xFF); }

}  // namespace

TEST_F(WallTest, BackWallFillsOfTheFlatChart) {
    const TColor panel = RGB(200, 220, 240);
    struct Case {
        const char* Name;
        std::function<void(TCustomChart*)> Setup;
        // Runs after the drawing, with the plot rectangle of that same pass.
        std::function<void(TBitmap*, const TRect&)> Check;
    };
    const Case cases[] = {
        {"top-bottom gradient: the end colour on top, the start colour below",
         [](TCustomChart* c) {
             TTeeGradient* g = c->GetBackWall()->GetGradient();
             g->SetStartColor(clRed);
             g->SetEndColor(clBlue);
             g->SetDirection(gdTopBottom);
             g->SetVisible(true);
         },
         [](TBitmap* b, const TRect& r) {
             const TColor top = PixelAt(b, (r.Left + r.Right) / 2, r.Top + 3);
             const TColor bottom = PixelAt(b, (r.Left + r.Right) / 2, r.Bottom - 3);
             // The samples lie three pixels inside the edges, where the blend is near but not
             // exactly at its end colour, hence bounds instead of equality.
             EXPECT_GT(Channel(top, 16), 200);
             EXPECT_LT(Channel(top, 0), 50);
             EXPECT_GT(Channel(bottom, 0), 200);
             EXPECT_LT(Channel(bottom, 16), 50);
         }},
        {"half transparent red over the panel",
         [](TCustomChart* c) {
             c->GetBackWall()->SetColor(clRed);
             c->GetBackWall()->SetTransparency(50);
         },
         [](TBitmap* b, const TRect& r) {
             const TColor mixed = PixelAt(b, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
             // Half of each colour: red (255 + 200) / 2 = 227, green 220 / 2 = 110, blue 240 / 2 =
             // 120. The tolerance of 2 allows for rounding in the blend.
             EXPECT_NEAR(Channel(mixed, 0), (255 + 200) / 2, 2);
             EXPECT_NEAR(Channel(mixed, 8), 220 / 2, 2);
             EXPECT_NEAR(Channel(mixed, 16), 240 / 2, 2);
         }},
        {"the wall's picture",
         [](TCustomChart* c) {
             // This bitmap is destroyed when Setup returns, before the chart is drawn, so the
             // picture has to do without it by then.
             auto green = SolidBitmap(clLime);
             c->GetBackWall()->GetPicture()->SetGraphic(green.get());
         },
         [](TBitmap* b, const TRect& r) {
             EXPECT_EQ(PixelAt(b, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clLime);
         }},
        {"the panel's picture inside the walls",
         [](TCustomChart* c) {
             auto green = SolidBitmap(clLime);
             c->GetBackImage()->SetGraphic(green.get());
             c->SetBackImageInside(true);
             // Undoes the opaque wall the loop sets for every case; an opaque fill would hide the
             // picture under it.
             c->GetBackWall()->SetTransparent(true);
         },
         [panel](TBitmap* b, const TRect& r) {
             EXPECT_EQ(PixelAt(b, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clLime);
             EXPECT_EQ(PixelAt(b, r.Left + 1, r.Top + 1), clLime);
             // Three pixels outside the corner the plain panel colour remains, so the picture
             // stops at the plot.
             EXPECT_EQ(PixelAt(b, r.Left - 3, r.Top - 3), panel);
         }},
        {"a shadow below and right of the wall",
         [](TCustomChart* c) {
             TTeeShadow* s = c->GetBackWall()->GetShadow();
             s->SetVisible(true);
             s->SetSize(6);
             // A smooth shadow would blend its edge with the panel; a hard one can be compared
             // exactly. With a size of 6, the sample 4 pixels past the corner falls inside it and
             // clear of the frame.
             s->SetSmooth(false);
             s->SetColor(clBlack);
         },
         [](TBitmap* b, const TRect& r) { EXPECT_EQ(PixelAt(b, r.Right + 4, r.Bottom + 4), clBlack); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gradient, picture, transparency and shadow would otherwise carry over into the next
        // case.
        TearDown();
        SetUp();
        Chart->SetView3D(false);
        Chart->SetColor(panel);
        // Set before Setup, so that a case can choose transparency again.
        Chart->GetBackWall()->SetTransparent(false);
        c.Setup(Chart);
        TRect r;
        auto b = DrawWith([&](TControlChart* chart) {
            chart->PanelPaint(chart->ChartBounds);
            chart->CalcWallsRect();
            chart->DrawWalls();
            r = chart->ChartRect;
        });
        c.Check(b.get(), r);
    }
}

TEST_F(WallTest, ThickWallsAreSlabsOutsideThePlot) {
    Ortho(45);
    // A slab 6 pixels thick reaches from the plot's edge to 6 pixels outside it, so the samples 3
    // pixels out fall in its middle. A wall of the default size 0 would leave the panel colour
    // there.
    Chart->GetLeftWall()->SetSize(6);
    Chart->GetBottomWall()->SetSize(6);
    TRect r;
    auto b = DrawWith([&](TControlChart* c) {
        c->PanelPaint(c->ChartBounds);
        c->CalcWallsRect();
        c->Canvas()->Projection(c->Width3D, c->ChartBounds, c->ChartRect);
        c->DrawWalls();
        r = c->ChartRect;
    });
    // Front faces of the slabs at depth 0, in the walls' colours.
    EXPECT_EQ(PixelAt(b.get(), r.Left - 3, (r.Top + r.Bottom) / 2), TColor(RGB(255, 255, 128)));
    EXPECT_EQ(PixelAt(b.get(), (r.Left + r.Right) / 2, r.Bottom + 3), clWhite);
}
