#pragma once
// The chart panel: the windowed control at the root of every chart. It owns the 3-D canvas
// and the view options, decides on each paint whether the off-screen picture can be shown
// again or the chart must be drawn, computes the chart rectangle from margins, bevels,
// border and shadow, turns its drawing into bitmaps, metafiles and printed pages, and
// carries the chart's event bus.

#include <functional>
#include <memory>

#include "Sources/ReZadozu.h"
#include "platform/classes/Lists.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/Printers.h"
#include "platform/graphics/Metafile.h"

class TCustomTeePanel;

// --- event bus ------------------------------------------------------------------------------

class TTeeEvent : public TObject {
    WT_CLASS(TTeeEvent, TObject)
public:
    TCustomTeePanel* Sender = nullptr;  // set by BroadcastTeeEvent
};

enum TTeeMouseEventKind : uint8_t { meDown, meUp, meMove };

class TTeeMouseEvent : public TTeeEvent {
    WT_CLASS(TTeeMouseEvent, TTeeEvent)
public:
    TTeeMouseEventKind Event = meDown;
    TMouseButton Button = mbLeft;
    TShiftState Shift;
    int X = 0;
    int Y = 0;
};

class TTeeView3DEvent : public TTeeEvent {
    WT_CLASS(TTeeView3DEvent, TTeeEvent)
};

class ITeeEventListener {
public:
    virtual ~ITeeEventListener() = default;
    virtual void TeeEvent(TTeeEvent* event) = 0;
};

// Each listener at most once.
class TTeeEventListeners : public TList {
    WT_CLASS(TTeeEventListeners, TList)
public:
    int Add(ITeeEventListener* listener);  // its index (the present one when already there)
    int Remove(ITeeEventListener* listener);
    ITeeEventListener* Get(int index) const { return static_cast<ITeeEventListener*>(TList::Get(index)); }
};

// The zoom or scroll drag in progress.
class TZoomPanning : public TPersistent {
    WT_CLASS(TZoomPanning, TPersistent)
public:
    bool Active = false;
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    void Activate(int x, int y);
    // Orders the corners: X0 <= X1, Y0 <= Y1.
    void Check();
};

enum TTeeUnits : uint8_t { muPercent, muPixels };
inline const TEnumInfo TTeeUnitsInfo{"TTeeUnits", {"muPercent", "muPixels"}};

using TTeePrintEvent = std::function<void(TCustomTeePanel* sender, TCanvas* canvas, const TRect& rect)>;

// Erase the window background before painting (cleared for panels being designed).
extern bool TeeEraseBack;
// Clip while printing / while drawing into a metafile.
extern bool TeeClipWhenPrinting;
extern bool TeeClipWhenMetafiling;
// Print the panel's background and bevels too.
extern bool PrintTeePanel;

// A panel that never shows or stores a caption.
class TCustomPanelNoCaption : public TCustomPanel {
    WT_CLASS(TCustomPanelNoCaption, TCustomPanel)
public:
    explicit TCustomPanelNoCaption(TComponent* owner);
protected:
    void TextChanged() override {}
};

class TCustomTeePanel : public TCustomPanelNoCaption {
    WT_CLASS(TCustomTeePanel, TCustomPanelNoCaption)
public:
    explicit TCustomTeePanel(TComponent* owner);
    ~TCustomTeePanel() override;
    static void DeclareProperties(TPropertyTable<TCustomTeePanel>& t);

    // --- drawing ------------------------------------------------------------------------
    // Nothing while printing; the kept picture when nothing changed; else Draw().
    void Paint() override;
    void Draw();
    virtual void Draw(TCanvas* userCanvas, const TRect& userRect);
    virtual TRect GetRectangle() const;
    virtual TColor GetBackColor() const { return GetColor(); }
    // The chart itself inside ChartBounds; empty here.
    virtual void InternalDraw(const TRect& /*bounds*/) {}
    // Marks the picture dirty and repaints, only while AutoRepaint.
    void Invalidate() override;
    virtual void CanvasChanged(TObject* /*sender*/) { Invalidate(); }
    // Every step that narrows the plot rectangle hands its new edges here, worked out in 64
    // bits: they saturate at the int range, and ReCalcWidthHeight follows.
    void SetChartRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void ReCalcWidthHeight();
    // The frame and bevels around rect (the extended panel draws them).
    virtual void DrawPanelBevels(const TRect& /*rect*/) {}

