#include "platform/graphics/DeviceCaps.h"

#include "platform/graphics/Canvas.h"

TDeviceCaps ScreenDeviceCaps() {
    TDeviceCaps c;
    c.HorzRes = 1024;
    c.VertRes = 768;
    c.HorzSize = 271;
    c.VertSize = 203;
    return c;
}

int GetDeviceCaps(const TDeviceCaps& c, int index) {
    switch (index) {
        case HORZSIZE: return c.HorzSize;
        case VERTSIZE: return c.VertSize;
        case HORZRES: return c.HorzRes;
        case VERTRES: return c.VertRes;
        case BITSPIXEL: return c.BitsPixel;
        case PLANES: return c.Planes;
        case LOGPIXELSX: return c.LogPixelsX;
        case LOGPIXELSY: return c.LogPixelsY;
        case PHYSICALWIDTH: return c.PhysicalWidth;
        case PHYSICALHEIGHT: return c.PhysicalHeight;
        case PHYSICALOFFSETX: return c.PhysicalOffsetX;
        case PHYSICALOFFSETY: return c.PhysicalOffsetY;
        default: return 0;
    }
}

int GetDeviceCaps(const TCanvas* canvas, int index) {
    if (canvas && canvas->GetDevice()) return GetDeviceCaps(*canvas->GetDevice(), index);
    return GetDeviceCaps(ScreenDeviceCaps(), index);
}
