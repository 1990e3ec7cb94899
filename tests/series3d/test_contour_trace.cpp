// Tracing contour lines: single cells of each kind, levels outside the heights or out of order,
// closed lines on a cone, and three grids against the lines an independent contouring library
// traced (tools/contour_fixture.py wrote them into data/).
#include "Series3DTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

class ContourTraceTest : public Series3DTest {
protected:
    // Hand-made levels over a grid given as y[z][x] at X = xs, Z = zs; traced without a chart.
    TContourSeries* Trace(const std::vector<double>& xs, const std::vector<double>& zs,
                          const std::vector<std::vector<double>>& y, const std::vector<double>& levels) {
        auto* s = new TContourSeries(Form);
        for (size_t j = 0; j < zs.size(); ++j)
            for (size_t i = 0; i < xs.size(); ++i) s->AddXYZ(xs[i], y[j][i], zs[j]);
        bool whole = true;
        for (const auto* v : {&xs, &zs})
            for (double d : *v) whole = whole && d == std::round(d);
        s->SetIrregularGrid(!whole);
        for (double l : levels) s->Levels()->AddLevel(l, clRed);
        s->DoBeforeDrawChart();
        s->TraceLevels();
        return s;
    }
    // One cell at X 1..2, Z 1..2; heights of corners (1,1), (2,1), (2,2), (1,2).
    TContourSeries* Cell(double y1, double y2, double y3, double y4, const std::vector<double>& levels) {
        return Trace({1, 2}, {1, 2}, {{y1, y2}, {y4, y3}}, levels);
    }
    static String Text(const TLevelSegment& line) {
        String s;
        for (const TContourPoint& p : line) s += Format("(%g,%g)", p.X, p.Z);
        return s;
    }
};

bool Same(const TContourPoint& a, const TContourPoint& b, double tolerance = 1e-12) {
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Z - b.Z) <= tolerance;
}

