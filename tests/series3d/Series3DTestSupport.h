/*
 * Drives a real chart paint and keeps a record of what the series asked the canvas to do.
 * Series3DTest builds the chart, installs the recording canvas and creates series on the chart.
 * Paint then leads to TSurfaceChart::InternalDraw, which fixes the plot, sets the axis ranges from
 * the first active series, runs the BeforeSeries hook and draws the series. The canvas overrides
 * log or count a call and then forward it, so pixels and logs describe the same paint. Logs add up
 * over paints until ClearLog is called.
 */
#pragma once
// Shared set-up of the 3-D series tests: a chart that lays out its axes for the series'
// extents and draws the surfaces in it (no walls, no axes), a canvas that logs the cells'
// planes and still draws them, and a surface that logs the cells it is asked for.

#include <gtest/gtest.h>

#include <functional>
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
    using TTeeCanvas3D::Arrow;
    using TTeeCanvas3D::Calculate3DPosition;
    using TTeeCanvas3D::Cube;
    using TTeeCanvas3D::MoveTo3D;
    using TTeeCanvas3D::LineTo3D;
    // The solids: 'C'ube, c'Y'linder, co'N'e, 'P'yramid, 'A'rrow, with their arguments.
    struct Solid {
        char Kind;
        std::vector<int> Args;
        TColor Brush;
        // Copied from the canvas at the time of the call, so a test can see which side count was
        // in force for each solid.
        int CylinderSides;
    };
    std::vector<Solid> Solids;
    // MoveTo3D ('M') and LineTo3D ('L').
    struct Move {
        char Kind;
        int X, Y, Z;
    };
    std::vector<Move> Moves;
    struct Polygon3DCall {
        std::vector<TPoint3D> P;
        TColor Brush;
        TBrushStyle Style;
    };
    std::vector<Polygon3DCall> Polygons3D;
    std::vector<std::vector<TPoint>> Polygons;
    int Projections = 0;
    bool ThrowOnCylinder = false;
    // The parameters come as left, right, top, bottom but are logged as left, top, right, bottom,
    // the order used for the other box-shaped solids. Cube(1, 5, 2, 8, 0, 9) is stored as {1, 2,
    // 5, 8, 0, 9}.
    void Cube(int l, int r, int t, int b, int z0, int z1, bool dark) override {
        Solids.push_back({'C', {l, t, r, b, z0, z1}, Brush()->GetColor(), TeeNumCylinderSides});
        TTeeCanvas3D::Cube(l, r, t, b, z0, z1, dark);
    }
    void Cylinder(bool v, int l, int t, int r, int b, int z0, int z1, bool dark) override {
        Solids.push_back({'Y', {l, t, r, b, z0, z1}, Brush()->GetColor(), TeeNumCylinderSides});
        // Thrown after logging and before drawing, so the failed call is still found in Solids
        // though nothing was painted for it. This lets a test check what a series does when
        // drawing breaks off.
        if (ThrowOnCylinder) throw Exception("cylinder");
        TTeeCanvas3D::Cylinder(v, l, t, r, b, z0, z1, dark);
    }
    void Cone(bool v, int l, int t, int r, int b, int z0, int z1, bool dark, int percent) override {
        Solids.push_back({'N', {l, t, r, b, z0, z1}, Brush()->GetColor(), TeeNumCylinderSides});
        TTeeCanvas3D::Cone(v, l, t, r, b, z0, z1, dark, percent);
    }
    void Pyramid(bool v, int l, int t, int r, int b, int z0, int z1, bool dark) override {
        Solids.push_back({'P', {l, t, r, b, z0, z1}, Brush()->GetColor(), TeeNumCylinderSides});
        TTeeCanvas3D::Pyramid(v, l, t, r, b, z0, z1, dark);
    }
    // Seven arguments are stored here, against six for the other solids. The filled flag and the
    // body value are forwarded but not logged.
    void Arrow(bool filled, const TPoint& from, const TPoint& to, int width, int head, int z, double body) override {
        Solids.push_back({'A', {from.X, from.Y, to.X, to.Y, width, head, z}, Brush()->GetColor(), TeeNumCylinderSides});
        TTeeCanvas3D::Arrow(filled, from, to, width, head, z, body);
    }
    void MoveTo3D(int x, int y, int z) override {
        Moves.push_back({'M', x, y, z});
        TTeeCanvas3D::MoveTo3D(x, y, z);
    }
    void LineTo3D(int x, int y, int z) override {
        Moves.push_back({'L', x, y, z});
        TTeeCanvas3D::LineTo3D(x, y, z);
    }
    void Polygon3D(const TPoint3D* p, int high) override {
        // The argument high is the last index, not a count, hence the + 1: high = 3 copies four
        // points. The points are copied because the caller's array need not outlive the call.
        Polygons3D.push_back({{p, p + high + 1}, Brush()->GetColor(), Brush()->GetStyle()});
        TTeeCanvas3D::Polygon3D(p, high);
    }
    TPoint Calculate3DPosition(int x, int y, int z) override {
        ++Projections;
        return TTeeCanvas3D::Calculate3DPosition(x, y, z);
    }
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
    std::vector<std::vector<TPoint>> PanelPoints;
    int RowLines = 0;  // LineWithZ
    int VertLines = 0;
    int BlendsBegun = 0;
    int BlendsEnded = 0;

    void PlaneFour3D(const TPoint* p, int z0, int z1) override {
        // Brush and pen are read before forwarding, so the entry holds the colours the caller had
        // set, whatever the drawing below does to them.
        Planes.push_back({{p[0], p[1], p[2], p[3]}, z0, z1, Brush()->GetColor(), Brush()->GetStyle(), Pen()->GetColor()});
        TTeeCanvas3D::PlaneFour3D(p, z0, z1);
    }
    void PlaneWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, int z) override {
        ++Panels;
        PanelPoints.push_back({p0, p1, p2, p3});
        TTeeCanvas3D::PlaneWithZ(p0, p1, p2, p3, z);
    }
    using TTeeCanvas3D::LineWithZ;
    void LineWithZ(int x0, int y0, int x1, int y1, int z) override {
        ++RowLines;
        TTeeCanvas3D::LineWithZ(x0, y0, x1, y1, z);
    }
    struct Line {
        char Kind;  // 'V'ertical, 'H'orizontal, 'Z' depth
        // The meaning depends on Kind: 'V' holds x, top, bottom, z; 'H' holds left, right, y, z;
        // 'Z' holds x, y, z0, z1.
        int A, B, C, D;
    };
    std::vector<Line> Lines;
    struct Box {
        char Kind;  // 'W' RectangleWithZ, 'Y' RectangleY, 'Z' RectangleZ
        TRect R;
        int Z0, Z1;
        TColor Brush;
    };
    std::vector<Box> Boxes;
    void HorizLine3D(int left, int right, int y, int z) override {
        Lines.push_back({'H', left, right, y, z});
        TTeeCanvas3D::HorizLine3D(left, right, y, z);
    }
    void ZLine3D(int x, int y, int z0, int z1) override {
        Lines.push_back({'Z', x, y, z0, z1});
        TTeeCanvas3D::ZLine3D(x, y, z0, z1);
    }
    void RectangleWithZ(const TRect& r, int z) override {
        Boxes.push_back({'W', r, z, z, Brush()->GetColor()});
        TTeeCanvas3D::RectangleWithZ(r, z);
    }
    void RectangleY(int left, int top, int right, int z0, int z1) override {
        // A horizontal plane has no height, so the rectangle is stored with Top equal to Bottom,
        // and R.Top gives its vertical position.
        Boxes.push_back({'Y', {left, top, right, top}, z0, z1, Brush()->GetColor()});
        TTeeCanvas3D::RectangleY(left, top, right, z0, z1);
    }
    void RectangleZ(int left, int top, int bottom, int z0, int z1) override {
        // An upright plane running in depth has no width, so Left equals Right here.
        Boxes.push_back({'Z', {left, top, left, bottom}, z0, z1, Brush()->GetColor()});
        TTeeCanvas3D::RectangleZ(left, top, bottom, z0, z1);
    }
    void VertLine3D(int x, int top, int bottom, int z) override {
        // Logged in Lines and also counted in VertLines, so a test can use either one.
        Lines.push_back({'V', x, top, bottom, z});
        ++VertLines;
        TTeeCanvas3D::VertLine3D(x, top, bottom, z);
    }
    void SetPixel3D(int x, int y, int z, TColor c) override {
        Pixels.push_back({x, y, z, c});
        TTeeCanvas3D::SetPixel3D(x, y, z, c);
    }
    void PolygonsFour(const TPoint* p, const TColor* colours, int count) override {
        // Names the TCanvas3D version, unlike the other overrides, which forward to TTeeCanvas3D.
        // Batches of four-point polygons thus take that class's route, and the call itself is not
        // logged.
        TCanvas3D::PolygonsFour(p, colours, count);
    }
    void Polygon(const TPoint* p, int high) override {
        ++PolygonCount;
        Polygons.push_back({p, p + high + 1});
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
    // Empties every log and counter but leaves ThrowOnCylinder alone, since that is a setting of
    // the test and not a result.
    void ClearLog() {
        Planes.clear();
        Pixels.clear();
        PanelPoints.clear();
        Solids.clear();
        Moves.clear();
        Polygons3D.clear();
        Polygons.clear();
        Projections = 0;
        Lines.clear();
        Boxes.clear();
        PolygonCount = BlendsBegun = BlendsEnded = Panels = VertLines = RowLines = 0;
    }
};

