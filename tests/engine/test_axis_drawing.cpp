// Axis drawing: which labels and ticks each label source gives, minor marks, the label
// event, key pixels of a 2-D axis with the test font, and printing pages.
#include <climits>
#include <cmath>
#include <regex>

#include "../panel/TempFiles.h"
#include "AxisTestSupport.h"
#include "platform/forms/Printers.h"

namespace {
// Draws one axis at a time on a bare chart and checks what the pass leaves behind: label values
// and texts, tick pixels and the colours of chosen pixels. Most tests set up the axis, then call
// Paint, whose callback fixes the range with Prepare and calls Draw, so labels and ticks are read
// after Paint returns. Positions follow from the shared rectangle of 100 to 300 across and 50 to
// 250 down: on a bottom axis running 0 to 10, a unit is 20 pixels and the value 5 lies at x 200.
// The last two tests depart from this by printing pages to a PDF and by saving a picture on
// request.
bool Near(const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size()) return false;
    // The tolerance is relative for large values and absolute for small ones: 1e-6 at 1000, but
    // still 1e-9 at 0.1 or 0, where a purely relative one would demand an exact match.
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i] - want[i]) > 1e-9 * std::max(1.0, std::fabs(want[i]))) return false;
    return true;
}
// Both sides go through ColorToRGB, so a symbolic system colour compares equal to the pixel it
// produces.
bool IsColor(TBitmap* b, int x, int y, TColor c) { return ColorToRGB(b->Canvas()->GetPixel(x, y)) == ColorToRGB(c); }
}  // namespace

// Runs the same axis through linear and logarithmic ranges. Linear labels come out from the
// maximum down, logarithmic ones from the minimum up, and the expected lists depend on that order.
TEST_F(AxisTest, ValueLabels) {
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);  // gives the axis a value style
    struct Case {
        double mn, mx, increment;
        bool onAxis, roundFirst, log;
        std::vector<double> labels;
    };
    // With labels off the axis ends, 0 and 10 drop out of the second case. Without rounding, the
    // third starts at the maximum itself and steps down by 2 from 9.5 to 1.5, as the next value,
    // -0.5, is below the minimum.
    const Case cases[] = {
        {0, 10, 2, true, true, false, {10, 8, 6, 4, 2, 0}},
        {0, 10, 2, false, true, false, {8, 6, 4, 2}},
        {0.5, 9.5, 2, true, false, false, {9.5, 7.5, 5.5, 3.5, 1.5}},
        {1, 1000, 0, true, true, true, {1, 10, 100, 1000}},
    };
    for (const Case& c : cases) {
        // Each case sets its range on a linear axis, so a logarithmic case cannot affect one
        // placed after it.
        a->SetLogarithmic(false);
        a->SetIncrement(c.increment);
        a->SetLabelsOnAxis(c.onAxis);
        a->SetRoundFirstLabel(c.roundFirst);
        Paint([&](TAxisChart*) {
            Prepare(a, c.mn, c.mx);
            // Prepare has already adjusted the range as a linear one, so the adjustment is
            // repeated once the scale is set and before anything is drawn.
            a->SetLogarithmic(c.log);
            a->AdjustMaxMin();
            a->Draw(true);
        });
        EXPECT_TRUE(Near(LabelValues(a), c.labels)) << c.mn << ".." << c.mx << " got " << LabelValues(a).size();
        EXPECT_EQ(a->Ticks().size(), c.labels.size());
    }
    EXPECT_EQ(LabelTexts(a), (std::vector<String>{"1", "10", "100", "1000"}));
    // No power inside 2..8: the second pass steps by a tenth of the power below.
    Paint([&](TAxisChart*) {
        // The axis is still logarithmic from the last case of the table.
        Prepare(a, 2, 8);
        a->AdjustMaxMin();
        a->Draw(true);
    });
    // The power below 2 is 1, so the step is 0.1: 2.0, 2.1 and so on, with 3 at index 10. Reaching
    // 8 takes 61 labels; the bound of 60 lets rounding lose the last.
    std::vector<double> got = LabelValues(a);
    ASSERT_GE(got.size(), 60u);
    EXPECT_NEAR(got.front(), 2, 1e-9);
    EXPECT_NEAR(got[10], 3, 1e-9);
    EXPECT_LE(got.back(), 8);
    // A base below 1 labels like its reciprocal.
    a->SetLogarithmicBase(2);
    Paint([&](TAxisChart*) {
        Prepare(a, 1, 8);
        a->AdjustMaxMin();
        a->Draw(true);
    });
    const std::vector<double> base2 = LabelValues(a);
    EXPECT_TRUE(Near(base2, {1, 2, 4, 8}));
    // Powers of 0.5 itself would run downwards, 1, 0.5, 0.25; getting 1, 2, 4, 8 again shows the
    // labels follow base 2.
    a->SetLogarithmicBase(0.5);
    Paint([&](TAxisChart*) {
        Prepare(a, 1, 8);
        a->AdjustMaxMin();
        a->Draw(true);
    });
    EXPECT_TRUE(Near(LabelValues(a), base2));
    EXPECT_LT(a->MaxLabelsWidth(), 1000);
}

