#pragma once
// The platform's device context as an object: a canvas draws into a TBitmap's pixels
// with the platform's pixel rules (thin lines leave out their end point, shapes exclude
// their right and bottom edges, polygons fill even-odd, pen modes apply to strokes and
// shape fills). A canvas without a bitmap measures text and records nothing.
// There is no handle: every device-context call of the platform is a method here.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"

class TBitmap;
class TGraphic;
class TCanvasRecorder;
struct TDeviceCaps;
struct TCanvasMapping;

// Mapping modes (SetMapMode).
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Text alignment flags (SetTextAlign).
constexpr int TA_NOUPDATECP = 0;
constexpr int TA_UPDATECP = 1;
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// Background modes (SetBkMode).
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of block transfers (CopyMode, BitBlt, PatBlt).
using TCopyMode = uint32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// Text metrics of the selected font (GetTextMetrics).
struct TTextMetric {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };

// A point of TCanvas::DottedLines: a one-pixel dot at Dot in Colour (none for clNone), and where
// the line through the points passes; Joined draws the line to it from the point before.
struct TDottedPoint {
    TPoint Dot;
    TPoint Line;
    TColor Colour = clNone;
    bool Joined = false;
};

class TCanvas : public TPersistent {
    WT_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The drawing attributes; changing them takes effect at the next call. Changing the
    // brush also sets the back mode (opaque for a solid brush, transparent otherwise) and the
    // back colour (the brush colour), as selecting a brush does on the platform; SetBkMode and
    // SetBkColor afterwards override that. Changing the font sets the text colour.
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }
    void SetPen(TPen* v) { FPen->Assign(v); }
    void SetBrush(TBrush* v) { FBrush->Assign(v); }
    void SetFont(TFont* v) { FFont->Assign(v); }

    // Raised around every drawing call (the platform's Changing/Changed).
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // No-ops: a canvas belongs to one thread.
    void Lock() {}
    void Unlock() {}
    bool TryLock() { return true; }
    int LockCount() const { return 0; }
    void Refresh() {}
    bool HandleAllocated() const { return true; }

    // --- lines and shapes -------------------------------------------------------------
    TPoint GetPenPos() const { return FPenPos; }
    void SetPenPos(TPoint p) { FPenPos = p; }
    void MoveTo(int x, int y);
    // From the current position to (x, y), leaving out (x, y) for thin pens.
    void LineTo(int x, int y);
    // LineTo through each point in turn, pixel for pixel; a thin pen's run is one stroke.
    void PolylineTo(const TPoint* points, int count);
    // MoveTo(x, y0) and LineTo(x, y1) for each x in turn, pixel for pixel; a thin solid pen
    // writes them row by row, so that many tall lines walk the memory once.
    void VertLines(const int* xs, int count, int y0, int y1);
    // For each point in turn SetPixel at its dot, then, when joined, MoveTo the point before
    // and LineTo it, pixel for pixel; a thin pen's lines and the dots are one stroke.
    void DottedLines(const TDottedPoint* points, int count);
    void Polyline(const TPoint* points, int count);
    void Polyline(const std::vector<TPoint>& p) { Polyline(p.data(), static_cast<int>(p.size())); }
    // Cubic Bezier segments: 1 + 3n points.
    void PolyBezier(const TPoint* points, int count);
    void PolyBezier(const std::vector<TPoint>& p) { PolyBezier(p.data(), static_cast<int>(p.size())); }
    // Filled with the brush (even-odd unless SetPolyFillMode(WINDING)), outlined with the pen.
    void Polygon(const TPoint* points, int count);
    void Polygon(const std::vector<TPoint>& p) { Polygon(p.data(), static_cast<int>(p.size())); }
    // Polygons of four points each in turn, the brush given each one's colour first (none:
    // the brush as it is): the pixels and the state of SetColor and Polygon for each. After
    // each, after(its index) when given, which may draw over it but leaves pen, brush and
    // clip as it found them.
    void PolygonsFour(const TPoint* points, const TColor* colours, int count,
                      const std::function<void(int)>& after = {});
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // Elliptic arc of the box, counter-clockwise from the ray through (x3, y3) to the ray
    // through (x4, y4); Pie adds the two radii, Chord the closing line; both fill.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Brush only, no outline, no pen mode.
    void FillRect(const TRect& r);
    // One-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    // The platform's dotted focus rectangle, drawn by inverting (twice restores).
    void DrawFocusRect(const TRect& r);
    void InvertRect(const TRect& r);
    int GetPolyFillMode() const { return FPolyFillMode; }
    void SetPolyFillMode(int mode) { FPolyFillMode = mode == WINDING ? WINDING : ALTERNATE; }

    // --- pixels ---------------------------------------------------------------------
    // CLR_INVALID outside the bitmap or the clip region.
    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);  // clipped; system colours resolved
    TColor Pixels(int x, int y) const { return GetPixel(x, y); }

    // --- text -------------------------------------------------------------------------
    // Draws at (x, y) as the alignment flags say, in the text colour, with a box in the back
    // colour when the back mode is opaque; rotated by the font's orientation. No antialiasing.
    // Moves the pen position to the end of the text, like the platform.
    void TextOut(int x, int y, const String& text);
    // Text clipped to r; with a non-clear brush r is filled with the back colour first.
    void TextRect(const TRect& r, int x, int y, const String& text);
    int TextWidth(const String& text) const;
    int TextHeight(const String& text) const;
    TSize TextExtent(const String& text) const;
    TTextMetric GetTextMetrics() const;
    int GetTextAlign() const { return FTextAlign; }
    void SetTextAlign(int flags) { FTextAlign = flags; }
    int GetBkMode() const { return FBkMode; }
    void SetBkMode(int mode) { FBkMode = mode == OPAQUE ? OPAQUE : TRANSPARENT; }
    TColor GetBkColor() const { return FBkColor; }
    void SetBkColor(TColor c) { FBkColor = ColorToRGB(c); }
    TColor GetTextColor() const { return FTextColor; }
    void SetTextColor(TColor c) { FTextColor = ColorToRGB(c); }
    // Extra pixels after every character.
    int GetTextCharacterExtra() const { return FCharExtra; }
    void SetTextCharacterExtra(int extra) { FCharExtra = extra; }
    // GM_ADVANCED lets text turn its characters by the font's character orientation apart
    // from the line; GM_COMPATIBLE (the default) turns them with the line. Returns the
    // previous mode, or 0 (and changes nothing) for an unknown one.
    int GetGraphicsMode() const { return FGraphicsMode; }
    int SetGraphicsMode(int mode);

    // --- pictures and block transfers ---------------------------------------------------
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& r, TGraphic* graphic);  // nearest neighbour
    // Copies source's srcRect into dest, scaled, with CopyMode.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& srcRect);
    TCopyMode GetCopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode v) { FCopyMode = v; }
    void BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, TCopyMode rop);
    // Pattern fills: cmPatCopy, cmPatInvert, cmDstInvert, cmBlackness, cmWhiteness.
    void PatBlt(int x, int y, int w, int h, TCopyMode rop);

    // --- clipping -----------------------------------------------------------------------
    // Copy of the clip region; false (and out emptied) when there is none.
    bool GetClipRgn(TRegion& out) const;
    // nullptr removes clipping; otherwise a copy becomes the clip region.
    void SelectClipRgn(const TRegion* rgn);
    // Combines rgn with the current clipping (none counts as the whole surface for RGN_AND,
    // RGN_DIFF and RGN_XOR). Returns the resulting region kind.
    int ExtSelectClipRgn(const TRegion& rgn, int mode);
    int IntersectClipRect(const TRect& r);
    int ExcludeClipRect(const TRect& r);
    TRect GetClipBox() const;  // the bitmap's rectangle when not clipped
    bool PtVisible(int x, int y) const;
    bool RectVisible(const TRect& r) const;
    // Rectangle of ClipRect as the platform reports it (the clip box).
    TRect ClipRect() const { return GetClipBox(); }

    // --- paths ----------------------------------------------------------------------------
    // Between BeginPath and EndPath the shape, line and text calls record outlines instead of
    // drawing; FillPath, StrokePath, StrokeAndFillPath and SelectClipPath consume the path.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    bool InPath() const;
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    // Turns the path into its outline stroked with the current pen.
    void WidenPath();
    bool SelectClipPath(int mode);
    TRegion PathToRegion();

    // --- coordinates ----------------------------------------------------------------------
    // Offset added to every logical coordinate (the platform's viewport origin).
    TPoint GetViewportOrg() const { return FOrigin; }
    void SetViewportOrg(TPoint p) { FOrigin = p; }
    TPoint GetBrushOrg() const { return FBrushOrg; }
    void SetBrushOrg(TPoint p) { FBrushOrg = p; }

    // Mapping modes: MM_TEXT draws logical units as pixels (plus the viewport origin); with
    // MM_ANISOTROPIC (or MM_ISOTROPIC, which keeps both scales equal, the smaller one) a
    // logical point p lands at (p - window origin) * viewport extent / window extent +
    // viewport origin, and pen widths (but width 0, always one pixel), font heights and
    // corner sizes scale along. Clip regions stay in pixels (IntersectClipRect and
    // ExcludeClipRect take logical units).
    // Every setter returns the previous value.
    int GetMapMode() const;
    int SetMapMode(int mode);
    TSize GetWindowExt() const;
    TSize SetWindowExt(TSize ext);   // a 0 component is ignored (the call fails)
    TSize GetViewportExt() const;
    TSize SetViewportExt(TSize ext); // likewise
    TPoint GetWindowOrg() const;
    TPoint SetWindowOrg(TPoint org);
    TPoint LPtoDP(TPoint p) const;
    TPoint DPtoLP(TPoint p) const;

    // The device the canvas draws for (a printer's page); none answers as the screen.
    const TDeviceCaps* GetDevice() const { return FDevice.get(); }
    void SetDevice(std::shared_ptr<const TDeviceCaps> caps) { FDevice = std::move(caps); }

    // The bitmap drawn into (none for a measuring canvas).
    TBitmap* GetBitmap() const { return FTarget; }

    // Internal: binds the canvas to a bitmap's pixels (done by TBitmap) and to a recorder
    // (done by TMetafileCanvas).
    void BindBitmap(TBitmap* target) { FTarget = target; }
    void BindRecorder(TCanvasRecorder* recorder) { FRecorder = recorder; }
    TCanvasRecorder* GetRecorder() const { return FRecorder; }

    void Changing();
    void Changed();

    struct Impl;  // opaque drawing state

private:
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TBitmap* FTarget = nullptr;
    TCanvasRecorder* FRecorder = nullptr;
    std::unique_ptr<Impl> FImpl;
    TPoint FPenPos;
    TPoint FOrigin;
    TPoint FBrushOrg;
    std::shared_ptr<TCanvasMapping> FMapping;
    std::shared_ptr<const TDeviceCaps> FDevice;
    int FTextAlign = TA_LEFT | TA_TOP;
    int FBkMode = OPAQUE;
    TColor FBkColor = clWhite;
    TColor FTextColor = clBlack;
    int FCharExtra = 0;
    int FGraphicsMode = GM_COMPATIBLE;
    int FPolyFillMode = ALTERNATE;
    TCopyMode FCopyMode = cmSrcCopy;

    friend class TCanvasAccess;
};

// Optional system functions the drawing layer looks up at run time. This platform has
// none of them: the lookup gives nullptr / false so the callers' fallbacks run.
void* GetOptionalSystemFunction(const String& library, const String& name);
bool HasOptionalSystemFunction(const String& name);
