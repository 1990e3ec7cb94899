#pragma once
// Ends the test program when work that a test waits for never ends: a hang is a failure, not
// a stuck suite. Its time is many times what the awaited work takes on one loaded core.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char* what) {
        FThread = std::thread([this, limit, what] {
            std::unique_lock<std::mutex> lock(FMutex);
            if (!FDone.wait_for(lock, limit, [this] { return FReleased; })) {
                std::fprintf(stderr, "Still running after %lld s: %s.\n", static_cast<long long>(limit.count()), what);
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FReleased = true;
        }
        FDone.notify_all();
        FThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FReleased = false;
    std::thread FThread;
};
