#pragma once
// Shared set-up of the mouse tests: a shown form holding a 400 x 300 chart in 2-D without
// legend, a series that answers clicks inside a rectangle, and a tool that records what it
// hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Fonts.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

// Counts its drawing passes and the bottom axis' range each of them showed.
class TMouseChart : public TChart {
public:
    using TChart::TChart;
    int Passes = 0;
    std::vector<std::pair<double, double>> BottomRanges;
    void InternalDraw(const TRect& bounds) override {
        ++Passes;
        TChart::InternalDraw(bounds);
        BottomRanges.emplace_back(BottomAxis()->Minimum(), BottomAxis()->Maximum());
    }
};

// Point (x - left) of the series lies under every pixel of Area.
class THitSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    TRect Area{-100, -100, -90, -90};
    bool UsesAxis = true;
    bool UseAxis() const override { return UsesAxis; }
    int Clicked(int x, int y) override { return PointInRect(Area, x, y) ? x - Area.Left : -1; }
};

// Records "<name>:<event>" into a shared log; can keep one kind of mouse event from the rest.
class TRecordingTool : public TTeeCustomTool {
public:
    TRecordingTool(TComponent* owner, std::string name, std::vector<std::string>* log)
        : TTeeCustomTool(owner), Name(std::move(name)), Log(log) {}
    std::string Name;
    std::vector<std::string>* Log;
    bool CancelDown = false;
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton, TShiftState, int, int) override {
        static const char* names[] = {"down", "move", "up"};
        Log->push_back(Name + ":" + names[event]);
        if (event == cmeDown && CancelDown) ParentChart()->CancelMouse = true;
    }
    void WheelMouseEvent(TWheelMouseEvent event, int delta, int x, int y) override {
        static const char* names[] = {"wheeldown", "wheelmove", "wheelup"};
        Log->push_back(Name + ":" + names[event] + " " + std::to_string(delta) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    }
};

class MouseTest : public FormChartTest<TMouseChart> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Bevel = false, .View3D = false, .TestFont = true});
        Chart->GetLegend()->SetVisible(false);
        // Only the axes the series uses take clicks.
        Chart->TopAxis()->SetVisible(false);
        Chart->RightAxis()->SetVisible(false);
        Series = new THitSeries(Form);
        Chart->AddSeries(Series);
        Series->AddXY(0, 0);
        Series->AddXY(100, 100);
        Form->Show();
        Paint();
    }
    // Lets a pending repaint run, laying the axes out again.
    void Paint() {
        Chart->Invalidate();
        Chart->Repaint();
        Application->ProcessMessages();
    }
    // Native input, as the window system delivers it.
    void Press(TMouseButton b, int x, int y, TShiftState s = {}) { Chart->SimulateMouse(nmkDown, b, s, x, y); }
    void Move(int x, int y, TShiftState s = {}) { Chart->SimulateMouse(nmkMove, mbLeft, s, x, y); }
    void Release(TMouseButton b, int x, int y, TShiftState s = {}) { Chart->SimulateMouse(nmkUp, b, s, x, y); }
    void Drag(TMouseButton b, int x0, int y0, int x1, int y1) {
        const TShiftState held = {b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle};
        Press(b, x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2, held);
        Move(x1, y1, held);
        Release(b, x1, y1);
    }
    // The mapping of the chart as last laid out.
    double XValue(int x) const { return Chart->BottomAxis()->CalcPosPoint(x); }
    double YValue(int y) const { return Chart->LeftAxis()->CalcPosPoint(y); }

    THitSeries* Series = nullptr;
};

inline ::testing::AssertionResult RangeIs(TChartAxis* axis, double lo, double hi, double tolerance = 1e-9) {
    if (std::abs(axis->GetMinimum() - lo) <= tolerance && std::abs(axis->GetMaximum() - hi) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "range " << axis->GetMinimum() << ".." << axis->GetMaximum()
                                         << ", expected " << lo << ".." << hi;
}
