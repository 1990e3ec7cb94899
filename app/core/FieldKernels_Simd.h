#pragma once
// The cell kernels on vectors of W rows; included by one source per instruction set, each
// built with its own target flags. Exponentials and sines come from SLEEF; the arithmetic
// around them keeps the plain kernels' operation order, so the two differ only by the
// few ulps of those functions.

#include "app/core/FieldKernels.h"

namespace field_simd {

constexpr double kPi = 3.141592653589793;

// No standard-library templates here: their inline copies built with these target flags could
// be the ones the linker keeps for the whole program.
static inline int Less(int a, int b) { return a < b ? a : b; }

static inline bool Stopped(const FieldLayout& f) { return f.Stop && __atomic_load_n(f.Stop, __ATOMIC_RELAXED) != 0; }

// Runs cell on W rows at a time. A short last group repeats its last row in the spare lanes,
// and only the real lanes are written out.
template <class Ops, class Cell>
void EachLaneGroup(const double* x, double* out, int n, const Cell& cell) {
    constexpr int W = Ops::W;
    for (int i = 0; i < n; i += W) {
        const int m = Less(W, n - i);
        alignas(64) double buf[W];
        for (int l = 0; l < W; ++l) buf[l] = x[i + Less(l, m - 1)];
        Ops::Store(buf, cell(Ops::Load(buf)));
        for (int l = 0; l < m; ++l) out[i + l] = buf[l];
    }
}

// |S A|^2 of the complex numbers S and A.
template <class V>
V Norm2OfProduct(V SRe, V SIm, V ARe, V AIm) {
    V pRe = SRe * ARe - SIm * AIm;
    V pIm = SRe * AIm + SIm * ARe;
    return pRe * pRe + pIm * pIm;
}

// V: vector type with + - * (GCC vector extension), W lanes, Exp(V), SinCos(V, V&, V&).
template <class Ops>
void Region1(const FieldLayout& f, const Region1Column& col, const double* x, double* out, int n) {
    using V = typename Ops::V;
    const V cRe = Ops::Set(col.cRe), cIm = Ops::Set(col.cIm);
    const V ARe = Ops::Set(col.ARe), AIm = Ops::Set(col.AIm);
    const V d = Ops::Set(f.d), h1 = Ops::Set(f.h1);
    EachLaneGroup<Ops>(x, out, n, [&](V xv) {
        V u = xv - h1;
        V SRe = Ops::Set(0.0), SIm = Ops::Set(0.0);
        for (long long k0 = 0; k0 < f.N1; k0 += kStopCheckTerms) {
            const int k1 = f.N1 - k0 < kStopCheckTerms ? f.N1 : static_cast<int>(k0) + kStopCheckTerms;
            for (int k = static_cast<int>(k0); k < k1; ++k) {
                V uu = u * u;
                V e = Ops::Exp(uu * cRe);
                V s, c;
                Ops::SinCos(uu * cIm, s, c);
                SRe = SRe + e * c;
                SIm = SIm + e * s;
                u = u + d;
            }
            if (Stopped(f)) return Ops::Set(0.0);
        }
        return Norm2OfProduct(SRe, SIm, ARe, AIm);
    });
}

// Up to this many slits of G2, a cell's k-independent parts of the terms (u2, a, u2 a) are made
// once instead of once per slit of G1.
constexpr int kRowTerms = 64;

template <class Ops>
void Region2(const FieldLayout& f, const Region2Column& col, const double* x, double* out, int n) {
    using V = typename Ops::V;
    const V KRe = Ops::Set(f.KRe), KIm = Ops::Set(f.KIm);
    const V A2Re = Ops::Set(col.A2Re), A2Im = Ops::Set(col.A2Im);
    const V GRe = Ops::Set(col.GRe), GIm = Ops::Set(col.GIm);
    const V lambdaS = Ops::Set(col.lambdaS), pi = Ops::Set(kPi), zero = Ops::Set(0.0);
    const V d = Ops::Set(f.d), d1 = Ops::Set(f.d1), h1 = Ops::Set(f.h1), h2 = Ops::Set(f.h2);
    EachLaneGroup<Ops>(x, out, n, [&](V xv) {
        V sumRe = zero, sumIm = zero;
        // One term of the sum; a = u2 / (lambda s) and u2 a come in made.
        auto add = [&](V u1, V u2, V a, V u2a) {
            V D = u1 - u2;
            V BRe = a - D * KRe;
            V BIm = zero - D * KIm;
            V CRe = BRe * A2Re - BIm * A2Im;
            V CIm = BRe * A2Im + BIm * A2Re;
            V GCRe = GRe * CRe - GIm * CIm;
            V GCIm = GRe * CIm + GIm * CRe;
            V GCCRe = GCRe * CRe - GCIm * CIm;
            V GCCIm = GCRe * CIm + GCIm * CRe;
            V DD = D * D;
            V FRe = (u2a + DD * KRe) - GCCRe;
            V FIm = DD * KIm - GCCIm;
            V e = Ops::Exp(zero * FRe - pi * FIm);
            V s, c;
            Ops::SinCos(zero * FIm + pi * FRe, s, c);
            sumRe = sumRe + e * c;
            sumIm = sumIm + e * s;
        };
        V u1 = xv - h1;
        if (f.N2 <= kRowTerms) {
            // The same operations on the same values as below, in the same order of the sum.
            V u2s[kRowTerms], as[kRowTerms], u2as[kRowTerms];
            V u2 = xv - h2;
            for (int j = 0; j < f.N2; ++j) {
                u2s[j] = u2;
                as[j] = u2 / lambdaS;
                u2as[j] = u2 * as[j];
                u2 = u2 + d1;
            }
            for (int k = 0; k < f.N1; ++k) {
                for (int j = 0; j < f.N2; ++j) add(u1, u2s[j], as[j], u2as[j]);
                if (Stopped(f)) return zero;
                u1 = u1 + d;
            }
            return Norm2OfProduct(sumRe, sumIm, A2Re, A2Im);
        }
        for (int k = 0; k < f.N1; ++k) {
            V u2 = xv - h2;
            // Blocks of terms between looks at the stop; the order of the sum is the plain one.
            for (long long j0 = 0; j0 < f.N2; j0 += kStopCheckTerms) {
                const int j1 = f.N2 - j0 < kStopCheckTerms ? f.N2 : static_cast<int>(j0) + kStopCheckTerms;
                for (int j = static_cast<int>(j0); j < j1; ++j) {
                    V a = u2 / lambdaS;
                    add(u1, u2, a, u2 * a);
                    u2 = u2 + d1;
                }
                if (Stopped(f)) return zero;
            }
            u1 = u1 + d;
        }
        return Norm2OfProduct(sumRe, sumIm, A2Re, A2Im);
    });
}

}  // namespace field_simd
