#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/core/FieldEvaluation.h"
#include "app/core/SettingsFile.h"
#include "app/core/SimParams.h"
#include "app/core/Unit5State.h"   // hbar

namespace {
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("wt_settings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = SettingsFilePath(dir_.string() + "/");
        saved_ = FormatSettings();
    }
    void TearDown() override {
        FormatSettings() = saved_;
        std::filesystem::remove_all(dir_);
    }
    void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Text() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static SettingsTexts Typed() {
        SettingsTexts t;
        t.mass = "9.1095E-31";
        t.lambda = "1E-8";
        t.L = "0.5";
        t.slits = "7";
        t.d = "1E-8";
        t.slitWidth = "1E-8";
        t.sigma0 = "2E-9";
        t.slits1 = "5";
        t.d1 = "2E-8";
        t.slitWidth1 = "1E-8";
        t.sigma1 = "2E-9";
        t.Xscale = "1:1";
        t.Zscale = "2:1";
        t.Pscale = "1:3";
        return t;
    }

    std::filesystem::path dir_;
    String path_;
    TFormatSettings saved_;
};
}  // namespace

TEST_F(SettingsFileTest, NoFileGivesEveryDefault) {
    SettingsValues s = ReadSettings(path_);
    EXPECT_EQ(s.mass, 9.1095e-31);
    EXPECT_EQ(s.lambda, 1e-8);
    EXPECT_EQ(s.L, 0.5);
    EXPECT_EQ(s.N1, 7);
    EXPECT_EQ(s.N2, 7);
    EXPECT_EQ(s.w1, 1e-8);
    EXPECT_EQ(s.sigma1, 2e-9);
    EXPECT_EQ(s.XscaleText, "1:1");
    EXPECT_EQ(s.PscaleText, "1:1");
    EXPECT_EQ(s.z0, 0);
    EXPECT_EQ(s.nx, 300);
    EXPECT_EQ(s.nxb, 150);
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.bx, 4);
    EXPECT_EQ(s.bz, 4);
    EXPECT_EQ(ReadLegendTitle(path_), "");
}

TEST_F(SettingsFileTest, KeysAreSpelledAsTheFileHasThemAndBadValuesFallBack) {
    Put("[PARAMETERS]\nmass=1.5e-30 kg\nslite width=3E-9\nslite width1=4E-9\nslits=0\nslits1=12\n"
        "lambda=-1\nsigma0=abc\nL=-2\n"
        "[AXIS]\nX-scale=3:1\nz0=0.25\n"
        "[2D]\nnx=00000000000000000000000000000000000000000640\nnz=9000\nnxb=0\ndxb=0,5\nstep=nan\nnzt=2\n");
    SettingsValues s = ReadSettings(path_);
    EXPECT_EQ(s.mass, 1.5e-30);    // the numeric prefix, as the C library reads it
    EXPECT_EQ(s.w, 3e-9);
    EXPECT_EQ(s.w1, 4e-9);
    EXPECT_EQ(s.N1, 7);            // out of range
    EXPECT_EQ(s.N2, 12);
    EXPECT_EQ(s.lambda, 1e-8);
    EXPECT_EQ(s.sigma0, 2e-9);     // not a number
    EXPECT_EQ(s.L, -2);            // any finite L
    EXPECT_EQ(s.XscaleText, "3:1");
    EXPECT_EQ(s.z0, 0.25);
    EXPECT_EQ(s.nx, 640);          // read whole, not cut at 39 characters
    EXPECT_EQ(s.bx, 10);
    EXPECT_EQ(s.nz, 300);
    EXPECT_EQ(s.bz, 4);
    EXPECT_EQ(s.nxb, 150);
    EXPECT_EQ(s.dxb, 0.5);         // "0,5" reads as 0, which is out of range
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.nzt, 2);
}

