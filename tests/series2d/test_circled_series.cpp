// The circle of a circled series: even sizes of at least 4, custom radii shared by the pies of a
// chart, room for marks, angles from points with the rotation, and the chart's 3-D view taken
// over while the series is shown and given back however it leaves.
#include "PieTestSupport.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "platform/classes/Filer.h"

namespace {

constexpr double Pi = std::numbers::pi;

TEST_F(PieTest, CircleRectangleIsEvenAndAtLeastFour) {
    struct Case {
        TRect In;
        int Width, Height, XCenter, YCenter;
    };
    const Case cases[] = {
        {{0, 0, 301, 200}, 300, 200, 150, 100},  // odd width loses its right pixel
        {{10, 20, 110, 71}, 100, 50, 60, 45},    // odd height loses its bottom pixel
        {{10, 10, 13, 15}, 4, 4, 12, 12},        // 3 -> 2 -> 4, 5 -> 4
        {{5, 5, 5, 5}, 4, 4, 7, 7},
    };
    auto* s = NewPie();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.In.Left << "," << c.In.Top << "," << c.In.Right << "," << c.In.Bottom);
        s->CircleRect = c.In;
        s->AdjustCircleRect();
        EXPECT_EQ(s->CircleWidth, c.Width);
        EXPECT_EQ(s->CircleHeight, c.Height);
        EXPECT_EQ(s->CircleXCenter, c.XCenter);
        EXPECT_EQ(s->CircleYCenter, c.YCenter);
    }
}

TEST_F(PieTest, CircleFillsTheChartRectangleUnlessMarksNeedRoom) {
    auto* s = NewPie({1, 2});
    Paint();
    const TRect r = Chart->ChartRect;
    EXPECT_EQ(s->CircleWidth, (r.Right - r.Left) / 2 * 2);
    EXPECT_EQ(s->XRadius, s->CircleWidth / 2);
    EXPECT_EQ(s->YRadius, s->CircleHeight / 2);
    // Marks take a line and a callout above and below, a "W", the widest mark and the callout
    // at each side.
    s->Marks()->SetVisible(true);
    Paint();
    TCanvas3D* canvas = Chart->Canvas();
    canvas->AssignFont(s->Marks()->GetFont());
    const int m = s->Marks()->GetCallout()->GetLength() + 2 * s->Marks()->GetFrame()->GetWidth();
    EXPECT_EQ(s->CircleRect.Left, r.Left + canvas->TextWidth("W") + Chart->MaxMarkWidth() + m);
    EXPECT_EQ(s->CircleRect.Top, r.Top + canvas->GetFontHeight() + m);
}

