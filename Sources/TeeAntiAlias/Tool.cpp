// The anti-alias tool.
#include "Sources/TeeAntiAlias.h"
#include "Sources/Teeproco.h"
#include "platform/classes/Filer.h"

// Smooths a chart by giving it the tool's own canvas, and runs the filters over the chart's bitmap
// after drawing. The tool owns the canvas until CheckParentCanvas hands it to a chart;
// FInstalledIn marks that, and the destructor frees only a canvas not handed over. Tool and canvas
// point at each other, so the destructor clears the canvas's link and CanvasGone clears the
// tool's. The smoothing setting is kept in the canvas, not in the tool.
TAntiAliasTool::TAntiAliasTool(TComponent* owner)
    : TTeeCustomTool(owner), FFilters(new TFilterItems(this)) {
    MakeCanvas();
    CheckParentCanvas();
}

TAntiAliasTool::~TAntiAliasTool() {
    if (!FCanvas) return;
    FCanvas->Tool = nullptr;
    if (!FInstalledIn) delete FCanvas;
}

void TAntiAliasTool::DeclareProperties(TPropertyTable<TAntiAliasTool>& t) {
    using T = TAntiAliasTool;
    t.Publish("Active");
    // Kept by the tool's canvas.
    t.Bool("AntiAlias", &T::GetAntiAlias, &T::SetAntiAlias, true).CopiedThrough<T>();
    t.Object("Filters", &T::FFilters).Stored(false);
    t.Publish("ShowInEditor");
}

void TAntiAliasTool::DefineProperties(TFiler* filer) {
    TTeeCustomTool::DefineProperties(filer);
    // Written only when there is at least one filter; an empty list leaves no entry in the stream.
    filer->DefineProperty(
        "FilterItems", [this](TReader* r) { TTeePicture::ReadFilters(r, FFilters.get()); },
        [this](TWriter* w) { TTeePicture::WriteFilters(w, FFilters.get()); }, FFilters->Count() > 0);
}

String TAntiAliasTool::Description() { return Teeproco::TeeMsg_AntiAlias; }

String TAntiAliasTool::LongDescription() { return TeeMsg_AntiAliasDesc; }

bool TAntiAliasTool::GetAntiAlias() const { return FCanvas && FCanvas->GetAntiAlias() == aaYes; }

void TAntiAliasTool::MakeCanvas() {
    FCanvas = new TAntiAliasCanvas;
    FCanvas->Tool = this;
}

void TAntiAliasTool::SetAntiAlias(bool value) {
    // CanvasGone may have cleared FCanvas, and the setting needs a canvas to hold it.
    if (!FCanvas) MakeCanvas();
    FCanvas->SetAntiAlias(value ? aaYes : aaNo);
    CheckParentCanvas();
}

void TAntiAliasTool::SetActive(bool value) {
    TTeeCustomTool::SetActive(value);
    SetAntiAlias(GetActive());
}

void TAntiAliasTool::SetParentChart(TCustomAxisPanel* chart) {
    TTeeCustomTool::SetParentChart(chart);
    CheckParentCanvas();
}

void TAntiAliasTool::CheckParentCanvas() {
    TCustomAxisPanel* chart = ParentChart();
    // The last test makes repeated calls harmless: a chart already drawing with this canvas is
    // left alone.
    if (!GetActive() || !GetAntiAlias() || !chart || chart->Canvas() == FCanvas) return;
    // The canvas another chart draws with stays there; this chart gets one of its own.
    if (FInstalledIn) {
        FCanvas->Tool = nullptr;
        FInstalledIn = nullptr;
        MakeCanvas();
    }
    // The chart owns the canvas from here on, even when it refuses it (it frees it then).
    TAntiAliasCanvas* canvas = FCanvas;
    chart->SetInternalCanvas(canvas);
    FInstalledIn = chart;
}

void TAntiAliasTool::CanvasGone(TAntiAliasCanvas* canvas) {
    // A canvas that is no longer the current one must not wipe the pointer to its successor.
    if (FCanvas != canvas) return;
    FCanvas = nullptr;
    FInstalledIn = nullptr;
}

TBitmap* TAntiAliasTool::Bitmap() const {
    auto* canvas = ParentChart() ? dynamic_cast<TTeeCanvas3D*>(ParentChart()->Canvas()) : nullptr;
    return canvas ? canvas->Bitmap() : nullptr;
}

void TAntiAliasTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomTool::ChartEvent(event);
    // Filters work on finished pixels, so they wait for the event after drawing.
    if (event != cteAfterDraw || FFilters->Count() == 0) return;
    if (TBitmap* bitmap = Bitmap()) FFilters->ApplyTo(bitmap);
}
