/*
 * Adds up the slit contributions of a cell one complex term at a time, multiplies the sum by the
 * column's common factor and writes the squared magnitude. The same source chooses the kernel set
 * for the process, falling back to these scalar kernels when no vector build fits.
 */
#include <complex>

#include "app/core/FieldKernels.h"
#include "app/core/NumericKernels.h"

namespace {
constexpr double kPi = 3.141592653589793;
using C = std::complex<double>;

// Relaxed order is enough: the flag only ends the work, and no other data is read on the strength
// of it.
bool Stopped(const FieldLayout& f) { return f.Stop && __atomic_load_n(f.Stop, __ATOMIC_RELAXED) != 0; }

void Region1Plain(const FieldLayout& f, const Region1Column& col, const double* x, double* out, int n) {
    const C c(col.cRe, col.cIm), A(col.ARe, col.AIm);
    for (int i = 0; i < n; ++i) {
        C S = 0;
        double u = x[i] - f.h1;
        // Blocks of terms between looks at the stop; the order of the sum is the plain one.
        for (long long k0 = 0; k0 < f.N1; k0 += kStopCheckTerms) {
            // Comparing the terms left, not k0 + 1024, keeps the int from overflowing. With N1 =
            // 2500 the blocks are 0..1023, 1024..2047 and 2048..2499.
            const int k1 = f.N1 - k0 < kStopCheckTerms ? f.N1 : static_cast<int>(k0) + kStopCheckTerms;
            for (int k = static_cast<int>(k0); k < k1; ++k) {
                double uu = u * u;
                S += ComplexExp(uu * c.real(), uu * c.imag());
                u += f.d;
            }
            // Leaves out[i] and the rows after it unwritten.
            if (Stopped(f)) return;
        }
        C psi = S * A;
        out[i] = psi.real() * psi.real() + psi.imag() * psi.imag();
    }
}

void Region2Plain(const FieldLayout& f, const Region2Column& col, const double* x, double* out, int n) {
    const C K(f.KRe, f.KIm), A2(col.A2Re, col.A2Im), G(col.GRe, col.GIm), IPi(0.0, kPi);
    for (int i = 0; i < n; ++i) {
        C sum = 0;
        double u1 = x[i] - f.h1;
        for (int k = 0; k < f.N1; ++k) {
            double u2 = x[i] - f.h2;
            for (long long j0 = 0; j0 < f.N2; j0 += kStopCheckTerms) {
                const int j1 = f.N2 - j0 < kStopCheckTerms ? f.N2 : static_cast<int>(j0) + kStopCheckTerms;
                for (int j = static_cast<int>(j0); j < j1; ++j) {
                    double D = u1 - u2;
                    double a = u2 / col.lambdaS;
                    C B = a - D * K;
                    C Cc = B * A2;
                    C F = u2 * a + D * D * K - (G * Cc) * Cc;
                    // i pi F has the real part -pi Im F, which sets the term's size, and the
                    // imaginary part pi Re F, its phase.
                    C E = IPi * F;
                    sum += ComplexExp(E.real(), E.imag());
                    u2 += f.d1;
                }
                if (Stopped(f)) return;
            }
            u1 += f.d;
        }
        C psi = sum * A2;
        out[i] = psi.real() * psi.real() + psi.imag() * psi.imag();
    }
}
}  // namespace

const FieldKernelSet& PlainFieldKernels() {
    static const FieldKernelSet set{Region1Plain, Region2Plain, "plain"};
    return set;
}

const FieldKernelSet& FastFieldKernels() {
    // Runs once, on the first call; later calls return the stored choice.
    static const FieldKernelSet set = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f")) {
            FieldKernelSet s = Avx512FieldKernels();
            if (s.Region1) return s;
        }
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
            FieldKernelSet s = Avx2FieldKernels();
            if (s.Region1) return s;
        }
        return PlainFieldKernels();
    }();
    return set;
}
