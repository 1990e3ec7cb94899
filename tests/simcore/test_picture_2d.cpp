#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/core/BmpWriter.h"
#include "app/core/Build2DImage.h"
#include "app/core/FieldEvaluation.h"
#include "app/core/Picture2D.h"
#include "app/core/PictureMouse.h"
#include "app/core/PictureState.h"
#include "app/core/SettingsFile.h"
#include "app/core/Surface3D.h"
#include "app/core/Trajectories2D.h"
#include "app/core/VelocityKernels.h"
#include "app/core/Unit5State.h"
#include "tests/simcore/PictureTestDir.h"
#include "tests/support/Watchdog.h"

namespace {
// Grey levels for a 2 x 2 grid holding 0, 1, 4 and 16.
std::vector<int> GreysOf(int contrast, double pscale) {
    RealMatrix psi(2, 2);
    psi[0][0] = 0;
    psi[0][1] = 1;
    psi[1][0] = 4;
    psi[1][1] = 16;
    ColourPlanes planes;
    MakeGreyPlanes(psi, contrast, pscale, planes);
    std::vector<int> out;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(planes.R[i][j], planes.G[i][j]);
            EXPECT_EQ(planes.R[i][j], planes.B[i][j]);
            out.push_back(planes.R[i][j]);
        }
    return out;
}

bool SameBits(const RealMatrix& a, const RealMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (int i = 0; i < a.Rows(); ++i)
        if (std::memcmp(a[i], b[i], sizeof(double) * static_cast<size_t>(a.Cols())) != 0) return false;
    return true;
}
bool SamePlanes(const UcharMatrix& a, const UcharMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (int i = 0; i < a.Rows(); ++i)
        if (std::memcmp(a[i], b[i], static_cast<size_t>(a.Cols())) != 0) return false;
    return true;
}

// Every unit variable these tests change, put back afterwards for the other tests.
struct UnitSnapshot {
    double mass_ = mass, lambda_ = lambda, p_ = p, v_ = v, sigma0_ = sigma0, sigma1_ = sigma1, L_ = L, nzt_ = nzt;
    int32_t N1_ = N1, N2_ = N2, nx_ = nx, nz_ = nz, nxb_ = nxb, bx_ = bx, bz_ = bz;
    double d_ = d, d1_ = d1, w_ = w, w1_ = w1, dx_ = dx, dz_ = dz, dxb_ = dxb, step_ = step, z0_ = z0, z0m_ = z0m;
    double Lm_ = Lm, izG2_ = izG2, Xscale_ = Xscale, Zscale_ = Zscale, Pscale_ = Pscale;
    uint8_t abort_ = AbortFlag;
    void Restore() const {
        mass = mass_, lambda = lambda_, p = p_, v = v_, sigma0 = sigma0_, sigma1 = sigma1_, L = L_, nzt = nzt_;
        N1 = N1_, N2 = N2_, nx = nx_, nz = nz_, nxb = nxb_, bx = bx_, bz = bz_;
        d = d_, d1 = d1_, w = w_, w1 = w1_, dx = dx_, dz = dz_, dxb = dxb_, step = step_, z0 = z0_, z0m = z0m_;
        Lm = Lm_, izG2 = izG2_, Xscale = Xscale_, Zscale = Zscale_, Pscale = Pscale_;
        AbortFlag = abort_;
    }
};

// The unit at the program's defaults after the first "Apply", with |psi|^2 evaluated.
class Picture2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Unit5::Initialize();
        saved = UnitSnapshot();
        ApplySettingsToUnit(SettingsValues{});
        Xscale = Zscale = Pscale = 1;
        dz = 2 * d * d / lambda * nzt / nz;
        AbortFlag = 0;
        FieldProgress fp;
        ComputeFieldOfUnit(true, fp);
        ClearStartMap();
        HoverStart = std::nan("");
    }
    void TearDown() override {
        saved.Restore();
        for (auto* m : {&PSI, &StartMap}) m->Resize(nx, nz);
        Picture.Resize(nx, nz);
        ClearStartMap();
        Unit5::Finalize();
    }

    Picture2DResult Build(const Picture2DOptions& o, Picture2DProgress* progress = nullptr) {
        Picture2DProgress local;
        return Build2DImage(dir / "out.bmp", o, progress ? *progress : local);
    }

    PictureTestDir dir;
    UnitSnapshot saved;
};
}  // namespace

