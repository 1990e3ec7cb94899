#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/BmpWriter.h"
#include "app/core/DatFile.h"
#include "app/core/OutputFile.h"
#include "app/core/PsiTable.h"
#include "tests/simcore/AddressSpaceLimit.h"
#include "tests/simcore/PictureTestDir.h"
#include "tests/support/SaveProgress.h"

namespace {
uint32_t U32(const String& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t U16(const String& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

ColourPlanes Filled(int rows, int cols) {
    ColourPlanes p(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            p.R[i][j] = static_cast<uint8_t>(10 * i + j);
            p.G[i][j] = static_cast<uint8_t>(100 + 10 * i + j);
            p.B[i][j] = static_cast<uint8_t>(200 + 10 * i + j);
        }
    return p;
}
}  // namespace

TEST(BmpWriter, SmallPlaneSetByteForByte) {
    const ColourPlanes p = Filled(2, 3);   // 3 columns: 9 pixel bytes and 3 pad bytes per row
    const String s = BmpFileBytes(p);
    String expected = "BM";
    const unsigned char header[] = {
        78, 0, 0, 0,  0, 0, 0, 0,  54, 0, 0, 0,        // size 2*3*3 + 3*2 + 54 = 78, reserved, offset
        40, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0,         // info size, width, height
        1, 0, 24, 0,  0, 0, 0, 0,  0, 0, 0, 0,         // planes, bits, compression, image size
        0x10, 0x19, 0, 0,  0x10, 0x19, 0, 0,           // 6416 pixels per metre both ways
        0, 0, 0, 0,  0, 0, 0, 0};
    expected.append(reinterpret_cast<const char*>(header), sizeof header);
    // Bottom row first, B G R per pixel, then (cols mod 4) zero bytes.
    const unsigned char pixels[] = {210, 110, 10, 211, 111, 11, 212, 112, 12, 0, 0, 0,
                                    200, 100, 0,  201, 101, 1,  202, 102, 2,  0, 0, 0};
    expected.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    EXPECT_EQ(s, expected);
}

TEST(BmpWriter, HeaderSizesAndRowPadding) {
    struct Case { int rows, cols; uint32_t size; int pad; };
    for (const Case c : {Case{300, 300, 270054, 0}, Case{300, 301, 300 * 301 * 3 + 300 + 54, 1},
                         Case{1, 2, 1 * 2 * 3 + 2 + 54, 2}}) {
        const String s = BmpFileBytes(ColourPlanes(c.rows, c.cols));
        SCOPED_TRACE(c.cols);
        EXPECT_EQ(s.size(), c.size);
        EXPECT_EQ(U32(s, 2), c.size);
        EXPECT_EQ(U32(s, 18), static_cast<uint32_t>(c.cols));
        EXPECT_EQ(U32(s, 22), static_cast<uint32_t>(c.rows));
        EXPECT_EQ(U16(s, 28), 24);
        EXPECT_EQ((3 * c.cols + c.pad) % 4, 0);
    }
    // Planes of different sizes are refused rather than read past their end.
    ColourPlanes uneven(2, 2);
    uneven.G = UcharMatrix(2, 3);
    EXPECT_THROW(BmpFileBytes(uneven), EInvalidArgument);
}

TEST(BmpWriter, WritesTheFileAndReportsAReadOnlyTarget) {
    PictureTestDir dir;
    const ColourPlanes p = Filled(2, 3);
    const String path = dir / "out.bmp";
    String message;
    ASSERT_TRUE(WriteBmpFile(path, p, &message)) << message;
    EXPECT_EQ(PictureTestDir::Read(path), BmpFileBytes(p));

    PictureTestDir::Write(path, "previous picture");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteBmpFile(path, p, &message));
    EXPECT_NE(message.find("\"" + path + "\""), String::npos) << message;
    EXPECT_NE(message.find("read-only"), String::npos) << message;
    EXPECT_EQ(PictureTestDir::Read(path), "previous picture");

    // A folder that does not exist: the reason comes from the system.
    message.clear();
    EXPECT_FALSE(WriteBmpFile(dir / "missing/out.bmp", p, &message));
    EXPECT_NE(message.find("missing/out.bmp"), String::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), String::npos) << message;
}

