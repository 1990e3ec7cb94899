// Charts of the series whose drawing reaches the axes' maps, the chart rectangle or per-pass
// state of their own (bars, pies, iso-surface, towers, 3-D points, line shadows, the fast line),
// pinned by checksums in 2-D and 3-D. Restructuring the drawing must leave every pixel as it is;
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
