#pragma once
// The clip-series tool: its series draws only inside the rectangle its two axes span.

#include "Sources/ZeDovudu.h"

class TClipSeriesTool : public TTeeCustomToolSeries {
    WT_CLASS(TClipSeriesTool, TTeeCustomToolSeries)
public:
    explicit TClipSeriesTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TClipSeriesTool>& t);

    static String Description();
    static String LongDescription();

    // Clips before the series draws and unclips after it.
    void SeriesEvent(TChartToolEvent event) override;
    // The rectangle between the ends of the series' axes.
    TRect ClipRect() const;

private:
    // The canvas this tool clipped and has not unclipped yet: only its own clip is undone.
    TCanvas3D* FClipped = nullptr;
};
