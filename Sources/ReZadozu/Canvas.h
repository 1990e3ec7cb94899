#pragma once
// The canvas every chart part draws through: TTeeCanvas (2-D drawing with shared pen, brush,
// font and text state) -> TCanvas3D (3-D helpers over the projection) -> TTeeCanvas3D (the
// implementation on the platform canvas, with the projection). Every drawing operation is a
// virtual so that derived canvases (anti-aliasing, recorders) see every call; callers never
// draw on the platform canvas directly. A derived class that overrides one overload of a
// name must bring the others in with a using-declaration.
//
// Slots whose implementation belongs to a later topic (buffering, gradients, blending, 3-D
// solids, rotated text) raise EInvalidOperation "Abstract error" until a class provides them.

#include <functional>
#include <memory>
#include <vector>

#include "Sources/ReZadozu/Fonts.h"
#include "Sources/ReZadozu/Geometry.h"
#include "Sources/ReZadozu/Pens.h"
#include "Sources/ReZadozu/Projection3D.h"
#include "Sources/ReZadozu/View3D.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

class TTeeBlend;
class TCustomTeeGradient;

// Ordinals are the platform's background modes (1 transparent, 2 opaque).
enum TCanvasBackMode : uint8_t { cbmNone, cbmTransparent, cbmOpaque };
enum TCanvas3DPlane : uint8_t { cpX, cpY, cpZ };
enum TTeeCanvasSurfaceStyle : uint8_t { tcsSolid, tcsWire, tcsDot };
enum TGradientDirection : uint8_t {
    gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdFromCenter, gdFromTopLeft,
    gdFromBottomLeft, gdRadial, gdDiagonalUp, gdDiagonalDown
};
using TTeeTransparency = int;  // 0..100: the weight of what lies under an element

// One surface cell for Surface3D: the two points of column x at row z and their colours.
using TTeeCanvasCalcPoints =
    std::function<bool(int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& colour0, TColor& colour1)>;

// The device context of this platform is the canvas object itself.
using TTeeDC = TCanvas*;

[[noreturn]] void TeeAbstractCall();

class TTeeCanvas : public TObject {
public:
    TTeeCanvas() = default;
    ~TTeeCanvas() override = default;

    // --- binding and state --------------------------------------------------------------
    void SetCanvas(TCanvas* canvas);
    TCanvas* ReferenceCanvas() const { return FCanvas; }
    TPen* Pen() const { return FPen; }
    TBrush* Brush() const { return FBrush; }
    TFont* Font() const { return FFont; }
    void ResetState();
    const TRect& Bounds() const { return FBounds; }
    // The device pixels drawing can reach: the bitmap's, or for a recording the chart's
    // window. Regions and pixel-by-pixel fills are worked within it, whatever a shape's size.
    TRect DeviceReach() const;
    // The same in the canvas's own coordinates.
    TRect Reach() const;
    double FontZoom() const { return FFontZoom; }
    TTeeFont* CurrentFont() const { return FCurrentFont; }

    // --- state slots ----------------------------------------------------------------------
    virtual TColor GetBackColor() { TeeAbstractCall(); }
    virtual TCanvasBackMode GetBackMode() { TeeAbstractCall(); }
    virtual TTeeDC GetHandle() { TeeAbstractCall(); }
    virtual bool GetMonochrome() { TeeAbstractCall(); }
    virtual TColor GetPixel(int /*x*/, int /*y*/) { TeeAbstractCall(); }
    virtual bool GetSupportsFullRotation() { TeeAbstractCall(); }
    virtual bool GetIsNoBMPGrid() { TeeAbstractCall(); }
    virtual int GetTextAlign() { TeeAbstractCall(); }
    virtual bool GetUseBuffer() { TeeAbstractCall(); }
    virtual void SetBackColor(TColor /*colour*/) { TeeAbstractCall(); }
    virtual void SetBackMode(TCanvasBackMode /*mode*/) { TeeAbstractCall(); }
    virtual void SetMonochrome(bool /*value*/) { TeeAbstractCall(); }
    virtual void SetPixel(int /*x*/, int /*y*/, TColor /*colour*/) { TeeAbstractCall(); }
    virtual void SetTextAlign(int /*align*/) { TeeAbstractCall(); }
    virtual void SetUseBuffer(bool /*value*/) { TeeAbstractCall(); }

