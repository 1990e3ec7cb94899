#pragma once
// The annotation: a framed multi-line text box placed anywhere on a chart, at one of five
// corners of it or by hand (in pixels or in percent of the chart), with an optional callout
// line to a point. The text shape measures and draws the box; the tool positions it, draws it
// after the chart and reports clicks on it.

#include <functional>
#include <memory>

#include "Sources/Chart.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/StdCtrls.h"

// A framed box placed by hand, with every setting of its frame published. Its owner may give
// Left, Top and Transparency other stored defaults.
class TTeeShapePosition : public TTeeCustomShapePosition {
    WT_CLASS(TTeeShapePosition, TTeeCustomShapePosition)
public:
    using TTeeCustomShapePosition::TTeeCustomShapePosition;
    static void DeclareProperties(TPropertyTable<TTeeShapePosition>& t);

    int DefaultLeft = 0;
    int DefaultTop = 0;
    TTeeTransparency DefaultTransparency;

private:
    // Left and Top travel while the box is placed by hand and away from their defaults.
    bool LeftStored() const { return GetCustomPosition() && GetLeft() != DefaultLeft; }
    bool TopStored() const { return GetCustomPosition() && GetTop() != DefaultTop; }
    TPropertyDefaults<TTeeShapePosition> FDefaults{this};
};

class TTextShape : public TTeeShapePosition {
    WT_CLASS(TTextShape, TTeeShapePosition)
public:
    explicit TTextShape(TCustomTeePanel* owner);
    ~TTextShape() override;
    static void DeclareProperties(TPropertyTable<TTextShape>& t);

    // The box at (0, 0) sized for the text, and the line count; nothing without a chart.
    void CalcBounds(TCustomAxisPanel* chart);
    // The box in rect (offset by the chart bounds' origin) and the first numLines lines of
    // Text, each moved right by xOffset.
    void DrawText(TCustomAxisPanel* chart, TRect rect, int xOffset, int numLines);

    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v) { SetProperty(FAutoSize, v); }
    bool GetClipText() const { return FClipText; }
    void SetClipText(bool v) { SetProperty(FClipText, v); }
    // 0 leaves the chart's cursor alone.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor v) { SetProperty(FCursor, v); }
    TMargins* GetMargins() const { return FMargins.get(); }
    void SetMargins(TMargins* v) { FMargins->Assign(v); }
    // Lines separated by TeeLineSeparator.
    const String& GetText() const { return FText; }
    void SetText(const String& v) { SetProperty(FText, v); }
    TAlignment GetTextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TAlignment v) { SetProperty(FTextAlignment, v); }
    // An owner that starts the box otherwise keeps that as the stored default.
    bool DefaultAutoSize;
    TCursor DefaultCursor;

    // The line count of the last CalcBounds.
    int NumLines() const { return FNumLines; }
    // The text handed over by a drawing owner, without a repaint.
    void PutText(const String& v) { FText = v; }

private:
    bool FAutoSize;
    bool FClipText;
    TCursor FCursor;
    std::unique_ptr<TMargins> FMargins;
    String FText;
    TAlignment FTextAlignment;
    int FNumLines = 0;
    TPropertyDefaults<TTextShape> FDefaults{this};
};

// The line from the box to a point given in pixels, hidden until made visible.
class TAnnotationCallout : public TCallout {
    WT_CLASS(TAnnotationCallout, TCallout)
public:
    explicit TAnnotationCallout(TChartSeries* series);
    static void DeclareProperties(TPropertyTable<TAnnotationCallout>& t);

    int GetXPosition() const { return FXPosition; }
    void SetXPosition(int v) { SetField(FXPosition, v); }
    int GetYPosition() const { return FYPosition; }
    void SetYPosition(int v) { SetField(FYPosition, v); }
    int GetZPosition() const { return FZPosition; }
    void SetZPosition(int v) { SetField(FZPosition, v); }

    // Where on rect the line toward point starts: the nearer edge on each axis, the middle
    // where point lies between the edges.
    static TPoint CloserPoint(const TRect& rect, const TPoint& point);

private:
    int FXPosition;
    int FYPosition;
    int FZPosition;
    TPropertyDefaults<TAnnotationCallout> FDefaults{this};
};

enum TAnnotationPosition : uint8_t { ppLeftTop, ppLeftBottom, ppRightTop, ppRightBottom, ppCenter };
inline const TEnumInfo TAnnotationPositionInfo{
    "TAnnotationPosition", {"ppLeftTop", "ppLeftBottom", "ppRightTop", "ppRightBottom", "ppCenter"}};

