/*
 * Turns the drawing of a chart series into lines of text that a test can compare, while the
 * picture is still painted. Handlers on the series clear and open the log before its values are
 * drawn and close it afterwards; in between, each canvas override notes its call and passes it on.
 * A depth counter suppresses the calls a primitive makes while drawing itself, so only the
 * outermost one is seen. The fixture fixes the chart's size and axis ranges to keep positions
 * predictable, and its helpers build expected lines in the same format as the canvas.
 */
#pragma once
// Shared set-up of the line family tests: a 400 x 300 chart without axes or walls, X 0..10 and
// Y 0..100 fixed, the test font; a canvas that writes the drawing calls of one series into a
// log (and still draws them); series that log their pointers into the same log.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "../series3d/test_point3d_support.h"
#include "Sources/Series.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "tests/support/PixelDifferences.h"

// Padded with zeros to six digits, so 255 gives 0000FF.
inline String Hex(TColor c) { return Format("%06X", unsigned(c)); }
inline String Pt(int x, int y) { return IntToStr(x) + "," + IntToStr(y); }
inline String Pt(const TPoint& p) { return Pt(p.X, p.Y); }

// A call reaches the log when Logging is on and no other nested primitive is running. Most
// overrides note first and then draw through Nested; reversing the two would put the call itself
// below the top level and lose it.
class TLineLogCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Polygon;
    using TTeeCanvas3D::Rectangle;
    using TTeeCanvas3D::PlaneWithZ;
    bool Logging = false;
    std::vector<String> Log;
    // Plain pen moves and lines, counted even when they are not logged.
    int LineTos = 0, MoveTos = 0;

    // Logging is the outside switch for the drawing phase, Depth the inner one for calls made by
    // other primitives; both must allow the line.
    void Note(const String& s) {
        if (Logging && Depth == 0) Log.push_back(s);
    }
    void Line(int x0, int y0, int x1, int y1) override {
        Note("line " + Pt(x0, y0) + " " + Pt(x1, y1));
        Nested([&] { TTeeCanvas3D::Line(x0, y0, x1, y1); });
    }
    void DoHorizLine(int x0, int x1, int y) override {
        Note("hline " + Pt(x0, y) + " " + Pt(x1, y));
        Nested([&] { TTeeCanvas3D::DoHorizLine(x0, x1, y); });
    }
    void DoVertLine(int x, int y0, int y1) override {
        Note("vline " + Pt(x, y0) + " " + Pt(x, y1));
        Nested([&] { TTeeCanvas3D::DoVertLine(x, y0, y1); });
    }
    // Counted before any test of the log, so moves made inside other primitives are included in
    // MoveTos as well.
    void MoveTo(int x, int y) override {
        ++MoveTos;
        Note("move " + Pt(x, y));
        TTeeCanvas3D::MoveTo(x, y);
    }
    // Each point of a run logged as its own LineTo.
    void LinesTo(const TPoint* points, int count) override { TCanvas3D::LinesTo(points, count); }
    // Like LinesTo, goes past the TTeeCanvas3D version to the one in TCanvas3D, and writes no line
    // of its own.
    void PolygonsFour(const TPoint* p, const TColor* colours, int count) override {
        TCanvas3D::PolygonsFour(p, colours, count);
    }
    void LineTo(int x, int y) override {
        ++LineTos;
        Note("to " + Pt(x, y));
        TTeeCanvas3D::LineTo(x, y);
    }
    void MoveTo3D(int x, int y, int z) override {
        Note("move3d " + Pt(x, y) + "," + IntToStr(z));
        Nested([&] { TTeeCanvas3D::MoveTo3D(x, y, z); });
    }
    // LineTos rises here, and again if the inherited method draws through LineTo, since counting
    // ignores Depth.
    void LineTo3D(int x, int y, int z) override {
        ++LineTos;
        Note("to3d " + Pt(x, y) + "," + IntToStr(z));
        Nested([&] { TTeeCanvas3D::LineTo3D(x, y, z); });
    }
    // The brush colour is read at the time of the call, so the line shows the colour the plane is
    // filled with.
    void Plane3D(const TPoint& p0, const TPoint& p1, int z0, int z1) override {
        Note("plane3d " + Pt(p0) + " " + Pt(p1) + " " + Z(z0, z1) + Colour());
        Nested([&] { TTeeCanvas3D::Plane3D(p0, p1, z0, z1); });
    }
    void RectangleY(int left, int top, int right, int z0, int z1) override {
        Note("recty " + Pt(left, top) + " " + IntToStr(right) + " " + Z(z0, z1) + Colour());
        Nested([&] { TTeeCanvas3D::RectangleY(left, top, right, z0, z1); });
    }
    void RectangleZ(int left, int top, int bottom, int z0, int z1) override {
        Note("rectz " + Pt(left, top) + " " + IntToStr(bottom) + " " + Z(z0, z1) + Colour());
        Nested([&] { TTeeCanvas3D::RectangleZ(left, top, bottom, z0, z1); });
    }
    // Reads exactly four points, so p must have at least that many.
    void PlaneFour3D(const TPoint* p, int z0, int z1) override {
        Note("four " + Pt(p[0]) + " " + Pt(p[1]) + " " + Pt(p[2]) + " " + Pt(p[3]) + " " + Z(z0, z1));
        Nested([&] { TTeeCanvas3D::PlaneFour3D(p, z0, z1); });
    }
    void PlaneWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, int z) override {
        Note("planez " + Pt(p0) + " " + Pt(p1) + " " + Pt(p2) + " " + Pt(p3) + " " + IntToStr(z));
        Nested([&] { TTeeCanvas3D::PlaneWithZ(p0, p1, p2, p3, z); });
    }
    void RectangleWithZ(const TRect& r, int z) override {
        Note("rectwz " + Pt(r.Left, r.Top) + " " + Pt(r.Right, r.Bottom) + " " + IntToStr(z));
        Nested([&] { TTeeCanvas3D::RectangleWithZ(r, z); });
    }
    void LineWithZ(int x0, int y0, int x1, int y1, int z) override {
        Note("linez " + Pt(x0, y0) + " " + Pt(x1, y1) + " " + IntToStr(z));
        Nested([&] { TTeeCanvas3D::LineWithZ(x0, y0, x1, y1, z); });
    }
    // high is the last index, so a triangle comes with high 2.
    void Polygon(const TPoint* p, int high) override {
        String s = "polygon";
        for (int i = 0; i <= high; ++i) s += " " + Pt(p[i]);
        Note(s);
        Nested([&] { TTeeCanvas3D::Polygon(p, high); });
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        Note("rect " + Pt(left, top) + " " + Pt(right, bottom));
        Nested([&] { TTeeCanvas3D::Rectangle(left, top, right, bottom); });
    }
    // Not run through Nested: what is drawn between the start and end of blending belongs to the
    // series and has to appear between "blend" and "unblend".
    TTeeBlend* BeginBlending(const TRect& r, TTeeTransparency t) override {
        Note("blend " + IntToStr(t));
        return TTeeCanvas3D::BeginBlending(r, t);
    }
    void EndBlending(TTeeBlend* b) override {
        Note("unblend");
        TTeeCanvas3D::EndBlending(b);
    }

