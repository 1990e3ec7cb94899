#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/Teeconst.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "tests/simcore/AddressSpaceLimit.h"
#include "tests/support/PixelDifferences.h"

namespace {

// With the test font, size 8 is 11 pixels high and 5 wide per character; a glyph is the box
// of columns 1..advance-2 and rows h/4..ascent-1 of its cell.
struct TextSurface {
    TTestFontScope TestFont;
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    explicit TextSurface(int w = 60, int h = 40) : Bmp(w, h) {
        Canvas.SetUseBuffer(false);
        Canvas.InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
    }
    TColor At(int x, int y) { return Bmp.PixelColor(x, y); }
};

// --- off-screen buffer -------------------------------------------------------------------

TEST(Buffer, ReuseAndInvalidateStateTable) {
    TBitmap window(100, 80);
    TCanvas* dest = window.Canvas();
    TTeeCanvas3D c;
    EXPECT_TRUE(c.Dirty());
    EXPECT_FALSE(c.ReDrawBitmap());

    // First buffered paint: a bitmap of the bounds' size, drawn at its origin.
    EXPECT_EQ(c.InitWindow(dest, nullptr, clWhite, false, {10, 10, 50, 40}), (TRect{0, 0, 40, 30}));
    TBitmap* buffer = c.Bitmap();
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(c.OwnsBitmap());
    EXPECT_EQ(c.ReferenceCanvas(), buffer->Canvas());
    EXPECT_EQ(buffer->GetWidth(), 40);
    EXPECT_EQ(buffer->GetHeight(), 30);
    c.Brush()->SetColor(clRed);
    c.FillRect({0, 0, 40, 30});
    EXPECT_EQ(window.PixelColor(10, 10), clWhite);  // nothing on screen yet

    c.ShowImage(dest, dest, {10, 10, 50, 40});
    EXPECT_FALSE(c.Dirty());
    EXPECT_EQ(c.ReferenceCanvas(), dest);
    EXPECT_EQ(window.PixelColor(10, 10), clRed);
    EXPECT_EQ(window.PixelColor(49, 39), clRed);
    EXPECT_EQ(window.PixelColor(50, 40), clWhite);

    // Nothing changed: the kept picture is copied again without drawing.
    window.Canvas()->Brush()->SetColor(clWhite);
    window.Canvas()->FillRect({0, 0, 100, 80});
    EXPECT_TRUE(c.ReDrawBitmap());
    EXPECT_EQ(window.PixelColor(0, 0), clRed);

    // Same size: the same bitmap with its picture.
    c.InitWindow(dest, nullptr, clWhite, false, {0, 0, 40, 30});
    EXPECT_EQ(c.Bitmap(), buffer);
    EXPECT_EQ(buffer->PixelColor(5, 5), clRed);
    EXPECT_FALSE(c.Dirty());

    c.Invalidate();
    EXPECT_TRUE(c.Dirty());
    EXPECT_FALSE(c.ReDrawBitmap());
    c.ShowImage(dest, dest, {0, 0, 40, 30});
    EXPECT_FALSE(c.Dirty());

    // Resized on the next paint.
    c.InitWindow(dest, nullptr, clWhite, false, {0, 0, 70, 20});
    EXPECT_EQ(c.Bitmap()->GetWidth(), 70);
    EXPECT_EQ(c.Bitmap()->GetHeight(), 20);
    c.ShowImage(dest, dest, {0, 0, 70, 20});

    // Switching the buffer off while KeepBitmap is set keeps it and its state.
    c.KeepBitmap = true;
    c.SetUseBuffer(false);
    EXPECT_NE(c.Bitmap(), nullptr);
    EXPECT_FALSE(c.Dirty());
    c.SetUseBuffer(true);
    EXPECT_EQ(c.ReferenceCanvas(), c.Bitmap()->Canvas());
    c.KeepBitmap = false;

    // Off without KeepBitmap: the bitmap goes, the picture is stale, drawing goes to the destination.
    c.SetUseBuffer(false);
    EXPECT_EQ(c.Bitmap(), nullptr);
    EXPECT_TRUE(c.Dirty());
    EXPECT_EQ(c.ReferenceCanvas(), dest);
    EXPECT_FALSE(c.ReDrawBitmap());
    EXPECT_EQ(c.InitWindow(dest, nullptr, clWhite, false, {5, 6, 30, 40}), (TRect{5, 6, 30, 40}));
    EXPECT_EQ(c.ReferenceCanvas(), dest);
    c.ShowImage(dest, dest, {5, 6, 30, 40});
    EXPECT_TRUE(c.Dirty());  // nothing was copied
}

TEST(Buffer, MonochromeMarksDirtyAndRepaints) {
    int repaints = 0;
    TView3DOptions view([&] { ++repaints; });
    TBitmap window(20, 20);
    TTeeCanvas3D c;
    c.InitWindow(window.Canvas(), &view, clWhite, false, {0, 0, 20, 20});
    c.ShowImage(window.Canvas(), window.Canvas(), {0, 0, 20, 20});
    ASSERT_FALSE(c.Dirty());
    c.SetMonochrome(true);
    EXPECT_TRUE(c.Dirty());
    EXPECT_EQ(repaints, 1);
    c.SetMonochrome(true);
    EXPECT_EQ(repaints, 1);
}

TEST(Buffer, LentBitmapIsNeverFreedByTheCanvas) {
    TBitmap window(50, 50);
    auto lent = std::make_unique<TBitmap>(10, 10);
    {
        TTeeCanvas3D c;
        c.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 20, 20});
        ASSERT_TRUE(c.OwnsBitmap());
        c.SetBitmap(lent.get());  // the canvas's own buffer goes, the lent one is used
        EXPECT_EQ(c.Bitmap(), lent.get());
        EXPECT_FALSE(c.OwnsBitmap());
        EXPECT_EQ(c.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 30, 25}), (TRect{0, 0, 30, 25}));
        EXPECT_EQ(lent->GetWidth(), 30);
        c.Brush()->SetColor(clBlue);
        c.FillRect({0, 0, 30, 25});
        c.ShowImage(window.Canvas(), window.Canvas(), {0, 0, 30, 25});
        EXPECT_EQ(window.PixelColor(29, 24), clBlue);
    }
    // The canvas is gone; the lent bitmap is intact and still usable.
    EXPECT_EQ(lent->PixelColor(0, 0), clBlue);
    lent->SetWidth(5);

    TTeeCanvas3D c;
    c.SetBitmap(lent.get());
    c.DeleteBitmap();
    EXPECT_EQ(c.Bitmap(), nullptr);
    EXPECT_EQ(lent->GetWidth(), 5);
    // Without a bitmap the next buffered paint makes its own again.
    c.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 8, 8});
    EXPECT_TRUE(c.OwnsBitmap());
}