TEST(Picture2DGrey, ContrastAndPScaleTable) {
    struct Case { int contrast; double pscale; std::vector<int> grey; };
    const Case cases[] = {
        {0, 1, {255, 240, 192, 0}},   // 255 * v / 16
        {1, 1, {255, 192, 128, 0}},   // square roots 0 1 2 4
        {2, 1, {255, 128, 75, 0}},    // fourth roots 0 1 1.414 2
        {0, 2, {255, 224, 128, 0}},   // half the maximum and above are black
        {1, 2, {255, 128, 0, 0}},
        {-3, 1, {255, 240, 192, 0}},  // below 0 counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "contrast " << c.contrast << " P-scale " << c.pscale);
        EXPECT_EQ(GreysOf(c.contrast, c.pscale), c.grey);
    }
    // A contrast typed far beyond the up/down's range gives the limit's picture quickly.
    EXPECT_EQ(GreysOf(1000000000, 1), GreysOf(kMaxContrastRoots, 1));

    RealMatrix zero(3, 4);
    ColourPlanes planes;
    MakeGreyPlanes(zero, 1, 1, planes);
    ASSERT_EQ(planes.R.Rows(), 3);
    ASSERT_EQ(planes.R.Cols(), 4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(planes.R[i][j] + planes.G[i][j] + planes.B[i][j], 3 * 255);
}

TEST(Picture2DColours, LetterTable) {
    struct Case { char letter; int red, green, blue; };   // over a white cell
    for (const Case c : {Case{'B', 0, 0, 255}, Case{'C', 0, 255, 255}, Case{'G', 0, 255, 0}, Case{'R', 255, 0, 0},
                         Case{'X', 0, 0, 0}, Case{'Y', 255, 255, 0}, Case{'M', 255, 0, 255}, Case{'Q', 255, 0, 255}}) {
        ColourPlanes planes(1, 1);
        planes.R[0][0] = planes.G[0][0] = planes.B[0][0] = 255;
        TracedPath path;
        path.Cells.push_back({0, 0});
        PaintPath(path, PaintForLetter(c.letter), planes, nullptr, 0);
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(planes.R[0][0], c.red);
        EXPECT_EQ(planes.G[0][0], c.green);
        EXPECT_EQ(planes.B[0][0], c.blue);
    }
    const TracePaint paint = PaintForRgb(0x00336699);   // ColorToRGB layout: red in the low byte
    EXPECT_TRUE(paint.SetColour);
    EXPECT_EQ(paint.Red, 0x99);
    EXPECT_EQ(paint.Green, 0x66);
    EXPECT_EQ(paint.Blue, 0x33);
}

TEST(Trajectories2D, TracesStayBoundedAndInsideTheGrids) {
    TraceParams tp;
    tp.Sim.izG2 = 150;
    EXPECT_EQ(MaxTraceSteps(tp), (4 * 600 + 16) * 2);
    for (double s : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        tp.step = s;
        EXPECT_EQ(MaxTraceSteps(tp), 0);
        EXPECT_TRUE(TraceTrajectory(tp, 100).Cells.empty());
    }
    tp.step = 1e-300;
    EXPECT_EQ(MaxTraceSteps(tp), 1 << 24);
    // Millions of steps in one cell keep that cell once, not millions of times.
    const TracedPath still = TraceTrajectory(tp, 150);
    EXPECT_EQ(still.Cells.size(), 1u);
    tp.step = 0.5;

    auto inside = [](const TracedPath& path, const SimParams& sp) {
        for (const TraceCell& c : path.Cells)
            if (c.Row < 0 || c.Row >= sp.nx || c.Col < 0 || c.Col >= sp.nz) return false;
        return true;
    };
    // Extreme scales, a start far off the grid, a NaN start, a wave that vanishes numerically.
    for (double xs : {1e-9, 1.0, 1e9}) {
        TraceParams t = tp;
        t.Sim.Xscale = xs;
        for (double x0 : {-1e12, 0.0, 75.3, 299.9, 1e12, std::nan("")}) {
            const TracedPath path = TraceTrajectory(t, x0);
            EXPECT_TRUE(inside(path, t.Sim)) << xs << " " << x0;
            EXPECT_LE(path.Cells.size(), 2u * static_cast<size_t>(MaxTraceSteps(t)));
        }
    }
    TraceParams narrow = tp;
    narrow.Sim.sigma0 = 1e-12;   // psi underflows between the slits: the velocity is NaN there
    const TracedPath stopped = TraceTrajectory(narrow, 20);
    EXPECT_TRUE(inside(stopped, narrow.Sim));
    EXPECT_FALSE(stopped.PassedG2);

    // The centre line is a symmetry line: the trace runs straight through the middle aperture.
    const TracedPath centre = TraceTrajectory(tp, 150);
    EXPECT_TRUE(centre.PassedG2);
    for (const TraceCell& c : centre.Cells) EXPECT_EQ(c.Row, 150);
    EXPECT_EQ(centre.Cells.back().Col, tp.Sim.nz - 1);
}

TEST(Trajectories2D, OnlyOpenAperturesOfG2LetTracesThrough) {
    TraceParams tp;
    tp.Sim.izG2 = 150;
    tp.Sim.w1 = 0.4e-8;   // apertures of 20 rows every 50 rows
    tp.step = 1;
    int passed = 0, blocked = 0;
    for (double x0 : GridStarts(tp.Sim, 150, 0.5)) {
        const TracedPath path = TraceTrajectory(tp, x0);
        bool behind = false;
        for (const TraceCell& c : path.Cells) {
            if (c.Col <= tp.Sim.izG2) continue;
            if (!behind) {   // the first cell behind G2 lies in an aperture (up to the rounding of the row)
                EXPECT_TRUE(InSlitG2(tp.Sim, c.Row - 0.5) || InSlitG2(tp.Sim, c.Row + 0.5)) << x0 << " row " << c.Row;
                behind = true;
            }
        }
        EXPECT_EQ(behind, path.PassedG2) << x0;
        (path.PassedG2 ? passed : blocked)++;
    }
    EXPECT_GT(passed, 20);
    EXPECT_GT(blocked, 20);
}

TEST(Trajectories2D, TracesFollowTheCarpetAndNeverCross) {
    TraceParams tp;
    tp.Sim.izG2 = 150;
    tp.step = 1;
    // Between the G1 slits at rows 0 and 50 the flow gathers toward row 25, where the grating's
    // half-Talbot image (G2 at half a Talbot length) has its bright line.
    for (double x0 : {8.0, 16.0, 34.0, 42.0}) {
        int rowAtG2 = -1;
        for (const TraceCell& c : TraceTrajectory(tp, x0).Cells)
            if (c.Col < tp.Sim.izG2) rowAtG2 = c.Row;
        EXPECT_LT(std::fabs(rowAtG2 - 25.0), std::fabs(x0 - 25.0) - 3) << x0;
    }
    // Bohm trajectories never cross: at every column the rows keep the order of the starts.
    std::vector<int> lastRow(static_cast<size_t>(tp.Sim.nz), -1000);
    for (double x0 : GridStarts(tp.Sim, tp.Sim.nx, 0.5)) {
        int col = -1;
        for (const TraceCell& c : TraceTrajectory(tp, x0).Cells) {
            if (c.Col == col) continue;   // the first cell of each column
            col = c.Col;
            EXPECT_GE(c.Row, lastRow[static_cast<size_t>(col)]) << "start " << x0 << " column " << col;
            lastRow[static_cast<size_t>(col)] = c.Row;
        }
    }
    // A trace that leaves the grid sideways in front of G2 ends there, even where an aperture of
    // G2 lies in line with its exit.
    TraceParams wide = tp;
    wide.Sim.N1 = 1;
    wide.Sim.Xscale = 20;   // one row is 0.01 nm: the single slit's spread leaves the grid
    ASSERT_TRUE(InSlitG2(wide.Sim, -2.0));
    const TracedPath out = TraceTrajectory(wide, 20);
    ASSERT_FALSE(out.Cells.empty());
    EXPECT_LT(out.Cells.back().Col, wide.Sim.izG2);
    EXPECT_FALSE(out.PassedG2);
}

TEST(Trajectories2D, GridStartsUseTheStrictG1SlitTest) {
    SimParams sp;
    sp.N1 = 1;
    sp.w = 1e-9;   // 5 rows wide around row 150: |xs - 150| < 2.5
    const std::vector<double> starts = GridStarts(sp, 300, 0.5);
    EXPECT_EQ(starts, (std::vector<double>{148, 148.5, 149, 149.5, 150, 150.5, 151, 151.5, 152}));
    EXPECT_TRUE(GridStarts(sp, 300, 0).empty());
    EXPECT_TRUE(GridStarts(sp, 300, -1).empty());
}

// The slit tests look at the slit nearest to the row (and its neighbours), not at every slit:
// they decide as the look at every slit does, G1's strictly inside, G2's edges included, at the
// edges too, for slits narrower than, as wide as and wider than their period, all at one
// place, and rows that are no number.
TEST(Trajectories2D, TheNearestSlitDecidesAsEverySlitWould) {
    auto everySlit = [](int count, double pitch, double width, double x, bool edges) {
        for (int k = 0; k < count; ++k) {
            const double offset = std::fabs(((count - 1) * 0.5 - k) * pitch - x);
            if (offset < 0.5 * width || (edges && offset == 0.5 * width)) return true;
        }
        return false;
    };
    const struct {
        int Count;
        double Pitch, Width, Dx;
    } gratings[] = {
        {7, 1e-8, 1e-8, SimParams().dx}, {1, 1e-8, 1e-9, SimParams().dx}, {2, 1e-8, 1e-8, SimParams().dx},
        {8, 4, 2, 0.25},   // binary-exact: the edges fall on rows
        {7, 4, 4, 0.25},   {5, 4, 12, 0.25}, {4, 0, 2, 0.25}, {3000, 4, 1, 0.25},
    };
    for (const auto& g : gratings) {
        SimParams sp;
        sp.N1 = sp.N2 = g.Count;
        sp.d = sp.d1 = g.Pitch;
        sp.w = sp.w1 = g.Width;
        sp.dx = g.Dx;
        SCOPED_TRACE(::testing::Message() << g.Count << " slits, period " << g.Pitch << ", width " << g.Width);
        auto check = [&](double xs) {
            const double xm = (xs - sp.nx * 0.5) * sp.dx / sp.Xscale;
            ASSERT_EQ(InSlitG1Strict(sp, xs), everySlit(g.Count, g.Pitch, g.Width, xm, false)) << xs;
            ASSERT_EQ(InSlitG2(sp, xs), everySlit(g.Count, g.Pitch, g.Width, xm, true)) << xs;
        };
        for (double xs = -200; xs <= 500; xs += 0.125) check(xs);
        for (double xs : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300}) check(xs);
    }
}

