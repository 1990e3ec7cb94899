// The grid band tool: its brushes, the axis' grid hook and the bands.
#include <utility>

#include "Sources/TeeTools/GridBandTool.h"

#include "Sources/Chart.h"
#include "Sources/Teeproco.h"

// --- the brush ------------------------------------------------------------------------------

TGridBandBrush::TGridBandBrush(TNotifyEvent onChange)
    : TChartBrush(std::move(onChange)), FGradient(std::make_unique<TTeeGradient>([this](TObject*) { Changed(); })) {}

TGridBandBrush::~TGridBandBrush() = default;

void TGridBandBrush::DeclareProperties(TPropertyTable<TGridBandBrush>& t) {
    using B = TGridBandBrush;
    t.Object("Gradient", &B::FGradient);
    // The setter clamps to 0..100, so a value of 130 is kept as 100.
    t.Int("Transparency", &B::FTransparency, 0).Setter(&B::SetTransparency);
}

// --- the tool -------------------------------------------------------------------------------

namespace {
// The hook a tool puts on its axis; its type and tool tell whose it is.
struct TGridBandHook {
    TGridBandTool* Tool;
    void operator()(TChartAxis* axis) const { Tool->DrawGrids(axis); }
};
}  // namespace

TGridBandTool::TGridBandTool(TComponent* owner)
    : TTeeCustomToolAxis(owner),
      FBand1(std::make_unique<TGridBandBrush>([this](TObject* s) { CanvasChanged(s); })),
      FBand2(std::make_unique<TGridBandBrush>([this](TObject* s) { CanvasChanged(s); })) {
    // The colour has to be set before KeepAsDefaults, which takes the brush as it stands, so that
    // white counts as the default for Band2.
    FBand2->SetColor(clWhite);
    FBand2->KeepAsDefaults();
}

TGridBandTool::~TGridBandTool() { ReleaseHook(); }

void TGridBandTool::DeclareProperties(TPropertyTable<TGridBandTool>& t) {
    using G = TGridBandTool;
    t.Publish("Active");
    t.Object("Band1", &G::FBand1);
    t.Object("Band2", &G::FBand2);
    t.Publish("ShowInEditor");
}

String TGridBandTool::Description() { return TeeMsg_GridBandTool; }

String TGridBandTool::LongDescription() { return TeeMsg_GridBandDesc; }

bool TGridBandTool::HooksAxis(const TChartAxis* axis) const {
    // The hook is a std::function, and target gives null unless it holds exactly a TGridBandHook.
    // Comparing the tool as well tells this tool's hook from that of another grid band tool.
    const TGridBandHook* hook = axis ? axis->BeforeDrawGrids.target<TGridBandHook>() : nullptr;
    return hook && hook->Tool == this;
}

void TGridBandTool::ReleaseHook() {
    // A hook that someone else has since put on the axis is left in place.
    if (TChartAxis* axis = GetAxis(); HooksAxis(axis)) axis->BeforeDrawGrids = nullptr;
}

void TGridBandTool::SetAxis(TChartAxis* axis) {
    // This must come before the inherited call, while GetAxis still gives the old axis.
    ReleaseHook();
    TTeeCustomToolAxis::SetAxis(axis);
    if (axis) axis->BeforeDrawGrids = TGridBandHook{this};
}

TColor TGridBandTool::BandBackColor(const TGridBandBrush* band) const {
    const TColor colour = band->GetBackColor();
    if (colour != clNone) return colour;
    // A back wall exists from TCustomChart on; for other panels clNone is passed on as it is.
    if (auto* chart = dynamic_cast<TCustomChart*>(ParentChart())) return chart->GetBackWall()->GetColor();
    return colour;
}