    // --- pens, brushes, fonts ----------------------------------------------------------------
    virtual void AssignVisiblePenColor(TPen* pen, TColor colour);
    void AssignVisiblePen(TPen* pen);
    void AssignBrush(TChartBrush* brush);
    void AssignBrush(TChartBrush* brush, TColor colour);
    void AssignBrush(TChartBrush* brush, TColor colour, TColor backColour);
    void AssignBrushColor(TChartBrush* brush, TColor colour, TColor backColour);
    void AssignFont(TTeeFont* font);
    // Darkens the fill: the brush colour of a solid brush, the back colour of a hatched one.
    void InternalDark(TColor colour, int quantity);

    // --- blending ---------------------------------------------------------------------------
    // Implemented with TTeeBlend (ReZadozu/Blend.cpp).
    virtual TTeeBlend* BeginBlending(const TRect& rect, TTeeTransparency transparency);
    virtual void EndBlending(TTeeBlend* blend);

    // --- 2-D drawing ------------------------------------------------------------------------
    virtual void Arc(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*x3*/, int /*y3*/, int /*x4*/,
                     int /*y4*/) { TeeAbstractCall(); }
    // Angles in degrees, counter-clockwise from the positive x axis.
    virtual void Arc(int left, int top, int right, int bottom, double startAngle, double endAngle);
    virtual void Donut(int /*xc*/, int /*yc*/, int /*xRadius*/, int /*yRadius*/, double /*startAngle*/,
                       double /*endAngle*/, double /*holePercent*/) { TeeAbstractCall(); }
    virtual void Draw(int /*x*/, int /*y*/, TGraphic* /*graphic*/) { TeeAbstractCall(); }
    virtual void Ellipse(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { TeeAbstractCall(); }
    virtual void FillRect(const TRect& /*rect*/) { TeeAbstractCall(); }
    // A bevel frame; rect becomes the inner rectangle.
    virtual void Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width);
    virtual void LineTo(int /*x*/, int /*y*/) { TeeAbstractCall(); }
    virtual void MoveTo(int /*x*/, int /*y*/) { TeeAbstractCall(); }
    // LineTo through count points in turn; a canvas may draw the run at once (one that
    // overrides LineTo overrides this too, or its own LineTo is passed by).
    virtual void LinesTo(const TPoint* points, int count) {
        for (int i = 0; i < count; ++i) LineTo(points[i].X, points[i].Y);
    }
    virtual void Pie(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*x3*/, int /*y3*/, int /*x4*/,
                     int /*y4*/) { TeeAbstractCall(); }
    virtual void Rectangle(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { TeeAbstractCall(); }
    virtual void RoundRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*cornerWidth*/,
                           int /*cornerHeight*/) { TeeAbstractCall(); }
    virtual void StretchDraw(const TRect& /*rect*/, TGraphic* /*graphic*/) { TeeAbstractCall(); }
    virtual void TextOut(int /*x*/, int /*y*/, const String& /*text*/) { TeeAbstractCall(); }
    // Platform extent plus the room of a visible shadow of the current chart font.
    virtual int TextWidth(const String& text);
    virtual int TextHeight(const String& text);

    // --- clipping (one saved region shared by all canvases; one level can be undone) ----
    virtual void ClipRectangle(const TRect& /*rect*/) { TeeAbstractCall(); }
    virtual void ClipRectangle(const TRect& rect, int roundSize);
    virtual void ClipEllipse(const TRect& rect, bool inverted);
    virtual void ClipPolygon(const TPoint* points, int high, int numPoints, bool inverted);
    virtual void UnClipRectangle() { TeeAbstractCall(); }

