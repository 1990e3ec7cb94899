#pragma once
// What every chart and the axis-less 3-D panel share on top of the panel: the background
// (colour, gradient or picture), the frame and bevels, the shadow behind the panel, the zoom
// and scroll settings, and the rubber band drawn during a zoom drag.

#include "Sources/VezUdivo/Panel.h"
#include "Sources/ZuzAzuvazi.h"

class TCustomTeePanelExtended;

inline const TEnumInfo TeeMouseButtonInfo{"TMouseButton", {"mbLeft", "mbRight", "mbMiddle"}};
inline const TEnumInfo TeeShiftStateInfo{"TShiftStateFlag",
                                         {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"}};

enum TPanningMode : uint8_t { pmNone, pmHorizontal, pmVertical, pmBoth };
inline const TEnumInfo TPanningModeInfo{"TPanningMode", {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"}};
enum TTeeZoomDirection : uint8_t { tzdHorizontal, tzdVertical, tzdBoth };
inline const TEnumInfo TTeeZoomDirectionInfo{"TTeeZoomDirection", {"tzdHorizontal", "tzdVertical", "tzdBoth"}};
enum TTeeBackImageMode : uint8_t { pbmStretch, pbmTile, pbmCenter, pbmCustom };
inline const TEnumInfo TTeeBackImageModeInfo{"TTeeBackImageMode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"}};

class TTeeZoomBrush : public TChartBrush {
    WT_CLASS(TTeeZoomBrush, TChartBrush)
public:
    explicit TTeeZoomBrush(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyTable<TTeeZoomBrush>& t);

private:
    TPropertyDefaults<TTeeZoomBrush> FDefaults{this};
};

class TTeeZoomPen : public TChartPen {
    WT_CLASS(TTeeZoomPen, TChartPen)
public:
    explicit TTeeZoomPen(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyTable<TTeeZoomPen>& t);

private:
    TPropertyDefaults<TTeeZoomPen> FDefaults{this};
};

class TTeeZoom : public TZoomPanning {
    WT_CLASS(TTeeZoom, TZoomPanning)
public:
    TTeeZoom();
    ~TTeeZoom() override;
    static void DeclareProperties(TPropertyTable<TTeeZoom>& t);

    bool Allow;
    bool Animated;
    int AnimatedSteps;
    TTeeZoomDirection Direction;
    TShiftState KeyShift;
    int MinimumPixels;
    TMouseButton MouseButton;
    bool UpLeftZooms;

    // Created on first read (white, clear); nullptr frees.
    TTeeZoomBrush* GetBrush();
    bool HasBrush() const { return FBrush != nullptr; }
    void SetBrush(TTeeZoomBrush* value);
    // Created on first read (white); nullptr frees.
    TTeeZoomPen* GetPen();
    bool HasPen() const { return FPen != nullptr; }
    void SetPen(TTeeZoomPen* value);

private:
    std::unique_ptr<TTeeZoomBrush> FBrush;
    std::unique_ptr<TTeeZoomPen> FPen;
    TPropertyDefaults<TTeeZoom> FDefaults{this};
};

// A panel or shape background picture with its placement.
class TBackImage : public TTeePicture {
    WT_CLASS(TBackImage, TTeePicture)
public:
    TBackImage() = default;
    // The declared settings, then the picture.
    void Assign(TPersistent* source) override;
    static void DeclareProperties(TPropertyTable<TBackImage>& t);

    bool GetInside() const { return FInside; }
    void SetInside(bool v) { SetProperty(FInside, v); }
    int GetLeft() const { return FLeft; }
    void SetLeft(int v) { SetProperty(FLeft, v); }
    TTeeBackImageMode GetMode() const { return FMode; }
    void SetMode(TTeeBackImageMode v) { SetProperty(FMode, v); }
    int GetTop() const { return FTop; }
    void SetTop(int v) { SetProperty(FTop, v); }

    // Draws the filtered graphic into rect (at depth z > 0 on the 3-D plane) by Mode.
    void Draw(TCustomTeePanelExtended* panel, const TRect& rect, int z = 0);

protected:
    // The picture's change notification.
    void PropertyChanged() override;

private:
    bool FInside;
    int FLeft;
    TTeeBackImageMode FMode;
    int FTop;
    TPropertyDefaults<TBackImage> FDefaults{this};
};

class TCustomTeePanelExtended : public TCustomTeePanel {
    WT_CLASS(TCustomTeePanelExtended, TCustomTeePanel)
public:
    explicit TCustomTeePanelExtended(TComponent* owner);
    ~TCustomTeePanelExtended() override;
    static void DeclareProperties(TPropertyTable<TCustomTeePanelExtended>& t);

    // The whole background: parent colour under the shadow strip, the shadow, the fill, the
    // back picture and the bevels.
    virtual void PanelPaint(const TRect& rect);
    // The gradient when visible, else the colour (rounded by BorderRound).
    virtual void FillPanelRect(const TRect& rect);
    // Nothing for clNone, nor while printing unless PrintTeePanel.
    void PaintBack(const TRect& rect, TColor color, int round);
    void DrawBitmap(const TRect& rect, int z);
    bool HasBackImage() const;
    void DrawPanelBevels(const TRect& rect) override;
    // The zoom band of Zoom's rectangle, xor-ed into the picture: a second draw restores it.
    void DrawZoomRectangle();
    virtual void UndoZoom();

    TPanningMode AllowPanning;
    bool Zoomed = false;
    TTeeZoom* GetZoom() const { return FZoom.get(); }
    void SetZoom(TTeeZoom* v) { FZoom->Assign(v); }
    TTeeGradient* GetGradient();
    bool HasGradient() const { return FGradient != nullptr; }
    void SetGradient(TTeeGradient* v);
    TBackImage* GetBackImage();
    void SetBackImage(TBackImage* v);
    // Read without creating the back image.
    bool GetBackImageInside() const;
    void SetBackImageInside(bool v);
    TTeeBackImageMode GetBackImageMode() const;
    void SetBackImageMode(TTeeBackImageMode v);
    bool GetBackImageTransp() const;
    void SetBackImageTransp(bool v);
    // Kept for old streams.
    bool GetAllowZoom() const { return FZoom->Allow; }
    void SetAllowZoom(bool v) { FZoom->Allow = v; }
    bool GetAnimatedZoom() const { return FZoom->Animated; }
    void SetAnimatedZoom(bool v) { FZoom->Animated = v; }
    int GetAnimatedZoomSteps() const { return FZoom->AnimatedSteps; }
    void SetAnimatedZoomSteps(int v) { FZoom->AnimatedSteps = v; }

    TNotifyEvent OnAfterDraw;
    TNotifyEvent OnScroll;
    TNotifyEvent OnUndoZoom;
    TNotifyEvent OnZoom;

    void DefineProperties(TFiler* filer) override;

private:
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TTeeZoom> FZoom;
    std::unique_ptr<TBackImage> FBackImage;
    TPropertyDefaults<TCustomTeePanelExtended> FDefaults{this};
};

// A bevel of width inside r (round corners when round > 0); r becomes the inner rectangle.
void DrawBevel(TTeeCanvas* canvas, TBevelCut bevel, TRect& r, int width, int round);