// A step over millions of slits is minutes of terms: a stop asked inside it cuts the trace
// there, in the picture's trajectories and in the 3-D courses alike.
TEST(Trajectories2D, AStopInsideALongStepCutsTheTrace) {
    TraceParams tp;
    tp.Sim.N1 = std::numeric_limits<int>::max();
    tp.Sim.sigma0 = 1e-3;   // far wider than the grating: no term fades out
    tp.step = 1;            // every step to the next column: a finished step adds a cell
    int asked = 0;
    const TracedPath path = TraceTrajectory(tp, 150, [&] { return ++asked == 2; });
    EXPECT_TRUE(path.Cut);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(path.Cells.size(), 1u);   // the start's cell, the first step unfinished

    asked = 0;
    const TraceCourse3D course = TraceCourse(tp, 4, 1, 150, [&] { return ++asked == 2; });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(course.Points.size(), 1u);
}

TEST_F(Picture2DTest, GridModeMarksExactStartsAndKeepsRowZero) {
    Picture2DOptions o;
    o.Contrast = 1;
    std::vector<int> reports;
    Picture2DProgress progress;
    progress.OnProgress = [&](int pct, const String& loading, const String& time) {
        reports.push_back(pct);
        EXPECT_EQ(loading, "Loading... " + IntToStr(pct) + "%");
        EXPECT_EQ(time, "");
    };
    const Picture2DResult r = Build(o, &progress);
    ASSERT_TRUE(r.Written) << r.Message;
    EXPECT_FALSE(r.DatFileMode);
    EXPECT_EQ(PictureTestDir::Read(dir / "out.bmp"), BmpFileBytes(Picture));
    ASSERT_FALSE(reports.empty());
    for (size_t k = 1; k < reports.size(); ++k) EXPECT_GT(reports[k], reports[k - 1]);
    EXPECT_LE(reports.back(), 100);

    // The start at row 0 is a start like the others: its cells hold 0, not "none".
    int marked = 0, rowZero = 0;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            if (!IsStart(StartMap[i][j])) continue;
            ++marked;
            if (StartMap[i][j] == 0.0) ++rowZero;
            const double s = StartMap[i][j];
            EXPECT_EQ(s * 2, std::floor(s * 2)) << "a grid start is a multiple of dxb";
            EXPECT_EQ(Picture.G[i][j], 0);   // magenta over grey
        }
    EXPECT_GT(marked, 10000);
    EXPECT_GT(rowZero, 0);
    // The hover text and the data-file line use the exact start under the mouse.
    int row = -1, col = -1;
    for (int i = 0; i < nx && row < 0; ++i)
        for (int j = 10; j < nz; ++j)
            if (IsStart(StartMap[i][j]) && StartMap[i][j] != std::floor(StartMap[i][j])) {
                row = i;
                col = j;
                break;
            }
    ASSERT_GE(row, 0);
    const PictureHover h = PictureHoverAt(col, row);
    ASSERT_TRUE(h.Inside);
    EXPECT_EQ(HoverStart, StartMap[row][col]);
    const double xs = (HoverStart - 150) * 2e-10;
    EXPECT_EQ(h.Text, Format("x = %d, z = %d, RGB = %d:%d:%d, Start = %.2f (%.0f nm, %.03f d)", row, col,
                             Picture.R[row][col], Picture.G[row][col], Picture.B[row][col], HoverStart, xs * 1e9,
                             xs / 1e-8));
    String message;
    ASSERT_TRUE(AddHoverStartToDatFile(dir / "wavetrellis.dat", &message)) << message;
    EXPECT_EQ(PictureTestDir::Read(dir / "wavetrellis.dat"), Format("%f\n", (HoverStart - 150) * 2e-10 / 1e-8));
}

