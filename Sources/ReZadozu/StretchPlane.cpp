// A picture laid onto a plane of chart space, one projected quadrilateral per pixel.
#include <memory>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

// Draws each bitmap pixel as a filled quadrilateral whose corners are projected from the given
// plane at depth z. Grid lines come from dividing rect by the bitmap's size, and quads that miss
// the canvas bounds are skipped. Pen and brush keep the styles set here after the call.
void TCanvas3D::StretchDraw(const TRect& rect, TGraphic* graphic, int z, TCanvas3DPlane plane) {
    FPen->SetStyle(psClear);
    if (!graphic) return;
    // Owns the converted bitmap until return; a graphic that is already a TBitmap is used directly
    // and changed to pf24bit in place.
    std::unique_ptr<TBitmap> copy;
    TBitmap* bitmap = dynamic_cast<TBitmap*>(graphic);
    if (bitmap) {
        bitmap->SetPixelFormat(pf24bit);
    } else {
        copy = graphic->ToBitmap();
        bitmap = copy.get();
        if (!bitmap) return;
        bitmap->SetPixelFormat(pf24bit);
    }
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (w == 0 || h == 0) return;
    // Subtracting as doubles avoids integer overflow; a reversed rect gives negative steps and so
    // a mirrored picture.
    const double dx = (double(rect.Right) - rect.Left) / w, dy = (double(rect.Bottom) - rect.Top) / h;

    auto project = [&](int u, int v) {
        switch (plane) {
            // z is the fixed coordinate: cpX runs columns along depth, cpY runs rows along depth.
            case cpX: return Calculate3DPosition(z, v, u);
            case cpY: return Calculate3DPosition(u, z, v);
            default: return Calculate3DPosition(u, v, z);
        }
    };
    // A picture stretched far past the canvas sends only the pixels that land on it.
    auto reaches = [b = Bounds()](const TPoint* q) {
        // With no bounds to test against, every quad is drawn.
        if (b.IsEmpty()) return true;
        const TRect box = PointsBox(q, 4);
        return box.Right >= b.Left && box.Left < b.Right && box.Bottom >= b.Top && box.Top < b.Bottom;
    };
    std::vector<int> gridX(size_t(w) + 1);
    // Each edge is computed from rect.Left, so rounding never accumulates and neighbours share
    // edges: width 10 over 3 pixels gives offsets 0, 3, 7, 10.
    for (int c = 0; c <= w; ++c) gridX[c] = AddSat(rect.Left, RoundNearest64(c * dx));
    // Every pixel is filled: the device's own brush on the platform draws solid.
    FBrush->SetStyle(bsSolid);
    for (int r = 0; r < h; ++r) {
        const int y0 = AddSat(rect.Top, RoundNearest64(r * dy));
        const int y1 = AddSat(rect.Top, RoundNearest64((r + 1) * dy));
        const uint8_t* row = bitmap->ScanLine(r);
        TPoint quad[4];
        quad[0] = project(gridX[0], y0);
        quad[3] = project(gridX[0], y1);
        for (int c = 0; c < w; ++c) {
            quad[1] = project(gridX[c + 1], y0);
            quad[2] = project(gridX[c + 1], y1);
            if (reaches(quad)) {
                FBrush->SetColor(TColor(PixelColorAt(row + kPixelBytes * c)));
                Polygon(quad, 3);
            }
            // The right edge becomes the next left edge, even after a skipped quad, so each column
            // projects only two new corners.
            quad[0] = quad[1];
            quad[3] = quad[2];
        }
    }
}
