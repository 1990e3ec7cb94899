#include "Sources/ZeDovudu.h"

// --- TCustomChartElement --------------------------------------------------------------------

TCustomChartElement::TCustomChartElement(TComponent* owner) : TComponent(owner) {
    FBrush = std::make_unique<TChartBrush>([this](TObject* s) { CanvasChanged(s); });
    FPen.reset(CreateChartPen());
}

TCustomChartElement::~TCustomChartElement() = default;

void TCustomChartElement::BeforeDestruction() {
    SetParentChart(nullptr);
    inherited::BeforeDestruction();
}

TChartPen* TCustomChartElement::CreateChartPen() {
    return new TChartPen([this](TObject* s) { CanvasChanged(s); });
}

void TCustomChartElement::Assign(TPersistent* source) {
    if (auto* e = dynamic_cast<TCustomChartElement*>(source)) {
        FActive = e->FActive;
        FBrush->Assign(e->FBrush.get());
        FPen->Assign(e->FPen.get());
        SetTag(e->Tag());
        ShowInEditor = e->ShowInEditor;
    } else {
        inherited::Assign(source);
    }
}

void TCustomChartElement::Repaint() {
    if (FParent) FParent->Invalidate();
}

void TCustomChartElement::SetParentComponent(TComponent* component) {
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(component)) SetParentChart(chart);
}

TComponent* TCustomChartElement::GetParentComponent() const {
    return FParent;
}

void TCustomChartElement::SetBooleanProperty(bool& field, bool value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetColorProperty(TColor& field, TColor value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetDoubleProperty(double& field, double value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetIntegerProperty(int& field, int value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetStringProperty(String& field, const String& value) {
    if (field != value) { field = value; Repaint(); }
}

// --- TCustomChartSeries ---------------------------------------------------------------------

TCustomChartSeries::TCustomChartSeries(TComponent* owner) : TCustomChartElement(owner) {}

void TCustomChartSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TCustomChartSeries*>(source)) {
        FShowInLegend = s->FShowInLegend;
        FTitle = s->FTitle;
        Style = s->Style;
        Identifier = s->Identifier;
    }
    inherited::Assign(source);
}

void TCustomChartSeries::GalleryChanged3D(bool is3D) {
    if (FParent) FParent->SetView3D(is3D);
}

void TCustomChartSeries::SetActive(bool value) {
    if (FActive == value) return;
    SetBooleanProperty(FActive, value);
    if (FParent) FParent->BroadcastSeriesEvent(this, seChangeActive);
    RepaintDesigner();
}

void TCustomChartSeries::SetTitle(const String& s) {
    SetStringProperty(FTitle, s);
    if (FParent) FParent->BroadcastSeriesEvent(this, seChangeTitle);
    RepaintDesigner();
}

void TCustomChartSeries::RepaintDesigner() {
    if (FParent && FParent->Designer()) FParent->Designer()->Repaint();
}

bool TCustomChartSeries::SameClass(const TCustomChartSeries* other) const {
    return other && (InheritsFrom(other->ClassType()) || other->InheritsFrom(ClassType()));
}
