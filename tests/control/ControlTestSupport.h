#pragma once
// Shared set-up of the chart control tests: a form holding a chart whose drawing pass can be
// replaced by the test, with the fixed-metric test font, and small helpers to read pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "tests/support/FormChart.h"

// A chart whose drawing pass the test may replace (the panel's canvas and chart rectangle are
// set up as for a real pass).
class TControlChart : public TChart {
public:
    using TChart::TChart;
    std::function<void(TControlChart*)> OnDraw;
    void InternalDraw(const TRect& bounds) override {
        if (OnDraw) OnDraw(this);
        else TChart::InternalDraw(bounds);
    }
    using TCustomChart::DrawBackWall;
    using TCustomChart::DrawBottomWall;
    using TCustomChart::DrawLeftWall;
    using TCustomChart::DrawRightWall;
};

// A series that uses axes or not, drawing nothing of its own.
class TPlainSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    bool UsesAxis = true;
    bool UseAxis() const override { return UsesAxis; }
};

inline TColor PixelAt(TBitmap* b, int x, int y) { return ColorToRGB(b->Canvas()->GetPixel(x, y)); }

class ControlTest : public FormChartTest<TControlChart> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 300}, .Bevel = false, .TestFont = true});
    }
    TPlainSeries* AddSeries(bool usesAxis = true) {
        auto* s = new TPlainSeries(Form);
        s->UsesAxis = usesAxis;
        Chart->AddSeries(s);
        return s;
    }
    // Runs body inside a drawing pass of the chart (canvas bound, chart rectangle computed).
    std::unique_ptr<TBitmap> DrawWith(const std::function<void(TControlChart*)>& body) {
        Chart->OnDraw = body;
        std::unique_ptr<TBitmap> b = Snapshot();
        Chart->OnDraw = nullptr;
        return b;
    }
};
