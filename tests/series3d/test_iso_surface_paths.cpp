// The iso-surface on the platform canvas takes a short road (corners projected once per paint,
// each band's points projected once, polygons and iso-lines drawn flat); a canvas of another
// class is handed every band and line in 3-D. Both must give the same pixels, whatever the
// view, the clip, the bitmap's edges and the heights.
#include <cmath>
#include <functional>
#include <limits>

#include "Series3DTestSupport.h"
#include "Sources/TeeAntiAlias.h"

namespace {

// Projects through the canvas' own virtual calls: the iso-surface cannot take its short road.
class TGeneralPathCanvas : public TTeeCanvas3D {};
// The same for the anti-alias canvas, which otherwise takes the short road too.
class TGeneralAntiAliasCanvas : public TAntiAliasCanvas {
public:
    bool PlacesFacesAsPoints() const override { return false; }
};

// Draws the series clipped to Clip when it is not empty.
class TClippedSurfaceChart : public TSurfaceChart {
public:
    using TSurfaceChart::TSurfaceChart;
    TRect Clip{};
    void InternalDraw(const TRect& bounds) override {
        if (Clip.IsEmpty()) {
            TSurfaceChart::InternalDraw(bounds);
            return;
        }
        Canvas()->ClipRectangle(Clip);
        TSurfaceChart::InternalDraw(bounds);
        Canvas()->UnClipRectangle();
    }
};

struct PathCase {
    const char* Name;
    int Rotation = 345, Elevation = 345, Perspective = 15, Zoom = 100;
    bool Orthogonal = false;
    bool View3D = true;
    bool UseYPosition = false;
    bool BandPen = true;
    TPenStyle BandStyle = psSolid;
    bool SmallDots = false;
    bool Outline = false;  // the series pen: each cell's outline over its bands
    int Transparency = 0;
    TRect Clip{};
    TRect Plot{40, 30, 360, 270};
    bool Holes = false;  // a NaN height, an own-coloured point, a missing point
    bool Huge = false;   // one height far above the others
};

class IsoPathsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Form->SetBounds(0, 0, 500, 400);
        Chart = PlaceChart<TClippedSurfaceChart>(Form, {.Chart = {400, 300}, .Bevel = false, .Color = clWhite});
        Chart->GetView3DOptions()->SetOrthogonal(false);
    }
    // Slopes, saddles (a checkerboard corner), plateaus exactly at levels and steps across
    // several levels within one cell.
    static double Height(int x, int z) {
        if (x <= 4 && z <= 4) return (x + z) % 2 ? 8.5 : 1.5;
        if (x >= 9 && z >= 7) return std::round(4 + 3 * std::sin(x * 1.3));
        return 5 + 4 * std::sin(x * 0.9) * std::cos(z * 0.7);
    }
    TIsoSurfaceSeries* NewIso(const PathCase& c) {
        auto* s = new TIsoSurfaceSeries(Form);
        s->SetParentChart(Chart);
        for (int z = 1; z <= 10; ++z)
            for (int x = 1; x <= 12; ++x) {
                if (c.Holes && x == 6 && z == 5) continue;
                double y = Height(x, z);
                TColor colour = clDefault;
                if (c.Holes && x == 3 && z == 8) y = std::numeric_limits<double>::quiet_NaN();
                if (c.Holes && x == 8 && z == 9) colour = clAqua;
                if (c.Huge && x == 10 && z == 2) y = 1e9;
                s->AddXYZ(x, y, z, {}, colour);
            }
        s->SetPaletteStyle(psCustom);
        s->ClearPalette();
        const TColor colours[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clNone, clTeal, clMaroon, clNavy};
        for (int k = 0; k < 9; ++k) s->AddPalette(k + 1, colours[k]);
        s->GetBandPen()->SetVisible(c.BandPen);
        s->GetBandPen()->SetColor(clBlack);
        s->GetBandPen()->SetStyle(c.BandStyle);
        s->GetBandPen()->SetSmallDots(c.SmallDots);
        s->GetPen()->SetVisible(c.Outline);
        s->GetPen()->SetColor(clGray);
        s->SetTransparency(c.Transparency);
        s->SetUseYPosition(c.UseYPosition);
        s->SetYPosition(4);
        return s;
    }
    std::unique_ptr<TBitmap> Paint(const PathCase& c, TCanvas3D* canvas) {
        Chart->SetInternalCanvas(canvas);
        Chart->Plot = c.Plot;
        Chart->Clip = c.Clip;
        Chart->SetView3D(c.View3D);
        TView3DOptions* v = Chart->GetView3DOptions();
        v->SetOrthogonal(c.Orthogonal);
        v->SetRotation(c.Rotation);
        v->SetElevation(c.Elevation);
        v->SetPerspective(c.Perspective);
        v->SetZoom(c.Zoom);
        return std::unique_ptr<TBitmap>(Chart->TeeCreateBitmap(clWhite, Chart->GetRectangle(), pf24bit));
    }
    // Drawn by the shown control into its buffer, where the anti-alias canvas smooths.
    std::unique_ptr<TBitmap> PaintShown(const PathCase& c, TCanvas3D* canvas) {
        Form->Show();
        Paint(c, canvas);
        Chart->Paint();
        return Chart->GrabImage();
    }
    static int Differences(const TBitmap& a, const TBitmap& b, TPoint& first) {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (a.PixelColor(x, y) != b.PixelColor(x, y) && n++ == 0) first = {x, y};
        return n;
    }
    static int Painted(const TBitmap& a) {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) n += a.PixelColor(x, y) != clWhite;
        return n;
    }
    TClippedSurfaceChart* Chart = nullptr;
};

