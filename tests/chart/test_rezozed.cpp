#include <gtest/gtest.h>

#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/Rezozed.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"

namespace {

// With the test font a size-8 font is 11 pixels high and every character 5 pixels wide;
// size 4 gives 5 and 2, size 10 gives 13 and 6.
struct TextRun {
    int X, Y;
    String Text;
    int Size;
    TFontStyles Style;
    TColor Color = clBlack;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    return os << "{" << r.X << "," << r.Y << ",\"" << r.Text << "\",size " << r.Size << ",style "
              << r.Style.Bits() << ",colour " << std::hex << r.Color << std::dec << "}";
}

const TFontStyles kNone{};
const TFontStyles kBold{fsBold};

// Records every text run and horizontal line handed to the canvas.
class TRecordingCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::TextOut;
    TRecordingCanvas() : Bmp(200, 100) {
        InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, 200, 100});
        ResetState();
    }
    void TextOut(int x, int y, const String& text) override {
        Runs.push_back({x, y, text, Font()->GetSize(), Font()->GetStyle(), Font()->GetColor()});
    }
    void DoHorizLine(int x0, int x1, int y) override {
        Lines.push_back({x0, y, x1, y});
        LineColor = Pen()->GetColor();
    }
    TTestFontScope TestFont;
    TBitmap Bmp;
    std::vector<TextRun> Runs;
    std::vector<TRect> Lines;
    TColor LineColor = clNone;
};

std::vector<TextRun> Draw(const String& text, int x = 0, int y = 0) {
    TRecordingCanvas c;
    HtmlTextOut(&c, x, y, text);
    return c.Runs;
}

TEST(HtmlText, StyleTagsSplitOneLineIntoRuns) {
    TRecordingCanvas c;
    HtmlTextOut(&c, 3, 4, "a<B>b</B>c");
    const std::vector<TextRun> expected = {
        {3, 4, "a", 8, kNone}, {8, 4, "b", 8, kBold}, {13, 4, "c", 8, kNone}};
    EXPECT_EQ(c.Runs, expected);
    EXPECT_EQ(HtmlTextExtent(&c, "a<B>b</B>c"), (TSize{15, 11}));
}

