// Every allocation of the program carries its size in front, so the bytes held are known at
// each moment; only THeapBudget reads them.
#include "tests/support/HeapBudget.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kHeader = alignof(std::max_align_t);

std::atomic<size_t> gHeld{0};
std::atomic<size_t> gBase{0};
std::atomic<size_t> gPeak{0};
std::atomic<size_t> gLimit{SIZE_MAX};
std::atomic<bool> gExceeded{false};

void* Take(size_t n) {
    if (n > SIZE_MAX - kHeader) throw std::bad_alloc();
    const size_t held = gHeld.fetch_add(n) + n;
    const size_t base = gBase.load();
    if (held > base && held - base > gLimit.load()) {
        gHeld.fetch_sub(n);
        gExceeded = true;
        throw std::bad_alloc();
    }
    for (size_t peak = gPeak.load(); held > peak && !gPeak.compare_exchange_weak(peak, held);) {
    }
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) {
        gHeld.fetch_sub(n);
        throw std::bad_alloc();
    }
    *reinterpret_cast<size_t*>(p) = n;
    return p + kHeader;
}

void Give(void* q) noexcept {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    gHeld.fetch_sub(*reinterpret_cast<size_t*>(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
// The standard library's temporary buffers ask without throwing; theirs must carry the size too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
// GCC at -O1 takes a call of operator new, when not inlined, for the standard one, and then
// sees its memory freed by the malloc family: both are replaced here, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
#pragma GCC diagnostic pop

THeapBudget::THeapBudget(size_t limitBytes) {
    gBase = gHeld.load();
    gPeak = gBase.load();
    gExceeded = false;
    gLimit = limitBytes;
}

THeapBudget::~THeapBudget() { gLimit = SIZE_MAX; }

size_t THeapBudget::Peak() const { return gPeak.load() - gBase.load(); }

bool THeapBudget::Exceeded() const { return gExceeded.load(); }
