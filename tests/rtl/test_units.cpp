#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Units.h"

namespace {

std::vector<std::string> Log;
bool FailStartUp = false;

TUnit A("A", [] { Log.push_back("up A"); }, [] { Log.push_back("down A"); });
TUnit B("B", [] { Log.push_back("up B"); }, [] { Log.push_back("down B"); });
TUnit C("C", [] { Log.push_back("up C"); }, [] { Log.push_back("down C"); });
TUnit Failing("Failing", [] {
    if (FailStartUp) throw std::runtime_error("no");
    Log.push_back("up Failing");
}, [] { Log.push_back("down Failing"); });

TUnit* const FirstTwo[] = {&A, &B};
TUnit Inner("Inner", FirstTwo);
TUnit* const Nested[] = {&Inner, &C};
TUnit Outer("Outer", Nested);
TUnit* const WithFailing[] = {&A, &B, &Failing, &C};
TUnit Breaking("Breaking", WithFailing);

class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.clear();
        FailStartUp = false;
    }
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(UnitTest, ATableStartsInOrderAndShutsDownInReverse) {
    Outer.StartUp();
    EXPECT_EQ(Log, (Steps{"up A", "up B", "up C"}));
    EXPECT_TRUE(Inner.Started());
    Log.clear();
    Outer.ShutDown();
    EXPECT_EQ(Log, (Steps{"down C", "down B", "down A"}));
    EXPECT_FALSE(A.Started());
}

// Whoever starts a unit first runs its body; the body of the shut-down waits for the last user.
TEST_F(UnitTest, StartUpsAreCountedPerUnit) {
    B.StartUp();
    Outer.StartUp();
    Outer.StartUp();
    EXPECT_EQ(Log, (Steps{"up B", "up A", "up C"}));
    Log.clear();
    Outer.ShutDown();
    EXPECT_TRUE(Log.empty());
    Outer.ShutDown();
    EXPECT_EQ(Log, (Steps{"down C", "down A"}));
    EXPECT_TRUE(B.Started());
    Log.clear();
    B.ShutDown();
    B.ShutDown();  // nothing left to balance
    Outer.ShutDown();
    EXPECT_EQ(Log, (Steps{"down B"}));
}

// A start-up that fails leaves the table as it was: what it had started is shut down again.
TEST_F(UnitTest, AFailingStartUpUndoesTheUnitsBeforeIt) {
    FailStartUp = true;
    EXPECT_THROW(Breaking.StartUp(), std::runtime_error);
    EXPECT_EQ(Log, (Steps{"up A", "up B", "down B", "down A"}));
    EXPECT_FALSE(Breaking.Started());
    EXPECT_FALSE(Failing.Started());
    Breaking.ShutDown();  // never started: nothing to do
    EXPECT_EQ(Log.size(), 4u);

    Log.clear();
    FailStartUp = false;
    Breaking.StartUp();
    EXPECT_EQ(Log, (Steps{"up A", "up B", "up Failing", "up C"}));
    Breaking.ShutDown();
}

namespace {

TUnit Noisy("Noisy", [] {}, [] { std::fputs("unit down\n", stderr); });

struct TNoisyStatic {
    ~TNoisyStatic() { std::fputs("static gone\n", stderr); }
};

void EndAfterLoad(bool held) {
    TUnitAtLoad atLoad(Noisy);
    // Made after the unit started, so an ordinary static teardown would take it first.
    static TNoisyStatic later;
    HoldUnitShutDown(held);
    std::exit(0);
}

}  // namespace

// A unit started at load shuts down when the program ends, before static objects go.
TEST(UnitAtLoad, ShutsDownAtTheEndBeforeStaticObjects) {
    EXPECT_EXIT(EndAfterLoad(false), ::testing::ExitedWithCode(0), "unit down\nstatic gone");
}

TEST(UnitAtLoad, AHeldShutDownLeavesTheUnitStarted) {
    EXPECT_EXIT(EndAfterLoad(true), ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("unit down")));
}
