// Titles: the box a title takes, where its text goes and the room it leaves to the plot.
#include "ControlTestSupport.h"
#include "Sources/Rezozed.h"

namespace {

// With the 12-pixel test font a character is 6 pixels wide and "W" too; the chart rectangle
// of the 400 x 300 chart starts as (12, 12, 388, 288).
struct TitleCase {
    // This name is passed to SCOPED_TRACE, so a failing row can be told from the others.
    const char* Name;
    std::function<void(TCustomChart*)> Setup;
    // A plain function pointer to one of the three getters below. It picks the title whose box is
    // compared, which in the subtitle row is not the first title drawn.
    TChartTitle* (*Which)(TCustomChart*);
    TRect Box;
    // ChartTop and ChartBottom are the plot's edges after all titles have been drawn; 12 and 288
    // mean that nothing was taken at that end.
    int ChartTop;
    int ChartBottom;
};

TChartTitle* TitleOf(TCustomChart* c) { return c->GetTitle(); }
TChartTitle* SubTitleOf(TCustomChart* c) { return c->GetSubTitle(); }
TChartTitle* FootOf(TCustomChart* c) { return c->GetFoot(); }

// The old lines are cleared first, so the call replaces the text instead of adding to it.
void SetLines(TChartTitle* t, std::initializer_list<const char*> lines) {
    t->GetText()->Clear();
    for (const char* l : lines) t->GetText()->Add(l);
}

class TitleTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The expected boxes assume one font height for all four titles. The casts give the braced
        // list a single element type, since GetFoot returns a TChartFootTitle.
        for (TChartTitle* t : {Chart->GetTitle(), Chart->GetSubTitle(), static_cast<TChartTitle*>(Chart->GetFoot()),
                               static_cast<TChartTitle*>(Chart->GetSubFoot())})
            t->GetFont()->SetHeight(-12);
        // With a white panel, a pixel that no glyph covers reads as white in the pixel test.
        Chart->SetColor(clWhite);
    }
    // Draws the four titles as the chart does before the series.
    std::unique_ptr<TBitmap> DrawTitles(TRect& chartRectAfter) {
        return DrawWith([&](TControlChart* c) {
            // Every expected box starts from this rectangle. A failed ASSERT leaves only the
            // lambda, so chartRectAfter then keeps the value the caller gave it.
            ASSERT_EQ(c->ChartRect, (TRect{12, 12, 388, 288}));
            c->PanelPaint(c->ChartBounds);
            // The order matters: each title is placed at the edge of the rectangle that the one
            // before it has left. Titles with a custom position are passed over, as they take no
            // part in the stacking.
            for (TChartTitle* t : {c->GetTitle(), c->GetSubTitle(), static_cast<TChartTitle*>(c->GetFoot()),
                                   static_cast<TChartTitle*>(c->GetSubFoot())})
                if (!t->GetCustomPosition()) t->DrawTitle();
            chartRectAfter = c->ChartRect;
        });
    }
};

}  // namespace

