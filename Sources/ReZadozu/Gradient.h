#pragma once
// Two- and three-colour gradients: the settings chart parts keep and stream, and how they are
// drawn into a rectangle, a polygon, rotated, or as concentric ellipses, with an optional
// semi-transparent sub-gradient laid over.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/classes/TypInfo.h"

class TBitmap;
class TSubGradient;

inline const TEnumInfo TGradientDirectionInfo{
    "TGradientDirection",
    {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter", "gdFromTopLeft",
     "gdFromBottomLeft", "gdRadial", "gdDiagonalUp", "gdDiagonalDown"}};

class TCustomTeeGradient : public TPersistent {
    WT_CLASS(TCustomTeeGradient, TPersistent)
public:
    explicit TCustomTeeGradient(TNotifyEvent onChange = {});
    ~TCustomTeeGradient() override;
    // Publishes the settings; Visible and the sub-gradient wait for descendants. Assign
    // copies them all with the middle-colour switch (a sub-gradient the source lacks is freed).
    static void DeclareProperties(TPropertyTable<TCustomTeeGradient>& t);

    // Degrees; not 0 draws rotated.
    int GetAngle() const { return FAngle; }
    void SetAngle(int v) { SetProperty(FAngle, v); }
    // Percent position of the colour midpoint.
    int GetBalance() const { return FBalance; }
    void SetBalance(int v) { SetProperty(FBalance, v); }
    TGradientDirection GetDirection() const { return FDirection; }
    void SetDirection(TGradientDirection v) { SetProperty(FDirection, v); }
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor v) { SetProperty(FEndColor, v); }
    // clNone while the middle colour is off; setting clNone switches it off.
    TColor GetMidColor() const { return FUseMiddle ? FMidColor : clNone; }
    void SetMidColor(TColor v);
    bool HasMiddleColor() const { return FUseMiddle; }
    void UseMiddleColor();
    // Offset of the radial centre.
    int GetRadialX() const { return FRadialX; }
    void SetRadialX(int v) { SetProperty(FRadialX, v); }
    int GetRadialY() const { return FRadialY; }
    void SetRadialY(int v) { SetProperty(FRadialY, v); }
    TColor GetStartColor() const { return FStartColor; }
    void SetStartColor(TColor v) { SetProperty(FStartColor, v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }

    // Created on first read.
    TSubGradient* GetSubGradient();
    bool HasSubGradient() const { return FSubGradient != nullptr; }
    // Makes this gradient's sub-gradient a copy of value (settings and transparency).
    void SetSub(TSubGradient* value);

    // Fills r (clipped to rounded corners when roundSize > 0), then the visible sub-gradient.
    void Draw(TTeeCanvas* canvas, const TRect& r, int roundSize = 0);
    // Fills the quadrilateral of four points with a clear pen.
    void Draw(TTeeCanvas* canvas, const TPoint* points);
    // The four points projected at depth z.
    void Draw(TCanvas3D* canvas, const TPoint* points, int z);
    // Fills a polygon, projected at depth z when is3D.
    void Draw(TCanvas3D* canvas, const std::vector<TPoint>& points, int z, bool is3D);
    // Concentric ellipses from the centre (StartColor) outwards (EndColor).
    void DrawRadial(TTeeCanvas* canvas, const TRect& r);
    // Drawn unrotated into a bitmap, turned by TeeGradientRotate when set, centred on r; only
    // the part of r the canvas reaches is worked.
    void DrawRotated(TTeeCanvas* canvas, const TRect& r);
    // The sub-gradient over r, blended by its transparency.
    void DrawSubGradient(TTeeCanvas* canvas, const TRect& r, int roundSize);

    TNotifyEvent OnChange;

protected:
    void DoChanged();
    void PropertyChanged() override { DoChanged(); }

private:
    int FAngle;
    int FBalance;
    TGradientDirection FDirection;
    TColor FEndColor;
    TColor FMidColor;
    int FRadialX;
    int FRadialY;
    TColor FStartColor;
    std::unique_ptr<TSubGradient> FSubGradient;
    bool FVisible;
    bool FUseMiddle = false;
    TPropertyDefaults<TCustomTeeGradient> FDefaults{this};

    void FillMiddle(TTeeCanvas* canvas, const TRect& r, TColor start, TColor mid, TColor end);
};

class TTeeGradient : public TCustomTeeGradient {
    WT_CLASS(TTeeGradient, TCustomTeeGradient)
public:
    explicit TTeeGradient(TNotifyEvent onChange = {}) : TCustomTeeGradient(std::move(onChange)) {}
    static void DeclareProperties(TPropertyTable<TTeeGradient>& t) {
        t.Publish("SubGradient");
        t.Publish("Visible");
    }
};

// Laid over its owner's fill; Transparency is the weight of what lies under it.
class TSubGradient : public TCustomTeeGradient {
    WT_CLASS(TSubGradient, TCustomTeeGradient)
public:
    explicit TSubGradient(TNotifyEvent onChange = {}) : TCustomTeeGradient(std::move(onChange)) {}
    TTeeTransparency GetTransparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, v); }
    static void DeclareProperties(TPropertyTable<TSubGradient>& t) {
        t.Publish("Visible");
        t.Int("Transparency", &TSubGradient::FTransparency, 50);
    }

private:
    TTeeTransparency FTransparency;
    TPropertyDefaults<TSubGradient> FDefaults{this};
};

// A font's gradient; Outline fills the outline pen of the text instead of its body.
class TTeeFontGradient : public TTeeGradient {
    WT_CLASS(TTeeFontGradient, TTeeGradient)
public:
    explicit TTeeFontGradient(TNotifyEvent onChange = {}) : TTeeGradient(std::move(onChange)) {}
    bool GetOutline() const { return FOutline; }
    void SetOutline(bool v) { SetProperty(FOutline, v); }
    static void DeclareProperties(TPropertyTable<TTeeFontGradient>& t) {
        t.Bool("Outline", &TTeeFontGradient::FOutline, false);
    }

private:
    bool FOutline;
    TPropertyDefaults<TTeeFontGradient> FDefaults{this};
};

// What a rotated gradient turns: its fill at angle 0, Width x Height pixels, centred on the
// shape. On a huge shape it is far larger than any canvas, so it is painted a window at a time.
struct TGradientPicture {
    int Width = 0;
    int Height = 0;
    TRect Shape;
    // Fills bitmap, which the caller sizes to window, with the picture's pixels of window.
    std::function<void(TBitmap* bitmap, const TRect& window)> Paint;
    // Where a w x h picture centred on the shape has its top-left corner.
    TPoint Origin(int w, int h) const;
    // The part of view (canvas coordinates) such a picture covers, in the picture's own
    // coordinates; and back.
    TRect Window(const TRect& view, int w, int h) const;
    TRect Place(const TRect& window, int w, int h) const;
};

// Turns the picture by the gradient's Angle, centred on the shape too, and leaves in bitmap the
// turned pixels of view (canvas coordinates, within the shape): returns the part of view they
// cover. Empty until the filters unit installs its rotate filter at start-up; without it rotated
// gradients are drawn unrotated, centred.
using TTeeGradientRotateProc = TRect (*)(TCustomTeeGradient* gradient, const TGradientPicture& picture,
                                         const TRect& view, TBitmap* bitmap);
extern TTeeGradientRotateProc TeeGradientRotate;
