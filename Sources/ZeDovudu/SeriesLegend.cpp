// A series' legend items: their texts and their symbols.
#include "Sources/ZeDovudu.h"
#include "platform/rtl/DateUtils.h"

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

namespace {

// Puts back what a legend symbol changes for its own duration, also when drawing fails.
class LegendSymbolScope {
public:
    LegendSymbolScope(TCustomAxisPanel* chart, TChartBrush* brush)
        : FChart(chart), FDrawing(chart->DrawingLegend), FBrush(brush), FStyle(brush->GetStyle()) {
        FChart->DrawingLegend = false;
    }
    ~LegendSymbolScope() {
        if (FBrush->GetStyle() != FStyle) FBrush->SetStyle(FStyle);
        FChart->DrawingLegend = FDrawing;
    }
    LegendSymbolScope(const LegendSymbolScope&) = delete;
    LegendSymbolScope& operator=(const LegendSymbolScope&) = delete;

private:
    TCustomAxisPanel* FChart;
    bool FDrawing;
    TChartBrush* FBrush;
    TBrushStyle FStyle;
};

}  // namespace

void TChartSeries::DrawLegend(int valueIndex, const TRect& rect) {
    if (!FParent || (valueIndex == -1 && FColorEachPoint)) return;
    TChartBrush* brush = GetBrush();
    LegendSymbolScope scope(FParent, brush);
    TCanvas3D* canvas = FParent->Canvas();
    const TColor colour = valueIndex == -1 ? GetSeriesColor() : LegendItemColor(valueIndex);
    canvas->Brush()->SetColor(colour);
    if (colour == clNone) return;
    TColor back = FParent->LegendSymbolBackColor;
    const TBrushStyle seriesStyle = brush->GetStyle();
    TBrushStyle style = seriesStyle;
    canvas->AssignVisiblePen(GetPen());
    PrepareLegendCanvas(valueIndex, back, style);
    if (FParent->LegendSymbolPen) canvas->AssignVisiblePen(FParent->LegendSymbolPen);
    if (back == clDefault) {
        back = FParent->LegendSymbolBackColor;
        if (back == clDefault) back = FParent->GetColor();
    }
    if (style != seriesStyle && !brush->HasImage()) brush->SetStyle(style);
    FParent->SetBrushCanvas(colour, brush, back);
    DrawLegendShape(valueIndex, rect);
}

void TChartSeries::DrawLegendShape(int, const TRect& rect) {
    if (FParent) FParent->DrawLegendShape(rect);
}