    virtual void DoHorizLine(int x0, int x1, int y);
    virtual void DoVertLine(int x, int y0, int y1);
    virtual void EraseBackground(const TRect& /*rect*/) { TeeAbstractCall(); }
    virtual void GradientFill(const TRect& /*rect*/, TColor /*startColor*/, TColor /*endColor*/,
                              TGradientDirection /*direction*/, int /*balance*/, int /*radialX*/,
                              int /*radialY*/) { TeeAbstractCall(); }
    virtual void Invalidate() { TeeAbstractCall(); }
    virtual void Line(int x0, int y0, int x1, int y1);
    virtual void Polyline(const TPoint* /*points*/, int /*high*/) { TeeAbstractCall(); }
    virtual void Polygon(const TPoint* /*points*/, int /*high*/) { TeeAbstractCall(); }
    // Polygons of four points each in turn, the brush given each one's colour first (colours
    // null: the brush as it is); a canvas may draw them at once (one that overrides Polygon
    // overrides this too, or its own Polygon is passed by).
    virtual void PolygonsFour(const TPoint* points, const TColor* colours, int count) {
        for (int i = 0; i < count; ++i) {
            if (colours) Brush()->SetColor(colours[i]);
            Polygon(points + size_t(i) * 4, 3);
        }
    }
    virtual void PolygonGradient(const TPoint* points, int high, TCustomTeeGradient* gradient);  // ReZadozu/Gradient*.cpp
    virtual void RotateLabel(int /*x*/, int /*y*/, const String& /*text*/, double /*angle*/) { TeeAbstractCall(); }
    // Mark a named group of drawing calls ("Legend", "title" ...); empty here.
    virtual void BeginEntity(const String& /*name*/) {}
    virtual void EndEntity() {}
    // True for canvases that keep the entity marks (recorders); callers skip the bracketing otherwise.
    virtual bool RecordsEntities() const { return false; }
    // True while the canvas smooths what it draws, mixing it into the pixels below: a figure
    // drawn twice in an exclusive-or mode then no longer matches what a paint draws, so
    // interactive feedback repaints instead.
    virtual bool AntiAliasing() const { return false; }

    // --- forwarders -------------------------------------------------------------------------
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void DoRectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) {
        RoundRect(r.Left, r.Top, r.Right, r.Bottom, cornerWidth, cornerHeight);
    }
    void MoveTo(const TPoint& p) { MoveTo(p.X, p.Y); }
    void LineTo(const TPoint& p) { LineTo(p.X, p.Y); }
    void Line(const TPoint& p0, const TPoint& p1) { Line(p0.X, p0.Y, p1.X, p1.Y); }
    void Polyline(const std::vector<TPoint>& p) { Polyline(p.data(), static_cast<int>(p.size()) - 1); }
    void Polygon(const std::vector<TPoint>& p) { Polygon(p.data(), static_cast<int>(p.size()) - 1); }
    // allowHtml draws through the HTML text writer (TeeHtmlTextOut, CanvasHooks.h).
    void TextOut(int x, int y, const String& text, bool allowHtml);
    TSize TextExtent(const String& text);
    int GetFontHeight() { return TextHeight("W"); }
    bool Monochrome() { return GetMonochrome(); }
    // Set while a chart draws into a metafile (or a printer page through one).
    bool Metafiling = false;

    static bool ConvexHull(std::vector<TPoint>& points) { return TeeConvexHull(points); }
    // The arrow outline of TCanvas3D::Arrow on the flat canvas (ReZadozu/Arrow.cpp).
    void Arrow(bool filled, double bodyPercent, const TPoint& from, const TPoint& to, int width, int headLength);

protected:
    TCanvas* FCanvas = nullptr;  // not owned
    TFont* FFont = nullptr;
    TPen* FPen = nullptr;
    TBrush* FBrush = nullptr;
    uint8_t FBlendTransparency = 0;
    TRect FBounds;
    TTeeFont* FCurrentFont = nullptr;  // not owned
    double FFontZoom = 100.0;

    // Applies a clip region to the platform canvas, remembering the clipping in force.
    void ApplyClipRegion(const TRegion& region, int mode);
    TPoint DeviceOffset() const;
};

// A step of a dotted course (TCanvas3D::DottedCourse3D) in chart space: a one-pixel dot at Dot
// in Colour (none for clNone), and where the line through the course passes, drawn to it from
// the step before when Joined.
struct TCourseStep3D {
    TPoint3D Dot;
    TPoint3D Line;
    TColor Colour = clNone;
    bool Joined = false;
};

