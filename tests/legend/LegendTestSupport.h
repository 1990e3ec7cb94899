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

class LegendTest : public ::testing::Test {
protected:
    static constexpr int FontHeight = 11;
    static constexpr int CharWidth = 5;

    void SetUp() override {
        Application->Initialize();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 500);
        Form->Show();
        Chart = new TLegendTestChart(Form);
        Chart->SetParent(Form);
        Chart->SetBevelOuter(bvNone);
        Chart->SetColor(clWhite);
        Chart->SetView3D(false);
        Chart->SetBounds(0, 0, 400, 300);
        Legend = Chart->Legend.get();
    }
    void TearDown() override {
        if (Form) Form->Free();
    }
    TChartSeries* AddSeries(const String& title, TColor colour = clRed) {
        auto* s = new TChartSeries(Form);
        s->SetParentChart(Chart);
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
    std::unique_ptr<TBitmap> Draw() {
        return std::unique_ptr<TBitmap>(Chart->TeeCreateBitmap(clWhite, Chart->GetRectangle(), pf24bit));
    }
    TTestFontScope TestFont;
    TForm* Form = nullptr;
    TLegendTestChart* Chart = nullptr;
    TChartLegend* Legend = nullptr;
};
