// The annotation tool: where its box goes for each position and unit, how big it is for its
// text, what it draws (frame, text per alignment, callout) and what it reports of the mouse.
#include <vector>

#include "Sources/TeeTools.h"
#include "tests/tools/ToolsFixture.h"

namespace {

// Text cells of 10 x 20 pixels, margins in plain pixels (10 left and right, 5 top and bottom)
// and a frame one pixel wide: a box is text + 1 + 20 wide and text + 1 + 10 high.
class AnnotationFixture : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TAnnotationTool(Form);
        Tool->SetParentChart(Chart);
        TTextShape* shape = Tool->GetShape();
        shape->GetFont()->SetHeight(-20);
        shape->GetMargins()->SetUnits(maPixels);
        shape->GetShadow()->SetSize(0);
    }
    TRect Box(const TRect& reference) {
        int lines = 0, x = 0, y = 0;
        return Tool->GetTextBounds(Chart, reference, lines, x, y);
    }
    // The first pixel of colour in row y, scanning from x0 to x1; -1 when none.
    static int FirstOf(TBitmap& image, TColor colour, int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (ColorToRGB(image.Canvas()->GetPixel(x, y)) == colour) return x;
        return -1;
    }
    TAnnotationTool* Tool = nullptr;
    // The chart bounds of a 400 x 300 chart.
    const TRect Reference{0, 0, 400, 300};
};

String Lines(std::initializer_list<const char*> lines) {
    String s;
    for (const char* line : lines) s += (s.empty() ? "" : String(1, TeeLineSeparator)) + line;
    return s;
}

