// A series draws from its pass and its own data: while any registered series class paints, in
// 2-D and 3-D, two of a kind side by side and with a shadow where it has one, the axes keep
// their pixels and maps and the chart keeps its rectangle. Watched at every canvas call of the
// series drawing, so a change undone before the pass ends is seen too.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/RegisteredSeries.h"

namespace {

// What a series may read and not write: each axis's pixels and where its maps put a few values,
// and the chart rectangle.
struct TLayout {
    std::vector<int> Axes;
    TRect ChartRect{};
    bool operator==(const TLayout&) const = default;
};

TLayout LayoutOf(TCustomAxisPanel& chart) {
    TLayout l;
    l.ChartRect = chart.ChartRect;
    for (int i = 0; i < chart.AxesList()->Count(); ++i) {
        const TChartAxis* a = chart.AxesList()->Get(i);
        l.Axes.insert(l.Axes.end(), {a->StartPixel, a->EndPixel, a->CenterPixel, a->AxisLength});
        for (double v : {a->Minimum(), a->Maximum(), (a->Minimum() + a->Maximum()) / 2})
            l.Axes.insert(l.Axes.end(), {a->CalcXPosValue(v), a->CalcYPosValue(v)});
    }
    return l;
}

// A canvas that compares the layout with the one taken before the series drew, at each call.
class TWatchingCanvas : public TTeeCanvas3D {
public:
    TCustomAxisPanel* Chart = nullptr;
    bool Watching = false;
    TLayout Before;
    std::vector<std::string> Changed;
    std::string Current;

    void Check() {
        if (!Watching || !Chart || (!Changed.empty() && Changed.back() == Current)) return;
        if (!(LayoutOf(*Chart) == Before)) Changed.push_back(Current);
    }
    void MoveTo(int x, int y) override {
        Check();
        TTeeCanvas3D::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        Check();
        TTeeCanvas3D::LineTo(x, y);
    }
    void LinesTo(const TPoint* points, int count) override {
        Check();
        TTeeCanvas3D::LinesTo(points, count);
    }
    void Polygon(const TPoint* points, int high) override {
        Check();
        TTeeCanvas3D::Polygon(points, high);
    }
    void Polyline(const TPoint* points, int high) override {
        Check();
        TTeeCanvas3D::Polyline(points, high);
    }
    void FillRect(const TRect& rect) override {
        Check();
        TTeeCanvas3D::FillRect(rect);
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        Check();
        TTeeCanvas3D::Rectangle(left, top, right, bottom);
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        Check();
        TTeeCanvas3D::Ellipse(left, top, right, bottom);
    }
    void TextOut(int x, int y, const String& text) override {
        Check();
        TTeeCanvas3D::TextOut(x, y, text);
    }
    TPoint Calculate3DPosition(int x, int y, int z) override {
        Check();
        return TTeeCanvas3D::Calculate3DPosition(x, y, z);
    }
};

TEST(SeriesPass, LeavesTheAxesAndTheChartRectangleAsTheLayoutMadeThem) {
    Application->Initialize();
    // The program starts the 3-D units, whose series register themselves; the standard ones
    // register when asked.
    RegisterTeeStandardSeries();
    const std::vector<TClass> classes = RegisteredSeriesClasses();
    ASSERT_FALSE(classes.empty());
    for (TClass c : classes)
        for (bool view3D : {false, true}) {
            const TFormChart<> scene({.Form = {700, 500}, .Chart = {600, 400}});
            TForm* form = scene.Form;
            TChart* chart = scene.Chart;
            chart->SetView3D(view3D);
            for (int k = 0; k < 2; ++k) {
                TChartSeries* s = CreateNewSeries(form, chart, c);
                s->FillSampleValues(12);
                s->Marks()->SetVisible(true);
                s->Marks()->SetClip(true);
                if (auto* line = dynamic_cast<TCustomSeries*>(s)) {
                    line->GetShadow()->SetVisible(true);
                    line->GetShadow()->SetHorizSize(4);
                    line->GetShadow()->SetVertSize(3);
                }
            }
            auto* canvas = new TWatchingCanvas;
            chart->SetInternalCanvas(canvas);
            canvas->Chart = chart;
            canvas->Current = std::string(c->Name) + (view3D ? " 3d" : " 2d");
            chart->OnBeforeDrawSeries = [canvas, chart](TObject*) {
                canvas->Before = LayoutOf(*chart);
                canvas->Watching = true;
            };
            const std::unique_ptr<TBitmap> b = scene.Snapshot();
            canvas->Watching = false;
            EXPECT_TRUE(canvas->Changed.empty()) << canvas->Current;
        }
}

}  // namespace
