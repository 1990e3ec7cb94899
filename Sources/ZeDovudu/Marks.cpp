#include "Sources/ZeDovudu.h"

// --- positions --------------------------------------------------------------------------------

void TSeriesMarkPosition::Assign(const TSeriesMarkPosition* source) {
    ArrowFrom = source->ArrowFrom;
    ArrowFix = source->ArrowFix;
    ArrowTo = source->ArrowTo;
    Custom = source->Custom;
    Height = source->Height;
    LeftTop = source->LeftTop;
    Width = source->Width;
    MidPoint = source->MidPoint;
    HasMid = source->HasMid;
}

TSeriesMarkPosition* TSeriesMarksPositions::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int index) {
    if (index >= Count()) FItems.resize(static_cast<size_t>(index) + 1);
    auto& p = FItems[static_cast<size_t>(index)];
    if (!p) p = std::make_unique<TSeriesMarkPosition>();
    return p.get();
}

void TSeriesMarksPositions::Put(int index, const TSeriesMarkPosition* p) {
    if (index < 0 || !p) return;
    TSeriesMarkPosition* e = Ensure(index);
    e->Assign(p);
    e->Custom = true;
}

void TSeriesMarksPositions::Automatic(int index) {
    if (TSeriesMarkPosition* p = Get(index)) p->Custom = false;
}

void TSeriesMarksPositions::Delete(int index) {
    Delete(index, 1);
}

void TSeriesMarksPositions::Delete(int index, int quantity) {
    if (index < 0 || index >= Count() || quantity <= 0) return;
    const int n = std::min(quantity, Count() - index);
    FItems.erase(FItems.begin() + index, FItems.begin() + index + n);
}

bool TSeriesMarksPositions::ExistCustom() const {
    for (const auto& p : FItems)
        if (p && p->Custom) return true;
    return false;
}

void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& p, int x, int y) const {
    p.ArrowTo = TPoint{x, y};
    p.ArrowFrom = p.ArrowTo;
    p.LeftTop.X = x - p.Width / 2;
    p.LeftTop.Y = y - p.Height + 1;
}

// --- items ------------------------------------------------------------------------------------

TMarksItem::TMarksItem(TCustomTeePanel* chart) : TTeeCustomShape(chart) {}

TMarksItem* TMarksItems::Get(int index) {
    if (index < 0) return nullptr;
    if (index >= Count()) FItems.resize(static_cast<size_t>(index) + 1);
    auto& item = FItems[static_cast<size_t>(index)];
    if (!item) {
        item.reset(new TMarksItem(FOwner->GetParent()));
        item->SetColor(static_cast<TColor>(0x80000018));
        item->GetShadow()->SetColor(static_cast<TColor>(0x808080));
        item->GetShadow()->SetSize(3);
    }
    return item.get();
}

void TMarksItems::Clear() {
    FItems.clear();
    FOwner->Repaint();
}

void TMarksItems::Delete(int index) {
    Delete(index, 1);
}

void TMarksItems::Delete(int index, int quantity) {
    if (index < 0 || index >= Count() || quantity <= 0) return;
    const int n = std::min(quantity, Count() - index);
    FItems.erase(FItems.begin() + index, FItems.begin() + index + n);
}

// --- marks ------------------------------------------------------------------------------------

TSeriesMarks::TSeriesMarks(TChartSeries* series) : TTeeCustomShape(nullptr), FParentSeries(series) {
    SetColor(static_cast<TColor>(0x80000018));
    InitShadow(GetShadow());
    SetVisible(false);
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarks::InitShadow(TTeeShadow* shadow) {
    shadow->SetColor(static_cast<TColor>(0x808080));
    shadow->SetSize(3);
}

void TSeriesMarks::SetParent(TCustomTeePanel* parent) {
    TTeeCustomShape::SetParent(parent);
}

void TSeriesMarks::Clear() {
    FPositions.Clear();
    if (!FItems.ILoadingCustom) FItems.Clear();
}

TMarksItem* TSeriesMarks::MarkItem(int index) {
    return index >= 0 && index < FItems.Count() ? FItems.Get(index) : nullptr;
}

void TSeriesMarks::ResetPositions() {
    for (int i = 0; i < FPositions.Count(); ++i) FPositions.Automatic(i);
    if (FParentSeries) FParentSeries->Repaint();
}

void TSeriesMarks::SetAngle(int v) {
    if (FParentSeries) FParentSeries->SetIntegerProperty(FAngle, v);
    else FAngle = v;
}
void TSeriesMarks::SetClip(bool v) {
    if (FParentSeries) FParentSeries->SetBooleanProperty(FClip, v);
    else FClip = v;
}
void TSeriesMarks::SetDrawEvery(int v) {
    if (FParentSeries) FParentSeries->SetIntegerProperty(FDrawEvery, v);
    else FDrawEvery = v;
}
void TSeriesMarks::SetMultiLine(bool v) {
    if (FParentSeries) FParentSeries->SetBooleanProperty(FMultiLine, v);
    else FMultiLine = v;
}
void TSeriesMarks::SetStyle(TSeriesMarksStyle v) {
    if (FStyle == v) return;
    FStyle = v;
    if (FParentSeries) FParentSeries->Repaint();
}
void TSeriesMarks::SetArrowLength(int v) {
    if (FArrowLength == v) return;
    FArrowLength = v;
    Repaint();
}
