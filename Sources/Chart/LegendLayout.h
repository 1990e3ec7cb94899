#pragma once
// One drawing of the legend: the values measured and placed on the way (frame width, item
// height, text columns, the x of check box, symbol and text), shared by the layout
// (LegendLayout.cpp) and the drawing of the items (LegendDraw.cpp).

#include <array>
#include <vector>

#include "Sources/Chart/Legend.h"

class TLegendLayout {
public:
    explicit TLegendLayout(TCustomChartLegend& legend);
    // DrawLegend: lay out, draw, and take the legend's room from the chart rectangle.
    void Run();

private:
    TCustomChartLegend& Legend;
    TCustomAxisPanel* Chart;
    TCanvas3D* Canvas;
    bool Custom = false;
    // The frame pen's or the bevel's width.
    int FrameWidth = 0;
    // The width of a space in the legend's font.
    int SpaceWidth = 0;
    int ItemHeight = 0;
    // Above the first row and below the last: a tenth of an item's height.
    int TopMargin = 0;
    // The width of an item's texts: both columns, each with a space.
    int TextWidth = 0;
    int CheckX = 0, SymbolX = 0, TextX = 0;
    // The two text columns of each value from FirstValue on.
    std::vector<std::array<String, 2>> Texts;

    void ApplyPercentPosition();
    void StartPaging();
    int CountItems();
    void LayOutVertical();
    void LayOutHorizontal();
    int FitRows(int top, int size) const;
    int FitColumns(int size) const;
    // The texts of FirstValue .. LastShownValue, split into their two columns.
    void CalcTexts();
    // The widths of the text columns (measured unless set by hand) and TextWidth from them.
    void CalcColumnWidths();
    // The item number of value v in drawing order.
    int ItemNumber(int valueIndex) const;
    const std::array<String, 2>& TextsOf(int valueIndex) const;
    void CalcHeight();
    void PlaceVertical();
    void PlaceHorizontal();
    void PlaceSymbolAndText(int x);
    void GiveUpRoom(bool drawn);

    // LegendDraw.cpp
    void DrawItems();
    void DrawItem(int valueIndex, int k, TChartSeries* legendSeries);
    int DrawTexts(int valueIndex, int k, int x, int y);
    void DrawSymbolAndCheckBox(int valueIndex, int k, const TRect& symbol, int checkX, int y,
                               TChartSeries* legendSeries);
    void DrawSymbol(TChartSeries* series, int valueIndex, const TRect& r);
    void DrawDividingLine(int k, int itemX, int y);
};
