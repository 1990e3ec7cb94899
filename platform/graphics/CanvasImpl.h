#pragma once
// Private state of TCanvas shared by its topic files.

#include <initializer_list>
#include <vector>

#include "platform/graphics/CanvasInternal.h"
#include "platform/graphics/CanvasRecorder.h"

struct TCanvas::Impl {
    bool HasClip = false;
    TRegion Clip;  // device coordinates
    // Path recorder: figures of vertices in device coordinates (pixel corners).
    bool PathRecording = false;
    bool PathReady = false;
    bool PathWinding = false;  // widened paths fill by winding
    std::vector<std::vector<TPointF>> Figures;
    std::vector<bool> Closed;
    int64_t DashStep = 0;  // dash position carried from one LineTo to the next
    // What a thin line needs of the pen, worked out again only after the pen changes: a fast
    // line is a million LineTo calls with one pen.
    bool ThinPenKnown = false;
    bool ThinPenSolid = false;  // solid copy pen: pixels written straight in
    uint32_t ThinPenColor = 0;
};

// Helpers of the canvas's topic files (device coordinates unless said otherwise).
namespace canvas_detail {
// Inline: every point of every shape passes through them.
inline int DevX(const TCanvas& c, int x) { return ClampCoord(static_cast<int64_t>(x) + c.GetViewportOrg().X); }
inline int DevY(const TCanvas& c, int y) { return ClampCoord(static_cast<int64_t>(y) + c.GetViewportOrg().Y); }
TRect DeviceBounds(const TSurface& s);
// The pixels a pen of width > 1 covers along a polyline (round joins, caps per pen).
void WideStroke(const std::vector<TPointF>& pts, bool closed, const TPen& pen, int yMin, int yMax, TSpanRows& out);
// The pen's width as drawn: at least 1, at most the coordinate limit (so box edges plus the
// width stay far from the int range).
int DrawnPenWidth(const TPen& pen);
// Pixel centre of a wide pen's point (even widths sit on the pixel corner).
TPointF PenPoint(int x, int y, int width);
// Records an operation when the canvas has a recorder; true when it did. The second form builds
// the operation only then: most canvases record nothing, and some callers run per pixel.
bool Record(TCanvas& c, TCanvasOp op);
bool Record(TCanvas& c, TCanvasOpCode code, std::initializer_list<int> args = {});
// Adds a figure to the path being recorded; true when a path is being recorded.
bool AddToPath(TCanvas& c, std::vector<TPointF> figure, bool closed);
}  // namespace canvas_detail
