/*
 * Solves for the eigenvectors of the quasi-triangular matrix, from its last column to its first,
 * and multiplies them by the accumulated transformations. Each solution overwrites the column of t
 * it belongs to; this works because the columns further left never read it again. The 2 x 2
 * diagonal blocks of complex pairs need two rows solved together.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/core/ComplexDivide.h"
#include "app/core/Hessenberg.h"

namespace {
// x / y where y can only be 0 for a matrix with a repeated eigenvalue: a tiny divisor then
// stands in, as the back-substitution has always done.
void Divide(double a, double b, double c, double d, double floor, double& re, double& im) noexcept {
    if (!ComplexDivide(a, b, c, d, re, im)) (void)ComplexDivide(a, b, floor, 0, re, im);
}
}  // namespace

void HessenbergEigenvectors(RealMatrix& t, const ComplexVector& eigenvalues, RealMatrix& vectors) {
    const int nn = t.Rows();
    if (t.Cols() != nn || eigenvalues.Size() != nn || vectors.Rows() != nn || vectors.Cols() != nn)
        throw EInvalidArgument("HessenbergEigenvectors needs matching sizes");
    const RealVector& d = eigenvalues.Re();
    const RealVector& e = eigenvalues.Im();
    const double eps = DBL_EPSILON;

    double norm = 0;
    for (int i = 0; i < nn; ++i)
        for (int j = std::max(i - 1, 0); j < nn; ++j) norm += std::fabs(t[i][j]);
    if (norm == 0) return;
    const double floor = eps * norm;

    double p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0, tt = 0;
    for (int n = nn - 1; n >= 0; --n) {
        p = d[n];
        q = e[n];
        if (q == 0) {  // a real vector
            int l = n;
            t[n][n] = 1;
            for (int i = n - 1; i >= 0; --i) {
                w = t[i][i] - p;
                r = 0;
                // l is the topmost row solved so far. The term j = n adds the untouched t[i][n],
                // since t[n][n] is 1.
                for (int j = l; j <= n; ++j) r += t[i][j] * t[j][n];
                // Lower row of a pair: its diagonal and sum wait in z and s for row i - 1. l stays
                // put, so that the sum there skips this unsolved row.
                if (e[i] < 0) {
                    z = w;
                    s = r;
                    continue;
                }
                l = i;
                if (e[i] == 0) {
                    t[i][n] = -r / (w != 0 ? w : floor);
                } else {  // i is the first of a complex pair: a real 2 x 2 system
                    x = t[i][i + 1];
                    y = t[i + 1][i];
                    // q becomes the block's determinant, which e[i] != 0 keeps above 0. With w = z
                    // = 0, x = 1, y = -1, r = 2 and s = 3 it is 1, and the two components come out
                    // as 3 and -2.
                    q = (d[i] - p) * (d[i] - p) + e[i] * e[i];
                    tt = (x * s - z * r) / q;
                    t[i][n] = tt;
                    t[i + 1][n] = std::fabs(x) > std::fabs(z) ? (-r - w * tt) / x : (-s - y * tt) / z;
                }
                tt = std::fabs(t[i][n]);
                // True from about 6.7e7. Rows i..n shrink together, so the direction stays.
                if ((eps * tt) * tt > 1)  // keep the vector from overflowing
                    for (int j = i; j <= n; ++j) t[j][n] /= tt;
            }
        } else if (q < 0) {  // the second of a pair: the vector in columns n-1 (real) and n
            int l = n - 1;
            // Last component imaginary, so the system is triangular.
            if (std::fabs(t[n][n - 1]) > std::fabs(t[n - 1][n])) {
                // Row n solved for eigenvalue p - iq, whose imaginary part is positive as q < 0.
                // With component n equal to i, component n - 1 is (q - i(t[n][n] - p)) /
                // t[n][n-1].
                t[n - 1][n - 1] = q / t[n][n - 1];
                t[n - 1][n] = -(t[n][n] - p) / t[n][n - 1];
            } else {
                Divide(0, -t[n - 1][n], t[n - 1][n - 1] - p, q, floor, t[n - 1][n - 1], t[n - 1][n]);
            }
            // The real part of component n; the sums below read it, and the final product may stop
            // at k = j because it is 0.
            t[n][n - 1] = 0;
            t[n][n] = 1;
            for (int i = n - 2; i >= 0; --i) {
                double ra = 0, sa = 0;
                for (int j = l; j <= n; ++j) {
                    ra += t[i][j] * t[j][n - 1];
                    sa += t[i][j] * t[j][n];
                }
                w = t[i][i] - p;
                if (e[i] < 0) {
                    z = w;
                    r = ra;
                    s = sa;
                    continue;
                }
                l = i;
                if (e[i] == 0) {
                    Divide(-ra, -sa, w, q, floor, t[i][n - 1], t[i][n]);
                } else {  // a complex 2 x 2 system
                    x = t[i][i + 1];
                    y = t[i + 1][i];
                    // vr + i vi is the block's determinant, (d[i] - p + iq)^2 + e[i]^2. It
                    // vanishes when this pair repeats pair n, hence the small replacement.
                    double vr = (d[i] - p) * (d[i] - p) + e[i] * e[i] - q * q;
                    double vi = (d[i] - p) * 2 * q;
                    if (vr == 0 && vi == 0)
                        vr = eps * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(z));
                    Divide(x * r - z * ra + q * sa, x * s - z * sa - q * ra, vr, vi, floor, t[i][n - 1], t[i][n]);
                    if (std::fabs(x) > std::fabs(z) + std::fabs(q)) {
                        t[i + 1][n - 1] = (-ra - w * t[i][n - 1] + q * t[i][n]) / x;
                        t[i + 1][n] = (-sa - w * t[i][n] - q * t[i][n - 1]) / x;
                    } else {
                        Divide(-r - y * t[i][n - 1], -s - y * t[i][n], z, q, floor, t[i + 1][n - 1], t[i + 1][n]);
                    }
                }
                tt = std::max(std::fabs(t[i][n - 1]), std::fabs(t[i][n]));
                if ((eps * tt) * tt > 1)
                    for (int j = i; j <= n; ++j) {
                        t[j][n - 1] /= tt;
                        t[j][n] /= tt;
                    }
            }
        }
    }

    // Back to the eigenvectors of the original matrix: vectors · (vectors of the triangle).
    for (int j = nn - 1; j >= 0; --j)
        for (int i = 0; i < nn; ++i) {
            // Going from the last column down allows the product in place: column j needs only
            // columns 0..j of vectors, none of them overwritten yet in this row.
            z = 0;
            for (int k = 0; k <= j; ++k) z += vectors[i][k] * t[k][j];
            vectors[i][j] = z;
        }
}
