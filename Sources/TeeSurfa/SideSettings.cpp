// The side-wall settings object of a surface.
#include "Sources/TeeSurfa/SideSettings.h"

#include "Sources/TeeSurfa/SurfaceSeries.h"

TSurfaceSides::TSurfaceSides(TSurfaceSeries* owner) : FOwner(owner) {
    FPen = std::make_unique<TChartHiddenPen>([this](TObject* s) { FOwner->CanvasChanged(s); });
}

TSurfaceSides::~TSurfaceSides() = default;

void TSurfaceSides::DeclareProperties(TPropertyTable<TSurfaceSides>& t) {
    using S = TSurfaceSides;
    // The series' own SideBrush under another name: the series copies it.
    t.Object("Brush", &S::GetBrush, &S::SetBrush);
    t.Bool("Levels", &S::FLevels, true).Setter(&S::SetLevels);
    t.Object("Pen", &S::FPen);
}

TChartBrush* TSurfaceSides::GetBrush() const { return FOwner->GetSideBrush(); }

void TSurfaceSides::SetBrush(TChartBrush* brush) { FOwner->SetSideBrush(brush); }

void TSurfaceSides::SetLevels(bool v) {
    if (FLevels == v) return;
    FLevels = v;
    FOwner->Repaint();
}
