/*
 * Adds the pie primitives to the line tests' logging canvas and supplies a fixture for pie series.
 * Each pie, solid slice or ring becomes one line of text with its angles in whole degrees, so
 * expected logs can be written by hand, and the real drawing still follows for tests that look at
 * pixels.
 */
#pragma once
// The line tests' 400 x 300 chart, flat, with a canvas that also logs the pie primitives.

#include <cmath>
#include <numbers>

#include "Series2DTestSupport.h"

class TPieLogCanvas : public TLineLogCanvas {
public:
    // Unlike the two methods below, this leaves Logging as it is during the inherited call.
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override {
        Note("pie " + Pt(left, top) + " " + Pt(right, bottom) + " " + Pt(x3, y3) + " " + Pt(x4, y4));
        TLineLogCanvas::Pie(left, top, right, bottom, x3, y3, x4, y4);
    }
    void Pie3D(int xc, int yc, int xRadius, int yRadius, int z0, int z1, double startAngle, double endAngle,
               bool darkSides, bool drawSides, int donutPercent, TCustomTeeGradient* gradient) override {
        // Optional parts are written only when present: a hole of 0 percent adds nothing, and of
        // the gradient only its presence shows. darkSides is not logged.
        Note("pie3d " + Pt(xc, yc) + " " + Pt(xRadius, yRadius) + " " + Pt(z0, z1) + " " + Degrees(startAngle) + ".." +
             Degrees(endAngle) + (drawSides ? " sides" : "") + (donutPercent ? " hole " + IntToStr(donutPercent) : "") +
             (gradient ? " gradient" : ""));
        // The slice is drawn from other canvas calls, which would otherwise follow its line in the
        // log.
        const bool logging = Logging;
        Logging = false;
        TLineLogCanvas::Pie3D(xc, yc, xRadius, yRadius, z0, z1, startAngle, endAngle, darkSides, drawSides,
                              donutPercent, gradient);
        Logging = logging;
    }
    void Donut(int xc, int yc, int xRadius, int yRadius, double startAngle, double endAngle,
               double holePercent) override {
        // The hole's percentage is cut, not rounded: 33.7 is logged as 33.
        Note("donut " + Pt(xc, yc) + " " + Pt(xRadius, yRadius) + " " + Degrees(startAngle) + ".." + Degrees(endAngle) +
             " " + IntToStr(int(holePercent)));
        const bool logging = Logging;
        Logging = false;
        TLineLogCanvas::Donut(xc, yc, xRadius, yRadius, startAngle, endAngle, holePercent);
        Logging = logging;
    }
    // Rounds to the nearest degree, so pi / 2 gives 90 despite small errors in the radians.
    static String Degrees(double radians) { return IntToStr(int(std::lround(radians * 180 / std::numbers::pi))); }
};

class PieTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        // Replaces the canvas from the inherited SetUp before any series is made.
        Canvas = PieCanvas = new TPieLogCanvas;
        Chart->SetInternalCanvas(Canvas);
    }
    // A pie in the chart whose drawing the canvas logs, without shadow or marks unless asked.
    TPieSeries* NewPie(std::initializer_list<double> values = {}) {
        auto* s = NewSeries<TPieSeries>();
        LogDrawing(s);
        s->GetShadow()->SetVisible(false);
        s->Marks()->SetVisible(false);
        for (double v : values) s->Add(v);
        return s;
    }
    // Keeps the fraction, unlike Degrees on the canvas.
    static double Deg(double radians) { return radians * 180 / std::numbers::pi; }
    static TColor PixelAt(const std::unique_ptr<TBitmap>& b, int x, int y) { return b->Canvas()->GetPixel(x, y); }
    TPieLogCanvas* PieCanvas = nullptr;
};
