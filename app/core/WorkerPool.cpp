/*
 * Runs batches of numbered tasks on threads that sleep between batches. Start publishes a batch
 * under the mutex and wakes the workers, Drain claims one index after another, and Finish blocks
 * until the claimed tasks have returned, then rethrows the first error. The task is held by
 * pointer only, so it must outlive Finish; Start overwrites the batch state, so two Runs must not
 * overlap.
 */
#include "app/core/WorkerPool.h"

#include <sched.h>

#include <system_error>

// The affinity mask comes first: a process confined to 2 of 16 processors gets 2.
unsigned UsableProcessors() noexcept {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0) threads = UsableProcessors();
    // One fewer, as the caller of the plain Run works too: 4 gives 3 workers, 1 gives none.
    workers_.reserve(threads - 1);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            break;   // the system gives no more threads: run with those made so far
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void WorkerPool::Start(int count, const std::function<void(int)>& task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        error_ = nullptr;
        // Lets a waiting worker tell a new batch from a spurious wake-up or one it has already
        // drained.
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::Finish(std::unique_lock<std::mutex>& lock) {
    // Both conditions count: with every index claimed, the last tasks may still be running.
    done_.wait(lock, [this] { return busy_ == 0 && next_ >= count_; });
    task_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    Start(count, task);
    Drain();
    std::unique_lock<std::mutex> lock(mutex_);
    Finish(lock);
}

void WorkerPool::Run(int count, const std::function<void(int)>& task, const std::function<bool()>& whileWaiting,
                     std::chrono::steady_clock::duration interval) {
    if (count <= 0) return;
    if (workers_.empty()) {
        // Nobody else to wait for: the caller works, and looks up between tasks.
        auto last = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            task(i);
            if (std::chrono::steady_clock::now() - last < interval) continue;
            if (whileWaiting()) return;
            last = std::chrono::steady_clock::now();
        }
        return;
    }
    Start(count, task);
    std::exception_ptr waitError;
    std::unique_lock<std::mutex> lock(mutex_);
    auto finished = [this] { return busy_ == 0 && next_ >= count_; };
    while (!done_.wait_for(lock, interval, finished)) {
        // Released so that workers can claim and finish tasks during the callback.
        lock.unlock();
        bool cancel = true;
        try {
            cancel = whileWaiting();
        } catch (...) {
            waitError = std::current_exception();
        }
        lock.lock();
        if (cancel) {
            // Leaves nothing to claim; tasks already running are still waited for in Finish.
            next_ = count_;
            break;
        }
    }
    Finish(lock);
    // Reached only if no task failed: a task's error leaves Finish first.
    if (waitError) std::rethrow_exception(waitError);
}

// Takes tasks of the current batch until none is left.
void WorkerPool::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (task_ && next_ < count_) {
        int i = next_++;
        // Raised under the same lock as the claim, so Finish cannot see the last index taken and
        // nobody busy.
        ++busy_;
        const auto* task = task_;
        lock.unlock();
        try {
            (*task)(i);
        } catch (...) {
            std::lock_guard<std::mutex> g(mutex_);
            // Later errors are dropped, and the remaining tasks still run.
            if (!error_) error_ = std::current_exception();
        }
        lock.lock();
        --busy_;
    }
    if (busy_ == 0) done_.notify_all();
}

void WorkerPool::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        Drain();
    }
}
