// Unit start-up: the series classes are known to streams; the gallery lists them only when
// asked to.
#include <array>

#include "Sources/Chart/ChartStartUp.h"
#include "Sources/Series.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { SeriesStartUp(); }
    ~UnitLifetime() { SeriesShutDown(); }
} Lifetime;

std::array<TClass, 6> SeriesClasses() {
    return {TLineSeries::StaticClass(),  THorizLineSeries::StaticClass(), TPointSeries::StaticClass(),
            TAreaSeries::StaticClass(),  THorizAreaSeries::StaticClass(), TFastLineSeries::StaticClass()};
}

}  // namespace

void SeriesStartUp() {
    if (StartUpCount++ != 0) return;
    ChartStartUp();
    for (TClass c : SeriesClasses()) RegisterClass(c);
}

void SeriesShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    for (TClass c : SeriesClasses()) UnRegisterClass(c);
    ChartShutDown();
}
