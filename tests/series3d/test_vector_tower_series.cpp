// The vector series (segments, arrow barbs from the screen direction, extents with the ends)
// and the tower series (visiting and hit orders, each shape's solid, holes, the base level,
// blending, the hit test and its gallery styles).
#include "Series3DTestSupport.h"

namespace {

using VectorTest = Series3DTest;

TEST_F(VectorTest, ListsPensAndSamples) {
    auto* v = NewSurface<TVector3DSeries>();
    EXPECT_EQ(v->EndXValues()->GetName(), "EndX");
    EXPECT_EQ(v->EndYValues()->GetName(), "EndY");
    EXPECT_EQ(v->EndZValues()->GetName(), "EndZ");
    EXPECT_EQ(v->GetArrowWidth(), 4);
    EXPECT_EQ(v->GetArrowHeight(), 4);
    EXPECT_TRUE(v->GetEndArrow()->GetVisible());
    EXPECT_FALSE(v->GetStartArrow()->GetVisible());
    EXPECT_EQ(v->GetEndArrow()->GetColor(), clDefault);
    EXPECT_EQ(v->GetStartArrow()->GetColor(), clDefault);
    EXPECT_EQ(v->NumSampleValues(), 250);
    // AddVector returns the index of the new vector, counted from 0. The last three arguments are
    // the end, so the 6 is the end's Z.
    EXPECT_EQ(v->AddVector(1, 2, 3, 4, 5, 6), 0);
    EXPECT_EQ(v->EndZValues()->Value[0], 6);
    // A vector series can only take its data from a series that has end lists too, which a surface
    // does not.
    EXPECT_TRUE(v->IsValidSourceOf(NewSurface<TVector3DSeries>()));
    EXPECT_FALSE(v->IsValidSourceOf(NewSurface<TSurfaceSeries>()));
    v->Clear();
    v->AddSampleValues(250);
    EXPECT_EQ(v->Count(), 250);
}

TEST_F(VectorTest, ExtentsTakeInTheEnds) {
    auto* v = NewSurface<TVector3DSeries>();
    // Every extreme expected below comes from an end and none from a start, so an extent that
    // looked only at the starts would fail each check.
    v->AddVector(1, 1, 1, -5, 9, 7);
    v->AddVector(2, 3, 2, 8, -4, 0);
    EXPECT_EQ(v->MinXValue(), -5);
    EXPECT_EQ(v->MaxXValue(), 8);
    EXPECT_EQ(v->MinYValue(), -4);
    EXPECT_EQ(v->MaxYValue(), 9);
    EXPECT_EQ(v->MinZValue(), 0);
    EXPECT_EQ(v->MaxZValue(), 7);
}

// V holds a single vector from (0, 0) to (10, 10) in the plane Z = 0, and tests change its arrows
// before they call Barbs.
class VectorDrawTest : public VectorTest {
protected:
    void SetUp() override {
        VectorTest::SetUp();
        // A square plot over equal ranges: equal steps in X and Y are equal on screen.
        Surface->Plot = {40, 30, 280, 270};
        Surface->GetView3DOptions()->SetOrthogonal(true);
        V = NewSurface<TVector3DSeries>();
        V->AddVector(0, 0, 0, 10, 10, 0);
    }
    // The moves after the segment's own two.
    std::vector<TCellRecordingCanvas::Move> Barbs() {
        // Skipping two moves is only right for a single vector: with a second one, its segment
        // would be mixed in with the barbs. The log is cleared first so that the positions count
        // from this paint.
        Recorder->ClearLog();
        Paint();
        return {Recorder->Moves.begin() + 2, Recorder->Moves.end()};
    }
    TVector3DSeries* V = nullptr;
};

// Each barb starts ArrowWidth back along the segment and ArrowHeight to its side.
TEST_F(VectorDrawTest, BarbsOfA45DegreeVector) {
    const auto barbs = Barbs();
    // An arrow takes three moves: to the end of one barb, to the tip, and out to the end of the
    // other barb. The tip is therefore always the middle one.
    ASSERT_EQ(barbs.size(), 3u);
    const auto& tip = barbs[1];
    EXPECT_EQ(tip.X, V->CalcXPosValue(10));
    EXPECT_EQ(tip.Y, V->CalcYPosValue(10));
    EXPECT_EQ(barbs[0].X - tip.X, -6);  // -4 cos 45 - 4 sin 45, rounded
    // 4 cos 45 is about 2.83. Going back along the segment moves down by 2.83 on screen and going
    // sideways moves up by the same, so they cancel. For the other barb they add up to 5.66,
    // rounded to 6, and cancel in X.
    EXPECT_EQ(barbs[0].Y - tip.Y, 0);
    EXPECT_EQ(barbs[2].X - tip.X, 0);
    EXPECT_EQ(barbs[2].Y - tip.Y, 6);

    V->GetStartArrow()->SetVisible(true);
    const auto both = Barbs();
    ASSERT_EQ(both.size(), 6u);
    EXPECT_EQ(both[1].X, V->CalcXPosValue(0)) << "the start arrow first, at the start";
    EXPECT_EQ(both[0].X - both[1].X, -6) << "pointing the same way as the end arrow";
}

TEST_F(VectorDrawTest, ZeroLengthVectorBarbsLeftOfTheTip) {
    V->Clear();
    V->AddVector(5, 5, 0, 5, 5, 0);
    // A single point would give ranges of no extent. This second vector is drawn later, so its
    // moves follow those that are checked.
    V->AddVector(0, 0, 0, 0, 0, 0);  // only for the axis ranges
    V->GetEndArrow()->Hide();
    V->GetStartArrow()->SetVisible(true);
    Recorder->ClearLog();
    Paint();
    // Moves 0 and 1 are the segment, 2 to 4 the start arrow with its tip at 3. Later moves belong
    // to the second vector, hence at least 5 and not exactly 5.
    ASSERT_GE(Recorder->Moves.size(), 5u);
    const auto tip = Recorder->Moves[3];
    // A vector without length has no direction, so the arrow is drawn as if it pointed right: both
    // barbs start 4 to the left, one 4 above and one 4 below.
    EXPECT_EQ(Recorder->Moves[2].X - tip.X, -4);
    EXPECT_EQ(Recorder->Moves[2].Y - tip.Y, -4);
    EXPECT_EQ(Recorder->Moves[4].X - tip.X, -4);
    EXPECT_EQ(Recorder->Moves[4].Y - tip.Y, 4);
}

TEST_F(VectorDrawTest, NoArrowsNoProjection) {
    V->GetEndArrow()->Hide();
    Recorder->ClearLog();
    Paint();
    // The count without arrows serves as a baseline, so the difference holds only what the arrow
    // adds, whatever the rest of the paint projects.
    const int segmentOnly = Recorder->Projections;
    EXPECT_EQ(Recorder->Moves.size(), 2u);
    V->GetEndArrow()->SetVisible(true);
    Recorder->ClearLog();
    Paint();
    EXPECT_EQ(Recorder->Projections - segmentOnly, 2 + 3) << "both ends, then the three barb moves";
}

// --- tower --------------------------------------------------------------------------------

class TowerTest : public Series3DTest {
protected:
    TTowerSeries* NewTowers(int numX, int numZ) {
        auto* t = NewSurface<TTowerSeries>();
        FillGrid(t, numX, numZ, [](int x, int z) { return double(x + z); });
        // The grid index is built at once, so that a test can look up positions before its first
        // paint.
        t->FillGridIndex();
        return t;
    }
    using Cells = std::vector<TTowerSeries::TCell>;
};

TEST_F(TowerTest, VisitAndHitOrders) {
    auto* t = NewTowers(2, 2);
    SetView(345, 345, 15);
    Paint();
    struct Case {
        int Rotation;
        bool XInverted;
        Cells Draw, Hit;
    };
    // Viewing from behind swaps the rows, and inverting the X axis swaps the columns. The hit
    // order keeps the column order of the drawing and reverses only the rows within each column,
    // so it is not the drawing order read backwards.
    const std::vector<Case> cases{
        {345, false, {{1, 2}, {1, 1}, {2, 2}, {2, 1}}, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {345, true, {{2, 2}, {2, 1}, {1, 2}, {1, 1}}, {{2, 1}, {2, 2}, {1, 1}, {1, 2}}},
        {180, false, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, {{1, 2}, {1, 1}, {2, 2}, {2, 1}}},
        {180, true, {{2, 1}, {2, 2}, {1, 1}, {1, 2}}, {{2, 2}, {2, 1}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rotation << (c.XInverted ? " inverted" : ""));
        Surface->BottomAxis()->SetInverted(c.XInverted);
        SetView(c.Rotation, 345, 15);
        Paint();
        EXPECT_EQ(t->BackFaced(), c.Rotation == 180);
        EXPECT_EQ(t->DrawValuesForward(), !c.XInverted);
        EXPECT_EQ(t->DrawOrder(), c.Draw);
        EXPECT_EQ(t->HitOrder(), c.Hit);
    }
}

TEST_F(TowerTest, EachStyleDrawsItsSolid) {
    auto* t = NewTowers(2, 1);
    SetView(345, 345, 15);
    // The number of cylinder sides is a global that a style may change while it draws. It is noted
    // here so that each round can check that it came back.
    const int sides = TeeNumCylinderSides;
    struct Case {
        TTowerStyle Style;
        // Exactly one of Solid and Box is set for each style; 0 means that the style does not draw
        // that way, and selects which of the two logs is checked.
        char Solid, Box;
        int CylinderSides;
    };
    const std::vector<Case> cases{
        {tsCube, 'C', 0, sides},      {tsRectangle, 0, 'W', sides}, {tsCover, 0, 'Y', sides},
        {tsCylinder, 'Y', 0, sides},  {tsArrow, 'A', 0, sides},     {tsCone, 'N', 0, sides},
        {tsPyramid, 'P', 0, sides},   {tsSlantCube, 'Y', 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        t->SetTowerStyle(c.Style);
        Recorder->ClearLog();
        Paint();
        if (c.Solid) {
            ASSERT_EQ(Recorder->Solids.size(), 2u);
            EXPECT_EQ(Recorder->Solids[0].Kind, c.Solid);
            // The slanted cube is recorded as a cylinder just as tsCylinder is, so only its 4
            // sides tell the two apart.
            EXPECT_EQ(Recorder->Solids[0].CylinderSides, c.CylinderSides);
        } else {
            ASSERT_EQ(Recorder->Boxes.size(), 2u);
            EXPECT_EQ(Recorder->Boxes[0].Kind, c.Box);
        }
        EXPECT_EQ(TeeNumCylinderSides, sides);
    }
}

TEST_F(TowerTest, CylinderSidesComeBackWhenDrawingThrows) {
    auto* t = NewTowers(2, 1);
    t->SetTowerStyle(tsSlantCube);
    SetView(345, 345, 15);
    // An ordinary paint first prepares the scales, so that DrawAllValues can be called directly
    // below and its exception reaches the test.
    Paint();
    const int sides = TeeNumCylinderSides;
    Recorder->ThrowOnCylinder = true;
    EXPECT_THROW(t->DrawAllValues(), Exception);
    EXPECT_EQ(TeeNumCylinderSides, sides);
    Recorder->ThrowOnCylinder = false;
}

TEST_F(TowerTest, HolesBaseAndBlending) {
    auto* t = NewTowers(3, 1);  // heights 2, 3, 4
    SetView(345, 345, 15);
    Paint();
    ASSERT_EQ(Recorder->Solids.size(), 3u);
    // This refers into the recorder's log, so it may only be used until the next ClearLog.
    const auto& lowest = Recorder->Solids[0].Args;  // left, top, right, bottom
    EXPECT_EQ(lowest[1], lowest[3]) << "the lowest tower is flat without an origin";
    EXPECT_EQ(Recorder->BlendsBegun, 0);

    t->SetUseOrigin(true);
    t->SetOrigin(0);
    Recorder->ClearLog();
    Paint();
    // With the origin on, the base moves from the lowest value to 0, so the tower of height 2 now
    // has a visible side.
    EXPECT_EQ(Recorder->Solids[0].Args[3], t->CalcYPosValue(0));

    t->SetValueColor(1, clNone);
    t->Delete(2);
    t->SetTransparency(40);
    Recorder->ClearLog();
    Paint();
    // Of three towers, point 1 has no colour and point 2 is deleted, which leaves point 0 alone.
    EXPECT_EQ(Recorder->Solids.size(), 1u) << "a clNone point and a missing one leave empty cells";
    EXPECT_EQ(Recorder->BlendsBegun, 1);
}

TEST_F(TowerTest, ClickedAndExtents) {
    auto* t = NewTowers(3, 2);
    // The extents reach half a cell beyond the outer positions: 1 - 0.5 and 3 + 0.5 in X, 1 - 0.5
    // and 2 + 0.5 in Z.
    EXPECT_EQ(t->MinXValue(), 0.5);
    EXPECT_EQ(t->MaxXValue(), 3.5);
    EXPECT_EQ(t->MinZValue(), 0.5);
    EXPECT_EQ(t->MaxZValue(), 2.5);
    t->SetPercentWidth(50);
    EXPECT_EQ(t->MaxXValue(), 3.5) << "whatever the width";
    // Every tower with a front face.
    t->SetUseOrigin(true);
    // Without the origin the lowest tower would have the same top and bottom, and there would be
    // no front face to click.
    t->SetOrigin(0);
    SetView(345, 345, 15);
    Paint();
    for (int i = 0; i < t->Count(); ++i) {
        TRect r;
        int z0, z1;
        t->CalcCell(i, r, z0, z1);
        // Just under the top of the front face of the near row, the top face of the far one.
        const bool near = t->ZValues()->Value[size_t(i)] == 1;
        // Towers of the near row can cover the fronts of those behind, so the far row is clicked
        // on its top faces, halfway between the two depths.
        const TPoint p = near ? Recorder->Calculate3DPosition((r.Left + r.Right) / 2, r.Top + 2, z0)
                              : Recorder->Calculate3DPosition((r.Left + r.Right) / 2, r.Top, (z0 + z1) / 2);
        EXPECT_EQ(t->Clicked(p.X, p.Y), i);
    }
    EXPECT_EQ(t->Clicked(2, 2), -1);
}

// A tower's width and depth come from the percentages as they stand, not as the last pass
// found them.
TEST_F(TowerTest, CellsFollowTheWidthWithoutAPass) {
    auto* t = NewTowers(3, 2);
    SetView(345, 345, 15);
    Paint();
    TRect wide, narrow;
    int z0, z1, n0, n1;
    t->CalcCell(0, wide, z0, z1);
    t->SetPercentWidth(50);
    t->SetPercentDepth(50);
    t->CalcCell(0, narrow, n0, n1);
    const double x = t->XValues()->Value[0];
    // Half of a cell's width is 0.5, and half of that again lies on each side of the position,
    // hence 0.25. There is no paint between setting the percentages and asking, so a width kept
    // from the last pass would show up here.
    EXPECT_EQ(narrow.Left, t->CalcXPosValue(x - 0.25));
    EXPECT_EQ(narrow.Right, t->CalcXPosValue(x + 0.25));
    EXPECT_LT(narrow.Right - narrow.Left, wide.Right - wide.Left);
    EXPECT_LT(n1 - n0, z1 - z0);
}

// Towers on a grid of 3000 x 3000 positions holding three points: the passes visit the three
// cells, not the nine million positions, and a click finds each tower.
TEST_F(TowerTest, SparseGridCostsWhatItsPointsDo) {
    auto* t = NewSurface<TTowerSeries>();
    // The points are not added in order of X, so the drawing order expected below has to come from
    // sorting the positions, not from the order of adding.
    for (const auto& [x, z] : {std::pair{1, 1}, {3000, 3000}, {1500, 2}}) t->AddXYZ(x, 5, z);
    // All heights are 5, so without an origin every tower would be flat and could not be clicked
    // on its front.
    t->SetUseOrigin(true);
    // Wide enough to be seen and clicked on a grid this large.
    t->SetPercentWidth(100000);
    t->SetPercentDepth(100000);
    SetView(345, 345, 15);
    Paint();
    // The number of X values is the highest position in use, not the count of filled columns,
    // which is 3.
    EXPECT_EQ(t->GetNumXValues(), 3000);
    EXPECT_EQ(t->DrawOrder(), (Cells{{1, 1}, {1500, 2}, {3000, 3000}}));
    EXPECT_EQ(t->HitOrder().size(), 3u);
    EXPECT_EQ(Recorder->Solids.size(), 3u);
    for (int i = 0; i < t->Count(); ++i) {
        TRect r;
        int z0, z1;
        t->CalcCell(i, r, z0, z1);
        const TPoint p = Recorder->Calculate3DPosition((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, z0);
        EXPECT_EQ(t->Clicked(p.X, p.Y), i);
    }
}

TEST_F(TowerTest, GalleryStyles) {
    auto* t = NewSurface<TTowerSeries>();
    std::vector<String> captions;
    t->CreateSubGallery([&](const String& s) { captions.push_back(s); });
    const std::vector<String> expected{"Normal", "Color Range", "No Border", "Single Color", "Marks", "Hollow",
                                       "Rectangle", "Cover", "Circle", "Arrow", "Cone", "Pyramid"};
    EXPECT_EQ(captions, expected);
    struct Case {
        int Index;
        TTowerStyle Style;
    };
    // The index is the place of the caption in the list above, so 6 is "Rectangle" and 8 is
    // "Circle", which selects the cylinder. Inserting a caption would shift every index after it.
    for (const Case& c : {Case{6, tsRectangle}, Case{7, tsCover}, Case{8, tsCylinder}, Case{9, tsArrow},
                          Case{10, tsCone}, Case{11, tsPyramid}}) {
        t->SetSubGallery(c.Index);
        EXPECT_EQ(t->GetTowerStyle(), c.Style);
    }
    // Index 5 is "Hollow", which is made by clearing the brush and not by a tower style.
    t->SetSubGallery(5);
    EXPECT_EQ(t->GetBrush()->GetStyle(), bsClear);
    t->PrepareForGallery(true);
    EXPECT_EQ(t->Count(), 25);
    EXPECT_TRUE(t->GetDark3D());
    EXPECT_EQ(t->GetEditorClass(), "TTowerSeriesEditor");
}

}  // namespace
