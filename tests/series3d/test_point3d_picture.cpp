// Pixels of 3-D point series drawn by the chart's own pass under several views: the pointer
// of every point at its projected position in the point's colour, the line between two points
// at their depths in the line pen's colour, and nothing of a skipped point.
#include <cmath>
#include <cstdlib>
#include <functional>

#include "test_point3d_support.h"
#include "Sources/Chart.h"
#include "Sources/TeeSurfa.h"
#include "platform/graphics/Png.h"
#include "tests/support/FormChart.h"
#include "tests/support/PixelDifferences.h"

namespace {

bool Near(TBitmap& b, TPoint p, TColor c, int radius = 1) {
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (b.PixelColor(p.X + dx, p.Y + dy) == c) return true;
    return false;
}

TEST_F(Point3DTest, PointersAndLinesLandWhereTheViewProjectsThem) {
    Canvas->Logging = false;
    auto* s = NewSeries<TPoint3DSeries>();
    s->SetSeriesColor(clRed);
    s->GetLinePen()->SetColor(clBlue);
    s->GetPointer()->SetDraw3D(false);
    s->GetPointer()->GetPen()->Hide();
    s->GetPointer()->SetSize(3);
    Chart->Set3DPercent(60);
    // Small enough to keep every point inside the picture at every view.
    Chart->GetView3DOptions()->SetZoom(60);
    const double xyz[4][3] = {{1, 1, 1}, {9, 8, 2}, {5, 5, 5}, {2, 7, 9}};
    for (const auto& p : xyz) s->AddXYZ(p[0], p[1], p[2]);
    s->SetValueColor(2, clNone);
    const char* dir = std::getenv("WT_POINT3D_PICTURES");
    struct View {
        int Rotation, Elevation;
    } views[] = {{345, 345}, {330, 300}, {200, 340}, {20, 330}};
    for (const View& v : views) {
        Chart->GetView3DOptions()->SetRotation(v.Rotation);
        Chart->GetView3DOptions()->SetElevation(v.Elevation);
        auto bmp = Paint();
        TCanvas3D* c = Chart->Canvas();
        auto screen = [&](int i, int z) { return c->Calculate3DPosition(At(s, i).X, At(s, i).Y, z); };
        // Lines end at the centres and are drawn after the pointers.
        for (int i : {0, 1, 3}) EXPECT_TRUE(Near(*bmp, screen(i, s->CalcZPos(i) - 1), clRed)) << v.Rotation << " point " << i;
        // The skipped point leaves a hole where the line does not pass.
        const TPoint hole = screen(2, s->CalcZPos(2));
        EXPECT_FALSE(Near(*bmp, hole, clRed, 0)) << v.Rotation;
        // Lines 0-1 and 1-3 (bridging 2), each from depth to depth.
        for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 3}}) {
            const TPoint pa = screen(a, s->CalcZPos(a)), pb = screen(b, s->CalcZPos(b));
            const TPoint mid{(pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2};
            EXPECT_TRUE(Near(*bmp, mid, clBlue)) << v.Rotation << " line " << a << "-" << b;
        }
        if (dir) SavePngToFile(*bmp, String(dir) + "/points_" + IntToStr(v.Rotation) + ".png");
    }
}

// A series of a type of its own: its points are mapped one call at a time.
class TPointByPointSeries : public TPoint3DSeries {
public:
    using TPoint3DSeries::TPoint3DSeries;
};