TEST_F(Picture2DTest, HoverTexts) {
    PrepareStartMap(nx, nz);
    Picture.R[3][4] = 10;
    Picture.G[3][4] = 20;
    Picture.B[3][4] = 30;
    PictureHover h = PictureHoverAt(4, 3);
    EXPECT_TRUE(h.Inside);
    EXPECT_EQ(h.Text, "x = 3, z = 4, RGB = 10:20:30");
    EXPECT_FALSE(HasHoverStart());
    EXPECT_FALSE(CurrentPictureMenuState(dir / "wavetrellis.dat").AddDatEnabled);

    StartMap[3][4] = 137;
    h = PictureHoverAt(4, 3);
    EXPECT_EQ(h.Text, "x = 3, z = 4, RGB = 10:20:30, Start = 137.00 (-3 nm, -0.260 d)");
    EXPECT_EQ(HoverStart, 137);
    EXPECT_TRUE(CurrentPictureMenuState(dir / "wavetrellis.dat").AddDatEnabled);
    ASSERT_TRUE(AddHoverStartToDatFile(dir / "wavetrellis.dat"));
    EXPECT_EQ(PictureTestDir::Read(dir / "wavetrellis.dat"), "-0.260000\n");

    StartMap[3][4] = 0;   // a start at row 0
    EXPECT_EQ(PictureHoverAt(4, 3).Text, "x = 3, z = 4, RGB = 10:20:30, Start = 0.00 (-30 nm, -3.000 d)");

    // Outside the grid: no text, and the start under the mouse is forgotten.
    for (auto [x, y] : {std::pair{-1, 3}, std::pair{4, -1}, std::pair{nz, 3}, std::pair{4, nx}}) {
        EXPECT_FALSE(PictureHoverAt(x, y).Inside);
        EXPECT_FALSE(HasHoverStart());
    }
    // Without a start nothing is appended.
    ASSERT_TRUE(AddHoverStartToDatFile(dir / "other.dat"));
    EXPECT_FALSE(PictureTestDir::Exists(dir / "other.dat"));
}

