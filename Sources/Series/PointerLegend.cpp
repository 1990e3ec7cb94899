// The legend symbol of a series drawn with pointers.
#include <algorithm>
#include <cstdint>

#include "Sources/Series.h"

// Draws one pointer in the middle of a legend cell, at the pointer's own size or smaller when the
// cell is tight. A null pointer, or one without a parent panel, draws nothing. The chart's legend
// symbol pen, when set, overrides the drawPen argument.
void TeePointerDrawLegend(TSeriesPointer* pointer, TColor color, const TRect& rect, bool drawPen,
                          TSeriesPointerStyle style) {
    TCustomTeePanel* panel = pointer ? pointer->GetParent() : nullptr;
    if (!panel) return;
    TCanvas3D* canvas = panel->Canvas();
    pointer->PrepareCanvas(canvas, color);
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(panel); chart && chart->LegendSymbolPen) {
        canvas->AssignVisiblePen(chart->LegendSymbolPen);
        drawPen = chart->LegendSymbolPen->GetVisible();
    }
    // 64-bit so that extreme rectangles cannot overflow; the results fit again once limited.
    const int64_t width = int64_t(rect.Right) - rect.Left, height = int64_t(rect.Bottom) - rect.Top;
    // With a pen the half size is a third of the cell, so a width of 30 allows 10; without one it
    // allows 16.
    const int64_t halfX = drawPen ? width / 3 : width / 2 + 1;
    const int64_t halfY = drawPen ? height / 3 : height / 2 + 1;
    const int h = int(std::min<int64_t>(halfX, pointer->GetHorizSize()));
    const int v = int(std::min<int64_t>(halfY, pointer->GetVertSize()));
    const int x = int((int64_t(rect.Left) + rect.Right) / 2), y = int((int64_t(rect.Top) + rect.Bottom) / 2);
    pointer->DrawPointer(canvas, false, x, y, h, v, color, style);
}
