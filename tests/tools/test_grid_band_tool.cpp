// The grid band tool on the shared chart: which stripe gets which band for given ticks, on
// either kind of axis and inverted, what a hatch shows behind it, when it blends, and whose
// hook an axis keeps when two tools meet on it.
#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// A canvas that counts the blends it begins.
class TBlendCountCanvas : public TTeeCanvas3D {
public:
    TTeeBlend* BeginBlending(const TRect& r, TTeeTransparency t) override {
        ++Blends;
        return TTeeCanvas3D::BeginBlending(r, t);
    }
    int Blends = 0;
};

class GridBandTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // No grid lines over the bands, and no walls behind them.
        for (TChartAxis* axis : {Chart->BottomAxis(), Chart->LeftAxis()}) axis->GetGrid()->SetVisible(false);
    }
    // A tool on axis with red and blue bands.
    TGridBandTool* NewTool(TChartAxis* axis, TColor band1 = clRed, TColor band2 = clBlue) {
        auto* tool = new TGridBandTool(Form);
        tool->GetBand1()->SetColor(band1);
        tool->GetBand2()->SetColor(band2);
        tool->SetAxis(axis);
        return tool;
    }
    // The axis draws its ticks at values, in this order.
    static void TicksAt(TChartAxis* axis, std::initializer_list<double> values) {
        axis->Items()->Clear();
        for (double v : values) axis->Items()->Add(v, FloatToStr(v));
    }
    // The colour at value along axis, across it at 63 (clear of the series' points).
    TColor ColourAt(const TBitmap& image, TChartAxis* axis, double value) const {
        return axis->GetHorizontal() ? PixelOf(image, XPos(value), YPos(63)) : PixelOf(image, XPos(63), YPos(value));
    }
    std::vector<TColor> Stripes(TChartAxis* axis, std::initializer_list<double> values) {
        Settle();
        const auto image = Image();
        std::vector<TColor> v;
        for (double value : values) v.push_back(ColourAt(*image, axis, value));
        return v;
    }
};

TEST_F(GridBandTest, DefaultsAndTexts) {
    auto* tool = new TGridBandTool(Form);
    EXPECT_EQ(tool->GetBand1()->GetColor(), clDefault);
    EXPECT_EQ(tool->GetBand2()->GetColor(), clWhite);
    for (TGridBandBrush* band : {tool->GetBand1(), tool->GetBand2()}) {
        EXPECT_EQ(band->GetBackColor(), clNone);
        EXPECT_EQ(band->GetTransparency(), 0);
        EXPECT_FALSE(band->GetGradient()->GetVisible());
    }
    EXPECT_EQ(tool->ExtentStart, 0);
    EXPECT_EQ(tool->ExtentEnd, 0);
    EXPECT_EQ(TGridBandTool::Description(), "Grid Band");
    EXPECT_EQ(TGridBandTool::LongDescription(),
              "Grid Band tool, use it to display a coloured rectangles (bands) at the grid lines of the specified "
              "axis and position.");
    EXPECT_EQ(tool->GetEditorClass(), "TGridBandToolEdit");
    tool->GetBand1()->SetTransparency(150);
    EXPECT_EQ(tool->GetBand1()->GetTransparency(), 100);
}

// Four ticks give five bands: from the axis end to the first tick, between the ticks, and
// from the last tick to the axis start, Band1 first. An inverted axis keeps the bands at the
// same values; two ticks still give three bands; one tick gives none.
TEST_F(GridBandTest, BandsBetweenTheTicks) {
    struct Case {
        bool horizontal, inverted;
        std::initializer_list<double> ticks;
        std::initializer_list<double> samples;
        std::vector<TColor> expected;
    };
    const Case cases[] = {
        {true, false, {80, 60, 40, 20}, {90, 70, 50, 30, 15}, {clRed, clBlue, clRed, clBlue, clRed}},
        {false, false, {80, 60, 40, 20}, {90, 70, 50, 30, 15}, {clRed, clBlue, clRed, clBlue, clRed}},
        {true, true, {80, 60, 40, 20}, {90, 70, 50, 30, 15}, {clRed, clBlue, clRed, clBlue, clRed}},
        {false, true, {80, 60, 40, 20}, {90, 70, 50, 30, 15}, {clRed, clBlue, clRed, clBlue, clRed}},
        {true, false, {70, 30}, {85, 50, 15}, {clRed, clBlue, clRed}},
        {false, false, {70, 30}, {85, 50, 15}, {clRed, clBlue, clRed}},
        {true, false, {50}, {75, 25}, {clWhite, clWhite}},
    };
    for (const Case& c : cases) {
        TChartAxis* axis = c.horizontal ? Chart->BottomAxis() : Chart->LeftAxis();
        auto* tool = NewTool(axis);
        axis->SetInverted(c.inverted);
        TicksAt(axis, c.ticks);
        EXPECT_EQ(Stripes(axis, c.samples), c.expected)
            << (c.horizontal ? "horizontal" : "vertical") << (c.inverted ? " inverted" : "") << ", "
            << c.ticks.size() << " ticks";
        tool->Free();
        axis->SetInverted(false);
        axis->Items()->Clear();
    }
}