TEST_F(AxisTest, LogLabelsOverAZeroMinimum) {
    // The labels start at a tenth, and the axis keeps that minimum for what is drawn after it.
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    Paint([&](TAxisChart*) {
        Prepare(a, 0, 1000);
        a->SetLogarithmic(true);
        a->AdjustMaxMin();
        a->Draw(true);
    });
    EXPECT_TRUE(Near(LabelValues(a), {0.1, 1, 10, 100, 1000})) << LabelValues(a).size();
    EXPECT_DOUBLE_EQ(a->Minimum(), 0.1);
    a->SetLogarithmic(false);
}

// An increment of 1e-12 over a range of 1e6 means 1e18 steps, so a loop that walked them all would
// hang the test rather than fail it.
TEST_F(AxisTest, TinyIncrementReturnsAtOnce) {
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->SetIncrement(1e-12);
    // Fitted, the increment grows until the labels fit.
    Paint([&](TAxisChart*) {
        Prepare(a, 0, 1e6);
        a->Draw(true);
    });
    EXPECT_GT(a->Items()->Count(), 1);
    EXPECT_LT(a->Items()->Count(), 50);
    // Unfitted it stays: far beyond the step bound, nothing is labelled.
    a->SetLabelsSeparation(0);
    Paint([&](TAxisChart*) {
        Prepare(a, 0, 1e6);
        a->Draw(true);
    });
    EXPECT_EQ(a->Items()->Count(), 0);
    // Measuring stops at the step bound too: only the two limits.
    EXPECT_GT(a->MaxLabelsWidth(), 0);
}

TEST_F(AxisTest, LabelsFromTheNextLabelEvent) {
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->SetIncrement(2);
    int calls = 0;
    Chart->OnGetNextAxisLabel = [&](TChartAxis*, int index, double& value, bool& stop) {
        ++calls;
        // Indexes 0, 1 and 2 supply 0, 5 and 10, and index 3 ends the list, which makes four calls
        // for three labels.
        if (index < 3) {
            value = index * 5.0;
            stop = false;
        } else {
            stop = true;
        }
    };
    auto draw = [&] {
        Paint([&](TAxisChart*) {
            Prepare(a, 0, 10);
            a->Draw(true);
        });
    };
    draw();
    EXPECT_TRUE(Near(LabelValues(a), {0, 5, 10}));
    EXPECT_EQ(calls, 4);
    // A handler that leaves value and stop as it got them supplies no labels, and the axis returns
    // to those of its increment.
    Chart->OnGetNextAxisLabel = [](TChartAxis*, int, double&, bool&) {};
    draw();
    EXPECT_TRUE(Near(LabelValues(a), {10, 8, 6, 4, 2, 0}));
}

TEST_F(AxisTest, SeriesLabelsSkipOverlaps) {
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    auto* s = NewSeries();
    for (int i = 0; i < 26; ++i) s->AddXY(i, i, String(1, char('A' + i)));
    SetRect({100, 50, 200, 250});
    // Paint puts Rect back on the chart at the start of each pass, so narrowing the chart
    // rectangle alone would not last. At 100 pixels for 25 intervals, neighbouring labels are 4
    // pixels apart and must collide.
    Rect = {100, 50, 200, 250};
    auto draw = [&] {
        Paint([&](TAxisChart*) {
            Prepare(a, 0, 25);
            a->Draw(true);
        });
    };
    draw();
    const size_t crowded = a->Items()->Count();
    EXPECT_GT(crowded, 1u);
    EXPECT_LT(crowded, 26u);
    // Labels taken from the series run upwards from the first point, so the first one is kept and
    // later ones give way.
    EXPECT_EQ(LabelTexts(a).front(), "A");
    a->SetLabelsSeparation(0);
    draw();
    EXPECT_EQ(a->Items()->Count(), 26);
}

