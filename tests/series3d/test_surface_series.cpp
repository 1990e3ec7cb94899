// The surface: cell loops and order for the rotations, depth sorting, the colour corner,
// holes, smooth palette, transparency, frames, the hit test and drawn pixels.
#include <cmath>
#include <cstdlib>

#include "Series3DTestSupport.h"
#include "platform/graphics/Png.h"

namespace {

using Cell = TLoggingSurface::Cell;

// S is null until a test creates a series, and CellsAt, MakeGrid and Quad all work on it. Cells
// logs the visits to cells as base X, base Z, step in X and step in Z, while Recorder logs what
// reached the canvas. The two can differ, because a visited cell may leave nothing drawn.
class SurfaceTest : public Series3DTest {
protected:
    // Cells drawn by a 4 x 3 grid at a view.
    std::vector<Cell> CellsAt(int rotation, int perspective, bool orthogonal = false) {
        // The projection, view and logs are set before Paint, so the returned cells and the
        // recorder's log belong to this one paint. Without the two clears, a test calling CellsAt
        // several times would count earlier paints too.
        Surface->GetView3DOptions()->SetOrthogonal(orthogonal);
        SetView(rotation, 345, perspective);
        S->Cells.clear();
        Recorder->ClearLog();
        Paint();
        return S->Cells;
    }
    void MakeGrid(int numX, int numZ) {
        S = NewSurface();
        FillGrid(S, numX, numZ, [](int x, int z) { return x + z; });
    }
    // The projected quadrilateral of the cell based at (x, z) with the cell steps of a paint
    // at the current view, or those of the hit test's front-to-back walk.
    std::vector<TPoint> Quad(int x, int z, bool frontFirst = false) {
        // The steps are worked out afresh from the current view, so a test must set its view
        // before asking. Negating ZStep makes the same base cell reach to the row on its other
        // side: at steps -1, -1 the base (2, 2) spans rows 1 and 2, with frontFirst rows 2 and 3.
        TSurfaceSeries::TCellLoops loops;
        S->CellsOrientation(loops);
        if (frontFirst) loops.ZStep = -loops.ZStep;
        TSurfacePass pass(*S, loops);
        // An empty vector means that one of the four corners has no point, so callers check the
        // size before they index the result.
        if (!pass.FourGridIndex(x, z)) return {};
        TPoint p[4];
        // Corners 0 and 2 supply the two depths of the cell, one for each of its rows.
        pass.PointsTo2D(S->CalcZPos(pass.CellCorners[0]), S->CalcZPos(pass.CellCorners[2]), p);
        return {p, p + 4};
    }
    static TPoint Centre(const std::vector<TPoint>& q) {
        return {(q[0].X + q[1].X + q[2].X + q[3].X) / 4, (q[0].Y + q[1].Y + q[2].Y + q[3].Y) / 4};
    }
    TLoggingSurface* S = nullptr;
};

TEST_F(SurfaceTest, Defaults) {
    auto* s = NewSurface<TSurfaceSeries>();
    EXPECT_FALSE(s->GetWireFrame());
    EXPECT_FALSE(s->GetDotFrame());
    EXPECT_FALSE(s->GetHideCells());
    EXPECT_FALSE(s->GetFastBrush());
    EXPECT_EQ(s->GetSideBrush()->GetStyle(), bsClear);
    EXPECT_FALSE(s->GetSideLines()->GetVisible());
    EXPECT_EQ(s->GetTransparency(), 0);
    EXPECT_FALSE(s->GetWaterFall());
    EXPECT_TRUE(s->GetWaterLines()->GetVisible());
    // Sides need either a visible side brush or visible side lines. The defaults checked above
    // have neither.
    EXPECT_FALSE(s->ShouldDrawSides());
    EXPECT_EQ(s->GetEditorClass(), "TSurfaceSeriesEditor");
}

TEST_F(SurfaceTest, CellOrderFollowsTheRotation) {
    // A 4 x 3 grid has 3 x 2 = 6 cells. With a step of -1 the base is the higher corner, so {2, 3,
    // -1, -1} spans columns 1 to 2 and rows 2 to 3. With a step of 1 the same column pair is based
    // at 1.
    MakeGrid(4, 3);
    // Far rows first; the columns in drawing direction.
    EXPECT_EQ(CellsAt(345, 15), (std::vector<Cell>{{2, 3, -1, -1}, {2, 2, -1, -1}, {3, 3, -1, -1}, {3, 2, -1, -1},
                                                   {4, 3, -1, -1}, {4, 2, -1, -1}}));
    EXPECT_EQ(CellsAt(165, 15), (std::vector<Cell>{{3, 1, 1, 1}, {3, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1},
                                                  {1, 1, 1, 1}, {1, 2, 1, 1}}));
    // Straight on with perspective: the columns from both ends inwards.
    EXPECT_EQ(CellsAt(0, 15), (std::vector<Cell>{{3, 3, 1, -1}, {3, 2, 1, -1}, {1, 3, 1, -1}, {1, 2, 1, -1},
                                                {2, 3, 1, -1}, {2, 2, 1, -1}}));
    // The X step is 1 here, so base 3 spans columns 3 to 4 and base 1 spans 1 to 2. The middle
    // pair, base 2, comes last and so lies over both its neighbours.
    EXPECT_EQ(S->Columns(), (std::vector<int>{3, 1, 2}));
    Surface->BottomAxis()->SetInverted(true);
    CellsAt(0, 15);
    // Base 4 has no column to its right, so the X step must now be -1. The bases 2, 4, 3 stand for
    // the pairs 1-2, 3-4 and 2-3: the ends still come first and the middle last, but the walk
    // starts from the other end.
    EXPECT_EQ(S->Columns(), (std::vector<int>{2, 4, 3})) << "drawing forward";
    Surface->BottomAxis()->SetInverted(false);
    CellsAt(0, 15, true);
    EXPECT_EQ(S->Columns(), (std::vector<int>{2, 4, 3})) << "orthogonal at 45 degrees draws forward";
    CellsAt(0, 0);
    EXPECT_EQ(S->Columns(), (std::vector<int>{3, 2, 1})) << "no perspective: grid order";
    // CellsAt cleared the log, so these are the planes of the last paint alone, one for each of
    // the six cells.
    EXPECT_EQ(Recorder->Planes.size(), 6u);
}

TEST_F(SurfaceTest, ShortGridsDrawNothingAndEnd) {
    // Two points in a single column give no cell with four corners. The three rotations cover the
    // different column walks, including the one from both ends inwards, which must stop even when
    // there is no pair of columns to visit.
    S = NewSurface();
    S->AddXYZ(1, 1, 1);
    S->AddXYZ(1, 2, 2);
    for (int r : {0, 165, 345}) {
        CellsAt(r, 15);
        EXPECT_TRUE(S->Cells.empty()) << r;
    }
}

TEST_F(SurfaceTest, HideCellsSortsByDepthNearStraightViews) {
    MakeGrid(4, 3);
    S->SetHideCells(true);
    // The lambda reads S->Cells when it is called, so it reports the latest CellsAt and not the
    // state at its definition.
    auto zs = [&]() {
        std::vector<int> z;
        for (const Cell& c : S->Cells) z.push_back(c.Z);
        return z;
    };
    for (int r : {20, 340}) {
        CellsAt(r, 15);
        // Sorting groups the cells by row across all three columns. Unsorted, the rows would
        // alternate as 3, 2 within each column, as the check at 45 degrees shows.
        EXPECT_EQ(zs(), (std::vector<int>{3, 3, 3, 2, 2, 2})) << r;
    }
    CellsAt(180, 15);
    EXPECT_EQ(zs(), (std::vector<int>{1, 1, 1, 2, 2, 2})) << "seen from behind: nearest Z last";
    Surface->DepthAxis()->SetInverted(true);
    CellsAt(180, 15);
    EXPECT_EQ(zs(), (std::vector<int>{3, 3, 3, 2, 2, 2})) << "an inverted depth axis flips the sort";
    Surface->DepthAxis()->SetInverted(false);
    CellsAt(45, 15);
    EXPECT_EQ(zs(), (std::vector<int>{3, 2, 3, 2, 3, 2})) << "grid order at 45";
}

// Many equal keys and missing cells must neither hang nor lose cells.
TEST_F(SurfaceTest, DepthSortOfALargeGridWithHoles) {
    S = NewSurface();
    // The condition leaves out every eleventh Z in each column, for example (1, 5), where 7 + 15 =
    // 22 divides by 11. One missing point can take up to four cells with it, since each cell needs
    // all of its corners.
    for (int x = 1; x <= 60; ++x)
        for (int z = 1; z <= 60; ++z)
            if ((x * 7 + z * 3) % 11 != 0) S->AddXYZ(x, x % 5, z);
    S->SetHideCells(true);
    CellsAt(20, 15);
    size_t complete = 0;
    TCellCorners corners;
    // With steps of -1 the bases run from 2 to 60, so each of the 59 x 59 possible cells is asked
    // about exactly once. The true results add up to the number of complete cells.
    for (int x = 2; x <= 60; ++x)
        for (int z = 2; z <= 60; ++z) complete += S->ExistFourGridIndex(x, z, -1, -1, corners);
    // Comparing the totals catches both lost and doubled cells. The order check that follows would
    // pass on a shortened list.
    EXPECT_EQ(S->Cells.size(), complete);
    // Equal neighbours are allowed, because whole rows share one Z. Only a rise from one cell to
    // the next breaks the far-to-near order.
    for (size_t i = 1; i < S->Cells.size(); ++i) ASSERT_GE(S->Cells[i - 1].Z, S->Cells[i].Z);
}

TEST_F(SurfaceTest, ColourCornerIsTheSameCellCornerAtEveryRotation) {
    S = NewSurface();
    S->AddXYZ(1, 0, 1, "", clRed);
    S->AddXYZ(2, 1, 1, "", clLime);
    S->AddXYZ(1, 2, 2, "", clBlue);  // lower X, higher Z
    S->AddXYZ(2, 3, 2, "", clYellow);
    // The base corner moves with the steps: at 345 it is (2, 2), at 165 it is (1, 1). The colour
    // must still come from (1, 2), so it cannot simply be taken from the base, and four different
    // colours show which corner was used.
    for (int r : {345, 165, 0, 200}) {
        Recorder->ClearLog();
        CellsAt(r, 15);
        ASSERT_EQ(Recorder->Planes.size(), 1u) << r;
        EXPECT_EQ(Recorder->Planes[0].Brush, clBlue) << r;
    }
}

TEST_F(SurfaceTest, NoneColourLeavesAHole) {
    S = NewSurface();
    FillGrid(S, 3, 2, [](int x, int) { return double(x); });
    // Points are added column by column with Z running fastest, so the indexes 0 to 3 are (1, 1),
    // (1, 2), (2, 1) and (2, 2).
    S->SetValueColor(3, clNone);  // (2, 2): colour corner of the cell between columns 2 and 3
    CellsAt(345, 15);
    // Both cells are visited, since all their points exist; only the plane of the second is left
    // out. The first cell also touches (2, 2), but takes its colour from (1, 2) and is therefore
    // drawn.
    EXPECT_EQ(S->Cells.size(), 2u);
    ASSERT_EQ(Recorder->Planes.size(), 1u) << "the neighbour is drawn";
}

TEST_F(SurfaceTest, SmoothPaletteColoursByTheMeanHeight) {
    S = NewSurface();
    S->AddXYZ(1, 0, 1);
    S->AddXYZ(2, 0, 1);
    S->AddXYZ(1, 0, 2);
    S->AddXYZ(2, 4, 2);
    S->SetSmoothPalette(true);
    CellsAt(345, 15);
    ASSERT_EQ(Recorder->Planes.size(), 1u);
    // The corner heights 0, 0, 0 and 4 have the mean 1. In the range 0 to 4 that is a quarter of
    // the way, hence the 0.25 below. Colouring by one corner would give the colour of 0 or of 4
    // instead.
    EXPECT_EQ(Recorder->Planes[0].Brush, S->GetValueColorValue(1));
    EXPECT_EQ(Recorder->Planes[0].Brush, S->RangePercent(0.25));
}

TEST_F(SurfaceTest, SingleColourWithoutRangeOrPalette) {
    MakeGrid(3, 3);
    S->SetUseColorRange(false);
    S->SetSeriesColor(clPurple);
    CellsAt(345, 15);
    ASSERT_EQ(Recorder->Planes.size(), 4u);
    for (const auto& p : Recorder->Planes) EXPECT_EQ(p.Brush, clPurple);
}

TEST_F(SurfaceTest, TransparencyBlendsEveryCell) {
    Surface->GetView3DOptions()->SetOrthogonal(true);
    S = NewSurface();
    FillGrid(S, 3, 2, [](int, int) { return 0.0; });
    S->SetUseColorRange(false);
    S->SetSeriesColor(clRed);
    S->GetPen()->Hide();
    S->SetTransparency(50);
    auto bmp = Paint();
    EXPECT_EQ(Recorder->BlendsBegun, 1);
    EXPECT_EQ(Recorder->BlendsEnded, 0) << "the standard canvas blends cell by cell";
    // Two cells go out as two polygons and no planes: with transparency the cells take another
    // drawing path, so a test that counts only Planes would see nothing.
    EXPECT_EQ(Recorder->PolygonCount, 2);
    EXPECT_TRUE(Recorder->Planes.empty());
    // Quad is called after Paint, so it projects with the view and axis scales of the finished
    // picture and finds the pixel inside the cell.
    const TPoint c = Centre(Quad(2, 2));
    // At 50 percent, red's green and blue of 0 mix with the white background's 255 to 127.5, which
    // is cut to 127. Red stays at 255 because both colours have it.
    EXPECT_EQ(bmp->Canvas()->GetPixel(c.X, c.Y), RGB(255, 127, 127));
}

TEST_F(SurfaceTest, WireAndDotFrames) {
    MakeGrid(3, 2);
    S->GetPen()->Hide();
    S->SetWireFrame(true);
    // A wire frame is made of outlines only, so switching it on brings back the pen hidden just
    // above.
    EXPECT_TRUE(S->GetPen()->GetVisible());
    CellsAt(345, 15);
    ASSERT_EQ(Recorder->Planes.size(), 2u);
    EXPECT_EQ(Recorder->Planes[0].Style, bsClear);
    // The steps are -1 at this rotation, so X - 1 with the same Z is the corner of lower X and
    // higher Z, the one that colours a filled cell as well.
    EXPECT_EQ(Recorder->Planes[0].Pen, S->GetValueColor(S->GridIndex(S->Cells[0].X - 1, S->Cells[0].Z)))
        << "outline in the cell colour";

    S->SetDotFrame(true);
    // The two frame styles exclude each other; setting one clears the other.
    EXPECT_FALSE(S->GetWireFrame());
    Recorder->ClearLog();
    CellsAt(345, 15);
    EXPECT_TRUE(Recorder->Planes.empty());
    // Each of the two cells draws its own four corners, so the two points they share are drawn
    // twice: 8 pixels from 6 points.
    ASSERT_EQ(Recorder->Pixels.size(), 8u);
    EXPECT_EQ(Recorder->Pixels[0].Color, S->GetValueColor(S->GridIndex(S->Cells[0].X, S->Cells[0].Z)))
        << "each corner in its own colour";
    EXPECT_EQ(Recorder->Pixels[1].Color, S->GetValueColor(S->GridIndex(S->Cells[0].X - 1, S->Cells[0].Z)));
}

TEST_F(SurfaceTest, ClickedFindsTheFrontCell) {
    Surface->GetView3DOptions()->SetOrthogonal(false);
    SetView(345, 345, 15);
    S = NewSurface();
    // The front row stands tall, so its cell rises over the low cell behind it.
    const double heights[3] = {100, 0, 50};
    for (int x = 1; x <= 2; ++x)
        for (int z = 1; z <= 3; ++z) S->AddXYZ(x, heights[z - 1], z);
    // The points exist already but nothing has been painted, so there is no picture to hit and the
    // answer must be -1.
    EXPECT_EQ(S->Clicked(10, 10), -1) << "before any paint";
    Paint();
    // The quadrilaterals below are based at column 2, which is only right when the X step is -1.
    // This check stops the test if the view ever gives the other direction.
    ASSERT_EQ(S->Cells.back().StepX, -1);
    // With frontFirst the bases count from the near side: (2, 1) spans rows 1 and 2, and (2, 2)
    // spans rows 2 and 3. Clicked returns these same bases, so its answers can be compared with
    // GridIndex directly.
    const std::vector<TPoint> front = Quad(2, 1, true), back = Quad(2, 2, true);
    ASSERT_EQ(front.size(), 4u);
    ASSERT_EQ(back.size(), 4u);
    // A negative X marks that no common pixel has been found. It also ends the outer loop, since
    // the break leaves only the inner one.
    TPoint both{-1, -1};
    for (int y = 0; y < 300 && both.X < 0; ++y)
        for (int x = 0; x < 400; ++x)
            if (PointInPolygon({x, y}, front.data(), 3) && PointInPolygon({x, y}, back.data(), 3)) {
                both = {x, y};
                break;
            }
    ASSERT_GE(both.X, 0) << "the fixture's cells overlap";
    // The pixel lies in both cells, so only a walk from the front gives the right answer; a walk
    // in drawing order would meet the back cell first.
    EXPECT_EQ(S->Clicked(both.X, both.Y), S->GridIndex(2, 1));
    const TPoint backOnly = Centre(back);
    // The centre of the back cell may itself be covered by the tall front cell. It is only
    // expected to hit the back one when it is not.
    if (!PointInPolygon(backOnly, front.data(), 3)) {
        EXPECT_EQ(S->Clicked(backOnly.X, backOnly.Y), S->GridIndex(2, 2));
    }
    EXPECT_EQ(S->Clicked(1, 1), -1);

    S->Clear();
    // The same pixel hit a cell a moment ago. With the points gone, the hit test must not answer
    // from the earlier picture.
    EXPECT_EQ(S->Clicked(both.X, both.Y), -1);
}

// The hit test walks the cells front to back with steps of its own: between paints it must
// leave the canvas and the drawing as it found them, so that a cell drawn afterwards still
// spans the way the paint's cells do.
TEST_F(SurfaceTest, HitTestLeavesTheDrawingAsItFoundIt) {
    MakeGrid(4, 3);
    // The defaulted comparison checks every field. The projected points stand in for the canvas's
    // projection, which is compared by its results: three positions of different X, Y and Z would
    // be expected to move if the rotation or scale changed.
    struct Snapshot {
        TColor PenColor, BrushColor;
        TPenStyle PenStyle;
        TBrushStyle BrushStyle;
        std::vector<TPoint> Projected;
        bool operator==(const Snapshot&) const = default;
    };
    auto snapshot = [&] {
        TCanvas3D* c = Surface->Canvas();
        Snapshot s{c->Pen()->GetColor(), c->Brush()->GetColor(), c->Pen()->GetStyle(), c->Brush()->GetStyle(), {}};
        for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{200, 150, 50}, TPoint3D{390, 20, 100}})
            s.Projected.push_back(c->Calculate3DPosition(p));
        return s;
    };
    // The two rotations paint with opposite steps, -1, -1 and 1, 1, so a leftover from the hit
    // test cannot agree with both by chance.
    for (int rotation : {345, 165}) {
        SCOPED_TRACE(rotation);
        CellsAt(rotation, 15);
        // This is a copy, because the list is cleared before the single cell is drawn again.
        const Cell painted = S->Cells.front();
        const Snapshot before = snapshot();
        int hits = 0;
        // A click every 7 pixels gives 43 x 58 = 2494 hit tests, which land on cells and on empty
        // background alike.
        for (int y = 0; y < 300; y += 7)
            for (int x = 0; x < 400; x += 7) hits += S->Clicked(x, y) != -1;
        // Without at least one hit the comparison that follows would prove little, as the walk
        // might never have reached a cell.
        ASSERT_GT(hits, 0);
        EXPECT_EQ(snapshot(), before);
        S->Cells.clear();
        S->DrawValue(S->GridIndex(painted.X, painted.Z));
        // The comparison includes the steps. Had the hit test left its reversed Z step behind, the
        // base would match but the cell would span the wrong pair of rows.
        EXPECT_EQ(S->Cells, std::vector<Cell>{painted}) << "the paint's cell steps";
    }
}

