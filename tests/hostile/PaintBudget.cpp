#include "tests/hostile/PaintBudget.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gLive{0};
std::atomic<size_t> gBase{0};
std::atomic<size_t> gPeak{0};
std::atomic<size_t> gLimit{0};  // 0: no budget armed
std::atomic<bool> gExceeded{false};

void* Take(size_t n) {
    if (const size_t limit = gLimit.load(std::memory_order_relaxed)) {
        const size_t live = gLive.load(std::memory_order_relaxed), base = gBase.load(std::memory_order_relaxed);
        const size_t held = live > base ? live - base : 0;
        if (n > limit || held > limit - n) {
            gExceeded = true;
            throw std::bad_alloc();
        }
    }
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t size = malloc_usable_size(p);
    const size_t live = gLive.fetch_add(size, std::memory_order_relaxed) + size;
    const size_t base = gBase.load(std::memory_order_relaxed);
    if (live > base) {
        size_t peak = gPeak.load(std::memory_order_relaxed);
        while (live - base > peak && !gPeak.compare_exchange_weak(peak, live - base, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void Give(void* p) noexcept {
    if (!p) return;
    gLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

TPaintBudget::TPaintBudget(size_t bytes) {
    gBase = gLive.load();
    gPeak = 0;
    gExceeded = false;
    gLimit = bytes;
}

TPaintBudget::~TPaintBudget() { gLimit = 0; }

size_t TPaintBudget::Peak() const { return gPeak.load(); }

bool TPaintBudget::Exceeded() const { return gExceeded.load(); }

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
// GCC at -O1 takes a call of operator new, when not inlined, for the standard one, and then
// sees its memory freed by the malloc family: both are replaced here, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
#pragma GCC diagnostic pop

// Code built without this file in view may take ASan's own operator new while the delete
// reaches the one above: the kinds then disagree though the memory is sound.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
#endif
