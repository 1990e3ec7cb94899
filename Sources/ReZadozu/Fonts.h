#pragma once
// Chart fonts and drop shadows. A chart font is the platform font plus spacing between
// characters, an outline pen, a picture or gradient fill of the glyphs and a drop shadow,
// each created when first read. A shadow is a copy of a shape in the shadow colour, offset
// and drawn before the shape; smooth shadows are blurred into the canvas's buffer.

#include <memory>
#include <vector>

#include "Sources/ReZadozu/Pens.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/GraphicsObjects.h"

class TBitmap;
class TCanvas3D;
class TBlendScope;
class TTeeBlend;
class TTeeCanvas;
class TTeeFontGradient;
class TTeePicture;

class TTeeShadow : public TPersistent {
    WT_CLASS(TTeeShadow, TPersistent)
public:
    explicit TTeeShadow(TNotifyEvent onChange = {});
    ~TTeeShadow() override;
    static void DeclareProperties(TPropertyTable<TTeeShadow>& t);

    // Blurred pixels only where the canvas's clipping lets them through.
    bool GetClip() const { return FClip; }
    void SetClip(bool v) { SetProperty(FClip, v); }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    // Offsets in pixels; negative to the left / upwards.
    int GetHorizSize() const { return FHorizSize; }
    void SetHorizSize(int v) { SetProperty(FHorizSize, v); }
    int GetVertSize() const { return FVertSize; }
    void SetVertSize(int v) { SetProperty(FVertSize, v); }
    bool GetSmooth() const { return FSmooth; }
    void SetSmooth(bool v) { SetProperty(FSmooth, v); }
    // Flattens (higher) or sharpens (lower) the blur kernel.
    int GetSmoothBlur() const { return FSmoothBlur; }
    void SetSmoothBlur(int v) { SetProperty(FSmoothBlur, v); }
    // 0..100, the weight of what lies under the shadow.
    int GetTransparency() const { return FTransparency; }
    void SetTransparency(int v);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }
    // The larger offset; writing sets both.
    int GetSize() const;
    void SetSize(int v);
    // Other defaults for an owner's shadow, set without notification.
    void InitValues(TColor colour, int size);
    void InitVisible(bool visible) { FVisible = FDefaultVisible = visible; }

    // The shadow of a rectangle (rounded when roundSize > 0) at depth z.
    void Draw(TCanvas3D* canvas, const TRect& r, int z = 0, int roundSize = 0);
    // The shadow of the polygon points[0..high].
    void Draw(TCanvas3D* canvas, const TPoint* points, int high);
    // The shadow of the ellipse inscribed in r at depth z.
    void DrawEllipse(TCanvas3D* canvas, const TRect& r, int z = 0);
    // False, drawing nothing, for a clNone colour or no offset. Otherwise selects the shadow
    // brush (unless it will be blurred into the buffer) and starts blending a transparent one
    // into blend, which ends it.
    bool PrepareCanvas(TCanvas3D* canvas, const TRect& r, int z, TBlendScope& blend);
    // A TTeeCanvas3D drawing into its own buffer bitmap (not a metafile).
    static bool ValidCanvas(TCanvas3D* canvas);
    // Renders the shape into a private bitmap and blurs it into the canvas's buffer; points
    // (polygons) are relative to r's top-left corner.
    void DrawSmooth(TCanvas3D* canvas, const TRect& r, bool isPolygon, bool isEllipse, int roundSize,
                    const TPoint* points = nullptr, int high = -1);

    // Blurs the whole shape, not only the bands a rectangle leaves uncovered.
    bool WholeShape = false;
    TNotifyEvent OnChange;

protected:
    void PropertyChanged() override { Changed(); }

private:
    bool FClip;
    TColor FColor;
    int FHorizSize;
    bool FSmooth;
    int FSmoothBlur;
    int FTransparency;
    int FVertSize;
    bool FVisible;
    TColor FDefaultColor;
    int FDefaultSize;
    bool FDefaultVisible;
    TPropertyDefaults<TTeeShadow> FDefaults{this};

    void Changed() { if (OnChange) OnChange(this); }
    void DrawPlainRect(TCanvas3D* canvas, const TRect& r, int z, int roundSize);
    void DrawFadingEdges(TCanvas3D* canvas, const TRect& r, int z, int roundSize);
};

// The separable blur of a rendered shadow (white background, shape in the shadow colour).
// With back the result darkens back's pixels at (left, top) multiplicatively; without, it
// replaces bitmap's pixels. Negative radii put the shadow left of / above (left, top) and
// blur it whole. blur is the kernel's base (above 1).
void TeeShadowSmooth(TBitmap* bitmap, TBitmap* back, int left, int top, int width, int height, int horizRadius,
                     int vertRadius, double blur, bool whole, TCanvas3D* canvas, bool clip);
// The kernel of one pass: 2 * radius + 1 weights scaled by 100000.
std::vector<int> TeeShadowKernel(int radius, double blur);

class TTeeFont : public TFont {
    WT_CLASS(TTeeFont, TFont)
public:
    explicit TTeeFont(TNotifyEvent onChange = {});
    ~TTeeFont() override;
    static void DeclareProperties(TPropertyTable<TTeeFont>& t);

    // Extra pixels between characters.
    int GetInterCharSize() const { return FInterCharSize; }
    void SetInterCharSize(int v) { SetProperty(FInterCharSize, v); }

    // Each created on first read; Has... asks without creating. Set...(nullptr) frees.
    TTeeFontGradient* GetGradient();
    bool HasGradient() const { return FGradient != nullptr; }
    void SetGradient(TTeeFontGradient* value);
    TChartHiddenPen* GetOutLine();
    bool HasOutLine() const { return FOutLine != nullptr; }
    void SetOutLine(TChartPen* value);
    TTeePicture* GetPicture();
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(TTeePicture* value);
    TTeeShadow* GetShadow();
    bool HasShadow() const { return FShadow != nullptr; }
    void SetShadow(TTeeShadow* value);

    // Another colour or style for an owner's font, recorded as the one not stored.
    void InitColor(TColor colour) { SetColor(colour); FDefaultColor = colour; }
    void InitStyle(TFontStyles style) { SetStyle(style); FDefaultStyle = style; }

    // The canvas this font was last selected into (set by TTeeCanvas::AssignFont).
    TTeeCanvas* Canvas = nullptr;

private:
    std::unique_ptr<TTeeFontGradient> FGradient;
    int FInterCharSize;
    std::unique_ptr<TChartHiddenPen> FOutLine;
    std::unique_ptr<TTeePicture> FPicture;
    std::unique_ptr<TTeeShadow> FShadow;
    TColor FDefaultColor;
    TFontStyles FDefaultStyle;
    TPropertyDefaults<TTeeFont> FDefaults{this};

    void DoChanged(TObject*) { Changed(); }
    TNotifyEvent ChangeHandler() { return [this](TObject* sender) { DoChanged(sender); }; }
};