TEST_F(IsoPathsTest, PlatformCanvasDrawsAsTheGeneralPath) {
    const std::vector<PathCase> cases{
        {.Name = "perspective"},
        {.Name = "the main window's view", .Rotation = 334, .Elevation = 304},
        {.Name = "orthogonal, dashed iso-lines", .Orthogonal = true, .BandStyle = psDash},
        {.Name = "bands at YPosition", .UseYPosition = true},
        {.Name = "bands at YPosition, with holes", .UseYPosition = true, .Holes = true},
        {.Name = "no band pen, outlined cells", .BandPen = false, .Outline = true},
        {.Name = "cells blended one by one", .Outline = true, .Transparency = 40},
        {.Name = "clipped, small-dotted iso-lines", .SmallDots = true, .Clip = {120, 90, 260, 200}},
        {.Name = "past the bitmap's edges", .Plot = {-150, -120, 560, 420}},
        {.Name = "zoomed far past the bitmap", .Zoom = 900},
        {.Name = "NaN, own-coloured and missing points", .Rotation = 334, .Elevation = 304, .Holes = true},
        {.Name = "one huge height", .Huge = true},
        {.Name = "flat map", .View3D = false, .Outline = true},
        {.Name = "flat map, clipped, with holes", .View3D = false, .Clip = {100, 60, 300, 220}, .Holes = true},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIsoSurfaceSeries* s = NewIso(c);
        const auto shortRoad = Paint(c, new TTeeCanvas3D);
        const auto general = Paint(c, new TGeneralPathCanvas);
        EXPECT_GT(Painted(*general), 2000) << "the series drew";
        TPoint first{};
        EXPECT_EQ(Differences(*shortRoad, *general, first), 0) << "first at " << first.X << ", " << first.Y;
        const auto plainShown = PaintShown(c, new TTeeCanvas3D);
        const auto smoothShortRoad = PaintShown(c, new TAntiAliasCanvas);
        const auto smoothGeneral = PaintShown(c, new TGeneralAntiAliasCanvas);
        EXPECT_GT(Differences(*smoothShortRoad, *plainShown, first), 0) << "smoothed";
        EXPECT_EQ(Differences(*smoothShortRoad, *smoothGeneral, first), 0)
            << "smoothed, first at " << first.X << ", " << first.Y;
        s->Free();
    }
}

// Flat, a grid whose columns and rows each keep to one pixel line draws its whole cells after
// the others, as the fewest rectangles; a band pen, visible if only in a clear style, keeps every
// cell in its turn. Both give the same pixels, and so does any grid that is not laid out so.
TEST_F(IsoPathsTest, FlatWholeCellsDrawnAtTheEndKeepTheirPixels) {
    struct TCase {
        PathCase Path;
        std::function<void(TIsoSurfaceSeries*)> Adjust;
    };
    const auto none = [](TIsoSurfaceSeries*) {};
    const TCase cases[] = {
        {{.Name = "a regular grid", .View3D = false}, none},
        {{.Name = "holes and an own colour", .View3D = false, .Holes = true}, none},
        {{.Name = "clipped", .View3D = false, .Clip = {100, 60, 300, 220}}, none},
        {{.Name = "past the bitmap's edges", .View3D = false, .Plot = {-150, -120, 560, 420}}, none},
        {{.Name = "columns sharing their pixels", .View3D = false, .Plot = {40, 30, 47, 270}}, none},
        {{.Name = "both axes inverted", .View3D = false},
         [](TIsoSurfaceSeries* s) {
             s->GetHorizAxis()->SetInverted(true);
             s->GetVertAxis()->SetInverted(true);
         }},
        {{.Name = "a hatched brush", .View3D = false}, [](TIsoSurfaceSeries* s) { s->GetBrush()->SetStyle(bsDiagCross); }},
        {{.Name = "one point off its column", .View3D = false}, [](TIsoSurfaceSeries* s) { s->XValues()->Value[30] += 0.3; }},
        {{.Name = "one point off its row", .View3D = false}, [](TIsoSurfaceSeries* s) { s->ZValues()->Value[30] += 0.3; }},
        {{.Name = "a NaN X", .View3D = false},
         [](TIsoSurfaceSeries* s) { s->XValues()->Value[30] = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path.Name);
        PathCase path = c.Path;
        path.BandPen = false;
        TIsoSurfaceSeries* s = NewIso(path);
        c.Adjust(s);
        const auto atTheEnd = Paint(path, new TTeeCanvas3D);
        s->GetBandPen()->SetVisible(true);
        s->GetBandPen()->SetStyle(psClear);
        const auto inTurn = Paint(path, new TTeeCanvas3D);
        EXPECT_GT(Painted(*inTurn), 500) << "the series drew";
        TPoint first{};
        EXPECT_EQ(Differences(*atTheEnd, *inTurn, first), 0) << "first at " << first.X << ", " << first.Y;
        s->Free();
    }
}

}  // namespace