// Adds the 3-D operations over a projection.
class TCanvas3D : public TTeeCanvas {
public:
    using TTeeCanvas::Arrow;
    using TTeeCanvas::Polyline;
    using TTeeCanvas::Rectangle;
    using TTeeCanvas::StretchDraw;

    TView3DOptions* View3DOptions = nullptr;  // the panel's, not owned

    virtual TColor GetPixel3D(int /*x*/, int /*y*/, int /*z*/) { TeeAbstractCall(); }
    virtual bool GetSupports3DText() { TeeAbstractCall(); }
    virtual void SetPixel3D(int /*x*/, int /*y*/, int /*z*/, TColor /*colour*/) { TeeAbstractCall(); }
    // Screen point back to the unprojected plane at depth z.
    virtual void Calculate2DPosition(int& /*x*/, int& /*y*/, int /*z*/) { TeeAbstractCall(); }
    virtual TPoint Calculate3DPosition(int /*x*/, int /*y*/, int /*z*/) { TeeAbstractCall(); }
    virtual TRect InitWindow(TCanvas* /*destCanvas*/, TView3DOptions* /*view*/, TColor /*backColor*/, bool /*is3D*/,
                             const TRect& /*bounds*/) { TeeAbstractCall(); }
    virtual void Assign(TCanvas3D* source);
    virtual void Projection(int /*maxDepth*/, const TRect& /*bounds*/, const TRect& /*rect*/) { TeeAbstractCall(); }
    virtual void ShowImage(TCanvas* /*destCanvas*/, TCanvas* /*defaultCanvas*/,
                           const TRect& /*rect*/) { TeeAbstractCall(); }
    virtual bool ReDrawBitmap() { TeeAbstractCall(); }
    virtual void Arrow(bool /*filled*/, const TPoint& /*from*/, const TPoint& /*to*/, int /*width*/, int /*headLength*/,
                       int /*z*/, double /*bodyPercent*/) { TeeAbstractCall(); }
    virtual void ClipCube(const TRect& /*rect*/, int /*z0*/, int /*z1*/) { TeeAbstractCall(); }
    virtual void Cone(bool /*vertical*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*z0*/,
                      int /*z1*/, bool /*dark3D*/, int /*conePercent*/) { TeeAbstractCall(); }
    virtual void Cube(int /*left*/, int /*right*/, int /*top*/, int /*bottom*/, int /*z0*/, int /*z1*/,
                      bool /*darkSides*/) { TeeAbstractCall(); }
    virtual void Cylinder(bool /*vertical*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*z0*/,
                          int /*z1*/, bool /*dark3D*/) {
        TeeAbstractCall();
    }
    virtual void DisableRotation() {}
    virtual void EllipseWithZ(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                              int /*z*/) { TeeAbstractCall(); }
    virtual void EnableRotation() {}
    virtual void HorizLine3D(int left, int right, int y, int z);
    virtual void VertLine3D(int x, int top, int bottom, int z);
    virtual void ZLine3D(int x, int y, int z0, int z1);
    virtual void FrontPlaneBegin();
    virtual void FrontPlaneEnd();
    virtual void LineWithZ(int x0, int y0, int x1, int y1, int z);
    virtual void MoveTo3D(int x, int y, int z);
    virtual void LineTo3D(int x, int y, int z);
    // For each step in turn its dot (SetPixel3D; SetPixel, its depth left out, with flatDots)
    // and, when joined, MoveTo3D the step before's line point and LineTo3D its own. A canvas
    // may draw the course at once.
    virtual void DottedCourse3D(const TCourseStep3D* steps, int count, bool flatDots);
    virtual void Pie3D(int /*xc*/, int /*yc*/, int /*xRadius*/, int /*yRadius*/, int /*z0*/, int /*z1*/,
                       double /*startAngle*/, double /*endAngle*/, bool /*darkSides*/, bool /*drawSides*/,
                       int /*donutPercent*/, TCustomTeeGradient* /*gradient*/) {
        TeeAbstractCall();
    }
    virtual void Plane3D(const TPoint& /*p0*/, const TPoint& /*p1*/, int /*z0*/, int /*z1*/) { TeeAbstractCall(); }
    virtual void PlaneWithZ(const TPoint& /*p0*/, const TPoint& /*p1*/, const TPoint& /*p2*/, const TPoint& /*p3*/,
                            int /*z*/) {
        TeeAbstractCall();
    }
    virtual void PlaneFour3D(const TPoint* /*points*/, int /*z0*/, int /*z1*/) { TeeAbstractCall(); }  // four points
    virtual void Polygon3D(const TPoint3D* /*points*/, int /*high*/) { TeeAbstractCall(); }
    virtual void PolygonWithZ(const TPoint* points, int high, int z);
    virtual void Polyline(const TPoint* points, int high, int z);
    virtual void Pyramid(bool /*vertical*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*z0*/,
                         int /*z1*/, bool /*darkSides*/) {
        TeeAbstractCall();
    }
    virtual void PyramidTrunc(const TRect& /*rect*/, int /*z0*/, int /*z1*/, int /*truncX*/,
                              int /*truncZ*/) { TeeAbstractCall(); }
    virtual void RectangleWithZ(const TRect& /*rect*/, int /*z*/) { TeeAbstractCall(); }
    virtual void RectangleY(int /*left*/, int /*top*/, int /*right*/, int /*z0*/, int /*z1*/) { TeeAbstractCall(); }
    virtual void RectangleZ(int /*left*/, int /*top*/, int /*bottom*/, int /*z0*/, int /*z1*/) { TeeAbstractCall(); }
    virtual void RotateLabel3D(int /*x*/, int /*y*/, int /*z*/, const String& /*text*/,
                               double /*angle*/) { TeeAbstractCall(); }
    virtual void Sphere(int /*x*/, int /*y*/, int /*z*/, double /*radius*/) { TeeAbstractCall(); }
    virtual void Surface3D(TTeeCanvasSurfaceStyle /*style*/, bool /*sameBrush*/, int /*numX*/, int /*numZ*/,
                           const TTeeCanvasCalcPoints& /*calcPoints*/) { TeeAbstractCall(); }
    virtual void TextOut3D(int /*x*/, int /*y*/, int /*z*/, const String& /*text*/) { TeeAbstractCall(); }
    virtual void Triangle3D(const TPoint3D* /*points*/, const TColor* /*colours*/) { TeeAbstractCall(); }  // three each
    virtual void TriangleWithZ(const TPoint& /*p0*/, const TPoint& /*p1*/, const TPoint& /*p2*/,
                               int /*z*/) { TeeAbstractCall(); }

