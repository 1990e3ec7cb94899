#pragma once
// A small seeded generator for test cases that must come out the same on every machine and
// standard library (std's distributions do not).

#include <cstdint>

struct TLcg {
    uint32_t S;
    int Next(int lo, int hi) {  // lo..hi inclusive
        S = S * 1664525u + 1013904223u;
        return lo + static_cast<int>((S >> 8) % static_cast<uint32_t>(hi - lo + 1));
    }
};