TEST_F(Picture2DTest, ClickRetraceDrawsTheTrajectoryUnderTheMouseInTheChosenColour) {
    ASSERT_TRUE(Build(Picture2DOptions{}).Written);
    // A cell of a trajectory with a fractional start, away from the first columns.
    int row = -1, col = -1;
    for (int j = 200; j < nz && row < 0; ++j)
        for (int i = 0; i < nx; ++i)
            if (IsStart(StartMap[i][j]) && StartMap[i][j] != std::floor(StartMap[i][j])) {
                row = i;
                col = j;
                break;
            }
    ASSERT_GE(row, 0);
    const double start = StartMap[row][col];
    const RealMatrix mapBefore(StartMap);

    const PictureRetrace r = RetraceAt(col, row, 0x0000FF00, dir / "out.bmp");   // clLime
    ASSERT_TRUE(r.Traced);
    ASSERT_TRUE(r.Written) << r.Message;
    EXPECT_EQ(Picture.R[row][col], 0);
    EXPECT_EQ(Picture.G[row][col], 255);
    EXPECT_EQ(Picture.B[row][col], 0);
    for (const TraceCell& c : TraceTrajectory(CurrentTraceParams(), start).Cells) {
        EXPECT_EQ(Picture.R[c.Row][c.Col], 0);
        EXPECT_EQ(Picture.G[c.Row][c.Col], 255);
        EXPECT_EQ(Picture.B[c.Row][c.Col], 0);
    }
    EXPECT_TRUE(SameBits(StartMap, mapBefore));
    EXPECT_EQ(PictureTestDir::Read(dir / "out.bmp"), BmpFileBytes(Picture));

    // A cell without a trajectory: nothing drawn, nothing written.
    ClearStartMap();
    const PictureRetrace none = RetraceAt(col, row, 0x000000FF, dir / "again.bmp");
    EXPECT_FALSE(none.Traced);
    EXPECT_FALSE(PictureTestDir::Exists(dir / "again.bmp"));
    EXPECT_FALSE(RetraceAt(-1, row, 0x000000FF, dir / "again.bmp").Traced);
}