    // --- non-virtual helpers -----------------------------------------------------------------
    void Arrow(bool filled, const TPoint& from, const TPoint& to, int width, int headLength, int z) {
        Arrow(filled, from, to, width, headLength, z, 50);
    }
    // Projects points 0..high at depth z into result.
    void Calc3DPoints(const TPoint* points, int high, std::vector<TPoint>& result, int z);
    TRect CalcRect3D(const TRect& rect, int z);
    TPoint Calculate3DPosition(const TPoint3D& p) { return Calculate3DPosition(p.X, p.Y, p.Z); }
    TPoint Calculate3DPosition(const TPoint& p, int z) { return Calculate3DPosition(p.X, p.Y, z); }
    void Cube(const TRect& r, int z0, int z1, bool darkSides) {
        Cube(r.Left, r.Right, r.Top, r.Bottom, z0, z1, darkSides);
    }
    void EllipseWithZ(const TRect& r, int z) { EllipseWithZ(r.Left, r.Top, r.Right, r.Bottom, z); }
    void LineWithZ(const TPoint& p0, const TPoint& p1, int z) { LineWithZ(p0.X, p0.Y, p1.X, p1.Y, z); }
    void MoveTo3D(const TPoint3D& p) { MoveTo3D(p.X, p.Y, p.Z); }
    void LineTo3D(const TPoint3D& p) { LineTo3D(p.X, p.Y, p.Z); }
    void PlaneWithZ(const TPoint* points, int z) { PlaneWithZ(points[0], points[1], points[2], points[3], z); }
    void Rectangle(const TRect& r, int z) { RectangleWithZ(r, z); }
    void Rectangle(int left, int top, int right, int bottom, int z) { RectangleWithZ({left, top, right, bottom}, z); }
    // Corners in the order left-top, right-top, right-bottom, left-bottom.
    void FourPointsFromRect(const TRect& rect, int z, TPoint* points);
    TRect RectFromRectZ(const TRect& rect, int z);
    // The picture pixel by pixel on the plane x = z (cpX), y = z (cpY) or at depth z (cpZ);
    // leaves the pen clear (ReZadozu/StretchPlane.cpp).
    void StretchDraw(const TRect& rect, TGraphic* graphic, int z, TCanvas3DPlane plane);
    // An ellipse turned by angle degrees about its centre, at depth z (ReZadozu/Ellipse3D.cpp).
    void RotatedEllipse(int left, int top, int right, int bottom, int z, double angle);
    // Start and end angles (degrees, counter-clockwise from the positive x axis, 0 <= a < 360)
    // of the rays from the centre of (x1, y1, x2, y2) through (x3, y3) and (x4, y4).
    static void CalcArcAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& startAngle,
                              double& endAngle);
    // The same for the eight-integer pie form, a start at 0 given as 360.
    static void CalcPieAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& startAngle,
                              double& endAngle);

    bool SupportsFullRotation() { return GetSupportsFullRotation(); }
    // Nesting depth of FrontPlaneBegin blocks.
    int FrontPlaneCount() const { return FFrontPlaneCount; }
    bool IsNoBMPGrid() { return GetIsNoBMPGrid(); }

    // The projection of this paint. Until the next paint recomputes it, a tool drawing at
    // angles it has just changed hands in a turned copy.
    const TProjection3D& GetProjection() const { return FProjection; }
    void SetProjection(const TProjection3D& projection) { FProjection = projection; }
    // Faces land where the projection puts their corners one by one, so a series may project
    // its points once and hand its faces over in batches.
    virtual bool PlacesFacesAsPoints() const { return false; }

