/*
 * Keeps the limits of an axis in two layers: the stored FMinimumValue and FMaximumValue, and the
 * working range in FScale that drawing uses. AdjustMaxMin refreshes the stored limits from the
 * series where they are automatic, copies them to FScale, lets a handler change them and rounds
 * them to the label step. AdjustMaxMinRect later widens the working range for margins. After a
 * change to FScale or AxisLength, InternalCalcRange has to bring the measures and the pixel
 * mapping up to date. The increment methods turn label sizes into the step that the rounding
 * needs.
 */
#include <cmath>
#include <limits>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

// --- automatic flags and fixed limits -----------------------------------------------------

void TChartAxis::SetAutomatic(bool v) {
    if (FAutomatic != v) {
        FAutomatic = v;
        if (FParentChart) FParentChart->Invalidate();
    }
    // During loading the two end flags are left alone, so that reading this property does not
    // overwrite values read for them.
    if (!FParentChart || !FParentChart->InState(csLoading)) {
        FAutomaticMinimum = v;
        FAutomaticMaximum = v;
    }
}

void TChartAxis::SetAutomaticMaximum(bool v) {
    if (FAutomaticMaximum != v) {
        FAutomaticMaximum = v;
        if (FParentChart) FParentChart->Invalidate();
    }
    // FAutomatic stands for both ends: one fixed end clears it, and it comes back only when the
    // second end turns automatic too.
    if (!v) FAutomatic = false;
    else if (FAutomaticMinimum) FAutomatic = true;
}

void TChartAxis::SetAutomaticMinimum(bool v) {
    if (FAutomaticMinimum != v) {
        FAutomaticMinimum = v;
        if (FParentChart) FParentChart->Invalidate();
    }
    if (!v) FAutomatic = false;
    else if (FAutomaticMaximum) FAutomatic = true;
}

void TChartAxis::SetMinimum(double v) {
    // While reading, limits arrive one at a time. With a maximum of 10 still in place, a minimum
    // of 50 read ahead of its maximum of 100 would otherwise throw.
    const bool reading = FParentChart && FParentChart->InState(csReading);
    if (!reading && v > FMaximumValue) throw AxisException(TeeMsg_AxisMinMax);
    InternalSetMinimum(v);
}

void TChartAxis::SetMaximum(double v) {
    const bool reading = FParentChart && FParentChart->InState(csReading);
    if (!reading && v < FMinimumValue) throw AxisException(TeeMsg_AxisMaxMin);
    InternalSetMaximum(v);
}

void TChartAxis::SetIncrement(double v) {
    // Zero is accepted and means that no fixed step is set.
    if (v < 0) throw AxisException(TeeMsg_AxisIncrementNeg);
    // A date-time axis must be able to show the step as a date; a failure stores nothing.
    if (IsDateTime()) (void)FormatDateTime("c", v);
    if (FIncrement != v) {
        FIncrement = v;
        if (FParentChart) FParentChart->Invalidate();
    }
}

void TChartAxis::SetLogarithmicBase(double v) {
    // Base 1 has a logarithm of zero, which cannot be divided by. NaN needs its own test because
    // it fails both comparisons.
    if (v == 1 || v <= 0 || std::isnan(v)) throw AxisException(TeeMsg_AxisLogBase);
    if (FLogarithmicBase != v) {
        FLogarithmicBase = v;
        if (FParentChart) FParentChart->Invalidate();
    }
}

void TChartAxis::SetLogarithmic(bool v) {
    if (v && !FLogarithmic) {
        if (IsDateTime()) throw AxisException(TeeMsg_AxisLogDateTime);
        // Brings the working range up to date first, so the test below judges the present series
        // values. A limit of zero passes; the flag is still unchanged if this throws.
        AdjustMaxMin();
        if (FScale.Minimum < 0 || FScale.Maximum < 0) throw AxisException(TeeMsg_AxisLogNotPositive);
    }
    if (FLogarithmic != v) {
        FLogarithmic = v;
        if (FParentChart) FParentChart->Invalidate();
    }
    SetCalcPosValue();
}

// --- working range ------------------------------------------------------------------------

void TChartAxis::CalcMinMax(double& aMin, double& aMax) {
    if (!FParentChart) return;
    if (FAutomatic || FAutomaticMaximum) aMax = FParentChart->InternalMinMax(this, false, FHorizontal);
    if (FAutomatic || FAutomaticMinimum) aMin = FParentChart->InternalMinMax(this, true, FHorizontal);
}

