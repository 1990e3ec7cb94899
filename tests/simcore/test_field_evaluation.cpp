/*
 * Checks the evaluation of the field grid psi, whose rows run across the slits and whose columns
 * run along the path, with one formula up to the column of G2 and another behind it. Results are
 * compared with reference figures, with plain versions of the formulas, and between thread counts.
 * Other tests drive the progress object, whose handlers receive reports, get regular beats and can
 * abort a run. Grids prefilled with a marker show which cells a run has written. The last test
 * runs the same evaluation through the unit's global variables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <complex>
#include <limits>
#include <vector>

#include "app/core/FieldEvaluation.h"
#include "app/core/FieldKernels.h"
#include "app/core/Unit5State.h"
#include "tests/support/Watchdog.h"

namespace {
// Gives a grid a known value, such as -1, that the evaluation does not produce. A cell still
// holding it after a run was not written.
RealMatrix Filled(int rows, int cols, double value) {
    RealMatrix m(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) m[r][c] = value;
    return m;
}

// Chooses dz so that nz columns span 2·d²/lambda whatever nz is. A caller that changes nz, d or
// lambda afterwards has to compute dz again to keep that span.
SimParams Small(int nx = 60, int nz = 80) {
    SimParams sp;
    sp.nx = nx;
    sp.nz = nz;
    sp.dz = 2 * sp.d * sp.d / sp.lambda / nz;
    return sp;
}

// Runs with a progress object that has no handlers, so nothing is reported and nothing can abort
// the run.
FieldResult Evaluate(const SimParams& sp, RealMatrix& psi, bool norm = false, unsigned threads = 0) {
    FieldProgress progress;
    return EvaluateField(sp, norm, psi, progress, threads);
}
}  // namespace

TEST(FieldEvaluation, ColumnOfG2FollowsLAndStaysOnTheGrid) {
    struct Case { double L; int nz; double want; } cases[] = {
        {0.5, 300, 150}, {10, 300, 299}, {-1, 300, 299}, {1e300, 300, 299}, {0.0, 300, 1}, {0.0, 2, 1},
        {0.999, 300, 299}};
    for (auto c : cases) {
        SimParams sp = Small(300, c.nz);
        // Fixes the step at 1/300 of the span, also for the grid of two columns. L = 0.5 then
        // falls on column 0.5 · 300 = 150. Negative and too large values end on the last column,
        // and 0 is raised to column 1.
        sp.dz = 2 * sp.d * sp.d / sp.lambda / 300;
        sp.L = c.L;
        EXPECT_EQ(ColumnOfG2(sp), c.want) << "L = " << c.L;
    }
}

TEST(FieldEvaluation, ReferenceCellsAtTheDefaults) {
    RealMatrix psi;
    FieldResult r = Evaluate(SimParams(), psi);
    EXPECT_EQ(r.izG2, 150);
    EXPECT_NEAR(r.p, 6.626068958e-26, 1e-34);
    // Figures from a separate evaluation of the closed form, 1e-9 relative.
    struct Cell { int row, col; double want; } cells[] = {
        {0, 0, 1.003864635}, {149, 150, 0.1776192195}, {149, 151, 0.1782657432},
        {100, 299, 0.1770039250}, {37, 77, 0.5006511292}, {5, 250, 0.2309437291}};
    // Dividing by the expected figure makes the tolerance relative.
    for (auto c : cells) EXPECT_NEAR(psi[c.row][c.col] / c.want, 1, 1e-9) << c.row << "," << c.col;
    // Rows mirror about the middle of the grid, row ix with row 299 - ix, and must agree exactly
    // and not just closely.
    for (int ix = 0; ix < 150; ++ix)
        for (int iz = 0; iz < 300; iz += 7) ASSERT_EQ(psi[ix][iz], psi[299 - ix][iz]);
}

TEST(FieldEvaluation, FastMatchesThePlainFormulasWithinOnePartInATrillion) {
    std::vector<SimParams> sets;
    sets.push_back(Small(90, 120));
    SimParams wide = Small(120, 100);
    wide.N1 = 13;
    wide.N2 = 11;
    wide.z0 = 0.3;
    wide.Xscale = 0.5;
    wide.Zscale = 2;
    sets.push_back(wide);
    SimParams other = Small(64, 64);
    other.lambda = 5e-8;
    other.d = other.d1 = other.w = other.w1 = 5e-8;
    other.sigma0 = other.sigma1 = 8e-10;
    other.mass = 1.674927e-27;
    other.L = 0.25;
    // Both d and lambda were changed after Small computed dz, so the step is computed again for
    // the same span.
    other.dz = 2 * other.d * other.d / other.lambda / 64;
    sets.push_back(other);
    for (const auto& sp : sets) {
        RealMatrix fast, plain;
        Evaluate(sp, fast);
        EvaluateFieldPlain(sp, plain);
        // Errors are measured against the peak of the plain grid, because a cell near zero, where
        // the waves cancel, has no meaningful relative error of its own.
        double m = plain.Max(), worst = 0;
        for (int r = 0; r < sp.nx; ++r)
            for (int c = 0; c < sp.nz; ++c) worst = std::fmax(worst, std::fabs(fast[r][c] - plain[r][c]) / m);
        EXPECT_LT(worst, 1e-12);
    }
}

TEST(FieldEvaluation, EveryVectorBuildThisProcessorRunsMatchesThePlainKernels) {
    // The evaluation runs only the widest build; the narrower ones are checked here directly.
    // Few slits of G2 and many take different loops behind G2.
    for (const int slits2 : {9, 71}) {
        using C = std::complex<double>;
        const double pi4 = 12.566370614359172, wavelength = 1e-8, s0 = 2e-9, s1 = 3e-9;
        FieldLayout f;
        f.N1 = 7;
        f.N2 = slits2;
        f.d = 1e-8;
        f.d1 = 7e-9;
        // Half the distance between the outermost slits: 7 slits have 6 gaps, hence 3·d. The next
        // line does the same for G2, giving 4·d1 for 9 slits and 35·d1 for 71.
        f.h1 = 3 * f.d;
        f.h2 = (slits2 - 1) * 0.5 * f.d1;
        // The two sample columns lie on either side of G2: z1 = 4e-9 is in front of zL = 1e-8, and
        // z2 = 1.6e-8 is behind it. The kernels take coefficients computed once per column, so the
        // test has to prepare them here.
        const double z1 = 4e-9, zL = 1e-8, z2 = 1.6e-8;
        const double b = z1 * wavelength / (pi4 * s0), bL = zL * wavelength / (pi4 * s0);
        const C c = -0.25 / C(s0 * s0, s0 * b), A = std::sqrt(s0 / C(s0, b));
        const C K = C(0, 1) / C(pi4 * s0 * s0, pi4 * s0 * bL), wL(s0, bL);
        const double s = z2 - zL, r = z2 / zL, e = s * wavelength / (pi4 * s1 * r);
        const C A2 = 1.0 / std::sqrt(C(r, r * e / s1) * (wL / s0) + (1 - r)), G = (wavelength * s / s0) * wL;
        f.KRe = K.real();
        f.KIm = K.imag();
        const Region1Column col1{c.real(), c.imag(), A.real(), A.imag()};
        const Region2Column col2{wavelength * s, A2.real(), A2.imag(), G.real(), G.imag()};
        double x[13];   // not a whole number of lanes
        // Thirteen rows leave a remainder of one with four doubles per vector and of five with
        // eight, so the code for leftover rows runs too. The positions go from -24.6e-9 to
        // -0.6e-9, and no two mirror each other.
        for (int i = 0; i < 13; ++i) x[i] = (i - 12.3) * 2e-9;
        double plain1[13], plain2[13];
        PlainFieldKernels().Region1(f, col1, x, plain1, 13);
        PlainFieldKernels().Region2(f, col2, x, plain2, 13);
        double max1 = 0, max2 = 0;
        for (int i = 0; i < 13; ++i) {
            max1 = std::fmax(max1, plain1[i]);
            max2 = std::fmax(max2, plain2[i]);
        }
        // The peaks scale the tolerances below. Requiring them to be well above zero keeps the
        // comparison from passing on outputs that are nearly all zero.
        ASSERT_GT(max1, 0.1);
        ASSERT_GT(max2, 0.1);
        struct Build { FieldKernelSet set; bool runs; } builds[] = {
            {Avx2FieldKernels(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")},
            {Avx512FieldKernels(), static_cast<bool>(__builtin_cpu_supports("avx512f"))}};
        for (const auto& build : builds) {
            // A set without a kernel has nothing to call, and running instructions the processor
            // lacks would end the whole test program.
            if (!build.set.Region1 || !build.runs) continue;
            double out1[13], out2[13];
            build.set.Region1(f, col1, x, out1, 13);
            build.set.Region2(f, col2, x, out2, 13);
            for (int i = 0; i < 13; ++i) {
                EXPECT_NEAR(out1[i], plain1[i], 1e-12 * max1) << build.set.Name << " row " << i;
                EXPECT_NEAR(out2[i], plain2[i], 1e-12 * max2) << build.set.Name << " row " << i << " slits " << slits2;
            }
        }
    }
}

TEST(FieldEvaluation, ResultDoesNotDependOnTheThreadCount) {
    // Enough slits that each batch behind G2 is shared among the workers.
    SimParams sp = Small(77, 90);
    sp.N1 = 33;
    sp.N2 = 34;
    RealMatrix one, many;
    Evaluate(sp, one, true, 1);
    Evaluate(sp, many, true, 8);
    // Exact equality is asked for, although floating-point sums depend on the order of their
    // terms: the way work is shared must not change how the terms are added up.
    for (int r = 0; r < sp.nx; ++r)
        for (int c = 0; c < sp.nz; ++c) ASSERT_EQ(one[r][c], many[r][c]) << r << "," << c;
}

TEST(FieldEvaluation, OddRowCountEvaluatesTheMiddleRow) {
    SimParams sp = Small(61, 40);
    // With 61 rows, row 30 is its own mirror image, so it has no partner to be copied from. The -1
    // would remain if the evaluation covered just the pairs, such as 29 and 31.
    RealMatrix psi = Filled(61, 40, -1);
    Evaluate(sp, psi);
    for (int c = 0; c < 40; ++c) {
        EXPECT_GT(psi[30][c], 0);
        EXPECT_EQ(psi[29][c], psi[31][c]);
    }
}

TEST(FieldEvaluation, NormLiftsThePeakBehindG2ToTheOverallPeak) {
    SimParams sp = Small(80, 100);
    RealMatrix psi;
    FieldResult r = Evaluate(sp, psi, true);
    ASSERT_TRUE(r.Normalised);
    double m2 = 0;
    // The region behind G2 starts one column after izG2; the column of G2 itself belongs to the
    // front region.
    for (int row = 0; row < sp.nx; ++row)
        for (int c = static_cast<int>(r.izG2) + 1; c < sp.nz; ++c) m2 = std::fmax(m2, psi[row][c]);
    EXPECT_NEAR(m2, psi.Max(), 1e-14 * psi.Max());
    // No region behind G2: nothing to scale.
    sp.L = 10;
    RealMatrix whole;
    EXPECT_FALSE(Evaluate(sp, whole, true).Normalised);
}

TEST(FieldEvaluation, ProgressReportsEachNewPercentOnce) {
    SimParams sp = Small(20, 300);
    RealMatrix psi;
    std::vector<int> seen;
    FieldProgress progress;
    progress.OnProgress = [&](int pct) { seen.push_back(pct); };
    EvaluateField(sp, false, psi, progress);
    // Three columns make one percent of 300. The last column, 299, lies at 99.67 and counts as 99,
    // so 100 is not reported.
    ASSERT_EQ(seen.size(), 99u);   // the bar stood at 0 already
    for (int i = 0; i < 99; ++i) EXPECT_EQ(seen[i], i + 1);
    EXPECT_EQ(progress.Position, 99);

    seen.clear();
    // A report is made when the percentage differs from Position, so a leftover 99 makes even 0 a
    // new value.
    progress.Position = 99;   // from an earlier run: the first column reports 0
    EvaluateField(sp, false, psi, progress);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
}

TEST(FieldEvaluation, AbortEndsEachRegionAfterItsCurrentColumn) {
    SimParams sp = Small(20, 300);
    // Set from the start: column 0 and the first column behind G2 are computed, nothing else.
    {
        RealMatrix psi = Filled(20, 300, -1);
        FieldProgress progress;
        progress.Aborted = [] { return true; };
        EvaluateField(sp, false, psi, progress);
        for (int c = 0; c < 300; ++c) {
            // G2 is at column 150, so the region behind it begins at 151. Each region finishes the
            // column it is on before it looks at the abort.
            bool computed = c == 0 || c == 151;
            EXPECT_EQ(psi[5][c] >= 0, computed) << c;
        }
    }
    // Set while the 10% report runs: columns up to the one that made it are computed.
    {
        RealMatrix psi = Filled(20, 300, -1);
        bool abort = false;
        FieldProgress progress;
        // The flag latches: once 10 has been reported it stays set, whatever is reported later.
        // Ten percent of 300 columns is reached at column 30, the last one computed in front of
        // G2.
        progress.OnProgress = [&](int pct) { abort = abort || pct == 10; };
        progress.Aborted = [&] { return abort; };
        EvaluateField(sp, false, psi, progress);
        EXPECT_GE(psi[5][30], 0);
        EXPECT_EQ(psi[5][31], -1);
        EXPECT_GE(psi[5][151], 0);
        EXPECT_EQ(psi[5][152], -1);
    }
}

// The beats between the reports: the grid is the same to the bit, and an abort seen in a beat
// ends a column that would take hours, leaving it untouched.
TEST(FieldEvaluation, YieldsKeepTheGridAndAnAbortThereEndsALongColumn) {
    using namespace std::chrono_literals;
    SimParams sp = Small(60, 80);
    sp.N1 = sp.N2 = 120;
    for (unsigned threads : {0u, 3u}) {
        RealMatrix plain, kept;
        Evaluate(sp, plain, true, threads);
        FieldProgress progress;
        int beats = 0;
        progress.OnYield = [&] { ++beats; };
        progress.YieldInterval = 0ms;   // a beat at every chance
        EvaluateField(sp, true, kept, progress, threads);
        EXPECT_GT(beats, 0);
        ASSERT_EQ(kept.Rows(), plain.Rows());
        // Compares bytes, which is stricter than ==: 0.0 and -0.0 would differ.
        for (int r = 0; r < plain.Rows(); ++r)
            ASSERT_EQ(std::memcmp(kept[r], plain[r], sizeof(double) * plain.Cols()), 0) << "row " << r;
    }

    // Two hundred million million terms per cell behind G2: no machine ends a column of them,
    // so only the abort can end the evaluation, and the watchdog tells when it does not.
    sp.N1 = 100000;
    sp.N2 = std::numeric_limits<int>::max();
    // Columns 0 and 1 lie in front of G2 and do not need the huge sum over both sets of slits, so
    // they finish quickly. The first column behind G2 is the endless one.
    sp.L = 1.0 / sp.nz;       // G2 at column 1
    RealMatrix psi = Filled(60, 80, -1);
    FieldProgress progress;
    bool abort = false;
    // Closed once G1's columns are done and reported.
    progress.OnYield = [&] { abort = abort || progress.Position >= 1; };
    progress.Aborted = [&] { return abort; };
    progress.YieldInterval = 20ms;
    {
        // The inner block ends this watchdog as soon as the evaluation returns, so its time limit
        // does not run on into the checks and the second run.
        const Watchdog watchdog(120s, "an abort did not end a column behind G2");
        EvaluateField(sp, false, psi, progress);
    }
    // Shows that the run was ended by a beat that set the flag. Columns 0 and 1 are complete, and
    // the rest still hold the marker.
    EXPECT_TRUE(abort);
    EXPECT_GE(psi[5][0], 0);
    EXPECT_GE(psi[5][1], 0);
    for (int c = 2; c < 80; ++c) EXPECT_EQ(psi[5][c], -1) << c;

    // A beat that throws ends the long column as soon.
    FieldProgress throwing;
    throwing.OnYield = [] { throw std::runtime_error("handler"); };
    throwing.YieldInterval = 20ms;
    const Watchdog watchdog(120s, "a throwing beat did not end a column behind G2");
    // The exception has to reach the caller of EvaluateField unchanged in type, and not get lost
    // on the way out of the long sum.
    EXPECT_THROW(EvaluateField(sp, false, psi, throwing), std::runtime_error);
}

TEST(FieldEvaluation, RefusesInvalidInputsAndTouchesNothing) {
    // Starts from valid parameters and breaks a single one, so a refusal can be put down to that
    // value.
    auto bad = [](auto change) {
        SimParams sp = Small(10, 10);
        change(sp);
        return sp;
    };
    std::vector<SimParams> cases = {
        bad([](SimParams& s) { s.lambda = 0; }),     bad([](SimParams& s) { s.sigma0 = -1e-9; }),
        bad([](SimParams& s) { s.sigma1 = NAN; }),   bad([](SimParams& s) { s.dz = INFINITY; }),
        bad([](SimParams& s) { s.Xscale = 0; }),     bad([](SimParams& s) { s.Zscale = -2; }),
        bad([](SimParams& s) { s.nx = 1; }),         bad([](SimParams& s) { s.nz = 0; }),
        bad([](SimParams& s) { s.N2 = 0; }),         bad([](SimParams& s) { s.L = NAN; })};
    for (const auto& sp : cases) {
        // The grid is 3 x 3 while the parameters ask for 10 x 10, so resizing before the check
        // would show as well as writing.
        RealMatrix psi = Filled(3, 3, 7);
        EXPECT_THROW(Evaluate(sp, psi), EInvalidArgument);
        EXPECT_EQ(psi.Rows(), 3);
        EXPECT_EQ(psi[2][2], 7);
    }
}

TEST(FieldEvaluation, UnitRunSetsItsVariablesResizesTheGridsAndHonoursTheAbortFlag) {
    Unit5::Initialize();
    nx = 40;
    nz = 50;
    // Scales the step by nzt / nz so that a grid with another number of columns covers the same
    // distance. G2 then lands on column 25 of 50.
    dz = 2 * d * d / lambda * nzt / nz;
    FieldProgress progress;
    ComputeFieldOfUnit(false, progress);
    EXPECT_EQ(izG2, 25);
    EXPECT_NEAR(v, 72738.009, 1e-3);
    EXPECT_EQ(Picture.R.Rows(), 40);
    EXPECT_EQ(StartMap.Cols(), 50);
    EXPECT_GT(PSI[10][49], 0);

    // Zeros take the part of the marker here: with the abort flag set beforehand, column 0 is
    // computed and column 1 stays 0.
    PSI.Zero();
    AbortFlag = 1;
    ComputeFieldOfUnit(false, progress);
    EXPECT_GT(PSI[10][0], 0);
    EXPECT_EQ(PSI[10][1], 0);
    // These variables are global and outlive the test, so the flag is cleared and the sizes are
    // set again before the unit is finalized.
    AbortFlag = 0;
    nx = nz = 300;
    Unit5::Finalize();
}
