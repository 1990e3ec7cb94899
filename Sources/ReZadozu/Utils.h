#pragma once
// Free helpers of the drawing layer not tied to one class: smooth resampling of bitmaps,
// optional system libraries and functions, the white pen preset, a persistent triple of
// doubles, and the unit's start-up and shut-down.

#include <cstdint>

#include "Sources/ReZadozu/Pens.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/Units.h"

// --- smooth resampling ---------------------------------------------------------------------

enum TSmoothStretchOption : uint8_t { ssBestQuality, ssBestPerformance };

// Resamples source into target's current size in two passes: Lanczos (support 3) for best
// quality, triangle (support 1) for speed. Both become 24-bit. Below 2 pixels of source or
// target in either direction the copy is nearest-neighbour.
void SmoothStretch(TBitmap* source, TBitmap* target, TSmoothStretchOption option = ssBestQuality);

// --- optional libraries and system functions ----------------------------------------------

using TTeeModule = void*;
// Loads a library quietly: no message box, nullptr when it cannot be loaded.
TTeeModule TeeLoadLibrary(const String& name);
void TeeFreeLibrary(TTeeModule module);
// An entry of a loaded library, nullptr when missing.
void* TeeGetProcAddress(TTeeModule module, const String& name);

// The system's constant-alpha blend between two canvases (dest rectangle, source rectangle,
// source alpha 0..255). The platform has none: it stays nullptr and blending runs per pixel.
using TTeeAlphaBlendFunc = void (*)(TCanvas* dest, int x, int y, int w, int h, TCanvas* source, int sx, int sy,
                                    int sw, int sh, uint8_t sourceConstantAlpha);
extern TTeeAlphaBlendFunc TeeAlphaBlend;
extern bool TeeAlphaBlendAvailable;

// Recolours the canvas's single DC brush or pen; nullptr where the system lacks them.
using TTeeSetDCColorFunc = TColor (*)(TCanvas* dc, TColor colour);
extern TTeeSetDCColorFunc TeeSetDCBrushColor;
extern TTeeSetDCColorFunc TeeSetDCPenColor;

// An empty region shared by the unit, valid between start-up and shut-down.
const TRegion* TeeEmptyRegion();

// Its start-up looks up the optional system functions, creates the shared region and sets
// the default font; its shut-down frees and clears them.
extern TUnit ReZadozuUnit;

// --- small persistent helpers -----------------------------------------------------------

// A pen that starts white and always streams Visible.
class TWhitePen : public TChartPen {
    WT_CLASS(TWhitePen, TChartPen)
public:
    using TChartPen::TChartPen;
    static void DeclareProperties(TPropertyTable<TWhitePen>& t) {
        t.Publish("Color", clWhite);
        t.Publish("Visible").Stored(true).NoDefault();
    }

private:
    TPropertyDefaults<TWhitePen> FDefaults{this};
};

// A point in axis values.
struct TFloatPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TFloatPoint&, const TFloatPoint&) = default;
};

struct TFloatPoint3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
    friend bool operator==(const TFloatPoint3D&, const TFloatPoint3D&) = default;
};

// Three doubles that notify their owner when one of them changes.
class TFloatXYZ : public TPersistent {
    WT_CLASS(TFloatXYZ, TPersistent)
public:
    TFloatXYZ() = default;
    explicit TFloatXYZ(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}
    static void DeclareProperties(TPropertyTable<TFloatXYZ>& t) {
        t.Float("X", &TFloatXYZ::FX).NoDefault();
        t.Float("Y", &TFloatXYZ::FY).NoDefault();
        t.Float("Z", &TFloatXYZ::FZ).NoDefault();
    }

    double GetX() const { return FX; }
    void SetX(double v) { SetProperty(FX, v); }
    double GetY() const { return FY; }
    void SetY(double v) { SetProperty(FY, v); }
    double GetZ() const { return FZ; }
    void SetZ(double v) { SetProperty(FZ, v); }
    TFloatPoint3D Point() const { return {FX, FY, FZ}; }

    TNotifyEvent OnChange;

protected:
    void PropertyChanged() override {
        if (OnChange) OnChange(this);
    }

private:
    double FX = 0;
    double FY = 0;
    double FZ = 0;
};
