// The surface series' properties, copying and gallery preview.
#include "Sources/TeeSurfa/SurfaceSeries.h"

#include "Sources/ReZadozu.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"

// Sets up the side brush, side line pen and water line pen, registers the properties, and maps
// gallery entries to settings. The wire frame and dot frame setters exclude each other: turning
// one on clears the other's field and makes the series pen visible. The gallery captions and the
// cases that act on a chosen index form a pair that must stay in the same order.
TSurfaceSeries::TSurfaceSeries(TComponent* owner) : TCustom3DGridSeries(owner) {
    FSideBrush = std::make_unique<TChartBrush>([this](TObject* s) { CanvasChanged(s); });
    FSideBrush->SetStyle(bsClear);
    FSideBrush->KeepAsDefaults();
    FSideLines = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    FWaterLines = CreateChartPen();
}

// FWaterLines is a raw owning pointer; the side brush and side pen are held by unique_ptr and free
// themselves.
TSurfaceSeries::~TSurfaceSeries() { delete FWaterLines; }

void TSurfaceSeries::DeclareProperties(TPropertyTable<TSurfaceSeries>& t) {
    using S = TSurfaceSeries;
    t.Bool("DotFrame", &S::FDotFrame, false).Setter(&S::SetDotFrame);
    t.Bool("FastBrush", &S::FFastBrush, false).Setter(&S::SetFastBrush);
    t.Bool("HideCells", &S::FHideCells, false);
    t.Object("SideBrush", &S::FSideBrush);
    t.Object("SideLines", &S::FSideLines);
    t.Bool("SmoothPalette", &S::FSmoothPalette, false);
    t.Int("Transparency", &S::FTransparency, 0);
    t.Bool("WireFrame", &S::FWireFrame, false).Setter(&S::SetWireFrame);
    // Published by the water-fall series.
    t.Unpublished();
    // Never copied: the surface's copy turns it off, the water-fall series' copy back on.
    t.Bool("WaterFall", &S::FWaterFall, false).Setter(&S::SetWaterFall).NotCopied();
    t.Object("WaterLines", &S::FWaterLines);
}

void TSurfaceSeries::Assign(TPersistent* source) {
    // WaterFall is not among the copied properties, so it is cleared by hand; a source of another
    // type leaves it as it was.
    if (dynamic_cast<TSurfaceSeries*>(source)) FWaterFall = false;
    TCustom3DGridSeries::Assign(source);
}

void TSurfaceSeries::SetWireFrame(bool v) {
    if (v) {
        GetPen()->SetVisible(true);
        FDotFrame = false;
    }
    // Turning the mode off leaves the pen visible and does not bring the dot frame back.
    SetBooleanProperty(FWireFrame, v);
}

void TSurfaceSeries::SetDotFrame(bool v) {
    if (v) {
        GetPen()->SetVisible(true);
        FWireFrame = false;
    }
    SetBooleanProperty(FDotFrame, v);
}

void TSurfaceSeries::SetFastBrush(bool v) {
    // Without TeeSetDCBrushColor the request is dropped silently, whether it turns the flag on or
    // off.
    if (TeeSetDCBrushColor) SetBooleanProperty(FFastBrush, v);
}

void TSurfaceSeries::PrepareForGallery(bool enabled) {
    TCustom3DGridSeries::PrepareForGallery(enabled);
    FSampling = true;
    CreateValues(10, 10);
}

void TSurfaceSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DGridSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // These four captions belong to cases 2 to 5 of SetSubGallery, in this order; a caption
    // inserted here needs the cases renumbered.
    for (const String* caption : {&TeeMsg_WireFrame, &TeeMsg_DotFrame, &TeeMsg_Sides, &TeeMsg_NoBorder})
        addSubChart(*caption);
}

void TSurfaceSeries::SetSubGallery(int index) {
    switch (index) {
        case 2: SetWireFrame(true); break;
        case 3: SetDotFrame(true); break;
        case 4: FSideBrush->SetStyle(bsSolid); break;
        case 5: GetPen()->Hide(); break;
        default: TCustom3DGridSeries::SetSubGallery(index); break;
    }
}
