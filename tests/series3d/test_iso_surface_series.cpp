// The iso-surface: single cells cut into bands at the palette levels (one polygon, nothing,
// a plain own-coloured cell, a ramp's bands covering the cell in their upper levels'
// colours), bands at one height, banded sloping side walls, and a 2-D ramp in a bitmap.
#include <cmath>
#include <cstdlib>

#include "Series3DTestSupport.h"

namespace {

class IsoTest : public Series3DTest {
protected:
    // A 2 x 2 cell at X, Z = 1..2 with the corner heights at (1,1), (2,1), (1,2), (2,2).
    TIsoSurfaceSeries* Cell(double a, double b, double c, double d) {
        auto* s = NewSurface<TIsoSurfaceSeries>();
        s->AddXYZ(1, a, 1);
        s->AddXYZ(2, b, 1);
        s->AddXYZ(1, c, 2);
        s->AddXYZ(2, d, 2);
        return s;
    }
    static void Levels(TIsoSurfaceSeries* s, const std::vector<std::pair<double, TColor>>& levels) {
        s->SetPaletteStyle(psCustom);
        s->ClearPalette();
        for (const auto& [v, c] : levels) s->AddPalette(v, c);
    }
    // Area in the X-Z plane of a band lying at one height.
    static double FlatArea(const std::vector<TPoint3D>& p) {
        double a = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const TPoint3D& u = p[i];
            const TPoint3D& v = p[(i + 1) % p.size()];
            a += double(u.X) * v.Z - double(v.X) * u.Z;
        }
        return std::fabs(a) / 2;
    }
    void Paint3D() {
        SetView(345, 345, 15);
        Recorder->ClearLog();
        Paint();
    }
    static inline const TColor C1 = clRed, C2 = clLime, C3 = clBlue, C4 = clYellow, C5 = clFuchsia;
};

TEST_F(IsoTest, Defaults) {
    auto* s = NewSurface<TIsoSurfaceSeries>();
    EXPECT_FALSE(s->GetUseColorRange());
    EXPECT_TRUE(s->GetUsePalette());
    EXPECT_FALSE(s->GetPen()->GetVisible());
    EXPECT_TRUE(s->GetBandPen()->GetVisible());
    EXPECT_TRUE(s->GetSides()->GetLevels());
    EXPECT_FALSE(s->GetSides()->GetPen()->GetVisible());
    EXPECT_FALSE(s->GetUseYPosition());
    EXPECT_EQ(s->GetEditorClass(), "TIsoSurfaceEditor");
    EXPECT_FALSE(s->ShouldDrawFast());
    s->GetSides()->GetPen()->SetVisible(true);
    EXPECT_TRUE(s->ShouldDrawSides());
}

// A canvas that turns the whole scene takes no device-context brush: the fast brush is off
// while the bands are drawn and on again after the paint.
TEST_F(IsoTest, AFullRotationCanvasPaintsWithoutTheFastBrush) {
    struct TFullRotationCanvas : TCellRecordingCanvas {
        const TIsoSurfaceSeries* Series = nullptr;
        std::vector<bool> FastBrushSeen;
        bool GetSupportsFullRotation() override { return true; }
        void Polygon3D(const TPoint3D* p, int high) override {
            FastBrushSeen.push_back(Series->GetFastBrush());
            TCellRecordingCanvas::Polygon3D(p, high);
        }
    };
    // This platform has no device-context brush; a stand-in lets the fast brush be set.
    const TSavedValue dcBrush(TeeSetDCBrushColor, [](TCanvas*, TColor colour) { return colour; });
    TIsoSurfaceSeries* s = Cell(0, 10, 10, 20);
    Levels(s, {{5, C1}, {15, C2}, {25, C3}});
    s->SetFastBrush(true);
    ASSERT_TRUE(s->GetFastBrush());
    auto* full = new TFullRotationCanvas;
    full->Series = s;
    Surface->SetInternalCanvas(full);
    Recorder = full;
    Paint3D();
    ASSERT_FALSE(full->FastBrushSeen.empty());
    for (const bool fast : full->FastBrushSeen) EXPECT_FALSE(fast);
    EXPECT_TRUE(s->GetFastBrush());
}

