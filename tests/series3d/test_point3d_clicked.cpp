// Hit test of the 3-D point series: pointers looked for at each point's own depth, strict
// bounds, the lower index first, and the click event with the mouse position.
#include "test_point3d_support.h"

namespace {

TEST_F(Point3DTest, ClickedBoundsAreStrict) {
    Chart->SetView3D(false);
    auto* s = NewPoints();
    s->AddXYZ(5, 5, 5);
    s->GetPointer()->SetHorizSize(6);
    s->GetPointer()->SetVertSize(3);
    Paint();
    const TPoint p = At(s, 0);
    struct Case {
        int Dx, Dy, Expected;
    } cases[] = {{0, 0, 0},  {5, 0, 0},   {-5, 0, 0}, {6, 0, -1}, {-6, 0, -1},
                 {0, 2, 0},  {0, -2, 0},  {0, 3, -1}, {0, -3, -1}, {5, 2, 0}, {6, 3, -1}};
    for (const Case& c : cases) EXPECT_EQ(s->Clicked(p.X + c.Dx, p.Y + c.Dy), c.Expected) << c.Dx << "," << c.Dy;
}

TEST_F(Point3DTest, ClickedFindsAPointerAtItsOwnDepth) {
    TView3DOptions* view = Chart->GetView3DOptions();
    view->SetRotation(330);
    view->SetElevation(340);
    view->SetPerspective(30);
    Chart->Set3DPercent(60);
    auto* s = NewPoints();
    s->AddXYZ(2, 2, 0);
    s->AddXYZ(8, 8, 10);
    Paint();
    for (int i = 0; i < 2; ++i) {
        const TPoint screen = Chart->Canvas()->Calculate3DPosition(At(s, i).X, At(s, i).Y, s->CalcZPos(i));
        EXPECT_EQ(s->Clicked(screen.X, screen.Y), i) << i;
    }
    // The far point's screen position lies well away from its flat position, where nothing is hit.
    const TPoint far = Chart->Canvas()->Calculate3DPosition(At(s, 1).X, At(s, 1).Y, s->CalcZPos(1));
    ASSERT_GT(std::abs(far.X - At(s, 1).X) + std::abs(far.Y - At(s, 1).Y), 20);
    EXPECT_EQ(s->Clicked(At(s, 1).X, At(s, 1).Y), -1);
}

TEST_F(Point3DTest, ClickedPrefersTheLowerIndexAndReportsTheMousePosition) {
    Chart->SetView3D(false);
    auto* s = NewPoints();
    s->AddXYZ(3, 3, 3);
    s->AddXYZ(5, 5, 5);
    s->AddXYZ(5, 5, 5);
    Paint();
    struct Click {
        TPoint3DSeries* Sender;
        int Index, X, Y;
    };
    std::vector<Click> clicks;
    s->OnClickPointer = [&](TPoint3DSeries* sender, int i, int x, int y) { clicks.push_back({sender, i, x, y}); };
    const TPoint p = At(s, 2);
    EXPECT_EQ(s->Clicked(p.X + 1, p.Y - 1), 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Sender, s);
    EXPECT_EQ(clicks[0].Index, 1);
    EXPECT_EQ(clicks[0].X, p.X + 1);
    EXPECT_EQ(clicks[0].Y, p.Y - 1);
    // A hidden pointer is never hit, and a miss fires nothing.
    s->GetPointer()->Hide();
    EXPECT_EQ(s->Clicked(p.X, p.Y), -1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Point3DTest, ClickedSurvivesExtremeValues) {
    Chart->SetView3D(false);
    auto* s = NewPoints();
    s->AddXYZ(1e300, -1e300, 5);
    s->AddXYZ(std::numeric_limits<double>::quiet_NaN(), 5, std::numeric_limits<double>::infinity());
    s->AddXYZ(5, 5, 5);
    Paint();
    EXPECT_EQ(s->Clicked(At(s, 2).X, At(s, 2).Y), 2);
    EXPECT_EQ(s->Clicked(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1);
}

}  // namespace
