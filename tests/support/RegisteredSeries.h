#pragma once
// The series classes the gallery registry holds, each once, in registration order.

#include <algorithm>
#include <vector>

#include "Sources/ZeDovudu.h"

inline std::vector<TClass> RegisteredSeriesClasses() {
    std::vector<TClass> v;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i)
        if (TClass c = TeeSeriesTypes->Get(i)->SeriesClass; c && std::find(v.begin(), v.end(), c) == v.end())
            v.push_back(c);
    return v;
}
