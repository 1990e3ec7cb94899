// The nearest point tool on the shared flat chart: which point is nearest, the marks it draws
// (repainting, or in XOR straight on the screen), leaving the chart, and the series' pen lent
// for the point drawn again.
#include <stdexcept>

#include "Sources/TeePoin3.h"
#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// Draws its squares like the fixture's series, noting the pen it draws a point with; can fail.
class TPenNotingSeries : public TSquaresSeries {
public:
    using TSquaresSeries::TSquaresSeries;
    void DrawValue(int index) override {
        PenColours.push_back(GetPen()->GetColor());
        if (Fail) throw std::runtime_error("drawing failed");
        TSquaresSeries::DrawValue(index);
    }
    std::vector<TColor> PenColours;
    bool Fail = false;
};

class NearestToolTest : public ToolsFixture {
protected:
    // The points lie on grid lines; without grids a mark's XOR shows its own colour, and
    // without a legend the plot keeps its size when points come and go.
    void SetUp() override {
        ToolsFixture::SetUp();
        Chart->BottomAxis()->GetGrid()->SetVisible(false);
        Chart->LeftAxis()->GetGrid()->SetVisible(false);
        Chart->GetLegend()->SetVisible(false);
        Settle();
    }
    // A tool on the fixture's series: a solid red mark of Size 10 and no line.
    TNearestTool* AddNearest(bool fullRepaint, TNearestToolStyle style = hsCircle) {
        auto* tool = new TNearestTool(Form);
        tool->SetSeries(Series);
        tool->SetFullRepaint(fullRepaint);
        tool->SetStyle(style);
        tool->SetSize(10);
        tool->GetPen()->SetStyle(psSolid);
        tool->GetPen()->SetColor(clRed);
        tool->SetDrawLine(false);
        tool->OnChange = [this](TObject*) { ++ChangeCount; };
        Chart->Tools()->Add(tool);
        Settle();
        return tool;
    }
    void Leave() { Chart->SimulateMouse(nmkLeave, mbLeft, {}, 0, 0); }
    int ChangeCount = 0;
};

TEST_F(NearestToolTest, DefaultsAndCopy) {
    TNearestTool tool(nullptr);
    EXPECT_EQ(tool.GetPen()->GetStyle(), psDot);
    EXPECT_EQ(tool.GetPen()->GetColor(), clWhite);
    EXPECT_EQ(tool.GetBrush()->GetStyle(), bsClear);
    EXPECT_TRUE(tool.GetDrawLine());
    EXPECT_TRUE(tool.GetFullRepaint());
    EXPECT_EQ(tool.GetSize(), 20);
    EXPECT_EQ(tool.GetStyle(), hsCircle);
    EXPECT_EQ(tool.Point, -1);

    tool.SetFullRepaint(false);
    tool.SetSize(7);
    tool.SetStyle(hsDiamond);
    tool.GetLinePen()->SetColor(clBlue);
    tool.SetDrawLine(false);
    TNearestTool copy(nullptr);
    copy.Assign(&tool);
    EXPECT_FALSE(copy.GetFullRepaint());
    EXPECT_EQ(copy.GetSize(), 7);
    EXPECT_EQ(copy.GetStyle(), hsDiamond);
    EXPECT_EQ(copy.GetLinePen()->GetColor(), clBlue);
    EXPECT_FALSE(copy.GetDrawLine());
}

TEST_F(NearestToolTest, NearestOnScreenWithinTheChartRectangle) {
    const int x0 = XPos(10), y0 = YPos(20), x1 = XPos(50), y1 = YPos(80), x2 = XPos(90), y2 = YPos(40);
    struct Case {
        const char* what;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"on a point", x1, y1, 1},
        {"near one", x2 - 9, y2 + 12, 2},
        {"between, nearer the first", (x0 + x1) / 2 - 10, (y0 + y1) / 2, 0},
        {"far off the chart", 20000, 20000, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TNearestTool::GetNearestPoint(Series, c.x, c.y), c.expected) << c.what;
    EXPECT_EQ(TNearestTool::GetNearestPoint(nullptr, x1, y1), -1);
}

TEST_F(NearestToolTest, TheSeriesOwnHitWinsOverANearerPoint) {
    const int x0 = XPos(10), y0 = YPos(20);
    // A second point 3 pixels right of the first: the mouse 2 pixels right of the first is 1
    // pixel from it, yet within the first one's own hit.
    Series->AddXY(Chart->BottomAxis()->CalcPosPoint(x0 + 3), 20);
    Settle();
    ASSERT_EQ(Series->Clicked(x0 + 2, y0), 0);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, x0 + 2, y0), 0);
    // Out of any own hit, the distance decides.
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, x0 + 6, y0), 1);
}