void TChartAxis::AdjustMaxMin() {
    // The stored limits are passed by reference: an automatic end is overwritten with the series'
    // value, a fixed one stays as it is.
    CalcMinMax(FMinimumValue, FMaximumValue);
    FScale.Maximum = FMaximumValue;
    FScale.Minimum = FMinimumValue;
    // Called after the copy and before measuring, so a working range changed by the handler is
    // what gets measured and rounded.
    if (OnAdjustRange) OnAdjustRange(this);
    InternalCalcRange();
    CalcRoundScales();
}

void TChartAxis::InternalCalcRange() {
    FScale.Measure(AxisLength, FLogarithmic);
    FPosZ = CalcZPos();
    SetCalcPosValue();
}

void TChartAxis::RaiseLogMinimum(double v) {
    // Only the working minimum moves. The stored FMinimumValue stays, and FScale is not measured
    // again.
    FScale.Minimum = v;
    SetCalcPosValue();
}

void TChartAxis::CalcRoundScales() {
    if (AxisLength == 0 || FScale.RangeZero) return;
    double step = 0;
    bool done = false;
    // Only automatic ends are rounded; a limit set by the user stays exact. With a step of 20, a
    // maximum of 87 becomes 100 and a minimum of 13 becomes 0.
    if (FMaximumRound && (FAutomatic || FAutomaticMaximum)) {
        step = CalcIncrement();
        if (step != 0) {
            // Floating ceil: a 32-bit quotient would overflow on large ranges.
            FScale.Maximum = std::ceil(FScale.Maximum / step) * step;
            done = true;
        }
    }
    if (FMinimumRound && (FAutomatic || FAutomaticMinimum)) {
        // The step found for the maximum is used again, so both ends are multiples of the same
        // step. Asking anew could give another one, as the maximum has already moved.
        if (step == 0) step = CalcIncrement();
        if (step != 0) {
            FScale.Minimum = std::floor(FScale.Minimum / step) * step;
            done = true;
        }
    }
    if (done) InternalCalcRange();
}

void TChartAxis::AdjustMaxMinRect(const TRect& rect) {
    const int oldStart = StartPixel, oldEnd = EndPixel;
    if (FHorizontal) {
        StartPixel = AddSat(StartPixel, rect.Left);
        EndPixel = SubSat(EndPixel, rect.Right);
    } else {
        StartPixel = AddSat(StartPixel, rect.Top);
        EndPixel = SubSat(EndPixel, rect.Bottom);
    }
    AxisLength = SubSat(EndPixel, StartPixel);
    InternalCalcRange();
    // Reads which values the old ends show once the range is squeezed between the margins. For
    // pixels 0 to 100, values 0 to 80 and margins of 10, one unit takes one pixel, so the ends
    // read -10 and 90. Over the full length, 0 then lands on pixel 10. Both are read before either
    // limit is replaced, so they come from the same mapping.
    const double newA = CalcPosPoint(oldStart), newB = CalcPosPoint(oldEnd);
    FScale.Maximum = newA;
    FScale.Minimum = newB;
    InternalCalcPositions();
    // The start pixel is the top of a vertical axis, hence its value goes to the maximum above.
    // Where values grow from the start pixel, as on a plain horizontal axis, the two come out
    // reversed and are swapped here.
    if (FScale.Minimum > FScale.Maximum) std::swap(FScale.Minimum, FScale.Maximum);
    InternalCalcRange();
}

void TChartAxis::SetMinMax(double aMin, double aMax) {
    FAutomatic = FAutomaticMaximum = FAutomaticMinimum = false;
    if (aMin > aMax) std::swap(aMin, aMax);
    InternalSetMinimum(aMin);
    InternalSetMaximum(aMax);
    // A range that is too narrow is widened by raising the maximum; the minimum stays as given.
    if (FMaximumValue - FMinimumValue < MinAxisRange) InternalSetMaximum(FMinimumValue + MinAxisRange);
    if (FParentChart) FParentChart->CustomAxes()->ResetScales(this);
}

void TChartAxis::Scroll(double offset, bool checkLimits) {
    if (checkLimits) {
        if (offset == 0 || !FParentChart) return;
        // The test looks at the present limit, not at the one after the move. With data up to 102
        // and a maximum of 100, an offset of 5 is allowed and ends at 105.
        if (offset > 0 && !(FParentChart->InternalMinMax(this, false, FHorizontal) > FMaximumValue)) return;
        if (offset < 0 && !(FParentChart->InternalMinMax(this, true, FHorizontal) < FMinimumValue)) return;
    }
    // Both ends become fixed, or the next AdjustMaxMin would fetch the series' range and undo the
    // scroll.
    FAutomatic = FAutomaticMaximum = FAutomaticMinimum = false;
    FMaximumValue += offset;
    FMinimumValue += offset;
    if (FParentChart) FParentChart->Invalidate();
}

// --- increments ---------------------------------------------------------------------------

