#pragma once
// Shared set-up of the 3-D series tests: a chart that lays out its axes for the series'
// extents and draws the surfaces in it (no walls, no axes), a canvas that logs the cells'
// planes and still draws them, and a surface that logs the cells it is asked for.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../engine/EngineTestSupport.h"
#include "Sources/ReZadozu/Blend.h"
#include "Sources/TeeSurfa.h"
#include "platform/graphics/Bitmap.h"

class TCellRecordingCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::Polygon;
    using TTeeCanvas3D::PlaneWithZ;
    struct Plane {
        TPoint P[4];
        int Z0, Z1;
        TColor Brush;
        TBrushStyle Style;
        TColor Pen;
    };
    struct Pixel {
        int X, Y, Z;
        TColor Color;
    };
    std::vector<Plane> Planes;
    std::vector<Pixel> Pixels;
    int PolygonCount = 0;
    int Panels = 0;  // PlaneWithZ: water-fall panels
    int VertLines = 0;
    int BlendsBegun = 0;
    int BlendsEnded = 0;

    void PlaneFour3D(const TPoint* p, int z0, int z1) override {
        Planes.push_back({{p[0], p[1], p[2], p[3]}, z0, z1, Brush()->GetColor(), Brush()->GetStyle(), Pen()->GetColor()});
        TTeeCanvas3D::PlaneFour3D(p, z0, z1);
    }
    void PlaneWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, int z) override {
        ++Panels;
        TTeeCanvas3D::PlaneWithZ(p0, p1, p2, p3, z);
    }
    void VertLine3D(int x, int top, int bottom, int z) override {
        ++VertLines;
        TTeeCanvas3D::VertLine3D(x, top, bottom, z);
    }
    void SetPixel3D(int x, int y, int z, TColor c) override {
        Pixels.push_back({x, y, z, c});
        TTeeCanvas3D::SetPixel3D(x, y, z, c);
    }
    void Polygon(const TPoint* p, int high) override {
        ++PolygonCount;
        TTeeCanvas3D::Polygon(p, high);
    }
    TTeeBlend* BeginBlending(const TRect& r, TTeeTransparency t) override {
        ++BlendsBegun;
        return TTeeCanvas3D::BeginBlending(r, t);
    }
    void EndBlending(TTeeBlend* b) override {
        ++BlendsEnded;
        TTeeCanvas3D::EndBlending(b);
    }
    void ClearLog() {
        Planes.clear();
        Pixels.clear();
        PolygonCount = BlendsBegun = BlendsEnded = Panels = VertLines = 0;
    }
};

class TLoggingSurface : public TSurfaceSeries {
public:
    using TSurfaceSeries::TSurfaceSeries;
    struct Cell {
        int X, Z, StepX, StepZ;
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> Cells;
    void DrawCell(TSurfacePass& pass, int x, int z) override {
        Cells.push_back({x, z, pass.CellXStep, pass.CellZStep});
        TSurfaceSeries::DrawCell(pass, x, z);
    }
    std::vector<int> Columns() const {
        std::vector<int> c;
        for (const Cell& cell : Cells)
            if (c.empty() || c.back() != cell.X) c.push_back(cell.X);
        return c;
    }
};

class TSurfaceChart : public TTestChart {
public:
    using TTestChart::TTestChart;
    TRect Plot{40, 30, 360, 270};
    int Depth = 100;
    void InternalDraw(const TRect& bounds) override {
        ChartRect = Plot;
        ChartWidth = Plot.Right - Plot.Left;
        ChartHeight = Plot.Bottom - Plot.Top;
        Width3D = GetView3D() ? Depth : 0;
        MaxZOrder = 0;
        CalcInvertedRotation();
        std::vector<TCustom3DSeries*> series;
        for (int i = 0; i < SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCustom3DSeries*>(GetSeries(i)); s && s->GetActive()) series.push_back(s);
        for (TCustom3DSeries* s : series) s->DoBeforeDrawChart();
        for (TCustom3DSeries* s : series) {
            s->CalcZOrder();
            s->CalcDepthPositions();
        }
        if (!series.empty() && series[0]->Count() > 0) {
            TCustom3DSeries* s = series[0];
            LayOut(BottomAxis(), s->XValues()->MinValue(), s->XValues()->MaxValue());
            LayOut(LeftAxis(), s->YValues()->MinValue(), s->YValues()->MaxValue());
            LayOut(DepthAxis(), s->ZValues()->MinValue(), s->ZValues()->MaxValue());
        }
        if (GetView3D()) Canvas()->Projection(Width3D, bounds, ChartRect);
        for (TCustom3DSeries* s : series)
            if (auto* surface = dynamic_cast<TSurfaceSeries*>(s)) surface->DrawAllValues();
    }

private:
    static void LayOut(TChartAxis* a, double mn, double mx) {
        a->InternalCalcPositions();
        a->SetMinMax(mn, mx == mn ? mn + 1 : mx);
        a->AdjustMaxMin();
    }
};

class Series3DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Form->SetBounds(0, 0, 500, 400);
        Surface = new TSurfaceChart(Form);
        Surface->SetParent(Form);
        Surface->SetBounds(0, 0, 400, 300);
        Surface->SetBevelOuter(bvNone);
        Surface->SetColor(clWhite);
        Recorder = new TCellRecordingCanvas;
        Surface->SetInternalCanvas(Recorder);
        Surface->GetView3DOptions()->SetOrthogonal(false);
    }
    template <class S = TLoggingSurface> S* NewSurface() {
        auto* s = new S(Form);
        s->SetParentChart(Surface);
        return s;
    }
    // A grid of numX x numZ points at X = 1..numX, Z = 1..numZ with the given height.
    template <class F> static void FillGrid(TCustom3DGridSeries* s, int numX, int numZ, F height) {
        for (int x = 1; x <= numX; ++x)
            for (int z = 1; z <= numZ; ++z) s->AddXYZ(x, height(x, z), z);
    }
    std::unique_ptr<TBitmap> Paint() {
        return std::unique_ptr<TBitmap>(Surface->TeeCreateBitmap(clWhite, Surface->GetRectangle(), pf24bit));
    }
    void SetView(int rotation, int elevation, int perspective) {
        TView3DOptions* v = Surface->GetView3DOptions();
        v->SetRotation(rotation);
        v->SetElevation(elevation);
        v->SetPerspective(perspective);
    }
    TSurfaceChart* Surface = nullptr;
    TCellRecordingCanvas* Recorder = nullptr;
};
