// A paint's memory and work follow the pixels the picture has, whatever the size of the shapes,
// shadows and gradients it is asked to draw: zoomed far in, at huge margins and 3-D zooms, with
// shadows and gradients of millions of pixels. Counted by the heap a paint holds at most and by
// the operations a metafile records, never by the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeTools.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/FormChart.h"
#include "tests/support/HeapBudget.h"

namespace {

// A 400 x 300 picture holds 480 kB; a paint of it may take a few times that, never hundreds
// of megabytes.
constexpr size_t kPaintBudget = size_t(48) << 20;
// Operations a metafile of the whole chart may record: a few per pixel of its edges.
constexpr int kRecordBudget = 20000;

class PaintWork : public FormChartTest<> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Bevel = false, .Color = clWhite, .View3D = false,
                    .TestFont = true});
    }

    // A paint into a bitmap and one into a metafile, each within the budget; the failure
    // names what went over.
    testing::AssertionResult PaintsWithinBudget() {
        size_t peak = 0;
        int records = 0;
        try {
            THeapBudget budget(kPaintBudget);
            Snapshot();
            const TRect r = Chart->GetRectangle();
            std::unique_ptr<TMetafile> metafile(Chart->TeeCreateMetafile(true, r));
            records = metafile->RecordCount();
            peak = budget.Peak();
        } catch (const std::bad_alloc&) {
            return testing::AssertionFailure() << "the paint took more than " << (kPaintBudget >> 20) << " MB";
        }
        if (records > kRecordBudget) return testing::AssertionFailure() << records << " operations recorded";
        return testing::AssertionSuccess() << peak << " bytes at most, " << records << " operations";
    }

    // A zoom as the mouse makes it: a drag of 20 x 20 pixels near the plot's middle.
    void ZoomDrag() {
        const int x = (Chart->ChartRect.Left + Chart->ChartRect.Right) / 2 - 7;
        const int y = (Chart->ChartRect.Top + Chart->ChartRect.Bottom) / 2 - 3;
        Chart->SimulateMouse(nmkDown, mbLeft, {}, x, y);
        Chart->SimulateMouse(nmkMove, mbLeft, TShiftState{ssLeft}, x + 20, y + 20);
        Chart->SimulateMouse(nmkUp, mbLeft, {}, x + 20, y + 20);
    }

    template <class S> S* Sample(int count = 12) {
        auto* s = NewSeries<S>();
        for (int i = 0; i < count; ++i) s->AddXY(i, 10 + (i * 37) % 90);
        return s;
    }
};

struct TZoomCase {
    const char* Name;
    std::function<TChartSeries*(PaintWork&)> Make;
};

class ZoomSteps : public PaintWork, public testing::WithParamInterface<TZoomCase> {
public:
    template <class S> S* Make() { return Sample<S>(); }
};

TEST_P(ZoomSteps, EachStepOfAZoomPaintsWithinTheBudget) {
    GetParam().Make(*this);
    for (const bool view3D : {false, true}) {
        Chart->UndoZoom();
        Chart->SetView3D(view3D);
        for (int step = 1; step <= 10; ++step) {
            Chart->Draw();  // the zoom drag needs the plot's place
            ZoomDrag();
            ASSERT_TRUE(PaintsWithinBudget()) << "3-D " << view3D << ", step " << step;
        }
    }
}

template <class T> TTeeGradient* GradientOf(T* holder, TGradientDirection direction) {
    TTeeGradient* g = holder->GetGradient();
    g->SetDirection(direction);
    g->SetVisible(true);
    return g;
}

template <class S> TChartSeries* WithGradient(PaintWork& test) {
    auto* s = static_cast<ZoomSteps&>(test).Make<S>();
    s->GetGradient()->SetVisible(true);
    return s;
}

// The case's name as the test's.
template <class C> std::string CaseName(const testing::TestParamInfo<C>& param) { return param.param.Name; }