private:
    static String Z(int z0, int z1) { return IntToStr(z0) + ".." + IntToStr(z1); }
    String Colour() { return " #" + Hex(Brush()->GetColor()); }
    // A counter rather than a flag, because nested primitives can nest again: with depths 1, 2, 1,
    // 0 the log opens only after the outermost one returns. The catch lowers it on a failure too;
    // a depth stuck above zero would silence the canvas for good.
    template <class F> void Nested(F f) {
        ++Depth;
        try {
            f();
        } catch (...) {
            --Depth;
            throw;
        }
        --Depth;
    }
    int Depth = 0;
};

// A series of the family whose pointers go into the canvas' log.
template <class S> class TLogged : public S {
public:
    using S::S;
    TLineLogCanvas* LogTo = nullptr;
    void DrawPointer(int x, int y, TColor colour, int valueIndex) override {
        // Without a canvas to log to, the series draws its pointer as usual.
        if (!LogTo) return S::DrawPointer(x, y, colour, valueIndex);
        LogTo->Note("pointer " + IntToStr(valueIndex) + " " + Pt(x, y));
        // The pointer's own shapes stay out of the log.
        const bool logging = LogTo->Logging;
        // Depth is private to the canvas, so the public switch is used here, and its earlier state
        // is put back afterwards.
        LogTo->Logging = false;
        S::DrawPointer(x, y, colour, valueIndex);
        LogTo->Logging = logging;
    }
};

