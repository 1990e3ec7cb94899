#pragma once
// A series drawn as one polyline with one pen: points on the pixel column already drawn are
// skipped, and a point added live can be drawn at once instead of repainting the chart.

#include <vector>

#include "Sources/Series/CustomSeries.h"

class TFastLineSeries : public TCustomLineSeries {
    WT_CLASS(TFastLineSeries, TCustomLineSeries)
public:
    explicit TFastLineSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TFastLineSeries>& t);
    String GetEditorClass() const override { return "TFastLineSeriesEditor"; }

    // --- properties ---------------------------------------------------------------------------
    // False: a point added is drawn at once instead of repainting the chart.
    bool AutoRepaint;
    bool GetDrawAllPoints() const { return FDrawAllPoints; }
    void SetDrawAllPoints(bool v) { SetProperty(FDrawAllPoints, v); }
    bool GetIgnoreNulls() const { return FIgnoreNulls; }
    void SetIgnoreNulls(bool v) { SetProperty(FIgnoreNulls, v); }
    bool GetInvertedStairs() const { return FInvertedStairs; }
    void SetInvertedStairs(bool v) { SetProperty(FInvertedStairs, v); }
    bool GetStairs() const { return FStairs; }
    void SetStairs(bool v) { SetProperty(FStairs, v); }
    // The device context's settable stock pen for live drawing; stays false where the platform
    // has none.
    bool GetFastPen() const { return FFastPen; }
    void SetFastPen(bool v);
    // Series colour and line colour are one.
    void SetPen(TChartPen* pen) override;
    void SetSeriesColor(TColor color) override;
    // A colour given to the pen directly becomes the series colour too.
    void CanvasChanged(TObject* sender) override;

    // --- drawing ------------------------------------------------------------------------------
    // Through the axes' current position functions: no stacking, no orientation swap.
    void CalcPosition(int valueIndex, int& x, int& y) const;
    // Pen, clear brush, transparent background: once per pass.
    void PrepareCanvas();
    // In 3-D at the series' middle depth.
    void DoMove(int x, int y);
    void DrawAllValues() override;
    void DrawValue(int valueIndex) override;
    void NotifyNewValue(TChartSeries* sender, int valueIndex) override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;
    void CalcHorizMargins(int& left, int& right) override;
    void CalcVerticalMargins(int& top, int& bottom) override;
    int Clicked(int x, int y) override;
    using TCustomLineSeries::Clicked;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;

    // The pixel position of the last point moved or drawn to.
    int PrevX = 0, PrevY = 0;

private:
    // A 2-D pass gathers each run of lines and hands it to the canvas at once.
    void LineTo(int x, int y);
    void FlushRun();
    void DrawRun(int from, int to);
    std::vector<TPoint> FRun;
    bool FGathering = false;
    int PixelX(int valueIndex) const;
    int PixelY(int valueIndex) const;
    // Half the pen on each side, so that a wide line is not cut at the axes.
    int PenMargin() const;
    bool FDrawAllPoints;
    bool FFastPen = false;
    bool FIgnoreNulls;
    bool FInvertedStairs;
    bool FStairs;
    TPropertyDefaults<TFastLineSeries> FDefaults{this};
};