TEST_F(TitleTest, LayoutTable) {
    const TitleCase cases[] = {
        {"one line, centred", [](TCustomChart* c) { SetLines(c->GetTitle(), {"ABCD"}); }, TitleOf,
         {185, 12, 215, 26}, 32, 288},
        {"three lines, centred on the widest",
         [](TCustomChart* c) { SetLines(c->GetTitle(), {"AB", "ABCDEF", "A"}); }, TitleOf, {179, 12, 221, 50}, 56,
         288},
        {"left aligned",
         [](TCustomChart* c) {
             // "ABCD" is 4 * 6 = 24 pixels wide and its box is 31 wide here, from 11, one pixel
             // left of the chart rectangle, to 42.
             SetLines(c->GetTitle(), {"ABCD"});
             c->GetTitle()->SetAlignment(taLeftJustify);
         },
         TitleOf, {11, 12, 42, 26}, 32, 288},
        {"right aligned",
         [](TCustomChart* c) {
             SetLines(c->GetTitle(), {"ABCD"});
             // The mirror image of the left case: 389 - 31 = 358, with the right edge one pixel
             // past 388.
             c->GetTitle()->SetAlignment(taRightJustify);
         },
         TitleOf, {358, 12, 389, 26}, 32, 288},
        {"AdjustFrame off spans the chart rectangle",
         [](TCustomChart* c) {
             SetLines(c->GetTitle(), {"ABCD"});
             // The height and the room taken stay those of a framed line; only the width changes,
             // to the chart rectangle plus one pixel on each side.
             c->GetTitle()->SetAdjustFrame(false);
         },
         TitleOf, {11, 12, 389, 26}, 32, 288},
        {"no frame takes no frame width",
         [](TCustomChart* c) {
             SetLines(c->GetTitle(), {"ABCD"});
             // The framed box is 12 + 2 * 1 = 14 high and the plot starts at 26 + 1 + 5 = 32.
             // Without the frame the height is 12 and the plot starts at 24 + 5 = 29.
             c->GetTitle()->GetFrame()->SetVisible(false);
         },
         TitleOf, {185, 12, 215, 24}, 29, 288},
        {"a bevel takes its width as the frame",
         [](TCustomChart* c) {
             SetLines(c->GetTitle(), {"ABCD"});
             c->GetTitle()->SetBevel(bvRaised);
             // Three pixels above and below the text give 12 + 2 * 3 = 18, so the box ends at 30
             // and the plot starts at 30 + 3 + 5 = 38.
             c->GetTitle()->SetBevelWidth(3);
         },
         TitleOf, {184, 12, 216, 30}, 38, 288},
        {"foot at the bottom", [](TCustomChart* c) { SetLines(c->GetFoot(), {"ABCD"}); }, FootOf,
         {185, 275, 215, 289}, 12, 271},
        {"subtitle stacks under the title",
         [](TCustomChart* c) {
             SetLines(c->GetTitle(), {"ABCD"});
             // The title leaves the plot's top at 32, where the subtitle's box begins. It ends at
             // 32 + 14 = 46, and 46 + 1 + 5 = 52.
             SetLines(c->GetSubTitle(), {"AB"});
         },
         SubTitleOf, {191, 32, 209, 46}, 52, 288},
        {"HTML text is measured without its tags",
         [](TCustomChart* c) {
             // Only "AB" counts: 2 * 6 + 6 = 18 pixels, from 191 to 209. Measured with its tags,
             // the line would be far wider.
             SetLines(c->GetTitle(), {"<B>AB</B>"});
             c->GetTitle()->SetTextFormat(ttfHtml);
         },
         TitleOf, {191, 12, 209, 26}, 32, 288},
    };
    for (const TitleCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        // Each row needs a chart without the settings of the row before. TearDown comes first
        // because the framework has already run SetUp, and it will run the last TearDown itself.
        TearDown();
        SetUp();
        tc.Setup(Chart);
        TRect after;
        DrawTitles(after);
        EXPECT_EQ(tc.Which(Chart)->ShapeBounds, tc.Box);
        EXPECT_EQ(after.Top, tc.ChartTop);
        EXPECT_EQ(after.Bottom, tc.ChartBottom);
    }
}

// Covers both ways to take no room: no text at all, and text in a title that is not visible.
TEST_F(TitleTest, EmptyOrHiddenTitleTakesNoRoom) {
    TRect after;
    DrawTitles(after);
    EXPECT_EQ(after, (TRect{12, 12, 388, 288}));
    SetLines(Chart->GetTitle(), {"ABCD"});
    Chart->GetTitle()->SetVisible(false);
    DrawTitles(after);
    EXPECT_EQ(after, (TRect{12, 12, 388, 288}));
}

