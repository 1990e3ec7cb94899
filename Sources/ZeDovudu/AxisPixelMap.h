#pragma once
// How an axis turns a value into a pixel along X or Y: worked out once per layout and kept by
// the axis. A copy is a plain value, so a drawing pass may hold one, or one moved by a few
// pixels, without touching the axis.

#include <cmath>
#include <cstdint>

#include "platform/rtl/Rounding.h"

// The largest magnitude a checked mapping returns; start-up sets it from the platform.
extern int TeeAxisCoordinateClamp;

class TAxisPixelMap {
public:
    int operator()(double value) const {
        switch (FKind) {
            case TKind::Fixed: return FBase;
            case TKind::Rounded: return Rounded(FBase, FNegate, (value - FMinimum) * FPixelsPerUnit);
            case TKind::Clamped: return Clamped(FBase, FNegate, (value - FMinimum) * FPixelsPerUnit);
            case TKind::Log:
                if (!(value > 0)) return FLowPixel;
                return Rounded(FBase, FNegate, (std::log(value) - FMinimum) * FPixelsPerUnit);
            case TKind::Depth: return RoundNearest((value - FMinimum) * FPixelsPerUnit);
        }
        return FBase;
    }
    // Every value between two that land on one pixel lands there too (log and depth maps aside).
    bool Monotone() const { return FKind == TKind::Fixed || FKind == TKind::Rounded || FKind == TKind::Clamped; }
    // Results held within the coordinate clamp (the checked map of the slower, safer layout).
    bool Clamps() const { return FKind == TKind::Clamped; }
    bool Logarithmic() const { return FKind == TKind::Log; }
    // The same map with every pixel moved by delta (saturating); a depth map has no pixels to move.
    TAxisPixelMap Shifted(int delta) const;
    // A value beyond value (up or down), near the edge of value's pixel, such that every value
    // from value to it lands on that pixel; value itself when none is found.
    double PixelEdge(double value, bool up) const;
    // base -/+ the rounded offset, saturating: far values stay off the plot.
    static int Rounded(int base, bool negate, double offset) {
        const int d = RoundNearest(offset);
        return negate ? SubSat(base, d) : AddSat(base, d);
    }
    // base -/+ the offset, within the coordinate clamp, then rounded.
    static int Clamped(int base, bool negate, double offset) {
        const double v = negate ? base - offset : base + offset;
        const double limit = TeeAxisCoordinateClamp;
        if (v > limit) return TeeAxisCoordinateClamp;
        if (v < -limit) return -TeeAxisCoordinateClamp;
        return RoundNearest(v);
    }

private:
    friend class TChartAxis;
    enum class TKind : uint8_t { Fixed, Rounded, Clamped, Log, Depth };
    TKind FKind = TKind::Fixed;
    bool FNegate = false;
    int FBase = 0;
    // Where a value of zero or less lands on a logarithmic map.
    int FLowPixel = 0;
    // The value (or its logarithm) at the base, and pixels per unit of it, negative when the
    // map runs from the far end.
    double FMinimum = 0, FPixelsPerUnit = 0;
};
