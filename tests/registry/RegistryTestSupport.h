#pragma once
// Shared set-up of the registry tests: small series, function and tool classes that the
// registries and the virtual constructors can create, and a form with an axis panel that
// records the series events it broadcasts.

#include <gtest/gtest.h>

#include <vector>

#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"
#include "../engine/EngineTestSupport.h"

class TRegSeries : public TChartSeries {
    WT_CLASS(TRegSeries, TChartSeries)
public:
    using TChartSeries::TChartSeries;
};

// A second series type, to change series into.
class TRegBarSeries : public TRegSeries {
    WT_CLASS(TRegBarSeries, TRegSeries)
public:
    using TRegSeries::TRegSeries;
};

class TRegLineSeries : public TChartSeries {
    WT_CLASS(TRegLineSeries, TChartSeries)
public:
    using TChartSeries::TChartSeries;
};

// A function type of the tests' own.
class TRegCopyFunction : public TTeeFunction {
    WT_CLASS(TRegCopyFunction, TTeeFunction)
public:
    using TTeeFunction::TTeeFunction;
};

class TRegTool : public TTeeCustomToolSeries {
    WT_CLASS(TRegTool, TTeeCustomToolSeries)
public:
    using TTeeCustomToolSeries::TTeeCustomToolSeries;
};

class TRegOtherTool : public TTeeCustomTool {
    WT_CLASS(TRegOtherTool, TTeeCustomTool)
public:
    using TTeeCustomTool::TTeeCustomTool;
};

// The engine tests' chart, given a class identity of its own so the stream registry can name it.
class TRegChart : public TTestChart {
    WT_CLASS(TRegChart, TTestChart)
public:
    using TTestChart::TTestChart;
};

class RegistryTest : public FormChartTest<TRegChart> {
protected:
    void SetUp() override { StartScene({}); }
    void TearDown() override {
        FormChartTest::TearDown();
        UnRegisterTeeSeries({TRegSeries::StaticClass(), TRegBarSeries::StaticClass(), TRegLineSeries::StaticClass()});
        UnRegisterTeeFunctions({TRegCopyFunction::StaticClass()});
        UnRegisterTeeTools({TRegTool::StaticClass(), TRegOtherTool::StaticClass()});
    }
    // A series of the form, in the chart unless told otherwise, with points y = values.
    template <class S = TRegSeries> S* NewSeries(const std::vector<double>& values = {}, bool inChart = true) {
        auto* s = FormChartTest::NewSeries<S>(inChart);
        for (double v : values) s->Add(v);
        return s;
    }
    static std::vector<double> YValuesOf(TChartSeries* s) {
        std::vector<double> v;
        for (int i = 0; i < s->Count(); ++i) v.push_back(s->YValues()->GetValue(i));
        return v;
    }
    static std::vector<TChartSeries*> SeriesOf(TCustomAxisPanel* chart) {
        std::vector<TChartSeries*> v;
        for (int i = 0; i < chart->SeriesCount(); ++i) v.push_back(chart->GetSeries(i));
        return v;
    }
    // Outlives the form, for handlers that series still run while the form frees them.
    std::vector<String> EventLog;
};
