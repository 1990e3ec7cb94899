#pragma once
// The grid band tool: the stripes between the grid lines of one axis filled with two brushes
// in turn, drawn by the axis through its grid hook, so they lie behind the series.

#include <algorithm>
#include <memory>

#include "Sources/ZeDovudu.h"

// A band's fill: the chart brush with a gradient drawn in its place when visible, and a
// transparency over what lies under the band.
class TGridBandBrush : public TChartBrush {
    WT_CLASS(TGridBandBrush, TChartBrush)
public:
    explicit TGridBandBrush(TNotifyEvent onChange = {});
    ~TGridBandBrush() override;
    static void DeclareProperties(TPropertyTable<TGridBandBrush>& t);

    TTeeGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TTeeGradient* v) { FGradient->Assign(v); }
    // Percent, kept within 0..100.
    TTeeTransparency GetTransparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

private:
    std::unique_ptr<TTeeGradient> FGradient;
    TTeeTransparency FTransparency;
    TPropertyDefaults<TGridBandBrush> FDefaults{this};
};

class TGridBandTool : public TTeeCustomToolAxis {
    WT_CLASS(TGridBandTool, TTeeCustomToolAxis)
public:
    explicit TGridBandTool(TComponent* owner);
    // The axis' grid hook goes with the tool, if it is still the tool's.
    ~TGridBandTool() override;
    static void DeclareProperties(TPropertyTable<TGridBandTool>& t);

    String GetEditorClass() const override { return "TGridBandToolEdit"; }
    static String Description();
    static String LongDescription();

    // The hook moves from the old axis (where it is still this tool's) to the new one; a later
    // tool on the same axis takes it over.
    void SetAxis(TChartAxis* axis) override;
    // The axis' grid hook: the bands between its ticks of this drawing, and from the outer
    // ticks to the axis ends, Band1 first (at the largest value).
    void DrawGrids(TChartAxis* axis);
    // The band's BackColor, or the chart's back wall colour when it is clNone.
    TColor BandBackColor(const TGridBandBrush* band) const;
    // Whether axis draws its grid through this tool.
    bool HooksAxis(const TChartAxis* axis) const;

    TGridBandBrush* GetBand1() const { return FBand1.get(); }
    void SetBand1(TGridBandBrush* v) { FBand1->Assign(v); }
    TGridBandBrush* GetBand2() const { return FBand2.get(); }
    void SetBand2(TGridBandBrush* v) { FBand2->Assign(v); }

    // The bands' extent across the axis in pixels; both 0: the chart rectangle's.
    int ExtentStart = 0;
    int ExtentEnd = 0;

private:
    std::unique_ptr<TGridBandBrush> FBand1;
    std::unique_ptr<TGridBandBrush> FBand2;
    TPropertyDefaults<TGridBandTool> FDefaults{this};

    void ReleaseHook();
};
