#pragma once
// An axis's scale: the working range a pass shows, what a unit of it comes to in pixels, and
// the step between its labels. The range code moves the ends; Measure works the rest out from
// them and the axis's length, and the axis's maps and the value under a pixel are read off the
// result. The step rules see only the scale and the axis's stepping properties; the label sizes
// they are fitted to and the series facts come from the axis.

// The axis properties the label step follows.
struct TAxisSteps {
    // The user's step; 0 for automatic.
    double Increment = 0;
    // Room between labels, percent of a label's size.
    int Separation = 0;
    bool Log = false;
    double LogBase = 10;
    bool DateTime = false;
};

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

    // How many labels of labelSize pixels (and the separation) fit along length; 1 when
    // either is not positive.
    static int LabelsThatFit(int length, int labelSize, int separation);
    // The step for at most maxNumLabels labels over the range. fewPoints (a series on the axis
    // has no more points than that) keeps an estimated step of 1 or more.
    double LabelsIncrement(int maxNumLabels, const TAxisSteps& steps, bool fewPoints) const;
    // The same for a date-time axis: the step grows through the calendar steps.
    double DateTimeIncrement(int maxNumLabels, double increment) const;
    // base raised to the whole number nearest to value's logarithm in base.
    static double RoundLogPower(double value, double base);
};

// Label generation never runs further than this many steps over a range.
inline constexpr int MaxLabelSteps = 10000;

// How many steps of x base lead from one positive value to another (either way round); a base
// of 1, or one whose logarithm is lost in rounding, never gets there.
double LogStepsAcross(double base, double from, double to);
// Labels base^k apart reach across from..to within the steps label generation takes: a base
// too near 1 for the range is as unusable as 1 itself.
inline bool LogBaseSpans(double base, double from, double to) { return LogStepsAcross(base, from, to) <= MaxLabelSteps; }

// The 1-2-5 step after old.
double NextIncrementStep(double old);
