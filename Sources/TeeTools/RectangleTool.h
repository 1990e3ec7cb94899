#pragma once
// The rectangle tool: an annotation drawn as a half-transparent box the user drags with the
// mouse and resizes by its edges and corners; it also hands out a picture of the chart under it.

#include "Sources/TeeTools/AnnotationTool.h"

class TBitmap;

// The edges and corners of the box a press can grab.
enum TRectangleEdge : int {
    reNone = -1, reLeft, reTop, reRight, reBottom, reTopLeft, reBottomLeft, reTopRight, reBottomRight
};

class TRectangleTool : public TAnnotationTool {
    WT_CLASS(TRectangleTool, TAnnotationTool)
public:
    explicit TRectangleTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TRectangleTool>& t);

    static String Description();
    static String LongDescription();

    // A left press on an edge resizes, elsewhere inside drags; hovering shows which.
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // The edge or corner within 4 pixels of the point inside the box, or reNone.
    TRectangleEdge ClickedEdge(int x, int y);
    // A new bitmap (the caller's) of the box's size: the chart under the box drawn without it
    // (chartOnly), or the box's area of the chart's last picture, blank when the chart's canvas
    // keeps none.
    TBitmap* Bitmap(bool chartOnly);
    // True while a press holds an edge or a corner.
    bool EdgeGrabbed() const { return FGrabbed != reNone; }
    TRectangleEdge GrabbedEdge() const { return FGrabbed; }
    bool Dragging() const { return FDragging; }

    bool GetAllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool v) { SetProperty(FAllowDrag, v); }
    bool GetAllowResize() const { return FAllowResize; }
    void SetAllowResize(bool v) { SetProperty(FAllowResize, v); }

    TNotifyEvent OnDragged;
    TNotifyEvent OnDragging;
    TNotifyEvent OnResized;
    TNotifyEvent OnResizing;

private:
    bool FAllowDrag;
    bool FAllowResize;
    TRectangleEdge FGrabbed = reNone;
    bool FDragging = false;
    // The press's distance from the grabbed edges (or the box's corner when dragging).
    int FGrabX = 0;
    int FGrabY = 0;
    TPropertyDefaults<TRectangleTool> FDefaults{this};

    void MouseDown(int x, int y);
    void Resize(int x, int y);
    // The box's left and top at (x, y), as percentages of the chart in muPercent.
    void MoveTo(int x, int y);
    // The cursor for the point; false when the point asks for none.
    bool Hover(int x, int y);
    // The chart's size for percentages; false when either side is 0.
    bool PercentBase(int& width, int& height) const;
};
