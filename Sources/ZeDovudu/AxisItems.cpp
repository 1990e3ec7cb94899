#include "Sources/ZeDovudu.h"

// --- axis line pen ----------------------------------------------------------------------------

TChartAxisPen::TChartAxisPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetWidth(2);
    KeepAsDefaults();
}

void TChartAxisPen::DeclareProperties(TPropertyTable<TChartAxisPen>& t) {
    t.Enum("LineMode", &TChartAxisPen::GetLineMode, &TChartAxisPen::SetLineMode, TPenLineModeInfo, lmLine);
}

void TChartAxisPen::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TChartAxisPen*>(source)) FLineMode = s->FLineMode;
    TChartPen::Assign(source);
}

void TChartAxisPen::SetLineMode(TPenLineMode v) {
    if (FLineMode == v) return;
    FLineMode = v;
    Changed();
}

// --- grid pen ---------------------------------------------------------------------------------

TAxisGridPen::TAxisGridPen(TNotifyEvent onChange) : TDottedGrayPen(std::move(onChange)) {}

void TAxisGridPen::DeclareProperties(TPropertyTable<TAxisGridPen>& t) {
    t.Int("DrawEvery", &TAxisGridPen::GetDrawEvery, &TAxisGridPen::SetDrawEvery, 1);
    t.Float("ZPosition", &TAxisGridPen::GetZPosition, &TAxisGridPen::SetZ)
        .Stored<TAxisGridPen>([](TAxisGridPen* g) { return g->FZ != g->DefaultZ; })
        .NoDefault();
}

void TAxisGridPen::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TAxisGridPen*>(source)) {
        FCentered = s->FCentered;
        FDrawEvery = s->FDrawEvery;
        FZ = s->FZ;
        DefaultZ = s->DefaultZ;
    }
    TDottedGrayPen::Assign(source);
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

TChartAxisTitle::TChartAxisTitle(TCustomTeePanel* panel) : TTeeCustomShape(panel) {
    DefaultTransparent = true;
    SetTransparent(true);
}

void TChartAxisTitle::DeclareProperties(TPropertyTable<TChartAxisTitle>& t) {
    using T = TChartAxisTitle;
    t.Int("Angle", &T::GetAngle, &T::SetAngle).Stored<T>([](T* title) { return title->FAngle != title->DefaultAngle; }).NoDefault();
    t.Str("Caption", &T::GetCaption, &T::SetCaption);
    t.Object("Font", &T::GetFont);
    t.Bool("Visible", &T::GetVisible, &T::SetVisible, true);
    t.Enum("Bevel", &T::GetBevel, &T::SetBevel, TBevelCutInfo, bvNone);
    t.Int("BevelWidth", &T::GetBevelWidth, &T::SetBevelWidth, 2);
    t.Object("Brush", &T::GetBrush);
    t.Object("Pen", &T::GetPen);
    t.Int("RoundSize", &T::GetRoundSize, &T::SetRoundSize, 16);
    t.Enum("ShapeStyle", &T::GetShapeStyle, &T::SetShapeStyle, TChartObjectShapeStyleInfo, fosRectangle);
    t.Color("Color", &T::GetColor, &T::SetColor, clWhite);
    t.Object("Gradient", &T::GetGradient).Stored<T>(&T::HasGradient);
    t.Object("Picture", &T::GetPicture).Stored<T>(&T::HasPicture);
    t.Object("Shadow", &T::GetShadow);
    t.Int("Transparency", &T::GetTransparency, &T::SetTransparency, 0);
    t.Bool("Transparent", &T::GetTransparent, &T::SetTransparent, true).Stored<T>(&T::TransparentStored);
}

void TChartAxisTitle::Assign(TPersistent* source) {
    if (auto* t = dynamic_cast<TChartAxisTitle*>(source)) {
        FAngle = t->FAngle;
        FCaption = t->FCaption;
    }
    TTeeCustomShape::Assign(source);
}

void TChartAxisTitle::SetAngle(int v) {
    v %= 360;
    if (FAngle == v) return;
    FAngle = v;
    Repaint();
}

void TChartAxisTitle::SetCaption(const String& v) {
    if (FCaption == v) return;
    FCaption = v;
    Repaint();
}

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

TAxisItem::TAxisItem(TAxisItems* owner, TCustomTeePanel* panel) : TTeeCustomShape(panel), FOwner(owner) {
    DefaultTransparent = true;
    SetTransparent(true);
}

void TAxisItem::DeclareProperties(TPropertyTable<TAxisItem>& t) {
    t.Float("Value", &TAxisItem::GetValue, &TAxisItem::SetValue, 0.0);
    t.Str("Text", &TAxisItem::GetText, &TAxisItem::SetText);
    t.Color("Color", &TAxisItem::GetColor, &TAxisItem::SetColor, clWhite);
    t.Bool("Transparent", &TAxisItem::GetTransparent, &TAxisItem::SetTransparent, true);
}

void TAxisItem::SetValue(double v) {
    if (FValue == v) return;
    FValue = v;
    Repaint();
}

void TAxisItem::SetText(const String& v) {
    if (FText == v) return;
    FText = v;
    Repaint();
}

TAxisItems::TAxisItems(TChartAxis* axis) : FAxis(axis) {
    FFormat = std::make_unique<TTeeShape>(axis ? axis->ParentChart() : nullptr);
    FFormat->DefaultTransparent = true;
    FFormat->SetTransparent(true);
}

TAxisItems::~TAxisItems() { Clear(); }

TAxisItem* TAxisItems::NewItem(double value, const String& text) {
    auto* item = new TAxisItem(this, FAxis ? FAxis->ParentChart() : nullptr);
    item->SetValue(value);
    item->SetText(text);
    TList::Add(item);
    return item;
}

TAxisItem* TAxisItems::Add(double value) { return Add(value, String()); }

TAxisItem* TAxisItems::Add(double value, const String& text) {
    Automatic = false;
    return NewItem(value, text);
}

TAxisItem* TAxisItems::AddAutomatic(double value, const String& text) { return NewItem(value, text); }

void TAxisItems::CopyFrom(TAxisItems* other) {
    if (!other || other == this) return;
    FFormat->Assign(other->FFormat.get());
    Clear();
    for (int i = 0; i < other->Count(); ++i) Add(other->Get(i)->GetValue(), other->Get(i)->GetText());
    Automatic = other->Automatic;
}

void TAxisItems::Clear() {
    for (int i = 0; i < Count(); ++i) delete Get(i);
    TList::Clear();
}
