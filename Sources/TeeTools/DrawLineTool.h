#pragma once
// The draw line tool: the user drags lines, pairs of parallel lines, rectangles and ellipses
// onto the chart, selects one, moves it whole or by either end, and deletes it. The figures are
// kept in axis values, so they follow zooming and scrolling, and travel with the chart.
// Feedback while dragging is drawn in an exclusive-or mode and erased by drawing it again; on
// a canvas that smooths its drawing the chart repaints at each step instead.

#include <functional>

#include "Sources/ZeDovudu.h"

class TDrawLineTool;

enum TDrawLineStyle : uint8_t { dlLine, dlHorizParallel, dlVertParallel, dlRectangle, dlEllipse };
inline const TEnumInfo TDrawLineStyleInfo{
    "TDrawLineStyle", {"dlLine", "dlHorizParallel", "dlVertParallel", "dlRectangle", "dlEllipse"}};

// What a press grabs: an end of the line, or the whole of it (chSeries).
enum TDrawLineHandle : uint8_t { chNone, chStart, chEnd, chSeries };

// One figure, from its start point to its end point in values of the tool's axes.
class TDrawLine : public TCollectionItem {
    WT_CLASS(TDrawLine, TCollectionItem)
public:
    explicit TDrawLine(TCollection* collection);
    // With both points; the tool hears OnNewLine (the line as sender) and repaints.
    TDrawLine(TCollection* collection, double x0, double y0, double x1, double y1);
    ~TDrawLine() override;
    // The tool forgets the line as its selection.
    void BeforeDestruction() override;
    // Style and both points; the source's own pen, or none (Assign copies them).
    static void DeclareProperties(TPropertyTable<TDrawLine>& t);

    // The owning tool; nullptr outside a tool's Lines.
    TDrawLineTool* GetParent() const;

    // The line's own pen, made on first read as a copy of the tool's pen. Stored only when the
    // line has one.
    TChartPen* GetPen();
    // nullptr frees the own pen; anything else is copied into it.
    void SetPen(TChartPen* value);
    bool HasPen() const { return FPen != nullptr; }
    // The own pen, else the tool's.
    TChartPen* DrawingPen() const;

    TDrawLineStyle GetStyle() const { return FStyle; }
    void SetStyle(TDrawLineStyle value);
    double GetX0() const { return FStartPos.X; }
    void SetX0(double value) { SetCoordinate(FStartPos.X, value); }
    double GetY0() const { return FStartPos.Y; }
    void SetY0(double value) { SetCoordinate(FStartPos.Y, value); }
    double GetX1() const { return FEndPos.X; }
    void SetX1(double value) { SetCoordinate(FEndPos.X, value); }
    double GetY1() const { return FEndPos.Y; }
    void SetY1(double value) { SetCoordinate(FEndPos.Y, value); }
    // Both points at once, without a repaint (a drag step).
    TFloatPoint StartPos() const { return FStartPos; }
    TFloatPoint EndPos() const { return FEndPos; }
    void SetPoints(const TFloatPoint& start, const TFloatPoint& end) {
        FStartPos = start;
        FEndPos = end;
    }

    // The 7 x 7 squares around the screen positions of the two points.
    TRect StartHandle() const;
    TRect EndHandle() const;
    // Both handles filled black (silver on a black chart), without outline.
    void DrawHandles() const;
    // Whether (x, y), already taken back to depth 0, hits the handle, or with chNone the figure:
    // a line within tolerance + 1 pixels, a rectangle or ellipse anywhere inside its box as
    // given (a box given from its lower right corner holds no point).
    bool Clicked(int x, int y, TDrawLineHandle handle, int tolerance) const;

private:
    void SetCoordinate(double& field, double value);
    TPoint ScreenStart() const;
    TPoint ScreenEnd() const;

    std::unique_ptr<TChartPen> FPen;
    TDrawLineStyle FStyle;
    TFloatPoint FStartPos;
    TFloatPoint FEndPos;
    TPropertyDefaults<TDrawLine> FDefaults{this};
};

// The tool's figures, in drawing order.
class TDrawLines : public TOwnedCollection {
    WT_CLASS(TDrawLines, TOwnedCollection)
public:
    explicit TDrawLines(TDrawLineTool* owner);
    TDrawLine* Get(int index) const { return static_cast<TDrawLine*>(Items(index)); }
    TDrawLine* operator[](int index) const { return Get(index); }
    // Copies value into the line at index.
    void Put(int index, TDrawLine* value) { Get(index)->Assign(value); }
    // nullptr when empty.
    TDrawLine* Last() const { return Count() > 0 ? Get(Count() - 1) : nullptr; }
    // A new line with its four coordinates set through their setters.
    TDrawLine* AddLine(double x0, double y0, double x1, double y1);

protected:
    // Lines added, removed or reordered: the chart repaints.
    void Update(TCollectionItem* item) override;
};

// The class of the lines the mouse draws; a descendant of TDrawLine.
extern TClass TeeDrawLineClass;

using TDrawLineSelecting = std::function<void(TDrawLineTool* sender, TDrawLine* line, bool& allowSelect)>;