TEST_F(Picture2DTest, DataFileModeColoursCountsLinesOnceAndStillWritesWhenAborted) {
    PictureTestDir::Write(dir / "wavetrellis.dat", "-2 r\n-1 b\n0\n1.5 y\n2 g\nend\n3 c\n");
    Picture2DOptions o;
    o.UseDatFile = true;
    o.DatFileName = dir / "wavetrellis.dat";
    std::vector<int> reports;
    std::vector<String> times;
    Picture2DProgress progress;
    progress.Clock = [] { return 1000.0; };
    progress.OnProgress = [&](int pct, const String&, const String& time) {
        reports.push_back(pct);
        times.push_back(time);
    };
    const Picture2DResult full = Build(o, &progress);
    ASSERT_TRUE(full.Written);
    EXPECT_TRUE(full.DatFileMode);
    EXPECT_EQ(full.Trajectories, 5);
    EXPECT_EQ(reports, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_EQ(times.front(), "time = 0 sec (0.0 min)\n");
    // Each start's own letter: the row of line "-2 r" at column 0 is red over grey.
    const int redRow = 150 - 100, blueRow = 150 - 50;
    EXPECT_EQ(StartMap[redRow][0], redRow);
    EXPECT_EQ(Picture.G[redRow][0], 0);
    EXPECT_EQ(Picture.B[redRow][0], 0);
    EXPECT_EQ(StartMap[blueRow][0], blueRow);
    EXPECT_EQ(Picture.R[blueRow][0], 0);
    EXPECT_EQ(Picture.G[blueRow][0], 0);
    EXPECT_EQ(Picture.G[150][0], 0);   // "0" without a letter: magenta

    // Closing the window during the build: the current line ends, the picture is still written.
    remove((dir / "out.bmp").c_str());
    int seen = 0;
    Picture2DProgress closing;
    closing.OnProgress = [&](int, const String&, const String&) { ++seen; };
    closing.Aborted = [&] { return seen >= 2; };
    const Picture2DResult cut = Build(o, &closing);
    EXPECT_TRUE(cut.Aborted);
    EXPECT_EQ(cut.Trajectories, 2);
    ASSERT_TRUE(cut.Written);
    EXPECT_EQ(PictureTestDir::Read(dir / "out.bmp"), BmpFileBytes(Picture));
    EXPECT_TRUE(IsStart(StartMap[blueRow][0]));
    EXPECT_FALSE(IsStart(StartMap[150][0]));

    // The abort flag of the close query does the same.
    AbortFlag = 1;
    const Picture2DResult flagged = Build(o);
    AbortFlag = 0;
    EXPECT_EQ(flagged.Trajectories, 1);
    EXPECT_TRUE(flagged.Written);

    // A missing data file: the grid mode runs instead.
    o.DatFileName = dir / "missing.dat";
    EXPECT_FALSE(Build(o).DatFileMode);
}

TEST_F(Picture2DTest, TrajectoriesOffKeepsTheEarlierStartMap) {
    ASSERT_TRUE(Build(Picture2DOptions{}).Written);
    const RealMatrix before(StartMap);
    Picture2DOptions off;
    off.ShowTrajectories = false;
    ASSERT_TRUE(Build(off).Written);
    EXPECT_TRUE(SameBits(StartMap, before));
    for (int i = 0; i < nx; ++i)   // a plain grey picture
        for (int j = 0; j < nz; ++j) ASSERT_TRUE(Picture.R[i][j] == Picture.G[i][j] && Picture.G[i][j] == Picture.B[i][j]);
}

TEST_F(Picture2DTest, ParallelTracingEqualsSerial) {
    PictureTestDir::Write(dir / "wavetrellis.dat", "-2 r\n-1.3 b\n-0.2\n0.4 y\n1.1 g\n2.6 c\n-2.5 x\n");
    for (bool dat : {false, true}) {
        Picture2DOptions o;
        o.UseDatFile = dat;
        o.DatFileName = dir / "wavetrellis.dat";
        o.Threads = 1;
        ASSERT_TRUE(Build(o).Written);
        const UcharMatrix r1(Picture.R), g1(Picture.G), b1(Picture.B);
        const RealMatrix s1(StartMap);
        o.Threads = 4;
        ASSERT_TRUE(Build(o).Written);
        SCOPED_TRACE(dat);
        EXPECT_TRUE(SamePlanes(Picture.R, r1) && SamePlanes(Picture.G, g1) && SamePlanes(Picture.B, b1));
        EXPECT_TRUE(SameBits(StartMap, s1));
    }
    // Stopping part-way gives the same picture too.
    Picture2DOptions o;
    o.Threads = 1;
    int n = 0;
    Picture2DProgress p1;
    p1.Aborted = [&] { return ++n >= 40; };
    ASSERT_TRUE(Build(o, &p1).Aborted);
    const UcharMatrix g1(Picture.G);
    const RealMatrix s1(StartMap);
    o.Threads = 4;
    n = 0;
    Picture2DProgress p4;
    p4.Aborted = [&] { return ++n >= 40; };
    ASSERT_TRUE(Build(o, &p4).Aborted);
    EXPECT_TRUE(SamePlanes(Picture.G, g1));
    EXPECT_TRUE(SameBits(StartMap, s1));
}

// The beats while traces run: the same picture, and an abort seen in a beat cuts traces that
// would stand still for millions of steps.
TEST_F(Picture2DTest, YieldsKeepThePictureAndAnAbortThereCutsTheTraces) {
    using namespace std::chrono_literals;
    PictureTestDir::Write(dir / "wavetrellis.dat", "-2 r\n-1.3 b\n-0.2\n0.4 y\n1.1 g\n2.6 c\n-2.5 x\n");
    for (unsigned threads : {1u, 4u})
        for (bool dat : {false, true}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, data file " << dat);
            Picture2DOptions o;
            o.UseDatFile = dat;
            o.DatFileName = dir / "wavetrellis.dat";
            o.Threads = threads;
            ASSERT_TRUE(Build(o).Written);
            const UcharMatrix r1(Picture.R), g1(Picture.G), b1(Picture.B);
            const RealMatrix s1(StartMap);
            Picture2DProgress kept;
            int beats = 0;
            kept.OnYield = [&] { ++beats; };
            kept.YieldInterval = 0ms;
            const Picture2DResult res = Build(o, &kept);
            ASSERT_TRUE(res.Written);
            EXPECT_FALSE(res.Aborted);
            EXPECT_GT(beats, 0);
            EXPECT_TRUE(SamePlanes(Picture.R, r1) && SamePlanes(Picture.G, g1) && SamePlanes(Picture.B, b1));
            EXPECT_TRUE(SameBits(StartMap, s1));
        }

    // No trace moves, and each runs into its step limit, 2^24 steps of a million terms under
    // Gaussians far wider than the grating: only the abort can end the traces, and the
    // watchdog tells when it does not.
    step = 1e-300;
    N1 = 1000000;
    sigma0 = 1e-3;
    for (unsigned threads : {1u, 4u}) {
        Picture2DOptions o;
        o.Threads = threads;
        Picture2DProgress closing;
        int beats = 0;
        closing.OnYield = [&] { ++beats; };
        closing.Aborted = [&] { return beats >= 3; };
        closing.YieldInterval = 20ms;
        Picture2DResult res;
        {
            const Watchdog watchdog(120s, "an abort did not end the traces");
            res = Build(o, &closing);
        }
        EXPECT_TRUE(res.Aborted);
        EXPECT_TRUE(res.Written);
        EXPECT_EQ(res.Trajectories, 0) << "a cut trace is not painted";

        // A beat that throws ends the traces as soon.
        Picture2DProgress throwing;
        throwing.OnYield = [] { throw std::runtime_error("handler"); };
        throwing.YieldInterval = 20ms;
        const Watchdog watchdog(120s, "a throwing beat did not end the traces");
        EXPECT_THROW(Build(o, &throwing), std::runtime_error);
    }
}

TEST_F(Picture2DTest, StartMapOfANewGridSizeHasNoStarts) {
    ASSERT_TRUE(Build(Picture2DOptions{}).Written);
    nx = 200;   // a new computation with another grid resizes StartMap with zero cells
    dz = 2 * d * d / lambda * nzt / nz;
    FieldProgress fp;
    ComputeFieldOfUnit(true, fp);
    Picture2DOptions off;
    off.ShowTrajectories = false;
    ASSERT_TRUE(Build(off).Written);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) ASSERT_FALSE(IsStart(StartMap[i][j])) << i << "," << j;
}
