// Text pixels pinned by checksums over a table of fonts, texts, alignments,
// back modes, clips, spacings and angles, so that faster blitting can be
// checked to change no pixel. The checksums were taken from the per-pixel
// blitter; the installed-font rows depend on the fonts this machine kind ships.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PixelHelpers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"

namespace {

// Draws a fixed table of texts onto striped bitmaps and compares a checksum of each finished
// picture with a stored value. For each font case, Checksums paints one picture per combination of
// angle, character spacing and back mode, and returns the checksums in loop order. The test
// matches that list against the expected row at the same index, so the font table, the loop
// nesting and the stored rows must change together. A checksum covers all the text drawn on its
// picture, so a mismatch identifies the font and the combination but not the single text.
struct TFontCase {
    const char *Name;
    int Height;
    bool Bold, Italic, Underline;
    bool TestFont;
};

// Stripes under the text, so that a cell painted where it should not be shows.
void Stripes(TBitmap& b) {
    // The three bytes stay within 200 to 230, 180 to 216 and 245 to 255, so nothing wraps. None of
    // these values occurs in the text colour 0x102030 or the back colour 0x80F0A0 used below, so
    // any pixel painted in either colour changes the picture.
    for (int y = 0; y < b.GetHeight(); ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth(); ++x) {
            row[kPixelBytes * x] = uint8_t(200 + (x % 7) * 5);
            row[kPixelBytes * x + 1] = uint8_t(180 + (y % 5) * 9);
            row[kPixelBytes * x + 2] = uint8_t(255 - (x + y) % 11);
        }
    }
}

// One checksum per font case over every drawing of the table onto its own
// picture.
std::vector<uint64_t> Checksums(const TFontCase& font) {
    // The texts bring in descenders, a two-byte UTF-8 character, and leading, doubled and trailing
    // spaces. The hex escape ends at Q only because Q is not a hex digit; a letter from A to F
    // there would be absorbed into it.
    const std::vector<std::string> texts{"parameter7 = 7007", "Wg|\xC3\x84Q_ ij", " a  b "};
    const int aligns[] = {TA_LEFT | TA_TOP, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BOTTOM};
    // The empty rectangle means no clip and has to come first: the clip set for the second pass is
    // never lifted from the canvas.
    const TRect clips[] = {{}, {10, 6, 70, 31}};
    const TPoint origins[] = {{3, 2}, {-5, 30}, {100, 45}};
    struct TAngle {
        int Line, Chars;
        bool Advanced;
    };
    // Angles are in tenths of a degree. The last entry is the only one whose characters turn apart
    // from their line, which GDI honours only in advanced graphics mode.
    const TAngle angles[] = {{0, 0, false}, {900, 900, false}, {450, 450, false}, {0, 300, true}};
    std::vector<uint64_t> out;
    // Four angles, two spacings and two back modes give 16 checksums, at index 4 * angle + 2 *
    // (extra / 2) + opaque. Angle 450 with spacing 2 and an opaque back is 2 * 4 + 2 + 1 = 11.
    for (const TAngle& angle : angles) {
        for (int extra : {0, 2}) {
            for (int opaque : {0, 1}) {
                TBitmap b(110, 50);
                Stripes(b);
                TCanvas& c = *b.Canvas();
                c.Font()->SetName(font.Name);
                c.Font()->SetHeight(font.Height);
                TFontStyles style;
                if (font.Bold) style.Include(fsBold);
                if (font.Italic) style.Include(fsItalic);
                if (font.Underline) style.Include(fsUnderline);
                c.Font()->SetStyle(style);
                c.Font()->SetOrientation(angle.Line);
                c.Font()->SetCharOrientation(angle.Chars);
                c.SetGraphicsMode(angle.Advanced ? GM_ADVANCED : GM_COMPATIBLE);
                c.SetTextColor(TColor(0x102030));
                c.SetBkColor(TColor(0x80F0A0));
                c.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                c.SetTextCharacterExtra(extra);
                int k = 0;
                for (const TRect& clip : clips) {
                    if (!clip.IsEmpty()) c.IntersectClipRect(clip);
                    for (const std::string& text : texts)
                        for (int align : aligns) {
                            // k restarts for each picture and advances in step with the three
                            // alignments, so each alignment keeps its own origin: centred text is
                            // at (-5, 30), partly off the left edge, and right-aligned text ends
                            // at x = 100.
                            const TPoint at = origins[size_t(k++) % 3];
                            c.SetTextAlign(align);
                            c.TextOut(at.X, at.Y, text);
                        }
                }
                out.push_back(PictureChecksum(b));
            }
        }
    }
    return out;
}

