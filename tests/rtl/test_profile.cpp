/*
 * Runs the settings-file reader and writer against real files in a temporary folder that the
 * fixture makes for each test and removes afterwards. A test usually writes a starting text, acts
 * through the String functions or the ones that fill a caller's buffer, and then compares results
 * with the raw bytes on disk or the folder's entries. Covered are lookup rules, buffer cutting,
 * edits that leave other lines alone, refused names, and failed writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "platform/rtl/Profile.h"

namespace {
// "mass" stands in two sections, so a reader that ignored section bounds would be caught. The
// carriage returns show whether a write keeps the file's own line ends, and the missing last one
// tests appending.
const char* const kSettings =
    "; Wavetrellis settings\r\n"
    "orphan=before any section\r\n"
    "[PARAMETERS]\r\n"
    "mass = 9.1095E-31 \r\n"
    "; the period of G1\r\n"
    "d=1E-8\r\n"
    "unknown key=kept\r\n"
    "\r\n"
    "[Other]\r\n"
    "mass=2\r\n"
    "[AXIS]\r\n"
    "X-scale=1:1\r\n"
    "z0=0.25";  // no line end at the end

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        String pattern = ::testing::TempDir() + "profileXXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable buffer that ends in a zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        path_ = dir_ + "/wavetrellis.ini";
    }
    void TearDown() override {
        // One test takes write permission from the folder, and without it the files inside could
        // not be deleted.
        chmod(dir_.c_str(), 0755);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next call reads it. Binary mode here and in readText keeps line ends untouched.
    void writeText(const String& text) { std::ofstream(path_, std::ios::binary) << text; }
    String readText() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // readdir promises no order. The list is not sorted because the tests expect a single name.
    std::vector<String> folderEntries() const {
        std::vector<String> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d))
                if (String(e->d_name) != "." && String(e->d_name) != "..") names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }

    // SetUp makes the folder but not the file, so a test starts without one until it writes it.
    String dir_, path_;
};
}  // namespace

TEST_F(ProfileFile, ReadsAreCaseInsensitiveTrimmedAndFallBackToTheDefault) {
    writeText(kSettings);
    struct Case { const char* section; const char* key; const char* expected; };
    // A comment line is no key even when asked for by its full text, and a key ahead of the first
    // header belongs to no section. Blanks around the name and the value are dropped, inner ones
    // stay.
    const Case cases[] = {
        {"PARAMETERS", "mass", "9.1095E-31"}, {"parameters", "MASS", "9.1095E-31"},
        {"PARAMETERS", "unknown key", "kept"}, {"Other", "mass", "2"},
        {"AXIS", "z0", "0.25"},               {"AXIS", "P-scale", "default"},
        {"2D", "nx", "default"},              {"PARAMETERS", "; the period of G1", "default"},
        {"PARAMETERS", "orphan", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << '/' << c.key);
        EXPECT_EQ(ReadProfileString(c.section, c.key, "default", path_), c.expected);
    }
    EXPECT_EQ(ReadProfileString("PARAMETERS", "mass", "d", dir_ + "/missing.ini"), "d");
}

TEST_F(ProfileFile, ValuesAreReadWholeAndPathsMayDoubleTheSeparator) {
    const String longValue(200, '7');
    writeText("[PARAMETERS]\nmass=" + longValue + "\n");
    // A doubled separator counts as one, and so does a slash followed by a backslash.
    EXPECT_EQ(ReadProfileString("PARAMETERS", "mass", "", dir_ + "//wavetrellis.ini"), longValue);
    EXPECT_EQ(ReadProfileString("PARAMETERS", "mass", "", dir_ + "/\\wavetrellis.ini"), longValue);

    char buf[40];
    // The count leaves out the closing zero: 40 bytes hold 39 digits and the terminator.
    EXPECT_EQ(GetPrivateProfileStringA("PARAMETERS", "mass", "", buf, sizeof buf, path_.c_str()), 39u);
    EXPECT_EQ(String(buf), longValue.substr(0, 39));  // only the caller's buffer cuts
    // The default is trimmed at its end as well, so 4 characters come back, not 6.
    EXPECT_EQ(GetPrivateProfileStringA("X", "y", "1E-8  ", buf, sizeof buf, path_.c_str()), 4u);
    EXPECT_STREQ(buf, "1E-8");
}

TEST_F(ProfileFile, SectionReadIsDoubleTerminatedAndCutToTheBuffer) {
    writeText(kSettings);
    // The length is given because the text holds zeros, at which a plain C string would stop: 16 +
    // 7 + 17 = 40 bytes. The comment and the blank line are left out of a section read.
    const String parameters("mass=9.1095E-31\0d=1E-8\0unknown key=kept\0", 40);
    // The String form drops the last entry's own zero, hence 39.
    EXPECT_EQ(ReadProfileSection("parameters", path_), parameters.substr(0, 39));

    // The legend title: PARAMETERS, then AXIS into the room left of one buffer.
    char buf[2048] = {};
    uint32_t n = GetPrivateProfileSectionA("PARAMETERS", buf, sizeof buf, path_.c_str());
    EXPECT_EQ(n, parameters.size());
    // n counts each entry's zero but not the extra one that ends the list. Writing at buf + n
    // therefore replaces that extra zero and joins both lists into one: 40 + 20 bytes, then the
    // final zero.
    uint32_t m = GetPrivateProfileSectionA("AXIS", buf + n, sizeof buf - n, path_.c_str());
    EXPECT_EQ(String(buf, n + m + 1), parameters + String("X-scale=1:1\0z0=0.25\0", 20) + String(1, '\0'));

    char small[8];
    // Filled with a visible character, so a terminator that was not written would show up.
    std::fill(std::begin(small), std::end(small), 'x');
    // Two of the 8 bytes go to the double zero, which leaves 6 for "mass=9".
    EXPECT_EQ(GetPrivateProfileSectionA("PARAMETERS", small, sizeof small, path_.c_str()), 6u);
    EXPECT_EQ(String(small, 8), String("mass=9\0\0", 8));

    EXPECT_EQ(GetPrivateProfileSectionA("missing", buf, sizeof buf, path_.c_str()), 0u);
    // Even an empty result is closed by two zeros, so a loop over the entries stops at once.
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], '\0');
    EXPECT_EQ(ReadProfileSection("missing", path_), "");
}

TEST_F(ProfileFile, NullNamesListSectionsAndKeys) {
    writeText(kSettings);
    char buf[256];
    // A null section name lists the sections; a section with a null key lists its keys. Both lists
    // end in an extra zero that the count leaves out, hence n + 1.
    uint32_t n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, path_.c_str());
    EXPECT_EQ(String(buf, n + 1), String("PARAMETERS\0Other\0AXIS\0", 22) + String(1, '\0'));
    n = GetPrivateProfileStringA("AXIS", nullptr, "", buf, sizeof buf, path_.c_str());
    EXPECT_EQ(String(buf, n + 1), String("X-scale\0z0\0\0", 12));
}

TEST_F(ProfileFile, WritesKeepEveryOtherLineAsItWas) {
    writeText(kSettings);
    ASSERT_TRUE(WriteProfileString("parameters", "D", "2E-8", path_));        // replaced in place
    ASSERT_TRUE(WriteProfileString("PARAMETERS", "slits", "7", path_));        // appended to the section
    ASSERT_TRUE(WriteProfileString("AXIS", "Z-scale", "1:2", path_));          // after a last line without end
    ASSERT_TRUE(WritePrivateProfileStringA("2D", "nx", "300", path_.c_str()));  // new section
    // The replaced line takes the new spelling of its key, "D". "slits" goes in before the blank
    // line that closes its section. "z0" first gets the line end it lacked, and new lines use the
    // file's carriage return and line feed.
    EXPECT_EQ(readText(),
              "; Wavetrellis settings\r\n"
              "orphan=before any section\r\n"
              "[PARAMETERS]\r\n"
              "mass = 9.1095E-31 \r\n"
              "; the period of G1\r\n"
              "D=2E-8\r\n"
              "unknown key=kept\r\n"
              "slits=7\r\n"
              "\r\n"
              "[Other]\r\n"
              "mass=2\r\n"
              "[AXIS]\r\n"
              "X-scale=1:1\r\n"
              "z0=0.25\r\n"
              "Z-scale=1:2\r\n"
              "[2D]\r\n"
              "nx=300\r\n");
    EXPECT_EQ(ReadProfileString("2D", "NX", "", path_), "300");
}

TEST_F(ProfileFile, WriteCreatesTheFileAndEmptyValuesRoundTrip) {
    ASSERT_TRUE(WriteProfileString("PARAMETERS", "mass", "", path_));
    ASSERT_TRUE(WriteProfileString("PARAMETERS", "lambda", "1E-8", dir_ + "//wavetrellis.ini"));
    // A new file has no line ends to follow and gets plain line feeds.
    EXPECT_EQ(readText(), "[PARAMETERS]\nmass=\nlambda=1E-8\n");
    // A key with an empty value is still present, so the default is not used.
    EXPECT_EQ(ReadProfileString("PARAMETERS", "mass", "default", path_), "");
    EXPECT_EQ(folderEntries(), std::vector<String>{"wavetrellis.ini"});  // no temporary file left
}

TEST_F(ProfileFile, DeletingKeysAndSections) {
    writeText(kSettings);
    // A null value deletes the key; a null key, as in the next call, deletes the whole section,
    // whose name matches in either letter case.
    ASSERT_TRUE(WritePrivateProfileStringA("PARAMETERS", "d", nullptr, path_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("other", nullptr, nullptr, path_.c_str()));
    EXPECT_EQ(ReadProfileString("PARAMETERS", "d", "gone", path_), "gone");
    EXPECT_EQ(ReadProfileString("Other", "mass", "gone", path_), "gone");
    EXPECT_EQ(ReadProfileString("AXIS", "z0", "", path_), "0.25");
}

TEST_F(ProfileFile, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    writeText(kSettings);
    // Written as it is, this value would end its line and start a section of its own.
    EXPECT_FALSE(WriteProfileString("PARAMETERS", "mass", "1\r\n[2D]\r\ndzb=1", path_));
    // These names would not read back as themselves: '=' ends a key, '[' opens a header, ';'
    // starts a comment and ']' closes a section name. The final check shows that a refusal leaves
    // the file unchanged.
    EXPECT_FALSE(WriteProfileString("PARAMETERS", "a=b", "1", path_));
    EXPECT_FALSE(WriteProfileString("PARAMETERS", "[2D]", "1", path_));
    EXPECT_FALSE(WriteProfileString("PARAMETERS", "; c", "1", path_));
    EXPECT_FALSE(WriteProfileString("PARAMETERS", "", "1", path_));
    EXPECT_FALSE(WriteProfileString("A]B", "k", "1", path_));
    EXPECT_FALSE(WriteProfileString("", "k", "1", path_));
    EXPECT_EQ(readText(), kSettings);
}

TEST_F(ProfileFile, FailedWritesAreReportedAndLoseNothing) {
    // Missing folders are not created on the way; the call just reports failure. A folder that
    // carries the file's name fails too.
    EXPECT_FALSE(WriteProfileString("S", "k", "v", dir_ + "/no/such/folder/x.ini"));
    ASSERT_EQ(mkdir((dir_ + "/folder.ini").c_str(), 0755), 0);
    EXPECT_FALSE(WriteProfileString("S", "k", "v", dir_ + "/folder.ini"));
    // A FIFO is no settings file: refused at once instead of waiting for a writer.
    const String fifo = dir_ + "/fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ReadProfileString("S", "k", "default", fifo), "default");
    EXPECT_FALSE(WriteProfileString("S", "k", "v", fifo));
}

TEST_F(ProfileFile, ReadOnlyFolderIsAFailedWriteWithTheOldFileIntact) {
    writeText(kSettings);
    // The file stays writable, so the folder's permissions alone stand in the way. Making a new
    // file beside the old one and renaming it needs write access to the folder.
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    auto tryWrite = [this]() { return WriteProfileString("PARAMETERS", "d", "3E-8", path_); };
    EXPECT_FALSE(RunInChild(tryWrite, true));
    EXPECT_EQ(readText(), kSettings);
    EXPECT_EQ(folderEntries(), std::vector<String>{"wavetrellis.ini"});
}

TEST_F(ProfileFile, PermissionsAndSymbolicLinksSurviveAWrite) {
    writeText(kSettings);
    // A mode other than the usual 0644 shows whether a replaced file takes over the old
    // permissions.
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    const String link = dir_ + "/link.ini";
    ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteProfileString("AXIS", "z0", "1", link));
    struct stat st {};
    // lstat looks at the link itself, stat at its target. Renaming a new file onto the link's path
    // would turn the link into a plain file and leave the target with its old text.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadProfileString("AXIS", "z0", "", path_), "1");

    // A link to a file not made yet, relative to the link's folder: the write creates the target.
    const String dangling = dir_ + "/dangling.ini";
    // The target "new.ini" counts from the link's folder; resolved against the working directory,
    // the file would turn up somewhere else.
    ASSERT_EQ(symlink("new.ini", dangling.c_str()), 0);
    ASSERT_TRUE(WriteProfileString("2D", "nx", "640", dangling));
    ASSERT_EQ(lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadProfileString("2D", "nx", "", dir_ + "/new.ini"), "640");
}
