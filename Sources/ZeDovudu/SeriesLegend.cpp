// A series' legend items: their texts and their symbols.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/DateUtils.h"

// The plain style returns before GetMarkValue is called. The lambdas run only in the case that
// needs them, so a value style never asks for the total. A percent keeps the sign of the value
// here, unlike MarkPercent: -20 of a total of 80 gives -25, where a mark shows 25.
String TChartSeries::LegendString(int legendIndex, TLegendTextStyle style) {
    const int j = LegendToValueIndex(legendIndex);
    const String label = GetXLabel(j);
    if (style == ltsPlain) return label;
    const double v = GetMarkValue(j);
    auto value = [&] { return FMandatory->GetDateTime() ? DateTimeToStr(v) : FormatFloat(FValueFormat, v); };
    auto percent = [&] {
        const double total = FMandatory->TotalABS();
        return FormatFloat(FPercentFormat, total == 0 ? 100.0 : 100.0 * v / total);
    };
    const String separator(1, TeeColumnSeparator);
    // The separator is written only between two texts. A point without a label gives the bare
    // value or percent.
    auto left = [&](const String& s) { return label.empty() ? s : s + separator + label; };
    auto right = [&](const String& s) { return label.empty() ? s : label + separator + s; };
    switch (style) {
        case ltsLeftValue: return left(value());
        case ltsRightValue: return right(value());
        case ltsLeftPercent: return left(percent());
        case ltsRightPercent: return right(percent());
        case ltsXValue: return NotMandatoryText(j);
        case ltsValue: return value();
        case ltsPercent: return percent();
        case ltsXAndValue: return NotMandatoryText(j) + separator + value();
        case ltsXAndPercent: return NotMandatoryText(j) + separator + percent();
        default: return label;
    }
}

void TChartSeries::DrawLegend(int valueIndex, const TRect& rect) {
    // An index of -1 stands for the whole series, which has no single colour to show when each
    // point has its own.
    if (!FParent || (valueIndex == -1 && FColorEachPoint)) return;
    TChartBrush* brush = GetBrush();
    // What the symbol changes for its own duration comes back, also when drawing fails.
    const TSavedValue drawing(FParent->DrawingLegend, false);
    // Declared after the saved DrawingLegend, so it is destroyed first and the style goes back
    // before that flag does.
    const TScopeExit brushStyle([brush, saved = brush->GetStyle()] {
        if (brush->GetStyle() != saved) brush->SetStyle(saved);
    });
    TCanvas3D* canvas = FParent->Canvas();
    const TColor colour = valueIndex == -1 ? GetSeriesColor() : LegendItemColor(valueIndex);
    canvas->Brush()->SetColor(colour);
    if (colour == clNone) return;
    TColor back = FParent->LegendSymbolBackColor;
    const TBrushStyle seriesStyle = brush->GetStyle();
    TBrushStyle style = seriesStyle;
    canvas->AssignVisiblePen(GetPen());
    PrepareLegendCanvas(valueIndex, back, style);
    // Assigned after PrepareLegendCanvas, so the legend's own symbol pen wins over the series' pen
    // and over what that call chose.
    if (FParent->LegendSymbolPen) canvas->AssignVisiblePen(FParent->LegendSymbolPen);
    if (back == clDefault) {
        back = FParent->LegendSymbolBackColor;
        if (back == clDefault) back = FParent->GetColor();
    }
    // This changes the series' own brush, which is why the scope exit above restores it.
    if (style != seriesStyle && !brush->HasImage()) brush->SetStyle(style);
    FParent->SetBrushCanvas(colour, brush, back);
    DrawLegendShape(valueIndex, rect);
}

void TChartSeries::DrawLegendShape(int, const TRect& rect) {
    if (FParent) FParent->DrawLegendShape(rect);
}