TEST(Buffer, CanvasOutlivingItsDestinationAndLentBitmapIsFreedCleanly) {
    // Neither the destination nor a lent bitmap is the canvas's: its destructor binds to
    // neither (binding takes over the drawing objects of a canvas, which the marks show).
    int marker = 0;
    for (bool lend : {false, true}) {
        SCOPED_TRACE(lend);
        TBitmap window(20, 20);
        TBitmap lent(5, 5);
        auto c = std::make_unique<TTeeCanvas3D>();
        if (lend) c->SetBitmap(&lent);
        c->InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 20, 20});
        c->FillRect({0, 0, 4, 4});
        for (TCanvas* canvas : {window.Canvas(), lent.Canvas()}) canvas->Font()->OwnerCriticalSection = &marker;
        c.reset();
        EXPECT_EQ(window.Canvas()->Font()->OwnerCriticalSection, &marker);
        EXPECT_EQ(lent.Canvas()->Font()->OwnerCriticalSection, &marker);
        EXPECT_EQ(lent.GetWidth(), lend ? 20 : 5);  // sized for the chart, and still the test's
    }
    // The same with the destination and the lent bitmap gone first: under AddressSanitizer a
    // destructor that still reached them would be reported here.
    for (bool lend : {false, true}) {
        SCOPED_TRACE(lend);
        auto c = std::make_unique<TTeeCanvas3D>();
        {
            TBitmap window(20, 20);
            TBitmap lent(5, 5);
            if (lend) c->SetBitmap(&lent);
            c->InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 20, 20});
            c->FillRect({0, 0, 4, 4});
        }
        c.reset();
    }
}

