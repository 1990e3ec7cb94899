#pragma once
// Long work started from the user interface hands control back at least every interval, so
// the caller's beat can let its interface run (repaint, see a close request) even where a
// whole percent of the work takes minutes. No windows here: the beat is the caller's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

inline constexpr std::chrono::milliseconds kKeepAliveInterval{100};

class KeepAlive {
public:
    using Clock = std::chrono::steady_clock;

    KeepAlive(std::function<void()> beat, Clock::duration interval)
        : beat_(std::move(beat)), interval_(interval), last_(Clock::now()) {}

    bool Active() const { return static_cast<bool>(beat_); }
    Clock::duration Interval() const { return interval_; }
    // The interval has passed since the last beat.
    bool Due() const { return Clock::now() - last_ >= interval_; }
    // Beats when the interval has passed since the last beat; one clock read otherwise.
    void Poll() {
        if (beat_ && Due()) Beat();
    }
    void Beat() {
        if (beat_) beat_();
        last_ = Clock::now();
    }
    // The interface has just run by other means (a progress report).
    void Ran() { last_ = Clock::now(); }

private:
    std::function<void()> beat_;
    Clock::duration interval_;
    Clock::time_point last_;
};

// What long work reports to the interface that started it.
struct WorkProgress {
    // The new percent done; may let the user interface run.
    std::function<void(int pct)> OnProgress;
    // Tested at least every YieldInterval; true ends the work.
    std::function<bool()> Aborted;
    // Called on the calling thread at least every YieldInterval between the reports; may let
    // the user interface run.
    std::function<void()> OnYield;
    std::chrono::steady_clock::duration YieldInterval = kKeepAliveInterval;
};

// A loop of a known number of steps reporting to a WorkProgress: the percent when it changes,
// the beat when it is due, the abort test after every step.
class WorkSteps {
public:
    WorkSteps(const WorkProgress& progress, int64_t total)
        : progress_(progress), total_(total), keepAlive_(progress.OnYield, progress.YieldInterval) {}

    // done steps of the total are done; false when the work is to end.
    bool Done(int64_t done) {
        const int pct = total_ > 0 ? static_cast<int>(done * 100 / total_) : 100;
        if (pct != shown_ && progress_.OnProgress) {
            shown_ = pct;
            progress_.OnProgress(pct);
            keepAlive_.Ran();
        } else {
            keepAlive_.Poll();
        }
        return !(progress_.Aborted && progress_.Aborted());
    }

private:
    const WorkProgress& progress_;
    int64_t total_;
    KeepAlive keepAlive_;
    int shown_ = 0;
};
