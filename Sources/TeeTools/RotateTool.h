#pragma once
// The rotate tool: a mouse drag over the chart turns its 3-D view (horizontal movement the
// rotation, vertical movement the elevation). With a visible pen only an outline of the chart
// box follows the drag and the chart repaints once at the release. With inertia the view keeps
// turning after the release, slowing down with each repaint.

#include "Sources/ZeDovudu.h"

class TTimer;

enum TRotateToolStyles : uint8_t { rsAll, rsRotation, rsElevation };
inline const TEnumInfo TRotateToolStylesInfo{"TRotateToolStyles", {"rsAll", "rsRotation", "rsElevation"}};

class TRotateTool : public TTeeCustomTool {
    WT_CLASS(TRotateTool, TTeeCustomTool)
public:
    explicit TRotateTool(TComponent* owner);
    ~TRotateTool() override;
    // A drag in progress gives the chart back its AutoRepaint and the screen its cursor.
    void BeforeDestruction() override;
    // Assign copies all but Cursor (and OnRotate, which is no property).
    static void DeclareProperties(TPropertyTable<TRotateTool>& t);
    // Moving to another chart ends a drag on the old one.
    void SetParentChart(TCustomAxisPanel* chart) override;

    String GetEditorClass() const override { return "TRotateToolEditor"; }
    static String Description();
    static String LongDescription();

    // The bounded angle arithmetic of a canvas without full rotation (degrees). The rotation
    // wraps once into 0..360 (clamped at 0 going down when fullRotation); the elevation stays
    // within 270..360, or 0..360 with fullRotation.
    static double RotationChange(bool fullRotation, double value, double change);
    static double ElevationChange(bool fullRotation, double value, double change);
    // Adds the changes to the chart's angles without bounds.
    void Rotate(double rotationChange, double elevationChange);
    // One step of the view: no longer orthogonal, the angles of Style moved within the canvas's bounds.
    void DoRotation(double rotationStep, double elevationStep);
    // The inertia timer's handler: one step with the last steps, unless a drag runs or the
    // previous step still waits for its repaint.
    void DoTimer(TObject* sender);

    // Every drawing stage slows the inertia down; once both steps are negligible the timer stops.
    void ChartEvent(TChartToolEvent event) override;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // --- properties -------------------------------------------------------------------------
    TMouseButton GetButton() const { return FButton; }
    void SetButton(TMouseButton v) { SetProperty(FButton, v); }
    // crDefault leaves the screen cursor alone during a drag.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor v) { SetProperty(FCursor, v); }
    // 0: none; 1..99: the higher, the longer the view coasts; 100: until the next press.
    int GetInertia() const { return FInertia; }
    void SetInertia(int v) { SetProperty(FInertia, v); }
    bool GetInverted() const { return FInverted; }
    void SetInverted(bool v) { SetProperty(FInverted, v); }
    // Percent; 50 turns 90 degrees per chart width or height dragged.
    int GetSpeed() const { return FSpeed; }
    void SetSpeed(int v) { SetProperty(FSpeed, v); }
    TRotateToolStyles GetStyle() const { return FStyle; }
    void SetStyle(TRotateToolStyles v) { SetProperty(FStyle, v); }
    // Fired after every change of the angles by a drag (not by the inertia).
    TNotifyEvent OnRotate;

    // --- run-time state -----------------------------------------------------------------------
    bool Dragging() const { return FDragging; }
    // Made when inertia is first needed; nullptr before.
    TTimer* InertiaTimer() const { return FTimer.get(); }
    double RotationStep() const { return FRotationStep; }
    double ElevationStep() const { return FElevationStep; }

private:
    TMouseButton FButton;
    TCursor FCursor;
    int FInertia;
    bool FInverted;
    int FSpeed;
    TRotateToolStyles FStyle;

    bool FDragging = false;
    bool FFirstMove = false;
    // AutoRepaint as the first move of an outline drag found it; restored at the release.
    bool FAutoRepaintSaved = false;
    bool FOldAutoRepaint = true;
    int FOldX = 0;
    int FOldY = 0;
    bool FCursorSaved = false;
    TCursor FOldCursor = 0;
    double FRotationStep = 0;
    double FElevationStep = 0;
    TOwnedPtr<TTimer> FTimer;
    TPropertyDefaults<TRotateTool> FDefaults{this};

    void MouseDown(TMouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
    // Ends a drag without inertia, restoring what the drag changed.
    void CancelDrag();
    // Repainting and the cursor back as they were before the drag.
    void EndDrag();
    void StartInertia();
    // The chart box at the current angles, drawn in the pen's XOR mode (a second call erases it).
    void DrawOutline();
    bool RepaintPending() const;
};