// A plain course (one-pixel pointers joined by a thin line) is mapped from the value lists and
// handed to the canvas at once; a derived series maps point by point, and a canvas deriving
// from the chart's own takes the course call by call. Both light the same pixels: dots and
// lines in turn (a dot's colour differs from the line's), skipped points, dashes, hidden
// parts, points outside the chart's cube and the picture, flat and perspective views.
TEST_F(Point3DTest, ACourseDrawnAtOnceLightsThePixelsOfItsCallsOneByOne) {
    Chart->Set3DPercent(80);
    struct Case {
        const char* Name;
        std::function<void(TPoint3DSeries*)> Set;
    } cases[] = {
        {"plain", [](TPoint3DSeries*) {}},
        {"dashed line", [](TPoint3DSeries* s) { s->GetLinePen()->SetStyle(psDash); }},
        {"no pointer", [](TPoint3DSeries* s) { s->GetPointer()->SetVisible(false); }},
        {"no line", [](TPoint3DSeries* s) { s->GetLinePen()->Hide(); }},
        {"flat", [this](TPoint3DSeries*) { Chart->SetView3D(false); }},
        {"perspective", [this](TPoint3DSeries*) { Chart->GetView3DOptions()->SetPerspective(60); }},
        {"zoomed past the picture", [this](TPoint3DSeries*) { Chart->GetView3DOptions()->SetZoom(400); }},
        {"drawn backwards", [this](TPoint3DSeries*) {
             Chart->BottomAxis()->SetInverted(true);
             Chart->LeftAxis()->SetInverted(true);
         }},
    };
    // The same three courses, of either series type, drawn on either canvas at one view.
    auto paint = [&](const Case& c, int rotation, bool byCalls) {
        Chart->SetView3D(true);
        Chart->GetView3DOptions()->SetPerspective(0);
        Chart->GetView3DOptions()->SetZoom(90);
        Chart->BottomAxis()->SetInverted(false);
        Chart->LeftAxis()->SetInverted(false);
        Chart->FreeAllSeries();
        for (int t = 0; t < 3; ++t) {
            TPoint3DSeries* s = byCalls ? NewSeries<TPointByPointSeries>() : NewSeries<TPoint3DSeries>();
            s->SetSeriesColor(clRed);
            s->GetLinePen()->SetColor(t == 1 ? clRed : clBlue);
            s->GetPointer()->SetStyle(psSmallDot);
            // Beyond the axes' 0 .. 10 on every side: the cube's clip cuts lines and dots.
            for (int i = 0; i < 120; ++i)
                s->AddXYZ(5 + (7 + t) * std::cos(i / 7.0), 5 + 6 * std::sin(i / 5.0 + t), 5 + (i - 60) / 9.0);
            s->SetValueColor(17, clNone);
            if (t == 2) s->SetValueColor(40, clGreen);
            c.Set(s);
        }
        Chart->GetView3DOptions()->SetRotation(rotation);
        Chart->GetView3DOptions()->SetElevation(320);
        if (!byCalls) Chart->SetInternalCanvas(new TTeeCanvas3D);
        auto picture = Paint();
        Canvas = new TPointLogCanvas;
        Chart->SetInternalCanvas(Canvas);
        return picture;
    };
    for (const Case& c : cases) {
        for (int rotation : {345, 200, 20}) {
            const auto byCalls = paint(c, rotation, true);
            const auto atOnce = paint(c, rotation, false);
            TPoint first;
            EXPECT_EQ(CountDifferentPixels(*byCalls, *atOnce, &first), 0)
                << c.Name << " at " << rotation << ", first at " << first.X << "," << first.Y;
        }
    }
}

// For looking at: trajectories over a surface on a chart control, as the simulation shows them
// (set WT_POINT3D_PICTURES to a folder).
TEST(Point3DPictures, TrajectoriesOverASurface) {
    const char* dir = std::getenv("WT_POINT3D_PICTURES");
    if (!dir) GTEST_SKIP() << "WT_POINT3D_PICTURES not set";
    Application->Initialize();
    const TFormChart<> scene({.Form = {700, 600}, .Chart = {640, 560}});
    TForm* form = scene.Form;
    TChart* chart = scene.Chart;
    chart->SetColor(clWhite);
    chart->SetView3DWalls(false);
    chart->Set3DPercent(100);
    TView3DOptions* view = chart->GetView3DOptions();
    view->SetOrthogonal(false);
    view->SetElevation(304);
    view->SetRotation(334);
    view->SetZoom(80);
    auto* surface = new TSurfaceSeries(form);
    surface->SetParentChart(chart);
    surface->SetStartColor(clMaroon);
    surface->SetMidColor(clRed);
    surface->SetEndColor(clLime);
    surface->GetPen()->SetColor(clSilver);
    const int n = 30;
    auto height = [](double x, double z) { return std::exp(-(x * x) / 40.0) * (1 + std::cos(z / 3.0)) / 2; };
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) surface->AddXYZ(x - n / 2, height(x - n / 2, z), z);
    const TColor colours[] = {clBlue, clNavy, clPurple, clBlack};
    for (int t = 0; t < 4; ++t) {
        auto* path = new TPoint3DSeries(form);
        path->SetParentChart(chart);
        path->Marks()->SetVisible(false);
        path->GetLinePen()->SetWidth(1);
        path->GetLinePen()->SetColor(colours[t]);
        path->GetPointer()->SetInflate(true);
        path->GetPointer()->SetStyle(psSmallDot);
        path->GetPointer()->SetVisible(true);
        double x = -9 + 6 * t;
        for (int z = 0; z < n; z += 2) {
            path->AddXYZ(x, height(x, z) * 1.001, z);
            x += 0.8 * std::sin(z / 4.0 + t);
        }
    }
    for (int r : {334, 30, 160}) {
        view->SetRotation(r);
        const std::unique_ptr<TBitmap> bmp = scene.Snapshot();
        SavePngToFile(*bmp, String(dir) + "/trajectories_" + IntToStr(r) + ".png");
    }
}

}  // namespace
