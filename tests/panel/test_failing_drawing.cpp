// A drawing step that fails half-way leaves the canvas as it found it: no clip held, no blend
// open, the front plane closed (and the pen back where the step keeps it), so that the rest of the chart (and the next
// pass) is not drawn clipped, unrotated or blended over stale pixels.
#include <functional>
#include <stdexcept>

#include "PanelTestSupport.h"

namespace {

// Counts the clips and blends a step holds on it and fails the n-th call of one primitive.
class TFailingCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::ClipRectangle;
    using TTeeCanvas3D::Draw;
    using TTeeCanvas3D::Ellipse;
    using TTeeCanvas3D::Rectangle;
    using TTeeCanvas3D::RoundRect;

    // Name of the primitive to fail, matched against the text its override hands to Step.
    String FailOn;
    // Counts from 1 and includes just the calls of the FailOn primitive.
    int FailAt = 1;
    int Clips = 0;
    int Blends = 0;

    void ClipRectangle(const TRect& r) override {
        TTeeCanvas3D::ClipRectangle(r);
        // Counted after the base call returns, so a clip that throws while being set is not taken
        // as held.
        ++Clips;
    }
    void ClipRectangle(const TRect& r, int roundSize) override {
        TTeeCanvas3D::ClipRectangle(r, roundSize);
        ++Clips;
    }
    void ClipEllipse(const TRect& r, bool inverted) override {
        TTeeCanvas3D::ClipEllipse(r, inverted);
        ++Clips;
    }
    void ClipPolygon(const TPoint* points, int high, int numPoints, bool inverted) override {
        TTeeCanvas3D::ClipPolygon(points, high, numPoints, inverted);
        ++Clips;
    }
    void UnClipRectangle() override {
        // Counted down before the base call, so a release that throws still counts as done. One
        // release too many makes the count negative and fails the test as well.
        --Clips;
        TTeeCanvas3D::UnClipRectangle();
    }
    TTeeBlend* BeginBlending(const TRect& r, TTeeTransparency t) override {
        TTeeBlend* blend = TTeeCanvas3D::BeginBlending(r, t);
        ++Blends;
        return blend;
    }
    void EndBlending(TTeeBlend* blend) override {
        --Blends;
        TTeeCanvas3D::EndBlending(blend);
    }
    void GradientFill(const TRect& r, TColor start, TColor end, TGradientDirection d, int balance, int rx,
                      int ry) override {
        // Runs ahead of the base call, so the failing primitive draws nothing.
        Step("GradientFill");
        TTeeCanvas3D::GradientFill(r, start, end, d, balance, rx, ry);
    }
    void Ellipse(int l, int t, int r, int b) override {
        Step("Ellipse");
        TTeeCanvas3D::Ellipse(l, t, r, b);
    }
    void Rectangle(int l, int t, int r, int b) override {
        Step("Rectangle");
        TTeeCanvas3D::Rectangle(l, t, r, b);
    }
    void Draw(int x, int y, TGraphic* graphic) override {
        Step("Draw");
        TTeeCanvas3D::Draw(x, y, graphic);
    }

private:
    void Step(const char* primitive) {
        // The name is compared first, so other primitives do not advance the count. With Ellipse
        // and 3, two ellipses are drawn and the third throws; later calls pass again because the
        // count has gone beyond FailAt.
        if (FailOn == primitive && ++FCalls == FailAt) throw std::runtime_error(primitive);
    }
    int FCalls = 0;
};

struct FailingStep {
    const char* Name;
    const char* FailOn;
    int FailAt;
    // False where the step makes no promise about the pen; its style is then left unchecked.
    bool KeepsPen;
    std::function<void(TTestPanel*, TFailingCanvas*)> Draw;
};

// Found by GoogleTest through the type's namespace, so a failure names the step instead of dumping
// bytes.
void PrintTo(const FailingStep& s, std::ostream* os) { *os << s.Name; }

const TRect kBox{20, 20, 120, 90};

class FailingDrawing : public PanelTest, public ::testing::WithParamInterface<FailingStep> {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Panel = NewPanel();
        Canvas = new TFailingCanvas;
        // Gives the canvas a 400 x 250 surface before the panel takes it over.
        Canvas->SetCanvas(Target.Canvas());
        Panel->SetInternalCanvas(Canvas);
        // Set after SetInternalCanvas, which copies settings from the old canvas and could
        // overwrite the dash. The dash is the mark the test looks for after the failure.
        Canvas->Pen()->SetStyle(psDash);
    }
    TBitmap Target{400, 250};
    TTestPanel* Panel = nullptr;
    TFailingCanvas* Canvas = nullptr;
};

