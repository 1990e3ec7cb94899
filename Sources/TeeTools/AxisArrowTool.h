#pragma once
// The axis arrow tool: filled arrows at the start, the end or both ends of an axis line; a
// press on one scrolls the axis by a percentage of its range.

#include <functional>

#include "Sources/ZeDovudu.h"

class TAxisArrowTool;

enum TAxisArrowToolPosition : uint8_t { aaStart, aaEnd, aaBoth };
inline const TEnumInfo TAxisArrowToolPositionInfo{"TAxisArrowToolPosition", {"aaStart", "aaEnd", "aaBoth"}};

using TAxisArrowClickEvent = std::function<void(TAxisArrowTool* sender, bool atStart)>;

class TAxisArrowTool : public TTeeCustomToolAxis {
    WT_CLASS(TAxisArrowTool, TTeeCustomToolAxis)
public:
    explicit TAxisArrowTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TAxisArrowTool>& t);

    String GetEditorClass() const override { return "TAxisArrowToolEditor"; }
    static String Description();
    static String LongDescription();

    // The arrows go on top of the finished chart, at the axis' pixel ends, hidden axis or not.
    void ChartEvent(TChartToolEvent event) override;
    // Presses scroll and moves show the hand, both only over the arrows of a visible axis.
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;
    // 0 for the start arrow, 1 for the end arrow, -1 for none: closer than 3 pixels to the
    // axis line and strictly inside an arrow's length along it.
    int ClickedArrow(int x, int y) const;

    // --- properties -------------------------------------------------------------------------
    TAxisArrowToolPosition GetPosition() const { return FPosition; }
    void SetPosition(TAxisArrowToolPosition v) { SetProperty(FPosition, v); }
    int GetHeadWidth() const { return FHeadWidth; }
    void SetHeadWidth(int v) { SetProperty(FHeadWidth, v); }
    // Pixels along the axis, for drawing and hitting alike.
    int GetLength() const { return FLength; }
    void SetLength(int v) { SetProperty(FLength, v); }
    // Changes of these two show nowhere: no repaint.
    bool GetScrollInverted() const { return FScrollInverted; }
    void SetScrollInverted(bool v) { FScrollInverted = v; }
    // Percent of the axis range per press; 0 turns presses off (the hand still shows).
    int GetScrollPercent() const { return FScrollPercent; }
    void SetScrollPercent(int v) { FScrollPercent = v; }
    // Of the head width, the body's width.
    int GetSizePercent() const { return FSizePercent; }
    void SetSizePercent(int v) { SetProperty(FSizePercent, v); }
    // After every press on an arrow, also when the chart vetoed the scroll.
    TAxisArrowClickEvent OnClick;

private:
    TAxisArrowToolPosition FPosition;
    int FHeadWidth;
    int FLength;
    bool FScrollInverted;
    int FScrollPercent;
    int FSizePercent;
    TPropertyDefaults<TAxisArrowTool> FDefaults{this};

    void DrawArrow(int pos, int length, int z);
    // The axis, and its partner when a series shows on both, move by offset unless the
    // chart's OnAllowScroll vetoes it.
    void ScrollAxis(double offset);
};
