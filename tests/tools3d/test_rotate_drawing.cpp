// The rotate tool against real drawing passes: the outline mode, inertia, and a drag that
// arrives as native mouse input.
#include <cmath>
#include <vector>

#include "Sources/TeeTools.h"
#include "Sources/VezUdivo.h"
#include "ToolsTestSupport.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class RotateDrawingTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        Chart->Set3DPercent(50);
        Chart->GetView3DOptions()->SetOrthogonal(false);
        Chart->GetView3DOptions()->SetRotation(100);
        Chart->GetView3DOptions()->SetElevation(300);
        Tool = new TRotateTool(Form);
        Tool->SetParentChart(Chart);
        PaintNow();
    }
    // One drawing pass now, if anything changed since the last.
    void PaintNow() { Chart->Repaint(); }
    // What the control shows.
    std::vector<TColor> Shown() const {
        std::vector<TColor> px;
        TCanvas* c = Chart->ControlCanvas();
        for (int y = 0; y < Chart->GetHeight(); ++y)
            for (int x = 0; x < Chart->GetWidth(); ++x) px.push_back(c->GetPixel(x, y));
        return px;
    }
    TRotateTool* Tool = nullptr;
};

}  // namespace

// With a visible pen the drag draws only an xor outline (each move erasing the last one), and
// the chart repaints once, at the release.
TEST_F(RotateDrawingTest, OutlineDragRepaintsOnlyAtRelease) {
    Tool->GetPen()->SetVisible(true);
    PaintNow();
    const int passes = Chart->Passes;
    const std::vector<TColor> before = Shown();
    Down(100, 100);
    Move(140, 100);  // +9 degrees
    EXPECT_FALSE(Chart->GetAutoRepaint());
    const std::vector<TColor> first = Shown();
    EXPECT_NE(first, before);
    Move(260, 100);  // +27 more
    const std::vector<TColor> second = Shown();
    EXPECT_NE(second, first);
    Move(140, 100);  // back to the first angles: only the first outline shows again
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetMode(), pmCopy);
    PumpFor(30);
    EXPECT_EQ(Chart->Passes, passes);
    EXPECT_DOUBLE_EQ(Chart->GetView3DOptions()->GetRotation(), 109);

    Up(140, 100);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    EXPECT_TRUE(PumpUntil([&] { return Chart->Passes > passes; }));
    PumpFor(30);
    EXPECT_EQ(Chart->Passes, passes + 1);
    EXPECT_NE(Shown(), first);  // the outline went with the repaint
}

// No paint runs during an outline drag, so the outline stands where the canvas's projection,
// turned to the new angles, puts the chart box: exactly where a paint at those angles would,
// also when the drag starts from an orthogonal view with perspective, zoom and offsets.
TEST_F(RotateDrawingTest, OutlineProjectsAsAPaintAtTheNewAngles) {
    Tool->GetPen()->SetVisible(true);
    TView3DOptions* view = Chart->GetView3DOptions();
    view->SetOrthogonal(true);
    view->SetPerspective(40);
    view->SetZoom(120);
    view->SetHorizOffset(15);
    view->SetTilt(10);
    PaintNow();
    Down(100, 100);
    Move(160, 70);
    ASSERT_FALSE(view->GetOrthogonal());
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(Chart->Canvas());
    ASSERT_NE(canvas, nullptr);
    TProjection3D painted;
    painted.SetView(view, true);
    painted.SetCenter(view, Chart->Width3D, Chart->ChartRect, canvas->RotationCenter);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{400, 300, 0}, TPoint3D{120, 250, Chart->Width3D}}) {
        TPoint expected{p.X, p.Y};
        painted.Project(expected.X, expected.Y, p.Z);
        EXPECT_EQ(canvas->Calculate3DPosition(p), expected) << p.X << "," << p.Y << "," << p.Z;
    }
    Up(160, 70);
}

// A click saves nothing, so it cannot change AutoRepaint; a drag gives back what it found.
TEST_F(RotateDrawingTest, OutlineKeepsAutoRepaintAsFound) {
    Tool->GetPen()->SetVisible(true);
    for (bool autoRepaint : {true, false}) {
        Chart->SetAutoRepaint(autoRepaint);
        Down(10, 10);
        Up(10, 10);
        EXPECT_EQ(Chart->GetAutoRepaint(), autoRepaint);
        Down(10, 10);
        Move(30, 10);
        Up(30, 10);
        EXPECT_EQ(Chart->GetAutoRepaint(), autoRepaint);
    }
    // Freed during a drag, the tool still gives it back.
    Chart->SetAutoRepaint(true);
    Down(10, 10);
    Move(30, 10);
    Tool->Free();
    EXPECT_TRUE(Chart->GetAutoRepaint());
}

TEST_F(RotateDrawingTest, NoInertiaMakesNoTimer) {
    Down(100, 100);
    Move(140, 100);
    Up(140, 100);
    EXPECT_EQ(Tool->InertiaTimer(), nullptr);
}

