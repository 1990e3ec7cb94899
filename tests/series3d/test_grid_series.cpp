// The X-Z grid: sizes, the index from grid positions to points (regular and irregular),
// cell corners, single-position access and generated points.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Series3DTestSupport.h"

namespace {

// Adds points to a bare grid series and checks how they are looked up by grid position.
// FillGridIndex, called directly or through DoBeforeDrawChart, turns X and Z values into 1-based
// positions and derives the grid's sizes from them. GridIndex then gives the point at a position,
// or -1 where there is none, and GridPositionOf goes the other way. AddXYZ alone does not index a
// point, so a fill must come between adding and looking up.
class TGridSeries : public TCustom3DGridSeries {
public:
    using TCustom3DGridSeries::TCustom3DGridSeries;
};

using GridTest = Series3DTest;

TEST_F(GridTest, SimulationShapedGrid) {
    auto* s = NewSeries<TGridSeries>();
    s->Clear();
    s->SetNumXValues(300);
    s->SetNumZValues(300);
    EXPECT_EQ(s->Count(), 0) << "no height function: the setters add nothing";
    for (int x = -37; x <= 37; ++x)
        for (int z = 0; z <= 74; ++z) s->AddXYZ(x, x * z, z);
    // The step before drawing fills the index and replaces the sizes of 300 by those of the
    // points: -37..37 and 0..74 are 75 values each.
    s->DoBeforeDrawChart();
    EXPECT_EQ(s->GetNumXValues(), 75);
    EXPECT_EQ(s->GetNumZValues(), 75);
    EXPECT_EQ(s->XOffset, 1);
    EXPECT_EQ(s->ZOffset, 0);
    const int i = s->GridIndex(1, 1);
    ASSERT_NE(i, -1);
    EXPECT_EQ(s->XValues()->GetValue(i), -37);
    EXPECT_EQ(s->ZValues()->GetValue(i), 0);
    // Position 75 is X = 37 and Z = 74, as positions count from 1 at the lowest value.
    EXPECT_EQ(s->GetValue(75, 75), 37 * 74);
    EXPECT_EQ(s->GridIndex(0, 1), -1);
    EXPECT_EQ(s->GridIndex(76, 1), -1) << "outside the index is empty";
}

TEST_F(GridTest, RegularFillRoundsToEvenAndLastPointWins) {
    auto* s = NewSeries<TGridSeries>();
    // Halves go to the even neighbour: 0.5 becomes 0 and 1.5 becomes 2, so there are three columns
    // with an empty one between. Rounding halves up would give 1 and 2, just two columns.
    s->AddXYZ(0.5, 1, 0);
    s->AddXYZ(1.5, 2, 0);
    s->FillGridIndex();
    EXPECT_EQ(s->GetNumXValues(), 3);
    EXPECT_EQ(s->GetNumZValues(), 1);
    EXPECT_EQ(s->GridIndex(1, 1), 0);
    EXPECT_EQ(s->GridIndex(2, 1), -1);
    EXPECT_EQ(s->GridIndex(3, 1), 1);
    EXPECT_EQ(s->XOffset, 1);
    EXPECT_EQ(s->ZOffset, 0);

    // Rounds to X = 0, Z = 0, the place point 0 already holds.
    s->AddXYZ(0.4, 5, 0.2);
    s->FillGridIndex();
    EXPECT_EQ(s->GridIndex(1, 1), 2) << "the later point at a position replaces the earlier";
}

TEST_F(GridTest, ZeroBasedGridKeepsItsSize) {
    auto* s = NewSeries<TGridSeries>();
    for (int x = 0; x <= 9; ++x)
        for (int z = 0; z <= 9; ++z) s->AddXYZ(x, 0, z);
    s->FillGridIndex();
    EXPECT_EQ(s->XOffset, 0);
    EXPECT_EQ(s->ZOffset, 0);
    EXPECT_EQ(s->GetNumXValues(), 10);
    EXPECT_EQ(s->GridIndex(10, 10), 99);
    int x, z;
    // Points were added with Z fastest, so point 23 is X = 2, Z = 3, one less than its position on
    // both axes.
    ASSERT_TRUE(s->GridPositionOf(23, x, z));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 4);
}

