// The B-spline: vertex list, the interpolating solve and evaluation.
#include <algorithm>
#include <cmath>

#include "Sources/TeeSpline/BSpline.h"

// Keeps a 1-based list of points and samples a smooth curve from it. Edits to the points, the
// knuckle flags or the interpolation mode drop the built state, and the next read through Vertex,
// NumberOfVertices or Value rebuilds. Rebuild expands the points into control vertices, solves
// them if the curve must pass through the points, and last adds a phantom at each end. Value then
// blends the few vertices near its parameter, and Smooth runs the whole sequence on a temporary
// spline.
void TBSpline::Clear() {
    FNumPoints = 0;
    SetBuild(false);
    // The count is zeroed before this call because SetCapacity raises a request to the number of
    // points held.
    SetCapacity(0);
    FInterpolated = false;
    FFragments = 100;
}

void TBSpline::AddPoint(double x, double y) {
    if (FNumPoints >= FCapacity) SetCapacity(FCapacity + 5);
    ++FNumPoints;
    FPoints[size_t(FNumPoints)] = {x, y};
    SetBuild(false);
}

// Never below the points held: they would be lost while still counted.
void TBSpline::SetCapacity(int count) {
    count = std::max(count, FNumPoints);
    if (count != FCapacity && count > 0) {
        FPoints.resize(size_t(count) + 1);
        FKnuckles.assign(size_t(count) + 1, false);
    }
    FCapacity = count;
}

void TBSpline::SetPoint(int i, const TVertex& v) {
    if (i < 1 || i > FNumPoints) return;
    FPoints[size_t(i)] = v;
    SetBuild(false);
}

bool TBSpline::GetKnuckle(int i) const {
    // A flag stored for the first or last point reads as false while the point is at an end.
    if (i <= 1 || i >= FNumPoints) return false;
    return FKnuckles[size_t(i)];
}

void TBSpline::SetKnuckle(int i, bool value) {
    if (i < 1 || i > FNumPoints) return;
    FKnuckles[size_t(i)] = value;
    SetBuild(false);
}

void TBSpline::SetInterpolated(bool value) {
    if (value == FInterpolated) return;
    FInterpolated = value;
    SetBuild(false);
}

void TBSpline::SetFragments(int value) {
    // The vertices do not depend on the fragment count, so no rebuild is triggered.
    if (value != FFragments) FFragments = std::min(value, 600);
}

void TBSpline::SetBuild(bool value) {
    if (!value) {
        FVertices.clear();
        FNumVertices = 0;
    }
    FBuild = value;
}

int TBSpline::NumberOfVertices() {
    if (!FBuild) Rebuild();
    return FNumVertices;
}

TVertex TBSpline::Vertex(int i) {
    if (!FBuild) Rebuild();
    // With fewer than two points the rebuilt list stays empty, and the bounds check yields (0, 0).
    return i >= 0 && size_t(i) < FVertices.size() ? FVertices[size_t(i)] : TVertex{};
}

void TBSpline::Rebuild() {
    if (FNumPoints >= 2) {
        int n = 0;
        // Four points with a knuckle on the second give 1 + 3 + 1 + 1 = 6 vertices; the two extra
        // slots, 0 and 7, are for the phantoms.
        for (int i = 1; i <= FNumPoints; ++i) n += GetKnuckle(i) ? 3 : 1;
        FVertices.assign(size_t(n) + 2, TVertex{});
        FNumVertices = n;
        for (int i = 1, v = 1; i <= FNumPoints; ++i)
            for (int k = GetKnuckle(i) ? 3 : 1; k > 0; --k) FVertices[size_t(v++)] = FPoints[size_t(i)];
        if (FInterpolated && n >= 3) Interpolate();
    }
    FBuild = true;
    // Runs after the solve, since the phantoms are derived from the final vertices and Interpolate
    // replaces the whole list.
    PhantomPoints();
}

