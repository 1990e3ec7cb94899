#pragma once
// An axis's scale: the working range a pass shows and what a unit of it comes to in pixels.
// The range and increments code moves the ends; Measure works the rest out from them and the
// axis's length, and the axis's maps and the value under a pixel are read off the result.

struct TAxisScale {
    double Minimum = 0, Maximum = 0, Range = 0;
    bool RangeZero = true;
    double PixelsPerUnit = 0;
    // The same over the logarithms of the ends, as the last logarithmic measure left them.
    double LogMin = 0, LogMax = 0, LogRange = 0, PixelsPerLogUnit = 0;

    // Range and pixels per unit over length pixels, and those of the logarithms when log.
    void Measure(int length, bool log);
    // The value offset pixels from the end a map starts at: the low end when up, else the high
    // one. Out of a scale without pixels: the low end (log), or 0.
    double ValueAt(double offset, int length, bool log, bool up) const;
    // The pixels a length of value takes (0 for none, or a negative or NaN value).
    int Size(double value, bool log) const;
};
