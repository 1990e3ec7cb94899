/*
 * Tests the eigenvalue path for real matrices: reduction to Hessenberg form by elimination or by
 * orthogonal steps, then QR iteration for eigenvalues and eigenvectors. Eigen runs the whole path
 * and checks each pair against the original matrix, with VectorOf unpacking the vectors and
 * Residual measuring the error. The reductions and the iteration overwrite the matrix they are
 * given, so tests work on copies where they need the original again. Further tests cover a double
 * eigenvalue, failure to converge, column skipping and empty input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <vector>

#include "app/core/Hessenberg.h"

namespace {
using C = std::complex<double>;

// Takes the column count from the first row, so there must be at least one row and no later row
// may be longer.
RealMatrix Make(std::initializer_list<std::initializer_list<double>> rows) {
    RealMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int r = 0;
    for (auto row : rows) {
        int c = 0;
        for (double v : row) m[r][c++] = v;
        ++r;
    }
    return m;
}

// Orders by real part, then by imaginary part, so results can be compared whatever order the
// iteration finds them in.
std::vector<C> Sorted(const ComplexVector& v) {
    std::vector<C> out;
    for (int i = 0; i < v.Size(); ++i) out.push_back(v.At(i));
    std::sort(out.begin(), out.end(), [](C a, C b) { return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag(); });
    return out;
}

// The eigenvector of eigenvalue j from the packed columns (real; or real and imaginary parts).
std::vector<C> VectorOf(const RealMatrix& v, const ComplexVector& lambda, int j) {
    std::vector<C> out(v.Rows());
    for (int i = 0; i < v.Rows(); ++i) {
        // A conjugate pair at j and j + 1 shares two columns: j holds the real parts and j + 1 the
        // imaginary parts. The second of the pair reads the same two columns, starting at j - 1,
        // and negates the imaginary part.
        double im = lambda.Im()[j];
        if (im == 0) out[i] = v[i][j];
        else if (im > 0) out[i] = C(v[i][j], v[i][j + 1]);
        else out[i] = C(v[i][j - 1], -v[i][j]);
    }
    return out;
}

// max |A·x − λ·x| / max |x|
double Residual(const RealMatrix& a, C lambda, const std::vector<C>& x) {
    double worst = 0, size = 0;
    for (int i = 0; i < a.Rows(); ++i) {
        C ax = 0;
        for (int k = 0; k < a.Cols(); ++k) ax += a[i][k] * x[k];
        worst = std::max(worst, std::abs(ax - lambda * x[i]));
        size = std::max(size, std::abs(x[i]));
    }
    // Dividing by the largest component makes the result independent of the length of the vector,
    // which is arbitrary.
    return worst / size;
}

// None is for a matrix that already has Hessenberg form; the iteration then starts from the
// identity.
enum class Reduction { Elim, Ortho, None };

// Full pipeline: reduce, iterate, back-substitute; checks A·x = λ·x for every eigenpair.
ComplexVector Eigen(const RealMatrix& a, Reduction how) {
    // The reduction and the iteration work on h, while a stays as it was for the residuals. z
    // collects the transformations and ends up holding the eigenvectors.
    RealMatrix h = a, z(a.Rows(), a.Rows());
    IntVector pivots;
    if (how == Reduction::Elim) ElimHessenberg(h, pivots, &z);
    else if (how == Reduction::Ortho) OrthoHessenberg(h, &z);
    else z.SetIdentity();
    // Entries more than one below the diagonal must be exactly zero, for example h[2][0], h[3][0]
    // and h[3][1] in a 4 x 4 matrix.
    for (int i = 2; i < h.Rows(); ++i)
        for (int j = 0; j < i - 1; ++j) EXPECT_EQ(h[i][j], 0.0) << "not Hessenberg at " << i << "," << j;
    ComplexVector lambda;
    // A return of -1 means that every eigenvalue converged; otherwise it is the row at which the
    // iteration gave up.
    EXPECT_EQ(HessenbergQR(h, lambda, &z), -1);
    for (int j = 0; j < lambda.Size(); ++j)
        EXPECT_LT(Residual(a, lambda.At(j), VectorOf(z, lambda, j)), 1e-12) << "eigenpair " << j;
    return lambda;
}

void ExpectEigenvalues(const ComplexVector& got, std::vector<C> want, double tol) {
    std::sort(want.begin(), want.end(), [](C a, C b) { return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag(); });
    auto g = Sorted(got);
    ASSERT_EQ(g.size(), want.size());
    for (size_t i = 0; i < g.size(); ++i) EXPECT_LT(std::abs(g[i] - want[i]), tol) << g[i] << " vs " << want[i];
}
}  // namespace

TEST(Hessenberg, KnownMatricesThroughEveryReduction) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        const char* name;
        RealMatrix a;
        std::vector<C> want;
        double tol;
    } cases[] = {
        {"symmetric tridiagonal", Make({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}), {2 - r2, 2, 2 + r2}, 1e-14},
        {"symmetric full", Make({{2, 1, 1}, {1, 2, 1}, {1, 1, 2}}), {1, 1, 4}, 1e-14},
        // x^3 + x - 10 = (x - 2)(x^2 + 2x + 5)
        {"companion", Make({{0, 0, 10}, {1, 0, -1}, {0, 1, 0}}), {2, C(-1, 2), C(-1, -2)}, 1e-13},
        {"rotation block", Make({{1, 2, 0, 0}, {-2, 1, 0, 0}, {0, 0, 3, 1}, {0, 0, 0, 5}}), {C(1, 2), C(1, -2), 3, 5}, 1e-14},
        // The cyclic shift: plain double shifts stall on it; only the exceptional shift moves it.
        {"cyclic permutation", Make({{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}), {1, -1, C(0, 1), C(0, -1)}, 1e-13},
    };
    for (auto& k : cases)
        for (Reduction how : {Reduction::Elim, Reduction::Ortho}) {
            SCOPED_TRACE(k.name);
            ExpectEigenvalues(Eigen(k.a, how), k.want, k.tol);
        }
}

TEST(Hessenberg, ComplexPairComesPositiveImaginaryFirst) {
    RealMatrix h = Make({{0, 0, 10}, {1, 0, -1}, {0, 1, 0}});
    ComplexVector lambda;
    ASSERT_EQ(HessenbergQR(h, lambda), -1);
    // Stops at the first complex value, because its partner at j + 1 rightly has a negative
    // imaginary part.
    for (int j = 0; j < 3; ++j)
        if (lambda.Im()[j] != 0) {
            EXPECT_GT(lambda.Im()[j], 0);
            EXPECT_EQ(lambda.At(j + 1), std::conj(lambda.At(j)));
            break;
        }
}

TEST(Hessenberg, DefectiveBlockGivesTheDoubleEigenvalueAndParallelVectors) {
    // (x - 1)^2 with a single eigenvector (1, -1).
    RealMatrix a = Make({{2, 1}, {-1, 0}});
    ComplexVector lambda = Eigen(a, Reduction::None);
    // A double eigenvalue without a full set of vectors moves by about the square root of the
    // rounding error, near 1e-8, so the tolerance is far wider than elsewhere.
    ExpectEigenvalues(lambda, {1, 1}, 1e-7);
    // Eigen returns the eigenvalues alone, so the iteration is run again to look at the vectors.
    RealMatrix h = a, z(2, 2);
    z.SetIdentity();
    ASSERT_EQ(HessenbergQR(h, lambda, &z), -1);
    // A multiple of (1, -1) has components that add up to zero.
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(z[0][j] + z[1][j], 0, 1e-7 * std::fabs(z[0][j])) << j;
}

TEST(Hessenberg, GivesUpAfterThirtyIterationsKeepingTheConvergedEigenvalues) {
    // The trailing 5 splits off at once; the NaN block above it can never converge.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RealMatrix h = Make({{1, nan, 2, 0}, {1, 3, 1, 4}, {0, 1, 2, 1}, {0, 0, 0, 5}});
    ComplexVector lambda;
    RealMatrix z(4, 4);
    z.SetIdentity();
    // The failing block covers rows 0 to 2, and the result is its last row. The eigenvalue at 3
    // was found before that and is kept, while entry 0 reads as zero.
    EXPECT_EQ(HessenbergQR(h, lambda, &z), 2);
    EXPECT_EQ(lambda.At(3), C(5, 0));
    EXPECT_EQ(lambda.At(0), C(0, 0));
}

TEST(Hessenberg, ReductionsKeepTheSpectrumAndRecordPivots) {
    RealMatrix a = Make({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 13}, {2, 7, 1, 8}});
    RealMatrix h = a, z;
    IntVector pivots;
    ElimHessenberg(h, pivots, &z);
    ASSERT_EQ(pivots.Size(), 4);
    // Entry i holds the row swapped into place i, so reducing column 0 records row 2, where the 9
    // stands, at index 1.
    EXPECT_EQ(pivots[1], 2);  // 9 is the largest below the diagonal of column 0
    EXPECT_EQ(pivots[0], 0);
    // A·Z = Z·H
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Comparing A·Z with Z·H avoids inverting Z, which is not orthogonal after
            // elimination.
            double az = 0, zh = 0;
            for (int k = 0; k < 4; ++k) {
                az += a[i][k] * z[k][j];
                zh += z[i][k] * h[k][j];
            }
            EXPECT_NEAR(az, zh, 1e-12) << i << "," << j;
        }
    RealMatrix wide(2, 3);
    EXPECT_THROW(ElimHessenberg(wide, pivots), EInvalidArgument);
}

TEST(Hessenberg, OrthoSkipsColumnsAlreadyReducedWhateverTheScale) {
    for (double scale : {1.0, 0x1p-40, 0x1p40}) {
        // Below the sub-diagonal of column 0: 2e-7 squared is 4e-14, within 6.4e-14 of 1 squared.
        for (double below : {2e-7, 3e-7}) {
            RealMatrix a = Make({{1, 0.5, 0.25}, {0.5, 1, 0.5}, {below, 0.5, 1}});
            // The factors are powers of two, so scaling is exact and the decision to skip must not
            // change with it.
            a.Scale(scale);
            RealMatrix h = a, z;
            OrthoHessenberg(h, &z);
            // The limit lies near the square root of 6.4e-14, about 2.5e-7, between the two test
            // values: 2e-7 is skipped and 3e-7 is reduced.
            const bool skipped = below < 2.5e-7;
            // The small entry is cleared to exact zero even when the column is skipped. A skipped
            // column keeps its sub-diagonal entry and leaves z[1][1] at 1, while a reduced one
            // changes both.
            EXPECT_EQ(h[2][0], 0.0);
            EXPECT_EQ(h[1][0] == a[1][0], skipped) << scale << " " << below;
            EXPECT_EQ(z[1][1] == 1.0, skipped) << scale << " " << below;
        }
    }
}

TEST(Hessenberg, EmptyAndSingleElementMatrices) {
    RealMatrix empty(0, 0), none(0, 0);
    // Both vectors start with the wrong size, to show that they are resized to zero even when
    // there is nothing to compute.
    ComplexVector lambda(3);
    IntVector pivots(2);
    ElimHessenberg(empty, pivots, &none);
    OrthoHessenberg(empty, &none);
    EXPECT_EQ(HessenbergQR(empty, lambda, &none), -1);
    EXPECT_EQ(lambda.Size(), 0);
    EXPECT_EQ(pivots.Size(), 0);

    RealMatrix one = Make({{-4}}), z(1, 1);
    z.SetIdentity();
    EXPECT_EQ(HessenbergQR(one, lambda, &z), -1);
    EXPECT_EQ(lambda.At(0), C(-4, 0));
    EXPECT_EQ(z[0][0], 1.0);
}
