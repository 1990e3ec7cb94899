#pragma once
// The image tool: a picture stretched over the area a series spans (or between the tool's
// axes' ends), behind the series, so that it follows zooming and scrolling.

#include "Sources/ZeDovudu.h"

class TChartImageTool : public TTeeCustomToolSeries {
    WT_CLASS(TChartImageTool, TTeeCustomToolSeries)
public:
    explicit TChartImageTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TChartImageTool>& t);

    String GetEditorClass() const override { return "TChartImageToolEditor"; }
    static String Description();
    static String LongDescription();

    void SetSeries(TChartSeries* series) override;
    // Draws the picture before the series.
    void ChartEvent(TChartToolEvent event) override;
    // The area the picture covers, in pixels.
    TRect PictureRect() const;

    TTeePicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TTeePicture* v) { FPicture->Assign(v); }

private:
    std::unique_ptr<TTeePicture> FPicture;
    TPropertyDefaults<TChartImageTool> FDefaults{this};
};
