#pragma once
// Text shaping for the canvas: metrics, advance and an unantialiased glyph mask of a string
// laid out in its cell (origin at the cell's top-left), from the installed fonts or from
// the test font. Qt stays inside the implementation.

#include <cstdint>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/RasterShapes.h"

// A text's cell, or the part of it at Left, Top that a window asked for: Width x Height pixels.
struct TGlyphMask {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Bits;  // 1 = ink, row-major
    // The ink as runs: the runs of the mask's row r are Runs[RowRuns[r]] .. Runs[RowRuns[r + 1]],
    // pairs of first and past-last column of the cell. Filled by TextMask.
    std::vector<int> Runs;
    std::vector<int> RowRuns;
    // x, y in the cell.
    bool At(int x, int y) const {
        x -= Left;
        y -= Top;
        return x >= 0 && y >= 0 && x < Width && y < Height && Bits[static_cast<size_t>(y) * Width + x];
    }
};

TTextMetric FontMetrics(const TFont& f);
int TextAdvance(const TFont& f, const String& text, int charExtra);
// The mask of a text's whole cell, kept for the next paint; valid until the next call into the
// text engine.
const TGlyphMask& TextMask(const TFont& f, const String& text, int charExtra);
// Only the part of the mask inside window (cell coordinates, cut to the cell), not kept: text
// in a huge font is megabytes of mask of which a surface shows a little.
TGlyphMask TextMaskPart(const TFont& f, const String& text, int charExtra, const TRect& window);
// Each character of a string with where its cell starts along the line (extra spacing
// included), for drawing the characters one by one.
struct TCharCell {
    String Text;  // one code point (a surrogate pair stays together)
    int X = 0;
};
std::vector<TCharCell> TextCells(const TFont& f, const String& text, int charExtra);
// Glyph outlines in cell coordinates (closed figures).
std::vector<std::vector<TPointF>> TextOutline(const TFont& f, const String& text, int charExtra);