protected:
    int FFrontPlaneCount = 0;
    // Recomputed per paint (InitWindow, then Projection) by a canvas that projects.
    TProjection3D FProjection;
};

// The implementation on the platform canvas.
class TTeeCanvas3D : public TCanvas3D {
public:
    using TCanvas3D::Arc;
    using TCanvas3D::ClipRectangle;
    using TCanvas3D::Polyline;
    using TCanvas3D::Polygon;
    using TCanvas3D::Rectangle;
    using TCanvas3D::Ellipse;
    using TCanvas3D::RoundRect;
    using TCanvas3D::MoveTo;
    using TCanvas3D::LineTo;
    using TCanvas3D::TextOut;
    using TCanvas3D::Calculate3DPosition;
    using TCanvas3D::Arrow;
    using TCanvas3D::Cube;
    using TCanvas3D::EllipseWithZ;
    using TCanvas3D::PlaneWithZ;
    using TCanvas3D::StretchDraw;

    TTeeCanvas3D();
    ~TTeeCanvas3D() override;

    TColor GetBackColor() override;
    TCanvasBackMode GetBackMode() override;
    TTeeDC GetHandle() override { return FCanvas; }
    bool GetMonochrome() override { return FMonochrome; }
    TColor GetPixel(int x, int y) override;
    bool GetSupportsFullRotation() override { return false; }
    bool GetIsNoBMPGrid() override { return false; }
    int GetTextAlign() override;
    bool GetUseBuffer() override { return FUseBuffer; }
    void SetBackColor(TColor colour) override;
    void SetBackMode(TCanvasBackMode mode) override;
    void SetMonochrome(bool value) override;
    void SetPixel(int x, int y, TColor colour) override;
    void SetTextAlign(int align) override;
    void SetUseBuffer(bool value) override;

    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void Draw(int x, int y, TGraphic* graphic) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void FillRect(const TRect& rect) override;
    void LineTo(int x, int y) override;
    void LinesTo(const TPoint* points, int count) override;
    void MoveTo(int x, int y) override;
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void StretchDraw(const TRect& rect, TGraphic* graphic) override;
    // Text at the current alignment with the current chart font's shadow, gradient or
    // picture fill and outline (ReZadozu/Text.cpp).
    void TextOut(int x, int y, const String& text) override;
    void TextOut3D(int x, int y, int z, const String& text) override;
    // angle in degrees, counter-clockwise; reduced modulo 360 keeping its sign.
    void RotateLabel(int x, int y, const String& text, double angle) override;
    void RotateLabel3D(int x, int y, int z, const String& text, double angle) override;
    // The rectangle text covers at (x, y) under the current alignment, shadow room included.
    TRect TextRectangle(int x, int y, const String& text);
    void ClipRectangle(const TRect& rect) override;
    void UnClipRectangle() override;
    void EraseBackground(const TRect& rect) override { FillRect(rect); }
    // Bands, frames and diagonal lines; the radial form through TCustomTeeGradient (ReZadozu/GradientFill.cpp).
    void GradientFill(const TRect& rect, TColor startColor, TColor endColor, TGradientDirection direction,
                      int balance, int radialX, int radialY) override;
    void Invalidate() override { FDirty = true; }
    void Polyline(const TPoint* points, int high) override;
    void Polygon(const TPoint* points, int high) override;
    void PolygonsFour(const TPoint* points, const TColor* colours, int count) override;