TEST_F(GridBandTest, TheExtentAcrossTheAxisIsTheChartRectangleUnlessGiven) {
    auto* tool = NewTool(Chart->BottomAxis());
    TicksAt(Chart->BottomAxis(), {80, 60, 40, 20});
    Settle();
    auto image = Image();
    const TRect& r = Chart->ChartRect;
    EXPECT_EQ(PixelOf(*image, XPos(90), r.Top + 1), clRed);
    EXPECT_EQ(PixelOf(*image, XPos(90), r.Bottom - 2), clRed);
    tool->ExtentStart = YPos(70);
    tool->ExtentEnd = YPos(30);
    Settle();
    image = Image();
    EXPECT_EQ(PixelOf(*image, XPos(90), YPos(50)), clRed);
    EXPECT_EQ(PixelOf(*image, XPos(90), YPos(80)), clWhite);
    EXPECT_EQ(PixelOf(*image, XPos(90), YPos(20)), clWhite);
}

// A transparent band lets what lies under it through; the other band stays solid.
TEST_F(GridBandTest, ATransparentBandBlends) {
    auto* tool = NewTool(Chart->BottomAxis());
    tool->GetBand1()->SetTransparency(50);
    TicksAt(Chart->BottomAxis(), {70, 30});
    Settle();
    const auto image = Image();
    const TColor blended = ColourAt(*image, Chart->BottomAxis(), 85);
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 128, 1);
    EXPECT_NEAR(GetBValue(blended), 128, 1);
    EXPECT_EQ(ColourAt(*image, Chart->BottomAxis(), 50), clBlue);
}

