/*
 * Extends the line tests' logging canvas and fixture for bar series. A drawing call enters an
 * override, which counts it, writes one line with its arguments and then runs the inherited
 * drawing with the log switched off, so a solid appears once however many lines and polygons it is
 * made of. The fixture puts this canvas in place of the one the line fixture installed, and its
 * series switch the log on only while their values are drawn.
 */
#pragma once
// Shared set-up of the bar series tests: the line family's 400 x 300 chart and log canvas,
// with the solids, ellipses, arrows, frames and tick lines bars draw logged too (each as one
// call, what it draws inside left out).

#include "Series2DTestSupport.h"

class TBarLogCanvas : public TLineLogCanvas {
public:
    using TLineLogCanvas::Arrow;
    using TLineLogCanvas::Cube;
    using TLineLogCanvas::Ellipse;
    using TLineLogCanvas::EllipseWithZ;
    using TLineLogCanvas::Polygon;
    using TLineLogCanvas::Rectangle;
    // Every call of the kinds below, logged or not.
    int Solids = 0;

    // The parameters come as left, right, top, bottom, but the log holds the two corners, left,top
    // and right,bottom, as for the other solids.
    void Cube(int left, int right, int top, int bottom, int z0, int z1, bool dark) override {
        Solid("cube " + Pt(left, top) + " " + Pt(right, bottom) + Zs(z0, z1) + Dark(dark),
              [&] { TLineLogCanvas::Cube(left, right, top, bottom, z0, z1, dark); });
    }
    void Pyramid(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark) override {
        Solid(String("pyramid ") + (vertical ? "v " : "h ") + Pt(left, top) + " " + Pt(right, bottom) + Zs(z0, z1) +
                  Dark(dark),
              [&] { TLineLogCanvas::Pyramid(vertical, left, top, right, bottom, z0, z1, dark); });
    }
    // The number of sides comes from TeeNumCylinderSides at the moment of the call, so a test can
    // see which setting was in force.
    void Cylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark) override {
        Solid(String("cylinder ") + (vertical ? "v " : "h ") + Pt(left, top) + " " + Pt(right, bottom) + Zs(z0, z1) +
                  Dark(dark) + " sides " + IntToStr(TeeNumCylinderSides),
              [&] {
                  // The throw happens inside the drawing step, after the call was counted and
                  // logged and while the log is off, so it also exercises the restoring in Solid.
                  if (ThrowInCylinder) throw Exception("cylinder");
                  TLineLogCanvas::Cylinder(vertical, left, top, right, bottom, z0, z1, dark);
              });
    }
    void Cone(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark, int percent) override {
        Solid(String("cone ") + (vertical ? "v " : "h ") + Pt(left, top) + " " + Pt(right, bottom) + Zs(z0, z1) +
                  Dark(dark) + " " + IntToStr(percent),
              [&] { TLineLogCanvas::Cone(vertical, left, top, right, bottom, z0, z1, dark, percent); });
    }
    void EllipseWithZ(int left, int top, int right, int bottom, int z) override {
        Solid("ellipsez " + Pt(left, top) + " " + Pt(right, bottom) + " " + IntToStr(z),
              [&] { TLineLogCanvas::EllipseWithZ(left, top, right, bottom, z); });
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        Solid("ellipse " + Pt(left, top) + " " + Pt(right, bottom), [&] { TLineLogCanvas::Ellipse(left, top, right, bottom); });
    }
    // Only a hollow arrow is marked; a filled one has no word for it. The body argument is passed
    // on but not logged.
    void Arrow(bool filled, const TPoint& from, const TPoint& to, int width, int head, int z, double body) override {
        Solid(String("arrow ") + (filled ? "" : "hollow ") + Pt(from) + " " + Pt(to) + " " + IntToStr(width) + " " +
                  IntToStr(head) + " " + IntToStr(z),
              [&] { TLineLogCanvas::Arrow(filled, from, to, width, head, z, body); });
    }
    // high is the index of the last point, not the count: with high 2 three points are logged.
    void PolygonWithZ(const TPoint* p, int high, int z) override {
        String s = "polygonz";
        for (int i = 0; i <= high; ++i) s += " " + Pt(p[i]);
        Solid(s + " " + IntToStr(z), [&] { TLineLogCanvas::PolygonWithZ(p, high, z); });
    }
    void HorizLine3D(int left, int right, int y, int z) override {
        Solid("hline3d " + Pt(left, y) + " " + Pt(right, y) + " " + IntToStr(z),
              [&] { TLineLogCanvas::HorizLine3D(left, right, y, z); });
    }
    void VertLine3D(int x, int top, int bottom, int z) override {
        Solid("vline3d " + Pt(x, top) + " " + Pt(x, bottom) + " " + IntToStr(z),
              [&] { TLineLogCanvas::VertLine3D(x, top, bottom, z); });
    }
    void ZLine3D(int x, int y, int z0, int z1) override {
        Solid("zline " + Pt(x, y) + Zs(z0, z1), [&] { TLineLogCanvas::ZLine3D(x, y, z0, z1); });
    }
    // The rectangle is passed by reference, so its corners are put into the text before the
    // inherited call gets a chance to change them.
    void Frame3D(TRect& r, TColor top, TColor bottom, int width) override {
        Solid("frame " + Pt(r.Left, r.Top) + " " + Pt(r.Right, r.Bottom) + " #" + Hex(top) + " #" + Hex(bottom) + " " +
                  IntToStr(width),
              [&] { TLineLogCanvas::Frame3D(r, top, bottom, width); });
    }
    bool ThrowInCylinder = false;

private:
    // Starts with a blank so that it can be appended directly: 0 and 20 give " 0..20".
    static String Zs(int z0, int z1) { return " " + IntToStr(z0) + ".." + IntToStr(z1); }
    static String Dark(bool dark) { return dark ? " dark" : ""; }
    // Logs the call and keeps what it draws inside out of the log.
    template <class F> void Solid(const String& s, F f) {
        // Counts before looking at Logging, so calls outside the logged drawing, and solids drawn
        // from within another solid, count too.
        ++Solids;
        Note(s);
        // The previous state is put back rather than simply true: a solid inside another, or one
        // drawn outside the logged phase, must leave the log off.
        const bool logging = Logging;
        Logging = false;
        try {
            f();
        } catch (...) {
            // Without this an exception from the drawing would leave the log off for the calls
            // that follow it.
            Logging = logging;
            throw;
        }
        Logging = logging;
    }
};

class BarTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        // Must follow the inherited SetUp, which creates the chart and installs its own canvas.
        // Canvas and Bars are the same object; the first is what LogDrawing uses, the second gives
        // access to Solids and ThrowInCylinder.
        Canvas = Bars = new TBarLogCanvas;
        Chart->SetInternalCanvas(Canvas);
    }
    // Unlike New, this does not wrap the series in TLogged, so no "pointer" lines are written for
    // it.
    template <class S = TBarSeries> S* NewBar() {
        auto* s = NewSeries<S>();
        LogDrawing(s);
        return s;
    }
    // A bar series with the given values at X 0, 1, 2 ...
    template <class S = TBarSeries> S* NewBar(std::initializer_list<double> values) {
        S* s = NewBar<S>();
        for (double v : values) s->Add(v);
        return s;
    }
    TBarLogCanvas* Bars = nullptr;
};
