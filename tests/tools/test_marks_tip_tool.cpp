// The marks tip tool: the mark text of the point under the mouse becomes the chart's hint.
#include "tests/tools/ToolsFixture.h"

#include "Sources/TeeTools.h"

namespace {
// Adds a tip tool to the fixture's chart, whose points the tests reach at (10, 20), (50, 80) and
// (90, 40); SetUp labels them pointA, pointB and pointC in that order.
class MarksTipTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The cast keeps the sum a character: 'A' + 1 is the int 66, while the label of point 1
        // must end in B.
        for (int i = 0; i < 3; ++i) Series->SetXLabel(i, String("point") + char('A' + i));
        Tool = new TMarksTipTool(Form);
        Tool->SetParentChart(Chart);
    }
    // The hint and its pauses belong to the shared Application, so a pause set through a tool
    // would outlast its test. The show pause goes back to 500 here; the hide pause is put back by
    // the test that changes it.
    void TearDown() override {
        Application->CancelHint();
        Application->SetHintPause(500);
        ToolsFixture::TearDown();
    }
    TMarksTipTool* Tool = nullptr;
};
}  // namespace

TEST_F(MarksTipTest, MouseActionDecidesWhetherAMoveOrAPressShowsTheTip) {
    struct Case {
        TMarkToolMouseAction Action;
        bool ByMove, ByPress;
    };
    for (const Case c : {Case{mtmMove, true, false}, Case{mtmClick, false, true}}) {
        SCOPED_TRACE(c.Action);
        Tool->SetMouseAction(c.Action);
        Move(XPos(50), YPos(80));
        EXPECT_EQ(Chart->GetHint(), c.ByMove ? "pointB" : "");
        // Empties the hint that the move left in the mtmMove case; otherwise the press below would
        // seem to have shown pointB.
        Move(200, 250);  // off every point
        Down(XPos(50), YPos(80));
        Up(XPos(50), YPos(80));
        EXPECT_EQ(Chart->GetHint(), c.ByPress ? "pointB" : "");
        Tool->DoCancelHint();
    }
}

TEST_F(MarksTipTest, TheTipShowsAtTheMouseAndGoesWhenTheMouseLeavesThePoints) {
    int cancelled = 0;
    Tool->OnCancelHint = [&](TObject*) { ++cancelled; };
    Tool->SetMouseDelay(0);  // the application's hint shows at once
    Move(XPos(90), YPos(40));
    EXPECT_TRUE(Chart->GetShowHint());
    EXPECT_EQ(Chart->GetHint(), "pointC");
    EXPECT_EQ(Application->ShownHint(), "pointC");
    Move(XPos(90) + 20, YPos(40));
    EXPECT_EQ(Chart->GetHint(), "");
    EXPECT_EQ(Application->ShownHint(), "");
    // One cancel for two moves: arriving on the point raises no OnCancelHint, leaving it raises
    // one.
    EXPECT_EQ(cancelled, 1);
}

TEST_F(MarksTipTest, TheTipUsesTheToolsStyleAndOnGetTextWithoutChangingTheSeries) {
    Series->Marks()->SetStyle(smsValue);
    // Differs from the style of the series' marks, so the text tells which one was used: point 1
    // gives "1", and OnGetText makes it "#1".
    Tool->SetStyle(smsPointIndex);
    Tool->OnGetText = [](TMarksTipTool*, String& text) { text = "#" + text; };
    Move(XPos(50), YPos(80));
    EXPECT_EQ(Chart->GetHint(), "#1");
    EXPECT_EQ(Series->Marks()->GetStyle(), smsValue);
}

TEST_F(MarksTipTest, MarksStyleAndRepaintingComeBackWhenOnGetTextThrows) {
    Series->Marks()->SetStyle(smsValue);
    // Turned on first, so that the check after the exception can tell a restored setting from one
    // left off.
    Chart->SetAutoRepaint(true);
    Tool->OnGetText = [](TMarksTipTool*, String&) { throw Exception("no text"); };
    EXPECT_THROW(Tool->ChartMouseEvent(cmeMove, mbLeft, {}, XPos(50), YPos(80)), Exception);
    EXPECT_EQ(Series->Marks()->GetStyle(), smsValue);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    EXPECT_EQ(Chart->GetHint(), "");
}

TEST_F(MarksTipTest, OfTwoSeriesOverOnePointTheLaterInTheListGivesTheTip) {
    auto* upper = new TSquaresSeries(Form);
    Chart->AddSeries(upper);
    upper->AddXY(50, 80, "upper");
    Move(XPos(50), YPos(80));
    EXPECT_EQ(Chart->GetHint(), "upper");
    // Bound to the first series, the tool looks at that one only.
    Tool->SetSeries(Series);
    Move(XPos(50), YPos(80));
    EXPECT_EQ(Chart->GetHint(), "pointB");
    // An inactive series gives no tip.
    Tool->SetSeries(nullptr);
    upper->SetActive(false);
    Move(XPos(50), YPos(80));
    EXPECT_EQ(Chart->GetHint(), "pointB");
}

TEST_F(MarksTipTest, WithASecondTipToolMovingOffThePointsLeavesTheHint) {
    auto* second = new TMarksTipTool(Form);
    second->SetParentChart(Chart);
    // This tool answers presses only, so the pointA hint below comes from the first tool.
    second->SetMouseAction(mtmClick);
    Move(XPos(10), YPos(20));
    ASSERT_EQ(Chart->GetHint(), "pointA");
    Move(300, 250);
    EXPECT_EQ(Chart->GetHint(), "pointA");
    // Switching a tool off takes the hint away.
    Tool->SetActive(false);
    EXPECT_EQ(Chart->GetHint(), "");
}

TEST_F(MarksTipTest, TheDelaysAreTheApplicationsHintPauses) {
    EXPECT_EQ(Tool->GetMouseDelay(), 500);
    EXPECT_EQ(Tool->GetHideDelay(), 2500);
    // Made before the delays change, yet it reports the new hide delay: the value lives in
    // Application, not in each tool.
    auto* other = new TMarksTipTool(Form);
    Tool->SetMouseDelay(120);
    Tool->SetHideDelay(4000);
    EXPECT_EQ(Application->GetHintPause(), 120);
    EXPECT_EQ(other->GetHideDelay(), 4000);
    Tool->SetMouseDelay(500);
    Tool->SetHideDelay(2500);
}

namespace {
// A canvas that collects tool tips instead of the chart showing hints.
class TTipsCanvas : public TTeeCanvas3D, public ICanvasToolTips {
public:
    void AddToolTip(const String& name, const String& text) override { Tips.emplace_back(name, text); }
    std::vector<std::pair<String, String>> Tips;
};
}  // namespace

TEST_F(MarksTipTest, ACanvasCollectingToolTipsGetsEveryVisiblePointAfterDrawing) {
    auto* canvas = new TTipsCanvas;
    Chart->SetInternalCanvas(canvas);
    Chart->Draw();
    // A tip's name is the series name, an underscore and the point index. Comparing whole vectors
    // also fixes the order and rules out repeated tips.
    const std::vector<std::pair<String, String>> expected{
        {"Series1_0", "pointA"}, {"Series1_1", "pointB"}, {"Series1_2", "pointC"}};
    EXPECT_EQ(canvas->Tips, expected);
    // The mouse shows no hint then.
    Move(XPos(50), YPos(80));
    EXPECT_EQ(Chart->GetHint(), "");
}