TEST_F(NearestToolTest, ARoundedTieKeepsTheLowerIndex) {
    // Point 0 lies 30.02 pixels left of the mouse (one pixel up), point 1 exactly 30 right:
    // rounded, both are 30 away.
    const int m = XPos(50), y = YPos(50);
    TChartAxis* h = Chart->BottomAxis();
    TChartAxis* v = Chart->LeftAxis();
    Series->Clear();
    Series->AddXY(h->CalcPosPoint(m - 30), v->CalcPosPoint(y - 1));
    Series->AddXY(h->CalcPosPoint(m + 30), v->CalcPosPoint(y));
    Settle();
    ASSERT_EQ(XPos(Series->XValues()->GetValue(0)), m - 30);
    ASSERT_EQ(XPos(Series->XValues()->GetValue(1)), m + 30);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, m, y), 0);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, m + 1, y), 1);
}

TEST_F(NearestToolTest, PointsOutsideTheChartRectangleAndNullsAreSkipped) {
    // (50, 80) above the vertical range: never marked in a flat chart.
    Chart->LeftAxis()->SetMinMax(0, 60);
    Settle();
    ASSERT_LT(YPos(80), Chart->ChartRect.Top);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, XPos(50), Chart->ChartRect.Top + 1), 2);

    Chart->LeftAxis()->SetMinMax(0, 100);
    Series->SetNull(1);
    Settle();
    const int x = XPos(50) + 6, y = YPos(80);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, x, y), 2);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, x, y, true), 1);
}

TEST_F(NearestToolTest, PointsWithDepthCountOutsideTheChartRectangle) {
    // Projected at their depth, 3-D points are not held to the flat plot rectangle.
    auto* points = new TPoint3DSeries(Form);
    Chart->AddSeries(points);
    points->AddXYZ(50, 130, 0);
    points->AddXYZ(10, 20, 0);
    Settle();
    ASSERT_LT(YPos(130), Chart->ChartRect.Top);
    EXPECT_EQ(TNearestTool::GetNearestPoint(points, XPos(50), Chart->ChartRect.Top + 1), 0);
    EXPECT_EQ(TNearestTool::GetNearestPoint(Series, XPos(50), Chart->ChartRect.Top + 1), 1);
}

TEST_F(NearestToolTest, MarkShapesAtSize) {
    struct Case {
        TNearestToolStyle style;
        std::vector<std::pair<int, int>> red, white;  // offsets from the point
    };
    const Case cases[] = {
        {hsCircle, {{-10, 0}, {0, -10}}, {{-10, -10}, {-5, 0}}},
        {hsRectangle, {{-10, -10}, {9, 9}, {-10, 0}}, {{-5, -5}, {-11, 0}}},
        {hsDiamond, {{0, -10}, {-5, -5}, {10, 0}}, {{-10, -10}, {-3, -3}}},
        {hsNone, {}, {{-10, 0}, {-10, -10}, {0, -10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style));
        TNearestTool* tool = AddNearest(true, c.style);
        const int x = XPos(50), y = YPos(80);
        Move(x + 4, y + 3);
        EXPECT_EQ(tool->Point, 1);
        Application->ProcessMessages();
        const auto image = Image();
        for (auto [dx, dy] : c.red) EXPECT_EQ(PixelOf(*image, x + dx, y + dy), clRed) << dx << "," << dy;
        for (auto [dx, dy] : c.white) EXPECT_EQ(PixelOf(*image, x + dx, y + dy), clWhite) << dx << "," << dy;
        tool->Free();
    }
}

TEST_F(NearestToolTest, FullRepaintRepaintsOnEveryMove) {
    TNearestTool* tool = AddNearest(true);
    tool->SetDrawLine(true);
    Settle();
    int paints = 0;
    Chart->OnAfterDraw = [&](TObject*) { ++paints; };
    const int x = XPos(50), y = YPos(80);
    Move(x + 15, y);
    Application->ProcessMessages();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(ChangeCount, 1);
    auto image = Image();
    EXPECT_EQ(PixelOf(*image, x - 10, y), clRed);
    EXPECT_EQ(PixelOf(*image, x + 13, y), clBlack);  // the line from the mouse
    Move(x + 15, y);
    Application->ProcessMessages();
    EXPECT_EQ(ChangeCount, 2);
}

TEST_F(NearestToolTest, XorMarkIsGoneAfterTheNextMove) {
    TNearestTool* tool = AddNearest(false);
    tool->SetDrawLine(true);
    Settle();
    int paints = 0;
    Chart->OnAfterDraw = [&](TObject*) { ++paints; };
    const int x1 = XPos(50), y1 = YPos(80), x0 = XPos(10), y0 = YPos(20);
    Move(x1 + 15, y1);
    auto image = Image();
    EXPECT_EQ(PixelOf(*image, x1 - 10, y1), clRed);
    EXPECT_EQ(PixelOf(*image, x1 + 13, y1), clBlack);

    Move(x0 + 15, y0);
    image = Image();
    EXPECT_EQ(tool->Point, 0);
    EXPECT_EQ(PixelOf(*image, x1 - 10, y1), clWhite);
    EXPECT_EQ(PixelOf(*image, x1 + 13, y1), clWhite);
    EXPECT_EQ(PixelOf(*image, x0 - 10, y0), clRed);
    EXPECT_EQ(PixelOf(*image, x0 + 13, y0), clBlack);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetMode(), pmCopy);
    Application->ProcessMessages();
    EXPECT_EQ(paints, 0);

    // A full repaint draws the same mark once.
    Settle();
    image = Image();
    EXPECT_EQ(PixelOf(*image, x0 - 10, y0), clRed);
    EXPECT_EQ(PixelOf(*image, x1 - 10, y1), clWhite);
}

