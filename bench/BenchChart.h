#pragma once
// An axis panel without walls, titles or legend of its own: what the chart benchmarks draw on.

#include <chrono>

#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"

class TBareAxisPanel : public TCustomAxisPanel {
public:
    using TCustomAxisPanel::TCustomAxisPanel;
    void CalcWallsRect() override {}
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
    bool IsFreeSeriesColor(TColor, bool, TChartSeries*) override { return true; }

protected:
    // The plot inside the benchmarks' fixed margins, with the walls' depth for it.
    void PlacePlot(const TRect& bounds) {
        ChartRect = {bounds.Left + 60, bounds.Top + 40, bounds.Right - 60, bounds.Bottom - 60};
        ChartWidth = ChartRect.Right - ChartRect.Left;
        ChartHeight = ChartRect.Bottom - ChartRect.Top;
        CalcSize3DWalls();
    }
    // An axis placed on the plot with a fixed range.
    static void LayOut(TChartAxis* a, double mn, double mx) {
        a->InternalCalcPositions();
        a->SetMinMax(mn, mx);
        a->AdjustMaxMin();
    }
};

// Lays the axes out for one series' extents, then times only its pass (as the chart draws it:
// its visible range, pass, clip, values and marks).
class TSeriesBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    TChartSeries* Series = nullptr;
    double DrawSeconds = 0;
    void InternalDraw(const TRect& bounds) override {
        PlacePlot(bounds);
        Series->DoBeforeDrawChart();
        LayOut(BottomAxis(), Series->MinXValue(), Series->MaxXValue());
        LayOut(LeftAxis(), Series->MinYValue(), Series->MaxYValue());
        LayOut(DepthAxis(), Series->MinZValue(), Series->MaxZValue());
        if (GetView3D()) Canvas()->Projection(Width3D, ChartBounds, ChartRect);
        const auto start = std::chrono::steady_clock::now();
        DrawSeriesAlone(Series);
        DrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// A 1000 x 900 chart seen as the main window shows its surface (rotation 334, elevation 304,
// zoom 80, perspective 15, not orthogonal), its axes calculating fast.
inline void SetMainWindowView(TCustomAxisPanel* chart, bool view3D = true) {
    chart->SetBounds(0, 0, 1000, 900);
    chart->ControlCanvas()->GetBitmap()->SetSize(1000, 900);
    chart->SetView3D(view3D);
    TView3DOptions* v = chart->GetView3DOptions();
    v->SetOrthogonal(false);
    v->SetRotation(334);
    v->SetElevation(304);
    v->SetZoom(80);
    v->SetPerspective(15);
    chart->AxesList()->SetFastCalc(true);
}

// A chart of class C on a form of its own, the control's bitmap of the chart's size, so that a
// paint draws without a window.
template <class C> C* NewBenchChart(TOwnedPtr<TForm>& form, int width, int height) {
    Application->Initialize();
    form.reset(new TForm(nullptr));
    auto* chart = new C(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, width, height);
    chart->ControlCanvas()->GetBitmap()->SetSize(width, height);
    return chart;
}