// A value just past a range would pass a sign check and leave a derived quantity (dz, the
// Talbot length, Lm, z0m, p, v, a step or start count) 0, subnormal or infinite later.
TEST_F(SettingsFileTest, ValuesThatWouldDegenerateADerivedQuantityFallBack) {
    struct Case {
        const char* Section;
        const char* Key;
        const char* Text;
        double SettingsValues::*Field;
        double Kept;   // what the read yields
    };
    const Case cases[] = {
        {"2D", "nzt", "1e-320", &SettingsValues::nzt, 1},
        {"2D", "nzt", "1e-31", &SettingsValues::nzt, 1},
        {"2D", "nzt", "1e31", &SettingsValues::nzt, 1},
        {"2D", "nzt", "1e-30", &SettingsValues::nzt, 1e-30},
        {"2D", "nzt", "1e30", &SettingsValues::nzt, 1e30},
        {"2D", "step", "4e-324", &SettingsValues::step, 1},
        {"2D", "step", "1e-301", &SettingsValues::step, 1},
        {"2D", "step", "1e-300", &SettingsValues::step, 1},
        {"2D", "step", "1e301", &SettingsValues::step, 1},
        {"2D", "step", "inf", &SettingsValues::step, 1},
        {"2D", "dxb", "1e-300", &SettingsValues::dxb, 0.5},
        {"2D", "dxb", "1e291", &SettingsValues::dxb, 0.5},
        {"2D", "dxb", "0.25", &SettingsValues::dxb, 0.25},
        {"PARAMETERS", "lambda", "1e-320", &SettingsValues::lambda, 1e-8},
        {"PARAMETERS", "lambda", "1e31", &SettingsValues::lambda, 1e-8},
        {"PARAMETERS", "lambda", "1e-30", &SettingsValues::lambda, 1e-30},
        {"PARAMETERS", "d", "1e-200", &SettingsValues::d, 1e-8},
        {"PARAMETERS", "d", "1e300", &SettingsValues::d, 1e-8},
        {"PARAMETERS", "d1", "1e-31", &SettingsValues::d1, 1e-8},
        {"PARAMETERS", "slite width", "1e-320", &SettingsValues::w, 1e-8},
        {"PARAMETERS", "slite width1", "1e40", &SettingsValues::w1, 1e-8},
        {"PARAMETERS", "sigma0", "1e-160", &SettingsValues::sigma0, 2e-9},
        {"PARAMETERS", "sigma1", "1e-320", &SettingsValues::sigma1, 2e-9},
        {"PARAMETERS", "mass", "1e-41", &SettingsValues::mass, 9.1095e-31},
        {"PARAMETERS", "mass", "1e300", &SettingsValues::mass, 9.1095e-31},
        {"PARAMETERS", "mass", "1.204e-24", &SettingsValues::mass, 1.204e-24},
        {"PARAMETERS", "L", "1e-320", &SettingsValues::L, 0.5},
        {"PARAMETERS", "L", "-1e300", &SettingsValues::L, 0.5},
        {"PARAMETERS", "L", "0", &SettingsValues::L, 0},
        {"PARAMETERS", "L", "-1e30", &SettingsValues::L, -1e30},
        {"AXIS", "z0", "-1e-320", &SettingsValues::z0, 0},
        {"AXIS", "z0", "1e200", &SettingsValues::z0, 0},
        {"AXIS", "z0", "-2.5", &SettingsValues::z0, -2.5},
        {"AXIS", "z0", "nan", &SettingsValues::z0, 0},
    };
    for (const Case& c : cases) {
        Put(std::string("[") + c.Section + "]\n" + c.Key + "=" + c.Text + "\n");
        EXPECT_EQ(ReadSettings(path_).*c.Field, c.Kept) << c.Section << "/" << c.Key << "=" << c.Text;
    }
}

