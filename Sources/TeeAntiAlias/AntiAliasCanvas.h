#pragma once
// A 3-D canvas that smooths the edges of lines, arcs, ellipses, pies, donuts, polygons and
// rounded rectangles it draws into the chart's off-screen buffer. It does not measure pixel
// coverage: each step along a line or curve mixes the pen colour into the two pixels that
// straddle it, each by its share of the distance. Fills and everything else are the ordinary
// canvas' own; a shape is filled with the pen off and then outlined by the smoothing
// rasterisers.

#include <algorithm>
#include <array>
#include <optional>

#include "Sources/ReZadozu.h"
#include "platform/graphics/RowClip.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

enum TAntiAlias : uint8_t { aaYes, aaNo };
inline const TEnumInfo TAntiAliasInfo{"TAntiAlias", {"aaYes", "aaNo"}};

class TAntiAliasTool;

class TAntiAliasCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Arc;
    using TTeeCanvas3D::Ellipse;
    using TTeeCanvas3D::LineTo;
    using TTeeCanvas3D::MoveTo;
    using TTeeCanvas3D::Polygon;
    using TTeeCanvas3D::Polyline;
    using TTeeCanvas3D::RoundRect;

    TAntiAliasCanvas() = default;
    // Clears the reference of the tool that made it, when that still names this canvas.
    ~TAntiAliasCanvas() override;

    TAntiAlias GetAntiAlias() const { return FAntiAlias; }
    // Repaints the view on a change.
    void SetAntiAlias(TAntiAlias value);
    // Smoothing applies: aaYes, not drawing into a metafile, and drawing into the buffer.
    bool Active() const { return FActive; }
    // Active: in mode aaNo, without the buffer or into a metafile the canvas draws as the
    // ordinary one does.
    bool AntiAliasing() const override { return FActive; }
    // The tool that made the canvas; cleared when the tool goes and the canvas stays.
    TAntiAliasTool* Tool = nullptr;

    // Faces and points are placed by the ordinary canvas' projection.
    bool PlacesFacesAsPoints() const override { return true; }
    void SetUseBuffer(bool value) override;
    void SetBitmap(TBitmap* bitmap) override;
    TRect InitWindow(TCanvas* destCanvas, TView3DOptions* view, TColor backColor, bool is3D,
                     const TRect& bounds) override;
    void AssignVisiblePenColor(TPen* pen, TColor colour) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    // Line by line while smoothing.
    void LinesTo(const TPoint* points, int count) override;
    void Polyline(const TPoint* points, int high) override;
    void Polygon(const TPoint* points, int high) override;
    // Polygon by polygon while smoothing.
    void PolygonsFour(const TPoint* points, const TColor* colours, int count) override;
    void GradientFill(const TRect& rect, TColor startColor, TColor endColor, TGradientDirection direction,
                      int balance, int radialX, int radialY) override;

    // Counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4); an end at or
    // before the start goes round once more.
    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    // Degrees, counter-clockwise from the positive x axis; nothing when end <= start.
    void Arc(int left, int top, int right, int bottom, double startAngle, double endAngle) override;
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Donut(int xc, int yc, int xRadius, int yRadius, double startAngle, double endAngle,
               double holePercent) override;

    // The pen colour mixed into pixel (x, y), keeping the share Weight1 (Weight2) of the old
    // colour. Nothing outside the clip, the buffer, its first row or its first column.
    void BlendColor1(int x, int y);
    void BlendColor2(int x, int y);
    float Weight1 = 0;
    float Weight2 = 0;

    // The on/off pattern of the current pen along the major coordinate, index = coordinate
    // mod 8; solid when every pixel is on.
    using TPenDots = std::array<bool, 8>;
    void GetPenDots(TPenDots& dots, bool& solid) const;
    static bool DotAt(const TPenDots& dots, int coordinate) { return dots[size_t(coordinate & 7)]; }