TEST_F(IsoTest, SingleCellsBelowAndAboveTheLevels) {
    struct Case {
        const char* Name;
        double A, B, C, D;
        size_t Polygons;
        TColor Colour;
    };
    const std::vector<Case> cases{
        {"all below the first level: one polygon", 1, 2, 3, 4, 1, C1},
        {"lowest at the last level: nothing", 20, 25, 30, 40, 0, clNone},
        {"lowest between levels: from the next level up", 12, 13, 14, 15, 1, C2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = Cell(c.A, c.B, c.C, c.D);
        Levels(s, {{10, C1}, {20, C2}});
        s->GetPen()->SetVisible(true);
        Paint3D();
        ASSERT_EQ(Recorder->Polygons3D.size(), c.Polygons);
        if (c.Polygons) {
            EXPECT_EQ(Recorder->Polygons3D[0].Brush, c.Colour);
            EXPECT_EQ(Recorder->Polygons3D[0].P.size(), 4u);
            EXPECT_EQ(Recorder->Planes.size(), 1u) << "the outline over the bands";
            EXPECT_EQ(Recorder->Planes[0].Style, bsClear);
        } else {
            EXPECT_TRUE(Recorder->Planes.empty()) << "not even the outline";
        }
        s->Free();
    }
}

TEST_F(IsoTest, OwnColouredCornerMakesAPlainCell) {
    auto* s = NewSurface<TIsoSurfaceSeries>();
    for (int z = 1; z <= 2; ++z)
        for (int x = 1; x <= 2; ++x) s->AddXYZ(x, x * 10, z, {}, clAqua);
    Levels(s, {{5, C1}, {15, C2}, {25, C3}});
    Paint3D();
    EXPECT_TRUE(Recorder->Polygons3D.empty());
    ASSERT_EQ(Recorder->Planes.size(), 1u);
    EXPECT_EQ(Recorder->Planes[0].Brush, clAqua);
}

// Bands partition the cell: their areas sum to the cell's, each in its upper level's colour.
TEST_F(IsoTest, BandsCoverTheCell) {
    struct Case {
        const char* Name;
        double A, B, C, D;
        std::vector<TColor> Colours;
    };
    const std::vector<Case> cases{
        {"a ramp along X cut by three levels", 0, 10, 0, 10, {C1, C2, C3, C4}},
        {"a ramp along both", 0, 5, 5, 10, {C1, C2, C3, C4}},
        {"an edge at a level on both ends", 5, 10, 5, 0, {C1, C2, C3, C4}},
        {"a flat cell at a level: the next level up", 5, 5, 5, 5, {C3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = Cell(c.A, c.B, c.C, c.D);
        Levels(s, {{2.5, C1}, {5, C2}, {7.5, C3}, {100, C4}});
        s->SetUseYPosition(true);
        s->SetYPosition(3);
        Paint3D();
        const int y = Surface->LeftAxis()->CalcYPosValue(3);
        std::vector<TColor> colours;
        double sum = 0;
        for (const auto& p : Recorder->Polygons3D) {
            colours.push_back(p.Brush);
            sum += FlatArea(p.P);
            for (const TPoint3D& q : p.P) EXPECT_EQ(q.Y, y) << "every band at YPosition";
        }
        EXPECT_EQ(colours, c.Colours);
        const double width = std::abs(s->CalcXPos(1) - s->CalcXPos(0));
        const double depth = std::abs(s->CalcZPos(2) - s->CalcZPos(0));
        EXPECT_NEAR(sum, width * depth, 1e-9);
        s->Free();
    }
}

TEST_F(IsoTest, RampBandsAreEvenAndTheIsoLinesLieOnTheLevels) {
    auto* s = Cell(0, 10, 0, 10);
    Levels(s, {{2.5, C1}, {5, C2}, {7.5, C3}, {10, C4}});
    Paint3D();
    ASSERT_EQ(Recorder->Polygons3D.size(), 4u);
    // Three iso-lines, each across the cell at its level's X.
    std::vector<int> xs;
    for (size_t i = 0; i + 1 < Recorder->Moves.size(); ++i)
        if (Recorder->Moves[i].Kind == 'M' && Recorder->Moves[i + 1].Kind == 'L') {
            EXPECT_EQ(Recorder->Moves[i].X, Recorder->Moves[i + 1].X) << "across the cell along Z";
            xs.push_back(Recorder->Moves[i].X);
        }
    ASSERT_EQ(xs.size(), 3u);
    const double x0 = s->CalcXPos(0), x1 = s->CalcXPos(1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(xs[size_t(k)], x0 + (x1 - x0) * (k + 1) / 4, 0.5);
}

// A wall from a high top point a to a lower b: a level below b's top is a rectangle, one
// between the two tops follows the slope, one above both ends the wall.
TEST_F(IsoTest, SlopedSideWallInLevelBands) {
    auto* s = Cell(1, 2, 3, 4);
    Paint3D();
    TChartAxis* v = Surface->LeftAxis();
    Levels(s, {{v->CalcPosPoint(175), C1}, {v->CalcPosPoint(120), C2}, {v->CalcPosPoint(50), C3}});
    s->GetSideBrush()->SetStyle(bsSolid);
    Recorder->ClearLog();
    const TPoint wall[4] = {{100, 100}, {100, 200}, {200, 200}, {200, 150}};
    s->DrawSidePortion(wall, 10, 10);
    struct Band {
        std::vector<std::pair<int, int>> P;
        TColor Colour;
    };
    const std::vector<Band> expected{
        {{{100, 200}, {200, 200}, {200, 175}, {100, 175}}, C1},
        {{{100, 175}, {200, 175}, {200, 150}, {100, 150}}, C2},
        {{{200, 150}, {100, 150}, {100, 120}, {140, 120}}, C2},  // slope 2 pixels across per pixel up
        {{{140, 120}, {100, 120}, {100, 100}, {100, 100}}, C3},
    };
    ASSERT_EQ(Recorder->Polygons3D.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& got = Recorder->Polygons3D[i];
        EXPECT_EQ(got.Brush, expected[i].Colour);
        ASSERT_EQ(got.P.size(), expected[i].P.size());
        for (size_t k = 0; k < got.P.size(); ++k) {
            EXPECT_EQ(got.P[k].X, expected[i].P[k].first);
            EXPECT_EQ(got.P[k].Y, expected[i].P[k].second);
            EXPECT_EQ(got.P[k].Z, 10);
        }
    }
    // Without Levels the sides' own colour.
    s->GetSides()->SetLevels(false);
    s->GetSideBrush()->SetColor(clGray);
    Recorder->ClearLog();
    s->DrawSidePortion(wall, 10, 10);
    for (const auto& p : Recorder->Polygons3D) EXPECT_EQ(p.Brush, clGray);
}

// Y = X over 0..10 as a flat map, Z over 0..20 up the vertical axis: each band in its colour at
// its centre, each boundary within a pixel of its level's X.
TEST_F(IsoTest, TwoDimensionalRampInABitmap) {
    auto* s = NewSurface<TIsoSurfaceSeries>();
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 10; ++x) s->AddXYZ(x, x, z);
    const std::vector<std::pair<double, TColor>> levels{{2, C1}, {4, C2}, {6, C3}, {8, C4}, {10, C5}};
    Levels(s, levels);
    s->GetBandPen()->Hide();
    Surface->SetView3D(false);
    EXPECT_EQ(s->MinYValue(), 0);
    EXPECT_EQ(s->MaxYValue(), 20);
    const auto bmp = Paint();
    const int y = s->CalcYPosValue(15);
    for (size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(k);
        const int centre = s->CalcXPosValue(2.0 * k + 1);
        ASSERT_EQ(bmp->PixelColor(centre, y), levels[k].second);
        if (k + 1 == levels.size()) break;
        int x = centre;
        while (bmp->PixelColor(x + 1, y) == levels[k].second) ++x;
        EXPECT_LE(std::abs(x - s->CalcXPosValue(levels[k].first)), 1);
    }
}

}  // namespace