// Marks that would need more room than the chart has leave the smallest circle at the centre
// of the chart rectangle, not moved off past one of its sides.
TEST_F(PieTest, MarksWiderThanTheRectangleKeepTheCircleCentred) {
    struct Case {
        const char* Name;
        std::function<void(TPieSeries*)> Set;
        bool Tall;   // only the width is too much: the circle keeps the height it has room for
    };
    const Case cases[] = {
        {"a mark wider than the chart", [](TPieSeries* s) { s->Add(1, String(200, 'W')); }, true},
        {"a long callout", [](TPieSeries* s) { s->Marks()->GetCallout()->SetLength(100000); }, false},
        {"the longest callout", [](TPieSeries* s) { s->Marks()->GetCallout()->SetLength(INT_MAX); }, false},
        {"the widest frame", [](TPieSeries* s) { s->Marks()->GetFrame()->SetWidth(INT_MAX); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = NewPie({1, 2});
        s->Marks()->SetVisible(true);
        c.Set(s);
        Paint();
        const TRect r = Chart->ChartRect;
        EXPECT_NEAR(s->CircleXCenter, (r.Left + r.Right) / 2, 2);
        EXPECT_NEAR(s->CircleYCenter, (r.Top + r.Bottom) / 2, 2);
        EXPECT_EQ(s->CircleWidth, 4);
        if (c.Tall)
            EXPECT_GT(s->CircleHeight, (r.Bottom - r.Top) / 2);
        else
            EXPECT_EQ(s->CircleHeight, 4);
        s->Free();
    }
}

TEST_F(PieTest, CustomRadiiWinOverTheRectangleAndSpreadToSiblings) {
    auto* a = NewPie({1});
    auto* b = NewPie({1});
    a->SetMultiPie(mpDisabled);
    b->SetMultiPie(mpDisabled);
    a->SetCustomXRadius(50);
    EXPECT_EQ(b->GetCustomXRadius(), 50);
    Paint();
    EXPECT_EQ(a->XRadius, 50);
    EXPECT_EQ(a->CircleWidth, 100);
    EXPECT_EQ(a->CircleRect.Right - a->CircleRect.Left, 100);
    // Circled clears the custom radii of every pie of the chart.
    b->SetCircled(true);
    EXPECT_TRUE(a->GetCircled());
    EXPECT_EQ(a->GetCustomXRadius(), 0);
}

// A custom radius may be anything an integer holds: the circle's sizes and rectangle saturate
// instead of wrapping round to a small or inside-out circle.
TEST_F(PieTest, CustomRadiiAtTheIntegersEdgesSaturate) {
    for (int radius : {INT_MAX, INT_MAX / 2 + 1, INT_MIN}) {
        SCOPED_TRACE(radius);
        auto* s = NewPie({1, 2, 3});
        s->Marks()->SetVisible(true);
        s->SetCustomXRadius(radius);
        s->SetCustomYRadius(radius);
        Paint();
        EXPECT_EQ(s->XRadius, radius);
        EXPECT_EQ(s->CircleWidth, radius > 0 ? INT_MAX : INT_MIN);
        EXPECT_EQ(s->CircleHeight, radius > 0 ? INT_MAX : INT_MIN);
        // The rectangle is the centre less and plus the radius, each side cut at the range's end.
        auto cut = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
        const TRect& r = s->CircleRect;
        EXPECT_EQ(r.Left, cut(int64_t(s->CircleXCenter) - radius));
        EXPECT_EQ(r.Right, cut(int64_t(s->CircleXCenter) + radius));
        EXPECT_EQ(r.Top, cut(int64_t(s->CircleYCenter) - radius));
        EXPECT_EQ(r.Bottom, cut(int64_t(s->CircleYCenter) + radius));
        s->Free();
    }
}

TEST_F(PieTest, CircledKeepsTheCircleRoundOnScreen) {
    auto* s = NewPie({1});
    Paint();
    const int height = s->CircleHeight;
    ASSERT_GT(s->CircleWidth, height + 10);
    s->SetCircled(true);
    Paint();
    // The screen of the tests has square pixels: the wide rectangle loses its sides.
    EXPECT_EQ(s->CircleHeight, height);
    EXPECT_NEAR(s->CircleWidth, height, 2);
}

TEST_F(PieTest, PointToAngleTakesTheRotationOffInZeroToTwoPi) {
    struct Case {
        int X, Y, Rotation;
        double Angle;
    };
    const Case cases[] = {
        {100, 50, 0, Pi / 2},     {100, 50, 90, 0},        {100, 50, 180, 3 * Pi / 2}, {100, 150, 0, 3 * Pi / 2},
        {150, 100, 0, 0},         {150, 100, 30, 11 * Pi / 6}, {50, 100, 0, Pi},      {135, 65, 0, Pi / 4},
        {100, 50, -90, Pi},
    };
    auto* s = NewPie();
    s->CircleXCenter = s->CircleYCenter = 100;
    s->XRadius = s->YRadius = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " turned " << c.Rotation);
        s->SetRotationAngle(c.Rotation);
        EXPECT_NEAR(s->PointToAngle(c.X, c.Y), c.Angle, 1e-12);
        // And back: the angle's point on the circle is the point itself.
        int x, y;
        s->AngleToPos(s->PointToAngle(c.X, c.Y), 50, 50, x, y);
        EXPECT_NEAR(std::hypot(x - c.X, y - c.Y), 0, 1.5);
    }
    // The radius as a value of the vertical axis (0 .. 100 here): the circle is its maximum.
    EXPECT_NEAR(s->PointToRadius(150, 100), 100, 1e-9);
    EXPECT_NEAR(s->PointToRadius(100, 75), 50, 1e-9);
    // Without radii only the straight up and down points have an angle.
    s->SetRotationAngle(0);
    s->XRadius = 0;
    EXPECT_EQ(s->PointToAngle(150, 100), 0);
    EXPECT_EQ(s->PointToAngle(100, 50), Pi / 2);
}

