/*
 * Saves canvas pixels, lets the caller draw over them and mixes them back in. BeginBlending stores
 * the percentage on the canvas and creates the blend, whose constructor copies the area;
 * EndBlending mixes and deletes it. A buffered canvas is mixed directly in its bitmap, any other
 * through a temporary copy that is drawn back. The percentage belongs to the canvas, not to the
 * blend, so EndBlending uses the value set last.
 */
#include "Sources/ReZadozu/Blend.h"

#include <algorithm>
#include <climits>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Utils.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/rtl/Rounding.h"

namespace {

// The off-screen bitmap of a buffered canvas, addressed in the canvas's own coordinates;
// none when the area has to go through the platform canvas.
TBitmap* BufferBitmap(TTeeCanvas* canvas) {
    auto* c3d = dynamic_cast<TTeeCanvas3D*>(canvas);
    if (!c3d || !c3d->GetUseBuffer() || !c3d->Bitmap()) return nullptr;
    TCanvas* c = canvas->ReferenceCanvas();
    // Pixel rows are addressed from the bitmap's corner, so a shifted origin would make canvas and
    // bitmap coordinates disagree.
    if (c != c3d->Bitmap()->Canvas() || !(c->GetViewportOrg() == TPoint{})) return nullptr;
    return c3d->Bitmap();
}

bool Metafiling(TTeeCanvas* canvas) {
    TCanvas* c = canvas->ReferenceCanvas();
    return !c || c->GetRecorder() != nullptr;
}

std::unique_ptr<TBitmap> CopyOf(TCanvas* source, const TRect& r) {
    auto b = std::make_unique<TBitmap>(r.Width(), r.Height());
    b->SetPixelFormat(pf24bit);
    b->Canvas()->CopyRect({0, 0, r.Width(), r.Height()}, source, r);
    return b;
}

// With t = 200, s = 100 and f = 25 the result is 200 + (-100 * 25) / 100 = 175. For f within 0 to
// 100 it stays between t and s, so the cast loses nothing.
uint8_t Mix(int t, int s, int f) { return static_cast<uint8_t>(t + ((s - t) * f) / 100); }

}  // namespace

TTeeBlend::TTeeBlend(TTeeCanvas* canvas, const TRect& rect) : FCanvas(canvas) { SetRectangle(rect); }

TTeeBlend::~TTeeBlend() = default;

void TTeeBlend::SetRectangle(const TRect& rect) {
    TRect r = OrientRectangle(rect);
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::max(r.Right, 0);
    r.Bottom = std::max(r.Bottom, 0);
    // An empty extent grows to one pixel, 10..10 becoming 10..11, except at INT_MAX, where adding
    // one would overflow.
    if (r.Right <= r.Left) r.Right = r.Left == INT_MAX ? r.Left : r.Left + 1;
    if (r.Bottom <= r.Top) r.Bottom = r.Top == INT_MAX ? r.Top : r.Top + 1;
    const TRect& bounds = FCanvas->Bounds();
    if (r.Right > bounds.Right) r.Right = bounds.Right;
    if (r.Bottom > bounds.Bottom) r.Bottom = bounds.Bottom;
    FRect = r;
    // Clipping can still leave nothing: Left 500 with bounds ending at 400 gives width -100.
    // DoBlend then does nothing.
    FValid = r.Width() > 0 && r.Height() > 0;
    if (!FValid) return;
    TCanvas* source = FCanvas->ReferenceCanvas();
    if (TBitmap* buffer = BufferBitmap(FCanvas)) source = buffer->Canvas();
    FBitmap = CopyOf(source, r);
}

void TTeeBlend::DoBlend(int transparency) {
    if (!FValid || !FBitmap || Metafiling(FCanvas)) return;
    TBitmap* target = BufferBitmap(FCanvas);
    std::unique_ptr<TBitmap> temporary;
    TPoint origin{FRect.Left, FRect.Top};
    if (!target) {
        temporary = CopyOf(FCanvas->ReferenceCanvas(), FRect);
        target = temporary.get();
        // The temporary copy begins at the corner of FRect, so mixing starts at its own 0, 0.
        origin = {};
    }
    const int align = FCanvas->GetTextAlign();
    // The call expects the weight of the new drawing: transparency 30 passes 70, which leaves the
    // saved pixels a share of 30.
    TeeBlendBitmaps(100 - transparency, FBitmap.get(), target, origin);
    // A system blend may leave the text state reset; put it back as it was.
    if (FCanvas->GetTextAlign() != align) {
        if (TTeeFont* font = FCanvas->CurrentFont()) FCanvas->AssignFont(font);
        FCanvas->SetTextAlign(align);
    }
    if (temporary) FCanvas->Draw(FRect.Left, FRect.Top, temporary.get());
}

void TeeBlendBitmaps(double percent, TBitmap* bitmap, TBitmap* target, const TPoint& origin) {
    if (!bitmap || !target) return;
    bitmap->SetPixelFormat(pf24bit);
    target->SetPixelFormat(pf24bit);
    const int ox = std::max(origin.X, 0), oy = std::max(origin.Y, 0);
    const int w = std::min<int64_t>(bitmap->GetWidth(), int64_t(target->GetWidth()) - ox);
    const int h = std::min<int64_t>(bitmap->GetHeight(), int64_t(target->GetHeight()) - oy);
    if (w < 1 || h < 1) return;

    if (TeeAlphaBlendAvailable && TeeAlphaBlend) {
        // The hook takes the saved bitmap as source, so alpha is its share: 0 at 100 percent, 255
        // at 0 percent.
        const int alpha = 255 - RoundNearest(255.0 * percent / 100.0);  // 50 % gives 255 - 128
        TeeAlphaBlend(target->Canvas(), ox, oy, w, h, bitmap->Canvas(), 0, 0, w, h,
                      static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        return;
    }

    // The weight of the saved pixels; outside 0..100 the mix would leave the byte range.
    const int f = std::clamp(100 - RoundNearest(percent), 0, 100);
    const int width = target->GetWidth();
    for (int r = 0; r < h; ++r) {
        const uint8_t* s = bitmap->ScanLine(r);
        uint8_t* row = target->ScanLine(oy + r);
        for (int c = 0; c < w; ++c) {
            uint8_t* t = row + kPixelBytes * (ox + c);
            // The byte that followed the pixel in a three-byte row: the next pixel's blue (rows
            // have no padding any more, so nothing follows the last).
            const bool zeroAfter = ox + c + 1 < width && t[kPixelBytes] == 0;
            // Such a white pixel enters the mix as 255, 255, 254, so even with f = 0 it does not
            // stay pure white.
            if (t[0] == 255 && t[1] == 255 && t[2] == 255 && zeroAfter) t[2] = 254;
            for (int k = 0; k < 3; ++k) t[k] = Mix(t[k], s[kPixelBytes * c + k], f);
        }
    }
}

TTeeBlend* TTeeCanvas::BeginBlending(const TRect& rect, TTeeTransparency transparency) {
    // The mask keeps the low seven bits, enough for 0 to 100. The caller holds the returned blend
    // until EndBlending deletes it.
    FBlendTransparency = static_cast<uint8_t>(transparency & 0x7F);
    return new TTeeBlend(this, rect);
}

void TTeeCanvas::EndBlending(TTeeBlend* blend) {
    if (!blend) return;
    blend->DoBlend(FBlendTransparency);
    delete blend;
}
