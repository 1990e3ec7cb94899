// Back pictures: stretched, tiled, centred or placed, flat or on a plane of the 3-D view.
#include <climits>

#include "Sources/VezUdivo/PanelExtended.h"
#include "platform/rtl/Rounding.h"

void TBackImage::Publish(TPublisher<TBackImage>& p) {
    p.Bool("Inside", &TBackImage::GetInside, &TBackImage::SetInside, false);
    p.Int("Left", &TBackImage::GetLeft, &TBackImage::SetLeft, 0);
    p.Enum("Mode", &TBackImage::GetMode, &TBackImage::SetMode, TTeeBackImageModeInfo, pbmStretch);
    p.Int("Top", &TBackImage::GetTop, &TBackImage::SetTop, 0);
}

void TBackImage::Changed() {
    if (OnChange) OnChange(this);
}

void TBackImage::SetInside(bool v) { if (FInside != v) { FInside = v; Changed(); } }
void TBackImage::SetLeft(int v) { if (FLeft != v) { FLeft = v; Changed(); } }
void TBackImage::SetMode(TTeeBackImageMode v) { if (FMode != v) { FMode = v; Changed(); } }
void TBackImage::SetTop(int v) { if (FTop != v) { FTop = v; Changed(); } }

void TBackImage::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TBackImage*>(source)) {
        FInside = other->FInside;
        FLeft = other->FLeft;
        FMode = other->FMode;
        FTop = other->FTop;
    }
    TTeePicture::Assign(source);
}

void TBackImage::Draw(TCustomTeePanelExtended* panel, const TRect& rect, int z) {
    TGraphic* graphic = Filtered();
    if (!graphic) return;
    TCanvas3D* canvas = panel->Canvas();
    const bool orthogonal = !panel->GetView3D() || panel->GetView3DOptions()->GetOrthogonal();
    auto atDepth = [&](const TRect& r) {
        TRect mapped = canvas->CalcRect3D(r, z);
        if (!panel->GetView3D()) ++mapped.Top;
        return mapped;
    };
    const bool onPlane = z > 0 && !orthogonal;

    if (FMode == pbmStretch) {
        if (z > 0 && orthogonal) canvas->StretchDraw(atDepth(rect), graphic);
        else if (onPlane) canvas->StretchDraw(rect, graphic, z, cpZ);
        else canvas->StretchDraw(rect, graphic);
        return;
    }

    TClipScope clip;
    if (panel->CanClip()) {
        if (z == 0) canvas->ClipRectangle(rect);
        else canvas->ClipCube(rect, 0, panel->Width3D);
        clip.Hold(canvas);
    }
    const TRect r = z > 0 && orthogonal ? atDepth(rect) : rect;
    const int gw = graphic->Width(), gh = graphic->Height();
    // In 64 bits: a copy placed beyond the int range lies off every canvas and must not wrap
    // around into view.
    auto place = [&](int64_t x, int64_t y) {
        if (x < INT_MIN || y < INT_MIN || x + gw > INT_MAX || y + gh > INT_MAX) return;
        if (onPlane) canvas->StretchDraw(TRect{int(x), int(y), int(x + gw), int(y + gh)}, graphic, z, cpZ);
        else canvas->Draw(int(x), int(y), graphic);
    };
    if (FMode == pbmTile) {
        if (gw > 0 && gh > 0)
            for (int64_t y = r.Top; y < r.Bottom; y += gh)
                for (int64_t x = r.Left; x < r.Right; x += gw) place(x, y);
    } else {
        panel->FillPanelRect(r);
        if (FMode == pbmCustom) {
            place(int64_t(r.Left) + FLeft, int64_t(r.Top) + FTop);
        } else {
            TRect centred = r;
            InflateRect(centred, ClampToInt((gw - (int64_t(r.Right) - r.Left)) / 2),
                        ClampToInt((gh - (int64_t(r.Bottom) - r.Top)) / 2));
            place(centred.Left, centred.Top);
        }
    }
}