const TZoomCase kZooms[] = {
    {"Area", WithGradient<TAreaSeries>},
    {"HorizArea", WithGradient<THorizAreaSeries>},
    {"Line", WithGradient<TLineSeries>},
    {"HorizLine", WithGradient<THorizLineSeries>},
    {"AreaTurned",
     [](PaintWork& test) -> TChartSeries* {
         auto* s = static_cast<ZoomSteps&>(test).Make<TAreaSeries>();
         GradientOf(s, gdTopBottom)->SetAngle(30);
         return s;
     }},
    {"Bar",
     [](PaintWork& test) -> TChartSeries* {
         auto* s = static_cast<ZoomSteps&>(test).Make<TBarSeries>();
         s->SetBarStyle(bsRectGradient);
         s->GetGradient()->SetDirection(gdFromCenter);
         s->GetGradient()->SetVisible(true);
         return s;
     }},
    {"Pie",
     [](PaintWork& test) -> TChartSeries* {
         auto* s = static_cast<ZoomSteps&>(test).Make<TPieSeries>();
         s->GetCircleGradient()->SetVisible(true);
         return s;
     }},
};

INSTANTIATE_TEST_SUITE_P(Gradients, ZoomSteps, testing::ValuesIn(kZooms), CaseName<TZoomCase>);

struct TSettingCase {
    const char* Name;
    std::function<void(PaintWork&)> Apply;
};

class HugeSettings : public PaintWork, public testing::WithParamInterface<TSettingCase> {
public:
    template <class S> S* Make(int count = 12) { return Sample<S>(count); }
};

// A chart of an area and a bar series with gradients (and marks), then the setting, painted
// flat and in 3-D.
TEST_P(HugeSettings, PaintWithinTheBudget) {
    Make<TAreaSeries>()->GetGradient()->SetVisible(true);
    auto* bars = Make<TBarSeries>(5);
    bars->SetBarStyle(bsRectGradient);
    bars->Marks()->SetVisible(true);
    GetParam().Apply(*this);
    for (const bool view3D : {false, true}) {
        Chart->SetView3D(view3D);
        EXPECT_TRUE(PaintsWithinBudget()) << "3-D " << view3D;
    }
}

// An annotation of ten million pixels a side, its corner or middle in the picture.
template <class Tool> void HugeBox(PaintWork& test, TGradientDirection direction, int left, int top, int angle = 0) {
    auto* tool = new Tool(test.Form);
    tool->SetParentChart(test.Chart);
    tool->SetLeft(left);
    tool->SetTop(top);
    tool->SetWidth(10000000);
    tool->SetHeight(10000000);
    GradientOf(tool->GetShape(), direction)->SetAngle(angle);
}

// Square pointers whose shadows fade over a million pixels, drawn in 3-D on the metafile too.
void PointerShadow(PaintWork& test, int size) {
    auto* points = test.NewSeries<TPointSeries>();
    for (int i = 0; i < 5; ++i) points->AddXY(i, i * 3 % 7);
    TSeriesPointer* pointer = points->GetPointer();
    pointer->SetStyle(psRectangle);
    pointer->GetShadow()->SetVisible(true);
    pointer->GetShadow()->SetSmooth(true);
    pointer->GetShadow()->SetSize(size);
}