    TColor GetPixel3D(int x, int y, int z) override;
    bool GetSupports3DText() override { return false; }
    void SetPixel3D(int x, int y, int z, TColor colour) override;
    // Projected, then drawn by the platform canvas in one call (a thin pen's lines as one
    // stroke); a canvas deriving from this one gets the calls one by one.
    void DottedCourse3D(const TCourseStep3D* steps, int count, bool flatDots) override;
    void Calculate2DPosition(int& x, int& y, int z) override;
    TPoint Calculate3DPosition(int x, int y, int z) override;
    // Projection terms, then the off-screen bitmap: with UseBuffer the result is the bitmap's
    // rectangle at (0, 0), else bounds.
    TRect InitWindow(TCanvas* destCanvas, TView3DOptions* view, TColor backColor, bool is3D,
                     const TRect& bounds) override;
    void Projection(int maxDepth, const TRect& bounds, const TRect& rect) override;
    void ClipCube(const TRect& rect, int z0, int z1) override;
    void DisableRotation() override;
    void EnableRotation() override;
    void Surface3D(TTeeCanvasSurfaceStyle, bool, int, int, const TTeeCanvasCalcPoints&) override {}

    // Polygon of the four-point face buffer.
    virtual void PolygonFour();

    // --- off-screen buffer (ReZadozu/Buffer.cpp) -------------------------------------------
    // Copies the buffer to destCanvas at rect's corner (and clears Dirty), then draws on
    // defaultCanvas again.
    void ShowImage(TCanvas* destCanvas, TCanvas* defaultCanvas, const TRect& rect) override;
    // Repaints the kept picture when nothing changed since; false (drawing nothing) otherwise.
    bool ReDrawBitmap() override;
    // Draws into bitmap from now on. The canvas does not take it over: the lender frees it,
    // after taking it back with SetBitmap(nullptr) or DeleteBitmap. A buffer the canvas made
    // itself is freed when another bitmap replaces it.
    virtual void SetBitmap(TBitmap* bitmap);
    // Lets go of the buffer, freeing it only when the canvas made it.
    virtual void DeleteBitmap();
    virtual void TransferBitmap(int x, int y, TCanvas* canvas);
    TBitmap* Bitmap() const { return FBitmap; }
    bool OwnsBitmap() const { return FBitmap && FBitmap == FOwnBitmap.get(); }
    // While set, switching UseBuffer off keeps the bitmap.
    bool KeepBitmap = false;
    // Degrees; when not 0, rotated labels also turn their characters by it.
    double LabelOrientation = 0;