TEST(HtmlText, LineBreaks) {
    struct Case { const char* text; std::vector<TextRun> runs; TSize extent; };
    const Case cases[] = {
        {"ab<BR>cd", {{0, 0, "ab", 8, kNone}, {0, 11, "cd", 8, kNone}}, {10, 22}},
        {"ab<p>cd", {{0, 0, "ab", 8, kNone}, {0, 11, "cd", 8, kNone}}, {10, 22}},
        // A CR LF ends a run and the line, inside a text as well as at its end.
        {"ab\r\ncd", {{0, 0, "ab", 8, kNone}, {0, 11, "cd", 8, kNone}}, {10, 22}},
        {"abc\r\n<B>d", {{0, 0, "abc", 8, kNone}, {0, 11, "d", 8, kBold}}, {15, 22}},
        {"a<BR>b<BR>c", {{0, 0, "a", 8, kNone}, {0, 11, "b", 8, kNone}, {0, 22, "c", 8, kNone}}, {5, 33}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TRecordingCanvas c;
        HtmlTextOut(&c, 0, 0, k.text);
        EXPECT_EQ(c.Runs, k.runs);
        EXPECT_EQ(HtmlTextExtent(&c, k.text), k.extent);
    }
}

TEST(HtmlText, CenterPutsEachRunMidCanvas) {
    // Canvas bounds 0..200: a 10-pixel run starts at 100 - 5.
    const std::vector<TextRun> expected = {{95, 0, "ab", 8, kNone}, {0, 11, "x", 8, kNone}};
    EXPECT_EQ(Draw("<CENTER>ab</CENTER><BR>x"), expected);
}

TEST(HtmlText, EntitiesAreReplacedInOrder) {
    EXPECT_EQ(Draw("x&lt;y"), (std::vector<TextRun>{{0, 0, "x<y", 8, kNone}}));
    EXPECT_EQ(Draw("&quot;a&gt;b&quot;"), (std::vector<TextRun>{{0, 0, "\"a>b\"", 8, kNone}}));
    // &amp; comes after &lt;, so "&amp;lt;" stays "&lt;".
    EXPECT_EQ(Draw("&amp;lt;"), (std::vector<TextRun>{{0, 0, "&lt;", 8, kNone}}));
}

TEST(HtmlText, SubscriptWithTwoStylesPopsBackAndKeepsItsNetShift) {
    TRecordingCanvas c;
    HtmlTextOut(&c, 0, 0, "<B><I><SUB>x</SUB>z");
    const TFontStyles boldItalic{fsBold, fsItalic};
    // SUB: size 4 (5 pixels), y += 5, then the short run steps down 11 - 5 - 1; the pop
    // restores size 8 bold italic and moves up by 11: a net shift of -1.
    const std::vector<TextRun> expected = {{0, 10, "x", 4, boldItalic}, {2, -1, "z", 8, boldItalic}};
    EXPECT_EQ(c.Runs, expected);
    // The caller's font is back once the text is done.
    EXPECT_EQ(c.Font()->GetSize(), 8);
    EXPECT_TRUE(c.Font()->GetStyle().Empty());
}

TEST(HtmlText, SuperscriptAndSizeTags) {
    // SUPER: size 4, y -= 5 / 2; the short run steps down 5; the pop adds 11 / 2.
    EXPECT_EQ(Draw("<SUPER>2</SUPER>a"),
              (std::vector<TextRun>{{0, 3, "2", 4, kNone}, {2, 8, "a", 8, kNone}}));
    EXPECT_EQ(Draw("<BIG>a</BIG>")[0].Size, 10);
    EXPECT_EQ(Draw("<SMALL>a")[0].Size, 6);
    EXPECT_EQ(Draw("<H1>a")[0].Size, 48);
    EXPECT_EQ(Draw("<h6>a")[0].Size, 8);
    // A short run after a tall one steps down, and the steps add up.
    EXPECT_EQ(Draw("<H1>A</FONT>b<SMALL>c"),
              (std::vector<TextRun>{{0, 0, "A", 48, kNone}, {32, 52, "b", 8, kNone}, {37, 107, "c", 6, kNone}}));
}

TEST(HtmlText, FontAttributes) {
    EXPECT_EQ(Draw("<FONT COLOR=#FF0000>red</FONT>x"),
              (std::vector<TextRun>{{0, 0, "red", 8, kNone, 0x0000FF}, {15, 0, "x", 8, kNone, clBlack}}));
    EXPECT_EQ(Draw("<font color=LIME>a")[0].Color, TColor(0x00FF00));
    EXPECT_EQ(Draw("<FONT COLOR=clNavy>a")[0].Color, clNavy);
    EXPECT_EQ(Draw("<FONT COLOR=255>a")[0].Color, TColor(0x0000FF));
    EXPECT_EQ(Draw("<FONT SIZE=+2>a")[0].Size, 10);
    EXPECT_EQ(Draw("<FONT SIZE=-2>a")[0].Size, 6);
    EXPECT_EQ(Draw("<FONT SIZE=20>a")[0].Size, 20);
    // A change past the integer range saturates instead of wrapping to a negative size.
    EXPECT_GT(Draw("<FONT SIZE=+2147483647>a")[0].Size, 1000);
    const std::vector<TextRun> weights = Draw("<FONT WEIGHT=ITALIC>a<FONT WEIGHT=\"BOLD, UNDERLINE\">b</FONT>c");
    EXPECT_EQ(weights[0].Style, (TFontStyles{fsItalic}));
    EXPECT_EQ(weights[1].Style, (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(weights[2].Style, (TFontStyles{fsItalic}));

    TRecordingCanvas c;
    HtmlTextOut(&c, 0, 0, "<FONT NAME=\"Times New Roman\" SIZE=12>a</FONT>b<PRE>c");
    ASSERT_EQ(c.Runs.size(), 3u);
    EXPECT_EQ(c.Runs[1].Size, 8);
}

TEST(HtmlText, CloseLastUndoesAFontOrTheLastStyle) {
    // Right after a font push "</>" pops the font ...
    EXPECT_EQ(Draw("<FONT SIZE=20></>a")[0].Size, 8);
    // ... otherwise it closes the last style tag ...
    EXPECT_EQ(Draw("<B>bold</>x"), (std::vector<TextRun>{{0, 0, "bold", 8, kBold}, {20, 0, "x", 8, kNone}}));
    // ... and with none open it is the text "</".
    EXPECT_EQ(Draw("<FONT SIZE=20>x</>"),
              (std::vector<TextRun>{{0, 0, "x", 20, kNone}, {13, 0, "</", 20, kNone}}));
}

TEST(HtmlText, UnknownAndUnmatchedClosingTags) {
    // Closing tags nobody handles are drawn as text; a pop of an empty stack changes nothing.
    EXPECT_EQ(Draw("a</H1>"), (std::vector<TextRun>{{0, 0, "a", 8, kNone}, {5, 0, "</H1>", 8, kNone}}));
    EXPECT_EQ(Draw("</FONT></SUB>a"), (std::vector<TextRun>{{0, -11, "a", 8, kNone}}));
}

TEST(HtmlText, HorizontalRule) {
    TRecordingCanvas c;
    HtmlTextOut(&c, 10, 5, "ab<HR>c");
    EXPECT_EQ(c.Lines, (std::vector<TRect>{{10, 5, 110, 5}}));
    EXPECT_EQ(c.LineColor, TColor(0x808080));
    EXPECT_EQ(c.Runs, (std::vector<TextRun>{{10, 5, "ab", 8, kNone}, {10, 16, "c", 8, kNone}}));
    EXPECT_EQ(HtmlTextExtent(&c, "ab<HR>c"), (TSize{100, 22}));
    EXPECT_EQ(c.Lines.size(), 1u);  // measuring draws nothing
}

TEST(HtmlText, Errors) {
    struct Case { const char* text; const char* message; bool parser; };
    const Case cases[] = {
        {"abc<B", "Missing > at B", true},
        {"<FONT WEIGHT=HEAVY>x", "Unknown field in FONT WEIGHT=HEAVY", false},
        {"<FONT WEIGHT=BOLD, HEAVY>x", "Unknown field in FONT WEIGHT=BOLD, HEAVY", false},
        {"<FONT face=Arial>x", "Unknown field in FONT: FACE", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TRecordingCanvas c;
        c.Font()->SetSize(10);
        try {
            HtmlTextOut(&c, 0, 0, String("<B>") + k.text);
            ADD_FAILURE() << "no exception";
        } catch (const HtmlParserException& e) {
            EXPECT_TRUE(k.parser);
            EXPECT_STREQ(e.what(), k.message);
        } catch (const Exception& e) {
            EXPECT_FALSE(k.parser);
            EXPECT_STREQ(e.what(), k.message);
        }
        // Nothing after the fault is drawn, and the caller's font survives it.
        for (const TextRun& r : c.Runs) EXPECT_NE(r.Text, "x");
        EXPECT_EQ(c.Font()->GetSize(), 10);
        EXPECT_TRUE(c.Font()->GetStyle().Empty());
    }
    TRecordingCanvas c;
    EXPECT_THROW(HtmlTextOut(&c, 0, 0, "abc<B"), HtmlParserException);
    EXPECT_EQ(c.Runs, (std::vector<TextRun>{{0, 0, "abc", 8, kNone}}));
}

TEST(HtmlText, EveryTextStartsFresh) {
    TRecordingCanvas c;
    const TSize plain = HtmlTextExtent(&c, "abc");
    // Unclosed tags and pushed fonts of one text do not leak into the next.
    HtmlTextExtent(&c, "<B><FONT SIZE=30>x<H1>y");
    HtmlTextOut(&c, 0, 0, "<FONT SIZE=30>x");
    EXPECT_EQ(HtmlTextExtent(&c, "abc"), plain);
    c.Runs.clear();
    HtmlTextOut(&c, 0, 0, "</></FONT>abc");
    EXPECT_EQ(c.Runs, (std::vector<TextRun>{{0, 0, "</", 8, kNone}, {10, 0, "abc", 8, kNone}}));
}

TEST(HtmlText, AllowHtmlFlagRoutesThroughTheWalk) {
    TRecordingCanvas c;
    c.TextOut(0, 0, "a<B>b", true);
    EXPECT_EQ(c.Runs.size(), 2u);
    c.TextOut(0, 0, "a<B>b", false);
    EXPECT_EQ(c.Runs.back().Text, "a<B>b");
}

// A stand-in graphic: size from the downloaded bytes (width, height).
class TFakeGraphic : public TBitmap {
public:
    void LoadFromBytes(const TBytes& data) override {
        if (data.size() < 2) throw EInvalidGraphic("bad");
        SetSize(data[0], data[1]);
    }
};

class HtmlImage : public ::testing::Test {
protected:
    void TearDown() override {
        GraphicFileExtension = nullptr;
        GraphicDownload = nullptr;
    }
    static void InstallHooks(TBytes bytes, int result = 0) {
        GraphicFileExtension = [](const String& ext) -> std::unique_ptr<TGraphic> {
            if (ext == "PNG") return std::make_unique<TFakeGraphic>();
            return nullptr;
        };
        GraphicDownload = [bytes, result](const String&, TStream* s) {
            if (!bytes.empty()) s->Write(bytes.data(), int64_t(bytes.size()));
            return result;
        };
    }
};

TEST_F(HtmlImage, UnsetHooksGiveAPlaceholder) {
    TRecordingCanvas c;
    HtmlTextOut(&c, 0, 0, "<IMG SRC=\"a.png\">x<IMG WIDTH=30 HEIGHT=4 SRC=b.png>y<IMG WIDTH=9>z");
    EXPECT_EQ(c.Runs, (std::vector<TextRun>{{16, 0, "x", 8, kNone}, {51, 0, "y", 8, kNone}, {56, 0, "z", 8, kNone}}));
    EXPECT_EQ(HtmlTextExtent(&c, "a<IMG SRC=a.png>"), (TSize{21, 11}));
}

TEST_F(HtmlImage, LoadedPictureTakesItsOwnSizeUnlessGiven) {
    InstallHooks({7, 3});
    TRecordingCanvas c;
    HtmlTextOut(&c, 0, 0, "<IMG SRC=a.png>x<IMG SRC=a.png WIDTH=20>y<IMG SRC=a.gif>z");
    EXPECT_EQ(c.Runs, (std::vector<TextRun>{{7, 0, "x", 8, kNone}, {32, 0, "y", 8, kNone}, {53, 0, "z", 8, kNone}}));
}

TEST_F(HtmlImage, FailedDownloadOrBadDataGiveAPlaceholder) {
    for (const auto& [bytes, result] : {std::pair<TBytes, int>{{7, 3}, 1}, {{}, 0}, {{7}, 0}}) {
        InstallHooks(bytes, result);
        TRecordingCanvas c;
        HtmlTextOut(&c, 0, 0, "<IMG SRC=a.png>x");
        EXPECT_EQ(c.Runs, (std::vector<TextRun>{{16, 0, "x", 8, kNone}}));
    }
}

}  // namespace
