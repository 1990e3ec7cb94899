/*
 * Fills a TDeviceCaps record from the primary screen and looks up single values in such a record
 * by index. A query for a canvas goes to the canvas's own device when it has one and otherwise to
 * a screen record built for that call, so nothing is cached between calls.
 */
#include "platform/graphics/DeviceCaps.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Rounding.h"

TDeviceCaps ScreenDeviceCaps() {
    TDeviceCaps c;
    c.HorzRes = 1024;
    c.VertRes = 768;
    const QScreen* s = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (s) {
        // The geometry is in device-independent pixels, so the ratio turns it into real ones: a
        // width of 1280 at ratio 1.5 gives 1920.
        const double ratio = s->devicePixelRatio() > 0 ? s->devicePixelRatio() : 1.0;
        c.HorzRes = std::max(1, RoundNearest(s->geometry().width() * ratio));
        c.VertRes = std::max(1, RoundNearest(s->geometry().height() * ratio));
        c.BitsPixel = std::clamp(s->depth(), 1, 32);
        c.LogPixelsX = std::max(1, RoundNearest(s->logicalDotsPerInchX()));
        c.LogPixelsY = std::max(1, RoundNearest(s->logicalDotsPerInchY()));
        c.HorzSize = RoundNearest(s->physicalSize().width());
        c.VertSize = RoundNearest(s->physicalSize().height());
    }
    // Without a physical size the logical resolution gives one.
    if (c.HorzSize <= 0) c.HorzSize = MulDiv(c.HorzRes, 254, c.LogPixelsX * 10);
    // 25.4 mm to the inch, kept in integers by scaling both sides by 10: 768 rows at 96 dpi give
    // 768 * 254 / 960 = 203 mm. The dpi is at least 1 here, so the divisor cannot be zero.
    if (c.VertSize <= 0) c.VertSize = MulDiv(c.VertRes, 254, c.LogPixelsY * 10);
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