class TAnnotationTool;
using TAnnotationClick =
    std::function<void(TAnnotationTool* sender, TMouseButton button, TShiftState shift, int x, int y)>;

class TAnnotationTool : public TTeeCustomTool {
    WT_CLASS(TAnnotationTool, TTeeCustomTool)
public:
    explicit TAnnotationTool(TComponent* owner);
    ~TAnnotationTool() override;
    static void DeclareProperties(TPropertyTable<TAnnotationTool>& t);
    // The declared properties, and the box's size when the source's is fixed.
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* chart) override;

    String GetEditorClass() const override { return "TAnnotationToolEdit"; }
    static String Description();
    static String LongDescription();

    // Draws the box after the chart, between OnBeforeDraw and OnAfterDraw.
    void ChartEvent(TChartToolEvent event) override;
    // A press inside the box is OnClick (and OnDblClick for a double click); hovering over it
    // shows the shape's cursor and keeps the move from later tools.
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) override;

    // Moves every line of text right; descendants indent.
    virtual int GetXOffset() { return 0; }
    // Draws the box, its text and the callout.
    virtual void DrawText();
    virtual String GetText() { return FShape->GetText(); }
    // The box on the parent chart (in the coordinates of its chart bounds), with its line count
    // and text origin; empty without a chart.
    virtual TRect GetTextBounds(int& numLines, int& x, int& y);
    // The same against reference rectangle r of chart.
    TRect GetTextBounds(TCustomAxisPanel* chart, const TRect& r, int& numLines, int& x, int& y);
    TRect GetBounds();
    void SetBounds(const TRect& r);
    // Inside the box, edges included.
    bool Clicked(int x, int y);

    // --- properties --------------------------------------------------------------------------
    bool GetAutoSize() const { return FShape->GetAutoSize(); }
    void SetAutoSize(bool v) { FShape->SetAutoSize(v); }
    TAnnotationCallout* GetCallout() const { return FCallout.get(); }
    void SetCallout(TAnnotationCallout* v) { FCallout->Assign(v); }
    bool GetClipText() const { return FShape->GetClipText(); }
    void SetClipText(bool v) { FShape->SetClipText(v); }
    TCursor GetCursor() const { return FShape->GetCursor(); }
    void SetCursor(TCursor v) { FShape->SetCursor(v); }
    // Used while the box is not placed by hand; setting it ends the placing by hand.
    TAnnotationPosition GetPosition() const { return FPosition; }
    void SetPosition(TAnnotationPosition v);
    TTeeUnits GetPositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TTeeUnits v) { SetProperty(FPositionUnits, v); }
    TTextShape* GetShape() const { return FShape.get(); }
    void SetShape(TTextShape* v) { FShape->Assign(v); }
    String GetShapeText() const { return FShape->GetText(); }
    void SetText(const String& v) { FShape->SetText(v); }
    TAlignment GetTextAlignment() const { return FShape->GetTextAlignment(); }
    void SetTextAlignment(TAlignment v) { FShape->SetTextAlignment(v); }
    // A new width or height fixes the box's size (AutoSize off).
    int GetWidth() const { return FShape->GetWidth(); }
    void SetWidth(int v);
    int GetHeight() const { return FShape->GetHeight(); }
    void SetHeight(int v);
    // Place the box by hand, keeping its size.
    int GetLeft() const { return FShape->GetLeft(); }
    void SetLeft(int v) { FShape->SetLeft(v); }
    int GetTop() const { return FShape->GetTop(); }
    void SetTop(int v) { FShape->SetTop(v); }

    TNotifyEvent OnAfterDraw;
    TNotifyEvent OnBeforeDraw;
    TAnnotationClick OnClick;
    TAnnotationClick OnDblClick;

protected:
    // A descendant that starts with a fixed size keeps it as the stored default.
    void InitSize(int width, int height);

private:
    std::unique_ptr<TAnnotationCallout> FCallout;
    TAnnotationPosition FPosition;
    TTeeUnits FPositionUnits;
    std::unique_ptr<TTextShape> FShape;
    bool FHasDefaultSize = false;
    int FDefaultWidth = 0;
    int FDefaultHeight = 0;
    TPropertyDefaults<TAnnotationTool> FDefaults{this};

    bool WidthStored() const { return !GetAutoSize() && !(FHasDefaultSize && GetWidth() == FDefaultWidth); }
    bool HeightStored() const { return !GetAutoSize() && !(FHasDefaultSize && GetHeight() == FDefaultHeight); }
};
