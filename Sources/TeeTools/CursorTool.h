#pragma once
// The cursor tool: a horizontal line at YValue, a vertical line at XValue (or both, with an
// optional scope figure at their crossing) drawn in XOR over the finished chart. The lines
// are dragged with the mouse or follow it, and may snap to the nearest point of the series.

#include <functional>

#include "Sources/ZeDovudu.h"

class TCursorTool;

enum TCursorToolStyle : uint8_t { cssHorizontal, cssVertical, cssBoth, cssScope, cssScopeOnly };
inline const TEnumInfo TCursorToolStyleInfo{
    "TCursorToolStyle", {"cssHorizontal", "cssVertical", "cssBoth", "cssScope", "cssScopeOnly"}};
enum TScopeCursorStyle : uint8_t { scsRectangle, scsCircle, scsDiamond, scsEmpty, scsCamera };
inline const TEnumInfo TScopeCursorStyleInfo{
    "TScopeCursorStyle", {"scsRectangle", "scsCircle", "scsDiamond", "scsEmpty", "scsCamera"}};
// Scoped: the platform's scroll styles own the plain names ssHorizontal and ssVertical.
enum class TSnapStyle : uint8_t { ssDefault, ssHorizontal, ssVertical };
inline const TEnumInfo TSnapStyleInfo{"TSnapStyle", {"ssDefault", "ssHorizontal", "ssVertical"}};
// Which line a press hit (ccBoth: the crossing).
enum TCursorClicked : uint8_t { ccNone, ccHorizontal, ccVertical, ccBoth };

// x, y: the cursor on screen; valueIndex: the snapped point or -1.
using TCursorToolChangeEvent = std::function<void(TCursorTool* sender, int x, int y, double xValue, double yValue,
                                                  TChartSeries* series, int valueIndex)>;
using TCursorToolGetAxisRect = std::function<void(TCursorTool* sender, TRect& rect)>;

// The index range a tool searches for a nearest point: the series' visible range, a negative
// first taken as 0 and a negative or too large last as the last point. False when there is no
// point to search.
bool TeeToolSearchRange(const TChartSeries* series, int& first, int& last);
// The RGB colour an XOR drawing over chart finds where nothing else is drawn (clDefault is
// the button face).
TColor TeeToolBackColor(const TCustomAxisPanel* chart);
// The pen colour that, drawn in mode (pmXor or pmNotXor) over back, shows there as colour.
TColor TeeToolXorPenColor(TColor colour, TColor back, TPenMode mode);

