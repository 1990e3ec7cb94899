/*
 * Works out an axis's pixel factors from its ends, converts between values and pixels, and chooses
 * a label step that leaves few enough labels. Measure has to run after the ends or the length
 * change, because the conversions and step rules read the range and factors it stores. The step
 * search starts from the user's step or an estimate and enlarges it until the labels fit, with
 * guards for steps that overflow or stop growing.
 */
#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "platform/rtl/Rounding.h"

// Recursion scales old into 1 to 10, where the next of 2, 5 and 10 is picked, then scales the
// answer back. 30 becomes 3, gives 5 and returns 50; 0.3 returns 0.5. The result is above a
// positive old, so 2 gives 5 and not 2 again. Zero, negative, infinite and NaN input restart at 1.
double NextIncrementStep(double old) {
    if (std::isinf(old) || std::isnan(old)) return 1.0;
    if (old <= 0) return 1.0;
    if (old >= 10) return NextIncrementStep(static_cast<double>(old * 0.1L)) * 10;
    if (old < 1) return static_cast<double>(NextIncrementStep(old * 10) * 0.1L);
    if (old < 2) return 2;
    if (old < 5) return 5;
    return 10;
}

// The distance is taken in logarithms: base 10 from 1 to 1000 gives 3 steps. Equal ends are
// answered before the base is looked at, so even base 1 gives 0 there and infinity otherwise.
double LogStepsAcross(double base, double from, double to) {
    const double per = std::fabs(std::log(base)), across = std::fabs(std::log(to / from));
    if (across == 0) return 0;
    return per > 0 ? across / per : HUGE_VAL;
}

// --- range and pixels ---------------------------------------------------------------------

void TAxisScale::Measure(int length, bool log) {
    Range = Maximum - Minimum;
    RangeZero = Range == 0;
    PixelsPerUnit = RangeZero ? 0 : length / Range;
    if (log) {
        // An end at or below zero has no logarithm and counts as 0, the logarithm of 1, so ends of
        // 0 and 100 are measured like 1 and 100.
        LogMin = Minimum > 0 ? std::log(Minimum) : 0;
        LogMax = Maximum > 0 ? std::log(Maximum) : 0;
        LogRange = LogMax - LogMin;
        PixelsPerLogUnit = LogRange == 0 ? 0 : length / LogRange;
    }
}

// With ends 0 and 200 over 400 pixels, offset 100 gives 50 when up and 150 when not. With log and
// ends 1 and 100 over 200 pixels, offset 100 gives 10, because the interpolation runs over the
// logarithms.
double TAxisScale::ValueAt(double offset, int length, bool log, bool up) const {
    if (log) {
        if (LogRange == 0 || length == 0) return Minimum;
        const double o = offset * LogRange / length;
        return up ? std::exp(LogMin + o) : std::exp(LogMax - o);
    }
    if (length < 1) return 0;
    // Ends across the doubles have no range: the value is their mix, which has.
    if (!std::isfinite(Range) && std::isfinite(Minimum) && std::isfinite(Maximum)) {
        // Ends of -1.5e308 and 1.5e308 have a difference that overflows, but weighting each end by
        // its share stays finite: halfway gives 0.
        const double t = offset / length;
        return up ? Minimum * (1 - t) + Maximum * t : Maximum * (1 - t) + Minimum * t;
    }
    const double o = offset * Range / length;
    return up ? Minimum + o : Maximum - o;
}

int TAxisScale::Size(double value, bool log) const {
    // The negated test stops NaN as well, which value <= 0 would let through to the rounding.
    if (!(value > 0)) return 0;
    if (log) return LogRange == 0 ? 0 : RoundNearest(std::log(value) * PixelsPerLogUnit);
    return RangeZero ? 0 : RoundNearest(value * PixelsPerUnit);
}

// --- label steps --------------------------------------------------------------------------