class TLoggingSurface : public TSurfaceSeries {
public:
    using TSurfaceSeries::TSurfaceSeries;
    struct Cell {
        int X, Z, StepX, StepZ;
        // Compares position and steps together, so a whole list of cells can be checked against an
        // expected one.
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> Cells;
    void DrawCell(TSurfacePass& pass, int x, int z) override {
        Cells.push_back({x, z, pass.CellXStep, pass.CellZStep});
        TSurfaceSeries::DrawCell(pass, x, z);
    }
    // Collapses runs of equal X without sorting or removing later repeats. Cells with X 1, 1, 2,
    // 2, 1 give 1, 2, 1, so the result shows the order in which columns were drawn and any return
    // to an earlier one.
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
    // A fixed plot of 320 by 240 pixels, which keeps positions independent of titles, legends and
    // axis labels.
    TRect Plot{40, 30, 360, 270};
    int Depth = 100;
    // Painted under the series when set.
    TColor Back = clNone;
    // Run once the axes are laid out, before the series draw: a zoom, a clip.
    std::function<void()> BeforeSeries;
    void InternalDraw(const TRect& bounds) override {
        if (Back != clNone) {
            Canvas()->Brush()->SetStyle(bsSolid);
            Canvas()->Brush()->SetColor(Back);
            Canvas()->FillRect(bounds);
        }
        ChartRect = Plot;
        ChartWidth = Plot.Right - Plot.Left;
        ChartHeight = Plot.Bottom - Plot.Top;
        // In 2-D the depth is zero, whatever Depth holds.
        Width3D = GetView3D() ? Depth : 0;
        MaxZOrder = 0;
        CalcInvertedRotation();
        std::vector<TCustom3DSeries*> series;
        // Series of other kinds and inactive ones are left out without notice, so they neither
        // draw nor affect the axes.
        for (int i = 0; i < SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCustom3DSeries*>(GetSeries(i)); s && s->GetActive()) series.push_back(s);
        // Every series finishes this step before the first one gets its Z order, and all depths
        // are set before any axis is laid out.
        for (TCustom3DSeries* s : series) s->DoBeforeDrawChart();
        for (TCustom3DSeries* s : series) {
            s->CalcZOrder();
            s->CalcDepthPositions();
        }
        // Only the first active series sets the ranges; later ones are drawn on its axes even if
        // they reach beyond them. If it has no points, the axes keep the ranges they had.
        if (!series.empty() && series[0]->Count() > 0) {
            TCustom3DSeries* s = series[0];
            LayOut(BottomAxis(), s->MinXValue(), s->MaxXValue());
            LayOut(LeftAxis(), s->MinYValue(), s->MaxYValue());
            LayOut(DepthAxis(), s->MinZValue(), s->MaxZValue());
        }
        if (GetView3D()) Canvas()->Projection(Width3D, bounds, ChartRect);
        if (BeforeSeries) BeforeSeries();
        for (TCustom3DSeries* s : series) {
            s->CalcFirstLastVisibleIndex();
            s->DrawAllValues();
        }
    }

private:
    static void LayOut(TChartAxis* a, double mn, double mx) {
        a->InternalCalcPositions();
        // Equal ends would give a range of zero length, so the upper one is raised by 1: a series
        // lying wholly at 5 gets the range 5 to 6.
        a->SetMinMax(mn, mx == mn ? mn + 1 : mx);
        a->AdjustMaxMin();
    }
};

class Series3DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Form->SetBounds(0, 0, 500, 400);
        Surface = PlaceChart<TSurfaceChart>(Form, {.Chart = {400, 300}, .Bevel = false, .Color = clWhite});
        Recorder = new TCellRecordingCanvas;
        // From here on the chart draws through the recorder, so the fixture's pointer and the
        // chart's canvas are the same object.
        Surface->SetInternalCanvas(Recorder);
        Surface->GetView3DOptions()->SetOrthogonal(false);
    }
    // The form is passed as owner, and setting the parent chart adds the series to the paint. The
    // order of these calls matters, as the first active series sets the axes.
    template <class S = TLoggingSurface> S* NewSurface() {
        auto* s = new S(Form);
        s->SetParentChart(Surface);
        return s;
    }
    // A grid of numX x numZ points at X = 1..numX, Z = 1..numZ with the given height.
    template <class F> static void FillGrid(TCustom3DGridSeries* s, int numX, int numZ, F height) {
        // Z runs fastest, so in an empty series point (x, z) is added as number (x - 1) * numZ + z
        // - 1. With numZ = 4, point (2, 3) is number 6.
        for (int x = 1; x <= numX; ++x)
            for (int z = 1; z <= numZ; ++z) s->AddXYZ(x, height(x, z), z);
    }
    // The caller owns the bitmap. Painting also lays out the axes, so pixel positions asked of a
    // series or an axis afterwards are those of the latest paint.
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
    // A test that installs another canvas must point this at it, or it will read the logs of a
    // canvas no longer in use.
    TCellRecordingCanvas* Recorder = nullptr;
};
