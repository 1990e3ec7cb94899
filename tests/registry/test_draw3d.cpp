// The panel without axes: its background, the handler's 3-D drawing in a box 100 deep, and
// repainting switched off for the pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "Sources/TeeDraw3D.h"
#include "platform/forms/Forms.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

namespace {

constexpr TColor PanelColor = 0x336699;

// Records what the background saw of the pass.
class TLogDraw3D : public TDraw3D {
public:
    using TDraw3D::TDraw3D;
    std::vector<String>* Log = nullptr;
    TRect ChartRectAtBackground;
    int Width3DAtBackground = -1;
    void PanelPaint(const TRect& rect) override {
        if (Log) Log->push_back("PanelPaint");
        ChartRectAtBackground = ChartRect;
        Width3DAtBackground = Width3D;
        TDraw3D::PanelPaint(rect);
    }
};

class TFullRotationCanvas : public TTeeCanvas3D {
public:
    bool GetSupportsFullRotation() override { return true; }
};

class Draw3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 900, 700);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (Form) Form->Free();
        Application->ProcessMessages();
    }
    TLogDraw3D* NewDraw3D(int width, int height) {
        return PlaceChart<TLogDraw3D>(Form, {.Chart = {width, height}, .Color = PanelColor});
    }
    TForm* Form = nullptr;
};

bool Dirty(TDraw3D* d) { return static_cast<TTeeCanvas3D*>(d->Canvas())->Dirty(); }

}  // namespace

