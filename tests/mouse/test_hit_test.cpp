// The chart part under a point, in the order in which the parts cover one another.
#include "tests/mouse/MouseTestSupport.h"

namespace {
const char* StyleName(TChartClickedPartStyle s) {
    static const char* names[] = {"cpNone",      "cpLegend",    "cpAxis",        "cpSeries",
                                  "cpTitle",     "cpFoot",      "cpChartRect",   "cpSeriesMarks",
                                  "cpSubTitle",  "cpSubFoot",   "cpAxisTitle"};
    return names[s];
}
}  // namespace

TEST_F(MouseTest, HitTestPriority) {
    TChartAxis* bottom = Chart->BottomAxis();
    const TRect axisRect = bottom->AxisRect();
    ASSERT_GT(axisRect.Bottom, Chart->ChartRect.Bottom);  // the labels lie below the plot
    // A foot box that overlaps the bottom axis and reaches further down.
    Chart->GetFoot()->SetVisible(true);
    Chart->GetFoot()->SetCaption("foot");
    Chart->GetFoot()->ShapeBounds = {150, axisRect.Top, 250, axisRect.Bottom + 10};
    Chart->GetSubTitle()->SetCaption("subtitle");
    Chart->GetSubTitle()->ShapeBounds = {300, 0, 350, 8};
    // The series covers part of the plot and of the axis.
    Series->Area = {100, 100, 200, axisRect.Bottom};

    struct Case {
        const char* what;
        int x, y;
        TChartClickedPartStyle style;
        int index;
    };
    const Case cases[] = {
        {"series inside the plot", 150, 150, cpSeries, 50},
        {"series over the axis", 120, axisRect.Top + 1, cpSeries, 20},
        {"axis over the foot", 230, axisRect.Top + 1, cpAxis, -1},
        {"foot below the axis", 200, axisRect.Bottom + 5, cpFoot, -1},
        {"subtitle", 320, 4, cpSubTitle, -1},
        {"plot background", 300, 100, cpChartRect, -1},
        {"outside everything", 395, 5, cpNone, -1},
    };
    for (const Case& c : cases) {
        const TChartClickedPart part = Chart->CalcNeedClickedPart({c.x, c.y}, false);
        EXPECT_STREQ(StyleName(part.Style), StyleName(c.style)) << c.what;
        EXPECT_EQ(part.ValueIndex, c.index) << c.what;
        EXPECT_EQ(part.Series, c.style == cpSeries ? Series : nullptr) << c.what;
        EXPECT_EQ(part.Axis, c.style == cpAxis ? bottom : nullptr) << c.what;
    }

    // A hidden foot and an inactive series leave their place to what lies beneath.
    Chart->GetFoot()->SetVisible(false);
    Series->SetActive(false);
    TChartClickedPart part;
    Chart->CalcClickedPart({200, axisRect.Bottom + 5}, part);
    EXPECT_STREQ(StyleName(part.Style), "cpNone");
    // The plot counts only while a series is active.
    Chart->CalcClickedPart({150, 150}, part);
    EXPECT_STREQ(StyleName(part.Style), "cpNone");
}

