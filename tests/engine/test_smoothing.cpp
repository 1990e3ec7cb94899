// The B-spline (approximating and interpolating, knuckles, its banded solve against the plain
// elimination) and the smoothing function that fills a series with it.
#include "EngineTestSupport.h"

#include <cmath>
#include <random>

#include "Sources/TeeSpline.h"

namespace {

std::vector<TVertex> RandomLine(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> d(-50, 50);
    std::vector<TVertex> v;
    double x = 0;
    for (int i = 0; i < n; ++i) v.push_back({x += 1 + std::fabs(d(rng)) / 10, d(rng)});
    return v;
}

void Fill(TBSpline& s, const std::vector<TVertex>& points) {
    for (const TVertex& p : points) s.AddPoint(p.X, p.Y);
}

// The curve at vertex position s (1 .. n).
TVertex At(TBSpline& spline, double s) { return spline.Value((s - 1) / (spline.NumberOfVertices() - 1)); }

// The cosine between the directions from o to a and from o to b.
double Turn(TVertex o, TVertex a, TVertex b) {
    const double ax = a.X - o.X, ay = a.Y - o.Y, bx = b.X - o.X, by = b.Y - o.Y;
    return (ax * bx + ay * by) / std::hypot(ax, ay) / std::hypot(bx, by);
}

// The control vertices by elimination over the whole n x n matrix, without pivoting, the way
// the interpolation is defined: the reference for the banded solve.
std::vector<TVertex> FullElimination(std::vector<TVertex> v) {  // v[1 .. n]
    const int n = int(v.size()) - 1;
    std::vector<std::vector<double>> m(size_t(n) + 1, std::vector<double>(size_t(n) + 1, 0.0));
    for (int i = 2; i < n; ++i) m[i][i - 1] = 1.0 / 6, m[i][i] = 2.0 / 3, m[i][i + 1] = 1.0 / 6;
    m[1][1] = m[n][n] = 1;
    for (int i = 3; i < n - 1;) {
        auto same = [&](int a, int b) {
            return std::fabs(v[b].X - v[a].X) < 0.00001 && std::fabs(v[b].Y - v[a].Y) < 0.00001;
        };
        if (same(i - 1, i) && same(i, i + 1)) {
            for (int r = i - 1; r <= i + 1; ++r) m[r][r - 1] = 0, m[r][r] = 1, m[r][r + 1] = 0;
            i += 2;
        } else {
            ++i;
        }
    }
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            const double f = m[k][i] / m[i][i];
            for (int j = 1; j <= n; ++j) m[k][j] -= f * m[i][j];
            v[k].X -= f * v[k - 1].X;
            v[k].Y -= f * v[k - 1].Y;
        }
    std::vector<TVertex> c(size_t(n) + 1);
    c[n] = {v[n].X / m[n][n], v[n].Y / m[n][n]};
    for (int i = n - 1; i >= 1; --i) {
        c[i].X = (v[i].X - m[i][i + 1] * c[i + 1].X) / m[i][i];
        c[i].Y = (v[i].Y - m[i][i + 1] * c[i + 1].Y) / m[i][i];
    }
    return c;
}

}  // namespace

TEST(BSpline, TwoPointsGiveTheSegmentBetweenThem) {
    for (bool interpolated : {false, true}) {
        SCOPED_TRACE(interpolated);
        const auto out = TBSpline::Smooth({{1, 2}, {9, 6}}, interpolated, 4);
        ASSERT_EQ(out.size(), 9u);
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].X, 1 + 8 * double(i) / 8, 1e-12);
            EXPECT_NEAR(out[i].Y, 2 + 4 * double(i) / 8, 1e-12);
        }
    }
}

