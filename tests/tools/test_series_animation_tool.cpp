// The series animation tool, on fake ticks: no test waits for real time.
#include "tests/tools/ToolsFixture.h"

#include <cmath>

#include "Sources/TeeTools.h"
#include "platform/rtl/Ticks.h"

namespace {
// Runs the animation tool on the fixture's three-point series, with values 20, 80 and 40, and
// records what each step leaves in it. OnStep stores the step number and a copy of the values,
// then calls the test's own Step hook, which may stop the run, throw or free objects. Execute
// returns only when the run is over, so the tests set their hooks first and check the records
// afterwards. Steps and States grow in parallel, and a test that runs the tool again clears what
// it will compare.
class AnimationTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Each reading moves the clock by 7, so a loop that polls it for a 50-tick delay ends
        // after 8 readings, at 56.
        SetTickCountSource([this] { return Tick += 7; });
        Tool = new TSeriesAnimationTool(Form);
        Tool->SetParentChart(Chart);
        Tool->SetSeries(Series);
        Tool->OnStep = [this](TSeriesAnimationTool*, int step) {
            Steps.push_back(step);
            States.push_back(Values());
            // Called after the recording, so a hook sees the current state already counted in
            // States, and the values are read before a hook can free the series.
            if (Step) Step(step);
        };
        Tool->OnStop = [this](TObject*) { ++Stopped; };
    }
    void TearDown() override {
        // The source captures this fixture, so it has to go before the fixture does.
        SetTickCountSource(nullptr);
        ToolsFixture::TearDown();
    }
    std::vector<double> Values() const {
        std::vector<double> v;
        for (int i = 0; i < Series->Count(); ++i) v.push_back(Series->YValues()->GetValue(i));
        return v;
    }
    // Point i gets the value i + 1, which tells a finished point from one still at a negative
    // start value.
    void Fill(int n) {
        Series->Clear();
        for (int i = 0; i < n; ++i) Series->AddXY(i, i + 1);
    }
    // Stopped is not reset between runs, so this holds only after the first run of a test.
    void ExpectRealValuesAndIdle(const std::vector<double>& real) {
        EXPECT_EQ(Values(), real);
        EXPECT_FALSE(Tool->Running());
        EXPECT_FALSE(Series->IsUpdating());
        EXPECT_EQ(Stopped, 1);
    }

    uint32_t Tick = 0;
    TSeriesAnimationTool* Tool = nullptr;
    std::vector<int> Steps;
    std::vector<std::vector<double>> States;
    std::function<void(int)> Step;
    int Stopped = 0;
};
}  // namespace

TEST_F(AnimationTest, APassGoesFromTheMinimumToTheRealValuesIn101States) {
    bool runningInStep = false;
    Step = [&](int) { runningInStep = Tool->Running(); };
    int started = 0;
    Tool->OnStart = [&](TObject*) { ++started; };
    Tool->Execute();
    // The default 100 steps give 101 states because step 0, the start, is reported too.
    ASSERT_EQ(States.size(), 101u);
    EXPECT_EQ(States.front(), (std::vector<double>{20, 20, 20}));
    EXPECT_EQ(States[50], (std::vector<double>{20, 50, 30}));  // halfway from 20
    EXPECT_EQ(States.back(), (std::vector<double>{20, 80, 40}));
    EXPECT_EQ(Steps.front(), 0);
    EXPECT_EQ(Steps.back(), 100);
    EXPECT_TRUE(runningInStep);
    EXPECT_EQ(started, 1);
    ExpectRealValuesAndIdle({20, 80, 40});
}

// A NaN or infinite value is no minimum to start from: the others grow from theirs.
TEST_F(AnimationTest, StartAtMinSkipsValuesThatAreNoNumber) {
    // Negative infinity would win a plain search for the minimum, and NaN spoils comparisons.
    // Skipping either leaves 80 and 40, so the start is 40.
    for (const double odd : {NAN, -INFINITY}) {
        SCOPED_TRACE(odd);
        States.clear();
        Series->YValues()->SetValue(0, odd);
        Tool->Execute();
        ASSERT_EQ(States.size(), 101u);
        EXPECT_EQ(States.front()[1], 40);
        EXPECT_EQ(States[50][1], 60);  // halfway from 40
        EXPECT_EQ(States[50][2], 40);
        EXPECT_EQ(States.back()[1], 80);
    }
}

TEST_F(AnimationTest, StartValueAndStepsBelowOne) {
    Tool->SetStartAtMin(false);
    Tool->SetStartValue(-10);
    for (int steps : {0, -5}) {
        SCOPED_TRACE(steps);
        States.clear();
        Tool->SetSteps(steps);
        Tool->Execute();
        // Acts as one step: the start value, then the real values.
        EXPECT_EQ(States, (std::vector<std::vector<double>>{{-10, -10, -10}, {20, 80, 40}}));
    }
}

