/*
 * Checks a matrix class through its row pointers: construction, resizing, copying, whole-matrix
 * operations and text output. Most cases start from a matrix whose values encode their own row and
 * column, so a lost or misplaced element fails the comparison. Text output is captured in memory
 * and compared as one string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/Matrix.h"

namespace {
// Element [2][3] holds 2004; values stay distinct up to 1000 columns, and the + 1 keeps [0][0]
// apart from a zero fill.
RealMatrix Numbered(int rows, int cols) {
    RealMatrix m(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) m[r][c] = r * 1000 + c + 1;
    return m;
}

std::string Printed(const RealMatrix& m, const char* title = nullptr, const char* format = nullptr) {
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* f = open_memstream(&buf, &len);
    EXPECT_TRUE(m.Print(f, title, format));
    // Closing flushes the stream and settles buf and len, so the string is built only afterwards;
    // the malloc'd buffer is then ours to free.
    std::fclose(f);
    std::string s(buf, len);
    std::free(buf);
    return s;
}
}  // namespace

TEST(RealMatrix, ConstructsZeroFilledRowsAndNullRowsWhenEmpty) {
    RealMatrix m(3, 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], 0.0);
    EXPECT_EQ(RealMatrix(0, 5).RowPointers(), nullptr);
    EXPECT_THROW(RealMatrix(-1, 2), EInvalidArgument);
}

TEST(RealMatrix, ResizeKeepsTheSharedBlockAndZeroesTheRest) {
    // From 300 x 300, the 350 x 250 case must keep 300 x 250 values and zero rows 300 to 349.
    struct Case { int rows, cols; } cases[] = {{300, 400}, {200, 200}, {350, 250}, {0, 0}};
    for (auto k : cases) {
        RealMatrix m = Numbered(300, 300);
        m.Resize(k.rows, k.cols);
        ASSERT_EQ(m.Rows(), k.rows);
        ASSERT_EQ(m.Cols(), k.cols);
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.cols; ++c)
                ASSERT_EQ(m[r][c], (r < 300 && c < 300) ? r * 1000 + c + 1 : 0.0) << r << "," << c;
    }
}

TEST(RealMatrix, ResizeToTheSameSizeKeepsTheRowArrays) {
    RealMatrix m = Numbered(5, 6);
    double* row2 = m[2];
    m.Resize(5, 6);
    EXPECT_EQ(m[2], row2);
    EXPECT_EQ(m[2][3], 2004);
}

TEST(RealMatrix, CopiesAreIndependent) {
    RealMatrix a = Numbered(2, 2);
    RealMatrix b = a;
    b[0][0] = -7;
    EXPECT_EQ(a[0][0], 1);
    UcharMatrix u(2, 3);
    u[1][2] = 9;
    u.Resize(3, 3);
    EXPECT_EQ(u[1][2], 9);
    EXPECT_EQ(u[2][2], 0);
}

TEST(RealMatrix, MaxStartsAtTheFirstElementAndNeedsOne) {
    RealMatrix m(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = -10.0 + r - c;
    // Every element is negative, so a maximum started from 0 would return 0 instead of -9.
    EXPECT_EQ(m.Max(), -10.0 + 1 - 0);
    RealMatrix same(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) same[r][c] = 4.5;
    EXPECT_EQ(same.Max(), 4.5);
    EXPECT_THROW(RealMatrix(0, 0).Max(), EInvalidOperation);
}

TEST(RealMatrix, ScaleAndZeroTouchEveryElement) {
    RealMatrix m = Numbered(2, 3);
    m.Scale(0.5);
    EXPECT_EQ(m[1][2], (1000 + 3) * 0.5);
    m.Zero();
    EXPECT_EQ(m.Max(), 0.0);
    m[0][1] = 5;
    m.SetIdentity();
    EXPECT_EQ(m[0][1], 0.0);
    EXPECT_EQ(m[1][1], 1.0);
    EXPECT_THROW(RealMatrix(3, 2).SetIdentity(), EInvalidOperation);
}

TEST(RealMatrix, PrintWritesTheDefaultFormatTabsAndABlankLastLine) {
    RealMatrix m(2, 2);
    m[0][0] = 1;
    m[0][1] = -2;
    m[1][0] = 0.5;
    m[1][1] = 0;
    // Each value ends in a tab, even the last of its row, and one extra newline follows the final
    // row.
    EXPECT_EQ(Printed(m), " 1.0000\t-2.0000\t\n 0.5000\t 0.0000\t\n\n");
    EXPECT_EQ(Printed(m, "T:", "%.1f"), "T:1.0\t-2.0\t\n0.5\t0.0\t\n\n");
    EXPECT_FALSE(m.Print(nullptr));
}
