#pragma once
// A small chart for the legend tests: an axis panel that owns a legend, lets the legend format
// point texts, and on every drawing lays out and draws only the legend, keeping the chart
// rectangle it leaves. Drawn with the fixed-metric test font (cell 11 pixels, advance 5).
// Like the chart's own drawing it paints the panel first: the buffer keeps the last picture,
// and a smooth shadow darkens whatever it lands on, so an unpainted background would darken
// the legend's shadow again on every paint.

#include <gtest/gtest.h>

#include <memory>

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "tests/support/FormChart.h"

class TLegendTestChart : public TCustomAxisPanel {
public:
    explicit TLegendTestChart(TComponent* owner)
        : TCustomAxisPanel(owner), Legend(std::make_unique<TChartLegend>(this)) {}
    void CalcWallsRect() override {}
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
    bool IsFreeSeriesColor(TColor color, bool, TChartSeries* except) override {
        for (int i = 0; i < SeriesCount(); ++i)
            if (GetSeries(i) != except && GetSeries(i)->GetSeriesColor() == color) return false;
        return true;
    }
    String FormattedValueLegend(TChartSeries* series, int valueIndex) override {
        return series ? Legend->FormattedValue(series, valueIndex) : String();
    }
    void InternalDraw(const TRect& rect) override {
        PanelPaint(rect);
        RectBefore = ChartRect;
        Legend->DrawLegend();
        RectAfter = ChartRect;
    }
    std::unique_ptr<TChartLegend> Legend;
    TRect RectBefore{};
    TRect RectAfter{};
};

// The look of the legend tests' charts: flat, frameless, on white, in the test font.
inline constexpr TFormChartLook LegendLook{.Form = {600, 500}, .Chart = {400, 300}, .Shown = true, .Bevel = false,
                                           .Color = clWhite, .View3D = false, .TestFont = true};

class LegendTest : public FormChartTest<TLegendTestChart> {
protected:
    static constexpr int FontHeight = 11;
    static constexpr int CharWidth = 5;

    void SetUp() override {
        StartScene(LegendLook);
        Legend = Chart->Legend.get();
    }
    TChartSeries* AddSeries(const String& title, TColor colour = clRed) {
        auto* s = NewSeries();
        s->SetTitle(title);
        s->SetSeriesColor(colour);
        return s;
    }
    // A series whose points have the given values and no labels.
    TChartSeries* AddValues(int count, double first = 10) {
        TChartSeries* s = AddSeries("values");
        for (int i = 0; i < count; ++i) s->Add(first + i);
        return s;
    }
    TChartLegend* Legend = nullptr;
};
