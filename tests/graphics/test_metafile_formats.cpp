// Metafile bytes in the platform's enhanced (EMF) and placeable (WMF) forms: their headers
// and records as an independent decoder sees them, the system's converters reading them,
// and the pictures they give back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "PixelHelpers.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/PixelDifferences.h"

namespace {

// Reads four bytes, lowest first. The top byte is widened to uint32_t before its shift, because as
// a plain int a value of 0x80 or more would reach the sign bit. The caller keeps at + 3 inside the
// array.
uint32_t U32(const TBytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }
uint16_t U16(const TBytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Same two bytes as U16, taken as signed: 0xFFFF reads as -1.
int16_t I16(const TBytes& b, size_t at) { return static_cast<int16_t>(U16(b, at)); }

// Every kind of drawing a chart makes, on a 60 x 40 picture.
void DrawEveryKind(TCanvas& c, bool withText) {
    // The yellow ground covers the whole picture, and later checks lean on it: pixel (0, 0) and
    // the converters' fill colours. State set on the canvas carries over from step to step, so
    // moving a line can change the drawings after it.
    c.Brush()->SetColor(clYellow);
    c.FillRect({0, 0, 60, 40});
    c.Pen()->SetColor(clRed);
    c.Pen()->SetWidth(1);
    c.MoveTo(1, 1);
    c.LineTo(20, 1);
    c.Polyline({{1, 3}, {10, 8}, {20, 3}});
    c.PolyBezier({{22, 2}, {26, 10}, {30, 0}, {34, 6}});
    c.Brush()->SetColor(clBlue);
    c.Polygon({{2, 12}, {12, 12}, {7, 20}});
    c.Pen()->SetColor(clBlack);
    c.Brush()->SetStyle(bsCross);
    c.Brush()->SetColor(clLime);
    c.Rectangle(14, 12, 24, 20);
    // Back to solid before the next shapes, or the ellipse and the round rectangle would be filled
    // with the cross hatch too.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clAqua);
    c.Ellipse(26, 12, 36, 20);
    c.RoundRect(38, 12, 50, 20, 4, 4);
    c.Pen()->SetWidth(3);
    c.Pen()->SetEndCap(pecFlat);
    c.Pen()->SetColor(clBlue);
    c.Arc(2, 22, 12, 32, 12, 27, 2, 27);
    c.Pen()->SetWidth(1);
    c.Pen()->SetEndCap(pecRound);
    c.Pen()->SetColor(clBlack);
    c.Pie(14, 22, 24, 32, 24, 27, 19, 22);
    c.Chord(26, 22, 36, 32, 36, 27, 26, 27);
    c.SetPixel(55, 2, clRed);
    c.Brush()->SetColor(clRed);
    c.FrameRect({40, 22, 50, 30});
    c.InvertRect({52, 22, 58, 28});
    // White XORed onto the yellow ground (255, 255, 0) gives blue (0, 0, 255), so a replay that
    // lost the pen mode would show a white line instead.
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetColor(clWhite);
    c.MoveTo(40, 34);
    c.LineTo(58, 34);
    // Copy mode has to return here, or the dotted line and whatever is drawn with the pen later
    // would be XORed as well.
    c.Pen()->SetMode(pmCopy);
    c.Pen()->SetStyle(psDot);
    c.Pen()->SetColor(clBlack);
    c.MoveTo(40, 36);
    c.LineTo(58, 36);
    c.Pen()->SetStyle(psSolid);
    // One blue corner on red makes the image lopsided, so a flipped or mirrored copy differs from
    // the right one. Stretched from 3 x 2 to 6 x 4, each source pixel covers a 2 x 2 block.
    TBitmap img(3, 2);
    img.Canvas()->Brush()->SetColor(clRed);
    img.Canvas()->FillRect({0, 0, 3, 2});
    img.Canvas()->SetPixel(0, 0, clBlue);
    c.StretchDraw({40, 2, 46, 6}, &img);
    // Two rectangles with a gap at x 8 to 10, so the clip can't be replaced by one box. The fill
    // from x 0 to 20 may colour only x 2 to 8 and 10 to 16, in rows 34 to 38.
    TRegion clip = TRegion::Combine(TRegion::FromRect({2, 34, 8, 38}), TRegion::FromRect({10, 34, 16, 38}), RGN_OR);
    c.SelectClipRgn(&clip);
    c.Brush()->SetColor(clBlue);
    c.FillRect({0, 33, 20, 40});
    c.SelectClipRgn(nullptr);
    // Here the clip is a plain rectangle: the fill {20, 33, 34, 40} is cut down to {22, 34, 30,
    // 38}.
    c.IntersectClipRect({22, 34, 30, 38});
    c.Brush()->SetColor(clRed);
    c.FillRect({20, 33, 34, 40});
    // The clip is lifted again because the text below lies outside it and would not be painted.
    c.SelectClipRgn(nullptr);
    if (withText) {
        c.Font()->SetName("Liberation Sans");
        c.Font()->SetHeight(-9);
        c.Font()->SetStyle(TFontStyles{fsBold});
        c.Font()->SetColor(clBlack);
        c.SetBkMode(TRANSPARENT);
        c.SetTextCharacterExtra(1);
        c.TextOut(48, 8, "Wave\xC3\xA9\xE2\x82\xAC");  // with a code-page-1252 é and a euro sign
        c.SetTextCharacterExtra(0);
        c.Font()->SetStyle(TFontStyles{});
        c.Brush()->SetColor(clWhite);
        c.TextRect({2, 1, 10, 10}, 2, 1, "\xE2\x88\x91");  // a sum sign, outside code page 1252
    }
}

// Gives the saved bytes of the standard picture in either form; the tests below take it as their
// common input.
TBytes Record(bool enhanced, bool withText) {
    TMetafile mf;
    mf.SetWidth(60);
    mf.SetHeight(40);
    mf.SetEnhanced(enhanced);
    {
        // The canvas lives in its own block so that its destructor has run before the bytes are
        // taken.
        TMetafileCanvas mc(&mf);
        DrawEveryKind(mc, withText);
    }
    return mf.SaveToBytes();
}

// Walks the records from byte 0, so the header and the end record are both in the count. Each
// record starts with its type and its size in bytes, and the size leads to the next one.
std::map<uint32_t, int> EmfRecordTypes(const TBytes& b, uint32_t& count) {
    std::map<uint32_t, int> types;
    count = 0;
    size_t pos = 0;
    while (pos + 8 <= b.size()) {
        const uint32_t type = U32(b, pos), size = U32(b, pos + 4);
        EXPECT_GE(size, 8u);
        EXPECT_EQ(size % 4, 0u);
        // EXPECT_GE only reports and goes on, so this stops the walk itself: a size of 0 would
        // never move pos.
        if (size < 8) break;
        ++types[type];
        ++count;
        pos += size;
        if (type == 14) break;
    }
    // Bytes left over after the end record, or a last record reaching past the data, make pos
    // differ from the file size.
    EXPECT_EQ(pos, b.size()) << "records fill the file exactly";
    return types;
}

TEST(MetafileFormats, EnhancedHeaderAndRecordsAreConsistent) {
    const TBytes b = Record(true, true);
    // ASSERT rather than EXPECT: the fixed offsets read below must exist.
    ASSERT_GT(b.size(), 108u);
    EXPECT_EQ(U32(b, 0), 1u);                // header record
    EXPECT_EQ(U32(b, 40), 0x464D4520u);      // signature
    EXPECT_EQ(U32(b, 48), b.size());         // bytes
    // Bounds in pixels (inclusive), frame in 0.01 mm at 96 dpi.
    EXPECT_EQ(static_cast<int>(U32(b, 16)), 59);
    EXPECT_EQ(static_cast<int>(U32(b, 20)), 39);
    // A hundredth of a millimetre is 1/2540 inch: 60 * 2540 / 96 = 1587.5 rounds to 1588, less 1
    // as the edge is inclusive. For the height, 1058.33 gives 1058 and then 1057.
    EXPECT_EQ(static_cast<int>(U32(b, 32)), 1587);  // round(60 * 2540 / 96) - 1
    EXPECT_EQ(static_cast<int>(U32(b, 36)), 1057);  // round(40 * 2540 / 96) - 1
    uint32_t count = 0;
    const auto types = EmfRecordTypes(b, count);
    EXPECT_EQ(U32(b, 52), count);
    EXPECT_EQ(types.count(14), 1u);  // end of file
    // One record kind per drawing kind.
    for (uint32_t t : {27u, 54u, 4u, 2u, 3u, 43u, 42u, 44u, 45u, 46u, 47u, 15u, 81u, 84u, 75u, 38u, 39u, 82u, 20u})
        EXPECT_GT(types.count(t), 0u) << "record type " << t;
    // Objects are made only when the state changes: far fewer pens than drawing calls.
    EXPECT_LE(types.at(38) + (types.count(95) ? types.at(95) : 0), 10);
    // The handle count covers every object index used.
    const uint16_t handles = U16(b, 56);
    // Byte 4 holds the header record's own size, so the walk starts at the second record.
    size_t pos = U32(b, 4);
    while (pos < b.size()) {
        const uint32_t type = U32(b, pos);
        // Types 37 and 40 select and delete an object; both carry its index right after the size.
        if (type == 37 || type == 40) {
            const uint32_t ih = U32(b, pos + 8);
            // The high bit marks a stock object of the system, which has no place in the file's
            // handle table.
            if (!(ih & 0x80000000u)) {
                EXPECT_LT(ih, handles);
            }
        }
        pos += U32(b, pos + 4);
    }
}

TEST(MetafileFormats, EnhancedTextIsUtf16WithAdvancesIncludingTheExtra) {
    TMetafile mf;
    mf.SetWidth(40);
    mf.SetHeight(20);
    {
        TMetafileCanvas mc(&mf);
        mc.Font()->SetHeight(-10);
        mc.SetTextCharacterExtra(3);
        mc.TextOut(2, 3, "i\xE2\x82\xAC");
    }
    // Saved only after the canvas's block has closed, as in Record.
    const TBytes b = mf.SaveToBytes();
    size_t pos = U32(b, 4);
    bool seen = false;
    while (pos < b.size() && U32(b, pos) != 14) {
        // Type 84 is the Unicode text record. Its string and advance offsets count from the start
        // of the record, hence pos + off.
        if (U32(b, pos) == 84) {
            seen = true;
            EXPECT_EQ(static_cast<int>(U32(b, pos + 36)), 2);
            EXPECT_EQ(static_cast<int>(U32(b, pos + 40)), 3);
            // The four UTF-8 bytes, one for the i and three for the euro sign, become two UTF-16
            // units.
            ASSERT_EQ(U32(b, pos + 44), 2u);
            const uint32_t off = U32(b, pos + 48), offDx = U32(b, pos + 72);
            EXPECT_EQ(U16(b, pos + off), u'i');
            EXPECT_EQ(U16(b, pos + off + 2), 0x20AC);
            // This canvas has the same font height but no extra spacing, so the two advances must
            // exceed its width by 3 for each character, 6 in all.
            TCanvas measure;
            measure.Font()->SetHeight(-10);
            const int total = static_cast<int>(U32(b, pos + offDx)) + static_cast<int>(U32(b, pos + offDx + 4));
            EXPECT_EQ(total, measure.TextWidth("i\xE2\x82\xAC") + 2 * 3);
        }
        pos += U32(b, pos + 4);
    }
    // Without this the test would pass when no text record was found, since the checks above would
    // never run.
    EXPECT_TRUE(seen);
}

TEST(MetafileFormats, PlaceableHeaderAndRecordsAreConsistent) {
    const TBytes b = Record(false, true);
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(U32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(I16(b, 6), 0);
    EXPECT_EQ(I16(b, 8), 0);
    EXPECT_EQ(I16(b, 10), 60);
    EXPECT_EQ(I16(b, 12), 40);
    EXPECT_EQ(U16(b, 14), 96);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten words before it, bytes 0 to 19; the word at 20 is the sum
    // itself and stays out.
    for (size_t i = 0; i < 20; i += 2) sum ^= U16(b, i);
    EXPECT_EQ(U16(b, 20), sum);
    EXPECT_EQ(U16(b, 22), 1);
    EXPECT_EQ(U16(b, 24), 9);
    // The placeable header takes 22 bytes and is not part of this size. The plain header after it
    // has 9 words, 18 bytes, so the records begin at 22 + 18 = 40.
    EXPECT_EQ(U32(b, 28) * 2, b.size() - 22);  // size in words
    std::map<uint16_t, int> fns;
    uint32_t maxRecord = 0;
    size_t pos = 40;
    while (pos + 6 <= b.size()) {
        const uint32_t words = U32(b, pos);
        // Sizes count 16-bit words and include the size (two words) and the function number (one),
        // so 3 is the least. Stopping here also keeps the loop from standing still on 0.
        ASSERT_GE(words, 3u);
        fns[U16(b, pos + 4)]++;
        maxRecord = std::max(maxRecord, words);
        // Advanced before the test for the end record, function 0, so that record is included in
        // pos; the next line looks back to read its number.
        pos += words * 2;
        if (U16(b, pos - words * 2 + 4) == 0) break;
    }
    EXPECT_EQ(pos, b.size());
    EXPECT_EQ(U32(b, 34), maxRecord);
    for (uint16_t f : {0x0214, 0x0213, 0x0325, 0x0324, 0x041B, 0x0418, 0x061C, 0x0817, 0x081A, 0x0830, 0x041F, 0x0A32,
                       0x0F43, 0x02FA, 0x02FC, 0x02FB, 0x06FF, 0x012C, 0x0416})
        EXPECT_GT(fns.count(f), 0u) << std::hex << f;
    // The text went as code page 1252, '?' for what it lacks.
    const std::string all(b.begin(), b.end());
    // In code page 1252 the é is the byte E9 and the euro sign 80.
    EXPECT_NE(all.find("Wave\xE9\x80"), std::string::npos);
    EXPECT_NE(all.find("?"), std::string::npos);
}

// Loaded back and replayed, both forms give the direct drawing's pixels (text aside).
TEST(MetafileFormats, SavedLoadedAndReplayedGivesTheDirectPixels) {
    TBitmap direct(60, 40);
    DrawEveryKind(*direct.Canvas(), false);
    for (bool enhanced : {true, false}) {
        TMetafile copy;
        copy.LoadFromBytes(Record(enhanced, false));
        // The copy was never told its form, so loading must have worked it out from the bytes.
        EXPECT_EQ(copy.GetEnhanced(), enhanced);
        EXPECT_EQ(copy.Width(), 60);
        EXPECT_EQ(copy.Height(), 40);
        TBitmap replayed(60, 40);
        // Target and metafile are both 60 x 40, so the replay needs no scaling and can be compared
        // pixel by pixel.
        replayed.Canvas()->Draw(0, 0, &copy);
        const int differ = CountDifferentPixels(replayed, direct);
        // The plain form has no Béziers nor dotted alternate pens: the flattened curve may
        // land a few pixels apart.
        EXPECT_LE(differ, enhanced ? 0 : 12) << (enhanced ? "EMF" : "WMF") << "\n" << Picture(replayed) << "\n" << Picture(direct);
    }
}

TEST(MetafileFormats, TextComesBackWithItsFont) {
    for (bool enhanced : {true, false}) {
        TMetafile copy;
        copy.LoadFromBytes(Record(enhanced, true));
        TBitmap b(60, 40);
        b.Canvas()->Draw(0, 0, &copy);
        int black = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 46; x < 60; ++x) black += b.PixelColor(x, y) == clBlack;
        EXPECT_GT(black, 5) << enhanced;
    }
}

TEST(MetafileFormats, DamagedAndRandomBytesRaiseNeverCrash) {
    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (bool enhanced : {true, false}) {
        const TBytes good = Record(enhanced, true);
        // Cuts the file at 0, 7, 14 and so on, always short of the full length. The empty input
        // counts as damaged too.
        for (size_t n = 0; n < good.size(); n += 7) {
            TMetafile m;
            EXPECT_THROW(m.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), EInvalidGraphic) << n;
        }
        // Flipped bytes either load or raise; what loads can be drawn.
        for (int round = 0; round < 400; ++round) {
            // Each round starts from the good bytes, so damage does not pile up: at most four
            // bytes differ.
            TBytes bad = good;
            for (int k = 0; k < 4; ++k) bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
            TMetafile m;
            // Only EInvalidGraphic is accepted, from loading or from drawing; another exception
            // type fails the test.
            try {
                m.LoadFromBytes(bad);
                TBitmap t(30, 20);
                t.Canvas()->StretchDraw({0, 0, 30, 20}, &m);
            } catch (const EInvalidGraphic&) {
            }
        }
    }
    TMetafile m;
    // A header record by its type, 1, whose stated size of 8 matches the data but leaves no room
    // for the header's fields.
    EXPECT_THROW(m.LoadFromBytes(TBytes{1, 0, 0, 0, 8, 0, 0, 0}), EInvalidGraphic);
}

// A picture record whose source part and place overflow 32 bits: left out, nothing huge made.
TEST(MetafileFormats, AnImageRecordWithHugeSizesIsLeftOut) {
    TBytes b = Record(true, false);
    size_t pos = U32(b, 4);
    while (pos < b.size() && U32(b, pos) != 81) pos += U32(b, pos + 4);
    // The writes below go to fixed places inside the picture record, so it must have been found.
    ASSERT_LT(pos, b.size());
    // The reverse of U32: writes v lowest byte first over four bytes of b.
    auto put = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i)); };
    // Source x plus width is 0xA8BD37DE and destination x plus width 0xFFFFFFE0, both above
    // 0x7FFFFFFF, the largest signed 32-bit value.
    put(pos + 32, 0x69534A75u);  // source x
    put(pos + 40, 0x3F69ED69u);  // source width
    put(pos + 24, 0x7FFFFFF0u);  // destination x
    put(pos + 72, 0x7FFFFFF0u);  // destination width
    TMetafile m;
    m.LoadFromBytes(b);
    TBitmap t(60, 40);
    t.Canvas()->Draw(0, 0, &m);
    // The yellow ground shows that the other records are still replayed.
    EXPECT_EQ(t.PixelColor(0, 0), clYellow);
}

