// The clip-series tool.
#include "Sources/TeeTools/ClipSeriesTool.h"

#include "Sources/Teeproco.h"

// Limits the drawing of one series by setting a clip before it and removing it afterwards.
// FClipped links the two events: it holds the canvas between them, so an after event without a
// matching clip removes nothing.
TClipSeriesTool::TClipSeriesTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

void TClipSeriesTool::DeclareProperties(TPropertyTable<TClipSeriesTool>& t) {
    t.Publish("Active");
    t.Publish("Series");
    t.Publish("ShowInEditor");
}

String TClipSeriesTool::Description() { return TeeMsg_ClipSeries; }

String TClipSeriesTool::LongDescription() { return TeeMsg_ClipSeriesDesc; }

TRect TClipSeriesTool::ClipRect() const {
    TChartSeries* s = GetSeries();
    if (!s || !s->GetHorizAxis() || !s->GetVertAxis()) return {};
    const TChartAxis* h = s->GetHorizAxis();
    const TChartAxis* v = s->GetVertAxis();
    // An axis whose start pixel lies past its end would give swapped sides, so the corners are put
    // in order.
    return OrientRectangle(TRect{h->StartPixel, v->StartPixel, h->EndPixel, v->EndPixel});
}

void TClipSeriesTool::SeriesEvent(TChartToolEvent event) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->CanClip()) return;
    if (event == cteBeforeDrawSeries) {
        chart->Canvas()->ClipRectangle(ClipRect());
        FClipped = chart->Canvas();
    } else if (event == cteAfterDrawSeries && FClipped == chart->Canvas()) {
        // Cleared with the unclip, so a second after event cannot undo somebody else's clip.
        FClipped = nullptr;
        chart->Canvas()->UnClipRectangle();
    }
}
