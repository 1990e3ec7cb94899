// Charts of the series whose drawing reaches the axes' maps, the chart rectangle or per-pass
// state of their own (bars, pies, iso-surface, towers, 3-D points, the line family, the fast
// line), pinned by checksums in 2-D and 3-D. Restructuring the drawing must leave every pixel as it is;
// a deliberate change updates the table in the same commit. The checksums depend on the fonts
// this machine kind installs (tools/setup.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/PictureChecksum.h"

namespace {

uint64_t Checksum(const TBitmap& b) { return PictureChecksum(b); }

using TFill = std::function<void(TForm*, TChart*)>;

template <class S>
S* Added(TForm* f, TChart* c) {
    auto* s = new S(f);
    c->AddSeries(s);
    return s;
}

void Bars(TForm* f, TChart* c) {
    for (int k = 0; k < 3; ++k) {
        auto* b = Added<TBarSeries>(f, c);
        b->Marks()->SetVisible(k == 1);
        for (int i = 0; i < 7; ++i) b->AddY(20 + 15 * std::sin(i * 0.9 + k) - 4 * k);
    }
}

void HorizBars(TForm* f, TChart* c) {
    auto* b = Added<THorizBarSeries>(f, c);
    for (int i = 0; i < 6; ++i) b->AddX(std::fmod(i * 41.0, 29.0) - 8);
}

void Pie(TForm* f, TChart* c) {
    auto* p = Added<TPieSeries>(f, c);
    const double v[] = {30, 12, 25, 7, 18, 3};
    for (double x : v) p->Add(x);
}

// Two pies share the plot, each in a cell of its own, their marks clipped to it.
void TwoPies(TForm* f, TChart* c) {
    for (int k = 0; k < 2; ++k) {
        auto* p = Added<TPieSeries>(f, c);
        p->Marks()->SetClip(true);
        for (int i = 0; i < 5; ++i) p->Add(3 + std::fmod(i * 7.0 + k * 5, 11.0));
    }
}

void Grid(TCustom3DSeries* s, int n) {
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) s->AddXYZ(x, 4 + 3 * std::sin(x * 0.7) * std::cos(z * 0.5) + 0.2 * z, z);
}

void IsoSurface(TForm* f, TChart* c) { Grid(Added<TIsoSurfaceSeries>(f, c), 9); }

void Towers(TForm* f, TChart* c) { Grid(Added<TTowerSeries>(f, c), 6); }

void Points3D(TForm* f, TChart* c) {
    auto* p = Added<TPoint3DSeries>(f, c);
    for (int i = 0; i < 20; ++i) p->AddXYZ(std::fmod(i * 7.0, 13.0), std::fmod(i * 11.0, 17.0), std::fmod(i * 5.0, 9.0));
}

void LineShadows(TForm* f, TChart* c) {
    auto* l = Added<TLineSeries>(f, c);
    l->GetShadow()->SetVisible(true);
    l->GetShadow()->SetHorizSize(5);
    l->GetShadow()->SetVertSize(4);
    l->GetPointer()->SetVisible(true);
    for (int i = 0; i < 12; ++i) l->AddY(std::fmod(i * 37.0, 23.0));
    auto* a = Added<TAreaSeries>(f, c);
    a->GetShadow()->SetVisible(true);
    a->GetShadow()->SetHorizSize(-3);
    a->GetShadow()->SetVertSize(6);
    a->GetOutLine()->SetVisible(true);
    for (int i = 0; i < 12; ++i) a->AddY(5 + 4 * std::cos(i * 0.8));
}

void FastLine(TForm* f, TChart* c) {
    auto* l = Added<TFastLineSeries>(f, c);
    std::vector<double> ys(20000);
    for (size_t i = 0; i < ys.size(); ++i) ys[i] = std::sin(double(i) * 6e-4) + 0.05 * std::sin(double(i) * 0.37);
    l->AddArray(ys);
}

// Many points to a pixel column: the lines of a column drawn together.
void DenseLine(TForm* f, TChart* c) {
    auto* l = Added<TLineSeries>(f, c);
    for (int i = 0; i < 6000; ++i) l->AddXY(i * 0.01, std::sin(i * 2e-3) + 0.2 * std::sin(i * 0.9));
}

// Stairs both ways, dense in their first half, and a horizontal line.
void StairLines(TForm* f, TChart* c) {
    for (bool inverted : {false, true}) {
        auto* l = Added<TLineSeries>(f, c);
        l->SetStairs(true);
        l->SetInvertedStairs(inverted);
        for (int i = 0; i < 400; ++i) l->AddXY(i < 200 ? i * 0.05 : i - 190.0, 12 * inverted + std::fmod(i * 7.3, 11.0));
    }
    auto* h = Added<THorizLineSeries>(f, c);
    for (int i = 0; i < 300; ++i) h->AddXY(100 + 60 * std::sin(i * 0.05), i * 0.08);
}