TEST(PsiTable, ExactBytesWithPointInEveryLocale) {
    RealMatrix psi(2, 3);
    const double values[2][3] = {{1.5, -0.25, 0}, {12.345678, 1e-5, 3}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) psi[i][j] = values[i][j];
    const String expected = " 1.5000\t-0.2500\t 0.0000\t\n 12.3457\t 0.0000\t 3.0000\t\n\n";
    EXPECT_EQ(PsiTableText(psi), expected);

    // A comma locale for C's printing must not leak into the file.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        const String text = PsiTableText(psi);
        std::setlocale(LC_NUMERIC, "C");
        EXPECT_EQ(text, expected);
    }

    PictureTestDir dir;
    const String path = dir / "psi.txt";
    String message;
    ASSERT_TRUE(WritePsiTable(path, psi, &message)) << message;
    EXPECT_EQ(PictureTestDir::Read(path), expected);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WritePsiTable(path, RealMatrix(1, 1), &message));
    EXPECT_NE(message.find(path), String::npos);
    EXPECT_EQ(PictureTestDir::Read(path), expected);
}

// The table's numbers are what C prints with "% .4f", to the last digit and at the edges of a
// double: ties, the tiniest and largest values, signed zeros, infinities and NaNs.
TEST(PsiTable, NumbersAsCPrintsThem) {
    const double values[] = {0.0,      -0.0,     0.00005,  -0.00005,  0.00015,  0.03125,  0.99995,  9.99995,
                             12.34565, 1e-320,   -1e-320,  1e308,     -1e308,   DBL_MAX,  -DBL_MAX, 123456789.0,
                             INFINITY, -INFINITY, NAN,     -NAN};
    RealMatrix psi(2, static_cast<int>(std::size(values)));
    String expected;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < psi.Cols(); ++c) {
            psi[r][c] = values[c];
            char printed[400];
            std::snprintf(printed, sizeof printed, "% .4f\t", values[c]);
            expected += printed;
        }
        expected += "\n";
    }
    EXPECT_EQ(PsiTableText(psi), expected + "\n");
}

// A save reports its rows as it writes them; given up midway it leaves the previous file.
TEST(PsiTable, ASaveReportsItsProgressAndAnAbortLeavesNoTrace) {
    RealMatrix psi(300, 7);
    for (int r = 0; r < psi.Rows(); ++r)
        for (int c = 0; c < psi.Cols(); ++c) psi[r][c] = r * 0.5 - c;
    PictureTestDir dir;
    const String path = dir / "psi.txt";
    ExpectProgressAndACleanAbort(path, PsiTableText(psi), 150, [&](String* message, const WorkProgress& progress) {
        return WritePsiTable(path, psi, message, progress);
    });
}

