#pragma once
// Shared set-up of the 3-D tool tests: a shown form with a chart that does what the chart
// control and its drawing pipeline will do for tools (panel mouse events reach the tools, each
// drawing pass tells them its stages) and draws a box so that the picture follows the view.

#include <gtest/gtest.h>

#include <memory>

#include "Sources/Chart.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

class TToolChart : public TCustomAxisPanel, public ITeeEventListener {
public:
    explicit TToolChart(TComponent* owner) : TCustomAxisPanel(owner) { Listeners()->Add(this); }
    void CalcWallsRect() override {}
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
    bool IsFreeSeriesColor(TColor, bool, TChartSeries*) override { return true; }

    void TeeEvent(TTeeEvent* event) override {
        auto* m = dynamic_cast<TTeeMouseEvent*>(event);
        if (!m) return;
        const TChartMouseEvent kind = m->Event == meDown ? cmeDown : m->Event == meUp ? cmeUp : cmeMove;
        Tools()->BroadcastMouseEvent(kind, m->Button, m->Shift, m->X, m->Y);
    }

    int Passes = 0;
    void InternalDraw(const TRect& bounds) override {
        ++Passes;
        if (GetView3D()) {
            CalcSize3DWalls();
            Canvas()->Projection(Width3D, bounds, ChartRect);
        }
        Tools()->BroadcastToolEvent(cteBeforeDraw);
        Tools()->BroadcastToolEvent(cteBeforeDrawAxes);
        Tools()->BroadcastToolEvent(cteBeforeDrawSeries);
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clSilver);
        Canvas()->Cube(ChartRect, 0, Width3D, false);
        Tools()->BroadcastToolEvent(cteAfterDrawSeries);
        Tools()->BroadcastToolEvent(cteAfterDraw);
    }
};

// The chart control, with panel mouse events passed to its tools as the chart's own mouse
// handling will pass them.
class TMouseChart : public TChart, public ITeeEventListener {
public:
    explicit TMouseChart(TComponent* owner) : TChart(owner) { Listeners()->Add(this); }
    void TeeEvent(TTeeEvent* event) override {
        auto* m = dynamic_cast<TTeeMouseEvent*>(event);
        if (!m) return;
        const TChartMouseEvent kind = m->Event == meDown ? cmeDown : m->Event == meUp ? cmeUp : cmeMove;
        Tools()->BroadcastMouseEvent(kind, m->Button, m->Shift, m->X, m->Y);
    }
};

class ToolsTest : public FormChartTest<TToolChart> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Shown = true, .Bevel = false, .Color = clWhite});
        Application->ProcessMessages();
    }
    // Through the panel's own event path, as the control's mouse handlers send them.
    void Down(int x, int y, TMouseButton button = mbLeft) { Chart->BroadcastMouseEvent(meDown, button, {}, x, y); }
    void Move(int x, int y) { Chart->BroadcastMouseEvent(meMove, mbLeft, {}, x, y); }
    void Up(int x, int y, TMouseButton button = mbLeft) { Chart->BroadcastMouseEvent(meUp, button, {}, x, y); }
    double Rotation() const { return Chart->GetView3DOptions()->GetRotation(); }
    double Elevation() const { return Chart->GetView3DOptions()->GetElevation(); }
};