TEST_P(FailingDrawing, LeavesTheCanvasAsItFoundIt) {
    const FailingStep& step = GetParam();
    Canvas->FailOn = step.FailOn;
    Canvas->FailAt = step.FailAt;
    // The exception has to reach the caller, so a step may not swallow it to clean up. This also
    // proves that the chosen call was reached.
    EXPECT_THROW(step.Draw(Panel, Canvas), std::runtime_error);
    EXPECT_EQ(Canvas->Clips, 0);
    EXPECT_EQ(Canvas->Blends, 0);
    EXPECT_EQ(Canvas->FrontPlaneCount(), 0);
    if (step.KeepsPen) {
        EXPECT_EQ(Canvas->Pen()->GetStyle(), psDash);
    }
}

void ShowShadow(TTeeShadow* shadow) {
    shadow->SetVisible(true);
    shadow->SetSize(4);
    shadow->SetTransparency(50);
    shadow->SetSmooth(false);
}

const FailingStep kSteps[] = {
    {"PanelShadow", "Rectangle", 1, false,
     [](TTestPanel* panel, TFailingCanvas*) {
         ShowShadow(panel->GetShadow());
         panel->PanelPaint(panel->GetRectangle());
     }},
    {"PanelGradientWithRoundCorners", "GradientFill", 1, false,
     [](TTestPanel* panel, TFailingCanvas*) {
         panel->GetGradient()->SetVisible(true);
         panel->SetBorderRound(12);
         panel->PanelPaint(panel->GetRectangle());
     }},
    {"SubGradient", "GradientFill", 2, true,
     [](TTestPanel*, TFailingCanvas* canvas) {
         TTeeGradient gradient;
         // Failing at the second fill means one fill is already done when the drawing breaks off.
         gradient.GetSubGradient()->SetVisible(true);
         gradient.GetSubGradient()->SetTransparency(40);
         gradient.Draw(canvas, kBox);
     }},
    {"RadialGradient", "Ellipse", 3, true,
     [](TTestPanel*, TFailingCanvas* canvas) {
         TTeeGradient gradient;
         gradient.DrawRadial(canvas, kBox);
     }},
    {"RotatedGradient", "Draw", 1, true,
     [](TTestPanel*, TFailingCanvas* canvas) {
         TTeeGradient gradient;
         // With an angle the gradient is put on the canvas by Draw, the primitive failed here.
         gradient.SetAngle(30);
         gradient.Draw(canvas, kBox);
     }},
    {"PolygonGradient", "GradientFill", 1, true,
     [](TTestPanel*, TFailingCanvas* canvas) {
         const TPoint points[] = {{20, 20}, {120, 30}, {60, 90}};
         TTeeGradient gradient;
         // 2 is the highest index of the three points, not their number.
         canvas->PolygonGradient(points, 2, &gradient);
     }},
    {"ShadowOfAnEllipseWithoutBuffer", "Ellipse", 2, true,
     [](TTestPanel*, TFailingCanvas* canvas) {
         TTeeShadow shadow;
         ShowShadow(&shadow);
         // Has to follow ShowShadow, which switches smoothing off.
         shadow.SetSmooth(true);
         shadow.DrawEllipse(canvas, kBox);
     }},
    {"TransparentShapeWithAShadow", "Rectangle", 1, false,
     [](TTestPanel* panel, TFailingCanvas*) {
         TTeeShape shape(panel);
         shape.SetTransparency(30);
         ShowShadow(shape.GetShadow());
         shape.DrawRectRotated(kBox, 0, 0);
     }},
    {"TextInAGradientFont", "GradientFill", 1, false,
     [](TTestPanel*, TFailingCanvas* canvas) {
         TTeeFont font;
         font.GetGradient()->SetVisible(true);
         canvas->AssignFont(&font);
         canvas->TextOut(30, 30, "Gradient");
     }},
};

// The step name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Canvas, FailingDrawing, ::testing::ValuesIn(kSteps),
                         [](const auto& test) { return String(test.param.Name); });

}  // namespace
