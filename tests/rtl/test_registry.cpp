// The registry stand-in over one profile file of the user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Registry.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, and XDG_CONFIG_HOME points there, so all TRegistry objects in a
// test share one file. The variable belongs to the whole process, so SetUp keeps the previous
// value and TearDown puts it back.
class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one run apart.
        Dir = fs::path(::testing::TempDir()) / ("reg-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // A null result means the variable was not set, which differs from set but empty. HadXdg
        // records that, so TearDown can unset it instead of leaving an empty value. The text is
        // copied because the setenv below may invalidate the pointer.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) OldXdg = old, HadXdg = true;
        ::setenv("XDG_CONFIG_HOME", Dir.c_str(), 1);
    }
    void TearDown() override {
        if (HadXdg) ::setenv("XDG_CONFIG_HOME", OldXdg.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        // A test may leave the folder without write permission, and remove_all could then not
        // delete what is in it.
        fs::permissions(Dir, fs::perms::owner_all);
        fs::remove_all(Dir);
    }
    fs::path Dir;
    String OldXdg;
    bool HadXdg = false;
};

TEST_F(RegistryFile, TheFileLivesInTheConfigFolderElseHomeConfig) {
    EXPECT_EQ(RegistryFileName(), (Dir / "wavetrellis-registry.ini").string());
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(RegistryFileName(), String(home) + "/.config/wavetrellis-registry.ini");
        ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
        // A relative folder counts as no folder at all, so the name is the same as with the
        // variable unset.
        EXPECT_EQ(RegistryFileName(), String(home) + "/.config/wavetrellis-registry.ini");
    }
}

TEST_F(RegistryFile, ReadingCreatesNothing) {
    TRegistry r;
    EXPECT_FALSE(r.OpenKeyReadOnly("\\Software\\Wave\\Editor"));
    EXPECT_FALSE(r.OpenKey("\\Software\\Wave\\Editor", false));
    EXPECT_FALSE(r.KeyExists("\\Software"));
    EXPECT_FALSE(r.ValueExists("x"));
    // With no key open a read raises; it does not hand back a default such as 0.
    EXPECT_THROW(r.ReadInteger("x"), ERegistryException);
    EXPECT_FALSE(fs::exists(RegistryFileName()));
}

TEST_F(RegistryFile, TypedValuesSurviveAnotherInstance) {
    {
        // The writer is destroyed before the reader below exists, so the values can only come back
        // through the file.
        TRegistry r;
        ASSERT_TRUE(r.OpenKey("\\Software\\Wave\\Editor", true));
        r.WriteBool("On", true);
        r.WriteInteger("Count", -42);
        // Brackets, equals signs, line breaks and backslashes could be mistaken for the structure
        // of an ini file, so both the name and the text must be escaped when written and restored
        // when read.
        r.WriteString("Odd name=[x]\n", "line1\nline2 = [a] \\ end");
        // 0.1 has no exact binary form and is compared with EXPECT_EQ below, so the stored text
        // needs enough digits to give back the same double.
        r.WriteFloat("Ratio", 0.1);
        r.WriteBinaryData("Bytes", {0, 255, 16});
        r.WriteString("Empty", "");
    }
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly("\\software\\WAVE\\editor"));  // names ignore case
    EXPECT_TRUE(r.ReadBool("on"));
    EXPECT_EQ(r.ReadInteger("Count"), -42);
    EXPECT_EQ(r.ReadString("Odd name=[x]\n"), "line1\nline2 = [a] \\ end");
    EXPECT_EQ(r.ReadFloat("Ratio"), 0.1);
    EXPECT_EQ(r.ReadBinaryData("Bytes"), (std::vector<uint8_t>{0, 255, 16}));
    EXPECT_EQ(r.ReadString("Empty"), "");
    EXPECT_EQ(r.GetDataType("Count"), rdInteger);
    EXPECT_EQ(r.GetDataType("Empty"), rdString);
    EXPECT_EQ(r.GetDataType("missing"), rdUnknown);
    std::vector<String> names;
    r.GetValueNames(names);
    EXPECT_EQ(names.size(), 6u);
    // Wrong types and missing values raise; a read-only key takes no writes.
    EXPECT_THROW(r.ReadInteger("Empty"), ERegistryException);
    EXPECT_THROW(r.ReadString("Count"), ERegistryException);
    EXPECT_THROW(r.ReadBool("missing"), ERegistryException);
    EXPECT_THROW(r.WriteInteger("Count", 1), ERegistryException);
    EXPECT_EQ(r.ReadInteger("Count"), -42);
}

TEST_F(RegistryFile, KeysNestAndGoWithTheirSubkeys) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Wave", true));
    ASSERT_TRUE(r.OpenKey("Editor", true));  // relative to the open key
    EXPECT_EQ(r.CurrentPath(), "Software\\Wave\\Editor");
    r.WriteInteger("a", 1);
    EXPECT_TRUE(r.CreateKey("\\Software\\Wave\\Other"));
    ASSERT_TRUE(r.OpenKey("\\Software\\Wave", false));
    std::vector<String> keys;
    r.GetKeyNames(keys);
    EXPECT_EQ(keys, (std::vector<String>{"Editor", "Other"}));
    EXPECT_TRUE(r.DeleteKey("\\Software\\Wave"));
    EXPECT_FALSE(r.KeyExists("\\Software\\Wave\\Editor"));
    EXPECT_FALSE(r.DeleteKey("\\Software\\Wave"));
    r.CloseKey();
    // After CloseKey there is no key for the value to go into, so the write raises.
    EXPECT_THROW(r.WriteInteger("a", 1), ERegistryException);
}

TEST_F(RegistryFile, AFailedWriteRaises) {
    // A configuration "folder" that is a file: nothing can be written below it.
    ASSERT_TRUE(TrySaveFile((Dir / "plain").string(), "x"));
    ::setenv("XDG_CONFIG_HOME", (Dir / "plain").c_str(), 1);
    TRegistry bad;
    // Creating a key already has to save, so the failure shows in OpenKey, before any value is
    // written.
    EXPECT_THROW(bad.OpenKey("\\Software\\Wave", true), ERegistryException);
    ::setenv("XDG_CONFIG_HOME", Dir.c_str(), 1);
}

TEST_F(RegistryFile, AFailedWriteKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Wave", true));
    r.WriteInteger("a", 1);
    // The folder stays readable but takes no new or renamed entries. The file's own permissions
    // are untouched, so the write below fails only if saving needs a change in the folder and does
    // not overwrite the file in place.
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(r.WriteInteger("a", 2), ERegistryException);
    fs::permissions(Dir, fs::perms::owner_all);
    // The same object is asked, so a 2 kept in memory after the failed save would show here.
    EXPECT_EQ(r.ReadInteger("a"), 1);
}

}  // namespace