    // The 3-D canvas every chart part draws through; the control's own canvas is ControlCanvas.
    TCanvas3D* Canvas() const { return FCanvas.get(); }
    TCanvas* ControlCanvas() const { return TCustomControl::Canvas(); }
    // Installs newCanvas (taken over) with the old one's settings; nullptr does nothing.
    void SetInternalCanvas(TCanvas3D* newCanvas);

    // --- property helpers: assign on change, then Invalidate -----------------------------
    void SetBooleanProperty(bool& field, bool value);
    void SetIntegerProperty(int& field, int value);
    void SetColorProperty(TColor& field, TColor value);
    void SetDoubleProperty(double& field, double value);
    void SetStringProperty(String& field, const String& value);

    // --- properties ---------------------------------------------------------------------
    bool ApplyZOrder = true;
    bool GetAutoRepaint() const { return FAutoRepaint; }
    void SetAutoRepaint(bool v) { FAutoRepaint = v; }
    TChartHiddenPen* GetBorder() const { return FBorder.get(); }
    void SetBorder(TChartHiddenPen* v) { FBorder->Assign(v); }
    int GetBorderRound() const { return FBorderRound; }
    void SetBorderRound(int v);
    TFormBorderStyle GetBorderStyle() const;
    void SetTheBorderStyle(TFormBorderStyle v);
    bool CancelMouse = false;
    TRect ChartBounds;
    // The plot rectangle. A pass narrows it in steps, one function each, all through
    // SetChartRect: CalcChartRect (border, bevels, margins, shadow), the docked titles and the
    // legend (TChartTitle::GiveUpRoom, TLegendLayout::GiveUpRoom), CalcWallsRect (the 3-D
    // walls), then CalcAxisRectangles (the axes' titles, labels and ticks).
    TRect ChartRect;
    int ChartWidth = 0, ChartHeight = 0, ChartXCenter = 0, ChartYCenter = 0;
    int Height3D = 0;
    int Width3D = 0;
    int GetMargin(int index) const;  // 0 left, 1 top, 2 right, 3 bottom
    void SetMargin(int index, int value);
    int GetMarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int v) { SetMargin(0, v); }
    int GetMarginTop() const { return FMarginTop; }
    void SetMarginTop(int v) { SetMargin(1, v); }
    int GetMarginRight() const { return FMarginRight; }
    void SetMarginRight(int v) { SetMargin(2, v); }
    int GetMarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(int v) { SetMargin(3, v); }
    TRect Margins() const { return {FMarginLeft, FMarginTop, FMarginRight, FMarginBottom}; }
    TTeeUnits GetMarginUnits() const { return FMarginUnits; }
    void SetMarginUnits(TTeeUnits v);
    bool GetMonochrome() const;
    void SetMonochrome(bool v);
    bool GetBufferedDisplay() const;
    void SetBufferedDisplay(bool v);
    TTeePrintEvent OnBeforePrint;
    TCursor OriginalCursor = crDefault;
    TZoomPanning* ZoomPanning() const { return FZoomPanning.get(); }
    bool Printing = false;
    TRect GetPrintMargins() const { return PrintMargins; }
    TRect PrintMargins{15, 15, 15, 15};
    bool PrintProportional;
    int PrintResolution;
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    bool GetView3D() const { return FView3D; }
    void SetView3D(bool v);
    TView3DOptions* GetView3DOptions() const { return FView3DOptions.get(); }
    void SetView3DOptions(TView3DOptions* v) { FView3DOptions->Assign(v); }
    TTeeEventListeners* Listeners() const { return FListeners.get(); }

    // --- canvas questions ---------------------------------------------------------------
    // Fill colour of brush for Color: a hatch in the background colour turns black (white on black).
    void SetBrushCanvas(TColor color, TChartBrush* brush, TColor backColor);
    bool IsScreenHighColor();
    bool CanClip();
    // The mouse position in client coordinates.
    TPoint GetCursorPos() const;
    // A round window region of corner size BorderRound, or none when it is 0.
    void SetControlRounded();

    // --- events -------------------------------------------------------------------------
    void RemoveListener(ITeeEventListener* listener);
    // Every listener in turn (the count re-read before each); a mouse event stops once a
    // listener sets CancelMouse. Nothing while the panel is being destroyed.
    void BroadcastTeeEvent(TTeeEvent* event);
    void BroadcastMouseEvent(TTeeMouseEventKind kind, TMouseButton button, TShiftState shift, int x, int y);

    // --- persistence ----------------------------------------------------------------------
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;
    void Loaded() override;

    // --- keyboard -------------------------------------------------------------------------
    int GetDlgCode() const override;

    // --- output (PanelOutput.cpp) ---------------------------------------------------------
    // A bitmap of the chart drawn into (0, 0, width, height) of rect's size; the caller owns it.
    TBitmap* TeeCreateBitmap(TColor backColor, const TRect& rect, TPixelFormat pixelFormat = pfDevice);
    TBitmap* TeeCreateBitmap();
    // Atomic; EFCreateError "Cannot create file "<path>". <reason>" when it cannot be written.
    void SaveToBitmapFile(const String& fileName);
    void SaveToBitmapFile(const String& fileName, const TRect& rect);
    void CopyToClipboardBitmap();
    void CopyToClipboardBitmap(const TRect& rect);
    TMetafile* TeeCreateMetafile(bool enhanced, const TRect& rect);
    void DrawToMetaCanvas(TCanvas* canvas, const TRect& rect);
    void SaveToMetafile(const String& fileName);
    void SaveToMetafileEnh(const String& fileName);
    void SaveToMetafileRect(bool enhanced, const String& fileName, const TRect& rect);
    void CopyToClipboardMetafile(bool enhanced);
    void CopyToClipboardMetafile(bool enhanced, const TRect& rect);
    // Draws without the off-screen buffer; the next screen paint draws again.
    void NonBufferDraw(TCanvas* canvas, const TRect& rect);
    void Print();
    void PrintPortrait();
    void PrintLandscape();
    void PrintOrientation(TPrinterOrientation orientation);
    // One job; a failing draw aborts it (no file) and the exception passes on.
    void PrintRect(const TRect& rect);
    void PrintPartial(const TRect& rect);
    void PrintPartialCanvas(TCanvas* canvas, const TRect& printerRect);
    TRect ChartPrintRect();
    TRect CalcProportionalMargins() const;
    void CalcMetaBounds(TRect& r, const TRect& chartRectangle, int& winWidth, int& winHeight, int& viewWidth,
                        int& viewHeight) const;

