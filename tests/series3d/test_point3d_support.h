#pragma once
// Shared set-up of the 3-D point series tests: a canvas that writes the calls a point series
// makes into a log (and still draws them), and a chart of the form with hidden axes whose
// drawing pass fills the log with one series' drawing only.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "Sources/TeePoin3.h"
#include "platform/graphics/Bitmap.h"

class TPointLogCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Rectangle;
    bool Logging = false;
    std::vector<String> Log;
    // The pen of each logged line.
    std::vector<TColor> LinePens;

    void MoveTo3D(int x, int y, int z) override {
        Note("move " + Xyz(x, y, z));
        TTeeCanvas3D::MoveTo3D(x, y, z);
    }
    void LineTo3D(int x, int y, int z) override {
        if (Logging) LinePens.push_back(Pen()->GetColor());
        Note("line " + Xyz(x, y, z));
        TTeeCanvas3D::LineTo3D(x, y, z);
    }
    void Cube(int left, int right, int top, int bottom, int z0, int z1, bool dark) override {
        Note("cube " + Xyz(left, top, z0) + " " + Xyz(right, bottom, z1));
        TTeeCanvas3D::Cube(left, right, top, bottom, z0, z1, dark);
    }
    void SetPixel3D(int x, int y, int z, TColor c) override {
        Note("pixel " + Xyz(x, y, z));
        TTeeCanvas3D::SetPixel3D(x, y, z, c);
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        Note("rect " + IntToStr(left) + "," + IntToStr(top) + " " + IntToStr(right) + "," + IntToStr(bottom));
        TTeeCanvas3D::Rectangle(left, top, right, bottom);
    }
    static String Xyz(int x, int y, int z) { return IntToStr(x) + "," + IntToStr(y) + "," + IntToStr(z); }

private:
    void Note(const String& s) {
        if (Logging) Log.push_back(s);
    }
};

// Walls take no room, but the chart's depth is worked out as a chart control would.
class TPointChart : public TTestChart {
public:
    using TTestChart::TTestChart;
    int Invalidations = 0;
    void Invalidate() override {
        ++Invalidations;
        TTestChart::Invalidate();
    }
    void CalcWallsRect() override {
        ReCalcWidthHeight();
        CalcSize3DWalls();
    }
};

class Point3DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Chart->Free();
        Chart = PlaceChart<TPointChart>(Form, {.Chart = {400, 300}, .Bevel = false, .Color = clWhite});
        Form->SetBounds(0, 0, 500, 400);
        Canvas = new TPointLogCanvas;
        Chart->SetInternalCanvas(Canvas);
        Chart->SetAxisVisible(false);
        Chart->GetView3DOptions()->SetOrthogonal(false);
        for (TChartAxis* a : {static_cast<TChartAxis*>(Chart->BottomAxis()), static_cast<TChartAxis*>(Chart->LeftAxis()),
                              static_cast<TChartAxis*>(Chart->DepthAxis())})
            a->SetMinMax(0, 10);
    }
    // A series in the chart whose drawing (and only that) the canvas logs.
    TPoint3DSeries* NewPoints() {
        auto* s = NewSeries<TPoint3DSeries>();
        s->BeforeDrawValues = [this](TObject*) {
            Canvas->Log.clear();
            Canvas->LinePens.clear();
            Canvas->Logging = true;
        };
        s->AfterDrawValues = [this](TObject*) { Canvas->Logging = false; };
        return s;
    }
    std::unique_ptr<TBitmap> Paint() { return Snapshot(); }
    // What the last pass computed for point i.
    static TPoint At(TPoint3DSeries* s, int i) { return {s->CalcXPos(i), s->CalcYPos(i)}; }
    // The log entries of a point drawn as a default pointer at depth z (half depth 1).
    static String CubeOf(TPoint3DSeries* s, int i) {
        const TPoint p = At(s, i);
        const int z = s->CalcZPos(i), h = s->GetPointer()->GetHorizSize(), v = s->GetPointer()->GetVertSize();
        return "cube " + TPointLogCanvas::Xyz(p.X - h, p.Y - v, z - 1) + " " + TPointLogCanvas::Xyz(p.X + h, p.Y + v, z + 1);
    }
    static String Move(TPoint3DSeries* s, int i) {
        return "move " + TPointLogCanvas::Xyz(At(s, i).X, At(s, i).Y, s->CalcZPos(i));
    }
    static String Line(TPoint3DSeries* s, int i) {
        return "line " + TPointLogCanvas::Xyz(At(s, i).X, At(s, i).Y, s->CalcZPos(i));
    }
    TPointLogCanvas* Canvas = nullptr;
};
