#pragma once
// Shared set-up of the 2-D chart tool tests: a shown 400 x 300 flat chart (white, both axes fixed
// at 0..100, the fixed-metric test font) holding one small series of three points drawn as 3 x 3
// squares, hit within 2 pixels. Mouse input goes through the chart's own handlers; pixels come
// from the control's image, so drawing a tool does straight on the control is seen too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Sources/Chart.h"
#include "platform/classes/Streams.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

// Three points as small black squares; a point is hit within 2 pixels of its centre.
class TSquaresSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int index) override {
        const int x = CalcXPos(index), y = CalcYPos(index);
        TCanvas3D* c = ParentChart()->Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBlack);
        c->FillRect(TRect{x - 1, y - 1, x + 2, y + 2});
    }
    int Clicked(int x, int y) override {
        for (int i = 0; i < Count(); ++i)
            if (std::abs(CalcXPos(i) - x) <= 2 && std::abs(CalcYPos(i) - y) <= 2) return i;
        return -1;
    }
};

class ToolsFixture : public FormChartTest<> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Bevel = false, .Color = clWhite, .View3D = false,
                    .TestFont = true});
        Chart->LeftAxis()->SetMinMax(0, 100);
        Chart->BottomAxis()->SetMinMax(0, 100);
        Series = new TSquaresSeries(Form);
        Chart->AddSeries(Series);
        Series->AddXY(10, 20);
        Series->AddXY(50, 80);
        Series->AddXY(90, 40);
        Form->Show();
        Settle();
    }

    // Lets the window paint what is pending.
    void Settle() {
        Chart->Invalidate();
        Application->ProcessMessages();
    }
    std::unique_ptr<TBitmap> Image() const { return Chart->GrabImage(); }
    TColor PixelOf(const TBitmap& image, int x, int y) const {
        return ColorToRGB(const_cast<TBitmap&>(image).Canvas()->GetPixel(x, y));
    }

    // The chart's own mouse handlers, as a user's mouse reaches them.
    void Down(int x, int y, TMouseButton button = mbLeft, TShiftState shift = {}) {
        Chart->SimulateMouse(nmkDown, button, shift, x, y);
    }
    void Move(int x, int y, TShiftState shift = {}) { Chart->SimulateMouse(nmkMove, mbLeft, shift, x, y); }
    void Drag(int x, int y) { Move(x, y, TShiftState{ssLeft}); }
    void Up(int x, int y, TMouseButton button = mbLeft) { Chart->SimulateMouse(nmkUp, button, {}, x, y); }
    // Press, release, the second press (the window system's double click) and its release.
    void DoubleClick(int x, int y) {
        Down(x, y);
        Up(x, y);
        Chart->SimulateMouse(nmkDoubleClick, mbLeft, {}, x, y);
        Up(x, y);
    }

    // Screen position of an axis value pair, as the series places its points.
    int XPos(double x) const { return Series->CalcXPosValue(x); }
    int YPos(double y) const { return Series->CalcYPosValue(y); }

    // Writes chart to a chart stream and reads it into a new chart, on a form of its own so that
    // names stay unique. The fixture's series has no class streams know: stream a chart without it.
    TChart* ReadBack(TChart* chart) {
        TMemoryStream stream;
        stream.WriteComponent(chart);
        stream.SetPosition(0);
        StreamForm.reset(new TForm(nullptr));
        auto* copy = PlaceChart<TChart>(StreamForm.get(), {});
        stream.ReadComponent(copy);
        return copy;
    }

    TSquaresSeries* Series = nullptr;
    TOwnedPtr<TForm> StreamForm;
};

// Attached after the tool under test: counts the mouse events that still reach it, by kind.
class TMouseCountTool : public TTeeCustomTool {
public:
    using TTeeCustomTool::TTeeCustomTool;
    int Events[3] = {0, 0, 0};  // indexed by TChartMouseEvent
    void ChartMouseEvent(TChartMouseEvent event, TMouseButton, TShiftState, int, int) override { ++Events[event]; }
};