    // --- 3-D primitives (ReZadozu/Planes, _Ellipse3D, _Cube, _Cylinder, _Pyramid, _Arrow, _Pie3D) ---
    void PlaneFour3D(const TPoint* points, int z0, int z1) override;
    void PlaneWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, int z) override;
    void Plane3D(const TPoint& p0, const TPoint& p1, int z0, int z1) override;
    void RectangleWithZ(const TRect& rect, int z) override;
    void RectangleY(int left, int top, int right, int z0, int z1) override;
    void RectangleZ(int left, int top, int bottom, int z0, int z1) override;
    void TriangleWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, int z) override;
    void Triangle3D(const TPoint3D* points, const TColor* colours) override;
    void Polygon3D(const TPoint3D* points, int high) override;
    void EllipseWithZ(int left, int top, int right, int bottom, int z) override;
    void Sphere(int x, int y, int z, double radius) override;
    void Cube(int left, int right, int top, int bottom, int z0, int z1, bool darkSides) override;
    void Cylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark3D) override;
    void Cone(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark3D,
              int conePercent) override;
    void Pyramid(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool darkSides) override;
    void PyramidTrunc(const TRect& rect, int z0, int z1, int truncX, int truncZ) override;
    void Arrow(bool filled, const TPoint& from, const TPoint& to, int width, int headLength, int z,
               double bodyPercent) override;
    void Pie3D(int xc, int yc, int xRadius, int yRadius, int z0, int z1, double startAngle, double endAngle,
               bool darkSides, bool drawSides, int donutPercent, TCustomTeeGradient* gradient) override;
    // Angles in radians; arcs are drawn as chains of one-degree chords.
    void Donut(int xc, int yc, int xRadius, int yRadius, double startAngle, double endAngle,
               double holePercent) override;

    // --- projection -----------------------------------------------------------------------------
    void Calc3DPos(int& x, int& y, int z) { FProjection.Project(x, y, z); }
    void Calc3DPoint(TPoint& point, int x, int y, int z);
    // Fractional inputs; when the projection is off the point is left as it is.
    void Calc3DPoint(TPoint& point, double x, double y, int z) { FProjection.Project(point, x, y, z); }
    void Calc3DTPoint(TPoint& point, int z) { FProjection.Project(point.X, point.Y, z); }
    void Calc3DTPoint3D(const TPoint3D& p, TPoint& point);

    // Extra offsets added to the rotation centre; 0 unless a user of the canvas sets them.
    TRotationCenter RotationCenter;

    // True for this class, and for a subclass only when it keeps the faces' and the points'
    // placing.
    bool PlacesFacesAsPoints() const override;
    bool Dirty() const { return FDirty; }

protected:
    TPoint FFourPoints[4];

    // Buffer state.
    TBitmap* FBitmap = nullptr;            // drawn into; FOwnBitmap or a lent one
    std::unique_ptr<TBitmap> FOwnBitmap;  // made by InitWindow
    bool FMonochrome = false;
    TCanvas* FDestCanvas = nullptr;       // the destination of the last InitWindow
    // The buffer part of InitWindow.
    TRect InitBuffer(TCanvas* destCanvas, const TRect& bounds);
    void Unbind(TBitmap* bitmap);
    bool FUseBuffer = true;
    bool FDirty = true;

    bool FWas3D = false;  // saved by DisableRotation
};

// Antialiasing quality of rotated labels.
extern TFontQuality TeeFontAntiAlias;

// Clipping of a bare platform canvas, sharing the unit's saved region.
void ClipCanvas(TCanvas* canvas, const TRect& rect);
void UnClipCanvas(TCanvas* canvas);
void ClipEllipse(TTeeCanvas* canvas, const TRect& rect);
void ClipRoundRectangle(TTeeCanvas* canvas, const TRect& rect, int size);
void ClipPolygon(TTeeCanvas* canvas, const TPoint* points, int high, int num);

// Colour shading: each channel minus / plus quantity, saturating; system colours resolved.
TColor ApplyDark(TColor colour, int quantity);
TColor ApplyBright(TColor colour, int quantity);
inline constexpr int DarkColorQuantity = 64;
inline constexpr int DarkerColorQuantity = 128;
// Sides of a drawn cylinder or cone (at least 3 are used), and the narrow end of a cone in
// percent of its base when Cone is given 0.
extern int TeeNumCylinderSides;
extern int TeeDefaultConePercent;

// The default chart font, read once from the message catalogue at unit start-up (a later
// translation does not change the fonts already described by it) and cleared at shut-down.
extern String GetDefaultFontName;
extern int GetDefaultFontSize;
// Fills the two variables above from the catalogue; run by the unit's start-up.
void TeeInitDefaultFont();
