#pragma once
// Persistent pens and brushes that chart elements keep and hand to the canvas before drawing.

#include <memory>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/GraphicsObjects.h"

// End caps and joins of wide pens.
enum TPenEndStyle : uint8_t { esRound, esSquare, esFlat };
inline const TEnumInfo TPenEndStyleInfo{"TPenEndStyle", {"esRound", "esSquare", "esFlat"}};

class TChartPen : public TPen {
    WT_CLASS(TChartPen, TPen)
public:
    // onChange is the owning element's change notification.
    explicit TChartPen(TNotifyEvent onChange = {});
    void Assign(TPersistent* source) override;

    TPenEndStyle GetEndStyle() const { return FEndStyle; }
    void SetEndStyle(TPenEndStyle v);
    bool GetSmallDots() const { return FSmallDots; }
    void SetSmallDots(bool v);
    // Gap between the dots of SmallDots, in pixels minus one.
    int GetSmallSpace() const { return FSmallSpace; }
    void SetSmallSpace(int v);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v);
    void Hide() { SetVisible(false); }
    void Show() { SetVisible(true); }

    // The present settings become the streaming defaults: a preset or an owner that makes its
    // pen otherwise calls this, and the pen as made then writes nothing.
    void KeepAsDefaults();

    static void Publish(TPublisher<TChartPen>& p);

private:
    TPenEndStyle FEndStyle = esRound;
    bool FSmallDots = false;
    int FSmallSpace = 0;
    bool FVisible = true;
    struct Defaults {
        TColor Color = clBlack;
        TPenMode Mode = pmCopy;
        TPenStyle Style = psSolid;
        int Width = 1;
        TPenEndStyle EndStyle = esRound;
        bool Visible = true;
    } FDefaults;
};

class TChartHiddenPen : public TChartPen {
    WT_CLASS(TChartHiddenPen, TChartPen)
public:
    explicit TChartHiddenPen(TNotifyEvent onChange = {});
};

class TDottedGrayPen : public TChartPen {
    WT_CLASS(TDottedGrayPen, TChartPen)
public:
    explicit TDottedGrayPen(TNotifyEvent onChange = {});
};

class TDarkGrayPen : public TChartPen {
    WT_CLASS(TDarkGrayPen, TChartPen)
public:
    explicit TDarkGrayPen(TNotifyEvent onChange = {});
};

class TChartBrush : public TBrush {
    WT_CLASS(TChartBrush, TBrush)
public:
    explicit TChartBrush(TNotifyEvent onChange = {});
    ~TChartBrush() override;
    void Assign(TPersistent* source) override;

    // Colour between the lines of hatched brushes; clNone leaves them transparent.
    TColor GetBackColor() const { return FBackColor; }
    void SetBackColor(TColor v);
    // Created on first read.
    TPicture* GetImage();
    bool HasImage() const { return FImage != nullptr; }
    // Keeps a copy of picture; nullptr frees the own image.
    void SetImage(TPicture* picture);
    // Style clear and no image.
    void Clear();

    // The present colour and style become the streaming defaults (see TChartPen).
    void KeepAsDefaults();

    static void Publish(TPublisher<TChartBrush>& p);

private:
    TColor FBackColor = clNone;
    std::unique_ptr<TPicture> FImage;
    TColor FDefaultColor = clDefault;
    TBrushStyle FDefaultStyle = bsSolid;
    void ImageChanged();
};

// Non-solid pens of width 1 get width 0 when set.
extern bool TeeCheckPenWidth;
// Geometric pens (end caps, joins, dot styles) are used only when true. Kept true on this
// platform, which always has them.
extern bool IsWindowsNT;

// Makes platformPen draw like chartPen in colour: dots, or a geometric pen with caps and joins
// from width 2 on. dc receives the pen's raster mode.
void TeeSetTeePen(TPen* platformPen, TChartPen* chartPen, TColor colour, TCanvas* dc);
// A one-pixel pen drawing single dots: space >= 1 leaves space + 1 pixels from dot to dot,
// space <= 0 draws every other pixel.
std::unique_ptr<TPen> TeeCreatePenSmallDots(TColor colour, int space);
