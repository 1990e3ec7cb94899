#pragma once
// The view's rotation, elevation, tilt, perspective, zoom and centre, worked out into terms,
// and what they make of a chart-space point (x right, y down, z into the depth): its screen
// pixel, and back. A value: the canvas keeps the one of the current paint, and whoever draws
// between paints at angles it has just changed asks for a turned copy instead of redoing it.

#include <algorithm>
#include <cmath>

#include "Sources/ReZadozu/View3D.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Rounding.h"

// Offsets added to the point that stays fixed while the view turns.
struct TRotationCenter {
    double X = 0, Y = 0, Z = 0;
};

class TProjection3D {
public:
    // The mode and the angles of view (none: flat); is3D off leaves points as they are in
    // rotated mode. The centre and the zoom stay as the last SetCenter left them.
    void SetView(const TView3DOptions* view, bool is3D);
    // The fixed point: the middle of rect at half maxDepth plus the extra offsets, then the
    // view's offsets, zoom and perspective.
    void SetCenter(const TView3DOptions* view, int maxDepth, const TRect& rect, const TRotationCenter& extra);
    // This projection at the view's present angles, rotated, with the centre and zoom kept.
    TProjection3D Turned(const TView3DOptions* view, const TRect& rect) const;

    // The screen pixel of (x, y) at depth z; without a projection the point is left as it is.
    void Project(TPoint& point, double x, double y, int z) const;
    void Project(int& x, int& y, int z) const;
    // Project(a, za) and Project(b, zb); the same point at two depths shares its terms.
    void ProjectAtTwoDepths(TPoint& a, TPoint& b, int za, int zb) const;
    // The chart-space point at depth z under a screen pixel (perspective undone as well).
    void Unproject(int& x, int& y, int z) const;
    // Along the points (x + k dx, y + k dy) at depth z each screen coordinate moves one way only
    // for k below the value returned and one way only above it, where the perspective reaches
    // its floor; +inf when it never does (no perspective, or parallel to the screen).
    double MonotoneSplit(double x, double y, double dx, double dy, int z) const;

    // Rotated mode draws unprojected while this is off; orthogonal mode still shears.
    void SetIs3D(bool v) { FIs3D = v; }
    bool Is3D() const { return FIs3D; }
    bool IsOrthogonal() const { return FIsOrthogonal; }
    // Points move at all: orthogonal, or rotated with is3D on.
    bool Projects() const { return FIsOrthogonal || FIs3D; }
    double ZoomFactor() const { return FZoomFactor; }
    bool ZoomText() const { return FZoomText; }
    double OrthoRatio() const { return FOrthoRatio; }
    double OrthoSign() const { return FOrthoSign; }
    bool IsPerspective() const { return FIsPerspective; }
    double PerspectiveFactor() const { return FPerspectiveFactor; }
    int XCenter() const { return FXCenter; }
    int YCenter() const { return FYCenter; }
    int ZCenter() const { return FZCenter; }
    // Where the centre lands on the screen (the centre plus the view's offsets).
    int XCenterOffset() const { return FXCenterOffset; }
    int YCenterOffset() const { return FYCenterOffset; }

private:
    // Far beyond any drawing surface, yet safe to round and offset.
    static constexpr double kCoordLimit = 16777216.0;  // 2^24
    // Points at or behind the eye would divide by zero or mirror; the divisor stays above this.
    static constexpr double kMinPerspectiveDivisor = 1e-3;
    static int Pixel(double v, int offset) {
        if (std::isnan(v)) v = 0;
        v = std::clamp(v, -kCoordLimit, kCoordLimit);
        return AddSat(RoundNearestWithin(v), offset);
    }
    // A point's terms that hold at every depth (relative to the centre, times the angles).
    struct TColumn {
        double XCosRot, XSinRot, YCosElev, YSinElev;
    };
    TColumn Column(double x, double y) const;
    // A column at depth z through the rotated (not orthogonal) view.
    TPoint Rotated(const TColumn& c, int z) const;
    void CalcTrigValues(const TView3DOptions* view);
    void CalcPerspective(const TView3DOptions* view, const TRect& rect);

    bool FIsOrthogonal = false;
    bool FIs3D = false;
    int FXCenter = 0, FYCenter = 0, FZCenter = 0;
    int FXCenterOffset = 0, FYCenterOffset = 0;
    double FZoomFactor = 1.0;
    bool FZoomText = true;
    double FOrthoSign = 1.0;
    double FOrthoRatio = 1.0;
    bool FIsPerspective = false;
    double FPerspectiveFactor = 0.0;
    // Worked out in extended precision, kept as the doubles every projection uses.
    double FSinElev = 0, FSinRot = 0, FSinTilt = 0;
    double FCosElev = 1, FCosRot = 1, FCosTilt = 1;
};

// Inline: a course of thousands of points projects each at two depths.
inline TProjection3D::TColumn TProjection3D::Column(double x, double y) const {
    const double x1 = x - FXCenter, y1 = y - FYCenter;
    return {x1 * FCosRot, x1 * FSinRot, y1 * FCosElev, y1 * FSinElev};
}

inline TPoint TProjection3D::Rotated(const TColumn& c, int z) const {
    const double z1 = double(z) - FZCenter;
    const double cr = FCosRot, sr = FSinRot, ce = FCosElev, se = FSinElev;
    const double t = z1 * cr - c.XSinRot;
    double f = FZoomFactor;
    if (FIsPerspective) f /= std::max(kMinPerspectiveDivisor, (ce * t + c.YSinElev) * FPerspectiveFactor + 1);
    const double a = c.XCosRot + z1 * sr;
    const double b = c.YCosElev - se * t;
    const double ct = FCosTilt, st = FSinTilt;
    return {Pixel((ct * a - st * b) * f, FXCenterOffset), Pixel((ct * b + st * a) * f, FYCenterOffset)};
}

inline void TProjection3D::ProjectAtTwoDepths(TPoint& a, TPoint& b, int za, int zb) const {
    if (a != b || FIsOrthogonal || !FIs3D) {
        Project(a.X, a.Y, za);
        Project(b.X, b.Y, zb);
        return;
    }
    const TColumn c = Column(a.X, a.Y);
    a = Rotated(c, za);
    b = Rotated(c, zb);
}
