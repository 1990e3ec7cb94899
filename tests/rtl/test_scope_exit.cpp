// The scope guards: a release runs once on every way out, in reverse order of the guards; a
// release that fails inside a destructor never replaces the fault the scope is left by nor
// ends the program, and End() lets it reach the caller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct ReleaseCase {
    const char* Name;
    bool Throw, EndEarly, Dismiss;
    int Releases;
};

TEST(ScopeExit, ReleasesOnceOnEveryWayOut) {
    const ReleaseCase cases[] = {
        {"normal end", false, false, false, 1},
        {"left by an exception", true, false, false, 1},
        {"ended early, then left", false, true, false, 1},
        {"ended early, then left by an exception", true, true, false, 1},
        {"dismissed", false, false, true, 0},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int releases = 0;
        try {
            TScopeExit guard([&] { ++releases; });
            if (c.EndEarly) {
                guard.End();
                EXPECT_FALSE(guard.Held());
            }
            if (c.Dismiss) guard.Dismiss();
            if (c.Throw) throw std::runtime_error("body");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(releases, c.Releases);
    }
}

TEST(ScopeExit, AFailingReleaseKeepsTheFirstFaultAndEndReportsIt) {
    auto failing = [] { throw std::logic_error("release"); };
    // Left by an exception: the caller hears of the body's fault, not the release's.
    try {
        TScopeExit guard(failing);
        throw std::runtime_error("body");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "body");
    }
    // Left normally: the destructor drops the failure instead of ending the program.
    EXPECT_NO_THROW({ TScopeExit guard(failing); });
    // End() on the normal path lets it pass, once.
    TScopeExit guard(failing);
    EXPECT_THROW(guard.End(), std::logic_error);
    EXPECT_FALSE(guard.Held());
}

TEST(SavedValue, PutsValuesBackInReverseOrder) {
    String text = "first";
    std::vector<String> seen;
    try {
        TSavedValue outer(text, String("second"));
        const TScopeExit watch([&] { seen.push_back(text); });
        TSavedValue inner(text, String("third"));
        EXPECT_EQ(inner.Saved(), "second");
        throw std::runtime_error("body");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(text, "first");
    EXPECT_EQ(seen, std::vector<String>{"second"});
    int depth = 3;
    {
        const TSavedValue kept(depth);
        depth = 7;
    }
    EXPECT_EQ(depth, 3);
}

// A target of an update bracket whose end may fail, like a refresh that runs other code.
struct TBracketTarget {
    int Depth = 0;
    int Refreshes = 0;
    bool FailOnEnd = false;
    void BeginUpdate() { ++Depth; }
    void EndUpdate() {
        --Depth;
        ++Refreshes;
        if (FailOnEnd) throw std::logic_error("refresh");
    }
};

TEST(UpdateScope, ClosesTheBracketOnEveryWayOut) {
    for (const bool failOnEnd : {false, true}) {
        SCOPED_TRACE(failOnEnd);
        TBracketTarget target;
        target.FailOnEnd = failOnEnd;
        try {
            TUpdateScope update(&target);
            EXPECT_EQ(target.Depth, 1);
            throw std::runtime_error("body");
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "body");
        }
        EXPECT_EQ(target.Depth, 0);
        EXPECT_EQ(target.Refreshes, 1);
    }
    // The normal path ends the bracket with End(): a failing refresh reaches the caller.
    TBracketTarget target;
    target.FailOnEnd = true;
    TUpdateScope update(&target);
    EXPECT_THROW(update.End(), std::logic_error);
    EXPECT_EQ(target.Depth, 0);
    EXPECT_EQ(target.Refreshes, 1);
}

}  // namespace