// Walks the ticks in order and changes brush after each strip. For example, with ticks at 300, 200
// and 100 on an axis from pixel 50 to 350, Band1 fills 349 to 300, Band2 300 to 200, Band1 200 to
// 100 and Band2 100 to 50.
void TGridBandTool::DrawGrids(TChartAxis* axis) {
    const std::vector<int>& ticks = axis->Ticks();
    TCustomAxisPanel* chart = axis->ParentChart();
    // With fewer than two ticks nothing is drawn, not even the strips out to the axis ends.
    if (!GetActive() || !chart || ticks.size() < 2) return;
    if (FBand1->GetStyle() == bsClear && FBand2->GetStyle() == bsClear) return;

    TCanvas3D* canvas = chart->Canvas();
    // One blend serves every band; it saves each transparent band's area in turn.
    TBlendScope blend(canvas, TRect{}, 0);
    canvas->Pen()->SetStyle(psClear);
    const bool horizontal = axis->GetHorizontal();
    const bool is3D = chart->GetView3D();
    const int depth = chart->Width3D;
    int across0 = ExtentStart, across1 = ExtentEnd;
    // Across means at right angles to the axis: top to bottom for a horizontal one, left to right
    // for a vertical one. One extent left at 0 is taken literally as long as the other is not 0.
    if (across0 == 0 && across1 == 0) {
        const TRect& r = chart->ChartRect;
        across0 = (horizontal ? r.Top : r.Left) + 1;
        across1 = horizontal ? r.Bottom : r.Right;
    }

    TGridBandBrush* band = FBand1.get();
    auto draw = [&](int p, int q) {
        // A clear style hides the band altogether, even when its gradient is visible.
        if (band->GetStyle() == bsClear) return;
        // Callers pass the edges in axis order, which may run downwards in pixels; the rectangle
        // needs the smaller first.
        if (p > q) std::swap(p, q);
        TRect r = horizontal ? TRect{p, across0, q, across1} : TRect{across0, p, across1, q + 1};
        const TTeeTransparency transparency = band->GetTransparency();
        // The area has to be given to the blend before the band is painted over it; DoBlend then
        // mixes the two at the end. In 3D that area is the band's projection at the back depth.
        if (transparency > 0 && blend.Blend()) blend.Blend()->SetRectangle(is3D ? canvas->CalcRect3D(r, depth) : r);
        if (TTeeGradient* gradient = band->GetGradient(); gradient->GetVisible()) {
            TRect g = is3D ? canvas->CalcRect3D(r, depth) : r;
            if (!is3D) --g.Bottom;
            gradient->Draw(canvas, g);
        } else {
            canvas->AssignBrush(band, band->GetColor(), BandBackColor(band));
            canvas->Pen()->SetStyle(psClear);
            if (is3D) {
                canvas->RectangleWithZ(r, depth);
            } else {
                ++r.Right;
                canvas->Rectangle(r);
            }
        }
        if (transparency > 0 && blend.Blend()) blend.Blend()->DoBlend(transparency);
    };
    auto toggle = [&] { band = band == FBand1.get() ? FBand2.get() : FBand1.get(); };

    // The ticks run from the largest value to the smallest; the band beyond the first tick
    // lies on the side they start from, whichever way the axis runs.
    const int first = ticks.front(), last = ticks.back();
    // The pixel order of the ticks tells which axis end lies beyond the first tick: EndPixel when
    // they descend, StartPixel otherwise.
    const bool descending = first > last;
    if (descending ? axis->EndPixel > first : axis->StartPixel < first)
        draw(descending ? axis->EndPixel - 1 : axis->StartPixel + 1, first);
    // The brush changes even when no outer strip was drawn, so the strip between the first two
    // ticks is Band2 in either case and the colours do not swap when the outer strip vanishes.
    toggle();
    for (size_t i = 1; i < ticks.size(); ++i) {
        draw(ticks[i - 1], ticks[i]);
        toggle();
    }
    if (descending ? last > axis->StartPixel : last < axis->EndPixel)
        draw(last, descending ? axis->StartPixel : axis->EndPixel);
}
