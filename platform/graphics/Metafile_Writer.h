#pragma once
// Private to the metafile sources: turns recorded canvas operations into the platform's
// drawing calls with their object state, selecting pens, brushes and fonts and setting
// modes only when they change. The enhanced and placeable formats supply the records.

#include <optional>

#include "platform/graphics/Metafile_Gdi.h"

namespace metafile_detail {

enum class TShapeKind { Rectangle, Ellipse };
enum class TArcKind3 { Arc, Pie, Chord };
enum class TPolyKind { Polyline, PolyBezier, Polygon };
enum class TPathCall { Begin, End, Abort, CloseFigure, Fill, Stroke, StrokeAndFill, Widen };

class TGdiWriter {
public:
    virtual ~TGdiWriter() = default;
    void Run(const TMetafileData& d);

protected:
    // Object and mode records.
    virtual void EmitPen(const TGdiPen& p) = 0;
    virtual void EmitBrush(const TGdiBrush& b) = 0;
    virtual void EmitFont(const TGdiFont& f) = 0;
    virtual void EmitRop2(int rop2) = 0;
    virtual void EmitBkMode(int mode) = 0;
    virtual void EmitBkColor(uint32_t c) = 0;
    virtual void EmitTextColor(uint32_t c) = 0;
    virtual void EmitTextAlign(int flags) = 0;
    virtual void EmitPolyFill(int mode) = 0;
    // Drawing records.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Poly(TPolyKind kind, const std::vector<TPoint>& p) = 0;
    virtual void Shape(TShapeKind kind, const TRect& r) = 0;
    virtual void RoundRect(const TRect& r, int cw, int ch) = 0;
    virtual void ArcShape(TArcKind3 kind, const TRect& r, TPoint start, TPoint end) = 0;
    virtual void Pixel(int x, int y, uint32_t c) = 0;
    virtual void Text(int x, int y, const String& text, int options, const TRect& r, const TMetaState& s) = 0;
    virtual void Image(const TRect& r, const TBitmap& b) = 0;
    virtual void PatBlt(int x, int y, int w, int h, uint32_t rop) = 0;
    // nullptr with RGN_COPY removes the clipping.
    virtual void Clip(const TRegion* rgn, int mode) = 0;
    virtual void ClipPath(int mode) = 0;
    virtual void Path(TPathCall call) = 0;

    // The writer forgets the selected objects and modes (after a restore of the state).
    void ForgetState();

private:
    void Do(const TMetaRecord& rec);
    void UsePen(const TGdiPen& p);
    void UseBrush(const TGdiBrush& b);
    void UseRop2(int r);
    void UseBack(const TMetaState& s);
    void UseShape(const TMetaState& s);  // pen, brush, pen mode, back and fill modes
    std::optional<TGdiPen> FPen;
    std::optional<TGdiBrush> FBrush;
    std::optional<TGdiFont> FFont;
    std::optional<int> FRop2, FBkMode, FTextAlign, FPolyFill;
    std::optional<uint32_t> FBkColor, FTextColor;
};

}  // namespace metafile_detail
