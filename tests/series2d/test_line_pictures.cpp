// For looking at (set WT_LINE_PICTURES to a folder): stacked areas, a line with pointers and
// stairs, points and a 100,000-point fast line, each in 2-D and 3-D.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Png.h"
#include "tests/support/FormChart.h"

namespace {

// Renders each line-family scene to a PNG file once flat and once in 3-D, and checks nothing about
// the pixels, so only a person can judge the result. Each case pairs a file name with a fill
// function. The loops build a new form and chart for every picture, set the view, let the fill
// function add its series, then snapshot and save. Without the environment variable the test is
// skipped before the application is initialized.
TEST(LinePictures, LineFamilyInTwoAndThreeD) {
    const char* dir = std::getenv("WT_LINE_PICTURES");
    if (!dir) GTEST_SKIP() << "WT_LINE_PICTURES not set";
    Application->Initialize();
    struct Case {
        const char* Name;
        std::function<void(TForm*, TChart*)> Fill;
    };
    const std::vector<Case> cases{
        {"stacked_areas",
         [](TForm* f, TChart* c) {
             for (int k = 0; k < 3; ++k) {
                 auto* a = new TAreaSeries(f);
                 c->AddSeries(a);
                 // Called for each area, since a series added beside stacked ones does not take
                 // over their stacking.
                 a->SetMultiArea(maStacked);
                 // The lowest value is 10 - 8 = 2, so no negative value splits the stack.
                 for (int i = 0; i < 12; ++i) a->AddY(10 + 8 * std::sin(i * 0.6 + k) + 5 * k);
             }
         }},
        {"line_pointers_stairs",
         [](TForm* f, TChart* c) {
             auto* l = new TLineSeries(f);
             c->AddSeries(l);
             l->GetPointer()->SetVisible(true);
             l->SetStairs(true);
             // A repeatable zigzag: 0, 14, 5, 19, 10 and so on.
             for (int i = 0; i < 10; ++i) l->AddY(std::fmod(i * 37.0, 23.0));
         }},
        {"points",
         [](TForm* f, TChart* c) {
             auto* p = new TPointSeries(f);
             c->AddSeries(p);
             for (int i = 0; i < 25; ++i) p->AddXY(i, std::fmod(i * 53.0, 31.0));
         }},
        {"fast_line_100k",
         [](TForm* f, TChart* c) {
             auto* l = new TFastLineSeries(f);
             c->AddSeries(l);
             std::vector<double> ys(100000);
             // About nine and a half slow waves (60 radians in all) under a small ripple that
             // repeats every 17 points or so.
             for (size_t i = 0; i < ys.size(); ++i) ys[i] = std::sin(double(i) * 1e-4 * 6) + 0.05 * std::sin(double(i) * 0.37);
             l->AddArray(ys);
         }},
    };
    for (const Case& c : cases)
        for (bool is3D : {false, true}) {
            const TFormChart<> scene({.Form = {700, 500}, .Chart = {600, 400}});
            TForm* form = scene.Form;
            TChart* chart = scene.Chart;
            chart->SetView3D(is3D);
            c.Fill(form, chart);
            const std::unique_ptr<TBitmap> b = scene.Snapshot();
            // Starting from a String makes each + join text; two plain char pointers could not be
            // added.
            SavePngToFile(*b, String(dir) + "/" + c.Name + (is3D ? "_3d" : "_2d") + ".png");
        }
}

}  // namespace