// Without a handler: the fill in the panel colour inside the raised bevel, nothing else.
TEST_F(Draw3DTest, WithoutHandlerOnlyTheBackground) {
    TDraw3D* d = NewDraw3D(200, 100);
    d->Repaint();
    auto image = d->GrabImage();
    EXPECT_EQ(image->PixelColor(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(image->PixelColor(199, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(image->PixelColor(0, 50), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(image->PixelColor(100, 99), ColorToRGB(clBtnShadow));
    EXPECT_EQ(image->PixelColor(199, 99), ColorToRGB(clBtnShadow));
    EXPECT_EQ(image->PixelColor(199, 50), ColorToRGB(clBtnShadow));
    int others = 0;
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 199; ++x) others += image->PixelColor(x, y) != PanelColor;
    EXPECT_EQ(others, 0);
}

// The box is 100 pixels deep at any size; the handler gets the drawing bounds and the cube it
// draws shows in front and at the back.
TEST_F(Draw3DTest, CubeInABoxOfDepth100AtAnySize) {
    for (TSize size : {TSize{200, 100}, TSize{800, 600}}) {
        SCOPED_TRACE(size.cx);
        TLogDraw3D* d = NewDraw3D(size.cx, size.cy);
        int depth = -1;
        TRect bounds;
        TPoint front, inside, back;
        d->OnPaint = [&](TObject* sender, const TRect& rect) {
            EXPECT_EQ(sender, d);
            bounds = rect;
            depth = d->Width3D;
            TCanvas3D* c = d->Canvas();
            const TRect& r = d->ChartRect;
            const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clRed);
            c->Pen()->SetColor(clRed);
            c->Cube(cx - r.Width() / 8, cx + r.Width() / 8, cy - r.Height() / 8, cy + r.Height() / 8, 0, 100, false);
            front = c->Calculate3DPosition(cx, cy, 0);
            inside = c->Calculate3DPosition(cx, cy, 20);
            back = c->Calculate3DPosition(cx, cy, 100);
        };
        d->Repaint();
        EXPECT_EQ(depth, 100);
        EXPECT_EQ(bounds, d->ChartBounds);
        EXPECT_NE(front, back);
        auto image = d->GrabImage();
        EXPECT_EQ(image->PixelColor(front.X, front.Y), clRed);
        EXPECT_EQ(image->PixelColor(inside.X, inside.Y), clRed);
        EXPECT_EQ(image->PixelColor(2, 2), PanelColor);
        d->Free();
    }
}

// Changes made by the handler ask for no further pass: the picture stays clean and the next
// paint shows it again.
TEST_F(Draw3DTest, ChangesInsideTheHandlerLeaveThePictureClean) {
    TDraw3D* d = NewDraw3D(300, 200);
    int passes = 0;
    d->OnPaint = [&](TObject*, const TRect&) {
        ++passes;
        d->SetMarginLeft(d->GetMarginLeft() + 1);
        d->GetView3DOptions()->SetRotation(d->GetView3DOptions()->GetRotation() + 1);
    };
    d->Repaint();
    ASSERT_EQ(passes, 1);
    EXPECT_FALSE(Dirty(d));
    EXPECT_TRUE(d->GetAutoRepaint());
    d->Repaint();
    PumpFor(50);
    EXPECT_EQ(passes, 1);
    d->SetMarginLeft(0);  // a change from outside draws again
    d->Repaint();
    EXPECT_EQ(passes, 2);
}

TEST_F(Draw3DTest, ThrowingHandlerLeavesRepaintingOn) {
    TDraw3D* d = NewDraw3D(300, 200);
    d->Repaint();
    d->OnPaint = [](TObject*, const TRect&) { throw std::runtime_error("drawing failed"); };
    EXPECT_THROW(d->InternalDraw(d->ChartBounds), std::runtime_error);
    EXPECT_TRUE(d->GetAutoRepaint());
    d->SetAutoRepaint(false);
    EXPECT_THROW(d->InternalDraw(d->ChartBounds), std::runtime_error);
    EXPECT_FALSE(d->GetAutoRepaint());  // as it was
}

// The background comes first on a plain canvas; a canvas that turns the whole scene gets it
// inside the projection, over the whole bounds, and the chart rectangle back afterwards.
TEST_F(Draw3DTest, OrderOfThePass) {
    for (bool fullRotation : {false, true}) {
        SCOPED_TRACE(fullRotation);
        TLogDraw3D* d = NewDraw3D(300, 200);
        if (fullRotation) d->SetInternalCanvas(new TFullRotationCanvas);
        std::vector<String> log;
        d->Log = &log;
        d->OnPaint = [&](TObject*, const TRect&) { log.push_back("OnPaint"); };
        d->OnAfterDraw = [&](TObject*) { log.push_back("OnAfterDraw"); };
        d->Width3D = 0;
        const TRect bounds{0, 0, 300, 200};
        d->ChartBounds = bounds;
        d->ChartRect = {20, 20, 280, 180};
        d->InternalDraw(bounds);
        EXPECT_EQ(log, (std::vector<String>{"PanelPaint", "OnPaint", "OnAfterDraw"}));
        EXPECT_EQ(d->Width3DAtBackground, fullRotation ? 100 : 0);
        if (fullRotation) {
            EXPECT_EQ(d->ChartRectAtBackground, bounds);
        }
        EXPECT_EQ(d->ChartRect, (TRect{20, 20, 280, 180}));
        d->Free();
    }
}

TEST_F(Draw3DTest, PublishedPropertiesAndDefaults) {
    TDraw3D* d = NewDraw3D(100, 100);
    for (const char* name : {"BufferedDisplay", "PrintResolution", "OnPaint", "BackImage", "BackImageMode", "Border",
                             "BorderRound", "Gradient", "OnAfterDraw", "MarginLeft", "MarginTop", "MarginRight",
                             "MarginBottom", "MarginUnits", "Monochrome", "PrintProportional", "Shadow", "View3D",
                             "View3DOptions", "BevelOuter", "BevelInner", "BevelWidth", "BorderWidth"}) {
        SCOPED_TRACE(name);
        const TPropInfo* p = GetPropInfo(d, name);
        ASSERT_NE(p, nullptr);
        if (p->Kind != TPropKind::Object && p->Kind != TPropKind::Event) {
            EXPECT_TRUE(p->IsDefault(d));
        }
    }
    EXPECT_TRUE(d->GetBufferedDisplay());
    EXPECT_EQ(d->PrintResolution, 0);
    EXPECT_TRUE(d->GetView3D());
}

// Run by hand under a real display: a window whose handler draws a cube, turning.
TEST_F(Draw3DTest, DISABLED_LookAtTurningCube) {
    Form->SetCaption("Draw3D");
    TDraw3D* d = NewDraw3D(500, 400);
    d->SetColor(clWhite);
    d->OnPaint = [d](TObject*, const TRect&) {
        TCanvas3D* c = d->Canvas();
        const TRect& r = d->ChartRect;
        const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetColor(clRed);
        c->Cube(cx - 80, cx + 80, cy - 80, cy + 80, 0, 100, true);
    };
    d->GetView3DOptions()->SetOrthogonal(false);
    const char* ms = std::getenv("WT_LOOK_MS");
    const int steps = ms ? std::atoi(ms) / 50 : 40;
    for (int i = 0; i < steps; ++i) {
        d->GetView3DOptions()->SetRotation(345 - i * 2);
        d->GetView3DOptions()->SetElevation(345 - i);
        PumpFor(50);
    }
}