TEST_F(SurfaceTest, DrawValueDrawsThePointsCell) {
    MakeGrid(3, 3);
    CellsAt(345, 15);
    Recorder->ClearLog();
    S->Cells.clear();
    // DrawValue works without a paint of its own and uses the steps of the last one, so the cell
    // based at (3, 2) reaches back to column 2 and row 1.
    S->DrawValue(S->GridIndex(3, 2));
    EXPECT_EQ(S->Cells, (std::vector<Cell>{{3, 2, -1, -1}}));
    ASSERT_EQ(Recorder->Planes.size(), 1u);
    S->Cells.clear();
    // Nine points have the indexes 0 to 8. An index on either side of that range must be ignored
    // without visiting a cell.
    S->DrawValue(-1);
    S->DrawValue(100);
    EXPECT_TRUE(S->Cells.empty());
}

TEST_F(SurfaceTest, CellCentresAndOutlinesOnABitmap) {
    Surface->SetBounds(0, 0, 200, 200);
    Surface->Plot = {30, 30, 150, 150};
    Surface->Depth = 60;
    Surface->GetView3DOptions()->SetOrthogonal(true);
    S = NewSurface();
    // Nine different colours, one for each point, make a wrong corner visible at once. Black is
    // not among them, so the outline cannot be mistaken for a filling.
    const TColor colours[9] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, clMaroon, clGreen, clNavy};
    int k = 0;
    for (int x = 1; x <= 3; ++x)
        for (int z = 1; z <= 3; ++z) S->AddXYZ(x, 0, z, "", colours[k++]);
    S->GetPen()->SetColor(clBlack);
    auto bmp = Paint();
    for (int x = 2; x <= 3; ++x)
        for (int z = 2; z <= 3; ++z) {
            const std::vector<TPoint> q = Quad(x, z);
            ASSERT_EQ(q.size(), 4u);
            const TPoint c = Centre(q);
            const int corner = S->GridIndex(x - 1, z);  // lower X, higher Z of the cell
            EXPECT_EQ(bmp->Canvas()->GetPixel(c.X, c.Y), S->GetValueColor(corner)) << x << "," << z;
            // The midpoint of the side between the first two corners lies on the outline, away
            // from the corners where several cells meet.
            const TPoint edge{(q[0].X + q[1].X) / 2, (q[0].Y + q[1].Y) / 2};
            EXPECT_EQ(bmp->Canvas()->GetPixel(edge.X, edge.Y), clBlack) << x << "," << z;
        }
    if (const char* dir = std::getenv("WT_SURFACE_PICTURES")) SavePngToFile(*bmp, String(dir) + "/surface_3x3.png");
}