const TSettingCase kSettings[] = {
    {"View3DZoomMillion", [](PaintWork& test) { test.Chart->GetView3DOptions()->SetZoom(1e6); }},
    {"MarginRightIntMin", [](PaintWork& test) { test.Chart->SetMarginRight(INT_MIN); }},
    {"LegendHorizMarginIntMin", [](PaintWork& test) { test.Chart->GetLegend()->SetHorizMargin(INT_MIN); }},
    {"LegendColorWidthIntMin", [](PaintWork& test) { test.Chart->GetLegend()->SetColorWidth(INT_MIN); }},
    {"TimesZOrder65536",
     [](PaintWork& test) {
         auto* surface = static_cast<HugeSettings&>(test).Make<TSurfaceSeries>(0);
         surface->FillSampleValues(6);
         surface->SetTimesZOrder(65536);
     }},
    {"LineGradientPastTheAxis",
     [](PaintWork& test) {
         auto* line = test.NewSeries<TLineSeries>();
         for (int i = 0; i < 12; ++i) line->AddXY(i, i % 2 ? 1000 : -1000);
         line->GetGradient()->SetVisible(true);
         test.Chart->LeftAxis()->SetMinMax(-1, 1);
     }},
    {"MarksShadow65536", [](PaintWork& test) { test.Chart->GetSeries(1)->Marks()->GetShadow()->SetSize(65536); }},
    {"MarksShadowMinus65536", [](PaintWork& test) { test.Chart->GetSeries(1)->Marks()->GetShadow()->SetSize(-65536); }},
    {"LegendShadowMillion", [](PaintWork& test) { test.Chart->GetLegend()->GetShadow()->SetSize(1000000); }},
    {"LegendShadowMillionAcross", [](PaintWork& test) { test.Chart->GetLegend()->GetShadow()->SetHorizSize(1000000); }},
    {"ChartShadowMillion", [](PaintWork& test) { test.Chart->GetShadow()->SetSize(1000000); }},
    {"ChartShadowMinusMillion", [](PaintWork& test) { test.Chart->GetShadow()->SetSize(-1000000); }},
    {"RectangleFromCenter", [](PaintWork& test) { HugeBox<TRectangleTool>(test, gdFromCenter, -4999800, -4999850); }},
    {"RectangleFromTopLeft", [](PaintWork& test) { HugeBox<TRectangleTool>(test, gdFromTopLeft, 20, 30); }},
    {"RectangleFromBottomLeft", [](PaintWork& test) { HugeBox<TRectangleTool>(test, gdFromBottomLeft, 20, -9999900); }},
    {"AnnotationDiagonalUp", [](PaintWork& test) { HugeBox<TAnnotationTool>(test, gdDiagonalUp, -20, -9999900); }},
    {"AnnotationDiagonalDown", [](PaintWork& test) { HugeBox<TAnnotationTool>(test, gdDiagonalDown, -5000000, 10); }},
    {"AnnotationFromCenter", [](PaintWork& test) { HugeBox<TAnnotationTool>(test, gdFromCenter, 30, 40); }},
    {"RectangleTurned30", [](PaintWork& test) { HugeBox<TRectangleTool>(test, gdTopBottom, -4999800, -4999850, 30); }},
    {"RectangleTurned135", [](PaintWork& test) { HugeBox<TRectangleTool>(test, gdFromCenter, 20, 30, 135); }},
    {"AnnotationTurned90", [](PaintWork& test) { HugeBox<TAnnotationTool>(test, gdDiagonalUp, -20, -9999900, 90); }},
    {"AnnotationTurned359", [](PaintWork& test) { HugeBox<TAnnotationTool>(test, gdRadial, -5000000, 10, 359); }},
    {"PointerShadowMillion", [](PaintWork& test) { PointerShadow(test, 1000000); }},
    {"PointerShadowMinusMillion", [](PaintWork& test) { PointerShadow(test, -1000000); }},
};

INSTANTIATE_TEST_SUITE_P(Values, HugeSettings, testing::ValuesIn(kSettings), CaseName<TSettingCase>);

struct TSmoothShadowCase {
    const char* Name;
    std::function<void(TTeeShadow&, TCanvas3D&)> Draw;
};

class SmoothShadows : public testing::TestWithParam<TSmoothShadowCase> {};

// Shapes of up to 2^28 pixels around a 400 x 300 picture, their smooth shadows blurred into
// its buffer: the blur works on the window the picture can show.
TEST_P(SmoothShadows, BlurWithinTheBudget) {
    TBitmap picture(400, 300);
    TTeeCanvas3D canvas;
    canvas.SetUseBuffer(true);
    canvas.InitWindow(picture.Canvas(), nullptr, clWhite, false, {0, 0, 400, 300});
    canvas.ResetState();
    TTeeShadow shadow;
    shadow.SetSmooth(true);
    for (const int size : {5, -5}) {
        shadow.SetSize(size);
        try {
            THeapBudget budget(kPaintBudget);
            GetParam().Draw(shadow, canvas);
        } catch (const std::bad_alloc&) {
            FAIL() << "size " << size << ": the shadow took more than " << (kPaintBudget >> 20) << " MB";
        }
        bool shaded = false;  // the shadow still lands on the picture's middle column
        for (int y = 0; y < 300 && !shaded; ++y) shaded = canvas.Bitmap()->PixelColor(200, y) != clWhite;
        EXPECT_TRUE(shaded) << size;
    }
}

const TRect kAround{-7800, -7850, 8200, 8150};

