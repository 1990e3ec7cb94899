#pragma once
// The closed-form evaluation of |psi|^2 on the grid in front of G2 (region 1) and behind it
// (region 2), with progress reports, the abort test after every column and the optional Norm
// step. No windows: the caller shows the progress and lets its messages run in OnProgress.

#include <chrono>
#include <functional>

#include "app/core/KeepAlive.h"
#include "app/core/Matrix.h"
#include "app/core/SimParams.h"

struct FieldProgress {
    // Where the progress display stands; a report is made only when the percent differs.
    int Position = 0;
    // Called with the new percent (Position already holds it); may let the user interface run.
    std::function<void(int pct)> OnProgress;
    // Tested after every column, and about every YieldInterval while a column takes longer;
    // true ends the region's loop (an unfinished column keeps its old values).
    std::function<bool()> Aborted;
    // Called on the calling thread at least every YieldInterval of work between the reports;
    // may let the user interface run. The grid does not depend on it. With threads = 1 it
    // runs between batches of columns only.
    std::function<void()> OnYield;
    std::chrono::steady_clock::duration YieldInterval = kKeepAliveInterval;
};

struct FieldResult {
    double z0m = 0;      // m
    double Lm = 0;       // m
    double izG2 = 0;     // column of G2
    double p = 0;        // kg m/s
    double v = 0;        // m/s
    bool Normalised = false;   // the Norm step ran
};

// The G2 column: min(nz - 1, trunc(Lm / dz * Zscale)); a NaN, infinite, negative or huge
// quotient means beyond the grid (nz - 1); 1 instead of 0 whenever region 2 is not empty.
double ColumnOfG2(const SimParams& sp);

// EInvalidArgument unless lambda, mass, sigma0, sigma1, dx, dz and the scales are finite and
// positive, the other lengths finite, nx and nz at least 2 and both gratings have a slit.
void ValidateFieldParams(const SimParams& sp);

// Resizes psi to nx x nz and fills it. threads: 0 = one per usable processor; the grid does
// not depend on it. Validates first: on an invalid input nothing is touched.
FieldResult EvaluateField(const SimParams& sp, bool norm, RealMatrix& psi, FieldProgress& progress,
                          unsigned threads = 0);

// The same formulas, one cell after the other on the calling thread, without progress, abort
// or Norm: the yardstick of the fast evaluation.
FieldResult EvaluateFieldPlain(const SimParams& sp, RealMatrix& psi);

// What follows from the unit's parameters alone, set before any grid is touched: validates,
// then sets z0m, Lm, izG2, p and v. ComputeFieldOfUnit begins with it; the 3-D trajectories
// need no more, so they can be traced while the grid is filled.
void SetDerivedOfUnit();

// Runs the evaluation on the unit's variables: sets z0m, Lm, izG2, p and v, resizes the five
// grids to nx x nz and fills PSI. The abort flag ends it as well as progress.Aborted.
FieldResult ComputeFieldOfUnit(bool norm, FieldProgress& progress, unsigned threads = 0);
