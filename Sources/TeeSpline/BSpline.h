#pragma once
// A uniform cubic B-spline over an ordered list of 2-D points, read by sampling a parameter
// from 0 to 1. Approximating, the points are its control vertices; interpolated, the control
// vertices are solved so that the curve passes through every point. A knuckle point enters
// three times as a vertex, which puts a sharp corner of the curve on it.

#include <cstddef>
#include <vector>

struct TVertex {
    double X = 0;
    double Y = 0;
};

class TBSpline {
public:
    TBSpline() { Clear(); }

    // Forgets the points and vertices (the arrays keep their memory); fragments 100, not
    // interpolated.
    void Clear();
    void AddPoint(double x, double y);
    // Growing or shrinking clears every knuckle flag, the old ones too.
    void SetCapacity(int count);
    int Capacity() const { return FCapacity; }
    int NumPoints() const { return FNumPoints; }
    // Points are numbered from 1.
    TVertex GetPoint(int i) const { return FPoints[size_t(i)]; }
    void SetPoint(int i, const TVertex& v);
    // Never at the ends.
    bool GetKnuckle(int i) const;
    void SetKnuckle(int i, bool value);
    bool GetInterpolated() const { return FInterpolated; }
    void SetInterpolated(bool value);
    int GetFragments() const { return FFragments; }
    // At most 600; no lower bound.
    void SetFragments(int value);
    bool Built() const { return FBuild; }
    // Rebuilds when needed.
    int NumberOfVertices();
    // Control vertex i, 0 and n + 1 being the phantoms that pin the curve's ends (rebuilt when
    // needed).
    TVertex Vertex(int i);

    void Rebuild();
    // The curve at t: t = 0 is the first point, t = 1 the last; (0, 0) with fewer than two
    // points.
    TVertex Value(double t);

    // points smoothed to min(count x factor, 600) + 1 samples from the first point to the
    // last; fewer than two points come back as they are.
    static std::vector<TVertex> Smooth(const std::vector<TVertex>& points, bool interpolated, int factor);

private:
    void SetBuild(bool value);
    // Solves the control vertices from the vertex list (n of 3 or more).
    void Interpolate();
    void PhantomPoints();

    std::vector<TVertex> FPoints;     // 1 .. FNumPoints
    std::vector<bool> FKnuckles;      // by point number
    int FCapacity = 0;
    int FNumPoints = 0;
    std::vector<TVertex> FVertices;   // 0 .. n + 1
    int FNumVertices = 0;
    bool FBuild = false;
    bool FInterpolated = false;
    int FFragments = 100;
};