TEST_F(GridTest, IrregularGridSortsDistinctValues) {
    auto* s = NewSeries<TGridSeries>();
    s->SetIrregularGrid(true);
    s->AddXYZ(3, 30, 0.5);
    s->AddXYZ(1, 10, 0.5);
    s->AddXYZ(2, 20, 7);
    // NaN must not become a fourth column, and its Z of 7 is already a row, so neither size
    // changes.
    s->AddXYZ(NAN, 40, 7);
    s->FillGridIndex();
    EXPECT_EQ(s->GetNumXValues(), 3);
    EXPECT_EQ(s->GetNumZValues(), 2);
    // Columns follow the sorted X values 1, 2, 3 and not the order of adding: the point with X = 1
    // was added second and has index 1.
    EXPECT_EQ(s->GridIndex(1, 1), 1);
    EXPECT_EQ(s->GridIndex(2, 2), 2);
    EXPECT_EQ(s->GridIndex(3, 1), 0);
    int x, z;
    EXPECT_FALSE(s->GridPositionOf(3, x, z)) << "a point without a position is skipped";
    ASSERT_TRUE(s->GridPositionOf(2, x, z));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(z, 2);
}

// Grids with more positions than 20000 x 20000 are refused with a message, not left empty.
TEST_F(GridTest, GridsBeyondTheLimitRaiseAClearError) {
    auto* s = NewSeries<TGridSeries>();
    s->AddXYZ(0, 1, 0);
    s->AddXYZ(1e12, 1, 1e12);
    // The spread is far beyond any integer type, so the size has to be judged before it is
    // converted to one.
    s->AddXYZ(-1e300, 1, 0);
    try {
        s->FillGridIndex();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // A search by rfind from position 0 can match only at the start, which makes this a prefix
        // test.
        EXPECT_EQ(String(e.what()).rfind("Grid of ", 0), 0u) << e.what();
        EXPECT_NE(String(e.what()).find("is too large"), String::npos) << e.what();
    }
    EXPECT_EQ(s->GridIndex(1, 1), -1);
    // 20001 distinct X values on an irregular grid of one row are within the limit.
    auto* row = NewSeries<TGridSeries>();
    row->SetIrregularGrid(true);
    // The limit is on the product of the sizes and not on one axis: 20001 x 1 is far below 20000 x
    // 20000.
    for (int x = 0; x < 20001; ++x) row->AddXYZ(x * 0.5, 1, 7);
    EXPECT_NO_THROW(row->FillGridIndex());
    EXPECT_EQ(row->GridIndex(20001, 1), 20000);
}

