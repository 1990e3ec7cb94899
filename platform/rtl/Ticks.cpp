/*
 * Gives the millisecond tick from an installed source if there is one, else from the steady clock.
 */
#include "platform/rtl/Ticks.h"

#include <chrono>

namespace {
std::function<uint32_t()>& Source() {
    static std::function<uint32_t()> source;
    return source;
}
}  // namespace

uint32_t GetTickCount() {
    if (const auto& source = Source()) return source();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits: 4294967297 ms reads as 1.
    return static_cast<uint32_t>(ms.count());
}

void SetTickCountSource(std::function<uint32_t()> source) { Source() = std::move(source); }