// The system's converters, when installed, read the files.
String RunTool(const String& cmd) {
    // Error output is merged into the text, and the shell adds the command's exit status as a last
    // line. If popen fails, the result is empty, which callers see as no "exit=0".
    FILE* p = popen((cmd + " 2>&1; echo \"exit=$?\"").c_str(), "r");
    String out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

bool HasTool(const char* name) { return RunTool(String("command -v ") + name).find("exit=0") != String::npos; }

// A file that can't be opened gives an empty string, so a missing output fails the "<svg" check.
String ReadText(const String& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(MetafileFormats, SystemConvertersReadTheFiles) {
    const String dir = ::testing::TempDir();
    for (bool enhanced : {true, false}) {
        const char* tool = enhanced ? "emf2svg-conv" : "wmf2svg";
        if (!HasTool(tool)) {
            std::printf("%s is not installed: this form is checked by the decoder above only\n", tool);
            continue;
        }
        const TBytes b = Record(enhanced, true);
        const String in = dir + (enhanced ? "every.emf" : "every.wmf"), out = in + ".svg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the converter opens it.
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        // An output left from an earlier run must not pass for this one's.
        std::remove(out.c_str());
        const String result = enhanced ? RunTool("emf2svg-conv -v -i '" + in + "' -o '" + out + "'")
                                       : RunTool("wmf2svg --wmf-error=yes -o '" + out + "' '" + in + "'");
        EXPECT_NE(result.find("exit=0"), String::npos) << result;
        // The verbose reader checks every record's layout.
        EXPECT_EQ(result.find("corruption"), String::npos) << result;
        const String svg = ReadText(out);
        EXPECT_NE(svg.find("<svg"), String::npos);
        // The text (the plain form's reader places it letter by letter).
        EXPECT_TRUE(svg.find("Wave") != String::npos || svg.find(">W</text>") != String::npos) << tool;
        EXPECT_NE(svg.find("ellipse"), String::npos) << tool;
        EXPECT_TRUE(svg.find("polygon") != String::npos || svg.find("path") != String::npos) << tool;
        // The fills' colours: yellow background, blue polygon.
        const String lower = LowerCase(svg);
        // Converters write colours in different ways, so each spelling of the yellow ground is
        // accepted; lower case covers #FFFF00 as well.
        EXPECT_TRUE(lower.find("#ffff00") != String::npos || lower.find("yellow") != String::npos || lower.find("rgb(255,255,0)") != String::npos || lower.find("rgb(255, 255, 0)") != String::npos) << tool;
    }
}

}  // namespace