const TSmoothShadowCase kSmoothShadows[] = {
    {"Ellipse", [](TTeeShadow& s, TCanvas3D& c) { s.DrawEllipse(&c, kAround, 0); }},
    {"RoundBox", [](TTeeShadow& s, TCanvas3D& c) { s.Draw(&c, kAround, 0, 40); }},
    {"Polygon",
     [](TTeeShadow& s, TCanvas3D& c) {
         const TPoint diamond[] = {{200, -7800}, {8200, 150}, {200, 8100}, {-7800, 150}};
         s.Draw(&c, diamond, 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SmoothShadows, testing::ValuesIn(kSmoothShadows), CaseName<TSmoothShadowCase>);

}  // namespace

namespace {

// A 3-D canvas on a 400 x 300 picture that counts its projections and writes down the lines a
// shadow's fading edges ask for ('H' at y, 'V' at x) instead of drawing them.
class TFadingLines : public TTeeCanvas3D {
public:
    explicit TFadingLines(TView3DOptions& view) : FPicture(400, 300) {
        SetUseBuffer(false);  // no buffer to blur in: the edges fade line by line
        InitWindow(FPicture.Canvas(), &view, clWhite, true, {0, 0, 400, 300});
        Projection(100, {0, 0, 400, 300}, {0, 0, 400, 300});
    }
    TPoint Calculate3DPosition(int x, int y, int z) override {
        ++Projections;
        return TTeeCanvas3D::Calculate3DPosition(x, y, z);
    }
    void HorizLine3D(int, int, int y, int) override { Lines.push_back({'H', y}); }
    void VertLine3D(int x, int, int, int) override { Lines.push_back({'V', x}); }

    int Projections = 0;
    std::vector<std::pair<char, int>> Lines;

private:
    TBitmap FPicture;
};

// The lines of a size that reach the picture: every line projected, kept when the box of its
// ends meets the picture with a pixel of slack.
std::vector<std::pair<char, int>> ReachingLines(TTeeCanvas3D& canvas, const TRect& r, int h, int v, int z) {
    std::vector<std::pair<char, int>> lines;
    auto seen = [&](int x0, int y0, int x1, int y1) {
        const TPoint a = canvas.Calculate3DPosition(x0, y0, z), b = canvas.Calculate3DPosition(x1, y1, z);
        return std::max(a.X, b.X) >= -1 && std::min(a.X, b.X) <= 400 && std::max(a.Y, b.Y) >= -1 &&
               std::min(a.Y, b.Y) <= 300;
    };
    for (int k = 1; k <= std::abs(v); ++k) {
        const int y = v > 0 ? r.Bottom + k - 1 : r.Top - k;
        if (seen(r.Left + h, y, r.Right + h, y)) lines.push_back({'H', y});
    }
    for (int k = 1; k <= std::abs(h); ++k) {
        const int x = h > 0 ? r.Right + k - 1 : r.Left - k;
        if (seen(x, r.Top + v, x, r.Bottom + v)) lines.push_back({'V', x});
    }
    return lines;
}

// Fading edges in 3-D, orthogonal, turned and in perspective: a shadow of 10^6 pixels projects a
// few lines' ends, not every line's, and the lines drawn are those that reach the picture.
TEST(FadingEdges, ProjectAsFewLinesAsThePictureShows) {
    struct TView {
        const char* Name;
        bool Orthogonal;
        double Elevation, Rotation;
        int Perspective;
    };
    const TView views[] = {{"orthogonal", true, 345, 345, 0},
                           {"turned", false, 345, 345, 0},
                           {"perspective", false, 345, 345, 100},
                           {"from below", false, 300, 30, 100}};
    const TRect shapes[] = {{100, 80, 300, 220}, {-500, 250, 150, 900}};
    for (const TView& view : views)
        for (const TRect& shape : shapes)
            for (const int size : {1000000, -1000000, 3000, -3000}) {
                SCOPED_TRACE(testing::Message() << view.Name << ", size " << size << ", shape " << shape.Left);
                TView3DOptions options;
                options.SetOrthogonal(view.Orthogonal);
                options.SetElevation(view.Elevation);
                options.SetRotation(view.Rotation);
                options.SetPerspective(view.Perspective);
                TFadingLines canvas(options);
                TTeeShadow shadow;
                shadow.SetSmooth(true);
                shadow.SetSize(size);
                shadow.Draw(&canvas, shape, 10, 0);
                EXPECT_LE(canvas.Projections, 2000);
                if (std::abs(size) <= 3000) {
                    EXPECT_EQ(canvas.Lines, ReachingLines(canvas, shape, size, size, 10));
                }
            }
}

}  // namespace
