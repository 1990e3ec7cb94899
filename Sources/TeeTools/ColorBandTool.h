#pragma once
// The colour band tool: fills the band of an axis between StartValue and EndValue across the
// whole plot with a colour, a gradient or a picture, optionally transparent, behind the series,
// behind the axes or over everything. Its two edges are colour lines of its own, outside the
// chart's tools, which ResizeStart and ResizeEnd switch on so that the band's ends can be dragged.

#include <memory>

#include "Sources/TeeTools/ColorLineTool.h"

class TColorBandTool : public TTeeCustomToolAxis {
    WT_CLASS(TColorBandTool, TTeeCustomToolAxis)
public:
    explicit TColorBandTool(TComponent* owner);
    ~TColorBandTool() override;
    static void DeclareProperties(TPropertyTable<TColorBandTool>& t);
    // The declared properties and both edges.
    void Assign(TPersistent* source) override;
    // The edges take the stored values.
    void Loaded() override;

    String GetEditorClass() const override { return "TColorBandToolEditor"; }
    static String Description();
    static String LongDescription();

    // The edges take the axis but stay out of the chart's tools.
    void SetAxis(TChartAxis* axis) override;
    // The edges draw and hit-test on the band's chart.
    void SetParentChart(TCustomAxisPanel* chart) override;
    void ChartEvent(TChartToolEvent event) override;
    // The active edges first (start, then end unless the start kept the event), then the band.
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // The band in pixels (Right and Bottom one past the fill); empty without an axis or when
    // the band lies wholly outside the axis' range.
    TRect BoundsRect() const;
    // Inside the band as drawn, at its depth.
    bool Clicked(int x, int y) const;
    // The chart's depth when the band is drawn behind, else 0.
    int ZPosition() const;
    // The edges' values from StartValue and EndValue.
    void SetLines();

    // --- properties -------------------------------------------------------------------------
    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    // Shown over the band while the mouse is in it; crDefault leaves the chart's own.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor v) { FCursor = v; }
    bool GetDrawBehind() const { return FDrawBehind; }
    void SetDrawBehind(bool v) { SetProperty(FDrawBehind, v); }
    bool GetDrawBehindAxes() const { return FDrawBehindAxes; }
    void SetDrawBehindAxes(bool v) { SetProperty(FDrawBehindAxes, v); }
    TChartPen* GetEndLinePen() const { return FEndLine->GetPen(); }
    void SetEndLinePen(TChartPen* v) { FEndLine->SetPen(v); }
    double GetEndValue() const { return FEndValue; }
    void SetEndValue(double v);
    TTeeGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TTeeGradient* v) { FGradient->Assign(v); }
    // Made on first read; nullptr frees it.
    TTeePicture* GetPicture();
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(TTeePicture* v);
    bool GetResizeEnd() const { return FEndLine->GetActive(); }
    void SetResizeEnd(bool v);
    bool GetResizeStart() const { return FStartLine->GetActive(); }
    void SetResizeStart(bool v);
    TChartPen* GetStartLinePen() const { return FStartLine->GetPen(); }
    void SetStartLinePen(TChartPen* v) { FStartLine->SetPen(v); }
    double GetStartValue() const { return FStartValue; }
    void SetStartValue(double v);
    TTeeTransparency GetTransparency() const { return FTransparency; }
    // Kept within 0..100.
    void SetTransparency(TTeeTransparency v);

    TMouseEvent OnClick;
    // After an edge drag has ended.
    TNotifyEvent OnResized;

    TColorLineTool* StartLine() const { return FStartLine.get(); }
    TColorLineTool* EndLine() const { return FEndLine.get(); }

private:
    TColor FColor;
    TCursor FCursor;
    bool FDrawBehind;
    bool FDrawBehindAxes;
    double FEndValue;
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TTeePicture> FPicture;
    double FStartValue;
    TTeeTransparency FTransparency;
    TOwnedPtr<TColorLineTool> FStartLine;
    TOwnedPtr<TColorLineTool> FEndLine;
    TPropertyDefaults<TColorBandTool> FDefaults{this};

    TColorLineTool* NewColorLine();
    // Gives the edges the band's axis and chart, outside the chart's tools.
    void AttachLines();
    // The edges' drag handlers: the dragged values become the band's.
    void DragLine(TColorLineTool* line);
    void EndDragLine(TColorLineTool* line);
    void TakeLineValues();
    void PaintBand();
};
