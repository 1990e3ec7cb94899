/*
 * Gives chart parts their brush, pen, active flag and link to a panel, and adds to series the
 * title and activity changes that others must hear of. Simple properties pass through helpers that
 * store a value and repaint the panel only if it differs. Series then broadcast activity and title
 * changes through the panel and refresh its designer. An element without a panel still accepts
 * changes but has nothing to repaint.
 */
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"

// --- TCustomChartElement --------------------------------------------------------------------

TCustomChartElement::TCustomChartElement(TComponent* owner) : TComponent(owner) {
    FBrush = std::make_unique<TChartBrush>([this](TObject* s) { CanvasChanged(s); });
    FPen.reset(CreateChartPen());
}

TCustomChartElement::~TCustomChartElement() = default;

void TCustomChartElement::DeclareProperties(TPropertyTable<TCustomChartElement>& t) {
    using E = TCustomChartElement;
    t.Publish("Tag").CopiedThrough<E>();
    t.Unpublished();
    t.Bool("Active", &E::FActive, true).Setter(&E::SetActive);
    t.Object("Brush", &E::FBrush);
    t.Object("Pen", &E::FPen);
    t.Bool("ShowInEditor", &E::ShowInEditor, true);
}

void TCustomChartElement::BeforeDestruction() {
    // The element leaves its panel while it is still a whole object, before the inherited teardown
    // begins.
    SetParentChart(nullptr);
    inherited::BeforeDestruction();
}

// The caller owns the returned pen; the constructor hands it to FPen. The pen's handler captures
// this element, so the pen must not outlive it.
TChartPen* TCustomChartElement::CreateChartPen() {
    return new TChartPen([this](TObject* s) { CanvasChanged(s); });
}

void TCustomChartElement::Repaint() {
    if (FParent) FParent->Invalidate();
}

void TCustomChartElement::SetParentComponent(TComponent* component) {
    // A component of another kind, or null, fails the cast and leaves the present panel in place.
    // Detaching takes SetParentChart(nullptr).
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(component)) SetParentChart(chart);
}

TComponent* TCustomChartElement::GetParentComponent() const {
    return FParent;
}

// field refers to the element's own member and is written before Repaint, so whatever the repaint
// reads is already the new value.
void TCustomChartElement::SetBooleanProperty(bool& field, bool value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetColorProperty(TColor& field, TColor value) {
    if (field != value) { field = value; Repaint(); }
}
void TCustomChartElement::SetDoubleProperty(double& field, double value) {
    // NaN differs even from itself, so storing NaN over NaN counts as a change and repaints.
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

void TCustomChartSeries::DeclareProperties(TPropertyTable<TCustomChartSeries>& t) {
    using S = TCustomChartSeries;
    t.Unpublished();
    t.Bool("ShowInLegend", &S::FShowInLegend, true);
    t.Str("Title", &S::FTitle).Setter(&S::SetTitle);
    t.Copied("Identifier", &S::Identifier);
    t.Copied("Style", &S::Style);
}

void TCustomChartSeries::GalleryChanged3D(bool is3D) {
    if (FParent) FParent->SetView3D(is3D);
}

// The early return keeps listeners from hearing of a change that did not happen. The field is set
// before the broadcast, so they read the new state.
void TCustomChartSeries::SetActive(bool value) {
    if (FActive == value) return;
    SetBooleanProperty(FActive, value);
    if (FParent) FParent->BroadcastSeriesEvent(this, seChangeActive);
    RepaintDesigner();
}

// Setting an equal title skips the panel's repaint, but the broadcast and the designer's repaint
// still take place.
void TCustomChartSeries::SetTitle(const String& s) {
    SetStringProperty(FTitle, s);
    if (FParent) FParent->BroadcastSeriesEvent(this, seChangeTitle);
    RepaintDesigner();
}

void TCustomChartSeries::RepaintDesigner() {
    if (FParent && FParent->Designer()) FParent->Designer()->Repaint();
}

// Holds when either class is the other or derives from it, whichever way round. Two different
// classes that merely share a base do not match, and null never does.
bool TCustomChartSeries::SameClass(const TCustomChartSeries* other) const {
    return other && (InheritsFrom(other->ClassType()) || other->InheritsFrom(ClassType()));
}
