// The colour grid: extents (cells value .. value + 1, or centred), irregular steps, the cell
// under a screen point, bitmap import, the picture of a pixel per cell with holes showing the
// back, grid lines and frame in each plane.
#include <cmath>
#include <cstdlib>
#include <string>

#include "../graphics/PixelHelpers.h"
#include "Series3DTestSupport.h"
#include "platform/graphics/Png.h"

namespace {

class ColorGridTest : public Series3DTest {
protected:
    void SetUp() override {
        Series3DTest::SetUp();
        Surface->Back = Back;
    }
    TColorGridSeries* NewGrid(int numX, int numZ, double x0 = 1, double z0 = 1) {
        auto* g = NewSurface<TColorGridSeries>();
        for (int z = 0; z < numZ; ++z)
            for (int x = 0; x < numX; ++x) g->AddXYZ(x0 + x, x + 10 * z, z0 + z);
        return g;
    }
    std::unique_ptr<TBitmap> Paint2D() {
        Surface->SetView3D(false);
        return std::unique_ptr<TBitmap>(Surface->TeeCreateBitmap(Back, Surface->GetRectangle(), pf24bit));
    }
    TPoint Pixel(TColorGridSeries* g, double x, double z) { return {g->CalcXPosValue(x), g->CalcYPosValue(z)}; }
    static constexpr TColor Back = static_cast<TColor>(0x40C0A0);
    static constexpr TColor Pen = static_cast<TColor>(0x030201);
};

TEST_F(ColorGridTest, ExtentsCoverWholeCells) {
    auto* g = NewGrid(10, 10);
    struct Case {
        bool Centred;
        double Min, Max;
    };
    for (const Case& c : {Case{false, 1, 11}, Case{true, 0.5, 10.5}}) {
        SCOPED_TRACE(c.Centred ? "centred" : "corner");
        g->SetCenteredPoints(c.Centred);
        EXPECT_EQ(g->MinXValue(), c.Min);
        EXPECT_EQ(g->MaxXValue(), c.Max);
        EXPECT_EQ(g->MinZValue(), c.Min);
        EXPECT_EQ(g->MaxZValue(), c.Max);
        EXPECT_EQ(g->MinYValue(), c.Min) << "the vertical axis shows Z";
        EXPECT_EQ(g->MaxYValue(), c.Max);
    }
}

// An irregular grid ends one last step beyond its highest value when all its steps are equal.
TEST_F(ColorGridTest, IrregularGridsEndByTheirLastStep) {
    struct Case {
        const char* Name;
        std::vector<double> Xs;
        double MaxX;
    };
    const std::vector<Case> cases{
        {"uniform step 2", {0, 2, 4}, 6},
        {"uneven steps", {0, 1, 3}, 3},
        {"steps differing by less than the tolerance", {0, 0.5, 1.0 + 1e-13}, 1.5},
        {"a step too small counts as 1", {1, 1 + 1e-13}, 2 + 1e-13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* g = NewSurface<TColorGridSeries>();
        g->SetIrregularGrid(true);
        for (double z : {0.0, 5.0})
            for (double x : c.Xs) g->AddXYZ(x, 1, z);
        g->FillGridIndex();
        EXPECT_NEAR(g->MaxXValue(), c.MaxX, 1e-12);
        EXPECT_EQ(g->MaxZValue(), 10) << "two rows 5 apart: the top row as high as the one below";
        g->Free();
    }
}

TEST_F(ColorGridTest, CellCentresCarryTheirColoursAndHolesShowTheBack) {
    auto* g = NewGrid(4, 3);
    g->SetStartColor(clBlack);
    g->SetEndColor(static_cast<TColor>(0x00C0FF));
    g->GetPen()->Hide();
    g->Delete(5);  // (2, 2)
    g->SetValueColor(0, clWhite);
    const auto bmp = Paint2D();
    EXPECT_EQ(g->Picture()->GetWidth(), 4) << "a pixel per cell";
    EXPECT_EQ(g->Picture()->GetHeight(), 3);
    for (int i = 1; i < g->Count(); ++i) {
        const TPoint p = Pixel(g, g->XValues()->Value[size_t(i)] + 0.5, g->ZValues()->Value[size_t(i)] + 0.5);
        EXPECT_EQ(bmp->PixelColor(p.X, p.Y), ColorToRGB(g->GetValueColor(i))) << "point " << i;
    }
    // White marks the holes; a white cell stays white (to the eye) all the same.
    const TPoint white = Pixel(g, 1.5, 1.5);
    EXPECT_EQ(bmp->PixelColor(white.X, white.Y) | 0x010000, clWhite);
    const TPoint hole = Pixel(g, 2.5, 2.5);
    EXPECT_EQ(bmp->PixelColor(hole.X, hole.Y), Back);

    // Cell by cell (an irregular grid) the same picture.
    g->SetIrregularGrid(true);
    const auto cells = Paint2D();
    for (int i = 1; i < g->Count(); ++i) {
        const TPoint p = Pixel(g, g->XValues()->Value[size_t(i)] + 0.5, g->ZValues()->Value[size_t(i)] + 0.5);
        EXPECT_EQ(cells->PixelColor(p.X, p.Y), ColorToRGB(g->GetValueColor(i))) << "point " << i;
    }
}

// One row: the picture is one pixel high.
TEST_F(ColorGridTest, OneRowDraws) {
    auto* g = NewGrid(3, 1);
    g->GetPen()->Hide();
    const auto bmp = Paint2D();
    EXPECT_EQ(g->Picture()->GetHeight(), 1);
    const TPoint p = Pixel(g, 2.5, 1.5);
    EXPECT_EQ(bmp->PixelColor(p.X, p.Y), ColorToRGB(g->GetValueColor(1)));
}

// Just outside each edge is no cell (a position left of or below the grid floors to -1);
// just inside is the edge cell.
TEST_F(ColorGridTest, ClickedAtTheEdges) {
    auto* g = NewGrid(4, 3);
    Paint2D();
    struct Case {
        double X, Z;
        int Expected;
    };
    const std::vector<Case> cases{
        {0.9, 2.5, -1}, {1.1, 2.5, 4},  {5.1, 2.5, -1}, {4.9, 2.5, 7},
        {2.5, 0.9, -1}, {2.5, 1.1, 1},  {2.5, 4.1, -1}, {2.5, 3.9, 9},
    };
    for (const Case& c : cases) {
        const TPoint p = Pixel(g, c.X, c.Z);
        EXPECT_EQ(g->Clicked(p.X, p.Y), c.Expected) << c.X << ", " << c.Z;
    }
    g->SetCenteredPoints(true);
    Paint2D();
    const TPoint inside = Pixel(g, 0.6, 0.6), outside = Pixel(g, 0.4, 2);
    EXPECT_EQ(g->Clicked(inside.X, inside.Y), 0);
    EXPECT_EQ(g->Clicked(outside.X, outside.Y), -1);

    // An irregular grid: the cell whose values bracket the point.
    auto* irregular = NewSurface<TColorGridSeries>();
    g->SetActive(false);
    irregular->SetIrregularGrid(true);
    for (double z : {0.0, 1.0, 4.0})
        for (double x : {0.0, 1.0, 3.0}) irregular->AddXYZ(x, x + z, z);
    Paint2D();
    const TPoint p = Pixel(irregular, 2, 2);
    EXPECT_EQ(irregular->Clicked(p.X, p.Y), 1 + 3 * 1);

    // Uniform steps of 2: whole cells of that step, the last row and column included.
    irregular->Clear();
    for (double z : {0.0, 2.0, 4.0})
        for (double x : {0.0, 2.0, 4.0}) irregular->AddXYZ(x, x + z, z);
    Paint2D();
    for (const Case& c : {Case{1, 1, 0}, Case{3, 1, 1}, Case{5, 5, 8}, Case{6.5, 1, -1}, Case{-0.5, 1, -1}}) {
        const TPoint q = Pixel(irregular, c.X, c.Z);
        EXPECT_EQ(irregular->Clicked(q.X, q.Y), c.Expected) << c.X << ", " << c.Z;
    }
}

// An irregular grid with no columns (read with NumXValues 0, not yet painted): a click finds
// nothing, and returns.
TEST_F(ColorGridTest, ClickOnAGridWithoutColumnsReturns) {
    auto* g = NewSurface<TColorGridSeries>();
    g->SetNumXValues(0);
    g->SetIrregularGrid(true);
    for (double z : {0.0, 1.0, 4.0})
        for (double x : {0.0, 1.0, 3.0}) g->AddXYZ(x, x + z, z);
    ASSERT_EQ(g->GetNumXValues(), 0);
    for (const TPoint& p : {TPoint{200, 150}, TPoint{0, 0}, TPoint{-5, 400}}) EXPECT_EQ(g->Clicked(p.X, p.Y), -1);
}

// A regular grid of 1..4100 on each axis holding a few points draws them and answers clicks.
TEST_F(ColorGridTest, SparseLargeGridDrawsAndAnswersClicks) {
    auto* g = NewSurface<TColorGridSeries>();
    g->GetPen()->Hide();
    for (const auto& [x, z] : {std::pair{1, 1}, {4100, 4100}, {2500, 4000}}) g->AddXYZ(x, x + z, z);
    Paint2D();
    EXPECT_EQ(g->GetNumXValues(), 4100);
    ASSERT_EQ(g->Picture()->GetWidth(), 4100);
    ASSERT_EQ(g->Picture()->GetHeight(), 4100);
    for (int i = 0; i < g->Count(); ++i) {
        const int x = int(g->XValues()->Value[size_t(i)]), z = int(g->ZValues()->Value[size_t(i)]);
        EXPECT_NE(g->Picture()->PixelColor(x - 1, z - 1), clWhite) << "point " << i;
    }
    EXPECT_EQ(g->Picture()->PixelColor(1, 1), clWhite) << "a hole";
    // Zoomed in on each point in turn, a click finds it.
    for (int i = 0; i < g->Count(); ++i) {
        const double x = g->XValues()->Value[size_t(i)], z = g->ZValues()->Value[size_t(i)];
        Surface->BeforeSeries = [&] {
            for (const auto& [axis, at] : {std::pair{Surface->BottomAxis(), x}, {Surface->LeftAxis(), z}}) {
                axis->SetMinMax(at - 2, at + 3);
                axis->AdjustMaxMin();
            }
        };
        Paint2D();
        const TPoint p = Pixel(g, x + 0.5, z + 0.5);
        EXPECT_EQ(g->Clicked(p.X, p.Y), i) << "point " << i;
    }
    Surface->BeforeSeries = nullptr;
}

TEST_F(ColorGridTest, BitmapPixelsBecomePoints) {
    TBitmap bmp(3, 2);
    const TColor colours[2][3] = {{clRed, clLime, clBlue}, {clYellow, clAqua, clFuchsia}};
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x) bmp.Canvas()->SetPixel(x, z, colours[z][x]);
    auto* g = NewSurface<TColorGridSeries>();
    g->SetBitmap(&bmp);
    EXPECT_TRUE(g->GetCenteredPoints());
    EXPECT_EQ(g->GetNumXValues(), 3);
    EXPECT_EQ(g->GetNumZValues(), 2);
    ASSERT_EQ(g->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const int x = int(g->XValues()->Value[size_t(i)]) - 1, z = int(g->ZValues()->Value[size_t(i)]) - 1;
        EXPECT_EQ(g->GetValueColor(i), colours[z][x]);
        EXPECT_EQ(g->YValues()->Value[size_t(i)], double(colours[z][x]));
    }
}

// Grid lines every n cells; 0 counts as 1; a grid far left of 0 reads no position outside
// the grid index.
TEST_F(ColorGridTest, GridLinesStayInsideTheGrid) {
    struct Case {
        double X0;
        int Every, Lines;
    };
    for (const Case& c : {Case{0, 1, 6}, Case{0, 2, 3}, Case{0, 0, 6}, Case{-37, 0, 6}, Case{1, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << "x from " << c.X0 << " every " << c.Every);
        auto* g = NewGrid(6, 2, c.X0);
        g->SetXGridEvery(c.Every);
        g->GetPen()->SetColor(Pen);
        const auto bmp = Paint2D();
        // Counted in the pixels: in 2-D the columns go to the device canvas at once.
        const int y = Pixel(g, c.X0, 1.5).Y;
        int vertical = 0;
        for (int x = 0; x < bmp->GetWidth(); ++x) vertical += bmp->PixelColor(x, y) == Pen;
        EXPECT_EQ(vertical, c.Lines);
        g->Free();
    }
}

// Out of the front plane the lines and the frame lie in the plane through the middle of an
// axis.
TEST_F(ColorGridTest, PlanesOfTheGridInThreeD) {
    auto* g = NewGrid(3, 2);
    g->GetFrame()->SetVisible(true);
    Surface->SetView3D(true);
    SetView(345, 345, 15);
    struct Case {
        TCanvas3DPlane Plane;
        char LineKind, FrameKind;
    };
    for (const Case& c : {Case{cpX, 'Z', 'Z'}, Case{cpY, 'Z', 'Y'}, Case{cpZ, 'V', 'W'}}) {
        SCOPED_TRACE(int(c.Plane));
        g->SetDrawPlane3D(c.Plane);
        Recorder->ClearLog();
        Paint();
        bool lineSeen = false;
        for (const auto& l : Recorder->Lines) lineSeen |= l.Kind == c.LineKind;
        EXPECT_TRUE(lineSeen);
        ASSERT_FALSE(Recorder->Boxes.empty());
        EXPECT_EQ(Recorder->Boxes.back().Kind, c.FrameKind);
    }
    const int middle = (Surface->LeftAxis()->StartPixel + Surface->LeftAxis()->EndPixel) / 2;
    g->SetDrawPlane3D(cpY);
    g->SetDrawPosition(7);
    Recorder->ClearLog();
    Paint();
    EXPECT_EQ(Recorder->Boxes.back().R.Top, middle + 7);
}

TEST_F(ColorGridTest, GalleryAndDefaults) {
    auto* g = NewSurface<TColorGridSeries>();
    EXPECT_EQ(g->GetDrawPlane3D(), cpZ);
    EXPECT_EQ(g->GetXGridEvery(), 1);
    EXPECT_FALSE(g->GetFrame()->GetVisible());
    EXPECT_EQ(g->Marks()->GetArrowLength(), 0);
    EXPECT_EQ(g->GetEditorClass(), "TColorGridEditor");
    std::vector<String> captions;
    g->CreateSubGallery([&](const String& s) { captions.push_back(s); });
    EXPECT_EQ(captions, (std::vector<String>{"Normal", "Color Range", "No Grid", "Bottom Axis", "Left Axis"}));
    g->SetSubGallery(3);
    EXPECT_EQ(g->GetDrawPlane3D(), cpY);
    g->SetSubGallery(4);
    EXPECT_EQ(g->GetDrawPlane3D(), cpX);
    g->PrepareForGallery(true);
    EXPECT_EQ(g->Count(), 32);
    g->GalleryChanged3D(false);
    EXPECT_FALSE(Surface->GetView3D());
}

}  // namespace

namespace {

// Where each mark's box ends up: its centre should be the cell's.
class TColorGridMarkProbe : public TColorGridSeries {
public:
    using TColorGridSeries::TColorGridSeries;
    std::vector<TPoint> Centres;
    void DrawMark(int i, const String& text, TSeriesMarkPosition& p) override {
        TColorGridSeries::DrawMark(i, text, p);
        Centres.push_back({p.LeftTop.X + p.Width / 2, p.LeftTop.Y + p.Height / 2});
    }
};

TEST_F(ColorGridTest, MarksSitOnTheirCellsCentre) {
    struct Case {
        const char* Name;
        bool Centred, Irregular;
        double Shift;  // from a point's value to its cell's centre
    };
    for (const Case& c : {Case{"corner", false, false, 0.5}, Case{"centred", true, false, 0},
                          Case{"irregular", false, true, 0}}) {
        SCOPED_TRACE(c.Name);
        auto* g = NewSurface<TColorGridMarkProbe>();
        for (int z = 1; z <= 3; ++z)
            for (int x = 1; x <= 4; ++x) g->AddXYZ(x, x * z, z);
        g->SetCenteredPoints(c.Centred);
        g->SetIrregularGrid(c.Irregular);
        g->Marks()->SetVisible(true);
        Paint2D();
        // This chart draws no marks itself; its axes stay laid out for them.
        g->DrawMarks();
        ASSERT_EQ(g->Centres.size(), size_t(g->Count()));
        for (int i = 0; i < g->Count(); ++i) {
            const TPoint want = Pixel(g, g->XValues()->Value[size_t(i)] + c.Shift, g->ZValues()->Value[size_t(i)] + c.Shift);
            EXPECT_NEAR(g->Centres[size_t(i)].X, want.X, 1) << i;
            EXPECT_NEAR(g->Centres[size_t(i)].Y, want.Y, 1) << i;
        }
        g->Free();
    }
}

// A smoothed picture blends neighbouring cells between their centres, where the plain one
// changes at the cell edge; at the outer cells' centres both keep the cells' colours.
TEST_F(ColorGridTest, SmoothBitmapBlendsBetweenCellCentres) {
    auto* g = NewSurface<TColorGridSeries>();
    // Two rows: a picture of one row is not smoothed.
    for (int z = 1; z <= 2; ++z) {
        g->AddXYZ(1, 0, z, {}, clRed);
        g->AddXYZ(2, 0, z, {}, clBlue);
        g->AddXYZ(3, 0, z, {}, clBlue);
    }
    g->GetPen()->Hide();
    auto channelsAt = [&](double x) {
        const auto bmp = Paint2D();
        const TPoint p = Pixel(g, x, 1.5);
        return bmp->PixelColor(p.X, p.Y);
    };
    // A quarter cell right of the first edge, inside the red cell.
    EXPECT_EQ(channelsAt(1.75), clRed);
    g->SetSmoothBitmap(true);
    const TColor mixed = channelsAt(2.0);
    EXPECT_GT(GetRValue(mixed), 40) << std::hex << mixed;
    EXPECT_GT(GetBValue(mixed), 40) << std::hex << mixed;
    EXPECT_EQ(channelsAt(3.5), clBlue) << "the far cell's centre keeps its colour";
}

// A transparent grid lets the back through by its percentage, by picture and cell by cell.
TEST_F(ColorGridTest, TransparencyMixesWithTheBack) {
    auto* g = NewSurface<TColorGridSeries>();
    for (int x = 1; x <= 3; ++x) g->AddXYZ(x, 0, 1, {}, clRed);
    g->GetPen()->Hide();
    for (bool cells : {false, true}) {
        SCOPED_TRACE(cells ? "cells" : "picture");
        g->SetIrregularGrid(cells);
        for (int percent : {0, 50, 100}) {
            g->SetTransparency(percent);
            const auto bmp = Paint2D();
            const TPoint p = Pixel(g, 2.5, 1.5);
            const TColor c = bmp->PixelColor(p.X, p.Y);
            auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100.0; };
            EXPECT_NEAR(GetRValue(c), mix(255, GetRValue(Back)), 2) << percent;
            EXPECT_NEAR(GetGValue(c), mix(0, GetGValue(Back)), 2) << percent;
            EXPECT_NEAR(GetBValue(c), mix(0, GetBValue(Back)), 2) << percent;
        }
    }
}

}  // namespace

