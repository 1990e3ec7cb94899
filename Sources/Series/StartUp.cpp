// The unit's start-up makes its series types known to chart streams and form resources; the
// gallery lists them only when asked to.
#include "Sources/Series.h"

namespace {

constexpr TClass (*SeriesClasses[])() = {&TLineSeries::StaticClass,  &THorizLineSeries::StaticClass,
                                        &TPointSeries::StaticClass, &TAreaSeries::StaticClass,
                                        &THorizAreaSeries::StaticClass, &TFastLineSeries::StaticClass,
                                        &TBarSeries::StaticClass,   &THorizBarSeries::StaticClass,
                                        &TPieSeries::StaticClass};

}  // namespace

constinit TUnit SeriesUnit(
    "Series",
    [] {
        for (auto cls : SeriesClasses) RegisterClass(cls());
    },
    [] {
        for (auto cls : SeriesClasses) UnRegisterClass(cls());
    });