// --- text ------------------------------------------------------------------------------------

TEST(CanvasText, TextRectangleFollowsTheAlignment) {
    struct Case { int align; int shadow; TRect r; };
    const Case cases[] = {
        {TA_LEFT, 0, {10, 20, 25, 31}},
        {TA_RIGHT, 0, {-5, 20, 10, 31}},
        {TA_CENTER, 0, {3, 20, 17, 31}},
        {TA_RIGHT | TA_BOTTOM, 0, {-5, 20, 10, 31}},
        {TA_CENTER | TA_BOTTOM, 0, {3, 20, 17, 31}},
        // A visible font shadow adds its room: 15 + 2 by 11 + 3.
        {TA_LEFT, 1, {10, 20, 27, 34}},
        {TA_RIGHT, 1, {-7, 20, 10, 34}},
        {TA_CENTER, 1, {2, 20, 18, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.align << " shadow " << c.shadow);
        TextSurface s;
        TTeeFont font;
        if (c.shadow) {
            font.GetShadow()->SetHorizSize(-2);
            font.GetShadow()->SetVertSize(3);
        }
        s.Canvas.AssignFont(&font);
        s.Canvas.SetTextAlign(c.align);
        EXPECT_EQ(s.Canvas.TextRectangle(10, 20, "abc"), c.r);
    }
}

TEST(CanvasText, ShadowOffsetsMoveTheShadowOrTheText) {
    // "a" at (10, 5): its glyph covers columns 11..13, rows 7..13; the shadow's is moved by 2, 2.
    struct Case { int size; TPoint text; TPoint shadow; };
    const Case cases[] = {
        {2, {11, 8}, {14, 10}},   // shadow right and below
        {-2, {14, 10}, {11, 8}},  // text moved right and down, shadow where the text was asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TextSurface s;
        TTeeFont font;
        font.GetShadow()->SetSize(c.size);
        font.GetShadow()->SetColor(clRed);
        font.GetShadow()->SetSmooth(false);
        s.Canvas.AssignFont(&font);
        s.Canvas.TextOut(10, 5, "a");
        EXPECT_EQ(s.At(c.text.X, c.text.Y), clBlack);
        EXPECT_EQ(s.At(c.shadow.X, c.shadow.Y), clRed);
        EXPECT_EQ(s.At(9, 5), clWhite);
    }
    // A shadow read but never sized draws nothing.
    TextSurface s;
    TTeeFont font;
    font.GetShadow()->SetColor(clRed);
    s.Canvas.AssignFont(&font);
    s.Canvas.TextOut(10, 5, "a");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_NE(s.At(x, y), clRed);
}

TEST(CanvasText, ShadowOffsetsBeyondTheCoordinateRangeDrawOnlyTheText) {
    // Added to the text position they would overflow; the text itself stays where asked.
    for (int size : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(size);
        TextSurface s;
        TTeeFont font;
        font.GetShadow()->SetSize(size);
        font.GetShadow()->SetColor(clRed);
        font.GetShadow()->SetSmooth(false);
        s.Canvas.AssignFont(&font);
        s.Canvas.TextOut(10, 5, "a");
        EXPECT_EQ(s.At(11, 8), clBlack);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) ASSERT_NE(s.At(x, y), clRed);
    }
}