TEST(DatFile, LineReaderTable) {
    struct Case { const char* line; bool number; double u; char letter; };
    const Case cases[] = {
        {"0.5 r", true, 0.5, 'R'},
        {"1.0", true, 1.0, 'M'},
        {"  -2.5e-1Y\r", true, -0.25, 'Y'},
        {"+.5\tg trailing words", true, 0.5, 'G'},
        {"3\r", true, 3, 'M'},
        {"-0.260000", true, -0.26, 'M'},
        {"7.e1 x", true, 70, 'X'},
        {"1e c", true, 1, 'E'},   // no exponent digits: the number ends before the 'e'
        {"abc", false, 0, 0},
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {".", false, 0, 0},
        {"-", false, 0, 0},
        {"0x1p3", false, 0, 0},
        {"-0X10 r", false, 0, 0},
        {"inf", false, 0, 0},
        {"nan b", false, 0, 0},
        {"1e400", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DatStart s;
        ASSERT_EQ(ParseDatLine(c.line, s), c.number);
        if (!c.number) continue;
        EXPECT_DOUBLE_EQ(s.U, c.u);
        EXPECT_EQ(s.Letter, c.letter);
    }
    // Only the first 255 bytes of a line count.
    DatStart s;
    EXPECT_TRUE(ParseDatLine("2 b" + String(400, ' ') + "junk", s));
    EXPECT_FALSE(ParseDatLine(String(255, ' ') + "1.0", s));
}

TEST(DatFile, FirstLineWithoutANumberEndsTheList) {
    const auto starts = ParseDatText("0.5 r\n-1\r\n2 b\n\n3 y\n");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].Letter, 'R');
    EXPECT_EQ(starts[1].U, -1);
    EXPECT_EQ(starts[1].Letter, 'M');
    EXPECT_EQ(starts[2].Letter, 'B');
    EXPECT_EQ(ParseDatText("1\nabc\n2\n").size(), 1u);
    EXPECT_EQ(ParseDatText("1\n2").size(), 2u);   // a last line without its line feed

    // A long file lets its reader look up now and then.
    String many;
    for (int i = 0; i < 20000; ++i) many += "1.5 g\n";
    int polls = 0;
    EXPECT_EQ(ParseDatText(many, [&] { ++polls; }).size(), 20000u);
    EXPECT_GE(polls, 4);
}

// Editors save the file with a byte-order mark, some as UTF-16: the starts are read all the
// same. A mark anywhere else is not a number.
TEST(DatFile, ByteOrderMarkInFrontIsNotPartOfTheText) {
    auto utf16 = [](const std::string& ascii, bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    const std::string text = "0.5 r\r\n-1\r\n";
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + text},
        {"UTF-16 little-endian", utf16(text, true)},
        {"UTF-16 big-endian", utf16(text, false)},
    };
    for (const auto& c : cases) {
        const auto starts = ParseDatText(c.Bytes);
        ASSERT_EQ(starts.size(), 2u) << c.Name;
        EXPECT_EQ(starts[0].U, 0.5) << c.Name;
        EXPECT_EQ(starts[0].Letter, 'R') << c.Name;
        EXPECT_EQ(starts[1].U, -1) << c.Name;
        EXPECT_EQ(starts[1].Letter, 'M') << c.Name;
    }
    EXPECT_EQ(ParseDatText("1\n\xEF\xBB\xBF" "2\n").size(), 1u);
    // A unit outside ASCII is no digit: "1", then "\u0662" (an Arabic-Indic two).
    EXPECT_EQ(ParseDatText(std::string("\xFF\xFE" "1\0\n\0\x62\x06\n\0", 10)).size(), 1u);
    EXPECT_TRUE(ParseDatText("\xEF\xBB\xBF").empty());
    EXPECT_TRUE(ParseDatText("\xFF\xFE" "1").empty());
}