// The system is tridiagonal: each inner row weighs a vertex 2/3 and its neighbours 1/6, the end
// rows and the three rows of a knuckle are unit rows, which keep those vertices on their points.
// Elimination without pivoting along the band gives, operation for operation, what the full
// elimination gives, in linear time and memory.
void TBSpline::Interpolate() {
    const int n = FNumVertices;
    std::vector<double> sub(size_t(n) + 1, 0.0), diag(size_t(n) + 1, 1.0), sup(size_t(n) + 1, 0.0);
    for (int i = 2; i < n; ++i) {
        sub[size_t(i)] = 1.0 / 6;
        diag[size_t(i)] = 2.0 / 3;
        sup[size_t(i)] = 1.0 / 6;
    }
    const std::vector<TVertex>& v = FVertices;
    auto same = [&](int a, int b) {
        return std::fabs(v[size_t(b)].X - v[size_t(a)].X) < 0.00001 && std::fabs(v[size_t(b)].Y - v[size_t(a)].Y) < 0.00001;
    };
    // The bounds keep i - 1 and i + 1 on inner rows. Knuckles are recognised by three coinciding
    // vertices, so three equal points in succession are treated alike.
    for (int i = 3; i < n - 1;) {
        if (same(i - 1, i) && same(i, i + 1)) {
            for (int r = i - 1; r <= i + 1; ++r) sub[size_t(r)] = sup[size_t(r)] = 0, diag[size_t(r)] = 1;
            i += 2;
        } else {
            ++i;
        }
    }
    std::vector<TVertex> rhs(v.begin(), v.end());
    for (int i = 1; i < n; ++i) {
        // Row 2 keeps its diagonal 2/3, as row 1 has nothing above the diagonal. If row 3 is also
        // inner, f = (1/6) / (2/3) = 1/4 and its diagonal becomes 2/3 - 1/24 = 0.625. Unit rows
        // have f = 0 and are skipped.
        const double f = sub[size_t(i) + 1] / diag[size_t(i)];
        if (f == 0) continue;
        diag[size_t(i) + 1] -= f * sup[size_t(i)];
        rhs[size_t(i) + 1].X -= f * rhs[size_t(i)].X;
        rhs[size_t(i) + 1].Y -= f * rhs[size_t(i)].Y;
    }
    std::vector<TVertex> c(size_t(n) + 2, TVertex{});
    c[size_t(n)] = {rhs[size_t(n)].X / diag[size_t(n)], rhs[size_t(n)].Y / diag[size_t(n)]};
    for (int i = n - 1; i >= 1; --i) {
        const size_t k = size_t(i);
        c[k].X = (rhs[k].X - sup[k] * c[k + 1].X) / diag[k];
        c[k].Y = (rhs[k].Y - sup[k] * c[k + 1].Y) / diag[k];
    }
    FVertices = std::move(c);
}

void TBSpline::PhantomPoints() {
    const int n = FNumVertices;
    if (n < 2) return;
    std::vector<TVertex>& v = FVertices;
    // Mirroring the neighbour makes the curve start on v[1]: with v[1] = 10 and v[2] = 16 the
    // phantom is 4, and (4 + 4 * 10 + 16) / 6 = 10.
    v[0] = {2 * v[1].X - v[2].X, 2 * v[1].Y - v[2].Y};
    const size_t e = size_t(n);
    v[e + 1] = {2 * v[e].X - v[e - 1].X, 2 * v[e].Y - v[e - 1].Y};
}

TVertex TBSpline::Value(double t) {
    TVertex result;
    if (FNumPoints < 2) return result;
    if (!FBuild) Rebuild();
    const int n = FNumVertices;
    // Maps t from 0 .. 1 onto vertex numbers 1 .. n. With n = 6, t = 0.5 gives s = 3.5 and first =
    // 2, so vertices 2 to 5 weigh 1/48, 23/48, 23/48 and 1/48, which add up to 1.
    const double s = (n - 1) * t + 1;
    // Past the last phantom (t above 1 by rounding, or no number at all) nothing is added.
    const double whole = std::trunc(s - 1);
    const int first = whole > 0 ? (whole < n + 2 ? int(whole) : n + 2) : 0;
    for (int i = std::min(first, n + 1); i <= std::min(first + 3, n + 1); ++i) {
        const double d = std::fabs(i - s);
        if (!(d < 2)) continue;
        const double w = d < 1 ? 2.0 / 3 - d * d + d * d * d / 2 : (2 - d) * (2 - d) * (2 - d) / 6;
        result.X += w * FVertices[size_t(i)].X;
        result.Y += w * FVertices[size_t(i)].Y;
    }
    return result;
}

std::vector<TVertex> TBSpline::Smooth(const std::vector<TVertex>& points, bool interpolated, int factor) {
    if (points.size() < 2) return points;
    TBSpline spline;
    // Reserving the full count avoids growing by five points at a time.
    spline.SetCapacity(int(std::min<size_t>(points.size(), 1u << 30)));
    for (const TVertex& p : points) spline.AddPoint(p.X, p.Y);
    spline.SetInterpolated(interpolated);
    // The product is capped before it can overflow.
    spline.SetFragments(int(std::clamp<int64_t>(int64_t(points.size()) * std::max(factor, 1), 1, 600)));
    const int fragments = spline.GetFragments();
    const double step = 1.0 / fragments;
    std::vector<TVertex> result(size_t(fragments) + 1);
    // Multiplying by the index keeps rounding errors from adding up across the samples.
    for (int i = 0; i <= fragments; ++i) result[size_t(i)] = spline.Value(i * step);
    return result;
}
