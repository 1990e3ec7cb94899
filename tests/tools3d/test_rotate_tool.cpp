// The rotate tool: angle bounds, drags, the outline mode, inertia, copying and streaming.
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "Sources/TeeTools.h"
#include "Sources/VezUdivo.h"
#include "ToolsTestSupport.h"
#include "platform/classes/Filer.h"
#include "platform/forms/ExtCtrls.h"
#include "tests/support/StreamText.h"

namespace {

// A canvas that can turn through any angle, as a full-rotation drawing surface would.
class TFullRotationCanvas : public TTeeCanvas3D {
public:
    bool GetSupportsFullRotation() override { return true; }
};

class RotateToolTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        Tool = new TRotateTool(Form);
        Tool->SetParentChart(Chart);
    }
    // A drag from (x0, y0) to (x1, y1) in one move.
    void Drag(int x0, int y0, int x1, int y1) {
        Down(x0, y0);
        Move(x1, y1);
        Up(x1, y1);
    }
    void SetAngles(double rotation, double elevation) {
        Chart->GetView3DOptions()->SetRotation(rotation);
        Chart->GetView3DOptions()->SetElevation(elevation);
    }
    TRotateTool* Tool = nullptr;
};

}  // namespace

TEST(RotateToolAngles, BoundedArithmetic) {
    struct Case {
        bool Full;
        double Value, Change, Rotation, Elevation;
    };
    const Case cases[] = {
        {false, 350, 20, 10, 360},   // rotation wraps once; elevation stops at 360
        {false, 5, -10, 355, 270},   // rotation wraps up; elevation stops at 270
        {false, 355, 10, 5, 360},
        {false, 280, -20, 260, 270},
        {false, 300, 0, 300, 300},   // no change keeps the value, even out of bounds
        {false, 100, 0, 100, 100},
        {true, 5, -10, 0, 0},        // a full-rotation canvas clamps both at 0 going down
        {true, 280, -20, 260, 260},
        {true, 350, 20, 10, 360},
        {false, 720, 10, 370, 360},  // one wrap only
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TRotateTool::RotationChange(c.Full, c.Value, c.Change), c.Rotation)
            << c.Full << " " << c.Value << " " << c.Change;
        EXPECT_DOUBLE_EQ(TRotateTool::ElevationChange(c.Full, c.Value, c.Change), c.Elevation)
            << c.Full << " " << c.Value << " " << c.Change;
    }
}

TEST_F(RotateToolTest, Defaults) {
    EXPECT_EQ(Tool->GetButton(), mbLeft);
    EXPECT_EQ(Tool->GetCursor(), 2020);
    EXPECT_EQ(Tool->GetInertia(), 0);
    EXPECT_FALSE(Tool->GetInverted());
    EXPECT_EQ(Tool->GetSpeed(), 50);
    EXPECT_EQ(Tool->GetStyle(), rsAll);
    EXPECT_FALSE(Tool->GetPen()->GetVisible());
    EXPECT_EQ(Tool->GetPen()->GetMode(), pmXor);
    EXPECT_EQ(Tool->GetPen()->GetColor(), clWhite);
    EXPECT_EQ(TRotateTool::Description(), "Rotate");
    EXPECT_EQ(TRotateTool::LongDescription(), "Allows rotating Chart dragging with mouse button.");
    EXPECT_EQ(Tool->GetEditorClass(), "TRotateToolEditor");
}

// 400 x 300 chart: a quarter of the width is 90 / 4 degrees at Speed 50, scaled by the speed.
TEST_F(RotateToolTest, DragRightTurnsByWidthAndSpeed) {
    struct Case {
        int Speed;
        bool Inverted;
        double Turn;
    };
    for (const Case& c : {Case{50, false, 22.5}, Case{0, false, 11.25}, Case{100, false, 33.75},
                          Case{50, true, -22.5}}) {
        SetAngles(100, 300);
        Chart->GetView3DOptions()->SetOrthogonal(true);
        Chart->SetView3D(false);
        Tool->SetSpeed(c.Speed);
        Tool->SetInverted(c.Inverted);
        Drag(100, 100, 200, 100);
        EXPECT_DOUBLE_EQ(Rotation(), 100 + c.Turn) << c.Speed << " " << c.Inverted;
        EXPECT_DOUBLE_EQ(Elevation(), 300);
        EXPECT_FALSE(Chart->GetView3DOptions()->GetOrthogonal());
        EXPECT_TRUE(Chart->GetView3D());
    }
}

// A speed at the integer's edge scales the turn by its own sign: far below 50 a drag up lowers
// the elevation to its bound, far above it raises it to the other.
TEST_F(RotateToolTest, ExtremeSpeedsTurnTheWayTheirSignSays) {
    for (const auto& [speed, elevation] : {std::pair{INT_MIN, 270.0}, std::pair{INT_MAX, 360.0}}) {
        SCOPED_TRACE(speed);
        SetAngles(100, 300);
        Tool->SetSpeed(speed);
        Tool->SetStyle(rsElevation);
        Drag(100, 200, 100, 170);
        EXPECT_DOUBLE_EQ(Elevation(), elevation);
    }
}