TEST(DatFile, AppendAndClearRules) {
    EXPECT_EQ(DatLineForStart(137, 300, 2e-10, 1, 1e-8), "-0.260000\n");
    EXPECT_EQ(DatLineForStart(137.25, 300, 2e-10, 1, 1e-8), "-0.255000\n");   // the exact start
    EXPECT_EQ(DatLineForStart(150, 300, 2e-10, 2, 1e-8), "0.000000\n");

    PictureTestDir dir;
    const String path = dir / "wavetrellis.dat";
    EXPECT_EQ(PictureMenuEnables(path, false).ClearDatEnabled, false);   // missing file
    EXPECT_EQ(PictureMenuEnables(path, true).AddDatEnabled, true);
    EXPECT_EQ(PictureMenuEnables(path, false).AddDatEnabled, false);

    String message;
    ASSERT_TRUE(AppendDatLine(path, "-0.260000\n", &message)) << message;   // created
    EXPECT_TRUE(PictureMenuEnables(path, false).ClearDatEnabled);
    PictureTestDir::Write(path, "0.5 r");   // edited by hand, no line feed at the end
    ASSERT_TRUE(AppendDatLine(path, "-0.260000\n", &message));
    EXPECT_EQ(PictureTestDir::Read(path), "0.5 r\n-0.260000\n");
    ASSERT_EQ(ParseDatText(PictureTestDir::Read(path)).size(), 2u);

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(PictureMenuEnables(path, false).ClearDatEnabled);
    EXPECT_FALSE(AppendDatLine(path, "1.000000\n", &message));
    EXPECT_NE(message.find(path), String::npos);
    EXPECT_EQ(PictureTestDir::Read(path), "0.5 r\n-0.260000\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    EXPECT_TRUE(ClearDatFile(path, &message));
    EXPECT_FALSE(PictureTestDir::Exists(path));
    EXPECT_TRUE(ClearDatFile(path, &message));   // a missing file is no error
}

// The data file is read piece by piece as far as its list goes and no further than the starts
// a picture traces: a file of gigabytes after its list, or of far more starts than are used,
// takes the memory of the starts alone. Its sparse tail of zeros costs no disk.
TEST(DatFile, ReadingStopsWhereTheListEndsOrThePictureIsFull) {
    PictureTestDir dir;
    const String path = dir / "wavetrellis.dat";
    String full;
    for (size_t i = 0; i <= kMaxDatStarts; ++i) full += "0.25 b\n";
    const struct {
        const char* Name;
        String Head;
        size_t Starts;
        bool MoreThanUsed;
    } cases[] = {
        {"the first line ends the list", "end\n", 0, false},
        {"two starts, then a line without a number", "1 r\n-2\nend\n", 2, false},
        {"more starts than a picture traces", full, kMaxDatStarts, true},
        // Only the line's first bytes count; its rest is passed over.
        {"a line of a megabyte", "1 r" + String(1 << 20, ' ') + "x\n2\n", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PictureTestDir::Write(path, c.Head);
        ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
        EXPECT_EXIT(
            {
                LimitAddressSpaceToHeadroom(64u << 20);
                DatList list;
                if (ReadDatFile(path, list) != TReadResult::Ok) std::_Exit(2);
                if (list.Starts.size() != c.Starts || list.MoreThanUsed != c.MoreThanUsed) std::_Exit(3);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    // The end of the file ends a list that fits.
    PictureTestDir::Write(path, "1\n2");
    DatList list;
    ASSERT_EQ(ReadDatFile(path, list), TReadResult::Ok);
    EXPECT_EQ(list.Starts.size(), 2u);
    EXPECT_FALSE(list.MoreThanUsed);
    EXPECT_EQ(ReadDatFile(dir / "missing.dat", list), TReadResult::Missing);
    EXPECT_TRUE(list.Starts.empty());
    // A stop asked for ends the reading where it is.
    PictureTestDir::Write(path, full);
    int asked = 0;
    ASSERT_EQ(ReadDatFile(path, list, kMaxDatStarts, [&] { return ++asked < 2; }), TReadResult::Ok);
    EXPECT_LT(list.Starts.size(), kMaxDatStarts);
}

// A start added to a file saved with a byte-order mark goes in the file's encoding, so the
// file stays one text that reads back whole.
TEST(DatFile, AddedLinesKeepTheFilesEncoding) {
    auto utf16 = [](const std::string& ascii, bool little, bool mark) {
        std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    PictureTestDir dir;
    const String path = dir / "wavetrellis.dat";
    const struct {
        const char* Name;
        std::string Before, After;
    } cases[] = {
        {"UTF-16 little-endian", utf16("0.5 r", true, true), utf16("0.5 r\n-0.260000\n", true, true)},
        {"UTF-16 big-endian", utf16("0.5 r\n", false, true), utf16("0.5 r\n-0.260000\n", false, true)},
        {"UTF-16, the mark alone", utf16("", true, true), utf16("-0.260000\n", true, true)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "0.5 r", "\xEF\xBB\xBF" "0.5 r\n-0.260000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PictureTestDir::Write(path, c.Before);
        String message;
        ASSERT_TRUE(AppendDatLine(path, "-0.260000\n", &message)) << message;
        EXPECT_EQ(PictureTestDir::Read(path), c.After);
    }
}