// Sparse grids as large as a grid may be are indexed, their memory following their points:
// a few corners of a regular grid of 1..4096 and 1..30000, the diagonal of irregular grids of
// 4100 and 20000 distinct values, and a lone point added by SetValue.
TEST_F(GridTest, SparseLargeGridsAreIndexed) {
    struct Case {
        const char* what;
        bool irregular;
        std::vector<std::array<double, 2>> points;
    };
    std::vector<std::array<double, 2>> diagonal4100, diagonal20000;
    for (int i = 0; i < 4100; ++i) diagonal4100.push_back({i * 0.25, i * 0.5});
    // Z falls as X rises, so point i sits at column i + 1 and row 20000 - i. The grid has exactly
    // the largest number of positions allowed.
    for (int i = 0; i < 20000; ++i) diagonal20000.push_back({i * 1.5, -i * 0.5});
    // In the regular cases the second point must carry the largest X, because the column count is
    // compared with it below.
    const Case cases[] = {
        {"regular 4096", false, {{1, 1}, {4096, 1}, {1, 4096}, {4096, 4096}, {2000, 3000}}},
        {"regular 20000", false, {{1, 1}, {20000, 20000}, {1, 20000}}},
        {"irregular 4100", true, diagonal4100},
        {"irregular 20000", true, diagonal20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = NewSeries<TGridSeries>();
        s->SetIrregularGrid(c.irregular);
        for (const auto& p : c.points) s->AddXYZ(p[0], 1, p[1]);
        const size_t before = mallinfo2().uordblks;
        // Taking the smaller of the two readings keeps the unsigned difference at 0, instead of
        // wrapping, when less memory is in use after the fill.
        s->FillGridIndex();
        // Far below the 4 bytes per position a flat table of 20000 x 20000 would take.
        EXPECT_LT(mallinfo2().uordblks - std::min(before, mallinfo2().uordblks), size_t(64) << 20);
        // The round trip holds only because no two points of a case share a position; a replaced
        // point would find its successor's index.
        for (int i = 0; i < s->Count(); ++i) {
            int x, z;
            ASSERT_TRUE(s->GridPositionOf(i, x, z)) << i;
            ASSERT_EQ(s->GridIndex(x, z), i) << x << ", " << z;
        }
        // Position (2, 2) is empty only in the regular cases; on the irregular 4100 diagonal it
        // holds point 1.
        if (!c.irregular) {
            EXPECT_EQ(s->GridIndex(2, 2), -1);
            EXPECT_EQ(s->GetNumXValues(), int(c.points[1][0]));
            s->SetValue(3, 5, 9);
            EXPECT_EQ(s->GetValue(3, 5), 9);
            EXPECT_EQ(s->GridIndex(3, 5), s->Count() - 1);
        }
    }
}

// A row read at once is the positions one by one: inside, overlapping either end, wholly
// outside, from rows beyond the index, and from an empty index.
TEST_F(GridTest, IndexRowsAreThePositionsOneByOne) {
    auto* s = NewSeries<TGridSeries>();
    for (int z = 1; z <= 4; ++z)
        for (int x = 1; x <= 6; ++x)
            if ((x + z) % 5 != 0) s->AddXYZ(x, x * z, z);
    auto* empty = NewSeries<TGridSeries>();
    empty->AddXYZ(0, 1, 0);
    empty->AddXYZ(-1e300, 1, 0);
    for (TGridSeries* g : {s, empty}) {
        // The second one's spread is too large: its index stays empty.
        if (g == empty) EXPECT_THROW(g->FillGridIndex(), Exception);
        else g->FillGridIndex();
        // The last X start leaves room for the longest row: INT32_MAX - 12 plus 12 still fits an
        // int.
        for (int z : {-1, 0, 1, 3, 4, 5, 9, INT32_MIN, INT32_MAX})
            for (int x : {-9, -1, 0, 1, 4, 6, 7, 30, INT32_MIN, INT32_MAX - 12})
                for (int count : {0, 1, 3, 12}) {
                    // The extra element is a sentinel; 12345 is neither -1 nor the index of one of
                    // these few points. With a count of 0 it is the whole row.
                    std::vector<int> row(size_t(count) + 1, 12345);
                    g->GridIndexRow(x, z, count, row.data());
                    for (int k = 0; k < count; ++k)
                        ASSERT_EQ(row[size_t(k)], g->GridIndex(int(int64_t(x) + k), z)) << x << "+" << k << "," << z;
                    EXPECT_EQ(row[size_t(count)], 12345) << "nothing written past the row";
                }
    }
}

TEST_F(GridTest, CellCornersInStepOrder) {
    auto* s = NewSeries<TGridSeries>();
    for (int x = 1; x <= 3; ++x)
        for (int z = 1; z <= 3; ++z) s->AddXYZ(x, 0, z);  // index = (x - 1) * 3 + z - 1
    s->FillGridIndex();
    TCellCorners corners{};
    // From (2, 2) the corners are the start, the step in X, both steps, then the step in Z: (2,2),
    // (1,2), (1,3), (2,3), which are points 4, 1, 2 and 5.
    ASSERT_TRUE(s->ExistFourGridIndex(2, 2, -1, 1, corners));
    EXPECT_EQ(corners, (TCellCorners{4, 1, 2, 5}));
    EXPECT_FALSE(s->ExistFourGridIndex(1, 2, -1, 1, corners)) << "column 0 is empty";
    // Corners are written even when the call fails: the start is point 1 and the missing neighbour
    // -1. A caller has to heed the result before using them.
    EXPECT_EQ(corners[0], 1);
    EXPECT_EQ(corners[1], -1);
    EXPECT_FALSE(s->ExistFourGridIndex(3, 3, 1, 1, corners)) << "beyond the index";
}

TEST_F(GridTest, GetAndSetValue) {
    auto* s = NewSeries<TGridSeries>();
    s->AddXYZ(1, 4, 1);
    s->FillGridIndex();
    EXPECT_EQ(s->GetValue(1, 1), 4);
    try {
        s->GetValue(5, 5);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "No value found at XZ: 5 5");
    }
    // An occupied position gets its height replaced in place, and the list's maximum has to follow
    // from 4 to 9.
    s->SetValue(1, 1, 9);
    EXPECT_EQ(s->GetValue(1, 1), 9);
    EXPECT_EQ(s->YValues()->MaxValue(), 9);
    s->SetValue(0, 1, 2);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->GetValue(0, 1), 2) << "a new point is indexed where it fits";
    s->SetValue(40, 40, 3);
    EXPECT_EQ(s->Count(), 3) << "outside the index the point is added unindexed";
}

