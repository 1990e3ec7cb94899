#pragma once
// Running the application's message loop from a test, for the programs that start it.

#include <chrono>
#include <functional>

#include "platform/forms/Forms.h"

// How long a wait on what the program shows may last before it counts as a hang: many times
// what any awaited work takes on one loaded core, not a guess at how fast the machine is.
inline constexpr int kHangMs = 120000;

// Lets the loop run until pred holds or the time is up; true when pred held.
inline bool PumpUntil(const std::function<bool()>& pred, int maxMs = kHangMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        if (pred()) return true;
    }
    Application->ProcessMessages();
    return pred();
}

inline void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }
