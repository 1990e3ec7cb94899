/*
 * Finds the eigenvalues from the bottom of the matrix upwards: each pass looks for a negligible
 * sub-diagonal element, splits off one or two roots when it lies near row n, and otherwise makes a
 * double-shift QR step on the active block. Rotations and reflections cover the full rows and
 * columns, not just the block, and are accumulated in the transform, because the back-substitution
 * at the end needs the whole triangle.
 */
#include <algorithm>
#include <cmath>

#include "app/core/Hessenberg.h"

namespace {
constexpr double kNegligible = 5e-16;
constexpr int kShiftEvery = 10;
constexpr int kGiveUpAfter = 30;

}  // namespace

int HessenbergQR(RealMatrix& h, ComplexVector& eigenvalues, RealMatrix* vectors) {
    if (h.Rows() != h.Cols()) throw EInvalidArgument("HessenbergQR needs a square matrix");
    const int nn = h.Rows();
    if (vectors && (vectors->Rows() != nn || vectors->Cols() != nn))
        throw EInvalidArgument("HessenbergQR needs a transform of the matrix's size");
    // Results gather here and reach the caller by Swap, so a size error leaves eigenvalues
    // untouched.
    ComplexVector lambda(nn);
    RealVector& wr = lambda.Re();
    RealVector& wi = lambda.Im();

    double norm = 0;
    for (int i = 0; i < nn; ++i)
        for (int j = std::max(i - 1, 0); j < nn; ++j) norm += std::fabs(h[i][j]);

    int n = nn - 1;
    int iter = 0;
    // exshift is the sum of the exceptional shifts taken off the diagonal; it is added back as
    // each root splits off.
    double exshift = 0, p = 0, q = 0, r = 0, s = 0, z = 0, w = 0, x = 0, y = 0;
    while (n >= 0) {
        // The lowest l whose sub-diagonal element from n upwards is negligible.
        int l = n;
        while (l > 0) {
            s = std::fabs(h[l - 1][l - 1]) + std::fabs(h[l][l]);
            // Two zero diagonal neighbours give no scale. In the matrix with rows (0, 1) and (1,
            // 0) norm gives 2, so the sub-diagonal 1 is rightly kept.
            if (s == 0) s = norm;
            if (std::fabs(h[l][l - 1]) <= kNegligible * s) break;
            --l;
        }

        if (l == n) {  // one root
            h[n][n] += exshift;
            wr[n] = h[n][n];
            wi[n] = 0;
            --n;
            iter = 0;
        } else if (l == n - 1) {  // two roots
            // The roots are h[n][n] + p ± sqrt(q). For rows (2, 1) and (1, 2): p = 0, w = 1, q =
            // 1, which gives 3 and 1.
            w = h[n][n - 1] * h[n - 1][n];
            p = (h[n - 1][n - 1] - h[n][n]) / 2;
            q = p * p + w;
            z = std::sqrt(std::fabs(q));
            h[n][n] += exshift;
            h[n - 1][n - 1] += exshift;
            x = h[n][n];
            if (q >= 0) {  // a real pair: rotate the block to triangular form
                // Giving the root p's sign avoids cancellation; the other eigenvalue then follows
                // from w / z instead of a difference.
                z = p >= 0 ? p + z : p - z;
                wr[n - 1] = x + z;
                wr[n] = z != 0 ? x - w / z : wr[n - 1];
                wi[n - 1] = wi[n] = 0;
                x = h[n][n - 1];
                // s cannot be 0: a zero sub-diagonal element would have split off row n as a
                // single root.
                s = std::fabs(x) + std::fabs(z);
                p = x / s;
                q = z / s;
                r = std::sqrt(p * p + q * q);
                p /= r;
                q /= r;
                for (int j = n - 1; j < nn; ++j) {
                    z = h[n - 1][j];
                    h[n - 1][j] = q * z + p * h[n][j];
                    h[n][j] = q * h[n][j] - p * z;
                }
                for (int i = 0; i <= n; ++i) {
                    z = h[i][n - 1];
                    h[i][n - 1] = q * z + p * h[i][n];
                    h[i][n] = q * h[i][n] - p * z;
                }
                if (vectors)
                    for (int i = 0; i < nn; ++i) {
                        RealMatrix& v = *vectors;
                        z = v[i][n - 1];
                        v[i][n - 1] = q * z + p * v[i][n];
                        v[i][n] = q * v[i][n] - p * z;
                    }
            } else {  // a complex pair
                wr[n - 1] = wr[n] = x + p;
                wi[n - 1] = z;
                wi[n] = -z;
            }
            n -= 2;
            iter = 0;
        } else {
            if (iter == kGiveUpAfter) {
                eigenvalues.Swap(lambda);
                return n;
            }
            // The shift from the trailing 2 x 2 block.
            x = h[n][n];
            y = h[n - 1][n - 1];
            w = h[n][n - 1] * h[n - 1][n];
            // Reached at iterations 10 and 20. The rows below n are finished and have their shift
            // back, so only 0..n move. The substitutes make the two shifts' sum x + y = 1.5 s and
            // their product xy - w = s^2.
            if (iter > 0 && iter % kShiftEvery == 0) {  // exceptional shift
                exshift += x;
                for (int i = 0; i <= n; ++i) h[i][i] -= x;
                s = std::fabs(h[n][n - 1]) + std::fabs(h[n - 1][n - 2]);
                x = y = 0.75 * s;
                w = -0.4375 * s * s;
            }
            ++iter;

            // Two consecutive small sub-diagonal elements, from the bottom up.
            int m = n - 2;
            for (;; --m) {
                // p, q, r are the first column of H^2 - (x + y)H + (xy - w)I, divided by
                // h[m+1][m]. Only the sum and product of the shifts enter, so a complex pair of
                // shifts needs no complex arithmetic. The divisor is not 0, since the search for l
                // stopped above it.
                z = h[m][m];
                r = x - z;
                s = y - z;
                p = (r * s - w) / h[m + 1][m] + h[m][m + 1];
                q = h[m + 1][m + 1] - z - r - s;
                r = h[m + 2][m + 1];
                s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                p /= s;
                q /= s;
                r /= s;
                if (m == l) break;
                if (std::fabs(h[m][m - 1]) * (std::fabs(q) + std::fabs(r)) <=
                    kNegligible * (std::fabs(p) * (std::fabs(h[m - 1][m - 1]) + std::fabs(z) + std::fabs(h[m + 1][m + 1]))))
                    break;
            }
            for (int i = m + 2; i <= n; ++i) {
                // The reflections leave stale values two and three places below the diagonal; the
                // next step would take them for part of its bulge.
                h[i][i - 2] = 0;
                if (i > m + 2) h[i][i - 3] = 0;
            }

            // Double QR step on rows l..n and columns m..n.
            for (int k = m; k <= n - 1; ++k) {
                // The last reflection spans two rows instead of three, as row k + 2 would lie
                // beyond n.
                const bool notLast = k != n - 1;
                if (k != m) {
                    p = h[k][k - 1];
                    q = h[k + 1][k - 1];
                    r = notLast ? h[k + 2][k - 1] : 0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    if (x == 0) continue;
                    p /= x;
                    q /= x;
                    r /= x;
                }
                s = std::sqrt(p * p + q * q + r * r);
                // s takes p's sign, so p += s cannot cancel.
                if (p < 0) s = -s;
                if (s == 0) continue;
                // The reflection turns (p, q, r) into (-s, 0, 0), and x undoes the scaling. At the
                // first step column m - 1 has just its sub-diagonal element to change, which flips
                // sign.
                if (k != m)
                    h[k][k - 1] = -s * x;
                else if (l != m)
                    h[k][k - 1] = -h[k][k - 1];
                p += s;
                // The reflection is I - (x, y, z)'(1, q, r). For a column (3, 4, 0): x = 1.6, y =
                // 0.8, q = 0.5, so the row loop forms 3 + 0.5 * 4 = 5 and leaves 3 - 8 = -5 and 4
                // - 4 = 0.
                x = p / s;
                y = q / s;
                z = r / s;
                q /= p;
                r /= p;
                for (int j = k; j < nn; ++j) {
                    p = h[k][j] + q * h[k + 1][j];
                    if (notLast) {
                        p += r * h[k + 2][j];
                        h[k + 2][j] -= p * z;
                    }
                    h[k][j] -= p * x;
                    h[k + 1][j] -= p * y;
                }
                // Row k + 3 is the lowest with an entry in these three columns; filling it moves
                // the bulge down one place.
                for (int i = 0; i <= std::min(n, k + 3); ++i) {
                    p = x * h[i][k] + y * h[i][k + 1];
                    if (notLast) {
                        p += z * h[i][k + 2];
                        h[i][k + 2] -= p * r;
                    }
                    h[i][k] -= p;
                    h[i][k + 1] -= p * q;
                }
                if (vectors) {
                    RealMatrix& v = *vectors;
                    for (int i = 0; i < nn; ++i) {
                        p = x * v[i][k] + y * v[i][k + 1];
                        if (notLast) {
                            p += z * v[i][k + 2];
                            v[i][k + 2] -= p * r;
                        }
                        v[i][k] -= p;
                        v[i][k + 1] -= p * q;
                    }
                }
            }
        }
    }

    eigenvalues.Swap(lambda);
    // Runs after the Swap because the back-substitution reads the finished eigenvalues.
    if (vectors) HessenbergEigenvectors(h, eigenvalues, *vectors);
    return -1;
}