class TDrawLineTool : public TTeeCustomToolSeries {
    WT_CLASS(TDrawLineTool, TTeeCustomToolSeries)
public:
    explicit TDrawLineTool(TComponent* owner);
    ~TDrawLineTool() override;
    static void DeclareProperties(TPropertyTable<TDrawLineTool>& t);

    String GetEditorClass() const override { return "TDrawLineEdit"; }
    static String Description();
    static String LongDescription();

    // Axis values to a screen point and back, through the tool's axes.
    TPoint AxisPoint(const TFloatPoint& p) const;
    TFloatPoint ScreenPoint(const TPoint& p) const;

    // The line under (x, y): its figure, else its start handle, else its end handle, within
    // ClickTolerance (or tolerance); nullptr when none.
    TDrawLine* Clicked(int x, int y) const { return Clicked(x, y, FClickTolerance); }
    TDrawLine* Clicked(int x, int y, int tolerance) const;
    // The first line whose figure (chNone) or handle is under (x, y), the selected line tried
    // first; the point is taken back to depth 0 first.
    TDrawLine* InternalClicked(int x, int y, TDrawLineHandle handle) const {
        return InternalClicked(x, y, handle, FClickTolerance);
    }
    TDrawLine* InternalClicked(int x, int y, TDrawLineHandle handle, int tolerance) const;

    // The figure of style between two screen points, at depth 0 in a 3-D view.
    void DrawLine(const TPoint& from, const TPoint& to, TDrawLineStyle style) const;
    // One line, or with nullptr the figure being drawn or dragged, in its pen. On an ordinary
    // canvas in an exclusive-or mode that shows the pen's colour over the background, so a
    // second call erases it; on a smoothing canvas as the pen is.
    void RedrawLine(TDrawLine* line) const;
    // Frees the selected line, ending a drag of it.
    void DeleteSelected();
    // The figures are clipped to the series' axes, or to the plot rectangle without a series.
    virtual void ClipDrawingRegion();

    // After the chart is drawn: every line, the selection's handles, the figure being drawn.
    void ChartEvent(TChartToolEvent event) override;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // --- properties -----------------------------------------------------------------------
    TMouseButton GetButton() const { return FButton; }
    void SetButton(TMouseButton v) { SetProperty(FButton, v); }
    // Pixels beyond the one a line is always hit within.
    int GetClickTolerance() const { return FClickTolerance; }
    void SetClickTolerance(int v) { SetProperty(FClickTolerance, v); }
    bool GetEnableDraw() const { return FEnableDraw; }
    void SetEnableDraw(bool v) { SetProperty(FEnableDraw, v); }
    bool GetEnableSelect() const { return FEnableSelect; }
    // Off clears the selection.
    void SetEnableSelect(bool v);
    TDrawLines* GetLines() const { return FLines.get(); }
    void SetLines(TDrawLines* v) { FLines->Assign(v); }
    bool GetSelectNewLines() const { return FSelectNewLines; }
    void SetSelectNewLines(bool v) { SetProperty(FSelectNewLines, v); }
    // The style of the figures the mouse draws.
    TDrawLineStyle GetStyle() const { return FStyle; }
    void SetStyle(TDrawLineStyle v) { SetProperty(FStyle, v); }

    // A drag moved a line and the button was released.
    TNotifyEvent OnDraggedLine;
    // Each step of a drag or of drawing.
    TNotifyEvent OnDragLine;
    // A line was made: by the mouse (the tool as sender) or by the constructor with points
    // (the line as sender).
    TNotifyEvent OnNewLine;
    TNotifyEvent OnSelect;
    // Before a press selects another line; allowSelect false keeps the selection as it is.
    TDrawLineSelecting OnSelecting;

    // --- run-time state -------------------------------------------------------------------
    TDrawLine* GetSelected() const { return FSelected; }
    // Repaints on a change.
    void SetSelected(TDrawLine* line);
    bool Drawing() const { return FDrawing; }
    TDrawLineHandle Handle() const { return FHandle; }

private:
    friend class TDrawLine;

    TMouseButton FButton;
    int FClickTolerance;
    bool FEnableDraw;
    bool FEnableSelect;
    TOwnedPtr<TDrawLines> FLines;
    bool FSelectNewLines;
    TDrawLineStyle FStyle;

    TDrawLine* FSelected = nullptr;
    bool FDrawing = false;
    bool FDragged = false;
    TDrawLineHandle FHandle = chNone;
    // The mouse at the previous step of a whole-line drag.
    TPoint FFromPoint;
    // The figure being drawn or dragged, on the screen.
    TPoint FStartPoint;
    TPoint FEndPoint;
    TPropertyDefaults<TDrawLineTool> FDefaults{this};

    bool Smoothing() const;
    // Draws within ClipDrawingRegion: feedback between paints is clipped as a paint clips it.
    void DrawClipped(const std::function<void()>& draw);
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
    // The press is on the selected line's start or end handle.
    TDrawLineHandle SelectedHandleAt(int x, int y) const;
};
