// The chart side of a computation in the main window: the surface's points, the 3-D
// trajectories, the legend title, the hover text and the chart menu's copy and saves.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "Sources/Chart.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "app/core/SimParams.h"
#include "app/core/Surface3D.h"
#include "app/core/Trajectories2D.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Graphic.h"
#include "tests/app/AppTestSupport.h"

namespace {

// The checks here read the globals a computation leaves behind (nx, nz, bx, bz, PSI), so call them
// after a Run. An ASSERT that fails inside a helper ends that helper, not the test that called it.
class ChartOutputTest : public MainWindowTest {
protected:
    // Reuses an open window, so a test can run twice on the same chart or set fields between
    // Create and Run.
    TForm5* Run(bool trajectories) {
        TForm5* f = Form5;
        if (!f) f = Create();
        f->CheckBox1->SetChecked(trajectories);
        // Stopped after the box is set, so that a timer running by then cannot start a computation
        // besides the click's.
        f->Timer1->SetEnabled(false);
        f->Button4->Click();
        return f;
    }
    // The largest PSI value of a block, from 0 up.
    static double BlockMax(int bi, int bk) {
        double m = 0;
        // Block row bi covers rows bi * bx to bi * bx + bx - 1, and bk the columns likewise: with
        // bx = 4, block row 3 is rows 12 to 15.
        for (int a = 0; a < bx; ++a)
            for (int b = 0; b < bz; ++b) m = std::max(m, PSI[bi * bx + a][bk * bz + b]);
        return m;
    }
    // Each point must hold its block's maximum, cut at PSI's maximum divided by pscale. Points lie
    // row by row: with 75 rows and 75 columns, point 80 is block row 1, column 5, so its X is 1 -
    // 37 = -36 and its Z is 5.
    void ExpectSurfaceIsTheGrid(double pscale) {
        TSurfaceSeries* s = Form5->Series1;
        // Whole division: cells left over behind the last full block have no point.
        const int rows = nx / bx, cols = nz / bz;
        ASSERT_EQ(s->Count(), rows * cols);
        const double clip = PSI.Max() / pscale;
        int clipped = 0;
        for (int i = 0; i < s->Count(); ++i) {
            const int bi = i / cols, bk = i % cols;
            ASSERT_EQ(s->XValues()->Value[i], bi - rows / 2) << i;
            ASSERT_EQ(s->ZValues()->Value[i], bk) << i;
            const double expected = std::min(BlockMax(bi, bk), clip);
            ASSERT_EQ(s->YValues()->Value[i], expected) << i;
            clipped += BlockMax(bi, bk) > clip;
        }
        // Above a scale of 1 the cut must bite somewhere, or the comparison would say nothing
        // about clipping. At 1 the cut is PSI's own maximum, which no block exceeds.
        if (pscale > 1) {
            EXPECT_GT(clipped, 0);
        }
        EXPECT_LE(s->YValues()->MaxValue(), clip);
    }
    // Series 0 is the surface, so the search starts at 1. A series of another kind is reported and
    // left out; an ASSERT cannot stand in a function that returns a value.
    std::vector<TPoint3DSeries*> Trajectories() const {
        std::vector<TPoint3DSeries*> out;
        for (int i = 1; i < Form5->Chart1->SeriesCount(); ++i) {
            auto* p = dynamic_cast<TPoint3DSeries*>(Form5->Chart1->GetSeries(i));
            EXPECT_NE(p, nullptr) << i;
            if (p) out.push_back(p);
        }
        return out;
    }
    // The messages are processed so that the painting is done before the caller looks at what it
    // leaves, such as the palette.
    void PaintChart() {
        Form5->Chart1->Repaint();
        Application->ProcessMessages();
    }
};

// Nothing is computed here, so the surface is the only series and its palette is empty although 50
// steps are set: the levels come with the painting of a filled surface.
TEST_F(ChartOutputTest, ChartIsSetUpAsTheWindowShowsIt) {
    TForm5* f = Create();
    TChart* c = f->Chart1;
    EXPECT_EQ(c->GetSeries(0), f->Series1);
    EXPECT_EQ(c->SeriesCount(), 1);
    EXPECT_FALSE(c->GetView3DWalls());
    EXPECT_TRUE(c->GetLegend()->GetTransparent());
    EXPECT_FALSE(c->GetLegend()->GetPen()->GetVisible());
    EXPECT_TRUE(c->GetGradient()->GetVisible());
    EXPECT_FALSE(c->GetTitle()->GetVisible());
    EXPECT_EQ(c->GetTitle()->GetText()->Count(), 3);
    EXPECT_FALSE(c->LeftAxis()->GetVisible());
    EXPECT_FALSE(c->RightAxis()->GetVisible());
    EXPECT_FALSE(c->TopAxis()->GetVisible());
    EXPECT_TRUE(c->DepthAxis()->GetVisible());
    EXPECT_EQ(c->BottomAxis()->GetTitle()->GetCaption(), "X");
    EXPECT_EQ(c->DepthAxis()->GetTitle()->GetCaption(), "Z");
    EXPECT_EQ(c->GetChart3DPercent(), 100);
    EXPECT_EQ(c->GetView3DOptions()->GetElevation(), 304);
    EXPECT_EQ(c->GetView3DOptions()->GetRotation(), 334);
    EXPECT_EQ(c->GetView3DOptions()->GetZoom(), 80);
    EXPECT_FALSE(c->GetView3DOptions()->GetOrthogonal());
    EXPECT_EQ(c->GetColorPaletteIndex(), 5);
    EXPECT_EQ(c->GetMarginTop(), 5);
    EXPECT_EQ(c->GetMarginBottom(), 25);
    EXPECT_EQ(c->GetPrintMargins(), (TRect{15, 8, 15, 8}));
    EXPECT_EQ(c->GetPopupMenu(), f->PopupMenu1);
    TSurfaceSeries* s = f->Series1;
    EXPECT_FALSE(s->Marks()->GetVisible());
    EXPECT_EQ(s->GetPaletteStyle(), psCustom);
    EXPECT_EQ(s->GetPaletteSteps(), 50);
    EXPECT_TRUE(s->Palette().empty());
    EXPECT_EQ(s->GetStartColor(), clMaroon);
    EXPECT_EQ(s->GetMidColor(), clRed);
    EXPECT_EQ(s->GetEndColor(), clLime);
    EXPECT_EQ(s->GetPen()->GetColor(), clSilver);
    EXPECT_EQ(s->GetSideBrush()->GetStyle(), bsClear);
    EXPECT_EQ(s->GetNumXValues(), 26);
    EXPECT_EQ(s->GetNumZValues(), 26);
    EXPECT_EQ(s->XValues()->GetName(), "X");
    EXPECT_EQ(s->ZValues()->GetName(), "Z");
    // loNone keeps the points in the order they were added. The other tests turn a point's index
    // into its block row and column by that order.
    EXPECT_EQ(s->XValues()->GetOrder(), loNone);
    // The rotate tool first, then the nearest-cell tool on the surface; the axes fast.
    ASSERT_EQ(c->Tools()->Count(), 2);
    EXPECT_EQ(c->Tools()->Get(0), f->ChartTool1);
    EXPECT_EQ(c->Tools()->Get(1), f->NearestTool);
    EXPECT_EQ(f->NearestTool->Surface(), s);
    EXPECT_TRUE(c->AxesList()->GetFastCalc());
    for (TMenuItem* item : {f->Copy1, f->SavetoFileJpg1, f->SavetoFilePng1, f->SavetoFileBmp1})
        EXPECT_TRUE(item->GetEnabled()) << item->GetCaption();
}

// At the defaults: 75 x 75 blocks, X -37 .. 37, Z 0 .. 74, and with trajectories 75 of them,
// 13, 25, 25 and 12 in the four slits on the upper half, each point 1.001 above its cell.
TEST_F(ChartOutputTest, DefaultComputationFillsSurfaceAndTrajectories) {
    TForm5* f = Run(true);
    ExpectSurfaceIsTheGrid(1);
    EXPECT_EQ(f->Series1->Count(), 5625);
    EXPECT_EQ(f->Series1->XValues()->MinValue(), -37);
    EXPECT_EQ(f->Series1->XValues()->MaxValue(), 37);
    EXPECT_EQ(f->Series1->ZValues()->MinValue(), 0);
    EXPECT_EQ(f->Series1->ZValues()->MaxValue(), 74);
    // The run alone builds no levels; PaintChart below does.
    EXPECT_TRUE(f->Series1->Palette().empty());

    const std::vector<TPoint3DSeries*> t = Trajectories();
    ASSERT_EQ(t.size(), 75u);
    int bySlit[4] = {};
    for (TPoint3DSeries* s : t) {
        ASSERT_GT(s->Count(), 0);
        EXPECT_EQ(s->Owner(), f);
        EXPECT_FALSE(s->Marks()->GetVisible());
        EXPECT_EQ(s->GetPointer()->GetStyle(), psSmallDot);
        EXPECT_TRUE(s->GetPointer()->GetVisible());
        EXPECT_TRUE(s->GetPointer()->GetInflateMargins());
        EXPECT_EQ(s->GetLinePen()->GetWidth(), 1);
        // The first point is the start at column 0.
        const double x0 = s->XValues()->Value[0] * bx + nx / 2;
        EXPECT_EQ(s->ZValues()->Value[0], 0);
        // The slits are taken to lie at rows 0, 50, 100 and 150, and a start belongs to the
        // nearest: row 60 gives 1.2, so slit 1. Slit 0 has starts on one side only, since no row
        // lies below 0.
        const int slit = static_cast<int>(std::lround(x0 / 50.0));
        // Checked before slit is used as an index into the four counters.
        ASSERT_GE(slit, 0);
        ASSERT_LE(slit, 3);
        ++bySlit[slit];
        for (int i = 0; i < s->Count(); ++i) {
            // Undoes the chart's scaling: X counts blocks from the middle row, Z counts blocks
            // from column 0. nearbyint takes a half to the even neighbour, so 74.5 reads row 74
            // and 75.5 row 76.
            const double x = s->XValues()->Value[i] * bx + nx / 2, z = s->ZValues()->Value[i] * bz;
            const int ix = static_cast<int>(std::nearbyint(x)), iz = static_cast<int>(std::nearbyint(z));
            // Must hold before PSI is read at this cell below.
            ASSERT_TRUE(ix >= 0 && ix < nx && iz >= 0 && iz < nz) << ix << " " << iz;
            EXPECT_EQ(iz % bz, 0);
            // The 1.001 is a factor, not an offset: over a cell of 2 the dot stands at 2.002, over
            // a cell of 0 at 0.
            EXPECT_DOUBLE_EQ(s->YValues()->Value[i], PSI[ix][iz] * 1.001);
        }
    }
    EXPECT_EQ(bySlit[0], 13);
    EXPECT_EQ(bySlit[1], 25);
    EXPECT_EQ(bySlit[2], 25);
    EXPECT_EQ(bySlit[3], 12);

    // Traced side by side, the series still follow their starts, each trace whole.
    const TraceParams tp = CurrentTraceParams();
    // The starts are worked out again from the current parameters; series i must belong to start
    // i, so the two counts have to agree before they are compared pair by pair.
    const std::vector<double> starts = TrajectoryStarts3D(tp.Sim, nxb, dxb, bx);
    ASSERT_EQ(starts.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        // The same trace made on its own must give the same numbers bit for bit, hence no
        // tolerance in the comparisons.
        const std::vector<SurfacePoint> alone = Trace3D(tp, PSI, bx, bz, starts[i]);
        ASSERT_EQ(size_t(t[i]->Count()), alone.size()) << i;
        for (size_t k = 0; k < alone.size(); ++k) {
            EXPECT_EQ(t[i]->XValues()->Value[k], alone[k].X);
            EXPECT_EQ(t[i]->ZValues()->Value[k], alone[k].Z);
        }
    }

    // Painting builds the legend's 50 levels from this surface.
    PaintChart();
    // An ASSERT, because front() on an empty palette is undefined.
    ASSERT_EQ(f->Series1->Palette().size(), 50u);
    EXPECT_DOUBLE_EQ(f->Series1->Palette().front().UpToValue, f->Series1->YValues()->MinValue());

    // Without the box the next run leaves only the surface.
    Run(false);
    EXPECT_EQ(f->Chart1->SeriesCount(), 1);
    EXPECT_EQ(f->Chart1->GetSeries(0), f->Series1);
    EXPECT_EQ(f->Series1->Count(), 5625);
}

TEST_F(ChartOutputTest, PScaleClipsTheSurfaceAndRunsReplaceTrajectories) {
    WriteSettings(String(kSmallGrid) + "[AXIS]\nP-scale=2:1\n");
    Create();
    // SetUp leaves Pscale at 1, so a 2 here shows that the settings file was read.
    ASSERT_EQ(Pscale, 2);
    TForm5* f = Run(true);
    ExpectSurfaceIsTheGrid(2);
    const size_t first = Trajectories().size();
    // Without a first trajectory the equal counts after the second run would prove nothing.
    ASSERT_GT(first, 0u);
    // A second run replaces the trajectories, it does not add to them.
    Run(true);
    EXPECT_EQ(Trajectories().size(), first);
    EXPECT_EQ(f->Chart1->SeriesCount(), int(first) + 1);
}

TEST_F(ChartOutputTest, LegendTitleHoldsTheSettingsLines) {
    WriteSettings(kSmallGrid);
    TForm5* f = Create();
    // Typed after the window was made, so the title's lambda must come from the field and not from
    // the settings file.
    f->Edit2->SetText("2E-8");
    Run(false);
    const String title = f->Chart1->GetLegend()->GetTitle()->GetText()->GetText();
    // Fetched once and read again after the second run, so both runs have to fill this same list.
    TStringList* lines = f->Chart1->GetLegend()->GetTitle()->GetText();
    ASSERT_EQ(lines->Count(), 14) << title;
    EXPECT_EQ(lines->Get(0), "mass=" + f->ComboBox1->GetText());
    EXPECT_EQ(lines->Get(1), "lambda=2E-8");
    EXPECT_EQ(lines->Get(11), "X-scale=1:1");
    EXPECT_EQ(lines->Get(13), "P-scale=1:1");

    // A settings file that cannot be written (a folder in its place): the title still tells
    // the texts just used.
    std::filesystem::remove(Dir / "wavetrellis.ini");
    // A folder cannot be opened for writing even by root, whom permission bits would not stop.
    std::filesystem::create_directory(Dir / "wavetrellis.ini");
    f->Edit2->SetText("3E-8");
    Run(false);
    // Still 14: the second run replaces the lines instead of adding to them.
    ASSERT_EQ(lines->Count(), 14);
    EXPECT_EQ(lines->Get(0), "mass=" + f->ComboBox1->GetText());
    EXPECT_EQ(lines->Get(1), "lambda=3E-8");
    EXPECT_EQ(lines->Get(12), "Z-scale=1:1");
}

// Hovering every few pixels over the surface, in two opposite orientations: each cell text
// names a cell inside PSI whose value it shows; off the surface the line empties.
TEST_F(ChartOutputTest, HoverShowsTheCellInsidePsi) {
    WriteSettings(kSmallGrid);
    TForm5* f = Run(false);
    // Each value names its own cell: PSI[12][34] is 1235, and 1235 / 100 = 12, 1235 % 100 - 1 =
    // 34. This needs nz below 100; on this 40 x 40 grid the largest value is 3940. The surface is
    // not refilled and keeps the run's shape.
    for (int r = 0; r < nx; ++r)
        for (int c = 0; c < nz; ++c) PSI[r][c] = r * 100 + c + 1;   // four digits, as the text shows
    for (double rotation : {334.0, 154.0}) {
        f->Chart1->GetView3DOptions()->SetRotation(rotation);
        PaintChart();
        f->Label1->SetCaption("");
        const int w = f->Chart1->GetWidth(), h = f->Chart1->GetHeight();
        int hits = 0;
        std::set<int> rows, cols;
        for (int y = 2; y < h; y += 6)
            for (int x = 2; x < w; x += 6) {
                f->Chart1->SimulateMouse(nmkMove, mbLeft, {}, x, y);
                const String text = f->Label1->GetCaption();
                if (text.empty()) continue;
                double xnm = 0, xd = 0, znm = 0, zm = 0, zt = 0, value = 0;
                // sscanf stops at the first mismatch, so 6 means that the wording up to the last
                // number fits as well.
                ASSERT_EQ(std::sscanf(text.c_str(),
                                      "x = %lf nm (%lf d), z = %lf nm (%lf m, %lf zt), norm(PSI) = %le", &xnm,
                                      &xd, &znm, &zm, &zt, &value),
                          6)
                    << text;
                // Takes the value apart into its cell. A shown 0 would give column -1 and fail the
                // next check.
                const int v = static_cast<int>(std::lround(value)), row = v / 100, col = v % 100 - 1;
                ASSERT_TRUE(row >= 0 && row < nx && col >= 0 && col < nz) << text;
                rows.insert(row);
                cols.insert(col);
                ++hits;
            }
        EXPECT_GT(hits, 0) << rotation;
        // Edge cells are reached as well as inner ones.
        EXPECT_TRUE(rows.count(0) || rows.count(nx - 1) || cols.count(0) || cols.count(nz - 1)) << rotation;
        // Several different rows show that the text follows the mouse instead of repeating one
        // cell.
        EXPECT_GT(rows.size(), 3u);
        // The corner is off the surface; the last cell's text must not stay behind.
        f->Chart1->SimulateMouse(nmkMove, mbLeft, {}, 1, 1);
        EXPECT_EQ(f->NearestTool->SelectedIndex(), -1);
        EXPECT_EQ(f->Label1->GetCaption(), "");
    }
}

TEST_F(ChartOutputTest, ChartSavesAndCopy) {
    WriteSettings(kSmallGrid);
    TForm5* f = Run(false);
    PaintChart();
    const int w = f->Chart1->GetWidth(), h = f->Chart1->GetHeight();
    ASSERT_GT(w, 100);
    // The answers are static, so ones left by another test would be taken first.
    TSaveDialog::ClearPresetAnswers();
    const struct {
        TMenuItem* Item;
        const char* File;
    } saves[] = {{f->SavetoFileJpg1, "chart.jpg"}, {f->SavetoFilePng1, "chart.png"}, {f->SavetoFileBmp1, "chart.bmp"}};
    for (const auto& c : saves) {
        // The name has no extension; each menu item has to supply its own, as the expected file
        // names show.
        TSaveDialog::PresetAnswer(true, "chart");
        c.Item->Click();
        EXPECT_EQ(f->SaveDialog1->InitialDir, ProgramDir);
        TPicture picture;
        // Reading the file back shows that it holds a picture of the chart's size, not merely that
        // a file exists.
        ASSERT_NO_THROW(picture.LoadFromFile((Dir / c.File).string())) << c.File;
        EXPECT_EQ(picture.Width(), w) << c.File;
        EXPECT_EQ(picture.Height(), h) << c.File;
    }
    // Also what lets the failed save below expect exactly one message.
    EXPECT_TRUE(Application->MessageBoxLog.empty());

    // Cancel writes nothing.
    std::filesystem::remove(Dir / "chart.png");
    TSaveDialog::PresetAnswer(false);
    f->SavetoFilePng1->Click();
    // The earlier chart.png was removed first, so a file here could only be a new one.
    EXPECT_FALSE(std::filesystem::exists(Dir / "chart.png"));

    // A file that cannot be written is reported with its name; the earlier file stays.
    const String old = ReadText(Dir / "chart.bmp");
    ::chmod(Dir.c_str(), 0555);
    TSaveDialog::PresetAnswer(true, "chart");
    // The read-only folder refuses new entries, while writing into an existing file would still be
    // allowed. The expected failure therefore depends on the save not overwriting chart.bmp in
    // place.
    f->SavetoFileBmp1->Click();
    ::chmod(Dir.c_str(), 0755);
    // Root is not held by the folder's permissions, so its save succeeds and there is no message
    // to check. The permissions are restored before these checks, because a failed ASSERT leaves
    // the test and TearDown must still delete the folder.
    if (::geteuid() != 0) {
        ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
        EXPECT_NE(Application->MessageBoxLog[0].Text.find("chart.bmp"), String::npos) << Application->MessageBoxLog[0].Text;
        EXPECT_EQ(ReadText(Dir / "chart.bmp"), old);
    }

    // Emptied first, so that both formats found below come from this copy.
    Clipboard()->Clear();
    f->Copy1->Click();
    EXPECT_TRUE(Clipboard()->HasFormat("image/emf"));
    EXPECT_TRUE(Clipboard()->HasFormat("image/png"));
}

}  // namespace