TEST_F(GridTest, SizeSettersClearOnlyOnChange) {
    auto* s = NewSeries<TGridSeries>();
    s->AddXYZ(1, 1, 1);
    // Ten is already the size, so the point stays; the next call really changes it and, without a
    // height function, leaves the series empty.
    s->SetNumXValues(10);
    EXPECT_EQ(s->Count(), 1);
    s->SetNumXValues(4);
    EXPECT_EQ(s->Count(), 0);
    // The index has one column more than the grid, since position 0 exists beside 1..4. The same
    // holds for rows, so a size clamped to 0 still leaves one.
    EXPECT_EQ(s->GridIndexColumns(), 5);
    s->SetNumZValues(-3);
    EXPECT_EQ(s->GetNumZValues(), 0);
    EXPECT_EQ(s->GridIndexRows(), 1);
}

TEST_F(GridTest, CreateValuesXFastestFromTheHeightFunction) {
    auto* s = NewSeries<TGridSeries>();
    s->OnGetYValue = [](TChartSeries*, int x, int z) { return 10.0 * x + z; };
    s->SetNumXValues(3);
    ASSERT_EQ(s->Count(), 30) << "3 x 10 from the setter";
    // Replaces the 30 points rather than adding to them.
    s->CreateValues(3, 2);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(Values(s->ZValues()), (std::vector<double>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{11, 21, 31, 12, 22, 32}));
    EXPECT_FALSE(s->Palette().empty() && s->GetUsePalette());

    const int capacity = TeeDefaultCapacity;
    // Throws at the second point, as X runs fastest, so the fill is left midway while the global
    // growth step is changed.
    s->OnGetYValue = [](TChartSeries*, int x, int) -> double {
        if (x == 2) throw Exception("no height");
        return 0;
    };
    EXPECT_THROW(s->CreateValues(50, 50), Exception);
    EXPECT_EQ(TeeDefaultCapacity, capacity) << "the growth step comes back after an exception";
}

TEST_F(GridTest, SampleValues) {
    auto* s = NewSeries<TGridSeries>();
    s->AddSampleValues(4);
    EXPECT_EQ(s->Count(), 16);
    EXPECT_FALSE(s->CanCreateValues()) << "the sample flag is put back";
    EXPECT_EQ(s->GridIndex(2, 1), -1) << "indexed by the next paint";
    s->FillGridIndex();
    const double expected = std::pow(std::cos(1 / 0.8), 2) + 0.5 * std::pow(std::cos(2 / 0.8), 2) - std::cos(1 / 2.0);
    EXPECT_NEAR(s->GetValue(2, 1), expected, 1e-12);
    // Heights come from the sample formula only while samples are being added; afterwards the same
    // call gives 0.
    EXPECT_EQ(s->GetXZValue(1, 1), 0) << "no heights outside sampling";
    EXPECT_EQ(s->NumSampleValues(), 4);
}

TEST_F(GridTest, AddValuesAndAssignCopyTheGrid) {
    auto* a = NewSeries<TGridSeries>();
    a->AddSampleValues(3);
    a->SetIrregularGrid(true);
    auto* b = NewSeries<TGridSeries>();
    EXPECT_TRUE(b->IsValidSeriesSource(a));
    EXPECT_FALSE(b->IsValidSeriesSource(NewSeries<TChartSeries>()));
    // Copies the points and fills the index too, so no FillGridIndex is needed before the lookup.
    b->AddValues(a);
    EXPECT_EQ(b->Count(), 9);
    EXPECT_EQ(b->GridIndex(3, 3), 8) << "indexed at once";
    auto* c = NewSeries<TGridSeries>();
    c->Assign(a);
    EXPECT_TRUE(c->GetIrregularGrid());
    EXPECT_EQ(c->GetNumXValues(), 3);
}

}  // namespace
