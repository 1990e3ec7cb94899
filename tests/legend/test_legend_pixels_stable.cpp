// The tall legend of the main road (a 15-line title over 50 items, box and symbol shadows)
// pinned by a checksum of the whole picture, in the installed fonts and in the test font, so
// that faster text and shadow drawing can be checked to change no pixel. The installed-font
// checksum depends on the fonts this machine kind ships.
#include <cstdint>
#include <memory>
#include <utility>

#include "LegendTestSupport.h"

namespace {

uint64_t Checksum(const TBitmap& b) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.GetHeight(); ++y) {
        const uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth() * 3; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// The checksums of the first and of the second drawing (the first runs before any cache is
// filled; the pictures differ from each other already before any cache was added).
std::pair<uint64_t, uint64_t> DrawnLegend(bool testFont, bool symbolShadows) {
    std::unique_ptr<TTestFontScope> scope;
    if (testFont) scope = std::make_unique<TTestFontScope>();
    Application->Initialize();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* chart = new TLegendTestChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 1032, 948);
    chart->ControlCanvas()->GetBitmap()->SetSize(1032, 948);
    chart->SetView3D(false);
    auto* s = new TChartSeries(form.get());
    s->SetParentChart(chart);
    for (int i = 0; i < 50; ++i) s->Add(i * 1.25, "point " + IntToStr(i));
    TStringList* title = chart->Legend->GetTitle()->GetText();
    for (int i = 0; i < 15; ++i) title->Add("parameter" + IntToStr(i) + " = " + IntToStr(i * 1000 + 7));
    chart->Legend->GetSymbol()->GetShadow()->SetVisible(symbolShadows);
    uint64_t sums[2] = {};
    for (uint64_t& sum : sums) {
        chart->Invalidate();
        chart->Paint();
        sum = Checksum(*chart->ControlCanvas()->GetBitmap());
    }
    return {sums[0], sums[1]};
}

TEST(LegendPixelsStable, TallLegendWithShadows) {
    using TSums = std::pair<uint64_t, uint64_t>;
    EXPECT_EQ(DrawnLegend(false, true), TSums(4223943795699581112ull, 11637634134681675014ull));
    EXPECT_EQ(DrawnLegend(false, false), TSums(5732629050720573445ull, 16711305779027872190ull));
    EXPECT_EQ(DrawnLegend(true, true), TSums(9046579987533121027ull, 3868583361299203326ull));
}

}  // namespace