TEST(CanvasText, SmoothTextShadowIsBlurredInTheBuffer) {
    TTestFontScope testFont;
    TBitmap window(60, 40);
    TTeeCanvas3D c;
    c.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 60, 40});
    c.ResetState();
    TTeeFont font;
    font.SetSize(20);  // glyph columns 1..11, rows 6..20 of the cell
    font.GetShadow()->SetSize(3);
    font.GetShadow()->SetColor(clBlack);
    font.GetShadow()->SetSmoothBlur(1);
    c.AssignFont(&font);
    c.TextOut(5, 5, "a");
    TBitmap* b = c.Bitmap();
    // The shadow's edge below the glyph is softened: neither white nor black.
    const int grey = GetRValue(b->PixelColor(12, 5 + 3 + 20));
    EXPECT_GT(grey, 0);
    EXPECT_LT(grey, 255);
    EXPECT_EQ(b->PixelColor(10, 15), clBlack);  // the text itself is drawn after the blur
}

TEST(CanvasText, OutlineGradientAndHollowLetters) {
    struct Case { const char* name; TColor colour; bool gradient; TColor inside; };
    const Case cases[] = {
        {"filled", clBlack, false, clBlack},
        {"hollow", clNone, false, clWhite},
        {"gradient", clBlack, true, clBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSurface s;
        TTeeFont font;
        font.SetSize(20);  // glyph columns 1..11, rows 6..20
        font.SetColor(c.colour);
        font.GetOutLine()->SetVisible(true);
        font.GetOutLine()->SetColor(clRed);
        if (c.gradient) {
            font.GetGradient()->SetVisible(true);
            font.GetGradient()->SetStartColor(clBlue);
            font.GetGradient()->SetEndColor(clBlue);
        }
        s.Canvas.AssignFont(&font);
        s.Canvas.TextOut(0, 0, "a");
        EXPECT_EQ(s.At(6, 13), c.inside);
        EXPECT_EQ(s.At(1, 13), clRed);    // the outline pen on the left edge
        EXPECT_EQ(s.At(20, 13), clWhite);  // outside the letter
    }
}

// Records the font's escapement and size each text is drawn with.
class TRotationRecorder : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::TextOut;
    void TextOut(int x, int y, const String& text) override {
        Orientations.push_back(Font()->GetOrientation());
        Sizes.push_back(Font()->GetSize());
        Points.push_back({x, y});
        TTeeCanvas3D::TextOut(x, y, text);
    }
    std::vector<int> Orientations, Sizes;
    std::vector<TPoint> Points;
};

TEST(CanvasText, RotateLabelReducesTheAngle) {
    struct Case { double angle; int tenths; };
    const Case cases[] = {{450, 900}, {-90, -900}, {-450, -900}, {720.5, 5}, {1e18, 2800}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        TBitmap b(10, 10);
        TRotationRecorder r;
        r.InitWindow(b.Canvas(), nullptr, clWhite, false, {0, 0, 10, 10});
        r.ResetState();
        r.RotateLabel(3, 4, "x", c.angle);
        ASSERT_EQ(r.Orientations.size(), 1u);
        EXPECT_EQ(r.Orientations[0], c.tenths) << c.angle;
        EXPECT_EQ(r.Font()->GetOrientation(), 0);  // the font is put back
        EXPECT_EQ(r.Brush()->GetStyle(), bsClear);
    }
}