TEST_F(NearestToolTest, LeavingClearsTheMark) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full repaint" : "xor");
        TNearestTool* tool = AddNearest(full);
        const int x = XPos(50), y = YPos(80);
        Move(x + 4, y + 3);
        Application->ProcessMessages();
        ASSERT_EQ(PixelOf(*Image(), x - 10, y), clRed);
        Leave();
        Application->ProcessMessages();
        EXPECT_EQ(tool->Point, -1);
        EXPECT_EQ(PixelOf(*Image(), x - 10, y), clWhite);
        tool->Free();
        Settle();
    }
}

TEST_F(NearestToolTest, AnInactiveSeriesShowsNoMark) {
    TNearestTool* tool = AddNearest(true);
    Series->SetActive(false);
    Settle();
    const int x = XPos(50), y = YPos(80);
    Move(x + 4, y + 3);
    Application->ProcessMessages();
    EXPECT_EQ(tool->Point, 1);
    EXPECT_EQ(PixelOf(*Image(), x - 10, y), clWhite);
}

TEST_F(NearestToolTest, NeverKeepsTheMouseFromLaterTools) {
    AddNearest(false);
    auto* later = new TMouseCountTool(Form);
    Chart->Tools()->Add(later);
    Move(XPos(50), YPos(80));
    Down(XPos(50), YPos(80));
    Up(XPos(50), YPos(80));
    EXPECT_EQ(later->Events[cmeMove], 1);
    EXPECT_EQ(later->Events[cmeDown], 1);
    EXPECT_EQ(ChangeCount, 1);
}

TEST_F(NearestToolTest, DrawingThePointAgainLendsTheToolPen) {
    auto* series = new TPenNotingSeries(Form);
    series->GetPen()->SetColor(clGreen);
    Chart->AddSeries(series);
    series->AddXY(30, 60);
    Settle();
    TNearestTool* tool = AddNearest(false, hsSeries);
    tool->SetSeries(series);
    series->PenColours.clear();
    int paints = 0;
    Chart->OnAfterDraw = [&](TObject*) { ++paints; };
    Move(XPos(30) + 5, YPos(60));
    ASSERT_EQ(tool->Point, 0);
    EXPECT_EQ(series->PenColours, std::vector<TColor>{clRed});
    EXPECT_EQ(series->GetPen()->GetColor(), clGreen);
    // Lending the pen asks for no repaint, which would wipe the XOR marks.
    Application->ProcessMessages();
    EXPECT_EQ(paints, 0);

    // A failing drawing still gives the pen and the pen mode back.
    series->Fail = true;
    EXPECT_THROW(tool->PaintHint(), std::runtime_error);
    EXPECT_EQ(series->GetPen()->GetColor(), clGreen);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetMode(), pmCopy);
    series->Fail = false;

    // Drawn by a repaint, the lent pen asks for no further repaint.
    tool->SetFullRepaint(true);
    paints = 0;
    Settle();
    Application->ProcessMessages();
    EXPECT_EQ(paints, 1);
}

}  // namespace