int TChartAxis::InternalLabelSize(double value, bool isWidth) {
    if (!FParentChart) return 0;
    int lines = 0;
    const int width = FParentChart->MultiLineTextWidth(LabelValue(value), lines);
    // Text turned by a quarter takes up its height along a horizontal axis: two lines at font
    // height 12 need 24 pixels. Angles other than these four use the full text width.
    const bool byHeight = isWidth ? (FLabelsAngle == 90 || FLabelsAngle == 270)
                                  : (FLabelsAngle == 0 || FLabelsAngle == 180);
    return byHeight ? FParentChart->Canvas()->GetFontHeight() * lines : width;
}

double TChartAxis::CalcIncrement() {
    double tmpMin = FScale.Minimum, tmpMax = FScale.Maximum;
    if (FRoundFirstLabel && FIncrement != 0) {
        // A magnitude of 2^63 or more, or NaN, has no 64-bit integer, so it is multiplied without
        // rounding.
        if (std::fabs(FScale.Minimum) >= 9.223372036854775807e18 || std::isnan(FScale.Minimum))
            tmpMin = FIncrement * FScale.Minimum;
        else
            tmpMin = static_cast<double>(RoundNearest64(FScale.Minimum)) * FIncrement;
        tmpMax = std::trunc(FScale.Maximum) * FIncrement;
    }
    double tmpMid = (tmpMax + tmpMin) * 0.5;
    // Halves a whole midpoint until it has a fraction, since such labels tend to be longer: 50
    // goes to 25, then 12.5. Zero would never get one and is left out.
    for (int guard = 0; guard < 2100 && tmpMid != 0 && std::isfinite(tmpMid) && tmpMid == std::trunc(tmpMid); ++guard)
        tmpMid *= 0.5;
    int size = std::max({InternalLabelSize(tmpMin, FHorizontal), InternalLabelSize(tmpMid, FHorizontal),
                         InternalLabelSize(tmpMax, FHorizontal)});
    if (FIncrement != 0)
        size = std::max({size, InternalLabelSize(tmpMin + FIncrement, FHorizontal),
                         InternalLabelSize(tmpMax - FIncrement, FHorizontal)});
    double result = CalcXYIncrement(size);
    // An automatic step of 2 or more is worked out again with a fixed increment of 1. The inner
    // call cannot come here again because FIncrement is then not zero, and the scope exit restores
    // zero even after an exception.
    if (!FLabelsAlternate && FIncrement == 0 && result >= 2) {
        SetIncrement(1);
        const TScopeExit back([this] { SetIncrement(0); });
        result = CalcIncrement();
    }
    // Alternating labels leave room for about twice as many, so a step of 10 becomes 5. On a
    // logarithmic axis of base 10, a step of 100 becomes 10.
    if (FLabelsAlternate) result = FLogarithmic ? result / FLogarithmicBase : result * 0.5;
    return result;
}

double TChartAxis::CalcXYIncrement(int maxLabelSize) {
    return CalcLabelsIncrement(TAxisScale::LabelsThatFit(AxisLength, maxLabelSize, FLabelsSeparation));
}

double TChartAxis::CalcLabelsIncrement(int maxNumLabels) {
    return FScale.LabelsIncrement(maxNumLabels, Steps(), FewPoints(maxNumLabels));
}

double TChartAxis::CalcDateTimeIncrement(int maxNumLabels) { return FScale.DateTimeIncrement(maxNumLabels, FIncrement); }

double TChartAxis::RoundLogPower(double value) const { return TAxisScale::RoundLogPower(value, FLogarithmicBase); }

TAxisSteps TChartAxis::Steps() const {
    return {FIncrement, FLabelsSeparation, FLogarithmic, FLogarithmicBase, FIsDateTime};
}

bool TChartAxis::FewPoints(int count) const {
    if (!FParentChart) return false;
    // AssociatedToAxis takes a non-const pointer; the cast is for that call only.
    auto* self = const_cast<TChartAxis*>(this);
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        // Only a series whose other values run along this axis counts.
        if (s->GetActive() && s->MandatoryIsY() == FHorizontal && s->AssociatedToAxis(self) && s->Count() <= count)
            return true;
    }
    return false;
}

void TChartAxis::IncDecDateTime(bool up, double& value, double delta, TDateTimeStep step) const {
    // Asked afresh: callers outside drawing (functions) would see a stale flag.
    const bool exact = FExactDateTime && step >= dtHalfMonth && step != dtNone && IsDateTime();
    // Exact stepping is asked for only from half a month upwards, and dtNone is excluded by name
    // because the comparison alone does not rule it out.
    TeeDateTimeIncrement(exact, up, value, delta, step);
}
