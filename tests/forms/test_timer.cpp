#include <chrono>
#include <thread>

#include "FormsTestSupport.h"
#include "platform/forms/ExtCtrls.h"

// The window's one-shot pattern: the handler disables the timer. Arming it again before it
// fires does not restart the count, so two arms lead to one tick, one interval after the first.
TEST_F(FormsTest, OneShotTimerArmedTwiceFiresOnce) {
    auto* t = new TTimer(Form);
    t->SetEnabled(false);
    t->SetInterval(500);
    EXPECT_EQ(t->RemainingMs(), -1);
    int ticks = 0;
    t->OnTimer = [&](TObject* s) {
        static_cast<TTimer*>(s)->SetEnabled(false);
        ++ticks;
    };
    t->SetEnabled(true);
    const int first = t->RemainingMs();
    // At least this long passes, however loaded the machine; the loop does not run meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    t->SetEnabled(true);  // already armed: changes nothing
    // A restart would have put the tick a whole interval away again.
    EXPECT_LE(t->RemainingMs(), first - 99);
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }));
    PumpFor(300);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t->IsArmed());
}

// A new interval restarts a running timer; enabling after a disable starts a fresh count.
TEST_F(FormsTest, TimerIntervalChangeRestarts) {
    auto* t = new TTimer(Form);
    t->SetInterval(100000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t->SetInterval(200000);
    EXPECT_GT(t->RemainingMs(), 100000);
    t->SetEnabled(false);
    EXPECT_FALSE(t->IsArmed());
    t->SetInterval(300000);
    EXPECT_FALSE(t->IsArmed());  // a disabled timer stays off
    t->SetEnabled(true);
    EXPECT_GT(t->RemainingMs(), 200000);
}

TEST_F(FormsTest, FireHookRunsOnlyAnEnabledTimer) {
    auto* t = new TTimer(Form);
    int ticks = 0;
    t->OnTimer = [&](TObject*) { ++ticks; };
    t->SetEnabled(false);
    EXPECT_FALSE(t->Fire());
    t->SetEnabled(true);
    EXPECT_TRUE(t->Fire());
    EXPECT_EQ(ticks, 1);
    t->SetInterval(0);
    EXPECT_FALSE(t->IsArmed());
    EXPECT_FALSE(t->Fire());
}

// A tick fired by the hook runs as one from the loop does: a form released meanwhile lives
// until the handler has returned, even when the handler lets the loop run, and an exception
// goes to the exception display.
TEST_F(FormsTest, FiredTickRunsAsAHandler) {
    auto* other = new TForm(nullptr);
    const std::weak_ptr<int> token = other->AliveToken();
    auto* t = new TTimer(Form);
    t->SetInterval(100000);
    bool aliveAfterPump = false;
    t->OnTimer = [&](TObject*) {
        other->Release();
        Application->ProcessMessages();
        aliveAfterPump = !token.expired();
        other->SetCaption("still usable");
    };
    EXPECT_TRUE(t->Fire());
    EXPECT_TRUE(aliveAfterPump);
    EXPECT_TRUE(PumpUntil([&] { return token.expired(); }));

    t->OnTimer = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    EXPECT_NO_THROW(t->Fire());
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "'x' is not a valid integer value.");
}