protected:
    void AssignTo(TPersistent* dest) override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    // Raises a silent EAbort when the handler set CancelMouse.
    void DblClick() override;
    // Restores OriginalCursor and ends any zoom or scroll drag.
    void MouseLeave() override;
    void CalcChartRect();

    bool FAutoRepaint = false;

private:
    std::unique_ptr<TTeeEventListeners> FListeners;
    std::unique_ptr<TChartHiddenPen> FBorder;
    int FBorderRound;
    int FMarginLeft, FMarginTop, FMarginRight, FMarginBottom;
    TTeeUnits FMarginUnits;
    std::unique_ptr<TZoomPanning> FZoomPanning;
    std::unique_ptr<TTeeShadow> FShadow;
    bool FView3D;
    std::unique_ptr<TView3DOptions> FView3DOptions;
    bool FSettingRounded = false;
    std::unique_ptr<TCanvas3D> FCanvas;
    TPropertyDefaults<TCustomTeePanel> FDefaults{this};
    // The rules of SetBorderRound and SetView3D, which Assign runs after the whole copy.
    void BorderRoundChanged();
    void View3DChanged();
};

// Horizontal over vertical size of the canvas's device in millimetres; 0 without height.
double ScreenRatio(TCanvas3D* canvas);

// Base of the text exports of chart data.
class TTeeExportData : public TPersistent {
    WT_CLASS(TTeeExportData, TPersistent)
public:
    virtual String AsString() { return {}; }
    void CopyToClipboard();
    void SaveToStream(TStream* stream);
    // Atomic; EFCreateError "Cannot create file "<path>". <reason>".
    void SaveToFile(const String& fileName);
};
