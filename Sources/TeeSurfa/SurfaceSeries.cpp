// The surface series' properties, copying and gallery preview.
#include "Sources/TeeSurfa/SurfaceSeries.h"

#include "Sources/ReZadozu/Utils.h"

TSurfaceSeries::TSurfaceSeries(TComponent* owner) : TCustom3DGridSeries(owner) {
    FSideBrush = std::make_unique<TChartBrush>([this](TObject* s) { CanvasChanged(s); });
    FSideBrush->SetStyle(bsClear);
    FSideLines = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    FWaterLines = CreateChartPen();
}

TSurfaceSeries::~TSurfaceSeries() { delete FWaterLines; }

void TSurfaceSeries::Publish(TPublisher<TSurfaceSeries>& p) {
    using S = TSurfaceSeries;
    p.Bool("DotFrame", &S::GetDotFrame, &S::SetDotFrame, false);
    p.Bool("FastBrush", &S::GetFastBrush, &S::SetFastBrush, false);
    p.Bool("HideCells", &S::GetHideCells, &S::SetHideCells, false);
    p.Object("SideBrush", &S::GetSideBrush);
    p.Object("SideLines", &S::GetSideLines);
    p.Bool("SmoothPalette", &S::GetSmoothPalette, &S::SetSmoothPalette, false);
    p.Int("Transparency", &S::GetTransparency, &S::SetTransparency, 0);
    p.Bool("WireFrame", &S::GetWireFrame, &S::SetWireFrame, false);
}

void TSurfaceSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TSurfaceSeries*>(source)) {
        FDotFrame = s->FDotFrame;
        FHideCells = s->FHideCells;
        FSideBrush->Assign(s->FSideBrush.get());
        FSideLines->Assign(s->FSideLines.get());
        FSmoothPalette = s->FSmoothPalette;
        FTransparency = s->FTransparency;
        FWaterLines->Assign(s->FWaterLines);
        FWireFrame = s->FWireFrame;
        // The water-fall series sets it back.
        FWaterFall = false;
    }
    TCustom3DGridSeries::Assign(source);
}

void TSurfaceSeries::SetWireFrame(bool v) {
    if (v) {
        GetPen()->SetVisible(true);
        FDotFrame = false;
    }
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
    if (TeeSetDCBrushColor) SetBooleanProperty(FFastBrush, v);
}

void TSurfaceSeries::PrepareForGallery(bool enabled) {
    TCustom3DGridSeries::PrepareForGallery(enabled);
    FSampling = true;
    CreateValues(10, 10);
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