TEST_F(AxisTest, FixedItemsAndDepthLabels) {
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->Items()->Add(2, "two");
    a->Items()->Add(20, "far");
    a->Items()->Add(7, "");
    Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        a->Draw(true);
    });
    // Items outside the range are skipped, an empty text gives no label and no tick.
    EXPECT_EQ(a->Ticks(), (std::vector<int>{a->CalcPosValue(2)}));
    auto* second = NewSeries();
    second->SetTitle("Second");
    second->AddXY(0, 1);
    TChartAxis* d = Chart->DepthAxis();
    // The depth and the highest z order are set by hand, since this chart has no pipeline to work
    // them out; 0 and 1 are the places of the two series.
    Chart->Width3D = 40;
    Chart->MaxZOrder = 1;
    Paint([&](TAxisChart*) {
        d->InternalCalcPositions();
        d->AdjustMaxMin();
        d->Draw(true);
    });
    EXPECT_EQ(d->CalcLabelStyle(), talText);
    // Drawing leaves the axis's own items in place, even those that got no label.
    ASSERT_EQ(a->Items()->Count(), 3);
    EXPECT_EQ(LabelTexts(d).size(), 2u);
    EXPECT_EQ(LabelTexts(d)[1], "Second");
}

TEST_F(AxisTest, DrawLabelEventSuppressesTextButNotTicks) {
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->SetIncrement(5);
    a->GetTicks()->SetColor(clRed);
    a->GetLabelsFont()->SetColor(clBlue);
    a->OnDrawLabel = [](TChartAxis*, int&, int&, int&, String&, bool& draw) { draw = false; };
    auto b = Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        // CalcRect gets a copy, so the space it takes for the axis does not alter the rectangle
        // the pixel checks rely on.
        TRect r = Rect;
        a->CalcRect(r, false);
        a->Draw(true);
    });
    EXPECT_EQ(a->Ticks().size(), 3u);
    bool anyBlue = false;
    for (int y = 250; y < 300; ++y)
        for (int x = 90; x < 310; ++x) anyBlue = anyBlue || IsColor(b.get(), x, y, clBlue);
    EXPECT_FALSE(anyBlue);
    EXPECT_TRUE(IsColor(b.get(), 200, 250 + 2 + 1, clRed));
}

TEST_F(AxisTest, KeyPixelsOfABottomAxis) {
    TTestFontScope font;
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->SetIncrement(5);
    a->GetAxis()->SetColor(clBlack);
    a->GetTicks()->SetColor(clRed);
    a->GetGrid()->SetColor(clLime);
    // A solid line has no gaps, so probing one pixel is enough to find the grid.
    a->GetGrid()->SetStyle(psSolid);
    a->GetMinorTicks()->SetColor(clFuchsia);
    a->GetLabelsFont()->SetColor(clBlue);
    auto b = Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        TRect r = Rect;
        a->CalcRect(r, false);
        a->Draw(true);
    });
    // Line of width 2 on the bottom edge, ticks one pixel below it, 4 long.
    EXPECT_TRUE(IsColor(b.get(), 150, 250, clBlack));
    EXPECT_TRUE(IsColor(b.get(), 200, 252, clRed));
    EXPECT_TRUE(IsColor(b.get(), 200, 254, clRed));
    EXPECT_FALSE(IsColor(b.get(), 200, 256, clRed));
    // The grid at the middle tick only (the end ticks lie on the rectangle's edges).
    EXPECT_TRUE(IsColor(b.get(), 200, 120, clLime));
    EXPECT_FALSE(IsColor(b.get(), 100, 120, clLime));
    // Minor marks at a quarter of the 100-pixel tick spacing.
    EXPECT_TRUE(IsColor(b.get(), 125, 252, clFuchsia));
    EXPECT_TRUE(IsColor(b.get(), 150, 252, clFuchsia));
    EXPECT_TRUE(IsColor(b.get(), 175, 252, clFuchsia));
    EXPECT_FALSE(IsColor(b.get(), 130, 252, clFuchsia));
    // The middle label "5" starts right under its tick, centred on it.
    int firstRow = -1, firstCol = INT_MAX, lastCol = -1;
    for (int y = 250; y < 300 && firstRow < 0; ++y)
        for (int x = 180; x < 220; ++x)
            if (IsColor(b.get(), x, y, clBlue)) firstRow = y;
    ASSERT_GE(firstRow, 0);
    for (int x = 180; x < 220; ++x)
        if (IsColor(b.get(), x, firstRow, clBlue)) {
            firstCol = std::min(firstCol, x);
            lastCol = std::max(lastCol, x);
        }
    // The height is read from the canvas's current font, so the label font has to be selected
    // first.
    Chart->Canvas()->AssignFont(a->GetLabelsFont());
    // The test font's glyphs begin a quarter of the cell below its top.
    EXPECT_EQ(firstRow, a->LabelsPos + Chart->Canvas()->GetFontHeight() / 4);
    // One pixel of slack covers the integer division and glyphs of uneven width.
    EXPECT_LE(std::abs((firstCol + lastCol) / 2 - 200), 1);
    // A cylinder line mode fills across the line with the pen colour.
    a->GetAxis()->SetLineMode(lmCylinder);
    b = Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        a->Draw(true);
    });
    int dark = 0;
    for (int y = 246; y <= 254; ++y) dark += !IsColor(b.get(), 150, y, clWhite) && !IsColor(b.get(), 150, y, clRed);
    EXPECT_GE(dark, 3);
}