// The trajectories' work: starts every dxb rows below nxb, steps of `step` columns across nz.
// A value that would make more of either than the bounds allow falls back to its default,
// judged against the grid the same file sets.
TEST_F(SettingsFileTest, TrajectoryStartsAndStepsStayBounded) {
    struct Case {
        const char* Grid;
        const char* Key;
        const char* Text;
        double SettingsValues::*Field;
        double Kept;
    };
    const Case cases[] = {
        {"", "dxb", "1e-290", &SettingsValues::dxb, 0.5},
        {"", "dxb", "1E-9", &SettingsValues::dxb, 0.5},
        {"", "dxb", "0", &SettingsValues::dxb, 0.5},
        {"", "dxb", "-0.5", &SettingsValues::dxb, 0.5},
        // 150 rows: 16384 starts from a spacing of 150/16384 on.
        {"", "dxb", "0.0091", &SettingsValues::dxb, 0.5},
        {"", "dxb", "0.0092", &SettingsValues::dxb, 0.0092},
        {"nxb=20\n", "dxb", "0.0013", &SettingsValues::dxb, 0.0013},
        {"nxb=8192\n", "dxb", "0.5", &SettingsValues::dxb, 0.5},
        {"nxb=8192\n", "dxb", "0.49", &SettingsValues::dxb, 0.5},
        {"", "step", "1e-300", &SettingsValues::step, 1},
        {"", "step", "-1", &SettingsValues::step, 1},
        // 300 columns: 65536 steps from 300/65536 on.
        {"", "step", "0.0045", &SettingsValues::step, 1},
        {"", "step", "0.0046", &SettingsValues::step, 0.0046},
        {"nz=8192\n", "step", "0.125", &SettingsValues::step, 0.125},
        {"nz=8192\n", "step", "0.12", &SettingsValues::step, 1},
        {"nz=40\n", "step", "0.001", &SettingsValues::step, 0.001},
    };
    for (const Case& c : cases) {
        Put(std::string("[2D]\n") + c.Grid + c.Key + "=" + c.Text + "\n");
        EXPECT_EQ(ReadSettings(path_).*c.Field, c.Kept) << c.Grid << c.Key << "=" << c.Text;
    }
    const struct { const char* Text; int Kept; } rows[] = {{"8192", 8192}, {"8193", 150}, {"2147483647", 150}};
    for (const auto& r : rows) {
        Put(std::string("[2D]\nnxb=") + r.Text + "\n");
        EXPECT_EQ(ReadSettings(path_).nxb, r.Kept) << r.Text;
    }
}

// A file far larger than its keys need is neither read nor written: the defaults, a message
// that names it, and a computation's write leaves it as it is. Every look at it is a size.
TEST_F(SettingsFileTest, AFileFarLargerThanItsKeysIsRefused) {
    const std::string keys = "[PARAMETERS]\nslits=3\n[2D]\nnx=40\n";
    std::string big = keys + "; " + std::string(kMaxSettingsFileBytes, 'x') + "\n";
    Put(big);
    const SettingsValues s = ReadSettings(path_);
    EXPECT_EQ(s.N1, 7);
    EXPECT_EQ(s.nx, 300);
    EXPECT_NE(s.Refusal.find(path_), String::npos) << s.Refusal;
    EXPECT_NE(s.Refusal.find("too large"), String::npos) << s.Refusal;
    EXPECT_EQ(ReadLegendTitle(path_), "");
    TSettingsWrite write(path_, Typed(), SettingsGrid());
    EXPECT_FALSE(write.Writable());
    EXPECT_FALSE(write.Commit());
    EXPECT_EQ(Text(), big);
    int asked = 0;
    Put(big + "[2D]\ndzb=1\n");
    CheckObsoleteSettings(path_, [&](const String&, const String&) { ++asked; return TSettingsAnswer::Abort; },
                          [](int) { FAIL() << "ended"; });
    EXPECT_EQ(asked, 0);

    // Up to the bound the file is an ordinary one.
    Put(keys + "; " + std::string(kMaxSettingsFileBytes - keys.size() - 3, 'x') + "\n");
    const SettingsValues t = ReadSettings(path_);
    EXPECT_EQ(t.N1, 3);
    EXPECT_EQ(t.nx, 40);
    EXPECT_TRUE(t.Refusal.empty()) << t.Refusal;
    // A write would take it past the bound: refused (EveryWriteReadsBack).
    EXPECT_FALSE(TSettingsWrite(path_, Typed(), SettingsGrid()).Writable());
}