TEST_F(AnimationTest, PointsGrowGroupByGroup) {
    struct Case {
        int Count, DrawEvery;
        std::vector<int> RealAfterEachGroup;
    };
    // With 11 points by 5 the last group holds the one left over; 0, or a size above the count,
    // makes a single group of all points.
    const Case cases[] = {{10, 5, {5, 10}}, {11, 5, {5, 10, 11}}, {10, 0, {10}}, {4, 10, {4}}};
    Tool->SetSteps(2);
    Tool->SetStartAtMin(false);
    Tool->SetStartValue(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " by " << c.DrawEvery);
        Fill(c.Count);
        Tool->SetDrawEvery(c.DrawEvery);
        States.clear();
        Steps.clear();
        Tool->Execute();
        std::vector<int> realAtGroupEnd;
        for (size_t s = 0; s < States.size(); ++s) {
            // Step numbers restart with each group, so with two steps, step 2 marks the state in
            // which a group has just arrived.
            if (Steps[s] != 2) continue;
            const std::vector<double>& v = States[s];
            int real = 0;
            while (real < c.Count && v[real] == real + 1) ++real;
            // Points of later groups still wait at the start value.
            for (int j = real; j < c.Count; ++j) EXPECT_EQ(v[j], -1) << j;
            realAtGroupEnd.push_back(real);
        }
        EXPECT_EQ(realAtGroupEnd, c.RealAfterEachGroup);
    }
}

TEST_F(AnimationTest, AOneWayLoopRepeatsUntilStoppedFromOnStep) {
    Tool->SetLoop(salOneWay);
    Tool->SetSteps(4);
    int passes = 0;
    Step = [&](int step) {
        if (step == 0) ++passes;
        // Stops halfway through the third pass, so the final check shows that the real values
        // return even from a half-grown state.
        if (passes == 3 && step == 2) Tool->Stop();
    };
    Tool->Execute();
    EXPECT_EQ(passes, 3);
    // Each pass grows from the start again.
    EXPECT_EQ(States[5], (std::vector<double>{20, 20, 20}));
    ExpectRealValuesAndIdle({20, 80, 40});
}

TEST_F(AnimationTest, ACircularLoopRunsEverySecondPassDownToZero) {
    Tool->SetLoop(salCircular);
    Tool->SetSteps(2);
    Step = [&](int) {
        // Two steps make three states a pass, so the ninth state ends the third pass. The backward
        // pass falls to zero and not to the minimum: 80, 40, 0.
        if (States.size() == 9) Tool->Stop();
    };
    Tool->Execute();
    const std::vector<std::vector<double>> expected{
        {20, 20, 20}, {20, 50, 30}, {20, 80, 40},  // forward
        {20, 80, 40}, {10, 40, 20}, {0, 0, 0},     // backward
        {20, 20, 20}, {20, 50, 30}, {20, 80, 40}};
    EXPECT_EQ(States, expected);
    ExpectRealValuesAndIdle({20, 80, 40});
}

TEST_F(AnimationTest, AThrowingOnStepEndsTheRunWithTheRealValues) {
    Step = [](int step) {
        if (step == 3) throw Exception("step failed");
    };
    EXPECT_THROW(Tool->Execute(), Exception);
    // Checked before the second run, which would raise Stopped to 2.
    ExpectRealValuesAndIdle({20, 80, 40});
    // The tool can run again.
    Step = nullptr;
    States.clear();
    Tool->Execute();
    EXPECT_EQ(States.size(), 101u);
}

TEST_F(AnimationTest, EachStepLastsAtLeastTheDelayAcrossTheTickWrap) {
    Tick = 0xFFFFFFFFu - 60;
    Tool->SetDelay(50);
    Tool->SetSteps(3);
    std::vector<uint32_t> ticks;
    Step = [&](int) { ticks.push_back(Tick); };
    Tool->Execute();
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_LT(ticks.front(), ticks.back());  // the count wrapped meanwhile
    for (size_t i = 1; i < ticks.size(); ++i) {
        // Unsigned subtraction works modulo 2^32, so the difference is the elapsed time even when
        // the count passes zero between two steps.
        EXPECT_GE(ticks[i] - ticks[i - 1], 50u);
        // The clock moves in sevens, so a step may last 56 or 63 ticks: the first reading past the
        // delay, or one more.
        EXPECT_LT(ticks[i] - ticks[i - 1], 50u + 2 * 7);
    }
}

TEST_F(AnimationTest, NothingRunsWithoutASeriesOrWhileRunning) {
    int nested = 0;
    Step = [&](int step) {
        if (step == 0) {
            // The nested call has to return without effect; if it started a run, that run's step 0
            // would call Execute again, and so on.
            Tool->Execute();
            ++nested;
        }
    };
    Tool->SetSteps(1);
    Tool->Execute();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(States.size(), 2u);
    Tool->SetSeries(nullptr);
    Tool->Execute();
    EXPECT_EQ(States.size(), 2u);
    Tool->Stop();  // idle: no OnStop
    EXPECT_EQ(Stopped, 1);
}

TEST_F(AnimationTest, FreeingTheSeriesInOnStepEndsTheRun) {
    Step = [&](int step) {
        if (step == 3) {
            Series->Free();
            // The fixture's pointer is cleared with the object, so nothing later in the test
            // reaches the freed series.
            Series = nullptr;
        }
    };
    Tool->Execute();
    EXPECT_EQ(Steps.back(), 3);
    EXPECT_EQ(Tool->GetSeries(), nullptr);
    EXPECT_FALSE(Tool->Running());
    EXPECT_EQ(Stopped, 1);
}

TEST_F(AnimationTest, FreeingTheToolInOnStepEndsTheRunAndGivesTheSeriesBack) {
    Step = [&](int step) {
        if (step == 3) {
            Tool->Free();
            Tool = nullptr;
        }
    };
    TSeriesAnimationTool* tool = Tool;
    tool->Execute();
    EXPECT_EQ(Steps.back(), 3);
    EXPECT_EQ(Values(), (std::vector<double>{20, 80, 40}));
    EXPECT_FALSE(Series->IsUpdating());
    // Freeing the tool ends the run without OnStop, whereas freeing the series still reports one
    // stop.
    EXPECT_EQ(Stopped, 0);
}