class TCursorTool : public TTeeCustomToolSeries {
    WT_CLASS(TCursorTool, TTeeCustomToolSeries)
public:
    explicit TCursorTool(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TCursorTool>& t);
    // The position, UseChartRect and the published settings, then the series (which snaps).
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* chart) override;

    String GetEditorClass() const override { return "TCursorToolEditor"; }
    static String Description();
    static String LongDescription();

    // Snaps to the new series at once, unless the tool is being read from a stream.
    void SetSeries(TChartSeries* series) override;
    // Fires OnChange with the cursor's screen position and values.
    virtual void Changed(int valueIndex);

    // --- position ---------------------------------------------------------------------------
    // Axis values; a change (compared exactly) moves the cursor, fires Changed(-1) and repaints.
    // Set before the first paint, a value is kept and that paint centres only the other one.
    double GetXValue() const { return FXValue; }
    void SetXValue(double value);
    double GetYValue() const { return FYValue; }
    void SetYValue(double value);
    // Screen position; -1, -1 until the cursor is first placed.
    int ScreenX() const { return FX; }
    int ScreenY() const { return FY; }
    // The depth the cursor is drawn at: the series' StartZ with UseSeriesZ, else 0.
    int Z() const;

    // The rectangle the cursor lives in: the chart's ChartRect with UseChartRect, else the
    // axes' pixel range as OnGetAxisRect leaves it.
    TRect GetAxisRect();
    // The axis rectangle, with limited narrowed to HorizSize and VertSize around (x, y).
    TRect MouseRectangle(int x, int y, bool limited);
    bool InMouseRectangle(int x, int y, bool limited);
    TCursorClicked Clicked(int x, int y);
    // Screen position from the values; the first call places the cursor (see SetXValue).
    void CalcScreenPositions();
    // Values from a screen point; a drag of one line sets only its coordinate.
    void CalcValuePositions(int x, int y);
    // The nearest point of the series in axis values (the lower index on a tie), -1 when none;
    // difference is its distance, -1 when none.
    int NearestPoint(TCursorToolStyle style, double& difference);
    // With Snap and a series, moves the values onto the nearest point; returns its index or -1.
    int SnapToPoint();
    // Draws the cursor in XOR: a second call at the same place erases it.
    void RedrawCursor();

    void ChartEvent(TChartToolEvent event) override;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // --- properties -------------------------------------------------------------------------
    int GetClickTolerance() const { return FClickTolerance; }
    void SetClickTolerance(int v) { FClickTolerance = v; }
    // Moves the cursor with the mouse, without a press.
    bool GetFollowMouse() const { return FFollowMouse; }
    void SetFollowMouse(bool v) { FFollowMouse = v; }
    // Pixels either side of the cursor the horizontal line spans; 0 the whole rectangle.
    int GetHorizSize() const { return FHorizSize; }
    void SetHorizSize(int v) { SetProperty(FHorizSize, v); }
    int GetScopeSize() const { return FScopeSize; }
    void SetScopeSize(int v) { SetProperty(FScopeSize, v); }
    TScopeCursorStyle GetScopeStyle() const { return FScopeStyle; }
    void SetScopeStyle(TScopeCursorStyle v) { SetProperty(FScopeStyle, v); }
    bool GetSnap() const { return FSnap; }
    void SetSnap(bool v) { FSnap = v; }
    TSnapStyle GetSnapStyle() const { return FSnapStyle; }
    void SetSnapStyle(TSnapStyle v) { FSnapStyle = v; }
    TCursorToolStyle GetStyle() const { return FStyle; }
    void SetStyle(TCursorToolStyle v);
    bool GetUseSeriesZ() const { return FUseSeriesZ; }
    void SetUseSeriesZ(bool v) { SetProperty(FUseSeriesZ, v); }
    int GetVertSize() const { return FVertSize; }
    void SetVertSize(int v) { SetProperty(FVertSize, v); }
    bool GetUseChartRect() const { return FUseChartRect; }
    void SetUseChartRect(bool v) { SetBooleanProperty(FUseChartRect, v); }

    // After every move of the cursor.
    TCursorToolChangeEvent OnChange;
    // After a move that snapped to another point than the last one reported.
    TCursorToolChangeEvent OnSnapChange;
    TCursorToolGetAxisRect OnGetAxisRect;

    // --- run-time state -----------------------------------------------------------------------
    TCursorClicked Dragging() const { return FClicked; }

private:
    int FClickTolerance;
    bool FFollowMouse;
    int FHorizSize;
    int FScopeSize;
    TScopeCursorStyle FScopeStyle;
    bool FSnap;
    TSnapStyle FSnapStyle;
    TCursorToolStyle FStyle;
    bool FUseSeriesZ;
    int FVertSize;
    bool FUseChartRect = false;

    double FXValue = 0;
    double FYValue = 0;
    // The value was set in code or by a placement: the first placement keeps it.
    bool FXKnown = false;
    bool FYKnown = false;
    int FX = -1;
    int FY = -1;
    // Kept apart from the screen position, which may be -1 once placed.
    bool FPlaced = false;
    TCursorClicked FClicked = ccNone;
    int FOldSnap = -1;
    TPropertyDefaults<TCursorTool> FDefaults{this};

    bool Placed() const { return FPlaced; }
    void SetValue(double& field, bool& known, double value);
    void DoChange();
    void PlaceFirst();
    void MouseMove(int x, int y);
    void Hover(int x, int y);
    void DrawScope(TCanvas3D* canvas, bool is3D);
};
