// Smoothing a traced line through the B-spline.
#include "Sources/TeeSpline.h"
#include "Sources/TeeSurfa/SmoothPoints.h"
#include "platform/rtl/Rounding.h"

void TSmoothPoints::DeclareProperties(TPropertyTable<TSmoothPoints>& t) {
    using S = TSmoothPoints;
    t.Bool("Active", &S::FActive, false);
    // A copy of the smoothing takes Active alone.
    t.Bool("Interpolate", &S::FInterpolate, false).NotCopied();
}

// The input is copied to doubles before the result is resized, so both arguments may be the same
// vector. Rounding waits until the curve is computed. Ten points with the factor 4 give 41
// samples.
void TSmoothPoints::Calculate(const std::vector<TPoint>& points, std::vector<TPoint>& result) const {
    std::vector<TVertex> in(points.size());
    for (size_t i = 0; i < points.size(); ++i) in[i] = {double(points[i].X), double(points[i].Y)};
    const std::vector<TVertex> out = TBSpline::Smooth(in, FInterpolate, FFactor);
    result.resize(out.size());
    for (size_t i = 0; i < out.size(); ++i) result[i] = {RoundNearest(out[i].X), RoundNearest(out[i].Y)};
}