namespace {

// The picture path's pixels, pinned: flipped axes, holes and white cells, a zoom under a plain
// and a rounded clip, cells reaching past the bitmap's edges, up- and downscaled pictures, the
// colour sources, smoothing, transparency, and the planes in 3-D. Set WT_SURFACE_PICTURES to a
// folder to look at them.
TEST_F(ColorGridTest, PicturesArePinned) {
    using TSet = std::function<void(TColorGridSeries*)>;
    struct Case {
        const char* Name;
        int NumX, NumZ;
        TSet Set;
        uint64_t Sum;
    };
    TSurfaceChart* chart = Surface;
    const auto zoom = [chart](double x0, double x1, double z0, double z1) {
        chart->BottomAxis()->SetMinMax(x0, x1);
        chart->BottomAxis()->AdjustMaxMin();
        chart->LeftAxis()->SetMinMax(z0, z1);
        chart->LeftAxis()->AdjustMaxMin();
    };
    // Lines across the small plane would hide the picture.
    const auto view3D = [chart](TCanvas3DPlane plane) {
        return [chart, plane](TColorGridSeries* g) {
            chart->SetView3D(true);
            g->SetDrawPlane3D(plane);
            if (plane != cpZ) g->GetPen()->Hide();
        };
    };
    const std::vector<Case> cases{
        {"lines", 40, 30, [](TColorGridSeries*) {}, 4070261510041628035ull},
        {"frame, no lines", 40, 30, [](TColorGridSeries* g) { g->GetPen()->Hide(); g->GetFrame()->SetVisible(true); }, 4119517412594911530ull},
        {"X inverted", 40, 30, [chart](TColorGridSeries*) { chart->BottomAxis()->SetInverted(true); }, 10804659712544270732ull},
        {"Z inverted", 40, 30, [chart](TColorGridSeries*) { chart->LeftAxis()->SetInverted(true); }, 18271091126395927451ull},
        {"both inverted, centred", 40, 30, [chart](TColorGridSeries* g) {
             chart->BottomAxis()->SetInverted(true);
             chart->LeftAxis()->SetInverted(true);
             g->SetCenteredPoints(true);
         }, 5456714200063284573ull},
        {"holes and white cells", 40, 30, [](TColorGridSeries* g) {
             for (int i : {0, 41, 42, 555, 1199}) g->SetValueColor(i, clWhite);
             g->SetValueColor(300, clNone);
             for (int i : {1100, 700, 77, 5}) g->Delete(i);
         }, 5786835100880142820ull},
        {"mid and system colours", 40, 30, [](TColorGridSeries* g) {
             g->SetMidColor(RGB(10, 200, 77));
             g->SetEndColor(clBtnFace);
         }, 7969255639237061717ull},
        {"palette", 40, 30, [](TColorGridSeries* g) {
             g->SetUseColorRange(false);
             g->SetUsePalette(true);
             g->SetPalette({{0.5, clRed}, {1, clGreen}, {1.5, clBlue}, {2, clYellow}});
         }, 12005476981396550427ull},
        {"zoomed under a clip", 40, 30, [chart, zoom](TColorGridSeries*) {
             chart->BeforeSeries = [chart, zoom] {
                 zoom(10.3, 25.7, 5.2, 20.9);
                 chart->Canvas()->ClipRectangle(chart->Plot);
             };
         }, 3789115798523742971ull},
        {"zoomed under a rounded clip", 40, 30, [chart, zoom](TColorGridSeries*) {
             chart->BeforeSeries = [chart, zoom] {
                 zoom(10.3, 25.7, 5.2, 20.9);
                 chart->Canvas()->ClipRectangle(chart->Plot, 60);
             };
         }, 18029854038601909362ull},
        {"cells past the bitmap's edges", 40, 30, [chart, zoom](TColorGridSeries*) {
             chart->BeforeSeries = [zoom] { zoom(10.5, 11.2, 7.7, 8.1); };
         }, 3711320365458417818ull},
        {"a pixel or two per cell", 300, 200, [](TColorGridSeries* g) { g->GetPen()->Hide(); }, 16284798138185415897ull},
        {"downscaled across", 700, 40, [](TColorGridSeries* g) { g->GetPen()->Hide(); }, 8108135448191145623ull},
        {"one row", 40, 1, [](TColorGridSeries*) {}, 14040909289225089379ull},
        {"one column", 1, 30, [](TColorGridSeries*) {}, 17925101818985444099ull},
        {"smoothed", 40, 30, [](TColorGridSeries* g) { g->SetSmoothBitmap(true); }, 17477525233991370833ull},
        {"transparency", 40, 30, [](TColorGridSeries* g) { g->SetTransparency(40); }, 4444990948871769093ull},
        {"lines every 3 and 2", 40, 30, [](TColorGridSeries* g) {
             g->SetXGridEvery(3);
             g->SetZGridEvery(2);
         }, 6071049472214456296ull},
        {"dashed lines", 40, 30, [](TColorGridSeries* g) { g->GetPen()->SetStyle(psDash); }, 3810574588811661177ull},
        {"wide lines", 40, 30, [](TColorGridSeries* g) { g->GetPen()->SetWidth(2); }, 18325886803232100211ull},
        {"3-D plane Z", 40, 30, view3D(cpZ), 9098596324824920700ull},
        {"3-D plane X", 40, 30, view3D(cpX), 7816912742046476684ull},
        {"3-D plane Y", 40, 30, view3D(cpY), 3352096450886077467ull},
    };
    std::string table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* g = NewSurface<TColorGridSeries>();
        for (int z = 1; z <= c.NumZ; ++z)
            for (int x = 1; x <= c.NumX; ++x) {
                const double u = double(x) / c.NumX, w = double(z) / c.NumZ;
                const double f = std::cos(12 * u * (0.5 + w));
                g->AddXYZ(x, f * f * (1 + w), z);
            }
        Surface->SetView3D(false);
        SetView(345, 345, 15);
        c.Set(g);
        const auto picture = Paint();
        const uint64_t sum = PictureChecksum(*picture);
        if (const char* dir = std::getenv("WT_SURFACE_PICTURES"))
            SavePngToFile(*picture, String(dir) + "/colorgrid_" + std::to_string(&c - cases.data()) + ".png");
        table += "{\"" + std::string(c.Name) + "\", " + std::to_string(sum) + "ull},\n";
        EXPECT_EQ(sum, c.Sum);
        Surface->Canvas()->UnClipRectangle();
        Surface->BeforeSeries = nullptr;
        Surface->BottomAxis()->SetInverted(false);
        Surface->LeftAxis()->SetInverted(false);
        g->Free();
    }
    if (HasFailure()) std::printf("%s", table.c_str());
}

}  // namespace
