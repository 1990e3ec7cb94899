#include <cmath>
#include <limits>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

double NextIncrementStep(double old) {
    if (std::isinf(old) || std::isnan(old)) return 1.0;
    if (old <= 0) return 1.0;
    if (old >= 10) return NextIncrementStep(static_cast<double>(old * 0.1L)) * 10;
    if (old < 1) return static_cast<double>(NextIncrementStep(old * 10) * 0.1L);
    if (old < 2) return 2;
    if (old < 5) return 5;
    return 10;
}

// --- automatic flags and fixed limits -----------------------------------------------------

void TChartAxis::SetAutomatic(bool v) {
    if (FAutomatic != v) {
        FAutomatic = v;
        if (FParentChart) FParentChart->Invalidate();
    }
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
    if (v < 0) throw AxisException(TeeMsg_AxisIncrementNeg);
    // A date-time axis must be able to show the step as a date; a failure stores nothing.
    if (IsDateTime()) (void)FormatDateTime("c", v);
    if (FIncrement != v) {
        FIncrement = v;
        if (FParentChart) FParentChart->Invalidate();
    }
}

void TChartAxis::SetLogarithmicBase(double v) {
    if (v == 1 || v <= 0 || std::isnan(v)) throw AxisException(TeeMsg_AxisLogBase);
    if (FLogarithmicBase != v) {
        FLogarithmicBase = v;
        if (FParentChart) FParentChart->Invalidate();
    }
}

