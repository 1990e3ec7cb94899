// Back pictures: stretched, tiled, centred or placed, flat or on a plane of the 3-D view.
#include <climits>

#include "Sources/VezUdivo/PanelExtended.h"
#include "platform/rtl/Rounding.h"

void TBackImage::DeclareProperties(TPropertyTable<TBackImage>& t) {
    t.Bool("Inside", &TBackImage::FInside, false);
    t.Int("Left", &TBackImage::FLeft, 0);
    t.Enum("Mode", &TBackImage::FMode, TTeeBackImageModeInfo, pbmStretch);
    t.Int("Top", &TBackImage::FTop, 0);
}

void TBackImage::PropertyChanged() {
    if (OnChange) OnChange(this);
}

void TBackImage::Assign(TPersistent* source) {
    // Only another back image has these settings to copy; the base class deals with the picture
    // for any source.
    if (dynamic_cast<TBackImage*>(source)) CopyProperties(source);
    TTeePicture::Assign(source);
}

void TBackImage::Draw(TCustomTeePanelExtended* panel, const TRect& rect, int z) {
    TGraphic* graphic = Filtered();
    if (!graphic) return;
    TCanvas3D* canvas = panel->Canvas();
    const bool orthogonal = !panel->GetView3D() || panel->GetView3DOptions()->GetOrthogonal();
    // Maps a rectangle to where it appears at depth z. In a flat view the top also moves down by
    // one pixel.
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
        // The stretched picture fills exactly the rectangle, so it returns before any clip is set.
        return;
    }

    TClipScope clip;
    if (panel->CanClip()) {
        // At depth 0 a flat clip is enough; further back the clip must cover the whole depth of
        // the panel.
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
        // A picture without width or height would leave the loops below stepping by 0, without
        // end. With Left 0, Right 100 and width 40 the copies start at 0, 40 and 80.
        if (gw > 0 && gh > 0)
            for (int64_t y = r.Top; y < r.Bottom; y += gh)
                for (int64_t x = r.Left; x < r.Right; x += gw) place(x, y);
    } else {
        // The picture may be smaller than the area, so the background is painted first.
        panel->FillPanelRect(r);
        if (FMode == pbmCustom) {
            place(int64_t(r.Left) + FLeft, int64_t(r.Top) + FTop);
        } else {
            TRect centred = r;
            // Grows or shrinks each side by half the difference. An area 100 wide and a picture 40
            // wide give -30, so the picture starts 30 in from the left; a larger picture starts
            // outside the area.
            InflateRect(centred, ClampToInt((gw - (int64_t(r.Right) - r.Left)) / 2),
                        ClampToInt((gh - (int64_t(r.Bottom) - r.Top)) / 2));
            place(centred.Left, centred.Top);
        }
    }
}
