#pragma once
// A rotate drag across a 1000 x 900 chart, from its middle to and fro, each step followed by
// the repaint it asks for.

#include <benchmark/benchmark.h>

#include "Sources/TeeTools.h"

template <class Mouse, class Repaint> void RotateDragSteps(benchmark::State& state, Mouse&& mouse, Repaint&& repaint) {
    mouse(cmeDown, 500, 450);
    int x = 500, dx = 3;
    for (auto _ : state) {
        if (x > 700 || x < 300) dx = -dx;
        x += dx;
        mouse(cmeMove, x, 450);
        repaint();
    }
    mouse(cmeUp, x, 450);
    state.SetItemsProcessed(state.iterations());
}
