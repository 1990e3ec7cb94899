// The one save of a file, on the ways it fails: whatever step fails, the old file stays whole,
// no temporary file is left beside it, and the failure names the file in the wording of every
// save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "ChildProcess.h"
#include "platform/rtl/FileUtils.h"

namespace {

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        String pattern = ::testing::TempDir() + "saveXXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        Dir = buf.data();
        ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
    }
    void TearDown() override {
        chmod(Dir.c_str(), 0755);
        std::system(("rm -rf '" + Dir + "'").c_str());
    }
    static void Write(const String& path, const String& text) { std::ofstream(path, std::ios::binary) << text; }
    static String Read(const String& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::set<String> Entries() const {
        std::set<String> names;
        if (DIR* d = opendir(Dir.c_str())) {
            while (dirent* e = readdir(d))
                if (String(e->d_name) != "." && String(e->d_name) != "..") names.insert(e->d_name);
            closedir(d);
        }
        return names;
    }
    String Dir;
};

struct RefusedCase {
    const char* Name;
    std::function<String(const String& dir)> Target;  // sets the scene, gives the file to save
    const char* Reason;
};

TEST_F(AtomicSave, RefusedSavesReportTheFileAndLeaveNothing) {
    const RefusedCase cases[] = {
        {"missing folder", [](const String& dir) { return dir + "/no/such/folder/out.txt"; },
         "Cannot create a temporary file for"},
        {"folder in the way",
         [](const String& dir) {
             mkdir((dir + "/folder.txt").c_str(), 0755);
             return dir + "/folder.txt";
         },
         "is not a regular file"},
        {"read-only file",
         [](const String& dir) {
             Write(dir + "/locked.txt", "old");
             chmod((dir + "/locked.txt").c_str(), 0444);
             return dir + "/locked.txt";
         },
         "The file is read-only"},
        {"read-only file behind a link",
         [](const String& dir) {
             Write(dir + "/target.txt", "old");
             chmod((dir + "/target.txt").c_str(), 0444);
             symlink("target.txt", (dir + "/link.txt").c_str());
             return dir + "/link.txt";
         },
         "The file is read-only"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const String target = c.Target(Dir);
        const std::set<String> before = Entries();
        const String old = Read(target);
        String message;
        EXPECT_FALSE(TrySaveFile(target, "new", &message));
        EXPECT_EQ(message.rfind("Cannot create file \"" + target + "\". ", 0), 0u) << message;
        EXPECT_NE(message.find(c.Reason), String::npos) << message;
        EXPECT_THROW(SaveFile(target, "new"), EFCreateError);
        EXPECT_EQ(Read(target), old);
        EXPECT_EQ(Entries(), before);
    }
}

TEST_F(AtomicSave, AFolderThatTakesNoNewFileKeepsTheOldOne) {
    const String target = Dir + "/settings.ini";
    Write(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
    const bool saved = RunInChild([&] { return TrySaveFile(target, "new"); }, true);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), std::set<String>{"settings.ini"});
}

TEST_F(AtomicSave, AFailureMidWriteKeepsTheOldFileAndRemovesTheTemporary) {
    const String target = Dir + "/table.txt";
    Write(target, "old");
    // The system refuses bytes half-way: the file size limit is reached.
    const String big(1 << 16, 'x');
    const bool refused = RunInChild(
        [&] {
            String message;
            return !TrySaveFile(target, big, &message) && message.find("Cannot write") != String::npos;
        },
        false, 4096);
    EXPECT_TRUE(refused);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), std::set<String>{"table.txt"});
    // The writer fails half-way: a save left without Commit gives up.
    try {
        TAtomicFile file(target);
        file.Write("new", 3);
        throw std::runtime_error("the encoder failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), std::set<String>{"table.txt"});
    // A whole save replaces the file and keeps its permissions.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    SaveFile(target, "new");
    EXPECT_EQ(Read(target), "new");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::set<String>{"table.txt"});
}

// The temporary file fits wherever the file's own name fits: names up to the longest the folder
// takes are saved, whole characters of other scripts included, and only that file is left.
TEST_F(AtomicSave, NamesAsLongAsTheFolderTakesAreSaved) {
    const String cyrillic = "\xD0\xB6";   // two bytes
    const String names[] = {String(255, 'n'), String(250, 'n') + ".png", "x" + [&] {
                                String s;
                                for (int i = 0; i < 127; ++i) s += cyrillic;
                                return s;
                            }(),
                            "a", "ab.c"};
    for (const String& name : names) {
        SCOPED_TRACE(name.size());
        String message;
        EXPECT_TRUE(TrySaveFile(Dir + "/" + name, "new", &message)) << message;
        EXPECT_EQ(Read(Dir + "/" + name), "new");
        EXPECT_EQ(Entries(), std::set<String>{name});
        ::unlink((Dir + "/" + name).c_str());
    }
    // A name longer than the folder takes is refused, and nothing is left.
    String message;
    EXPECT_FALSE(TrySaveFile(Dir + "/" + String(256, 'n'), "new", &message));
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