TEST_F(RotateToolTest, DragUpRaisesElevationAndStyleChoosesAngles) {
    SetAngles(100, 300);
    Drag(100, 200, 100, 170);  // 30 of 300 pixels up: 9 degrees
    EXPECT_DOUBLE_EQ(Elevation(), 309);
    Tool->SetInverted(true);
    Drag(100, 200, 100, 170);
    EXPECT_DOUBLE_EQ(Elevation(), 300);
    Tool->SetInverted(false);

    Tool->SetStyle(rsRotation);
    Drag(100, 200, 200, 170);
    EXPECT_DOUBLE_EQ(Rotation(), 122.5);
    EXPECT_DOUBLE_EQ(Elevation(), 300);
    Tool->SetStyle(rsElevation);
    Drag(100, 200, 200, 170);
    EXPECT_DOUBLE_EQ(Rotation(), 122.5);
    EXPECT_DOUBLE_EQ(Elevation(), 309);
    // Bounds of a canvas without full rotation.
    Tool->SetStyle(rsAll);
    SetAngles(350, 355);
    Drag(0, 150, 400, 100);  // +90 rotation, +15 elevation
    EXPECT_DOUBLE_EQ(Rotation(), 80);
    EXPECT_DOUBLE_EQ(Elevation(), 360);
    SetAngles(5, 280);
    Drag(400, 0, 0, 300);    // -90 each way
    EXPECT_DOUBLE_EQ(Rotation(), 275);
    EXPECT_DOUBLE_EQ(Elevation(), 270);
}

TEST_F(RotateToolTest, FullRotationCanvasWrapsBothAngles) {
    Chart->SetInternalCanvas(new TFullRotationCanvas);
    SetAngles(350, 280);
    Drag(0, 0, 100, 300);  // +22.5 rotation, -90 elevation
    EXPECT_DOUBLE_EQ(Rotation(), 12.5);
    EXPECT_DOUBLE_EQ(Elevation(), 190);
    Drag(0, 300, 0, 0);    // +90 elevation
    EXPECT_DOUBLE_EQ(Elevation(), 280);
    SetAngles(10, 10);
    Drag(100, 0, 0, 300);
    EXPECT_DOUBLE_EQ(Rotation(), 347.5);
    EXPECT_DOUBLE_EQ(Elevation(), 280);
}

// Steps far below a degree must add up, not vanish in a rounding of the angles.
TEST_F(RotateToolTest, OnePixelMovesAddUp) {
    SetAngles(100, 300);
    Down(0, 150);
    for (int x = 1; x <= 100; ++x) Move(x, 150);
    Up(100, 150);
    EXPECT_NEAR(Rotation(), 122.5, 1e-9);
    EXPECT_DOUBLE_EQ(Elevation(), 300);
}

TEST_F(RotateToolTest, ButtonFilterReleaseAndCancel) {
    std::vector<TChartMouseEvent> later;
    struct TLaterTool : TTeeCustomTool {
        using TTeeCustomTool::TTeeCustomTool;
        std::vector<TChartMouseEvent>* Log = nullptr;
        void ChartMouseEvent(TChartMouseEvent e, TMouseButton, TShiftState, int, int) override { Log->push_back(e); }
    };
    auto* second = new TLaterTool(Form);
    second->Log = &later;
    second->SetParentChart(Chart);
    int rotates = 0;
    Tool->OnRotate = [&](TObject* sender) {
        EXPECT_EQ(sender, Tool);
        ++rotates;
    };
    SetAngles(100, 300);

    // Another button: no drag, and the later tools see everything.
    Down(10, 10, mbRight);
    Move(110, 10);
    Up(110, 10, mbRight);
    EXPECT_FALSE(Tool->Dragging());
    EXPECT_DOUBLE_EQ(Rotation(), 100);
    EXPECT_EQ(later, (std::vector<TChartMouseEvent>{cmeDown, cmeMove, cmeUp}));
    EXPECT_EQ(rotates, 0);

    // The tool's button: the press and the moves stay with the tool; any button's release ends it.
    later.clear();
    Down(10, 10);
    EXPECT_TRUE(Chart->CancelMouse);
    Move(110, 10);
    Move(210, 10);
    EXPECT_EQ(rotates, 2);
    Up(210, 10, mbRight);
    EXPECT_FALSE(Tool->Dragging());
    EXPECT_EQ(later, (std::vector<TChartMouseEvent>{cmeUp}));
    Move(310, 10);
    EXPECT_DOUBLE_EQ(Rotation(), 145);
    EXPECT_EQ(rotates, 2);
}