TEST_F(AnnotationFixture, TheBoxIsSizedByTheWidestLineAndTheLineCount) {
    struct Case {
        String Text;
        int Lines, Width, Height;
    };
    const Case cases[] = {
        {"", 1, 10 + 1 + 20, 20 + 1 + 10},  // a blank
        {"abcd", 1, 40 + 1 + 20, 20 + 1 + 10},
        {Lines({"ab", "abcdef", "a"}), 3, 60 + 1 + 20, 60 + 1 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Tool->SetText(c.Text);
        int lines = 0, x = 0, y = 0;
        const TRect box = Tool->GetTextBounds(Chart, Reference, lines, x, y);
        EXPECT_EQ(lines, c.Lines);
        EXPECT_EQ(box.Right - box.Left + 1, c.Width);
        EXPECT_EQ(box.Bottom - box.Top + 1, c.Height);
        // The shape takes the size, and its own measure agrees.
        EXPECT_EQ(Tool->GetWidth(), c.Width);
        Tool->GetShape()->CalcBounds(Chart);
        EXPECT_EQ(Tool->GetShape()->ShapeBounds, (TRect{0, 0, c.Width - 1, c.Height - 1}));
        EXPECT_EQ(Tool->GetShape()->NumLines(), c.Lines);
    }
}

TEST_F(AnnotationFixture, OriginsByPositionAndUnits) {
    Tool->SetText("abcd");  // a box of 61 x 31
    struct Case {
        const char* Name;
        std::function<void()> Place;
        TRect Expected;
    };
    const Case cases[] = {
        {"left top", [&] { Tool->SetPosition(ppLeftTop); }, {10, 10, 70, 40}},
        {"left bottom", [&] { Tool->SetPosition(ppLeftBottom); }, {10, 269, 70, 299}},
        {"right top", [&] { Tool->SetPosition(ppRightTop); }, {339, 10, 399, 40}},
        {"right bottom", [&] { Tool->SetPosition(ppRightBottom); }, {339, 269, 399, 299}},
        {"centre", [&] { Tool->SetPosition(ppCenter); }, {180, 140, 240, 170}},
        {"pixels", [&] { Tool->SetLeft(30), Tool->SetTop(40); }, {30, 40, 90, 70}},
        {"percent", [&] { Tool->SetPositionUnits(muPercent), Tool->SetLeft(50), Tool->SetTop(10); }, {200, 30, 260, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tool->SetPositionUnits(muPixels);
        Tool->SetPosition(ppRightBottom);
        Tool->SetPosition(ppLeftTop);
        c.Place();
        EXPECT_EQ(Box(Reference), c.Expected);
        EXPECT_EQ(Tool->GetBounds(), c.Expected);  // on the chart itself
    }
    // A position set after placing by hand wins again.
    Tool->SetLeft(30);
    Tool->SetPosition(ppRightTop);
    EXPECT_FALSE(Tool->GetShape()->GetCustomPosition());
    EXPECT_EQ(Box(Reference).Left, 339);
}

TEST_F(AnnotationFixture, AFixedBoxPlacedByHandKeepsItsSizeWhateverTheText) {
    Tool->SetText(Lines({"a long first line", "b", "c"}));
    Tool->SetLeft(30);
    Tool->SetTop(40);
    Tool->SetWidth(100);
    EXPECT_FALSE(Tool->GetAutoSize());
    Tool->SetHeight(50);
    int lines = 0, x = 0, y = 0;
    EXPECT_EQ(Tool->GetTextBounds(Chart, Reference, lines, x, y), (TRect{30, 40, 129, 89}));
    EXPECT_EQ(lines, 3);
    // Moving keeps the size.
    Tool->SetLeft(0);
    EXPECT_EQ(Box(Reference), (TRect{0, 40, 99, 89}));
}

TEST_F(AnnotationFixture, WithoutAChartThereIsNoBoxToClick) {
    auto* loose = new TAnnotationTool(Form);
    EXPECT_EQ(loose->GetBounds(), TRect{});
    EXPECT_FALSE(loose->Clicked(0, 0));
    loose->Free();
}

TEST(AnnotationCallout, TheLineStartsOnTheNearerSideOfTheBox) {
    const TRect box{100, 50, 200, 90};
    struct Case {
        TPoint Target, Expected;
    };
    const Case cases[] = {
        {{150, 70}, {150, 70}},  // inside: the centre
        {{300, 10}, {200, 50}},  // right and above
        {{20, 200}, {100, 90}},  // left and below
        {{150, 10}, {150, 50}},  // straight above
        {{200, 90}, {150, 70}},  // on the corner counts as inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAnnotationCallout::CloserPoint(box, c.Target), c.Expected) << c.Target.X << "," << c.Target.Y;
}

// --- drawing -------------------------------------------------------------------------------------

TEST_F(AnnotationFixture, FrameAndTextPerAlignment) {
    TTextShape* shape = Tool->GetShape();
    shape->SetColor(clYellow);
    shape->GetFont()->SetColor(clRed);
    Tool->SetText("ab");
    Tool->SetLeft(150);
    Tool->SetTop(60);
    Tool->SetWidth(101);
    Tool->SetHeight(31);  // the box (150, 60) - (250, 90)
    // The text row: 5 pixels of margin, then the glyph boxes from a quarter of the cell down.
    const int row = 60 + 5 + 20 / 4 + 2;
    struct Case {
        TAlignment Alignment;
        int FirstRed;
    };
    const Case cases[] = {
        {taLeftJustify, 150 + 10 + 1 + 1},     // anchor after the margin and the frame
        {taRightJustify, 250 - 10 - 20 + 1},   // the text ends at the right margin
        {taCenter, (150 + 10 + 250 - 10) / 2 + 1 - 10 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Alignment);
        Tool->SetTextAlignment(c.Alignment);
        Settle();
        auto image = Image();
        EXPECT_EQ(PixelOf(*image, 150, 75), clBlack);
        EXPECT_EQ(PixelOf(*image, 151, 75), clYellow);
        EXPECT_EQ(PixelOf(*image, 200, 61), clYellow);
        EXPECT_EQ(FirstOf(*image, clRed, row, 140, 260), c.FirstRed);
    }
}

TEST_F(AnnotationFixture, LineFeedsAreNotDrawnAndAnEmptyTextDrawsNothing) {
    TTextShape* shape = Tool->GetShape();
    shape->GetFont()->SetColor(clRed);
    Tool->SetLeft(150);
    Tool->SetTop(60);
    Tool->SetWidth(101);
    Tool->SetHeight(51);
    const int row = 60 + 5 + 20 / 4 + 2, x0 = 150 + 10 + 1;
    Tool->SetText("a\nb");
    Settle();
    auto image = Image();
    EXPECT_EQ(PixelOf(*image, x0 + 1, row), clRed);       // a
    EXPECT_EQ(PixelOf(*image, x0 + 10 + 1, row), clRed);  // b right after it
    EXPECT_EQ(PixelOf(*image, x0 + 20 + 1, row), clWhite);
    // No second line either.
    EXPECT_EQ(PixelOf(*image, x0 + 1, row + 20), clWhite);

    Tool->SetText("");
    Settle();
    image = Image();
    EXPECT_EQ(FirstOf(*image, clRed, row, 150, 250), -1);
}

TEST_F(AnnotationFixture, ClippedTextStaysInsideTheBox) {
    TTextShape* shape = Tool->GetShape();
    shape->GetFont()->SetColor(clRed);
    Tool->SetText("abcdefghijklmnop");
    Tool->SetLeft(150);
    Tool->SetTop(60);
    Tool->SetWidth(61);
    Tool->SetHeight(31);
    const int row = 60 + 5 + 20 / 4 + 2;
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        Tool->SetClipText(clip);
        Settle();
        auto image = Image();
        EXPECT_EQ(PixelOf(*image, 215, row) == clRed, !clip);
    }
}

TEST_F(AnnotationFixture, TheCalloutRunsFromTheBoxToItsPoint) {
    Tool->SetText("ab");
    Tool->SetLeft(100);
    Tool->SetTop(60);
    Tool->SetWidth(51);
    Tool->SetHeight(31);  // (100, 60) - (150, 90)
    TAnnotationCallout* callout = Tool->GetCallout();
    callout->SetXPosition(250);
    callout->SetYPosition(190);  // from the corner (150, 90): a 45-degree line
    callout->GetArrow()->SetColor(clBlue);
    const int mx = 200, my = 140;
    Settle();
    EXPECT_NE(PixelOf(*Image(), mx, my), clBlue);  // hidden by default
    callout->GetArrow()->SetVisible(true);
    Settle();
    EXPECT_EQ(PixelOf(*Image(), mx, my), clBlue);
}

TEST_F(AnnotationFixture, DrawEventsBracketTheDrawing) {
    std::vector<String> log;
    Tool->OnBeforeDraw = [&](TObject*) { log.push_back("before"); };
    Tool->OnAfterDraw = [&](TObject*) { log.push_back("after"); };
    Settle();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "before");
    EXPECT_EQ(log[1], "after");
}

// --- the mouse ------------------------------------------------------------------------------------

TEST_F(AnnotationFixture, APressInsideIsAClickAndADoubleClickBoth) {
    Tool->SetText("ab");
    Tool->SetLeft(100);
    Tool->SetTop(60);  // (100, 60) - (140, 90)
    std::vector<String> log;
    Tool->OnClick = [&](TAnnotationTool* sender, TMouseButton, TShiftState, int x, int y) {
        EXPECT_EQ(sender, Tool);
        log.push_back(Format("click %d,%d", x, y));
    };
    Tool->OnDblClick = [&](TAnnotationTool*, TMouseButton, TShiftState, int x, int y) {
        log.push_back(Format("double %d,%d", x, y));
    };
    Settle();
    DoubleClick(140, 90);  // the corner is inside
    Down(120, 70);
    Up(120, 70);
    DoubleClick(141, 70);
    EXPECT_EQ(log, (std::vector<String>{"click 140,90", "click 140,90", "double 140,90", "click 120,70"}));
}

TEST_F(AnnotationFixture, HoveringTheBoxShowsItsCursor) {
    Tool->SetText("ab");
    Tool->SetLeft(100);
    Tool->SetTop(60);
    Settle();
    Move(120, 70);
    EXPECT_EQ(Chart->GetCursor(), crDefault);  // cursor 0: no change
    Tool->SetCursor(crHandPoint);
    Move(120, 70);
    EXPECT_EQ(Chart->GetCursor(), crHandPoint);
}

}  // namespace
