/*
 * Fills the nx by nz matrix psi column by column, with one kernel for the columns up to the G2
 * column and another for those after it. Evaluate checks the parameters, derives the G2 column and
 * has a FieldRun work through each region in batches, on the calling thread or on a worker pool.
 * Only the first half of the rows is computed; the rest are mirrored. Progress and abort are
 * handled between batches, and during a batch as well when keep-alive is active.
 * ComputeFieldOfUnit runs the same path on the unit's global state.
 */
#include "app/core/FieldEvaluation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "app/core/FieldKernels.h"
#include "app/core/NumericKernels.h"
#include "app/core/Unit5State.h"
#include "app/core/WorkerPool.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double k4Pi = 12.566370614359172;
constexpr int kChunkRows = 8;     // rows per task: a whole number of vector lanes
// Below this many complex exponentials a batch runs on the calling thread: waking the
// workers would cost more than it saves.
constexpr double kParallelWork = 40000;
using C = std::complex<double>;

void Require(bool ok, const char* what) {
    if (!ok) throw EInvalidArgument(Format("Invalid simulation parameter: %s", what));
}

// x is 0 at row index nx / 2: with nx = 400, row 0 lies at -200 dx / Xscale.
double RowX(const SimParams& sp, int ix) { return (ix - sp.nx * 0.5) * sp.dx / sp.Xscale; }

// Rows 0 .. count-1 are evaluated and mirrored to nx-1-ix; with odd nx the middle row is its
// own mirror.
int EvaluatedRows(int nx) { return (nx + 1) / 2; }

// The product is widened to 64 bits so that a large iz cannot overflow. As iz stays below nz in
// the calls here, the result never reaches 100.
int Percent(int iz, int nz) { return static_cast<int>(static_cast<int64_t>(iz) * 100 / nz); }

// Constants shared by all rows of one column. At z = 0, b is 0, so A is 1 and c is -1 / (4
// sigma0^2), both without an imaginary part.
Region1Column Region1Setup(const SimParams& sp, double z) {
    double b = z * sp.lambda / (k4Pi * sp.sigma0);
    C q = sp.sigma0 / C(sp.sigma0, b);
    C A = std::sqrt(q);
    C c = -0.25 / C(sp.sigma0 * sp.sigma0, sp.sigma0 * b);
    return {c.real(), c.imag(), A.real(), A.imag()};
}

struct Region2Frame {
    double zL = 0;
    C wL, Y, K;
};

// Holds what depends on the G2 column alone, so it is computed once and reused for each column
// behind it.
Region2Frame Region2FrameOf(const SimParams& sp, double izG2) {
    Region2Frame f;
    f.zL = izG2 * sp.dz / sp.Zscale;
    double bL = f.zL * sp.lambda / (k4Pi * sp.sigma0);
    f.wL = C(sp.sigma0, bL);
    f.Y = C(sp.sigma0 / sp.sigma0, bL / sp.sigma0);
    f.K = C(0.0, 1.0) / C(k4Pi * sp.sigma0 * sp.sigma0, k4Pi * sp.sigma0 * bL);
    return f;
}

// s is the distance behind G2 and r the ratio of z to G2's position. At z = zL, s is 0 and r is 1,
// so M equals Y and G is 0. The division by zL relies on ColumnOfG2 not returning column 0 when a
// second region exists.
Region2Column Region2Setup(const SimParams& sp, const Region2Frame& f, double z) {
    double s = z - f.zL;
    double r = z / f.zL;
    double e = s * sp.lambda / (k4Pi * sp.sigma1 * r);
    C P = C(r * (sp.sigma1 / sp.sigma1), r * (e / sp.sigma1)) * f.Y;
    C M = P + (1 - r);
    C A2 = 1.0 / std::sqrt(M);
    C G = (sp.lambda * s / sp.sigma0) * f.wL;
    return {sp.lambda * s, A2.real(), A2.imag(), G.real(), G.imag()};
}