// The ull suffix and trailing comma let a failure message be pasted straight into the table as a
// braced row.
std::string Listed(const std::vector<uint64_t>& v) {
    std::string s;
    for (uint64_t x : v) s += std::to_string(x) + "ull, ";
    return s;
}

TEST(TextPixelsStable, OverFontsTextsAlignmentsClipsAndAngles) {
    const TFontCase fonts[] = {
        {"MS Sans Serif", -8, false, false, false, true},   {"MS Sans Serif", -13, false, false, false, true},
        {"Arial", -11, false, false, false, false},         {"Arial", -16, true, false, false, false},
        {"Times New Roman", -12, false, true, true, false},
    };
    const std::vector<std::vector<uint64_t>> expected{
        {8591392661436703874ull, 1583121288741452757ull, 15838973761981939789ull, 13631807619157580517ull, 12837084729411840926ull, 2529307568098359420ull, 16081122460548138294ull, 2529307568098359420ull, 2976705028560046849ull, 16273926553118148312ull, 1509663572252697223ull, 6116080978832618360ull, 3029844389577052574ull, 6137261859293637379ull, 13787156924842250432ull, 11037348251968829608ull},
        {3145131779984570121ull, 4686001698632736866ull, 15030459853044608397ull, 5131782878283898025ull, 1113257461011370978ull, 6429637845845602887ull, 356289856459775939ull, 6429637845845602887ull, 3308056630125634972ull, 10768350474511747833ull, 18398066827582363088ull, 11719315340740588809ull, 17844325600687962279ull, 6952353476548060051ull, 7163089086875787326ull, 8755372034858557524ull},
        {9458866410751214102ull, 9588301827848294685ull, 10593147950220346308ull, 1588626804954212061ull, 17939910822418041033ull, 17409641452451651325ull, 4808349707009268935ull, 2981463904907355069ull, 15628082526288465168ull, 16003654839937272299ull, 3240167699337701760ull, 14014562501129567963ull, 14276904114243854089ull, 4950144064235516650ull, 12225915577152998281ull, 6919758650954614904ull},
        {811384657887701417ull, 1346761238838873747ull, 10625898231323418780ull, 2042579038007318218ull, 4658211522184633354ull, 14779973081761999748ull, 7597908787434032437ull, 14779973081761999748ull, 14600533432615896344ull, 18056724320709709333ull, 652056037159193533ull, 5551636363861114037ull, 57138354273283763ull, 15582182982993385894ull, 18272163181769503074ull, 17641710162625876859ull},
        {16640702915737387117ull, 14035438644280895183ull, 11813481152746162808ull, 17789629856789018130ull, 8204077273260139953ull, 16766045863784299240ull, 14495808572639865970ull, 2171245574375466984ull, 18171637533182887947ull, 4312464177329598003ull, 18386309972602927385ull, 5023520075933284323ull, 9471762918490641630ull, 3927474983818132316ull, 12825853596255606179ull, 4808639430882192124ull},
    };
    for (size_t i = 0; i < std::size(fonts); ++i) {
        // Declared inside the loop so that the test font is released before the next case, which
        // may need the installed fonts.
        std::unique_ptr<TTestFontScope> scope;
        if (fonts[i].TestFont) scope = std::make_unique<TTestFontScope>();
        const std::vector<uint64_t> got = Checksums(fonts[i]);
        // A font case without a stored row fails and prints its checksums; skipping on keeps
        // expected[i] within bounds.
        if (i >= expected.size()) {
            ADD_FAILURE() << "no checksums for font case " << i << ": {" << Listed(got) << "}";
            continue;
        }
        EXPECT_EQ(got, expected[i]) << "font case " << i << ": {" << Listed(got) << "}";
    }
}

}  // namespace
