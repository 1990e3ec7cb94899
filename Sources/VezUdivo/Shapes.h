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
    // Brush, Pen (also named Frame) and Visible, for descendants to publish.
    static void DeclareProperties(TPropertyTable<TTeeCustomShapeBrushPen>& t);

    TChartBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TChartBrush* v) { FBrush->Assign(v); }
    TChartPen* GetPen() const { return FPen.get(); }
    void SetPen(TChartPen* v) { FPen->Assign(v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }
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
    bool FVisible;
    TPropertyDefaults<TTeeCustomShapeBrushPen> FDefaults{this};
};

class TTeeCustomShape : public TTeeCustomShapeBrushPen {
    WT_CLASS(TTeeCustomShape, TTeeCustomShapeBrushPen)
public:
    explicit TTeeCustomShape(TCustomTeePanel* owner);
    ~TTeeCustomShape() override;
    // The frame's settings, for descendants to publish in their own order.
    static void DeclareProperties(TPropertyTable<TTeeCustomShape>& t);
    void DefineProperties(TFiler* filer) override;

    TBevelCut GetBevel() const { return FBevel; }
    void SetBevel(TBevelCut v) { SetProperty(FBevel, v); }
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v) { SetProperty(FBevelWidth, v); }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    TTeeFont* GetFont() const { return FFont.get(); }
    void SetFont(TTeeFont* v) { FFont->Assign(v); }
    int GetRoundSize() const { return FRoundSize; }
    void SetRoundSize(int v) { SetProperty(FRoundSize, v); }
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    TChartObjectShapeStyle GetShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TChartObjectShapeStyle v) { SetProperty(FShapeStyle, v); }
    TTextFormat GetTextFormat() const { return FTextFormat; }
    void SetTextFormat(TTextFormat v) { SetProperty(FTextFormat, v); }
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool v) { SetProperty(FTransparent, v); }
    // Transparent is stored when it differs from this.
    bool DefaultTransparent;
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
    int GetWidth() const { return SubSat(ShapeBounds.Right, int64_t(ShapeBounds.Left) - 1); }
    void SetWidth(int v) { ShapeBounds.Right = AddSat(ShapeBounds.Left, int64_t(v) - 1); }
    int GetHeight() const { return SubSat(ShapeBounds.Bottom, int64_t(ShapeBounds.Top) - 1); }
    void SetHeight(int v) { ShapeBounds.Bottom = AddSat(ShapeBounds.Top, int64_t(v) - 1); }

    void Draw() { DrawRectRotated(ShapeBounds, 0, 0); }
    void DrawRectRotated(const TRect& rect, int angle = 0, int z = 0);
    void DrawRectRotated(TCustomTeePanel* panel, const TRect& rect, int angle = 0, int z = 0);

protected:
    virtual TTeeGradient* CreateGradient();
    // The shadow's defaults (black, size 3); a shape with others calls its own from its constructor.
    virtual void InitShadow(TTeeShadow* shadow);

private:
    TBevelCut FBevel;
    int FBevelWidth;
    TColor FColor;
    std::unique_ptr<TTeeFont> FFont;
    int FRoundSize;
    std::unique_ptr<TTeeShadow> FShadow;
    TChartObjectShapeStyle FShapeStyle;
    TTextFormat FTextFormat;
    bool FTransparent;
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TBackImage> FPicture;
    TTeeTransparency FTransparency;
    TPropertyDefaults<TTeeCustomShape> FDefaults{this};
};

class TTeeShape : public TTeeCustomShape {
    WT_CLASS(TTeeShape, TTeeCustomShape)
public:
    using TTeeCustomShape::TTeeCustomShape;
    static void DeclareProperties(TPropertyTable<TTeeShape>& t);
};

// The corners of rect (left-top, right-top, right-bottom, left-bottom) turned by angle
// degrees about its centre.
void RectToFourPoints(const TRect& rect, double angle, TPoint p[4]);
