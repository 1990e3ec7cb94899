#pragma once
// A save that reports to a WorkProgress, run whole and then given up midway: whole, it writes
// what it should with its percents rising once each up to 100; given up, it leaves the previous
// file as it was and nothing else in the folder, and its message names the file and says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "app/core/KeepAlive.h"
#include "tests/simcore/PictureTestDir.h"

using TSaveWithProgress = std::function<bool(String* message, const WorkProgress& progress)>;

// path: the only file in its folder; whole: what the save writes; abortAt: the abort test that
// answers yes, before the save's last.
inline void ExpectProgressAndACleanAbort(const String& path, const String& whole, int abortAt,
                                         const TSaveWithProgress& save) {
    std::vector<int> shown;
    WorkProgress progress;
    progress.OnProgress = [&](int pct) { shown.push_back(pct); };
    String message;
    ASSERT_TRUE(save(&message, progress)) << message;
    EXPECT_TRUE(PictureTestDir::Read(path) == whole) << "the file is not what the save writes";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());

    PictureTestDir::Write(path, "previous file");
    int asked = 0;
    progress.Aborted = [&] { return ++asked == abortAt; };
    EXPECT_FALSE(save(&message, progress));
    EXPECT_EQ(asked, abortAt);
    EXPECT_NE(message.find("cancelled"), String::npos) << message;
    EXPECT_NE(message.find(path), String::npos) << message;
    EXPECT_EQ(PictureTestDir::Read(path), "previous file");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}
