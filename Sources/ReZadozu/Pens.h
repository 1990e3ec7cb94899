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
    static void DeclareProperties(TPropertyTable<TChartPen>& t);

    TPenEndStyle GetEndStyle() const { return FEndStyle; }
    void SetEndStyle(TPenEndStyle v) { SetProperty(FEndStyle, v); }
    bool GetSmallDots() const { return FSmallDots; }
    void SetSmallDots(bool v) { SetProperty(FSmallDots, v); }
    // Gap between the dots of SmallDots, in pixels minus one.
    int GetSmallSpace() const { return FSmallSpace; }
    void SetSmallSpace(int v) { SetProperty(FSmallSpace, v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }
    void Hide() { SetVisible(false); }
    void Show() { SetVisible(true); }

    // Streaming defaults of this pen; owners that preset their pen change them (KeepAsDefaults
    // takes the present settings), and the pen as made then writes nothing.
    TColor DefaultColor;
    TPenMode DefaultMode;
    TPenStyle DefaultStyle;
    int DefaultWidth;
    TPenEndStyle DefaultEndStyle;
    bool DefaultVisible;
    void KeepAsDefaults();

private:
    TPenEndStyle FEndStyle;
    bool FSmallDots;
    int FSmallSpace;
    bool FVisible;
    TPropertyDefaults<TChartPen> FDefaults{this};
};

// The chart pen that pen is, or null: by the class record, a fraction of the language's cast
// on a road taken twice for every point a series draws.
inline TChartPen* ChartPenOf(TPen* pen) {
    return pen && pen->Is<TChartPen>() ? static_cast<TChartPen*>(pen) : nullptr;
}

class TChartHiddenPen : public TChartPen {
    WT_CLASS(TChartHiddenPen, TChartPen)
public:
    using TChartPen::TChartPen;
    static void DeclareProperties(TPropertyTable<TChartHiddenPen>& t) { t.Publish("Visible", false); }

private:
    TPropertyDefaults<TChartHiddenPen> FDefaults{this};
};

class TDottedGrayPen : public TChartPen {
    WT_CLASS(TDottedGrayPen, TChartPen)
public:
    using TChartPen::TChartPen;
    static void DeclareProperties(TPropertyTable<TDottedGrayPen>& t);

private:
    TPropertyDefaults<TDottedGrayPen> FDefaults{this};
};

class TDarkGrayPen : public TChartPen {
    WT_CLASS(TDarkGrayPen, TChartPen)
public:
    using TChartPen::TChartPen;
    static void DeclareProperties(TPropertyTable<TDarkGrayPen>& t) { t.Publish("Color", clGray); }

private:
    TPropertyDefaults<TDarkGrayPen> FDefaults{this};
};

class TChartBrush : public TBrush {
    WT_CLASS(TChartBrush, TBrush)
public:
    explicit TChartBrush(TNotifyEvent onChange = {});
    ~TChartBrush() override;
    static void DeclareProperties(TPropertyTable<TChartBrush>& t);

    // Colour between the lines of hatched brushes; clNone leaves them transparent.
    TColor GetBackColor() const { return FBackColor; }
    void SetBackColor(TColor v) { SetProperty(FBackColor, v); }
    // Created on first read.
    TPicture* GetImage();
    bool HasImage() const { return FImage != nullptr; }
    // Keeps a copy of picture; nullptr frees the own image.
    void SetImage(TPicture* picture);
    // Style clear and no image.
    void Clear();

    // Streaming defaults of this brush (see TChartPen).
    TColor DefaultColor;
    TBrushStyle DefaultStyle;
    void KeepAsDefaults();

private:
    TColor FBackColor;
    std::unique_ptr<TPicture> FImage;
    TPropertyDefaults<TChartBrush> FDefaults{this};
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