// Every combination of the ranges' ends keeps the quantities the computation derives from
// them normal and finite, and the computation accepts them.
TEST_F(SettingsFileTest, RangeEndsKeepEveryDerivedQuantityNormal) {
    struct Ends { const char* Section; const char* Key; const char* Low; const char* High; };
    const Ends ends[] = {
        {"PARAMETERS", "lambda", "1e-30", "1e30"}, {"PARAMETERS", "d", "1e-30", "1e30"},
        {"PARAMETERS", "mass", "1e-40", "1e40"},   {"PARAMETERS", "L", "1e-30", "-1e30"},
        {"AXIS", "z0", "-1e-30", "1e30"},           {"2D", "nzt", "1e-30", "1e30"},
        {"2D", "nz", "8192", "2"},
    };
    constexpr int kKeys = sizeof(ends) / sizeof(ends[0]);
    for (int mask = 0; mask < (1 << kKeys); ++mask) {
        std::string text;
        for (const char* section : {"PARAMETERS", "AXIS", "2D"}) {
            text += std::string("[") + section + "]\n";
            for (int k = 0; k < kKeys; ++k)
                if (std::string(ends[k].Section) == section)
                    text += std::string(ends[k].Key) + "=" + ((mask >> k) & 1 ? ends[k].High : ends[k].Low) + "\n";
        }
        Put(text);
        const SettingsValues s = ReadSettings(path_);
        SimParams sp;
        sp.mass = s.mass;
        sp.lambda = s.lambda;
        sp.L = s.L;
        sp.z0 = s.z0;
        sp.d = s.d;
        sp.nz = s.nz;
        sp.dz = 2 * s.d * s.d / s.lambda * s.nzt / s.nz;   // as "Apply" sets it
        ASSERT_NO_THROW(ValidateFieldParams(sp)) << text;
        const double talbot = 2 * s.d * s.d / s.lambda;
        const double momentum = hbar * 2 * 3.141592653589793 / s.lambda;
        for (double q : {sp.dz, talbot, talbot * s.z0, talbot * s.L, momentum, momentum / s.mass})
            EXPECT_TRUE(std::isnormal(q)) << q << " from\n" << text;
        const double column = ColumnOfG2(sp);
        EXPECT_TRUE(column >= 1 && column <= s.nz - 1) << column << " from\n" << text;
    }
}

TEST_F(SettingsFileTest, BlockSizesFollowTheGrid) {
    struct Case { const char* nx; int bx; } cases[] = {{"640", 10}, {"300", 4}, {"301", 4}, {"8192", 128}};
    for (auto c : cases) {
        Put(std::string("[2D]\nnx=") + c.nx + "\n");
        EXPECT_EQ(ReadSettings(path_).bx, c.bx) << c.nx;
    }
}

TEST_F(SettingsFileTest, WriteInACommaLocaleReadsBackEverywhere) {
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = ".";
    SettingsTexts t = Typed();
    t.lambda = "1,5E-8";
    t.L = "0,75";
    SettingsGrid g;
    g.nx = 400;
    g.dxb = 0.25;
    g.step = 1.5;
    g.nzt = 2;
    ASSERT_TRUE(WriteSettings(path_, t, g));
    std::string text = Text();
    EXPECT_NE(text.find("lambda=1.5E-8"), std::string::npos) << text;
    EXPECT_NE(text.find("dxb=0.25"), std::string::npos) << text;
    EXPECT_EQ(text.find("z0"), std::string::npos);
    for (char sep : {',', '.'}) {
        FormatSettings().DecimalSeparator = sep;
        SettingsValues s = ReadSettings(path_);
        EXPECT_EQ(s.lambda, 1.5e-8);
        EXPECT_EQ(s.L, 0.75);
        EXPECT_EQ(s.N2, 5);
        EXPECT_EQ(s.d1, 2e-8);
        EXPECT_EQ(s.ZscaleText, "2:1");
        EXPECT_EQ(s.nx, 400);
        EXPECT_EQ(s.bx, 6);
        EXPECT_EQ(s.dxb, 0.25);
        EXPECT_EQ(s.step, 1.5);
        EXPECT_EQ(s.nzt, 2);
    }
    // In a "." locale the typed text goes to the file unchanged.
    FormatSettings().DecimalSeparator = '.';
    t.lambda = "0.000000015";
    ASSERT_TRUE(WriteSettings(path_, t, g));
    EXPECT_NE(Text().find("lambda=0.000000015"), std::string::npos);
}