// Both kinds start and end on the end points; the interpolating one also passes through every
// inner point.
TEST(BSpline, EndsAndInterpolatedPoints) {
    std::mt19937 rng(7);
    for (int n : {3, 4, 7, 40}) {
        const auto points = RandomLine(rng, n);
        for (bool interpolated : {false, true}) {
            SCOPED_TRACE(::testing::Message() << n << " points, interpolated " << interpolated);
            TBSpline s;
            Fill(s, points);
            s.SetInterpolated(interpolated);
            EXPECT_NEAR(s.Value(0).X, points.front().X, 1e-9);
            EXPECT_NEAR(s.Value(0).Y, points.front().Y, 1e-9);
            EXPECT_NEAR(s.Value(1).X, points.back().X, 1e-9);
            EXPECT_NEAR(s.Value(1).Y, points.back().Y, 1e-9);
            if (!interpolated) continue;
            for (int k = 1; k <= n; ++k) {
                EXPECT_NEAR(At(s, k).X, points[k - 1].X, 1e-9) << k;
                EXPECT_NEAR(At(s, k).Y, points[k - 1].Y, 1e-9) << k;
            }
        }
    }
}

// A knuckle enters three times: the curve reaches the point and leaves it in another
// direction, approximating or interpolating.
TEST(BSpline, KnuckleMakesACornerAtItsPoint) {
    const std::vector<TVertex> points{{0, 0}, {2, 3}, {4, 6}, {6, 0}, {8, 1}};
    for (bool interpolated : {false, true}) {
        SCOPED_TRACE(interpolated);
        TBSpline s;
        Fill(s, points);
        s.SetInterpolated(interpolated);
        s.SetKnuckle(3, true);
        EXPECT_TRUE(s.GetKnuckle(3));
        ASSERT_EQ(s.NumberOfVertices(), 7);
        // The tripled vertex sits at 3, 4 and 5; the curve is at the point at the middle one.
        const TVertex p = At(s, 4);
        EXPECT_NEAR(p.X, 4, 1e-12);
        EXPECT_NEAR(p.Y, 6, 1e-12);
        // A smooth curve would leave the point opposite to where it came from.
        EXPECT_GT(Turn(p, At(s, 3.9), At(s, 4.1)), -0.9);
    }
    // Never at the ends.
    TBSpline s;
    Fill(s, points);
    s.SetKnuckle(1, true);
    s.SetKnuckle(5, true);
    EXPECT_FALSE(s.GetKnuckle(1));
    EXPECT_FALSE(s.GetKnuckle(5));
    EXPECT_EQ(s.NumberOfVertices(), 5);
}

TEST(BSpline, GrowingTheCapacityClearsEveryKnuckle) {
    TBSpline s;
    for (int i = 0; i < 5; ++i) s.AddPoint(i, i * i);
    EXPECT_EQ(s.Capacity(), 5);
    s.SetKnuckle(2, true);
    s.SetKnuckle(3, true);
    s.AddPoint(5, 25);
    EXPECT_EQ(s.Capacity(), 10);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(s.GetKnuckle(i)) << i;
    EXPECT_EQ(s.NumberOfVertices(), 6);
}

// Parameters past 1 (by rounding) or not numbers read nothing beyond the phantom vertex.
TEST(BSpline, ParametersOutsideTheCurve) {
    TBSpline s;
    Fill(s, {{0, 0}, {1, 1}, {2, 0}});
    const TVertex past = s.Value(1 + 1e-15);
    EXPECT_NEAR(past.X, 2, 1e-9);
    for (double t : {double(NAN), 1e300, -1e300, double(INFINITY)}) {
        const TVertex v = s.Value(t);
        EXPECT_TRUE(std::isfinite(v.X) || std::isnan(v.X));
    }
    TBSpline empty;
    empty.AddPoint(3, 4);
    EXPECT_EQ(empty.Value(0.5).X, 0);
    EXPECT_EQ(TBSpline::Smooth({{3, 4}}, true, 4).size(), 1u);
    EXPECT_TRUE(TBSpline::Smooth({}, true, 4).empty());
}