// Null points under each rule (the skipping line starts on one), then colours of the points'
// own, a dotted, a wide and a half-transparent pen, and marks.
void LineRules(TForm* f, TChart* c) {
    const TTreatNullsStyle rules[] = {tnDontPaint, tnSkip, tnIgnore};
    for (int k = 0; k < 3; ++k) {
        auto* l = Added<TLineSeries>(f, c);
        l->SetTreatNulls(rules[k]);
        for (int i = 0; i < 60; ++i) {
            if (i % 9 == (k == 1 ? 0 : 4)) l->AddNullXY(i, 0);
            else l->AddXY(i, 5 * k + std::fmod(i * 3.7, 4.0));
        }
    }
    auto* coloured = Added<TLineSeries>(f, c);
    coloured->SetColorEachPoint(true);
    auto* dotted = Added<TLineSeries>(f, c);
    dotted->GetLinePen()->SetStyle(psDot);
    auto* wide = Added<TLineSeries>(f, c);
    wide->GetLinePen()->SetWidth(3);
    auto* clear = Added<TLineSeries>(f, c);
    clear->SetTransparency(50);
    clear->GetLinePen()->SetWidth(2);
    clear->Marks()->SetVisible(true);
    TLineSeries* lines[] = {coloured, dotted, wide, clear};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 40; ++i) lines[k]->AddXY(i * 1.5, 16 + 3 * k + 2 * std::sin(i * 0.7 + k));
}

// Lines cut by the axis at both ends (brought in from the edges) on an inverted axis, so drawn
// backwards; points with pointers.
void CutLines(TForm* f, TChart* c) {
    c->BottomAxis()->SetMinMax(10, 40);
    c->BottomAxis()->SetInverted(true);
    for (bool stairs : {false, true}) {
        auto* l = Added<TLineSeries>(f, c);
        l->SetStairs(stairs);
        for (int i = 0; i < 50; ++i) l->AddXY(i, 8 * stairs + std::fmod(i * 5.3, 7.0));
    }
    auto* p = Added<TPointSeries>(f, c);
    for (int i = 0; i < 30; ++i) p->AddXY(i * 1.7, std::fmod(i * 2.3, 15.0));
}

void StackedLines(TForm* f, TChart* c) {
    for (int k = 0; k < 3; ++k) {
        auto* l = Added<TLineSeries>(f, c);
        l->SetStacked(cssStack);
        for (int i = 0; i < 25; ++i) l->AddY(2 + std::fmod(i * (1.3 + k), 5.0));
    }
}

// Stairs with a null point, and a horizontal area.
void Areas(TForm* f, TChart* c) {
    auto* a = Added<TAreaSeries>(f, c);
    a->SetStairs(true);
    for (int i = 0; i < 30; ++i) a->AddXY(i, 3 + std::fmod(i * 2.9, 5.0));
    a->SetNull(7);
    auto* h = Added<THorizAreaSeries>(f, c);
    for (int i = 0; i < 30; ++i) h->AddXY(2 + std::fmod(i * 1.7, 4.0), i);
}

const struct TCase {
    const char* Name;
    void (*Fill)(TForm*, TChart*);
    bool View3D;
    uint64_t Sum;
} kCases[] = {
    {"bars 2d", Bars, false, 14918758331998294896ull},
    {"bars 3d", Bars, true, 9639049362612934474ull},
    {"horizontal bars 3d", HorizBars, true, 17053787828133720292ull},
    {"pie 2d", Pie, false, 11539264188908776120ull},
    {"pie 3d", Pie, true, 11066514726368738740ull},
    {"two pies 2d", TwoPies, false, 6374633454825892322ull},
    {"two pies 3d", TwoPies, true, 13546229308539937729ull},
    {"iso-surface", IsoSurface, true, 9704431063817849596ull},
    {"towers", Towers, true, 11288275568318648379ull},
    {"3-d points", Points3D, true, 4078802979554962570ull},
    {"line shadows 2d", LineShadows, false, 3450198041086003828ull},
    {"line shadows 3d", LineShadows, true, 13018465308587165594ull},
    {"fast line 2d", FastLine, false, 2111778007858154589ull},
    {"dense line 2d", DenseLine, false, 11337540270242092336ull},
    {"stair lines 2d", StairLines, false, 1347751679466361170ull},
    {"stair lines 3d", StairLines, true, 12907810496825102557ull},
    {"line rules 2d", LineRules, false, 16999436427804399643ull},
    {"line rules 3d", LineRules, true, 4871212996450197707ull},
    {"cut lines 2d", CutLines, false, 9462674783724582915ull},
    {"cut lines 3d", CutLines, true, 1584276057845812401ull},
    {"stacked lines 2d", StackedLines, false, 4041700555375977797ull},
    {"areas 2d", Areas, false, 8811099507866096806ull},
    {"areas 3d", Areas, true, 9166159209786865313ull},
};

TEST(SeriesPicturesPinned, EachRoadKeepsItsPixels) {
    Application->Initialize();
    std::map<std::string, uint64_t> got;
    for (const TCase& c : kCases) {
        const TFormChart<> scene({.Form = {700, 500}, .Chart = {600, 400}});
        TForm* form = scene.Form;
        TChart* chart = scene.Chart;
        chart->SetView3D(c.View3D);
        c.Fill(form, chart);
        const std::unique_ptr<TBitmap> b = scene.Snapshot();
        got[c.Name] = Checksum(*b);
        EXPECT_EQ(got[c.Name], c.Sum) << c.Name;
    }
    if (::testing::Test::HasFailure())
        for (const TCase& c : kCases) std::printf("    {\"%s\", %lluull},\n", c.Name, (unsigned long long)got[c.Name]);
}

}  // namespace