namespace {
// One peak on a flat floor, 8 x 8 blocks: the peak's cell is drawn maroon, the floor lime.
TEST_F(ChartOutputTest, PeakCellMaroonFloorLime) {
    WriteSettings("[2D]\nnx=32\nnz=32\nnxb=16\n");
    TForm5* f = Run(false);
    // The block numbers below hold for this size: 32 / 4 = 8 blocks a side, 13 / 4 = 3 and 17 / 4
    // = 4.
    ASSERT_EQ(bx, 4);
    PSI.Zero();
    PSI[13][17] = 1;   // block row 3, block column 4
    // Writing to PSI does not move the surface; its points are still the run's until it is filled
    // again.
    f->FillSurface();
    const int peak = 3 * 8 + 4;
    ASSERT_EQ(f->Series1->YValues()->Value[peak], 1);
    TChart* c = f->Chart1;
    c->GetLegend()->SetVisible(false);
    // An aligned chart would take its size from its parent, not from the bounds set next.
    c->SetAlign(alNone);
    c->SetBounds(0, 0, 600, 500);
    // Draw is called directly, without a window paint to size the buffer, so the buffer is given
    // the chart's size by hand.
    c->ControlCanvas()->GetBitmap()->SetSize(600, 500);
    c->Draw();
    int peakMaroon = 0, floorLime = 0, other = 0;
    for (int y = 0; y < 500; y += 2)
        for (int x = 0; x < 600; x += 2) {
            // Names the cell under the pixel, negative where there is none; the background is
            // skipped.
            const int cell = f->Series1->Clicked(x, y);
            if (cell < 0) continue;
            const TColor pixel = c->ControlCanvas()->Pixels(x, y);
            // Pixels of the peak's cell that are not maroon go uncounted. Silver is the colour of
            // the grid lines and is left out of the floor's count; other shades, as on the slopes
            // around the peak, go to other.
            if (cell == peak) peakMaroon += pixel == clMaroon;
            else if (pixel == clLime) ++floorLime;
            else if (pixel != clSilver) ++other;
        }
    EXPECT_GT(peakMaroon, 0);
    // Every second pixel each way makes 300 x 250 = 75000 samples, so 100 is a low bar; the
    // comparison with other is what makes lime the floor's main colour.
    EXPECT_GT(floorLime, 100);
    EXPECT_GT(floorLime, other);
}
}  // namespace