TEST(BSpline, BandedSolveEqualsTheFullElimination) {
    std::mt19937 rng(42);
    for (int n : {3, 5, 12, 60}) {
        for (bool knuckles : {false, true}) {
            SCOPED_TRACE(::testing::Message() << n << " points, knuckles " << knuckles);
            const auto points = RandomLine(rng, n);
            TBSpline s;
            Fill(s, points);
            if (knuckles)
                for (int i = 2; i < n; i += 3) s.SetKnuckle(i, true);
            s.SetInterpolated(true);
            std::vector<TVertex> v{TVertex{}};
            for (int i = 1; i <= n; ++i)
                for (int k = s.GetKnuckle(i) ? 3 : 1; k > 0; --k) v.push_back(points[size_t(i) - 1]);
            const auto expected = FullElimination(v);
            ASSERT_EQ(s.NumberOfVertices(), int(v.size()) - 1);
            for (int i = 1; i < int(v.size()); ++i) {
                EXPECT_NEAR(s.Vertex(i).X, expected[i].X, 1e-12 * (1 + std::fabs(expected[i].X))) << i;
                EXPECT_NEAR(s.Vertex(i).Y, expected[i].Y, 1e-12 * (1 + std::fabs(expected[i].Y))) << i;
            }
        }
    }
}

TEST_F(EngineTest, SmoothingFunctionFillsItsSeries) {
    struct Case {
        const char* name;
        int points;
        int factor;
        bool interpolate;
        int expected;
    };
    const Case cases[] = {
        {"factor 4 over 10 points", 10, 4, true, 41},
        {"600 fragments at most", 200, 4, true, 601},
        {"factor 0 is 1", 10, 0, false, 11},
        {"a negative factor is 1", 10, -3, true, 11},
        {"a huge factor is capped", 10, 1 << 30, true, 601},
        {"one point comes back as it is", 1, 4, true, 1},
        {"no points, none", 0, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* source = NewSeries();
        auto* parent = NewSeries();
        for (int i = 0; i < c.points; ++i) source->AddXY(i * 2, std::sin(i) * 10);
        auto* f = new TSmoothingFunction(Form);
        f->SetFactor(c.factor);
        EXPECT_GE(f->GetFactor(), 1);
        f->SetInterpolate(c.interpolate);
        parent->SetFunction(f);
        parent->SetDataSource(source);
        ASSERT_EQ(parent->Count(), c.expected);
        if (c.points > 0) {
            EXPECT_DOUBLE_EQ(parent->GetxValue(0), 0);
            EXPECT_NEAR(parent->GetyValue(0), 0, 1e-9);
            EXPECT_NEAR(parent->GetxValue(c.expected - 1), (c.points - 1) * 2, 1e-9);
            EXPECT_NEAR(parent->GetyValue(c.expected - 1), std::sin(c.points - 1) * 10, 1e-9);
            EXPECT_EQ(parent->XValues()->GetOrder(), loAscending);
            EXPECT_EQ(parent->YValues()->GetOrder(), loNone);
        }
        parent->Free();
        source->Free();
    }
}

// Horizontal series smooth X along Y; the parent's Y list is the ordered one.
TEST_F(EngineTest, SmoothingFunctionOfHorizontalSeries) {
    auto* source = NewSeries();
    auto* parent = NewSeries();
    source->SetHorizontal();
    parent->SetHorizontal();
    for (int i = 0; i < 5; ++i) source->AddXY(i * 3, i);
    auto* f = new TSmoothingFunction(Form);
    f->SetFactor(2);
    parent->SetFunction(f);
    parent->SetDataSource(source);
    ASSERT_EQ(parent->Count(), 11);
    EXPECT_EQ(parent->YValues()->GetOrder(), loAscending);
    EXPECT_EQ(parent->XValues()->GetOrder(), loNone);
    // A straight source stays straight, each sample landing as (value, along).
    for (int i = 0; i < parent->Count(); ++i) {
        EXPECT_NEAR(parent->GetxValue(i), parent->GetyValue(i) * 3, 1e-9) << i;
        EXPECT_NEAR(parent->GetyValue(i), i * 0.4, 1e-9) << i;
    }
}

TEST(SmoothingFunction, RegisteredOnceOnTheExtendedPage) {
    int found = 0;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypes->Get(i);
        if (t->FunctionClass != TSmoothingFunction::StaticClass()) continue;
        ++found;
        EXPECT_EQ(t->DescriptionText(), "Smoothing");
        EXPECT_EQ(t->GalleryTabText(), "Extended");
    }
    EXPECT_EQ(found, 1);
    TSmoothingFunction f(nullptr);
    EXPECT_EQ(f.GetPeriod(), 1);
    EXPECT_TRUE(f.GetInterpolate());
    EXPECT_EQ(f.GetFactor(), 4);
}