// Each tick turns by the last step unless the previous turn still waits for its repaint; each
// drawing stage shrinks the step until it is negligible and the timer stops.
TEST_F(RotateDrawingTest, InertiaDecaysPerDrawingPass) {
    Tool->SetInertia(50);
    int rotates = 0;
    Tool->OnRotate = [&](TObject*) { ++rotates; };
    Down(100, 100);
    Move(140, 100);
    Up(140, 100);
    EXPECT_EQ(rotates, 1);
    TTimer* timer = Tool->InertiaTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->GetEnabled());
    EXPECT_EQ(timer->GetInterval(), 1u);
    EXPECT_DOUBLE_EQ(Tool->RotationStep(), 9);

    PaintNow();  // five stages: 9 * 0.95^5
    const double step = 9 * std::pow(0.95, 5);
    EXPECT_NEAR(Tool->RotationStep(), step, 1e-12);
    EXPECT_DOUBLE_EQ(Tool->ElevationStep(), 0);
    const double r0 = Chart->GetView3DOptions()->GetRotation();
    EXPECT_TRUE(timer->Fire());
    EXPECT_NEAR(Chart->GetView3DOptions()->GetRotation(), r0 + step, 1e-12);
    EXPECT_TRUE(timer->Fire());  // the repaint is still to come: no second turn
    EXPECT_NEAR(Chart->GetView3DOptions()->GetRotation(), r0 + step, 1e-12);

    int ticks = 0;
    while (timer->GetEnabled() && ticks < 1000) {
        PaintNow();
        timer->Fire();
        ++ticks;
    }
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_LE(std::fabs(Tool->RotationStep()), 0.01);
    EXPECT_GT(ticks, 10);
    EXPECT_LT(ticks, 1000);
    EXPECT_EQ(rotates, 1);  // turns of the inertia are not drags
    // The whole coast is about the sum of the shrinking steps: 9 * 0.95^5 / (1 - 0.95^5).
    const double coast = std::fmod(Chart->GetView3DOptions()->GetRotation() - r0 + 360, 360);
    EXPECT_NEAR(coast, step / (1 - std::pow(0.95, 5)), 0.2);
}

// Inertia 100 never slows down: the view turns until the next press, and the release of that
// press does not start it again.
TEST_F(RotateDrawingTest, FullInertiaTurnsUntilNextPress) {
    Tool->SetInertia(100);
    Down(100, 100);
    Move(140, 100);
    Up(140, 100);
    const double r0 = Chart->GetView3DOptions()->GetRotation();
    EXPECT_TRUE(PumpUntil([&] { return Chart->Passes > 40; }));
    EXPECT_DOUBLE_EQ(Tool->RotationStep(), 9);
    EXPECT_NE(Chart->GetView3DOptions()->GetRotation(), r0);
    Down(10, 10);
    EXPECT_FALSE(Tool->InertiaTimer()->GetEnabled());
    Up(10, 10);
    PumpFor(20);
    const double stopped = Chart->GetView3DOptions()->GetRotation();
    PumpFor(50);
    EXPECT_EQ(Chart->GetView3DOptions()->GetRotation(), stopped);
}

// The loop's own timer and paints: a flick coasts to a stop by itself.
TEST_F(RotateDrawingTest, InertiaCoastsToAStopInTheLoop) {
    Tool->SetInertia(50);
    Down(100, 100);
    Move(140, 100);
    Up(140, 100);
    const int passes = Chart->Passes;
    EXPECT_TRUE(PumpUntil([&] { return !Tool->InertiaTimer()->GetEnabled(); }));
    EXPECT_GT(Chart->Passes, passes + 10);
    const double stopped = Chart->GetView3DOptions()->GetRotation();
    PumpFor(50);
    EXPECT_EQ(Chart->GetView3DOptions()->GetRotation(), stopped);
}

// Native mouse input on the control: press, held move and release reach the tool through the
// panel's handlers and its listeners.
TEST_F(RotateDrawingTest, NativeDragTurnsTheView) {
    const int passes = Chart->Passes;
    Chart->SimulateMouse(nmkDown, mbLeft, {}, 100, 150);
    EXPECT_TRUE(Tool->Dragging());
    Chart->SimulateMouse(nmkMove, mbLeft, TShiftState{ssLeft}, 200, 120);
    Chart->SimulateMouse(nmkUp, mbLeft, {}, 200, 120);
    EXPECT_FALSE(Tool->Dragging());
    EXPECT_DOUBLE_EQ(Chart->GetView3DOptions()->GetRotation(), 122.5);
    EXPECT_DOUBLE_EQ(Chart->GetView3DOptions()->GetElevation(), 309);
    EXPECT_TRUE(PumpUntil([&] { return Chart->Passes > passes; }));
}

// A second press of the button during a drag (its release lost, say) must not take the drag's
// own settings for the ones to give back.
TEST_F(RotateDrawingTest, SecondPressKeepsWhatTheFirstSaved) {
    Tool->GetPen()->SetVisible(true);
    Screen->SetCursor(crCross);
    Down(10, 10);
    Move(30, 10);
    Down(30, 10);
    Move(50, 10);
    Up(50, 10);
    EXPECT_TRUE(Chart->GetAutoRepaint());
    EXPECT_EQ(Screen->GetCursor(), crCross);
    Screen->SetCursor(crDefault);
}
