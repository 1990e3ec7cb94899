#pragma once
// Framed shapes: the box behind titles, legend, walls and marks (brush, pen, colour, font,
// gradient, picture, shadow, bevel, rounded corners, transparency), drawn optionally rotated
// and at a depth of the 3-D view.

#include "Sources/VezUdivo/PanelExtended.h"
#include "platform/rtl/Rounding.h"

enum TChartObjectShapeStyle : uint8_t { fosRectangle, fosRoundRectangle, fosEllipse };
inline const TEnumInfo TChartObjectShapeStyleInfo{"TChartObjectShapeStyle",
                                                  {"fosRectangle", "fosRoundRectangle", "fosEllipse"}};
enum TTextFormat : uint8_t { ttfNormal, ttfHtml };
inline const TEnumInfo TTextFormatInfo{"TTextFormat", {"ttfNormal", "ttfHtml"}};

class TTeeCustomShapeBrushPen : public TPersistent {
    WT_CLASS(TTeeCustomShapeBrushPen, TPersistent)
public:
    TTeeCustomShapeBrushPen();
    ~TTeeCustomShapeBrushPen() override;
    // Brush, pen and Visible from another shape.
    void Assign(TPersistent* source) override;

    TChartBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TChartBrush* v) { FBrush->Assign(v); }
    TChartPen* GetPen() const { return FPen.get(); }
    void SetPen(TChartPen* v) { FPen->Assign(v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    TCustomTeePanel* GetParent() const { return FParent; }
    virtual void SetParent(TCustomTeePanel* parent) { FParent = parent; }
    // Asks the parent, when there is one, to repaint.
    void Repaint();
    void CanvasChanged(TObject*) { Repaint(); }

protected:
    // A shape whose brush is of another class makes it in its constructor and hands it here.
    void ReplaceBrush(std::unique_ptr<TChartBrush> brush);
    TCustomTeePanel* FParent = nullptr;
    TNotifyEvent ChangeHandler() { return [this](TObject* s) { CanvasChanged(s); }; }
    void PropertyChanged() override { Repaint(); }

private:
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TChartPen> FPen;
    bool FVisible = true;
};

class TTeeCustomShape : public TTeeCustomShapeBrushPen {
    WT_CLASS(TTeeCustomShape, TTeeCustomShapeBrushPen)
public:
    explicit TTeeCustomShape(TCustomTeePanel* owner);
    ~TTeeCustomShape() override;
    // Bevel, BevelWidth, Color, Font, Gradient, ShapeStyle, Picture, RoundSize, Shadow,
    // TextFormat, Transparent, Transparency; then brush, pen and Visible.
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    TBevelCut GetBevel() const { return FBevel; }
    void SetBevel(TBevelCut v);
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor v);
    TTeeFont* GetFont() const { return FFont.get(); }
    void SetFont(TTeeFont* v) { FFont->Assign(v); }
    int GetRoundSize() const { return FRoundSize; }
    void SetRoundSize(int v);
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    TChartObjectShapeStyle GetShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TChartObjectShapeStyle v);
    TTextFormat GetTextFormat() const { return FTextFormat; }
    void SetTextFormat(TTextFormat v);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool DefaultTransparent = false;
    bool TransparentStored() const { return FTransparent != DefaultTransparent; }
    TTeeTransparency GetTransparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency v);
    // Created on first read; Has... asks without creating.
    TTeeGradient* GetGradient();
    bool HasGradient() const { return FGradient != nullptr; }
    void SetGradient(TTeeGradient* v);
    TBackImage* GetPicture();
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(TBackImage* v);  // nullptr frees
    // Old streams' shadow settings.
    TColor GetShadowColor() const { return FShadow->GetColor(); }
    void SetShadowColor(TColor v) { FShadow->SetColor(v); }
    int GetShadowSize() const { return FShadow->GetSize(); }
    void SetShadowSize(int v) { FShadow->SetSize(v); }

    // The box in chart pixels, set by the owner before drawing; Width and Height include
    // both edges.
    TRect ShapeBounds;
    int GetWidth() const { return ClampToInt(int64_t(ShapeBounds.Right) - ShapeBounds.Left + 1); }
    void SetWidth(int v) { ShapeBounds.Right = ClampToInt(int64_t(ShapeBounds.Left) + v - 1); }
    int GetHeight() const { return ClampToInt(int64_t(ShapeBounds.Bottom) - ShapeBounds.Top + 1); }
    void SetHeight(int v) { ShapeBounds.Bottom = ClampToInt(int64_t(ShapeBounds.Top) + v - 1); }

    void Draw() { DrawRectRotated(ShapeBounds, 0, 0); }
    void DrawRectRotated(const TRect& rect, int angle = 0, int z = 0);
    void DrawRectRotated(TCustomTeePanel* panel, const TRect& rect, int angle = 0, int z = 0);

protected:
    virtual TTeeGradient* CreateGradient();
    // The shadow's defaults (black, size 3); a shape with others calls its own from its constructor.
    virtual void InitShadow(TTeeShadow* shadow);

private:
    TBevelCut FBevel = bvNone;
    int FBevelWidth = 2;
    TColor FColor = clWhite;
    std::unique_ptr<TTeeFont> FFont;
    int FRoundSize = 16;
    std::unique_ptr<TTeeShadow> FShadow;
    TChartObjectShapeStyle FShapeStyle = fosRectangle;
    TTextFormat FTextFormat = ttfNormal;
    bool FTransparent = false;
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TBackImage> FPicture;
    TTeeTransparency FTransparency = 0;
    template <class V> void SetField(V& field, V v) { if (field != v) { field = v; Repaint(); } }
};

class TTeeShape : public TTeeCustomShape {
    WT_CLASS(TTeeShape, TTeeCustomShape)
public:
    using TTeeCustomShape::TTeeCustomShape;
    static void Publish(TPublisher<TTeeShape>& p);
};

// The corners of rect (left-top, right-top, right-bottom, left-bottom) turned by angle
// degrees about its centre.
void RectToFourPoints(const TRect& rect, double angle, TPoint p[4]);