// Fills columns of one region batch by batch; between batches it reports and tests abort.
class FieldRun {
public:
    // threads: 1 keeps every batch on the calling thread; 0 means one per hardware thread.
    FieldRun(const SimParams& sp, RealMatrix& psi, unsigned threads, FieldProgress* progress,
             const std::function<bool()>& aborted)
        : sp_(sp), psi_(psi), threads_(threads), progress_(progress), aborted_(aborted),
          keepAlive_(progress ? progress->OnYield : nullptr,
                     progress ? progress->YieldInterval : std::chrono::steady_clock::duration{}) {
        rows_ = EvaluatedRows(sp.nx);
        xs_.resize(rows_);
        for (int ix = 0; ix < rows_; ++ix) xs_[ix] = RowX(sp, ix);
        layout_.N1 = sp.N1;
        layout_.N2 = sp.N2;
        layout_.d = sp.d;
        layout_.d1 = sp.d1;
        // Half the distance from the first slit to the last: 5 slits of period d give h1 = 2 d.
        layout_.h1 = (sp.N1 - 1) * 0.5 * sp.d;
        layout_.h2 = (sp.N2 - 1) * 0.5 * sp.d1;
        // The layout points into this object, so a copied or moved FieldRun would still watch the
        // old object's flag.
        layout_.Stop = &stop_;
    }

    // Must be called before the second region is run, because its kernel receives the layout with
    // K in it.
    void SetK(C K) {
        layout_.KRe = K.real();
        layout_.KIm = K.imag();
    }

    // Columns first .. last (inclusive) with setup(iz) giving each column's constants.
    // Returns false when the loop was left on abort.
    template <class Column, class Setup, class Kernel>
    bool Region(int first, int last, double expsPerCell, Setup setup, Kernel kernel) {
        // Clears a stop left by an earlier region. Relaxed order is enough, since the flag
        // publishes no other data.
        __atomic_store_n(&stop_, 0, __ATOMIC_RELAXED);
        std::vector<Column> cols;
        std::vector<double> staged;
        for (int iz = first; iz <= last;) {
            int end = iz;
            // A batch grows up to the first column whose percent differs from Position: with nz =
            // 1000 and Position 0 it covers columns 0 to 10, the next one 11 to 20. A pending
            // abort keeps it at one column. Without progress the whole region is one batch.
            if (progress_ && !Aborted())
                while (end < last && Percent(end, sp_.nz) == progress_->Position) ++end;
            else if (!progress_)
                end = last;
            cols.clear();
            for (int c = iz; c <= end; ++c) cols.push_back(setup(c));
            const int firstCol = iz;
            double* stagedCells = nullptr;
            // Writes one value to the side buffer or, while stagedCells is null, to psi and its
            // mirror row. With nx = 5, rows 0, 1, 2 also fill 4, 3, 2. Each row pair belongs to
            // one task, so the tasks need no lock.
            auto store = [&](size_t c, int row, double value) {
                if (stagedCells) {
                    stagedCells[c * rows_ + row] = value;
                    return;
                }
                const int iz2 = firstCol + static_cast<int>(c);
                psi_[row][iz2] = value;
                psi_[sp_.nx - 1 - row][iz2] = value;
            };
            // One task computes its block of rows for every column of the batch.
            auto task = [&](int t) {
                int r0 = t * kChunkRows;
                int n = rows_ - r0 < kChunkRows ? rows_ - r0 : kChunkRows;
                double out[kChunkRows] = {};   // a stopped kernel may leave cells unwritten
                for (size_t c = 0; c < cols.size(); ++c) {
                    kernel(layout_, cols[c], xs_.data() + r0, out, n);
                    for (int i = 0; i < n; ++i) store(c, r0 + i, out[i]);
                }
            };
            // Rounded up so that leftover rows get a task: 21 rows make three tasks of 8, 8 and 5
            // rows.
            int tasks = (rows_ + kChunkRows - 1) / kChunkRows;
            // For example, 10 columns of 200 rows at 10 exponentials per cell make 20000 and stay
            // on this thread; at 100 per cell they make 200000 and are shared.
            if (threads_ != 1 && static_cast<double>(cols.size()) * rows_ * expsPerCell >= kParallelWork) {
                if (keepAlive_.Active()) {
                    // A batch that may be stopped half-way goes to a side buffer first, so
                    // an abort leaves no column half new.
                    staged.resize(cols.size() * static_cast<size_t>(rows_));
                    stagedCells = staged.data();
                    if (!RunKeptAlive(tasks, task)) return false;
                    // Back to null, so the same store now copies the finished batch into psi and
                    // adds the mirror rows.
                    stagedCells = nullptr;
                    for (size_t c = 0; c < cols.size(); ++c)
                        for (int row = 0; row < rows_; ++row) store(c, row, staged[c * rows_ + row]);
                } else {
                    if (!pool_) pool_ = std::make_unique<WorkerPool>(threads_);
                    pool_->Run(tasks, task);
                }
            }
            else for (int t = 0; t < tasks; ++t) task(t);
            if (progress_) {
                int pct = Percent(end, sp_.nz);
                if (pct != progress_->Position) {
                    // Set before the callback runs, so that a callback reading Position sees the
                    // new value.
                    progress_->Position = pct;
                    if (progress_->OnProgress) progress_->OnProgress(pct);
                    keepAlive_.Ran();
                }
                // Tested after the batch is stored, so the columns finished so far stay in psi.
                if (Aborted()) return false;
                keepAlive_.Poll();
            }
            iz = end + 1;
        }
        return true;
    }

private:
    bool Aborted() const { return aborted_ && aborted_(); }