int TAxisScale::LabelsThatFit(int length, int labelSize, int separation) {
    if (labelSize <= 0 || length <= 0) return 1;
    // A 40 pixel label with 25 percent separation takes 50 pixels, so a length of 400 fits 8. A
    // label more than twice as long as the axis rounds to 0 labels, which LabelsIncrement answers
    // with its smallest step.
    if (separation > 0) labelSize = AddSat(labelSize, RoundNearest(0.01 * separation * labelSize));
    return RoundNearest(1.0 * length / labelSize);
}

// For a range of 100 and at most 4 labels the estimate is 100 / 5 = 20; that still gives 5 labels,
// so the step grows to 50, which gives 2. The growing happens only with a positive separation;
// without one the user's step or the estimate stands, subject to the minimum.
double TAxisScale::LabelsIncrement(int maxNumLabels, const TAxisSteps& steps, bool fewPoints) const {
    if (maxNumLabels <= 0) return steps.DateTime ? DateTimeStep[dtOneMicroSecond] : MinAxisIncrement;
    if (steps.DateTime) return DateTimeIncrement(maxNumLabels, steps.Increment);
    double result;
    if (steps.Increment > 0) {
        result = steps.Increment;
    } else if (RangeZero) {
        result = 1;
    } else {
        result = std::fabs(Range) / (maxNumLabels + 1.0);
        if (steps.Log) result = RoundLogPower(result, steps.LogBase);
        if (Range >= 1.1 && fewPoints) result = std::max(result, 1.0);
    }
    if (steps.Separation > 0) {
        // A base whose steps cannot grow the step across the range leaves one step of it all.
        if (steps.Log && std::isfinite(Range) && result > 0 && !LogBaseSpans(steps.LogBase, result, Range)) return Range;
        bool infinite = false;
        for (int guard = 0; guard < MaxLabelSteps; ++guard) {
            const double q = Range / result;
            // Past the int range (or NaN) there are always too many.
            const bool enlarge = !(std::fabs(q) < 2147483647.0) || RoundNearest(q) > maxNumLabels;
            if (!enlarge) break;
            const double before = result;
            // Multiplying by the base keeps a logarithmic step on whole powers if it began on one;
            // other steps follow the 1-2-5 series.
            result = steps.Log ? result * steps.LogBase : NextIncrementStep(result);
            if (std::isinf(result)) { infinite = true; break; }
            // A step that no longer changes the value would loop for ever.
            if (result == before || result > Range || std::isnan(result)) break;
        }
        if (infinite) return Range;
    }
    return std::max(MinAxisIncrement, result);
}

double TAxisScale::DateTimeIncrement(int maxNumLabels, double increment) const {
    double result = std::max(increment, DateTimeStep[dtOneMicroSecond]);
    if (result > 0 && maxNumLabels > 0) {
        // Starting no lower than a millionth of the range bounds the growth needed, so a
        // microsecond step over many years does not use up the guard.
        if (Range / result > 1000000) result = Range / 1000000;
        for (int guard = 0; guard < 10000; ++guard) {
            const double q = Range / result;
            if (std::fabs(q) < 2147483647.0 && RoundNearest(q) <= maxNumLabels) break;
            const double before = result;
            // Steps double from a year upwards, follow the calendar from a second to a year, and
            // use the 1-2-5 series below a second.
            if (result >= DateTimeStep[dtOneYear]) result *= 2;
            else if (result >= DateTimeStep[dtOneSecond]) result = NextDateTimeStep(result);
            else result = NextIncrementStep(result);
            if (result == before || !std::isfinite(result)) break;
        }
    }
    return std::max(result, DateTimeStep[dtOneMicroSecond]);
}

// Rounding is done on the exponent, not the value: in base 10, 30 has logarithm 1.48 and gives 10,
// while 40 has 1.60 and gives 100. The result can therefore be smaller than value.
double TAxisScale::RoundLogPower(double value, double base) {
    const long double l = std::log(static_cast<long double>(value)) / std::log(static_cast<long double>(base));
    return static_cast<double>(std::pow(static_cast<long double>(base), std::nearbyint(l)));
}
