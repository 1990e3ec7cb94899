#pragma once
// Shared set-up of the engine tests: a form holding a small axis panel that implements what
// the chart control would, records the series events it broadcasts, and series that record
// what their sources ask of them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"

class TTestChart : public TCustomAxisPanel, public ITeeEventListener {
public:
    explicit TTestChart(TComponent* owner) : TCustomAxisPanel(owner) { Listeners()->Add(this); }
    void CalcWallsRect() override {}
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
    // A colour is free when no other series of the chart has it.
    bool IsFreeSeriesColor(TColor color, bool, TChartSeries* series) override {
        for (int i = 0; i < SeriesCount(); ++i)
            if (GetSeries(i) != series && GetSeries(i)->GetSeriesColor() == color) return false;
        return true;
    }
    struct Event {
        TChartSeriesEvent Kind;
        TCustomChartSeries* Series;
        int SeriesCountThen;  // points of the series when the event arrived (-1 without series)
    };
    std::vector<Event> Events;
    int CountEvents(TChartSeriesEvent kind, TCustomChartSeries* series = nullptr) const {
        int n = 0;
        for (const Event& e : Events) n += e.Kind == kind && (!series || e.Series == series);
        return n;
    }
    void TeeEvent(TTeeEvent* event) override {
        if (auto* e = dynamic_cast<TTeeSeriesEvent*>(event)) {
            auto* s = dynamic_cast<TChartSeries*>(e->Series);
            Events.push_back({e->Event, e->Series, s ? s->Count() : -1});
        }
    }
};

// Records the calls a source series makes on its dependents.
class TRecordingSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    std::vector<String> Calls;
    void AddedValue(TChartSeries* source, int index) override {
        Calls.push_back("AddedValue " + IntToStr(index));
        TChartSeries::AddedValue(source, index);
    }
    void DeletedValue(TChartSeries* source, int index) override {
        Calls.push_back("DeletedValue " + IntToStr(index));
        TChartSeries::DeletedValue(source, index);
    }
    void AddValues(TChartSeries* source) override {
        Calls.push_back("AddValues");
        TChartSeries::AddValues(source);
    }
    void Clear() override {
        Calls.push_back("Clear");
        TChartSeries::Clear();
    }
};

class EngineTest : public FormChartTest<TTestChart> {
protected:
    void SetUp() override {
        Application->Initialize();
        Application->MessageBoxLog.clear();
        StartScene({});
    }
    static std::vector<double> Values(TChartValueList* list) {
        std::vector<double> v;
        for (int i = 0; i < list->Count(); ++i) v.push_back(list->GetValue(i));
        return v;
    }
    static std::vector<String> LabelsOf(TChartSeries* s) {
        std::vector<String> v;
        for (int i = 0; i < s->Count(); ++i) v.push_back(s->GetXLabel(i));
        return v;
    }
};
