/*
 * Handles changes, hit testing and ownership for the parts of an axis: line pen, grid pen, title
 * and label items. The setters written out here return early on an equal value and otherwise call
 * Changed or Repaint, so repeated assignments send no notice. TAxisItems owns the items it
 * creates, and its Automatic flag tells generated labels from ones added by hand, which the label
 * code checks when it measures and draws.
 */
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"

// --- axis line pen ----------------------------------------------------------------------------

TChartAxisPen::TChartAxisPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {}

void TChartAxisPen::DeclareProperties(TPropertyTable<TChartAxisPen>& t) {
    t.Publish("Width", 2);
    t.Enum("LineMode", &TChartAxisPen::FLineMode, TPenLineModeInfo, lmLine);
}

void TChartAxisPen::SetLineMode(TPenLineMode v) {
    if (FLineMode == v) return;
    FLineMode = v;
    Changed();
}

// --- grid pen ---------------------------------------------------------------------------------

TAxisGridPen::TAxisGridPen(TNotifyEvent onChange) : TDottedGrayPen(std::move(onChange)) {}

void TAxisGridPen::DeclareProperties(TPropertyTable<TAxisGridPen>& t) {
    using G = TAxisGridPen;
    t.Int("DrawEvery", &G::FDrawEvery, 1);
    // The default is held per pen: ZPosition counts as stored when it differs from this pen's
    // DefaultZ.
    t.Float("ZPosition", &G::FZ).NoDefault().Stored<G>([](G* g) { return g->FZ != g->DefaultZ; });
    t.Copied("Centered", &G::FCentered);
    t.Copied("DefaultZ", &G::DefaultZ);
}

void TAxisGridPen::SetCentered(bool v) {
    if (FCentered == v) return;
    FCentered = v;
    Changed();
}

void TAxisGridPen::SetDrawEvery(int v) {
    if (FDrawEvery == v) return;
    FDrawEvery = v;
    Changed();
}

void TAxisGridPen::SetZ(double v) {
    if (FZ == v) return;
    FZ = v;
    Changed();
}

// --- title ------------------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TCustomTeePanel* panel) : TTeeCustomShape(panel) {}

void TChartAxisTitle::DeclareProperties(TPropertyTable<TChartAxisTitle>& t) {
    using T = TChartAxisTitle;
    t.Int("Angle", &T::FAngle, 0).Setter(&T::SetAngle).DefaultIn(&T::DefaultAngle);
    t.Str("Caption", &T::FCaption);
    for (const char* name : {"Font", "Visible", "Bevel", "BevelWidth", "Brush", "Pen", "RoundSize", "ShapeStyle", "Color",
                             "Gradient", "Picture", "Shadow", "Transparency"})
        t.Publish(name);
    t.Publish("Transparent", true);
}

void TChartAxisTitle::SetAngle(int v) {
    // The remainder keeps its sign: 450 becomes 90, while -90 stays -90.
    v %= 360;
    if (FAngle == v) return;
    FAngle = v;
    Repaint();
}

// A hidden or empty title is never hit. A turned one is tested against the rotated corners of
// ShapeBounds, not the upright box.
bool TChartAxisTitle::Clicked(int x, int y) const {
    if (!GetVisible() || FCaption.empty()) return false;
    if (FAngle != 0) {
        TPoint p[4];
        RectToFourPoints(ShapeBounds, FAngle, p);
        return PointInPolygon(TPoint{x, y}, p, 3);
    }
    return PointInRect(ShapeBounds, x, y);
}

// --- items ------------------------------------------------------------------------------------

TAxisItem::TAxisItem(TAxisItems* owner, TCustomTeePanel* panel) : TTeeCustomShape(panel), FOwner(owner) {}

void TAxisItem::DeclareProperties(TPropertyTable<TAxisItem>& t) {
    t.Float("Value", &TAxisItem::FValue, 0.0);
    t.Str("Text", &TAxisItem::FText);
    t.Publish("Color");
    t.Publish("Transparent", true);
}

TAxisItems::TAxisItems(TChartAxis* axis) : FAxis(axis) {
    FFormat = std::make_unique<TTeeShape>(axis ? axis->ParentChart() : nullptr);
    FFormat->DefaultTransparent = true;
    FFormat->SetTransparent(true);
}

TAxisItems::~TAxisItems() { Clear(); }

// The list keeps ownership, so the returned pointer dies with Clear. Automatic is left alone here,
// which lets AddAutomatic share this path.
TAxisItem* TAxisItems::NewItem(double value, const String& text) {
    auto* item = new TAxisItem(this, FAxis ? FAxis->ParentChart() : nullptr);
    item->SetValue(value);
    item->SetText(text);
    TList::Add(item);
    return item;
}

TAxisItem* TAxisItems::Add(double value) { return Add(value, String()); }

TAxisItem* TAxisItems::Add(double value, const String& text) {
    // One item added by hand makes the whole list a fixed one.
    Automatic = false;
    return NewItem(value, text);
}

TAxisItem* TAxisItems::AddAutomatic(double value, const String& text) { return NewItem(value, text); }

void TAxisItems::CopyFrom(TAxisItems* other) {
    // Copying onto itself must stop here, since Clear would delete the items about to be read.
    if (!other || other == this) return;
    FFormat->Assign(other->FFormat.get());
    Clear();
    for (int i = 0; i < other->Count(); ++i) Add(other->Get(i)->GetValue(), other->Get(i)->GetText());
    // Add has just switched Automatic off, so the source's flag is copied last.
    Automatic = other->Automatic;
}

void TAxisItems::Clear() {
    // The items are raw pointers owned by this list, so they are deleted before it is emptied.
    for (int i = 0; i < Count(); ++i) delete Get(i);
    TList::Clear();
}