// For looking at: the 20 x 20 sample surface at three rotations (set WT_SURFACE_PICTURES).
TEST_F(SurfaceTest, SampleSurfacePictures) {
    const char* dir = std::getenv("WT_SURFACE_PICTURES");
    // This test has no expectations and only writes pictures, so without a target directory it is
    // skipped rather than passed.
    if (!dir) GTEST_SKIP() << "WT_SURFACE_PICTURES not set";
    auto* s = NewSurface<TSurfaceSeries>();
    s->AddSampleValues(20);
    s->SetStartColor(static_cast<TColor>(0x000080));
    s->SetMidColor(clRed);
    s->SetEndColor(clLime);
    for (int r : {345, 165, 0}) {
        SetView(r, 345, 15);
        auto bmp = Paint();
        SavePngToFile(*bmp, String(dir) + "/surface_20x20_" + IntToStr(r) + ".png");
    }
    // A hump seen from above shows occlusion best: its far side must hide behind its top.
    s->Clear();
    // The hump is 1 at (15, 15) and falls off quickly: 14 steps away along one axis it is exp(-196
    // / 40), about 0.007, so the border is practically flat.
    FillGrid(s, 30, 30, [](int x, int z) { return std::exp(-((x - 15) * (x - 15) + (z - 15) * (z - 15)) / 40.0); });
    for (int r : {345, 165, 0, 60}) {
        SetView(r, 330, 15);
        auto bmp = Paint();
        SavePngToFile(*bmp, String(dir) + "/hump_" + IntToStr(r) + ".png");
    }
}

}  // namespace