TEST_F(PieTest, RotationIsKeptModulo360) {
    auto* s = NewPie();
    s->SetRotationAngle(400);
    EXPECT_EQ(s->GetRotationAngle(), 40);
    s->Rotate(330);
    EXPECT_EQ(s->GetRotationAngle(), 10);
}

// The chart's view before a pie joins it.
void SetOwnView(TView3DOptions* v) {
    v->SetOrthogonal(true);
    v->SetRotation(20);
    v->SetElevation(30);
    v->SetPerspective(40);
    v->SetTilt(5);
}

void ExpectOwnView(TView3DOptions* v) {
    EXPECT_TRUE(v->GetOrthogonal());
    EXPECT_EQ(v->GetRotation(), 20);
    EXPECT_EQ(v->GetElevation(), 30);
    EXPECT_EQ(v->GetPerspective(), 40);
    EXPECT_EQ(v->GetTilt(), 5);
}

void ExpectPieView(TView3DOptions* v) {
    EXPECT_FALSE(v->GetOrthogonal());
    EXPECT_EQ(v->GetRotation(), 360);
    EXPECT_EQ(v->GetElevation(), 315);
    EXPECT_EQ(v->GetPerspective(), 0);
    EXPECT_EQ(v->GetTilt(), 0);
}

TEST_F(PieTest, ChartViewComesBackHoweverThePieLeaves) {
    const std::pair<const char*, std::function<void(TPieSeries*)>> ways[] = {
        {"removed", [this](TPieSeries* s) { Chart->RemoveSeries(s); }},
        {"parent cleared", [](TPieSeries* s) { s->SetParentChart(nullptr); }},
        {"deactivated", [](TPieSeries* s) { s->SetActive(false); }},
        {"destroyed", [](TPieSeries* s) { s->Free(); }},
    };
    TView3DOptions* view = Chart->GetView3DOptions();
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        SetOwnView(view);
        auto* s = NewPie();
        ExpectPieView(view);
        ASSERT_NE(s->SavedView3D(), nullptr);
        leave(s);
        ExpectOwnView(view);
        if (std::string(name) != "destroyed") {
            EXPECT_EQ(s->SavedView3D(), nullptr);
            s->Free();
        }
    }
    // Back on, the pie's view again; one saved copy only, so the chart's own view still
    // comes back after a second round.
    SetOwnView(view);
    auto* s = NewPie();
    s->SetActive(false);
    s->SetActive(true);
    ExpectPieView(view);
    s->SetActive(true);
    s->SetActive(false);
    ExpectOwnView(view);
}

// A pie puts its view on the chart when it joins it, but not while the chart is read: odd angles
// the chart was saved with come back as they were, in both stream forms, and stay when the pie
// leaves.
TEST_F(PieTest, ChartReadBackShowsTheViewItWasSavedWith) {
    TView3DOptions* view = Chart->GetView3DOptions();
    auto* pie = new TPieSeries(Chart);
    pie->SetName("Pie1");
    pie->SetParentChart(Chart);
    pie->Add(3);
    ExpectPieView(view);
    view->SetElevation(300);
    view->SetRotation(350);
    view->SetPerspective(7);
    TMemoryStream saved;
    saved.WriteComponent(Chart);
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "binary");
        for (int i = Chart->SeriesCount() - 1; i >= 0; --i) Chart->GetSeries(i)->Free();
        SetOwnView(view);
        saved.SetPosition(0);
        if (asText) {
            TStringStream text("");
            ObjectBinaryToText(&saved, &text);
            text.SetPosition(0);
            TMemoryStream binary;
            ObjectTextToBinary(&text, &binary);
            binary.SetPosition(0);
            binary.ReadComponent(Chart);
        } else {
            saved.ReadComponent(Chart);
        }
        ASSERT_EQ(Chart->SeriesCount(), 1);
        EXPECT_EQ(view->GetElevation(), 300);
        EXPECT_EQ(view->GetRotation(), 350);
        EXPECT_EQ(view->GetPerspective(), 7);
        EXPECT_FALSE(view->GetOrthogonal());
        // Whatever the pie found on joining is what the chart keeps when it leaves.
        Chart->GetSeries(0)->SetActive(false);
        EXPECT_EQ(view->GetElevation(), 300);
        EXPECT_EQ(view->GetRotation(), 350);
    }
}

