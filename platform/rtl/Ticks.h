#pragma once
// The system's millisecond tick: monotonic, unsigned 32 bits, so it wraps about every 49.7
// days; compare ticks by their unsigned difference.

#include <cstdint>
#include <functional>

uint32_t GetTickCount();

// Test hook: the ticks come from source instead of the clock (nullptr gives the clock back).
void SetTickCountSource(std::function<uint32_t()> source);
