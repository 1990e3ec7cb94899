#pragma once
// Per-column cell kernels of the field evaluation: |psi|^2 for a run of rows of one column.
// Several builds of the same formulas exist (plain scalar, AVX2, AVX-512); a process uses one.
// Every cell depends only on its own x and the column, never on its neighbours in a run.

struct FieldLayout {
    int N1 = 0;
    int N2 = 0;
    double d = 0;
    double d1 = 0;
    double h1 = 0;     // (N1 - 1) * 0.5 * d
    double h2 = 0;     // (N2 - 1) * 0.5 * d1
    double KRe = 0;    // K of the region behind G2
    double KIm = 0;
    // Set to non-zero (by __atomic_store_n) to make the kernels return early with results
    // that mean nothing; null when nothing stops them. Looked at after every block of at most
    // kStopCheckTerms terms of a sum.
    const int* Stop = nullptr;
};

// Terms of a cell's sum between two looks at FieldLayout::Stop: rare enough to cost nothing,
// frequent enough that a stop is seen within a millisecond or so.
inline constexpr int kStopCheckTerms = 1024;

struct Region1Column {
    double cRe = 0, cIm = 0;   // c = -0.25 / (sigma0^2 + i sigma0 b)
    double ARe = 0, AIm = 0;   // A = sqrt(q)
};

struct Region2Column {
    double lambdaS = 0;         // lambda * s
    double A2Re = 0, A2Im = 0;  // A2 = 1 / sqrt(M)
    double GRe = 0, GIm = 0;    // G = (lambda s / sigma0) wL
};

using Region1Kernel = void (*)(const FieldLayout&, const Region1Column&, const double* x, double* out, int n);
using Region2Kernel = void (*)(const FieldLayout&, const Region2Column&, const double* x, double* out, int n);

struct FieldKernelSet {
    Region1Kernel Region1 = nullptr;
    Region2Kernel Region2 = nullptr;
    const char* Name = "";
};

const FieldKernelSet& PlainFieldKernels();     // one cell at a time, the formulas as written
const FieldKernelSet& FastFieldKernels();      // the widest vector build this processor runs

// The vector builds; null Region1 when not compiled in.
FieldKernelSet Avx2FieldKernels();
FieldKernelSet Avx512FieldKernels();