namespace {

// The chart's own drawing pass: depth slots, axes scaled to X, Y and Z, the cells drawn.
TEST_F(Series3DTest, SurfaceThroughTheChartsDrawingPass) {
    // The test keeps the pointer so that it can read the recorded planes after the chart has drawn
    // through this canvas.
    auto* canvas = new TCellRecordingCanvas;
    Chart->SetBounds(0, 0, 400, 300);
    Chart->SetInternalCanvas(canvas);
    Chart->GetView3DOptions()->SetOrthogonal(false);
    auto* s = NewSeries<TLoggingSurface>();
    FillGrid(s, 4, 3, [](int x, int z) { return double(x * z); });
    const std::unique_ptr<TBitmap> bmp = Snapshot();
    EXPECT_EQ(s->Cells.size(), 6u);
    EXPECT_EQ(canvas->Planes.size(), 6u);
    EXPECT_EQ(Chart->MaxZOrder, 3) << "the surface claims three depth slots";
    EXPECT_EQ(Chart->DepthAxis()->GetMinimum(), 1);
    EXPECT_EQ(Chart->DepthAxis()->GetMaximum(), 3);
    // Point 0 has Z = 1, which is the minimum of the depth axis, so it falls on depth 0.
    EXPECT_EQ(s->CalcZPos(0), 0);
}

TEST_F(Series3DTest, PaletteLegendTextAndRangeSymbol) {
    Surface->SetView3D(false);
    auto* s = NewSurface<TSurfaceSeries>();
    s->AddXYZ(1, 0, 1);
    s->AddXYZ(2, 10, 1);
    s->SetPaletteSteps(3);
    // The palette is prepared here by hand, because the legend is asked for its items without any
    // paint before it.
    s->DoBeforeDrawChart();
    EXPECT_EQ(s->CountLegendItems(), 3);
    // The legend runs from the highest value down, so item 0 is 10 and the last item is 0, and the
    // start colour belongs to the highest value.
    EXPECT_EQ(s->LegendString(0, ltsPlain), "10");
    EXPECT_EQ(s->LegendString(2, ltsPlain), "0");
    EXPECT_EQ(s->LegendItemColor(0), s->GetStartColor());
    EXPECT_EQ(s->LegendItemColor(2), s->GetEndColor());

    TRect symbol{20, 20, 40, 120};
    TBitmap bmp(100, 150);
    // The legend symbol is drawn straight to this bitmap. The canvas must point at it before the
    // pen is set and the shape is drawn.
    Surface->Canvas()->SetCanvas(bmp.Canvas());
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect({0, 0, 100, 150});
    Surface->Canvas()->Pen()->SetColor(clBlack);
    // The index -1 asks for the symbol of the whole range and not for that of a single item.
    s->DrawLegendShape(-1, symbol);
    EXPECT_EQ(bmp.PixelColor(20, 70), clBlack) << "the frame";
    const TColor top = bmp.PixelColor(30, 22), bottom = bmp.PixelColor(30, 117);
    // The samples lie a few pixels inside the symbol, where the gradient has already moved a
    // little from its end colour, so each channel may differ by up to 8.
    auto near = [](TColor a, TColor b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    EXPECT_TRUE(near(top, s->GetStartColor())) << std::hex << top << ": the highest value on top";
    EXPECT_TRUE(near(bottom, s->GetEndColor())) << std::hex << bottom;
}

}  // namespace

namespace {

using SurfaceExtrasTest = Series3DTest;

TEST_F(SurfaceExtrasTest, SidesJoinTheBorderToTheFloor) {
    auto* s = NewSurface<TLoggingSurface>();
    FillGrid(s, 3, 2, [](int x, int z) { return double(x + z); });
    // A solid side brush is enough to switch the sides on; the side lines stay hidden.
    s->GetSideBrush()->SetStyle(bsSolid);
    ASSERT_TRUE(s->ShouldDrawSides());
    SetView(345, 345, 15);
    Paint();
    // Two cells, two sides along Z of one portion each, two along X of two portions each.
    EXPECT_EQ(Recorder->Planes.size(), 2u + 2u + 4u);

    // A missing border point drops the portions it belongs to.
    s->Delete(0);  // (1, 1)
    Recorder->ClearLog();
    Paint();
    // Without (1, 1) the cell between columns 1 and 2 is gone, the side along Z at X = 1 loses its
    // only portion, and the side along X at Z = 1 keeps one of two. That leaves 1 cell, 1 portion
    // along Z and 1 + 2 along X.
    EXPECT_EQ(Recorder->Planes.size(), 1u + 1u + 3u);
}

TEST_F(SurfaceExtrasTest, WaterFallRowsAsLinesAndPanels) {
    auto* s = NewSurface<TLoggingSurface>();
    FillGrid(s, 3, 2, [](int x, int z) { return double(x * z); });
    s->SetWaterFall(true);
    SetView(345, 345, 15);
    Paint();
    // A water fall draws along rows, so 2 rows of 2 steps give 4 cells, where a plain surface has
    // only 2 between the rows. Each cell has one panel and two vertical lines.
    EXPECT_EQ(s->Cells.size(), 4u) << "every row, the nearest included";
    EXPECT_EQ(Recorder->Panels, 4);
    EXPECT_EQ(Recorder->VertLines, 8);
    EXPECT_TRUE(Recorder->Planes.empty());
    s->GetWaterLines()->Hide();
    s->SetWireFrame(true);
    Recorder->ClearLog();
    Paint();
    EXPECT_EQ(Recorder->Panels, 0);
    EXPECT_EQ(Recorder->VertLines, 0);
}

TEST_F(SurfaceExtrasTest, AssignCopiesTheLookButNotWaterFall) {
    auto* a = NewSurface<TSurfaceSeries>();
    a->SetHideCells(true);
    a->SetSmoothPalette(true);
    a->SetTransparency(30);
    a->GetSideBrush()->SetStyle(bsSolid);
    a->SetDotFrame(true);
    a->SetWaterFall(true);
    auto* b = NewSurface<TSurfaceSeries>();
    // Both series have the water fall on before the copy, so the false expected below means that
    // Assign switches it off in the target, and does not merely leave it alone.
    b->SetWaterFall(true);
    b->Assign(a);
    EXPECT_TRUE(b->GetHideCells());
    EXPECT_TRUE(b->GetSmoothPalette());
    EXPECT_EQ(b->GetTransparency(), 30);
    EXPECT_EQ(b->GetSideBrush()->GetStyle(), bsSolid);
    EXPECT_TRUE(b->GetDotFrame());
    EXPECT_FALSE(b->GetWaterFall());
    b->SetFastBrush(true);
    EXPECT_FALSE(b->GetFastBrush()) << "no device-context brush on this platform";
}

// Heights, positions and depths that are not numbers or are huge must not break a paint.
TEST_F(SurfaceExtrasTest, UnusualValuesDrawAndHitTestSafely) {
    auto* s = NewSurface<TLoggingSurface>();
    // Column 2 is NAN in every row, because that test comes first; the rest of row 3 is 1e300.
    // Cells thus mix ordinary, huge and undefined corners.
    FillGrid(s, 4, 4, [](int x, int z) { return x == 2 ? NAN : z == 3 ? 1e300 : 1.0; });
    s->AddXYZ(NAN, 1, 2);
    s->AddXYZ(3, 1, INFINITY);
    // The second round adds the depth sort, which applies near straight views such as 20 degrees
    // and has to come to an end with these values as well.
    for (bool hide : {false, true}) {
        s->SetHideCells(hide);
        SetView(20, 345, 15);
        Paint();
        // Any index or -1 is accepted: the aim is that the hit test returns at all, not which cell
        // it finds.
        EXPECT_GE(s->Clicked(200, 150), -1);
    }
}

}  // namespace

namespace {

String AsText(TComponent* c) {
    TMemoryStream bin, text;
    TWriter(&bin).WriteRootComponent(c);
    // Writing leaves the position at the end of the stream, so it must go back to 0 or the
    // conversion would find nothing to read.
    bin.SetPosition(0);
    ObjectBinaryToText(&bin, &text);
    const auto& b = text.Bytes();
    return String(b.begin(), b.end());
}

// Only what differs from the defaults is stored; a stored surface reads back its look,
// its palette and its points.
TEST_F(Series3DTest, SurfaceStreamsItsSettings) {
    // With no owner, both this series and the one read back have to be freed by the test at its
    // end.
    auto* s = new TSurfaceSeries(nullptr);
    s->SetName("Series1");
    const String plain = AsText(s);
    for (const char* name : {"NumXValues", "WireFrame", "StartColor", "PaletteStyle", "TimesZOrder", "CustomPalette"})
        EXPECT_EQ(plain.find(name), String::npos) << name;

    s->SetStartColor(static_cast<TColor>(0x000080));
    s->SetMidColor(clRed);
    s->SetEndColor(clLime);
    s->SetWireFrame(true);
    s->SetTransparency(20);
    s->SetPaletteStyle(psCustom);
    s->AddXYZ(1, 2, 3);
    s->AddXYZ(2, 5, 3);
    s->AddPalette(1.5, clBlue);
    s->AddPalette(4, clYellow);
    // This makes the points part of the stream; the count and Z value checked on the copy depend
    // on it.
    s->AlwaysSaveData = true;
    TMemoryStream bin;
    TWriter(&bin).WriteRootComponent(s);
    bin.SetPosition(0);
    auto* t = new TSurfaceSeries(nullptr);
    TReader(&bin).ReadRootComponent(t);
    EXPECT_EQ(t->GetStartColor(), static_cast<TColor>(0x000080));
    EXPECT_EQ(t->GetMidColor(), clRed);
    EXPECT_TRUE(t->GetWireFrame());
    EXPECT_EQ(t->GetTransparency(), 20);
    EXPECT_EQ(t->GetPaletteStyle(), psCustom);
    ASSERT_EQ(t->Palette().size(), 2u);
    EXPECT_EQ(t->Palette()[1].Color, clYellow);
    ASSERT_EQ(t->Count(), 2);
    EXPECT_EQ(t->ZValues()->GetValue(1), 3);
    // The colour halfway through the range is the mid colour, so this checks that the colours read
    // back also take effect.
    EXPECT_EQ(t->RangePercent(0.5), clRed);
    s->Free();
    t->Free();
}

}  // namespace