// Between the lines of a hatch with no back colour of its own shows the back wall's colour,
// even while the wall itself is not drawn.
TEST_F(GridBandTest, AHatchShowsTheBackWallColourBetweenItsLines) {
    Chart->GetBackWall()->SetColor(clYellow);
    ASSERT_TRUE(Chart->GetBackWall()->GetTransparent());
    auto* tool = NewTool(Chart->BottomAxis());
    tool->GetBand1()->SetStyle(bsDiagCross);
    tool->GetBand2()->SetStyle(bsClear);
    TicksAt(Chart->BottomAxis(), {70, 30});
    Settle();
    const auto image = Image();
    int red = 0, yellow = 0, other = 0;
    for (int x = XPos(80); x < XPos(90); ++x)
        for (int y = YPos(70); y < YPos(60); ++y) {
            const TColor c = PixelOf(*image, x, y);
            (c == clRed ? red : c == clYellow ? yellow : other)++;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(yellow, red);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(ColourAt(*image, Chart->BottomAxis(), 50), clWhite);
}

// One blend serves all bands of a drawing; with both bands clear there is none.
TEST_F(GridBandTest, TwoClearBandsDrawNothingAndBlendNothing) {
    auto* canvas = new TBlendCountCanvas;
    Chart->SetInternalCanvas(canvas);
    TChartAxis* axis = Chart->BottomAxis();
    auto* tool = NewTool(axis);
    TicksAt(axis, {80, 60, 40, 20});
    tool->GetBand1()->SetStyle(bsClear);
    tool->GetBand2()->SetStyle(bsClear);
    EXPECT_EQ(Stripes(axis, {90, 70, 50}), (std::vector<TColor>{clWhite, clWhite, clWhite}));
    canvas->Blends = 0;
    tool->DrawGrids(axis);
    EXPECT_EQ(canvas->Blends, 0);
    tool->GetBand2()->SetStyle(bsSolid);
    tool->DrawGrids(axis);
    EXPECT_EQ(canvas->Blends, 1);
}

// Any change of a band repaints the chart.
TEST_F(GridBandTest, BandChangesRepaint) {
    auto* tool = NewTool(Chart->BottomAxis());
    int draws = 0;
    Chart->OnBeforeDrawChart = [&](TObject*) { ++draws; };
    const std::function<void()> changes[] = {
        [&] { tool->GetBand1()->SetColor(clGreen); },
        [&] { tool->GetBand2()->SetTransparency(30); },
        [&] { tool->GetBand1()->GetGradient()->SetVisible(true); },
        [&] { tool->GetBand2()->SetBackColor(clBlack); },
    };
    Settle();
    for (const auto& change : changes) {
        draws = 0;
        Application->ProcessMessages();
        ASSERT_EQ(draws, 0);
        change();
        Application->ProcessMessages();
        EXPECT_GE(draws, 1);
    }
}

// An axis draws through the last tool set on it; a tool lets go of an axis' hook only while it
// is its own, so the later tool keeps drawing when the earlier one moves or goes.
TEST_F(GridBandTest, TwoToolsOnOneAxis) {
    TChartAxis* bottom = Chart->BottomAxis();
    TicksAt(bottom, {70, 30});
    auto* first = NewTool(bottom, clRed, clRed);
    auto* second = NewTool(bottom, clBlue, clBlue);
    EXPECT_FALSE(first->HooksAxis(bottom));
    EXPECT_TRUE(second->HooksAxis(bottom));
    EXPECT_EQ(Stripes(bottom, {50}), std::vector<TColor>{clBlue});

    first->SetAxis(Chart->LeftAxis());
    EXPECT_TRUE(second->HooksAxis(bottom));
    first->Free();
    EXPECT_TRUE(second->HooksAxis(bottom));
    EXPECT_FALSE(static_cast<bool>(Chart->LeftAxis()->BeforeDrawGrids));
    EXPECT_EQ(Stripes(bottom, {50}), std::vector<TColor>{clBlue});

    auto* third = NewTool(bottom, clRed, clRed);
    second->Free();
    EXPECT_TRUE(third->HooksAxis(bottom));
    EXPECT_EQ(Stripes(bottom, {50}), std::vector<TColor>{clRed});
    third->Free();
    EXPECT_FALSE(static_cast<bool>(bottom->BeforeDrawGrids));
}

// A tool read back from a chart stream finds its axis by its place and takes over its hook.
TEST_F(GridBandTest, AToolReadBackHooksItsAxis) {
    Chart = new TChart(Form);
    Chart->SetName("Chart1");
    auto* tool = NewTool(Chart->LeftAxis(), clRed, clBlue);
    tool->SetName("Band1");
    tool->GetBand2()->SetTransparency(30);
    TChart* other = ReadBack(Chart);
    ASSERT_EQ(other->Tools()->Count(), 1);
    auto* back = dynamic_cast<TGridBandTool*>(other->Tools()->Get(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAxis(), other->LeftAxis());
    EXPECT_TRUE(back->HooksAxis(other->LeftAxis()));
    EXPECT_TRUE(tool->HooksAxis(Chart->LeftAxis()));
    EXPECT_EQ(back->GetBand1()->GetColor(), clRed);
    EXPECT_EQ(back->GetBand2()->GetTransparency(), 30);
}

// A freed custom axis takes its hook with it; the tool forgets the axis.
TEST_F(GridBandTest, AFreedAxisIsForgotten) {
    auto* axis = static_cast<TChartAxis*>(Chart->CustomAxes()->Add());
    auto* tool = NewTool(axis);
    EXPECT_TRUE(tool->HooksAxis(axis));
    axis->Free();
    EXPECT_EQ(tool->GetAxis(), nullptr);
    Settle();
    tool->Free();
}

}  // namespace

namespace {

// In 3-D the bands lie on the back plane, behind the series' depth; a gradient fills its
// projected stripe.
TEST_F(GridBandTest, In3DTheBandsLieOnTheBackPlane) {
    Chart->SetView3D(true);
    Chart->GetView3DOptions()->SetOrthogonal(true);
    Chart->Set3DPercent(100);
    TChartAxis* axis = Chart->BottomAxis();
    auto* tool = NewTool(axis);
    TicksAt(axis, {70, 30});
    TTeeGradient* gradient = tool->GetBand2()->GetGradient();
    gradient->SetStartColor(clLime);
    gradient->SetEndColor(clLime);
    gradient->SetVisible(true);
    Settle();
    const auto image = Image();
    auto back = [&](double value) {
        const TPoint p = Chart->Canvas()->Calculate3DPosition(XPos(value), YPos(63), Chart->Width3D);
        return PixelOf(*image, p.X, p.Y);
    };
    // Near the stripes' edges, so that a band drawn at the front would show the other colour.
    EXPECT_EQ(back(85), clRed);
    EXPECT_EQ(back(68), clLime);
    EXPECT_EQ(back(35), clLime);
    EXPECT_EQ(back(28), clRed);
}

}  // namespace