// The 3-D point tests' chart (walls take no room, invalidations counted) that counts its
// drawing passes too.
class TLineChart : public TPointChart {
public:
    using TPointChart::TPointChart;
    int Draws = 0;
    // Counts each pass before drawing it, so a test can tell whether a change caused a repaint.
    void InternalDraw(const TRect& bounds) override {
        ++Draws;
        TPointChart::InternalDraw(bounds);
    }
};

// Fixture that replaces the engine tests' chart with a flat one and gives it the logging canvas.
// Derived fixtures install their own canvas after this SetUp and must set Canvas to it, because
// New and LogDrawing go through that pointer.
class LineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The inherited SetUp has already made a chart; it is removed before Chart is pointed at
        // its replacement. Chart and Lines then name the same object, and Lines gives access to
        // Draws.
        Chart->Free();
        Chart = Lines = PlaceChart<TLineChart>(Form, {.Chart = {400, 300}, .Bevel = false, .Color = clWhite});
        Form->SetBounds(0, 0, 500, 400);
        Canvas = new TLineLogCanvas;
        Chart->SetInternalCanvas(Canvas);
        Chart->SetAxisVisible(false);
        Chart->SetView3D(false);
        Chart->GetView3DOptions()->SetOrthogonal(false);
        // Fixed ranges stop the axes from following the data, so adding a point does not move the
        // others.
        Chart->BottomAxis()->SetMinMax(0, 10);
        Chart->LeftAxis()->SetMinMax(0, 100);
    }
    // A series in the chart whose drawing (and only that) the canvas logs.
    template <class S = TLineSeries> TLogged<S>* New() {
        // LogTo takes the canvas in use at this moment, so a test that changes canvases has to do
        // it before making its series.
        auto* s = NewSeries<TLogged<S>>();
        s->LogTo = Canvas;
        LogDrawing(s);
        return s;
    }
    // Takes over both drawing events of the series; a test that assigns its own handler there
    // loses the logging. The handlers look up Canvas when they run, not when they are set.
    void LogDrawing(TChartSeries* s) {
        s->BeforeDrawValues = [this](TObject*) {
            // The log starts anew each time a series is drawn, so after a repaint, or with several
            // such series, it holds only the last one drawn.
            Canvas->Log.clear();
            Canvas->Logging = true;
        };
        s->AfterDrawValues = [this](TObject*) { Canvas->Logging = false; };
    }
    std::unique_ptr<TBitmap> Paint() { return Snapshot(); }
    static TPoint At(TChartSeries* s, int i) { return {s->CalcXPos(i), s->CalcYPos(i)}; }
    // Builds the text that Line writes, as PointerOf does for DrawPointer, so the formats have to
    // change together.
    static String LineOf(TChartSeries* s, int from, int to) { return "line " + Pt(At(s, from)) + " " + Pt(At(s, to)); }
    static String PointerOf(TChartSeries* s, int i) { return "pointer " + IntToStr(i) + " " + Pt(At(s, i)); }
    // As a member it is set up before SetUp runs and lasts until after TearDown, so the chart is
    // both made and removed under the test font.
    TTestFontScope TestFont;
    TLineChart* Lines = nullptr;
    TLineLogCanvas* Canvas = nullptr;
};

// Draws each line of a run with its own LineTo, as the lines come.
class TLineByLineCanvas : public TTeeCanvas3D {
public:
    // Skips the TTeeCanvas3D way of drawing a run, so that a picture made with it can be compared
    // with one made point by point.
    void LinesTo(const TPoint* points, int count) override { TCanvas3D::LinesTo(points, count); }
};
