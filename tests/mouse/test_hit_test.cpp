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
    Chart->GetFoot()->ShapeBounds = {150, axisRect.Top, 250, axisRect.Bottom + 10};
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
