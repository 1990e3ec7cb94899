#pragma once
// Axis tests: a chart whose drawing pass is what the test asks for (there is no pipeline at
// this level), an axis prepared on a fixed chart rectangle, and the labels a drawing left.

#include <functional>
#include <memory>

#include "EngineTestSupport.h"
#include "platform/graphics/Fonts.h"

class TAxisChart : public TTestChart {
public:
    using TTestChart::TTestChart;
    std::function<void(TAxisChart*)> OnDraw;
    void InternalDraw(const TRect&) override {
        if (OnDraw) OnDraw(this);
    }
};

class AxisTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Chart->Free();
        Chart = Axes = PlaceChart<TAxisChart>(Form, {.Chart = {400, 300}, .Bevel = false, .View3D = false});
        SetRect({100, 50, 300, 250});
    }
    void SetRect(const TRect& r) {
        Axes->ChartRect = r;
        Axes->ChartWidth = r.Right - r.Left;
        Axes->ChartHeight = r.Bottom - r.Top;
    }
    // Fixed range, pixel extent from the chart rectangle.
    static void Prepare(TChartAxis* a, double mn, double mx) {
        a->InternalCalcPositions();
        a->SetMinMax(mn, mx);
        a->AdjustMaxMin();
    }
    // One drawing pass into a bitmap of the panel; draw runs inside it.
    std::unique_ptr<TBitmap> Paint(const std::function<void(TAxisChart*)>& draw) {
        Axes->OnDraw = [&](TAxisChart* c) {
            SetRect(Rect);
            draw(c);
        };
        std::unique_ptr<TBitmap> b(Axes->TeeCreateBitmap(clWhite, Axes->GetRectangle(), pf24bit));
        Axes->OnDraw = nullptr;
        return b;
    }
    // The values of the labels the last Draw placed, in drawing order.
    static std::vector<double> LabelValues(TChartAxis* a) {
        std::vector<double> v;
        for (int i = 0; i < a->Items()->Count(); ++i) v.push_back(a->Items()->Get(i)->GetValue());
        return v;
    }
    static std::vector<String> LabelTexts(TChartAxis* a) {
        std::vector<String> v;
        for (int i = 0; i < a->Items()->Count(); ++i) v.push_back(a->Items()->Get(i)->GetText());
        return v;
    }
    TAxisChart* Axes = nullptr;
    TRect Rect{100, 50, 300, 250};
};
