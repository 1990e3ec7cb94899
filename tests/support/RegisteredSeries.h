#pragma once
// The series and tool classes the program's registries hold, each once, in registration order.

#include <algorithm>
#include <vector>

#include "Sources/ZeDovudu.h"
#include "platform/classes/Persistent.h"

inline std::vector<TClass> RegisteredSeriesClasses() {
    std::vector<TClass> v;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        if (TClass c = TeeSeriesTypes->Get(i)->SeriesClass; c && std::find(v.begin(), v.end(), c) == v.end())
            v.push_back(c);
    return v;
}

// Those of the gallery, then those streams create by name that the gallery lacks (the standard
// series enter the gallery only on request); only classes that can be made.
inline std::vector<TClass> KnownSeriesClasses() {
    std::vector<TClass> v = RegisteredSeriesClasses();
    for (TClass c : RegisteredClasses())
        if (c->InheritsFrom(TChartSeries::StaticClass()) && std::find(v.begin(), v.end(), c) == v.end())
            v.push_back(c);
    std::erase_if(v, [](TClass c) { return !c->NewWithOwner; });
    return v;
}

inline std::vector<TClass> RegisteredToolClasses() {
    std::vector<TClass> v;
    for (int i = 0; i < TeeToolTypes->Count(); ++i) v.push_back(TeeToolTypes->Get(i));
    return v;
}
