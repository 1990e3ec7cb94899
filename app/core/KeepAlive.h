#pragma once
// Long work started from the user interface hands control back at least every interval, so
// the caller's beat can let its interface run (repaint, see a close request) even where a
// whole percent of the work takes minutes. No windows here: the beat is the caller's.

#include <chrono>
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