// With LabelOrientation the characters turn about their own start on the baseline while the
// line keeps its angle. Test font: each glyph is the box u 1..3, v 2..8 of its 5 x 11 cell,
// baseline at v = 9; "ab" at (10, 30) puts the starts at (10, 39) and (15, 39).
TEST(CanvasText, LabelOrientationTurnsEachCharacterOnItsLine) {
    auto inked = [](TextSurface& s) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (s.At(x, y) == clBlack) out.emplace_back(x, y);
        return out;
    };
    auto boxes = [](std::initializer_list<TRect> rects) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                for (const TRect& r : rects)
                    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
                        out.emplace_back(x, y);
                        break;
                    }
        return out;
    };
    struct Case { double line, chars; std::vector<std::pair<int, int>> ink; };
    const Case cases[] = {
        // Upright characters on a level line.
        {0, 0, boxes({{11, 32, 14, 39}, {16, 32, 19, 39}})},
        // Each character lies on its back (turned a quarter to the left); the line stays level.
        {0, 90, boxes({{3, 35, 10, 38}, {8, 35, 15, 38}})},
        // Turned a quarter to the right: the glyphs hang below the baseline, right of their starts.
        {0, -90, boxes({{10, 40, 17, 43}, {15, 40, 22, 43}})},
        // A rising line of upright characters: starts at (19, 30) and (19, 25).
        {90, 360, boxes({{20, 23, 23, 30}, {20, 18, 23, 25}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("line %g, characters %g", c.line, c.chars));
        TextSurface s(60, 60);
        s.Canvas.LabelOrientation = c.chars;
        s.Canvas.RotateLabel(10, 30, "ab", c.line);
        EXPECT_EQ(inked(s), c.ink);
        EXPECT_EQ(s.Canvas.ReferenceCanvas()->GetGraphicsMode(), GM_COMPATIBLE);  // put back
        EXPECT_EQ(s.Canvas.Font()->GetCharOrientation(), 0);
    }
}

// Only advanced graphics mode draws the characters' own angle; compatible mode turns them
// with the line, whatever the font says.
TEST(CanvasText, CharacterAngleNeedsAdvancedGraphicsMode) {
    TTestFontScope testFont;
    TBitmap plain(40, 30), compatible(40, 30), advanced(40, 30);
    for (TBitmap* b : {&plain, &compatible, &advanced}) {
        b->Canvas()->Brush()->SetStyle(bsClear);
        b->Canvas()->Font()->SetColor(clBlack);
        b->Canvas()->Font()->SetSize(8);
        b->Canvas()->FillRect({0, 0, 40, 30});
    }
    plain.Canvas()->TextOut(5, 5, "ab");
    compatible.Canvas()->Font()->SetCharOrientation(900);
    compatible.Canvas()->TextOut(5, 5, "ab");
    advanced.Canvas()->Font()->SetCharOrientation(900);
    EXPECT_EQ(advanced.Canvas()->SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_EQ(advanced.Canvas()->SetGraphicsMode(7), 0);  // unknown: refused
    EXPECT_EQ(advanced.Canvas()->GetGraphicsMode(), GM_ADVANCED);
    advanced.Canvas()->TextOut(5, 5, "ab");
    EXPECT_EQ(CountDifferentPixels(compatible, plain), 0);
    EXPECT_GT(CountDifferentPixels(advanced, plain), 10);
    // Setting the line's angle turns the characters with it, as the platform's font does.
    TFont f;
    f.SetCharOrientation(450);
    f.SetOrientation(900);
    EXPECT_EQ(f.GetCharOrientation(), 900);
}

TEST(CanvasText, TextAtA3DPointFollowsTheZoom) {
    TBitmap b(200, 200);
    TView3DOptions view;
    view.SetZoom(150);
    TRotationRecorder r;
    r.InitWindow(b.Canvas(), &view, clWhite, true, {0, 0, 200, 200});
    r.Projection(100, {0, 0, 200, 200}, {0, 0, 200, 200});
    r.ResetState();
    ASSERT_DOUBLE_EQ(r.GetProjection().ZoomFactor(), 1.5);
    r.TextOut3D(10, 20, 30, "x");
    r.RotateLabel3D(10, 20, 30, "x", 45);
    ASSERT_EQ(r.Sizes.size(), 2u);
    EXPECT_EQ(r.Sizes[0], 12);
    EXPECT_EQ(r.Sizes[1], 12);
    EXPECT_EQ(r.Points[0], r.Calculate3DPosition(10, 20, 30));
    EXPECT_EQ(r.Points[1], r.Points[0]);
    EXPECT_EQ(r.Font()->GetSize(), 8);  // back to the chart's size
    view.SetZoomText(false);
    r.Projection(100, {0, 0, 200, 200}, {0, 0, 200, 200});
    r.TextOut3D(10, 20, 30, "x");
    EXPECT_EQ(r.Sizes.back(), 8);
}

// --- chart fonts -------------------------------------------------------------------------------

std::vector<String> StoredProperties(TPersistent* obj) {
    std::vector<String> names;
    for (const auto& p : GetPropList(obj)) {
        if (!p->IsStored(obj)) continue;
        if (p->Kind == TPropKind::Object || !p->IsDefault(obj)) names.push_back(p->Name);
    }
    return names;
}

TEST(TeeFont, NewFontStoresNothingAndMakesItsPartsOnFirstRead) {
    TTeeFont font;
    EXPECT_EQ(font.GetName(), "Arial");
    EXPECT_EQ(font.GetSize(), 8);
    EXPECT_EQ(font.GetColor(), clBlack);
    EXPECT_EQ(font.GetCharset(), DEFAULT_CHARSET);
    EXPECT_EQ(StoredProperties(&font), std::vector<String>{});
    EXPECT_FALSE(font.HasShadow());
    EXPECT_FALSE(font.HasGradient());
    EXPECT_FALSE(font.HasOutLine());
    EXPECT_FALSE(font.HasPicture());

    TTeeShadow* shadow = font.GetShadow();
    EXPECT_TRUE(font.HasShadow());
    EXPECT_EQ(shadow->GetColor(), TColor(0xC0C0C0));
    EXPECT_EQ(shadow->GetSize(), 0);
    EXPECT_FALSE(font.GetOutLine()->GetVisible());
    EXPECT_FALSE(font.GetGradient()->GetVisible());
    EXPECT_EQ(StoredProperties(&font), (std::vector<String>{"Gradient", "OutLine", "Shadow"}));

    TTeeFont changed;
    changed.SetColor(clRed);
    changed.SetSize(12);
    changed.SetName("Courier New");
    changed.SetStyle({fsBold});
    changed.SetInterCharSize(2);
    EXPECT_EQ(StoredProperties(&changed), (std::vector<String>{"Color", "Height", "Name", "Style", "InterCharSize"}));
}

// The default font is taken from the catalogue once, at start-up: a translation loaded later
// changes neither the fonts made afterwards nor what counts as "not the default" when storing.
TEST(TeeFont, DefaultFontIsFixedAtStartUpNotByLaterTranslations) {
    const String englishName = TeeMsg_DefaultFontName, englishSize = TeeMsg_DefaultFontSize;
    TeeMsg_DefaultFontName = "Translated Sans";
    TeeMsg_DefaultFontSize = "11";
    TTeeFont font;
    TTeeFont renamed;
    renamed.SetName("Translated Sans");
    renamed.SetSize(11);
    TeeMsg_DefaultFontName = englishName;
    TeeMsg_DefaultFontSize = englishSize;

    EXPECT_EQ(GetDefaultFontName, "Arial");
    EXPECT_EQ(GetDefaultFontSize, 8);
    EXPECT_EQ(font.GetName(), "Arial");
    EXPECT_EQ(font.GetSize(), 8);
    EXPECT_EQ(StoredProperties(&font), std::vector<String>{});
    EXPECT_EQ(StoredProperties(&renamed), (std::vector<String>{"Height", "Name"}));
}

// Shut-down clears the defaults; the next start-up reads the catalogue as it is then.
TEST(TeeFont, DefaultFontFollowsTheUnitLifetime) {
    const String englishName = TeeMsg_DefaultFontName;
    ReZadozuUnit.StartUp();  // counted: two starts in force, one shut-down keeps the defaults
    ReZadozuUnit.ShutDown();
    EXPECT_EQ(GetDefaultFontName, "Arial");
    ReZadozuUnit.ShutDown();  // the load-time start-up ends
    EXPECT_EQ(GetDefaultFontName, "");
    EXPECT_EQ(GetDefaultFontSize, 0);
    TeeMsg_DefaultFontName = "Other Sans";
    ReZadozuUnit.StartUp();
    EXPECT_EQ(GetDefaultFontName, "Other Sans");
    EXPECT_EQ(TTeeFont().GetName(), "Other Sans");
    ReZadozuUnit.ShutDown();
    TeeMsg_DefaultFontName = englishName;
    ReZadozuUnit.StartUp();
    EXPECT_EQ(GetDefaultFontName, "Arial");
}

TEST(TeeFont, AssignCopiesOrFreesThePartsAndChangesNotify) {
    int changes = 0;
    TTeeFont font([&](TObject*) { ++changes; });
    font.GetGradient()->SetStartColor(clRed);  // a gradient change reaches the font's owner
    EXPECT_EQ(changes, 1);
    font.GetShadow()->SetHorizSize(3);
    EXPECT_EQ(changes, 2);
    font.GetOutLine()->SetColor(clBlue);
    EXPECT_EQ(changes, 3);
    font.SetInterCharSize(4);
    EXPECT_EQ(changes, 4);

    TTeeFont plain;
    font.Assign(&plain);  // a source that never read its parts frees this font's
    EXPECT_FALSE(font.HasGradient());
    EXPECT_FALSE(font.HasShadow());
    EXPECT_FALSE(font.HasOutLine());
    EXPECT_EQ(font.GetInterCharSize(), 0);

    TTeeFont rich;
    rich.GetShadow()->SetHorizSize(-2);
    rich.GetGradient()->SetVisible(true);
    rich.SetInterCharSize(1);
    rich.SetColor(clGreen);
    font.Assign(&rich);
    ASSERT_TRUE(font.HasShadow());
    EXPECT_EQ(font.GetShadow()->GetHorizSize(), -2);
    EXPECT_TRUE(font.GetGradient()->GetVisible());
    EXPECT_EQ(font.GetInterCharSize(), 1);
    EXPECT_EQ(font.GetColor(), clGreen);
    EXPECT_NE(font.GetShadow(), rich.GetShadow());  // a copy, not shared

    // A platform font as the source sets only the platform settings.
    TFont platform;
    platform.SetName("Tahoma");
    font.Assign(&platform);
    EXPECT_EQ(font.GetName(), "Tahoma");
    EXPECT_TRUE(font.HasShadow());
}

TEST(TeeFont, SpacingReachesTheCanvas) {
    TextSurface s;
    TTeeFont font;
    font.SetInterCharSize(3);
    s.Canvas.AssignFont(&font);
    EXPECT_EQ(s.Canvas.TextWidth("abc"), 3 * (5 + 3));
}

// A spacing wider than any screen: the first character stands where it was put, the others far
// off, and the line is drawn in the memory of a few characters, not of one mask as wide as the
// whole line (gigabytes).
TEST(TeeFont, AHugeSpacingDrawsTheFirstCharacterInBoundedMemory) {
    for (int spacing : {1 << 26, INT_MAX / 3, INT_MAX}) {
        SCOPED_TRACE(spacing);
        EXPECT_EXIT(
            {
                TextSurface s;
                TTeeFont font;
                font.SetInterCharSize(spacing);
                s.Canvas.AssignFont(&font);
                LimitAddressSpaceToHeadroom(512u << 20);
                s.Canvas.TextOut(10, 5, "abc");
                // The glyph box of "a": columns 11..13, rows 7..12.
                std::_Exit(s.At(12, 10) == clBlack && s.At(20, 10) == clWhite ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Sizes at the integer's edges give a font of a positive height as large as an integer holds,
// never a height that wrapped round to a tiny or negative one.
TEST(TeeFont, SizesAtTheIntegersEdgesGiveAHugePositiveHeight) {
    for (int size : {INT_MIN, INT_MIN + 1, INT_MAX}) {
        SCOPED_TRACE(size);
        TextSurface s;
        TTeeFont font;
        font.SetSize(size);
        s.Canvas.AssignFont(&font);
        EXPECT_GT(s.Canvas.GetFontHeight(), 1 << 20);
    }
}

}  // namespace