private:
    TAntiAlias FAntiAlias = aaYes;
    bool FActive = false;
    TPoint FPenPos;
    TRGB FPenRGB;
    TColor FSavedColor = clBlack;
    bool FSmallDots = false;
    TPenStyle FPenStyle = psSolid;
    int FPenWidth = 1;
    TRGBArray FLines;
    int FLinesWidth = 0;
    // Where the pixels of one operation go: the buffer's rows when the canvas draws into its
    // buffer (Rows empty otherwise: through the platform canvas), and the columns a loop
    // along x or y needs to visit at all.
    struct TTarget {
        TRGB* const* Rows = nullptr;
        int Width = 0;
        int Height = 0;
        TPoint Origin;
        TRect Visible;
        bool AllVisible = false;
    };
    TTarget FTarget;
    TBoxInClip FBoxInClip;
    // While a shape is outlined: the area FTarget was prepared for, which serves each of its
    // lines (empty otherwise).
    TRect FShapeArea;

    friend class TSmoothingOff;

    void Recompute();
    // The smoothing rasterisers run (not for XOR feedback, which must erase itself).
    bool Smoothing() const;
    // FTarget and the pen colour bytes (from the saved colour) for an operation that touches
    // pixels within area only.
    void Prepare(const TRect& area);
    // Prepare for a line, unless the shape being outlined was prepared for an area holding it.
    void PrepareLine(const TRect& area);
    // The box from (x0, y0) to (x1, y1), corners included, widened by margin.
    static TRect Around(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int margin) {
        return {ClampToInt(std::min(x0, x1) - margin), ClampToInt(std::min(y0, y1) - margin),
                ClampToInt(std::max(x0, x1) + margin + 1), ClampToInt(std::max(y0, y1) + margin + 1)};
    }
    // Within the clip (the platform's visibility test).
    bool Visible(int x, int y) const;
    // The pen colour mixed in by weight w: the rule of BlendColor1 and BlendColor2.
    void Blend(int x, int y, float w);
    // Pixel (x, y) in the saved colour, within the buffer and the clip.
    void Plot(int x, int y);

    // The fill by the ordinary canvas with the pen off, then the outline by the smoothing
    // operations: in the pen colour, or, when the pen does not draw, in the brush colour with a
    // thin solid pen (none for a clear brush). Pen and saved colour are restored after.
    template <class Fill, class Outline> void Outlined(bool penDraws, const Fill& fill, const Outline& outline);
    void SmoothLine(TPoint from, TPoint to);
    // The pixels of area (FTarget prepared for it) lie inside the clip and the buffer less
    // its first row and column, in canvas and in buffer coordinates, and its last column
    // (a pixel is read with the byte after it): written straight into the rows.
    bool InBuffer(const TRect& area) const;
    // The steps and end points of a line (FTarget prepared for it), into the rows when
    // inBuffer names such an area holding the line.
    void SmoothSteps(TPoint from, TPoint to, const TRect* inBuffer, const TPenDots& dots, bool solid);
    // Steps first..end - 1 along x (alongX) or y, b across the line before the first, each
    // pixel tested on its own.
    void CheckedSteps(int64_t first, int64_t end, float b, float g, bool alongX, const TPenDots& dots, bool solid);
    // MoveTo the first point, LineTo each further one and back to the first.
    void ClosedOutline(const TPoint* points, int high);
    void WideLine(int x, int y, int width);
    // One quarter piece of the angle arc (degrees, within one quadrant).
    void ArcPiece(int cx, int cy, int rx, int ry, double s, double b);
    // Half axes a, b; the left and upper images mirror about low, the right and lower ones
    // about high (one pixel further for an even span).
    void SmoothEllipse(TPoint low, TPoint high, int a, int b);
    void EllipsePoint(TPoint low, TPoint high, int x, int y, bool minorStepped);
};

// Smoothing switched off for a scope (inner lines of wide pens, gradients).
class TSmoothingOff : public TSavedValue<bool> {
public:
    explicit TSmoothingOff(TAntiAliasCanvas* canvas) : TSavedValue(canvas->FActive, false) {}
};
