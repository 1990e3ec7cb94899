#pragma once
// Text shaping for the canvas: metrics, advance and an unantialiased glyph mask of a string
// laid out in its cell (origin at the cell's top-left), from the installed fonts or from
// the test font. Qt stays inside the implementation.

#include <cstdint>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/RasterShapes.h"

struct TGlyphMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Bits;  // 1 = ink, row-major
    // The ink as runs: row v's runs are Runs[RowRuns[v]] .. Runs[RowRuns[v + 1]], pairs of
    // first and past-last column. Filled by TextMask.
    std::vector<int> Runs;
    std::vector<int> RowRuns;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Bits[static_cast<size_t>(y) * Width + x];
    }
};

TTextMetric FontMetrics(const TFont& f);
int TextAdvance(const TFont& f, const String& text, int charExtra);
TGlyphMask RenderTextMask(const TFont& f, const String& text, int charExtra);
// The same mask without a copy, valid until the next call into the text engine.
const TGlyphMask& TextMask(const TFont& f, const String& text, int charExtra);
// Each character of a string with where its cell starts along the line (extra spacing
// included), for drawing the characters one by one.
struct TCharCell {
    String Text;  // one code point (a surrogate pair stays together)
    int X = 0;
};
std::vector<TCharCell> TextCells(const TFont& f, const String& text, int charExtra);
// Glyph outlines in cell coordinates (closed figures).
std::vector<std::vector<TPointF>> TextOutline(const TFont& f, const String& text, int charExtra);
