#pragma once
// What a canvas's device reports about itself (the platform's GetDeviceCaps). A canvas
// without a device of its own (bitmaps, metafiles) answers as the screen does.

#include <memory>

class TCanvas;

constexpr int HORZSIZE = 4;        // width in millimetres
constexpr int VERTSIZE = 6;        // height in millimetres
constexpr int HORZRES = 8;         // width in pixels
constexpr int VERTRES = 10;        // height in pixels
constexpr int BITSPIXEL = 12;      // colour bits per pixel
constexpr int PLANES = 14;         // colour planes
constexpr int LOGPIXELSX = 88;     // logical pixels per inch across
constexpr int LOGPIXELSY = 90;     // logical pixels per inch down
constexpr int PHYSICALWIDTH = 110; // printers: the whole sheet in pixels
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;  // printers: the unprintable margin in pixels
constexpr int PHYSICALOFFSETY = 113;

struct TDeviceCaps {
    int HorzSize = 0, VertSize = 0;   // mm
    int HorzRes = 0, VertRes = 0;     // pixels
    int BitsPixel = 24, Planes = 1;
    int LogPixelsX = 96, LogPixelsY = 96;
    int PhysicalWidth = 0, PhysicalHeight = 0, PhysicalOffsetX = 0, PhysicalOffsetY = 0;
};

// The primary screen (a 96 dpi, 24-bit 1024 x 768 stand-in when there is none).
TDeviceCaps ScreenDeviceCaps();
// One value of the canvas's device (the screen's for nullptr); 0 for an unknown index.
int GetDeviceCaps(const TCanvas* canvas, int index);
int GetDeviceCaps(const TDeviceCaps& caps, int index);