TEST_F(RotateToolTest, ScreenCursorDuringDrag) {
    Screen->SetCursor(crCross);
    Down(10, 10);
    EXPECT_EQ(Screen->GetCursor(), 2020);
    Up(10, 10);
    EXPECT_EQ(Screen->GetCursor(), crCross);
    Tool->SetCursor(crDefault);
    Down(10, 10);
    EXPECT_EQ(Screen->GetCursor(), crCross);
    Up(10, 10);
    // A tool freed in the middle of a drag gives the cursor back.
    Tool->SetCursor(crSizeWE);
    Down(10, 10);
    EXPECT_EQ(Screen->GetCursor(), crSizeWE);
    Tool->Free();
    EXPECT_EQ(Screen->GetCursor(), crCross);
    Screen->SetCursor(crDefault);
}

TEST_F(RotateToolTest, ChartWithoutAreaTurnsNothing) {
    SetAngles(100, 300);
    Chart->SetBounds(0, 0, 0, 300);
    Drag(0, 0, 50, 50);
    Chart->SetBounds(0, 0, 400, 0);
    Drag(0, 0, 50, 50);
    EXPECT_DOUBLE_EQ(Rotation(), 100);
    EXPECT_DOUBLE_EQ(Elevation(), 300);
    EXPECT_TRUE(std::isfinite(Rotation()));
}

TEST_F(RotateToolTest, AssignCopiesSettingsButNotCursorOrEvent) {
    auto* source = new TRotateTool(Form);
    source->SetButton(mbRight);
    source->SetInertia(40);
    source->SetInverted(true);
    source->SetSpeed(80);
    source->SetStyle(rsElevation);
    source->SetCursor(crCross);
    source->GetPen()->SetVisible(true);
    source->SetActive(false);
    source->OnRotate = [](TObject*) {};
    Tool->Assign(source);
    EXPECT_EQ(Tool->GetButton(), mbRight);
    EXPECT_EQ(Tool->GetInertia(), 40);
    EXPECT_TRUE(Tool->GetInverted());
    EXPECT_EQ(Tool->GetSpeed(), 80);
    EXPECT_EQ(Tool->GetStyle(), rsElevation);
    EXPECT_TRUE(Tool->GetPen()->GetVisible());
    EXPECT_FALSE(Tool->GetActive());
    EXPECT_EQ(Tool->GetCursor(), 2020);
    EXPECT_FALSE(Tool->OnRotate);
}

// Only what differs from the defaults is stored, and a stored tool reads back whole.
TEST_F(RotateToolTest, StreamsItsSettings) {
    Tool->SetName("RotateTool1");
    const String plain = ComponentAsText(Tool);
    for (const char* name : {"Active", "Button", "Cursor", "Inertia", "Inverted", "Speed", "Style", "Visible"})
        EXPECT_EQ(plain.find(name), String::npos) << name << "\n" << plain;

    Tool->SetButton(mbMiddle);
    Tool->SetCursor(crCross);
    Tool->SetInertia(70);
    Tool->SetInverted(true);
    Tool->SetSpeed(20);
    Tool->SetStyle(rsRotation);
    Tool->GetPen()->SetVisible(true);
    Tool->SetActive(false);
    TMemoryStream bin;
    bin.WriteComponent(Tool);
    bin.SetPosition(0);
    Tool->SetName("");
    auto* copy = new TRotateTool(Form);
    bin.ReadComponent(copy);
    EXPECT_EQ(copy->GetButton(), mbMiddle);
    EXPECT_EQ(copy->GetCursor(), crCross);
    EXPECT_EQ(copy->GetInertia(), 70);
    EXPECT_TRUE(copy->GetInverted());
    EXPECT_EQ(copy->GetSpeed(), 20);
    EXPECT_EQ(copy->GetStyle(), rsRotation);
    EXPECT_TRUE(copy->GetPen()->GetVisible());
    EXPECT_EQ(copy->GetPen()->GetMode(), pmXor);
    EXPECT_FALSE(copy->GetActive());
}

// Start-up offers the tool in the registry and to streams, once however often it runs.
TEST(RotateToolUnit, StartUpRegistersOnce) {
    TeeToolsUnit.StartUp();
    TeeToolsUnit.StartUp();
    ASSERT_NE(TeeToolTypes, nullptr);
    int listed = 0;
    for (int i = 0; i < TeeToolTypes->Count(); ++i) listed += TeeToolTypes->Get(i) == TRotateTool::StaticClass();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(GetClass("TRotateTool"), TRotateTool::StaticClass());
    TeeToolsUnit.ShutDown();
    TeeToolsUnit.ShutDown();
    EXPECT_GE(TeeToolTypes->IndexOf(TRotateTool::StaticClass()), 0);  // the unit's own start-up still holds
}