    // The workers fill the batch while this thread beats; false when an abort stopped it.
    bool RunKeptAlive(int tasks, const std::function<void(int)>& task) {
        // The pool is made once and kept for later batches, so its threads are not started again
        // for each one.
        if (!pool_) {
            // This thread only waits, so every hardware thread gets a worker.
            unsigned workers = threads_ != 0 ? threads_ : UsableProcessors();
            pool_ = std::make_unique<WorkerPool>(std::max(workers, 1u) + 1);
        }
        bool aborted = false;
        pool_->Run(tasks, task, [&] {
            try {
                keepAlive_.Beat();
                aborted = Aborted();
            } catch (...) {
                aborted = true;   // the running kernels must not go on for hours either
                __atomic_store_n(&stop_, 1, __ATOMIC_RELAXED);
                throw;
            }
            // The flag reaches kernels that are already running, while the return value tells the
            // pool.
            if (aborted) __atomic_store_n(&stop_, 1, __ATOMIC_RELAXED);
            return aborted;
        }, keepAlive_.Interval());
        return !aborted;
    }

    const SimParams& sp_;
    RealMatrix& psi_;
    unsigned threads_;
    std::unique_ptr<WorkerPool> pool_;   // made when a batch is worth sharing
    FieldProgress* progress_;
    // A reference, so the function must outlive the run. The nullptr from EvaluateFieldPlain
    // becomes a temporary that lives until Evaluate returns.
    const std::function<bool()>& aborted_;
    KeepAlive keepAlive_;
    int stop_ = 0;   // tells the kernels of a kept-alive batch to give up; atomic access only
    int rows_ = 0;
    std::vector<double> xs_;
    FieldLayout layout_;
};

// Scales the columns behind G2 so that their maximum meets that of the whole matrix: maxima of
// 0.05 there and 1 overall give a factor of 20.
void Normalise(const SimParams& sp, int firstRegion2, RealMatrix& psi, FieldResult& res) {
    if (firstRegion2 >= sp.nz) return;
    double m2 = 0;
    for (int r = 0; r < sp.nx; ++r)
        for (int c = firstRegion2; c < sp.nz; ++c)
            if (psi[r][c] > m2) m2 = psi[r][c];
    // An all-zero region would divide by zero and an infinite maximum gives no usable factor, so
    // psi is left as it is and Normalised is not set.
    if (!(m2 > 0) || !std::isfinite(m2)) return;
    double f = psi.Max() / m2;
    for (int r = 0; r < sp.nx; ++r) VecScale(psi[r] + firstRegion2, sp.nz - firstRegion2, f);
    res.Normalised = true;
}

FieldResult Evaluate(const SimParams& spIn, bool norm, RealMatrix& psi, const FieldKernelSet& kernels,
                     unsigned threads, FieldProgress* progress, const std::function<bool()>& aborted) {
    ValidateFieldParams(spIn);
    SimParams sp = spIn;
    FieldResult res;
    // z0 and L are given in units of 2 d^2 / lambda and become lengths here.
    res.z0m = 2 * sp.d * sp.d / sp.lambda * sp.z0;
    res.Lm = 2 * sp.d * sp.d / sp.lambda * sp.L;
    res.izG2 = ColumnOfG2(sp);
    sp.izG2 = res.izG2;
    res.p = hbar * 2 * kPi / sp.lambda;
    res.v = res.p / sp.mass;
    psi.Resize(sp.nx, sp.nz);

    FieldRun run(sp, psi, threads, progress, aborted);
    // The G2 column itself still belongs to the first region.
    const int lastRegion1 = static_cast<int>(res.izG2);
    auto zOf = [&](int iz) { return iz * sp.dz / sp.Zscale + res.z0m; };
    run.Region<Region1Column>(0, lastRegion1, sp.N1, [&](int iz) { return Region1Setup(sp, zOf(iz)); },
                              kernels.Region1);
    const int firstRegion2 = static_cast<int>(std::trunc(res.izG2 + 1));
    // When G2 falls on the last column, firstRegion2 equals nz, and both this region and the
    // normalisation are skipped.
    if (firstRegion2 < sp.nz) {
        Region2Frame frame = Region2FrameOf(sp, res.izG2);
        run.SetK(frame.K);
        // This runs even if the first region was aborted; while the abort persists, it handles at
        // most one column before leaving. N1 is widened first so that N1 * N2 cannot overflow int.
        run.Region<Region2Column>(firstRegion2, sp.nz - 1, static_cast<double>(sp.N1) * sp.N2,
                                  [&](int iz) { return Region2Setup(sp, frame, zOf(iz)); }, kernels.Region2);
    }
    if (norm) Normalise(sp, firstRegion2, psi, res);
    return res;
}
}  // namespace

