/*
 * Brings a square matrix to Hessenberg form column by column, applying each step from the left and
 * its inverse from the right so that the eigenvalues stay. Both methods leave what describes a
 * step in the entries it eliminates, build the transform from there by going through the steps
 * backwards, and only then clear those entries.
 */
#include <cmath>
#include <utility>

#include "app/core/Hessenberg.h"

namespace {
void CheckSquare(const RealMatrix& a, const char* who) {
    if (a.Rows() != a.Cols()) throw EInvalidArgument(Format("%s needs a square matrix", who));
}

void ClearBelowSubdiagonal(RealMatrix& a) noexcept {
    for (int i = 2; i < a.Rows(); ++i)
        for (int j = 0; j < i - 1; ++j) a[i][j] = 0;
}

double LargestMagnitude(const RealMatrix& a) noexcept {
    double m = 0;
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j) m = std::fmax(m, std::fabs(a[i][j]));
    return m;
}
}  // namespace

void ElimHessenberg(RealMatrix& a, IntVector& pivots, RealMatrix* transform) {
    CheckSquare(a, "ElimHessenberg");
    const int n = a.Rows();
    IntVector piv(n);
    for (int i = 0; i < n; ++i) piv[i] = i;

    for (int m = 1; m < n - 1; ++m) {
        double x = 0;
        int p = m;
        for (int j = m; j < n; ++j)
            if (std::fabs(a[j][m - 1]) > std::fabs(x)) {
                x = a[j][m - 1];
                p = j;
            }
        piv[m] = p;
        if (p != m) {
            // The swap starts at column m - 1, so multipliers of earlier steps stay where they
            // were stored; the transform loop makes up for that with piv.
            for (int j = m - 1; j < n; ++j) std::swap(a[p][j], a[m][j]);
            for (int j = 0; j < n; ++j) std::swap(a[j][p], a[j][m]);
        }
        if (x == 0) continue;
        for (int i = m + 1; i < n; ++i) {
            double y = a[i][m - 1];
            if (y == 0) continue;
            y /= x;
            a[i][m - 1] = y;  // the multiplier, kept for the transform
            // Taking y times row m from row i calls for the inverse on the columns: y times column
            // i is added to column m. Pivoting keeps |y| at most 1.
            for (int j = m; j < n; ++j) a[i][j] -= y * a[m][j];
            for (int j = 0; j < n; ++j) a[j][m] += y * a[j][i];
        }
    }

    if (transform) {
        RealMatrix z(n, n);
        z.SetIdentity();
        for (int m = n - 2; m >= 1; --m) {
            for (int i = m + 1; i < n; ++i) z[i][m] = a[i][m - 1];
            const int p = piv[m];
            if (p == m) continue;
            // Undoes the interchange of step m: row m takes over row p, which becomes a unit row
            // with its 1 in column m.
            for (int j = m; j < n; ++j) {
                z[m][j] = z[p][j];
                z[p][j] = 0;
            }
            z[p][m] = 1;
        }
        transform->Swap(z);
    }
    ClearBelowSubdiagonal(a);
    pivots.Swap(piv);
}

void OrthoHessenberg(RealMatrix& a, RealMatrix* transform) {
    CheckSquare(a, "OrthoHessenberg");
    const int n = a.Rows();
    RealVector ort(n);  // ort[m] == 0 marks a column left as it was
    const double big = LargestMagnitude(a);
    // With a largest entry of 10 this is 6.4e-12, so a single entry up to about 2.5e-6 counts as
    // nothing.
    const double negligible = 6.4e-14 * big * big;

    for (int m = 1; m < n - 1; ++m) {
        double below = 0;
        for (int i = m + 1; i < n; ++i) below += a[i][m - 1] * a[i][m - 1];
        if (below <= negligible) {
            ort[m] = 0;  // an earlier column's reflection may have left a value here
            continue;
        }

        double scale = 0;
        for (int i = m; i < n; ++i) scale += std::fabs(a[i][m - 1]);
        double h = 0;
        for (int i = n - 1; i >= m; --i) {
            ort[i] = a[i][m - 1] / scale;
            h += ort[i] * ort[i];
        }
        double g = std::sqrt(h);
        // g gets the sign opposite to ort[m], so the subtraction below adds magnitudes. For a
        // column (3, 4): scale = 7, g = -5/7, ort = (8/7, 4/7), h = 40/49, and the new
        // sub-diagonal element is -5.
        if (ort[m] > 0) g = -g;
        h -= ort[m] * g;
        ort[m] -= g;
        // a = (I - u·u'/h)·a·(I - u·u'/h)
        for (int j = m; j < n; ++j) {
            double f = 0;
            for (int i = n - 1; i >= m; --i) f += ort[i] * a[i][j];
            f /= h;
            for (int i = m; i < n; ++i) a[i][j] -= f * ort[i];
        }
        for (int i = 0; i < n; ++i) {
            double f = 0;
            for (int j = n - 1; j >= m; --j) f += ort[j] * a[i][j];
            f /= h;
            for (int j = m; j < n; ++j) a[i][j] -= f * ort[j];
        }
        // Back in the units of the column entries below row m, which still hold the rest of the
        // vector unscaled.
        ort[m] *= scale;
        a[m][m - 1] = scale * g;
    }

    if (transform) {
        RealMatrix z(n, n);
        z.SetIdentity();
        for (int m = n - 2; m >= 1; --m) {
            if (ort[m] == 0) continue;
            // Later steps have overwritten these places of ort, but never ort[m] itself.
            for (int i = m + 1; i < n; ++i) ort[i] = a[i][m - 1];
            for (int j = m; j < n; ++j) {
                double g = 0;
                for (int i = m; i < n; ++i) g += ort[i] * z[i][j];
                // ort[m] * a[m][m-1] equals -h * scale^2, hence the plus sign in the update.
                g = (g / ort[m]) / a[m][m - 1];  // two divisions keep g from underflowing
                for (int i = m; i < n; ++i) z[i][j] += g * ort[i];
            }
        }
        transform->Swap(z);
    }
    ClearBelowSubdiagonal(a);
}
