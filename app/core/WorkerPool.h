#pragma once
// A few worker threads that run a batch of numbered tasks together with the calling thread.
// Run returns when every task of the batch is done; tasks are taken in any order.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The processors this process may run on (its affinity), at least 1. A process pinned to one
// core gets one thread, not a thread per core of the machine all taking turns on that core.
unsigned UsableProcessors() noexcept;

class WorkerPool {
public:
    // threads counts the caller too; 0 means one per usable processor.
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Threads() const noexcept { return static_cast<unsigned>(workers_.size()) + 1; }
    // Calls task(i) for every i in [0, count). The first exception a task throws is rethrown.
    void Run(int count, const std::function<void(int)>& task);
    // The same, but the calling thread takes no task while workers exist: it calls
    // whileWaiting about every interval until the batch is done, so it can keep a user
    // interface alive. whileWaiting answering true (or throwing) hands out no further task;
    // the tasks already running are waited for, so they must end soon on their own. Without
    // workers the caller runs the tasks and calls whileWaiting between them.
    void Run(int count, const std::function<void(int)>& task, const std::function<bool()>& whileWaiting,
             std::chrono::steady_clock::duration interval);

private:
    void WorkerLoop();
    void Drain();
    void Start(int count, const std::function<void(int)>& task);
    void Finish(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int busy_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
    std::exception_ptr error_;
};
