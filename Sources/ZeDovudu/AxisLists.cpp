#include <algorithm>
#include <vector>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"

void TChartAxes::Clear() {
    while (Count() > 0) {
        TChartAxis* a = Get(0);
        a->Free();
        // An axis normally leaves the list as it goes; never spin on one that did not.
        if (Count() > 0 && Get(0) == a) Delete(0);
    }
    TList::Clear();
}

void TChartAxes::SetFastCalc(bool v) {
    FFastCalc = v;
    for (int i = 0; i < Count(); ++i) Get(i)->SetCalcPosValue();
}

bool TChartAxes::GetBehind() const { return FChart->GetAxisBehind(); }
void TChartAxes::SetBehind(bool v) { FChart->SetAxisBehind(v); }
bool TChartAxes::GetVisible() const { return FChart->GetAxisVisible(); }
void TChartAxes::SetVisible(bool v) { FChart->SetAxisVisible(v); }

void TChartAxes::Reset() {
    for (int i = 0; i < Count(); ++i) Get(i)->SetAutomatic(true);
}

TChartCustomAxes::TChartCustomAxes(TCustomAxisPanel* chart) : TOwnedCollection(chart, TChartAxis::StaticClass()) {}

void TChartCustomAxes::ResetScales(TChartAxis* axis) {
    // Master chains may form cycles: each axis passes its range on once per change.
    static std::vector<TChartAxis*> passing;
    if (!axis || std::find(passing.begin(), passing.end(), axis) != passing.end()) return;
    passing.push_back(axis);
    const TScopeExit pop([] { passing.pop_back(); });
    for (int i = 0; i < Count(); ++i) {
        TChartAxis* a = Get(i);
        if (a != axis && a->MasterAxis == axis) a->SetMinMax(axis->GetMinimum(), axis->GetMaximum());
    }
}