TEST_F(TitleTest, TextPixelsOfTopAndFootTitles) {
    SetLines(Chart->GetTitle(), {"ABCD"});
    SetLines(Chart->GetFoot(), {"AB", "CD"});
    TRect after;
    auto b = DrawTitles(after);
    // Title text at (188, 13): the first glyph fills columns 189..193, rows 16..22, in blue.
    EXPECT_EQ(PixelAt(b.get(), 190, 18), clBlue);
    // One column left of the first glyph, still inside the box: the transparent title lets the
    // white panel through.
    EXPECT_EQ(PixelAt(b.get(), 188, 18), clWhite);
    // Two foot lines in order from top to bottom, each 12 pixels, the last just above the frame:
    // "CD" at y = 289 - 12 - 1 = 276, "AB" at 264; both start at x = 200 - 6 = 194, red.
    EXPECT_EQ(Chart->GetFoot()->ShapeBounds, (TRect{191, 263, 209, 289}));
    EXPECT_EQ(PixelAt(b.get(), 196, 270), clRed);
    EXPECT_EQ(PixelAt(b.get(), 196, 282), clRed);
    // The two lines take 24 pixels and the 6 are the margin of 5 plus the frame's 1, which gives
    // 259.
    EXPECT_EQ(after.Bottom, 289 - 6 - 24);
}

TEST_F(TitleTest, CustomPositionedTitleKeepsItsPlaceAndTakesNoRoom) {
    SetLines(Chart->GetTitle(), {"ABCD"});
    // Setting a coordinate is enough to make the position custom; nothing here calls a setter for
    // that flag.
    Chart->GetTitle()->SetLeft(50);
    Chart->GetTitle()->SetTop(60);
    EXPECT_TRUE(Chart->GetTitle()->GetCustomPosition());
    TRect after;
    DrawWith([&](TControlChart* c) {
        // Called directly, because DrawTitles skips titles with a custom position.
        c->GetTitle()->DrawTitle();
        after = c->ChartRect;
    });
    EXPECT_EQ(Chart->GetTitle()->ShapeBounds, (TRect{50, 60, 80, 72}));
    EXPECT_EQ(after, (TRect{12, 12, 388, 288}));
    EXPECT_TRUE(Chart->GetTitle()->Clicked(50, 60));
    // The right and bottom edges of the box count as hits; one pixel further right does not.
    EXPECT_TRUE(Chart->GetTitle()->Clicked(80, 72));
    EXPECT_FALSE(Chart->GetTitle()->Clicked(81, 72));
}

TEST_F(TitleTest, CaptionIsTheFirstLine) {
    TChartTitle* t = Chart->GetTitle();
    SetLines(t, {"one", "two", "three"});
    EXPECT_EQ(t->GetCaption(), "one");
    // An empty caption removes all three lines, not just the first, and leaves no empty line
    // behind.
    t->SetCaption("");
    EXPECT_EQ(t->GetText()->Count(), 0);
    EXPECT_EQ(t->GetCaption(), "");
    t->SetCaption("x");
    EXPECT_EQ(t->GetText()->Count(), 1);
}

TEST_F(TitleTest, Defaults) {
    TChartTitle* t = Chart->GetTitle();
    EXPECT_TRUE(t->GetAdjustFrame());
    EXPECT_EQ(t->GetAlignment(), taCenter);
    // The layout table depends on this margin: it is the 5 in 26 + 1 + 5 = 32.
    EXPECT_EQ(t->GetVertMargin(), 5);
    EXPECT_TRUE(t->GetTransparent());
    EXPECT_EQ(t->GetFont()->GetColor(), clBlue);
    EXPECT_TRUE(t->OnTop());
    TChartFootTitle* f = Chart->GetFoot();
    EXPECT_FALSE(f->OnTop());
    EXPECT_EQ(f->GetFont()->GetColor(), clRed);
    EXPECT_TRUE(f->GetFont()->GetStyle().Contains(fsItalic));
}

TEST_F(TitleTest, FaultyHtmlTitleLeavesTheCanvasBalanced) {
    SetLines(Chart->GetTitle(), {"<B"});
    Chart->GetTitle()->SetTextFormat(ttfHtml);
    // Starts at -1 so that the 0 expected below can only come from the canvas.
    int planes = -1;
    bool raised = false;
    DrawWith([&](TControlChart* c) {
        // The exception is caught inside the drawing callback, so the canvas can still be asked
        // for its plane count after the failed drawing.
        try {
            c->DrawTitlesAndLegend(true);
        } catch (const HtmlParserException&) {
            raised = true;
        }
        planes = c->Canvas()->FrontPlaneCount();
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(planes, 0);
}
