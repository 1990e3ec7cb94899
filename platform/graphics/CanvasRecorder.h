#pragma once
// A canvas bound to a recorder hands it every drawing call instead of drawing (metafiles).

#include <memory>
#include <vector>

#include "platform/graphics/Canvas.h"

class TGraphic;

enum class TCanvasOpCode : uint8_t {
    MoveTo, LineTo, Polyline, PolyBezier, Polygon, Rectangle, Ellipse, RoundRect, Arc, Pie, Chord,
    FillRect, FrameRect, DrawFocusRect, InvertRect, SetPixel, TextOut, TextRect, StretchDraw, PatBlt,
    SelectClipRgn, ExtSelectClipRgn, BeginPath, EndPath, AbortPath, CloseFigure, FillPath, StrokePath,
    StrokeAndFillPath, WidenPath, SelectClipPath,
    Last = SelectClipPath
};

struct TCanvasOp {
    TCanvasOp() = default;
    TCanvasOp(TCanvasOpCode code, std::vector<int> args = {}) : Code(code), I(std::move(args)) {}
    TCanvasOpCode Code = TCanvasOpCode::MoveTo;
    std::vector<int> I;             // integer arguments in the method's order
    std::vector<TPoint> P;          // point lists
    String Text;
    std::shared_ptr<TBitmap> Image;  // pictures drawn (kept as bitmaps)
    TRegion Rgn;
};

class TCanvasRecorder {
public:
    virtual ~TCanvasRecorder() = default;
    // c gives the state the call is drawn with (pen, brush, font, text and back settings).
    virtual void Record(const TCanvas& c, TCanvasOp op) = 0;
};
