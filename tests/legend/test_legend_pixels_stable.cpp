// The tall legend of the main road (a 15-line title over 50 items, box and symbol shadows):
// every paint of an unchanged chart gives the same picture, and that picture is pinned by a
// checksum, in the installed fonts and in the test font, so that faster text and shadow drawing
// can be checked to change no pixel. The installed-font checksums depend on the fonts this
// machine kind ships.
#include <cstdint>
#include <memory>

#include "LegendTestSupport.h"
#include "../graphics/PixelHelpers.h"

namespace {

void FillTallLegend(TComponent* owner, TCustomAxisPanel* chart, TChartLegend* legend) {
    auto* s = new TChartSeries(owner);
    s->SetParentChart(chart);
    for (int i = 0; i < 50; ++i) s->Add(i * 1.25, "point " + IntToStr(i));
    TStringList* title = legend->GetTitle()->GetText();
    for (int i = 0; i < 15; ++i) title->Add("parameter" + IntToStr(i) + " = " + IntToStr(i * 1000 + 7));
}

// The checksums of two paints of the same chart into the window, at the designed window size.
// The buffer keeps the last picture between paints, so whatever a paint leaves unpainted, or
// reads before it sets it, shows as a difference.
struct TTwoPaints {
    uint64_t First = 0, Second = 0;
};

TTwoPaints PaintTwice(TCustomTeePanel* chart) {
    chart->SetBounds(0, 0, 1032, 948);
    chart->ControlCanvas()->GetBitmap()->SetSize(1032, 948);
    uint64_t sums[2] = {};
    for (uint64_t& sum : sums) {
        chart->Invalidate();
        chart->Paint();
        sum = PictureChecksum(*chart->ControlCanvas()->GetBitmap());
    }
    return {sums[0], sums[1]};
}

struct TLegendCase {
    const char* Name;
    bool TestFont;
    bool SymbolShadows;
    uint64_t Picture;
};

TEST(LegendPixelsStable, TallLegendPaintsTheSamePinnedPictureEveryTime) {
    const TLegendCase cases[] = {
        {"installed fonts, symbol shadows", false, true, 16064915629859296434ull},
        {"installed fonts, no symbol shadows", false, false, 17870783175434512395ull},
        {"test font, symbol shadows", true, true, 1173916288703171368ull},
    };
    Application->Initialize();
    for (const TLegendCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFormChart<TLegendTestChart> scene({.View3D = false, .TestFont = c.TestFont});
        TLegendTestChart* chart = scene.Chart;
        FillTallLegend(scene.Form, chart, chart->Legend.get());
        chart->Legend->GetSymbol()->GetShadow()->SetVisible(c.SymbolShadows);
        const TTwoPaints sums = PaintTwice(chart);
        EXPECT_EQ(sums.First, sums.Second);
        EXPECT_EQ(sums.First, c.Picture);
    }
}

// The whole chart control (walls, axes, the legend's room), flat and in 3-D.
TEST(LegendPixelsStable, ChartWithTallLegendPaintsTheSameTwice) {
    Application->Initialize();
    for (bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "flat");
        const TFormChart<> scene({.View3D = view3D});
        TChart* chart = scene.Chart;
        FillTallLegend(scene.Form, chart, chart->GetLegend());
        const TTwoPaints sums = PaintTwice(chart);
        EXPECT_EQ(sums.First, sums.Second);
    }
}

}  // namespace