// Two pies: the second comes while the first shows its view; the chart's own view comes back
// only when the last leaves, in either order and whichever way each leaves.
TEST_F(PieTest, ChartViewComesBackWhenTheLastOfTwoPiesLeaves) {
    const std::pair<const char*, std::function<void(TPieSeries*)>> ways[] = {
        {"removed", [this](TPieSeries* s) { Chart->RemoveSeries(s); }},
        {"deactivated", [](TPieSeries* s) { s->SetActive(false); }},
        {"destroyed", [](TPieSeries* s) { s->Free(); }},
    };
    TView3DOptions* view = Chart->GetView3DOptions();
    for (const bool firstLeavesFirst : {true, false})
        for (const auto& [firstWay, leaveFirst] : ways)
            for (const auto& [secondWay, leaveSecond] : ways) {
                SCOPED_TRACE(testing::Message() << (firstLeavesFirst ? "first" : "second") << " leaves first; "
                                                << firstWay << ", then " << secondWay);
                SetOwnView(view);
                TPieSeries* pies[2] = {NewPie(), NewPie()};
                ExpectPieView(view);
                TPieSeries* first = pies[firstLeavesFirst ? 0 : 1];
                TPieSeries* second = pies[firstLeavesFirst ? 1 : 0];
                leaveFirst(first);
                ExpectPieView(view);
                leaveSecond(second);
                ExpectOwnView(view);
                if (std::string(firstWay) != "destroyed") first->Free();
                if (std::string(secondWay) != "destroyed") second->Free();
            }
    // The first pie back on while the second still shows: the chart's view still comes back
    // once both are gone.
    SetOwnView(view);
    auto* a = NewPie();
    auto* b = NewPie();
    a->SetActive(false);
    a->SetActive(true);
    b->Free();
    ExpectPieView(view);
    a->Free();
    ExpectOwnView(view);
}

TEST_F(PieTest, BackColorUnderPatterns) {
    auto* s = NewPie();
    EXPECT_FALSE(s->HasBackColor());
    Chart->SetColor(clYellow);
    EXPECT_EQ(s->CalcCircleBackColor(), clYellow);
    Chart->Printing = true;
    EXPECT_EQ(s->CalcCircleBackColor(), clWhite);
    Chart->Printing = false;
    s->SetCircleBackColor(clRed);
    EXPECT_TRUE(s->HasBackColor());
    EXPECT_EQ(s->CalcCircleBackColor(), clRed);
    TColor back = clNone;
    TBrushStyle style = bsSolid;
    s->PrepareLegendCanvas(0, back, style);
    EXPECT_EQ(back, clRed);
}

}  // namespace

namespace {

TEST_F(PieTest, WithoutMarksACircledSeriesBorrowsASiblingsCircle) {
    auto* a = NewSeries<TCircledSeries>();
    auto* b = NewSeries<TCircledSeries>();
    a->Add(1);
    b->Add(1);
    a->Marks()->SetVisible(false);
    b->Marks()->SetVisible(true);
    // The lender comes later in the list: it lays out its circle, with room for its marks, first.
    Paint();
    EXPECT_LT(b->CircleWidth, Chart->ChartRect.Right - Chart->ChartRect.Left - 20);
    EXPECT_EQ(a->CircleRect, b->CircleRect);
    // A pie never borrows.
    auto* pie = NewPie({1});
    pie->SetMultiPie(mpDisabled);
    Paint();
    EXPECT_NE(pie->CircleRect, b->CircleRect);
}

TEST_F(PieTest, CircleGradientFillsTheEllipseOnly) {
    auto* s = NewSeries<TCircledSeries>();
    s->Add(1);
    s->GetShadow()->SetVisible(false);
    s->GetCircleGradient()->SetVisible(true);
    s->GetCircleGradient()->SetStartColor(clRed);
    s->GetCircleGradient()->SetEndColor(clRed);
    s->AfterDrawValues = [&](TObject*) { s->DrawCircleGradient(); };
    auto picture = Paint();
    EXPECT_EQ(PixelAt(picture, s->CircleXCenter, s->CircleYCenter), clRed);
    EXPECT_EQ(PixelAt(picture, s->CircleXCenter, s->CircleRect.Top + 3), clRed);
    // The rectangle's corners lie outside the ellipse.
    EXPECT_EQ(PixelAt(picture, s->CircleRect.Left + 3, s->CircleRect.Top + 3), clWhite);
}

}  // namespace