TEST_F(SettingsFileTest, WriteKeepsForeignLinesAndOrdersTheSections) {
    Put("; kept comment\n[PARAMETERS]\nfoo=bar\nmass=1\n[OTHER]\nx=1\n[2D]\ndzb=3\n");
    ASSERT_TRUE(WriteSettings(path_, Typed(), SettingsGrid()));
    std::string text = Text();
    for (const char* kept : {"; kept comment", "foo=bar", "[OTHER]", "x=1", "dzb=3"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    EXPECT_NE(text.find("mass=9.1095E-31"), std::string::npos);
    EXPECT_EQ(text.find("mass=1\n"), std::string::npos);
    // The legend title: PARAMETERS then AXIS entries, one line each, none after the last.
    std::string title = ReadLegendTitle(path_);
    EXPECT_EQ(title.rfind("foo=bar\nmass=9.1095E-31\nlambda=1E-8\n", 0), 0u) << title;
    EXPECT_NE(title.find("sigma1=2E-9\nX-scale=1:1\nZ-scale=2:1\nP-scale=1:3"), std::string::npos) << title;
    EXPECT_NE(title.back(), '\n');
    EXPECT_EQ(title.find("nx="), std::string::npos);
}

// The write made ahead of its commit: its title is what the file reads once written (foreign
// keys and their order included); nothing is written before Commit, and a commit that changes
// nothing leaves the file as it is (the same inode: no replacement).
TEST_F(SettingsFileTest, WriteAheadGivesTheWrittenFilesTitle) {
    const std::string before = "[AXIS]\nZ-scale=5:1\nzoom=3\n[PARAMETERS]\nfoo=bar\nsigma1=1\n";
    Put(before);
    TSettingsWrite write(path_, Typed(), SettingsGrid());
    ASSERT_TRUE(write.Writable());
    const String title = write.LegendTitle();
    EXPECT_EQ(Text(), before);
    ASSERT_TRUE(write.Commit());
    EXPECT_EQ(title, ReadLegendTitle(path_));
    EXPECT_NE(title.find("foo=bar\nsigma1=2E-9\nmass="), std::string::npos) << title;
    EXPECT_NE(title.find("Z-scale=2:1\nzoom=3\nX-scale=1:1"), std::string::npos) << title;

    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    TSettingsWrite again(path_, Typed(), SettingsGrid());
    EXPECT_EQ(again.LegendTitle(), title);
    EXPECT_TRUE(again.Commit());
    struct stat st2 {};
    ASSERT_EQ(::stat(path_.c_str(), &st2), 0);
    EXPECT_EQ(st2.st_ino, st.st_ino) << "an unchanged file was replaced";

    // A folder where the file should be: known before any write is tried.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    TSettingsWrite refused(path_, Typed(), SettingsGrid());
    EXPECT_FALSE(refused.Writable());
    EXPECT_FALSE(refused.Commit());
}

// Whatever the window accepted is written so that the next start reads it: a number typed
// longer than the 39 characters the format's readers see goes in as the number it is, one
// typed shorter as typed. A write never makes a file the reader refuses.
TEST_F(SettingsFileTest, EveryWriteReadsBack) {
    SettingsTexts t = Typed();
    const String longOne = "1." + String(30000, '0');
    t.mass = longOne + "E-30";
    t.lambda = longOne + "E-8";
    t.d = longOne + "E-8";
    t.d1 = "2." + String(30000, '0') + "E-8";
    t.sigma1 = longOne + "E-9";
    t.slits = String(30000, '0') + "3";
    t.sigma0 = "0.000000002000000000000000000000000000";   // 38 characters
    for (int write = 0; write < 3; ++write) {
        SCOPED_TRACE(write);
        TSettingsWrite written(path_, t, SettingsGrid());
        ASSERT_TRUE(written.Writable());
        ASSERT_TRUE(written.Commit());
        const std::string text = Text();
        EXPECT_LT(text.size(), 1024u);
        for (const char* entry : {"mass=1E-30\n", "lambda=1E-8\n", "\nd=1E-8\n", "d1=2E-8\n", "sigma1=1E-9\n",
                                  "slits=3\n", "sigma0=0.000000002000000000000000000000000000\n"})
            EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
        const SettingsValues s = ReadSettings(path_);
        EXPECT_TRUE(s.Refusal.empty()) << s.Refusal;
        EXPECT_EQ(s.mass, 1e-30);
        EXPECT_EQ(s.lambda, 1e-8);
        EXPECT_EQ(s.d1, 2e-8);
        EXPECT_EQ(s.N1, 3);
        EXPECT_EQ(s.sigma0, 2e-9);
    }

    // A file near the bound with keys of its own: a write that would take it past is refused
    // before anything is written, and the file still reads.
    const std::string keys = "[PARAMETERS]\nslits=3\n";
    const std::string near = keys + "; " + std::string(kMaxSettingsFileBytes - keys.size() - 3, 'x') + "\n";
    Put(near);
    TSettingsWrite past(path_, Typed(), SettingsGrid());
    EXPECT_FALSE(past.Writable());
    EXPECT_FALSE(past.Commit());
    EXPECT_EQ(Text(), near);
    EXPECT_EQ(ReadSettings(path_).N1, 3);
}

// Editors save the file with a byte-order mark, some as UTF-16: it is read, and written back in
// its own encoding with everything else in it kept. Bytes that are no text are neither read
// nor written, with a message that names the file.
TEST_F(SettingsFileTest, TheFilesEncodingIsReadAndKept) {
    const auto encoded = [](const std::string& utf8, TTextEncoding e) { return EncodeText(utf8, e); };
    const std::string text = "; Gr\xC3\xBC\xC3\x9F" "e \xF0\x9D\x84\x9E\r\n[PARAMETERS]\r\nslits=3\r\n[2D]\r\nnx=40\r\n";
    for (const TTextEncoding e : {TTextEncoding::Utf8Marked, TTextEncoding::Utf16Le, TTextEncoding::Utf16Be}) {
        SCOPED_TRACE(static_cast<int>(e));
        Put(encoded(text, e));
        const SettingsValues s = ReadSettings(path_);
        EXPECT_TRUE(s.Refusal.empty()) << s.Refusal;
        EXPECT_EQ(s.N1, 3);
        EXPECT_EQ(s.nx, 40);
        ASSERT_TRUE(WriteSettings(path_, Typed(), SettingsGrid()));
        String back;
        TTextEncoding found = TTextEncoding::Plain;
        ASSERT_TRUE(DecodeText(Text(), back, found));
        EXPECT_EQ(found, e);
        EXPECT_EQ(back.rfind("; Gr\xC3\xBC\xC3\x9F" "e \xF0\x9D\x84\x9E\r\n[PARAMETERS]\r\nslits=7\r\n", 0), 0u) << back;
        EXPECT_NE(back.find("slits1=5\r\n"), String::npos) << back;
        EXPECT_EQ(ReadSettings(path_).N2, 5);
        EXPECT_NE(ReadLegendTitle(path_).find("slits1=5"), String::npos);
    }
    const struct {
        const char* Name;
        std::string Bytes;
    } notText[] = {
        {"UTF-16 without its mark", encoded(text, TTextEncoding::Utf16Le).substr(2)},
        {"a unit no character has", encoded("[2D]\nnx=40\n", TTextEncoding::Utf16Le) + std::string("\x00\xD8\n\x00", 4)},
        {"half a unit at the end", encoded("[2D]\nnx=40\n", TTextEncoding::Utf16Be) + std::string(1, '\0')},
    };
    for (const auto& c : notText) {
        SCOPED_TRACE(c.Name);
        Put(c.Bytes);
        const SettingsValues s = ReadSettings(path_);
        EXPECT_EQ(s.nx, 300);
        EXPECT_NE(s.Refusal.find(path_), String::npos) << s.Refusal;
        EXPECT_NE(s.Refusal.find("cannot be read as text"), String::npos) << s.Refusal;
        EXPECT_FALSE(WriteSettings(path_, Typed(), SettingsGrid()));
        EXPECT_EQ(Text(), c.Bytes);
    }
}

TEST_F(SettingsFileTest, LegendTitleIsCutToItsBuffer) {
    Put("[PARAMETERS]\nlong=" + std::string(3000, 'a') + "\n[AXIS]\nz0=1\n");
    EXPECT_EQ(ReadLegendTitle(path_).size(), 2046u);
    // An entry that ends just at the cut: no empty line after it, nothing of AXIS.
    const std::string key = "k=" + std::string(2039, 'a');
    Put("[PARAMETERS]\n" + key + "\nm=1\n[AXIS]\nz0=1\n");
    EXPECT_EQ(ReadLegendTitle(path_), key + "\nm=1");
}

TEST_F(SettingsFileTest, ObsoleteKeyAsksUntilAnsweredAndAbortExitsWithOne) {
    struct Case {
        const char* file;
        std::vector<TSettingsAnswer> answers;
        size_t asked;
        int exitCode;   // -1: no exit
    } cases[] = {
        {"[2D]\nnx=300\n", {}, 0, -1},
        {"[2D]\ndzb=\n", {}, 0, -1},
        {"[2D]\ndzb=5\n", {TSettingsAnswer::Ignore}, 1, -1},
        {"[2D]\ndzb=5\n", {TSettingsAnswer::Retry, TSettingsAnswer::Retry, TSettingsAnswer::Ignore}, 3, -1},
        {"[2D]\ndzb=5\n", {TSettingsAnswer::Retry, TSettingsAnswer::Abort}, 2, 1},
    };
    for (const auto& c : cases) {
        Put(c.file);
        size_t asked = 0;
        int code = -1;
        CheckObsoleteSettings(
            path_,
            [&](const String& text, const String& caption) {
                EXPECT_EQ(text, "Please, delete parameter 'dzb' from INI-file!");
                EXPECT_EQ(caption, "Warning:");
                return c.answers.at(asked++);
            },
            [&](int exitCode) { code = exitCode; });
        EXPECT_EQ(asked, c.asked) << c.file;
        EXPECT_EQ(code, c.exitCode) << c.file;
    }
    // Retry after the key was deleted goes on without asking again.
    Put("[2D]\ndzb=5\n");
    size_t asked = 0;
    CheckObsoleteSettings(
        path_,
        [&](const String&, const String&) {
            ++asked;
            Put("[2D]\nnx=300\n");
            return TSettingsAnswer::Retry;
        },
        [](int) { FAIL(); });
    EXPECT_EQ(asked, 1u);
}

TEST(SettingsFilePath, JoinsTheProgramDirectory) {
    EXPECT_EQ(SettingsFilePath("/opt/wt/"), "/opt/wt/wavetrellis.ini");
    EXPECT_EQ(SettingsFilePath("/opt/wt"), "/opt/wt/wavetrellis.ini");
    EXPECT_EQ(SettingsFilePath(""), "wavetrellis.ini");
}