double ColumnOfG2(const SimParams& sp) {
    const double last = sp.nz - 1;
    const double g2Distance = 2 * sp.d * sp.d / sp.lambda * sp.L;
    double q = g2Distance / sp.dz * sp.Zscale;
    // The range is tested in double, before any conversion to int. With nz = 1000, 437.8 gives
    // column 437, while 1500, a negative value or NaN gives 999, which means no second region.
    double col = std::isfinite(q) && q >= 0 && std::trunc(q) < last ? std::trunc(q) : last;
    // Column 0 would make zL zero, and Region2Setup divides by it.
    if (col == 0 && col < last) col = 1;
    return col;
}

void ValidateFieldParams(const SimParams& sp) {
    // NaN fails the finite test, so it is rejected along with infinities, zero and negative
    // numbers.
    auto positive = [](double x) { return std::isfinite(x) && x > 0; };
    Require(positive(sp.lambda), "lambda must be a positive number");
    Require(positive(sp.mass), "mass must be a positive number");
    Require(positive(sp.sigma0), "sigma0 must be a positive number");
    Require(positive(sp.sigma1), "sigma1 must be a positive number");
    Require(positive(sp.dx), "dx must be a positive number");
    Require(positive(sp.dz), "dz must be a positive number");
    Require(positive(sp.Xscale), "X-scale must be a positive number");
    Require(positive(sp.Zscale), "Z-scale must be a positive number");
    // These four need only be finite: zero and negative values pass.
    Require(std::isfinite(sp.L) && std::isfinite(sp.z0), "L and z0 must be finite");
    Require(std::isfinite(sp.d) && std::isfinite(sp.d1), "d and d1 must be finite");
    Require(sp.nx >= 2 && sp.nz >= 2, "nx and nz must be at least 2");
    Require(sp.N1 >= 1 && sp.N2 >= 1, "each grating needs at least one slit");
}

FieldResult EvaluateField(const SimParams& sp, bool norm, RealMatrix& psi, FieldProgress& progress,
                          unsigned threads) {
    return Evaluate(sp, norm, psi, FastFieldKernels(), threads, &progress, progress.Aborted);
}

// Runs each region as one batch on the calling thread, with no reports, abort or normalisation.
FieldResult EvaluateFieldPlain(const SimParams& sp, RealMatrix& psi) {
    return Evaluate(sp, false, psi, PlainFieldKernels(), 1, nullptr, nullptr);
}

void SetDerivedOfUnit() {
    const SimParams sp = CurrentSimParams();
    // Checked before the globals are assigned, so a throw leaves them unchanged.
    ValidateFieldParams(sp);
    z0m = 2 * d * d / lambda * z0;
    Lm = 2 * d * d / lambda * L;
    izG2 = ColumnOfG2(sp);
    p = hbar * 2 * kPi / lambda;
    v = p / mass;
}

FieldResult ComputeFieldOfUnit(bool norm, FieldProgress& progress, unsigned threads) {
    SetDerivedOfUnit();
    const SimParams sp = CurrentSimParams();
    PSI.Resize(nx, nz);
    Picture.Resize(nx, nz);
    StartMap.Resize(nx, nz);
    // A private progress object lets the unit's AbortFlag join the caller's own test. Its lambdas
    // refer to the caller's progress, which outlives this call.
    FieldProgress inner;
    // The starting position is carried over because it decides the size of the first batch and
    // whether its percent is reported.
    inner.Position = progress.Position;
    inner.OnProgress = [&](int pct) {
        progress.Position = pct;
        if (progress.OnProgress) progress.OnProgress(pct);
    };
    inner.Aborted = [&] { return AbortFlag != 0 || (progress.Aborted && progress.Aborted()); };
    inner.OnYield = progress.OnYield;
    inner.YieldInterval = progress.YieldInterval;
    return EvaluateField(sp, norm, PSI, inner, threads);
}