TEST_F(ContourTraceTest, SingleCells) {
    struct Case {
        const char* name;
        double y1, y2, y3, y4;
        std::vector<TContourPoint> expected;  // the one polyline
    };
    const Case cases[] = {
        // Every triangle's outer edge, joined round the cell.
        {"flat at the level", 5, 5, 5, 5, {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}},
        // Corner (1,1) at the level, the centre below it: from the corner to the crossing on
        // the centre's edge toward (2,1), then to the crossing on the edge x = 2.
        {"corner at the level", 5, 8, 2, 2, {{1, 1}, {1.6, 1.4}, {2, 1.5}}},
        // Corners and centre at the level: the diagonal, traced by both triangles beside it.
        {"diagonal at the level", 5, 8, 5, 2, {{1.5, 1.5}, {1, 1}, {1.5, 1.5}, {2, 2}, {1.5, 1.5}}},
        // One corner below: a cut off it, through the crossing on its centre edge (centre 7).
        {"a corner below", 1, 9, 9, 9, {{1, 1.5}, {4.0 / 3, 4.0 / 3}, {1.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TContourSeries* s = Cell(c.y1, c.y2, c.y3, c.y4, {5});
        TContourLevel* level = s->Levels()->Get(0);
        ASSERT_EQ(level->SegmentCount(), 1);
        const TLevelSegment& line = level->Segments()[0];
        ASSERT_EQ(line.size(), c.expected.size()) << Text(line);
        // Either direction.
        const bool forward = Same(line.front(), c.expected.front());
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_TRUE(Same(line[i], c.expected[forward ? i : line.size() - 1 - i])) << i << " " << Text(line);
    }
}

// The centre decides a saddle: the line keeps the corners on the centre's side together.
TEST_F(ContourTraceTest, SaddleFollowsTheCentre) {
    struct Case {
        const char* name;
        double high, low;
        // Which corners the two lines cut off: a point of each line lies nearer to one of them.
        std::vector<TContourPoint> cutOff;
    };
    const Case cases[] = {
        {"centre above: the low corners are cut off", 9, 2, {{2, 1}, {1, 2}}},
        {"centre below: the high corners are cut off", 8, 1, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TContourLevel* level = Cell(c.high, c.low, c.high, c.low, {5})->Levels()->Get(0);
        ASSERT_EQ(level->SegmentCount(), 2);
        std::vector<bool> seen(2, false);
        for (const TLevelSegment& line : level->Segments()) {
            int corner = -1;
            for (int k = 0; k < 2; ++k) {
                const TContourPoint& q = c.cutOff[size_t(k)];
                const bool all = std::all_of(line.begin(), line.end(), [&](const TContourPoint& p) {
                    return std::fabs(p.X - q.X) <= 0.5 && std::fabs(p.Z - q.Z) <= 0.5;
                });
                if (all) corner = k;
            }
            ASSERT_NE(corner, -1) << Text(line);
            seen[size_t(corner)] = true;
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    }
}

TEST_F(ContourTraceTest, LevelsOutsideTheHeightsTraceNothing) {
    TContourSeries* s = Cell(1, 2, 3, 4, {0.5, 4.5, -1e300, 1e300});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->Levels()->Get(i)->SegmentCount(), 0) << i;
    // Nor do cells with a height that is not a number.
    s = Cell(1, NAN, 3, 4, {2.5});
    EXPECT_EQ(s->Levels()->Get(0)->SegmentCount(), 0);
}

// Levels need not ascend: a cell above the last level still crosses a middle one.
TEST_F(ContourTraceTest, OutOfOrderLevelsKeepEveryLine) {
    const std::vector<double> xs{1, 2, 3}, zs{1, 2};
    const std::vector<std::vector<double>> y{{0, 4, 10}, {0, 4, 10}};
    TContourSeries* sorted = Trace(xs, zs, y, {1, 5, 9});
    TContourSeries* shuffled = Trace(xs, zs, y, {1, 9, 5});
    EXPECT_EQ(sorted->Levels()->Get(2)->SegmentCount(), 1);
    for (auto [a, b] : {std::pair{0, 0}, {1, 2}, {2, 1}}) {
        const TLevelSegments& want = sorted->Levels()->Get(a)->Segments();
        const TLevelSegments& got = shuffled->Levels()->Get(b)->Segments();
        ASSERT_EQ(got.size(), want.size()) << a;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(Text(got[k]), Text(want[k]));
    }
    // Levels beyond the collection are never read; none at all traces nothing.
    sorted->SetNumLevels(7);
    sorted->TraceLevels();
    EXPECT_EQ(sorted->GetNumLevels(), 3);
}

// Level circles inside the grid come out as one closed line each.
TEST_F(ContourTraceTest, ConeGivesOneClosedLinePerLevel) {
    std::vector<double> xs, zs;
    for (int i = 1; i <= 21; ++i) xs.push_back(i), zs.push_back(i);
    std::vector<std::vector<double>> y(21, std::vector<double>(21));
    for (int j = 0; j < 21; ++j)
        for (int i = 0; i < 21; ++i) y[size_t(j)][size_t(i)] = 10 - std::hypot(xs[size_t(i)] - 11, zs[size_t(j)] - 11);
    TContourSeries* s = Trace(xs, zs, y, {1.3, 3.7, 6.1, 8.45});
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const TContourLevel* level = s->Levels()->Get(k);
        ASSERT_EQ(level->SegmentCount(), 1);
        const TLevelSegment& line = level->Segments()[0];
        EXPECT_GT(line.size(), 8u);
        EXPECT_TRUE(Same(line.front(), line.back(), 1e-4));
        const double r = 10 - level->GetUpToValue();
        for (const TContourPoint& p : line) EXPECT_NEAR(std::hypot(p.X - 11, p.Z - 11), r, 0.2);
    }
}

// --- against the reference library ----------------------------------------------------------

struct RefGrid {
    String Name;
    std::vector<double> X, Z;
    std::vector<std::vector<double>> Y;  // [z][x]
    std::vector<double> Levels;
    std::vector<std::vector<std::vector<TContourPoint>>> Lines;  // per level
};

std::vector<double> ReadList(std::istream& in, const char* tag) {
    std::string word;
    size_t n = 0;
    in >> word >> n;
    EXPECT_EQ(word, tag);
    std::vector<double> v(n);
    for (double& d : v) in >> d;
    return v;
}

std::vector<RefGrid> ReadReference() {
    std::ifstream in(String(WT_SERIES3D_DATA) + "/contour_reference.txt");
    EXPECT_TRUE(in.good());
    std::vector<RefGrid> grids;
    std::string word;
    while (in >> word) {
        EXPECT_EQ(word, "grid");
        RefGrid g;
        in >> g.Name;
        g.X = ReadList(in, "x");
        g.Z = ReadList(in, "z");
        in >> word;
        g.Y.assign(g.Z.size(), std::vector<double>(g.X.size()));
        for (auto& row : g.Y)
            for (double& d : row) in >> d;
        g.Levels = ReadList(in, "levels");
        for (size_t k = 0; k < g.Levels.size(); ++k) {
            double value = 0;
            size_t count = 0;
            in >> word >> value >> count;
            EXPECT_EQ(value, g.Levels[k]);
            g.Lines.emplace_back(count);
            for (auto& line : g.Lines.back()) {
                size_t points = 0;
                in >> word >> points;
                line.resize(points);
                for (TContourPoint& p : line) in >> p.X >> p.Z;
            }
        }
        grids.push_back(std::move(g));
    }
    return grids;
}

// Orders points that agree to 1e-7 as equal (crossings on a grid line carry rounding).
std::pair<double, double> Key(const TContourPoint& p) { return {std::round(p.X * 1e7), std::round(p.Z * 1e7)}; }

// A line's vertices on the grid's lines, once each, in order of X then Z. Our lines also pass
// through cell centres' diagonals, which the reference has no vertices on.
std::vector<TContourPoint> OnGridLines(const std::vector<TContourPoint>& line, const RefGrid& g) {
    auto on = [](double v, const std::vector<double>& at) {
        return std::any_of(at.begin(), at.end(), [v](double a) { return std::fabs(v - a) <= 1e-9; });
    };
    std::vector<TContourPoint> v;
    for (const TContourPoint& p : line)
        if (on(p.X, g.X) || on(p.Z, g.Z)) v.push_back(p);
    auto less = [](const TContourPoint& a, const TContourPoint& b) { return Key(a) < Key(b); };
    std::sort(v.begin(), v.end(), less);
    v.erase(std::unique(v.begin(), v.end(), [](const TContourPoint& a, const TContourPoint& b) { return Same(a, b, 1e-9); }),
            v.end());
    return v;
}

TEST_F(ContourTraceTest, MatchesTheReferenceLibrary) {
    const std::vector<RefGrid> grids = ReadReference();
    ASSERT_EQ(grids.size(), 3u);
    for (const RefGrid& g : grids) {
        TContourSeries* s = Trace(g.X, g.Z, g.Y, g.Levels);
        for (size_t k = 0; k < g.Levels.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << g.Name << " level " << g.Levels[k]);
            const TContourLevel* level = s->Levels()->Get(int(k));
            ASSERT_EQ(size_t(level->SegmentCount()), g.Lines[k].size());
            auto firstOf = [](const std::vector<TContourPoint>& v) { return v.empty() ? TContourPoint{} : v.front(); };
            std::vector<std::vector<TContourPoint>> ours, theirs;
            for (const TLevelSegment& line : level->Segments())
                ours.push_back(OnGridLines(std::vector<TContourPoint>(line.begin(), line.end()), g));
            for (const auto& line : g.Lines[k]) theirs.push_back(OnGridLines(line, g));
            auto byFirst = [&](const auto& a, const auto& b) { return Key(firstOf(a)) < Key(firstOf(b)); };
            std::sort(ours.begin(), ours.end(), byFirst);
            std::sort(theirs.begin(), theirs.end(), byFirst);
            for (size_t i = 0; i < ours.size(); ++i) {
                ASSERT_EQ(ours[i].size(), theirs[i].size()) << "line " << i;
                for (size_t j = 0; j < ours[i].size(); ++j)
                    EXPECT_TRUE(Same(ours[i][j], theirs[i][j], 1e-9))
                        << "line " << i << " vertex " << j << ": " << ours[i][j].X << "," << ours[i][j].Z << " vs "
                        << theirs[i][j].X << "," << theirs[i][j].Z;
            }
        }
    }
}

}  // namespace