void TChartAxis::SetLogarithmic(bool v) {
    if (v && !FLogarithmic) {
        if (IsDateTime()) throw AxisException(TeeMsg_AxisLogDateTime);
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
    CalcMinMax(FMinimumValue, FMaximumValue);
    FScale.Maximum = FMaximumValue;
    FScale.Minimum = FMinimumValue;
    if (OnAdjustRange) OnAdjustRange(this);
    InternalCalcRange();
    CalcRoundScales();
}

void TChartAxis::InternalCalcRange() {
    FScale.Measure(AxisLength, FLogarithmic);
    FPosZ = CalcZPos();
    SetCalcPosValue();
}

void TChartAxis::CalcRoundScales() {
    if (AxisLength == 0 || FScale.RangeZero) return;
    double step = 0;
    bool done = false;
    if (FMaximumRound && (FAutomatic || FAutomaticMaximum)) {
        step = CalcIncrement();
        if (step != 0) {
            // Floating ceil: a 32-bit quotient would overflow on large ranges.
            FScale.Maximum = std::ceil(FScale.Maximum / step) * step;
            done = true;
        }
    }
    if (FMinimumRound && (FAutomatic || FAutomaticMinimum)) {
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
    const double newA = CalcPosPoint(oldStart), newB = CalcPosPoint(oldEnd);
    FScale.Maximum = newA;
    FScale.Minimum = newB;
    InternalCalcPositions();
    if (FScale.Minimum > FScale.Maximum) std::swap(FScale.Minimum, FScale.Maximum);
    InternalCalcRange();
}

void TChartAxis::SetMinMax(double aMin, double aMax) {
    FAutomatic = FAutomaticMaximum = FAutomaticMinimum = false;
    if (aMin > aMax) std::swap(aMin, aMax);
    InternalSetMinimum(aMin);
    InternalSetMaximum(aMax);
    if (FMaximumValue - FMinimumValue < MinAxisRange) InternalSetMaximum(FMinimumValue + MinAxisRange);
    if (FParentChart) FParentChart->CustomAxes()->ResetScales(this);
}

void TChartAxis::Scroll(double offset, bool checkLimits) {
    if (checkLimits) {
        if (offset == 0 || !FParentChart) return;
        if (offset > 0 && !(FParentChart->InternalMinMax(this, false, FHorizontal) > FMaximumValue)) return;
        if (offset < 0 && !(FParentChart->InternalMinMax(this, true, FHorizontal) < FMinimumValue)) return;
    }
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
    const bool byHeight = isWidth ? (FLabelsAngle == 90 || FLabelsAngle == 270)
                                  : (FLabelsAngle == 0 || FLabelsAngle == 180);
    return byHeight ? FParentChart->Canvas()->GetFontHeight() * lines : width;
}

double TChartAxis::CalcIncrement() {
    double tmpMin = FScale.Minimum, tmpMax = FScale.Maximum;
    if (FRoundFirstLabel && FIncrement != 0) {
        if (std::fabs(FScale.Minimum) >= 9.223372036854775807e18 || std::isnan(FScale.Minimum))
            tmpMin = FIncrement * FScale.Minimum;
        else
            tmpMin = static_cast<double>(RoundNearest64(FScale.Minimum)) * FIncrement;
        tmpMax = std::trunc(FScale.Maximum) * FIncrement;
    }
    double tmpMid = (tmpMax + tmpMin) * 0.5;
    for (int guard = 0; guard < 2100 && tmpMid != 0 && std::isfinite(tmpMid) && tmpMid == std::trunc(tmpMid); ++guard)
        tmpMid *= 0.5;
    int size = std::max({InternalLabelSize(tmpMin, FHorizontal), InternalLabelSize(tmpMid, FHorizontal),
                         InternalLabelSize(tmpMax, FHorizontal)});
    if (FIncrement != 0)
        size = std::max({size, InternalLabelSize(tmpMin + FIncrement, FHorizontal),
                         InternalLabelSize(tmpMax - FIncrement, FHorizontal)});
    double result = CalcXYIncrement(size);
    if (!FLabelsAlternate && FIncrement == 0 && result >= 2) {
        SetIncrement(1);
        const TScopeExit back([this] { SetIncrement(0); });
        result = CalcIncrement();
    }
    if (FLabelsAlternate) result = FLogarithmic ? result / FLogarithmicBase : result * 0.5;
    return result;
}

double TChartAxis::CalcXYIncrement(int maxLabelSize) {
    int maxNumLabels = 1;
    if (maxLabelSize > 0 && AxisLength > 0) {
        if (FLabelsSeparation > 0) maxLabelSize += RoundNearest(0.01 * FLabelsSeparation * maxLabelSize);
        maxNumLabels = RoundNearest(1.0 * AxisLength / maxLabelSize);
    }
    return CalcLabelsIncrement(maxNumLabels);
}

double TChartAxis::CalcLabelsIncrement(int maxNumLabels) {
    if (maxNumLabels <= 0) return FIsDateTime ? DateTimeStep[dtOneMicroSecond] : MinAxisIncrement;
    if (FIsDateTime) return CalcDateTimeIncrement(maxNumLabels);
    double result;
    if (FIncrement > 0) {
        result = FIncrement;
    } else if (FScale.RangeZero) {
        result = 1;
    } else {
        result = std::fabs(FScale.Range) / (maxNumLabels + 1);
        if (FLogarithmic) result = RoundLogPower(result);
        if (FScale.Range >= 1.1 && FParentChart) {
            bool fewPoints = false;
            for (int i = 0; i < FParentChart->SeriesCount() && !fewPoints; ++i) {
                TChartSeries* s = FParentChart->GetSeries(i);
                const bool onThisAxis = s->MandatoryIsY() == FHorizontal;
                fewPoints = s->GetActive() && onThisAxis && s->AssociatedToAxis(this) && s->Count() <= maxNumLabels;
            }
            if (fewPoints) result = std::max(result, 1.0);
        }
    }
    if (FLabelsSeparation > 0) {
        int tempNum = maxNumLabels + 1;
        bool infinite = false;
        for (;;) {
            const double q = FScale.Range / result;
            bool enlarge;
            if (std::fabs(q) < 2147483647.0) {
                tempNum = RoundNearest(q);
                enlarge = tempNum > maxNumLabels;
            } else {
                enlarge = true;
            }
            if (!enlarge) break;
            const double before = result;
            result = FLogarithmic ? result * FLogarithmicBase : NextIncrementStep(result);
            if (std::isinf(result)) { infinite = true; break; }
            // A step that no longer changes the value would loop for ever.
            if (result == before || result > FScale.Range || std::isnan(result)) break;
        }
        if (infinite) return FScale.Range;
    }
    return std::max(MinAxisIncrement, result);
}

double TChartAxis::CalcDateTimeIncrement(int maxNumLabels) {
    double result = std::max(FIncrement, DateTimeStep[dtOneMicroSecond]);
    if (result > 0 && maxNumLabels > 0) {
        if (FScale.Range / result > 1000000) result = FScale.Range / 1000000;
        for (int guard = 0; guard < 10000; ++guard) {
            const double q = FScale.Range / result;
            const int tempNum = std::fabs(q) < 2147483647.0 ? RoundNearest(q) : maxNumLabels + 1;
            if (tempNum <= maxNumLabels) break;
            const double before = result;
            if (result >= DateTimeStep[dtOneYear]) result *= 2;
            else if (result >= DateTimeStep[dtOneSecond]) result = NextDateTimeStep(result);
            else result = NextIncrementStep(result);
            if (result == before || !std::isfinite(result)) break;
        }
    }
    return std::max(result, DateTimeStep[dtOneMicroSecond]);
}

double TChartAxis::RoundLogPower(double value) const {
    const long double l = std::log(static_cast<long double>(value)) / std::log(static_cast<long double>(FLogarithmicBase));
    return static_cast<double>(std::pow(static_cast<long double>(FLogarithmicBase), std::nearbyint(l)));
}

void TChartAxis::IncDecDateTime(bool up, double& value, double delta, TDateTimeStep step) const {
    // Asked afresh: callers outside drawing (functions) would see a stale flag.
    const bool exact = FExactDateTime && step >= dtHalfMonth && step != dtNone && IsDateTime();
    TeeDateTimeIncrement(exact, up, value, delta, step);
}