TEST_F(AxisTest, MinorMarksBetweenTicksFortyPixelsApart) {
    TChartAxis* a = Chart->BottomAxis();
    NewSeries()->AddXY(0, 0);
    a->SetIncrement(2);
    a->GetMinorTicks()->SetColor(clFuchsia);
    a->GetTicks()->SetVisible(false);
    a->GetAxis()->SetVisible(false);
    a->SetLabels(false);
    // Labels are off, so ticks must not depend on them: minor marks need ticks to lie between.
    a->SetTickOnLabelsOnly(false);
    auto b = Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        a->Draw(true);
    });
    // Six ticks over 200 pixels are 40 apart, which puts the minor marks 10, 20 and 30 pixels
    // after each.
    ASSERT_EQ(a->Ticks().size(), 6u);
    for (int off : {10, 20, 30}) EXPECT_TRUE(IsColor(b.get(), 100 + off, 251, clFuchsia)) << off;
    EXPECT_FALSE(IsColor(b.get(), 115, 251, clFuchsia));
    // Grid every second tick.
    a->GetGrid()->SetDrawEvery(2);
    a->GetGrid()->SetColor(clLime);
    a->GetGrid()->SetStyle(psSolid);
    b = Paint([&](TAxisChart*) {
        Prepare(a, 0, 10);
        a->Draw(true);
    });
    // Ticks run 300, 260, 220, 180, 140, 100: every second from the first.
    EXPECT_TRUE(IsColor(b.get(), 220, 150, clLime));
    EXPECT_TRUE(IsColor(b.get(), 140, 150, clLime));
    EXPECT_FALSE(IsColor(b.get(), 260, 150, clLime));
}

// With 25 points at 10 a page, the pages hold 10, 10 and 5. Printing starts from page 2 on
// purpose, to show that it covers all three and then returns to the page that was current.
TEST_F(AxisTest, ThreePagesPrintToThreeSheets) {
    const TTempFolder folder("axis_pages");
    auto printer = std::make_unique<TPrinter>();
    printer->SetResolution(300);
    printer->SetPaperSizeMM(100, 150);
    const fs::path pdf = folder.Path / "pages.pdf";
    printer->SetOutputFileName(pdf.string());
    SetPrinter(std::move(printer));
    auto* s = NewSeries();
    for (int i = 0; i < 25; ++i) s->AddXY(i, i);
    Chart->Pages()->SetPointsPerPage(10);
    Chart->Pages()->SetCurrent(2);
    std::vector<int> drawn;
    Axes->OnDraw = [&](TAxisChart* c) { drawn.push_back(c->GetPage()); };
    Chart->PrintPages();
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Chart->GetPage(), 2);
    // Error output is merged in, so if pdfinfo cannot run, its message appears in the failure
    // text.
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>&1");
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) << info;
    EXPECT_EQ(pages[1], "3");
}

// Not a check: writes what a 2-D chart's axes look like when WT_AXIS_PICTURE names a file.
TEST_F(AxisTest, PictureForLooking) {
    const char* path = std::getenv("WT_AXIS_PICTURE");
    if (!path) GTEST_SKIP();
    auto* s = NewSeries();
    for (int i = 0; i < 20; ++i) s->AddXY(i, i * i);
    Chart->LeftAxis()->GetTitle()->SetCaption("Left title");
    Chart->BottomAxis()->GetTitle()->SetCaption("Bottom title");
    Chart->BottomAxis()->GetMinorTicks()->SetVisible(true);
    Rect = {60, 20, 380, 240};
    auto b = Paint([&](TAxisChart* c) {
        TRect r = Rect;
        // Each axis measures on its own copy of the rectangle, so the room taken by the first does
        // not shift the second.
        for (TChartAxis* a : {c->BottomAxis(), c->LeftAxis()}) {
            a->InternalCalcPositions();
            a->AdjustMaxMin();
            TRect rr = r;
            a->CalcRect(rr, false);
            a->Draw(true);
        }
    });
    b->SaveToFile(path);
}