// A press asks only series whose clicks somebody hears.
TEST_F(MouseTest, OnlyNeededSeriesAnswerAPress) {
    Series->Area = {100, 100, 200, 200};
    EXPECT_EQ(Chart->CalcNeedClickedPart({150, 150}, true).Style, cpChartRect);
    Chart->OnClickSeries = [](TCustomChart*, TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
    EXPECT_EQ(Chart->CalcNeedClickedPart({150, 150}, true).Style, cpSeries);
    Chart->OnClickSeries = nullptr;
    Series->OnClick = [](TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
    EXPECT_EQ(Chart->CalcNeedClickedPart({150, 150}, true).Style, cpSeries);
}

// The last series of the list is drawn last, on top: it answers first.
TEST_F(MouseTest, LastSeriesAnswersFirst) {
    auto* top = new THitSeries(Form);
    Chart->AddSeries(top);
    Series->Area = {100, 100, 200, 200};
    top->Area = {150, 150, 250, 250};
    EXPECT_EQ(Chart->CalcNeedClickedPart({170, 170}, false).Series, top);
    EXPECT_EQ(Chart->CalcNeedClickedPart({120, 120}, false).Series, Series);
}

// A hand-placed legend is drawn over the series and answers first; a docked one lies beside
// the plot, and a series reaching into it wins.
TEST_F(MouseTest, LegendOverOrUnderTheSeries) {
    TChartLegend* legend = Chart->GetLegend();
    legend->SetVisible(true);
    legend->SetLegendStyle(lsSeries);
    Paint();
    const TRect docked = legend->GetRectLegend();
    ASSERT_GT(docked.Right, docked.Left);
    const TPoint inDocked{(docked.Left + docked.Right) / 2, legend->FirstItemTop() + 3};
    ASSERT_EQ(legend->Clicked(inDocked.X, inDocked.Y), 0);
    Series->Area = {docked.Left - 20, docked.Top - 20, docked.Right + 20, docked.Bottom + 20};
    EXPECT_EQ(Chart->CalcNeedClickedPart(inDocked, false).Style, cpSeries);
    Series->Area = {-100, -100, -90, -90};
    TChartClickedPart part = Chart->CalcNeedClickedPart(inDocked, false);
    EXPECT_EQ(part.Style, cpLegend);
    EXPECT_EQ(part.ValueIndex, 0);

    legend->SetCustomPosition(true);
    legend->SetLeft(100);
    legend->SetTop(100);
    Paint();
    const TRect placed = legend->GetRectLegend();
    const TPoint inPlaced{(placed.Left + placed.Right) / 2, legend->FirstItemTop() + 3};
    Series->Area = {50, 50, 300, 250};
    part = Chart->CalcNeedClickedPart(inPlaced, false);
    EXPECT_EQ(part.Style, cpLegend);
    EXPECT_EQ(part.ValueIndex, 0);
    // A hidden legend answers nothing.
    legend->SetVisible(false);
    EXPECT_EQ(Chart->CalcNeedClickedPart(inPlaced, false).Style, cpSeries);
}

// A press on a legend with check boxes turns the series off; OnClickLegend hears it and keeps
// the press unless it clears CancelMouse, so no zoom starts from the legend.
TEST_F(MouseTest, PressOnTheLegend) {
    TChartLegend* legend = Chart->GetLegend();
    legend->SetVisible(true);
    legend->SetLegendStyle(lsSeries);
    legend->SetCheckBoxes(true);
    legend->SetCustomPosition(true);
    legend->SetLeft(100);
    legend->SetTop(100);
    Paint();
    const TRect r = legend->GetRectLegend();
    const TPoint at{(r.Left + r.Right) / 2, legend->FirstItemTop() + 3};
    ASSERT_EQ(legend->Clicked(at.X, at.Y), 0);
    int clicks = 0, background = 0;
    Chart->OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++background; };
    Press(mbLeft, at.X, at.Y);
    Release(mbLeft, at.X, at.Y);
    EXPECT_FALSE(Series->GetActive());
    EXPECT_EQ(background, 0);  // the toggle kept the press

    Chart->OnClickLegend = [&](TCustomChart* sender, TMouseButton, TShiftState, int x, int y) {
        ++clicks;
        EXPECT_EQ(sender, Chart);
        EXPECT_EQ((TPoint{x, y}), at);
        Chart->CancelMouse = false;
    };
    Press(mbLeft, at.X, at.Y);
    EXPECT_TRUE(Series->GetActive());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(background, 1);  // passed on: the background hears it, no zoom starts
    EXPECT_FALSE(Chart->GetZoom()->Active);
    Release(mbLeft, at.X, at.Y);
}

// A title without text draws nothing, so nothing of it can be hit: neither the corner its
// never-set bounds name nor the place an earlier text took.
TEST_F(MouseTest, TitleWithoutTextIsNotHit) {
    TChartTitle* title = Chart->GetTitle();
    ASSERT_TRUE(title->GetVisible());
    ASSERT_EQ(title->GetText()->Count(), 0);
    EXPECT_STREQ(StyleName(Chart->CalcNeedClickedPart({0, 0}, false).Style), "cpNone");

    title->SetCaption("Title");
    Paint();
    const TRect box = title->ShapeBounds;
    const TPoint centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    ASSERT_STREQ(StyleName(Chart->CalcNeedClickedPart(centre, false).Style), "cpTitle");
    title->SetCaption("");
    Paint();
    EXPECT_STRNE(StyleName(Chart->CalcNeedClickedPart(centre, false).Style), "cpTitle");
}

// An axis is hit where the last pass drew it, and only while it is still shown: hidden since,
// it takes no clicks even before the next pass; never drawn, it has no place to be hit at.
TEST_F(MouseTest, AxisHiddenSinceTheLastPassIsNotHit) {
    TChartAxis* left = Chart->LeftAxis();
    const TRect r = left->AxisRect();
    const TPoint onAxis{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ASSERT_STREQ(StyleName(Chart->CalcNeedClickedPart(onAxis, false).Style), "cpAxis");
    left->SetVisible(false);
    EXPECT_STRNE(StyleName(Chart->CalcNeedClickedPart(onAxis, false).Style), "cpAxis");
    left->SetVisible(true);
    Chart->SetAxisVisible(false);
    EXPECT_STRNE(StyleName(Chart->CalcNeedClickedPart(onAxis, false).Style), "cpAxis");
    Chart->SetAxisVisible(true);
    EXPECT_STREQ(StyleName(Chart->CalcNeedClickedPart(onAxis, false).Style), "cpAxis");

    TOwnedPtr<TChart> unpainted(new TChart(nullptr));
    unpainted->SetBounds(0, 0, 400, 300);
    for (int i = 0; i < unpainted->AxesList()->Count(); ++i)
        EXPECT_FALSE(unpainted->AxesList()->Get(i)->Clicked(0, 0)) << i;
}
