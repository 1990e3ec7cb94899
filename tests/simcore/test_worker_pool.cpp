#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "app/core/WorkerPool.h"
#include "tests/simcore/AddressSpaceLimit.h"

TEST(WorkerPool, RunsEveryTaskOnceAndPassesTheFirstErrorOn) {
    WorkerPool pool(4);
    EXPECT_EQ(pool.Threads(), 4u);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::atomic<int>> hits(1000);
        pool.Run(1000, [&](int i) { hits[i]++; });
        for (auto& h : hits) ASSERT_EQ(h.load(), 1);
    }
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.Run(50, [&](int i) {
        ran++;
        if (i == 7) throw std::runtime_error("task");
    }), std::runtime_error);
    EXPECT_EQ(ran.load(), 50);
}

TEST(WorkerPool, FewerThreadsThanAskedWhenTheSystemRefusesMore) {
    // Too little address space left for the thread stacks: the pool goes on with what it got.
    EXPECT_EXIT(
        {
            LimitAddressSpaceToHeadroom(20u << 20);
            alarm(30);   // a pool stuck on its half-made threads fails instead of hanging
            WorkerPool pool(64);
            std::vector<std::atomic<int>> hits(500);
            pool.Run(500, [&](int i) { hits[i]++; });
            for (auto& h : hits)
                if (h.load() != 1) std::_Exit(2);
            std::_Exit(pool.Threads() < 64 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The caller that keeps an interface alive: it takes no task while workers exist, beats until
// the batch is done, and a beat that answers true (or throws) ends the handing out of tasks.
// The tasks wait for the beats they need, so what is counted does not depend on how the
// threads are scheduled.
TEST(WorkerPool, WaitingCallerBeatsAndCanStopTheBatch) {
    using namespace std::chrono_literals;
    WorkerPool pool(3);   // two workers
    std::atomic<int> ran{0};
    std::atomic<int> beats{0};
    auto awaitBeats = [&](int n) {
        const auto hang = std::chrono::steady_clock::now() + 60s;
        while (beats.load() < n && std::chrono::steady_clock::now() < hang) std::this_thread::sleep_for(1ms);
    };
    bool beatOnCaller = true;
    const auto caller = std::this_thread::get_id();
    pool.Run(4, [&](int) {
        awaitBeats(3);
        ran++;
    }, [&] {
        ++beats;
        beatOnCaller = beatOnCaller && std::this_thread::get_id() == caller;
        return false;
    }, 5ms);
    EXPECT_EQ(ran.load(), 4);
    EXPECT_GE(beats.load(), 3);
    EXPECT_TRUE(beatOnCaller);

    // A stopping beat leaves the rest untaken: of a hundred tasks, none of which ends before
    // the beat, only those under way (one a worker) run, or one more a worker where it ended
    // in the moment between the beat's answer and its effect.
    auto untilFirstBeat = [&](int) {
        awaitBeats(1);
        std::this_thread::sleep_for(20ms);
        ran++;
    };
    ran = 0;
    beats = 0;
    pool.Run(100, untilFirstBeat, [&] { return ++beats > 0; }, 5ms);
    EXPECT_LT(ran.load(), 10);
    ran = 0;
    beats = 0;
    EXPECT_THROW(pool.Run(100, untilFirstBeat, [&]() -> bool {
        ++beats;
        throw std::runtime_error("beat");
    }, 5ms), std::runtime_error);
    EXPECT_LT(ran.load(), 10);
    ran = 0;
    pool.Run(10, [&](int) { ran++; });   // still usable
    EXPECT_EQ(ran.load(), 10);

    // Nobody to wait for: the caller works and beats between tasks.
    WorkerPool alone(1);
    ran = 0;
    beats = 0;
    alone.Run(5, [&](int) {
        std::this_thread::sleep_for(10ms);
        ran++;
    }, [&] { return ++beats == 2; }, 5ms);
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(beats.load(), 2);
}
