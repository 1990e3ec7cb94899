// The off-screen bitmap of TTeeCanvas3D: a chart is composed in it and shown with one
// block transfer; an unchanged chart is shown again without drawing.
#include <algorithm>
#include <cstring>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapLimits.h"

TTeeCanvas3D::TTeeCanvas3D() = default;

TTeeCanvas3D::~TTeeCanvas3D() {
    // The destination may be gone before its canvas: nothing is drawn any more, so the
    // canvas binds to nothing rather than back to it.
    SetCanvas(nullptr);
    DeleteBitmap();
}

TRect TTeeCanvas3D::InitBuffer(TCanvas* destCanvas, const TRect& bounds) {
    FDestCanvas = destCanvas;
    if (!FUseBuffer) {
        SetCanvas(destCanvas);
        return bounds;
    }
    int w = 0, h = 0;
    RectSize(bounds, w, h);
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (!FBitmap) {
        FOwnBitmap = std::make_unique<TBitmap>();
        FOwnBitmap->SetIgnorePalette(true);
        FBitmap = FOwnBitmap.get();
    }
    // Larger than the bitmap it is shown on, or than any bitmap: the part that can be shown,
    // from the top left; the chart keeps its size and is drawn cut at the buffer's edges.
    int bw = w, bh = h;
    if (const TBitmap* shown = destCanvas ? destCanvas->GetBitmap() : nullptr; shown && shown->GetWidth() > 0) {
        bw = std::min(bw, shown->GetWidth());
        bh = std::min(bh, shown->GetHeight());
    }
    FitBitmapSize(bw, bh);
    // Same size: the bitmap is reused with what it holds.
    TeeSetBitmapSize(FBitmap, bw, bh);
    TCanvas* canvas = FBitmap->Canvas();
    canvas->OnChange = nullptr;
    canvas->OnChanging = nullptr;
    SetCanvas(canvas);
    return {0, 0, w, h};
}

// A canvas drawing into a bitmap that goes away draws on its destination from then on.
void TTeeCanvas3D::Unbind(TBitmap* bitmap) {
    if (bitmap && FCanvas && FCanvas == bitmap->Canvas()) SetCanvas(FDestCanvas);
}

void TTeeCanvas3D::SetBitmap(TBitmap* bitmap) {
    if (bitmap == FBitmap) return;
    FBitmap = bitmap;
    if (FOwnBitmap && FOwnBitmap.get() != bitmap) {
        Unbind(FOwnBitmap.get());
        FOwnBitmap.reset();
    }
}

void TTeeCanvas3D::DeleteBitmap() {
    Unbind(FBitmap);
    FBitmap = nullptr;
    FOwnBitmap.reset();
}

namespace {

// The picture's rows copied straight into a plain bitmap canvas (no clipping, mapping,
// offset or recording); false when the general block transfer is needed. A clean chart is
// shown again this way, so a repaint costs one copy of the pixels.
bool CopyRows(TBitmap* from, TCanvas* dest, int x, int y) {
    TBitmap* to = dest->GetBitmap();
    TRegion clip;
    if (!to || to == from || dest->GetRecorder() || dest->GetMapMode() != MM_TEXT ||
        !(dest->GetViewportOrg() == TPoint{}) || dest->GetClipRgn(clip))
        return false;
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + from->GetWidth(), to->GetWidth());
    const int64_t y1 = std::min<int64_t>(int64_t(y) + from->GetHeight(), to->GetHeight());
    if (x0 >= x1 || y0 >= y1) return true;
    dest->Changing();
    for (int64_t row = y0; row < y1; ++row)
        std::memcpy(to->ScanLine(int(row)) + x0 * kPixelBytes, from->ScanLine(int(row - y)) + (x0 - x) * kPixelBytes,
                    size_t(x1 - x0) * kPixelBytes);
    dest->Changed();
    return true;
}

}  // namespace

void TTeeCanvas3D::TransferBitmap(int x, int y, TCanvas* canvas) {
    if (!FBitmap || !canvas) return;
    if (CopyRows(FBitmap, canvas, x, y)) return;
    canvas->BitBlt(x, y, FBitmap->GetWidth(), FBitmap->GetHeight(), FBitmap->Canvas(), 0, 0, cmSrcCopy);
}

void TTeeCanvas3D::ShowImage(TCanvas* destCanvas, TCanvas* defaultCanvas, const TRect& rect) {
    if (FUseBuffer && FBitmap) {
        TransferBitmap(rect.Left, rect.Top, destCanvas);
        FDirty = false;
    }
    SetCanvas(defaultCanvas);
}

bool TTeeCanvas3D::ReDrawBitmap() {
    if (FDirty || !FBitmap) return false;
    TransferBitmap(0, 0, FCanvas);
    return true;
}

void TTeeCanvas3D::SetUseBuffer(bool value) {
    if (FUseBuffer == value) return;
    FUseBuffer = value;
    if (!FBitmap) return;
    if (!value) {
        if (!KeepBitmap) {
            DeleteBitmap();
            FDirty = true;
        }
    } else {
        SetCanvas(FBitmap->Canvas());
    }
}

void TTeeCanvas3D::SetMonochrome(bool value) {
    if (FMonochrome == value) return;
    FMonochrome = value;
    FDirty = true;
    if (View3DOptions) View3DOptions->Repaint();
}
