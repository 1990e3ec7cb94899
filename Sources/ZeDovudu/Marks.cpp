#include "Sources/ZeDovudu.h"
#include "platform/rtl/Rounding.h"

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
    if (FOwner && FOwner->HasSymbol()) {
        TSeriesMarksSymbol* symbol = FOwner->GetSymbol();
        const int w = symbol->ShapeBounds.Right - symbol->ShapeBounds.Left;
        const int h = symbol->ShapeBounds.Bottom - symbol->ShapeBounds.Top;
        symbol->ShapeBounds = TRect{p.LeftTop.X + 2, p.LeftTop.Y + 2, p.LeftTop.X + 2 + w, p.LeftTop.Y + 2 + h};
    }
}

// --- items ------------------------------------------------------------------------------------

TMarksItem::TMarksItem(TCustomTeePanel* chart) : TTeeCustomShape(chart) {}

TMarksItem::~TMarksItem() = default;

void TMarksItem::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TMarksItem*>(source)) SetText(other->FText.get());
    TTeeCustomShape::Assign(source);
}

TStrings* TMarksItem::GetText() {
    if (!FText) {
        FText = std::make_unique<TStringList>();
        FText->OnChange = [this](TObject*) { Repaint(); };
    }
    return FText.get();
}

void TMarksItem::SetText(TStrings* text) {
    if (!text) {
        if (FText) {
            FText.reset();
            Repaint();
        }
        return;
    }
    GetText()->Assign(text);
}

void TMarksItem::Publish(TPublisher<TMarksItem>& p) {
    p.Enum("Bevel", &TMarksItem::GetBevel, &TMarksItem::SetBevel, TBevelCutInfo, bvNone);
    p.Int("BevelWidth", &TMarksItem::GetBevelWidth, &TMarksItem::SetBevelWidth, 2);
    p.Color("Color", &TMarksItem::GetColor, &TMarksItem::SetColor, 0x80000018);
    p.Object("Font", &TMarksItem::GetFont);
    p.Object("Gradient", &TMarksItem::GetGradient).Stored<TMarksItem>(&TMarksItem::HasGradient);
    p.Object("Picture", &TMarksItem::GetPicture).Stored<TMarksItem>(&TMarksItem::HasPicture);
    p.Object("Shadow", &TMarksItem::GetShadow);
    p.Enum("ShapeStyle", &TMarksItem::GetShapeStyle, &TMarksItem::SetShapeStyle, TChartObjectShapeStyleInfo,
           fosRectangle);
    p.Object("Text", &TMarksItem::GetText).Stored<TMarksItem>(&TMarksItem::HasText);
    p.Int("Transparency", &TMarksItem::GetTransparency, &TMarksItem::SetTransparency, 0);
    p.Bool("Transparent", &TMarksItem::GetTransparent, &TMarksItem::SetTransparent, false);
}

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

// --- gradient and symbol ---------------------------------------------------------------------

TSeriesMarksGradient::TSeriesMarksGradient(TNotifyEvent onChange) : TTeeGradient(std::move(onChange)) {
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
}

void TSeriesMarksGradient::Publish(TPublisher<TSeriesMarksGradient>& p) {
    p.Enum("Direction", &TSeriesMarksGradient::GetDirection, &TSeriesMarksGradient::SetDirection,
           TGradientDirectionInfo, gdRightLeft);
    p.Color("EndColor", &TSeriesMarksGradient::GetEndColor, &TSeriesMarksGradient::SetEndColor, clWhite);
    p.Color("StartColor", &TSeriesMarksGradient::GetStartColor, &TSeriesMarksGradient::SetStartColor, clSilver);
}

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomTeePanel* chart) : TTeeCustomShape(chart) {
    InitShadow(GetShadow());
    SetVisible(false);
    SetTransparent(false);
}

void TSeriesMarksSymbol::InitShadow(TTeeShadow* shadow) { shadow->InitValues(shadow->GetColor(), 1); }

void TSeriesMarksSymbol::Publish(TPublisher<TSeriesMarksSymbol>& p) {
    p.Bool("Visible", &TSeriesMarksSymbol::GetVisible, &TSeriesMarksSymbol::SetVisible, false);
    p.Bool("Transparent", &TSeriesMarksSymbol::GetTransparent, &TSeriesMarksSymbol::SetTransparent, false);
}

// --- margins ------------------------------------------------------------------------------------

TMargins::TMargins(TTeeCustomShapeBrushPen* shape, int defaultHoriz)
    : FShape(shape), FDefaultHoriz(defaultHoriz), FLeft(defaultHoriz), FRight(defaultHoriz) {}

void TMargins::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TMargins*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FLeft = other->FLeft;
    FTop = other->FTop;
    FRight = other->FRight;
    FBottom = other->FBottom;
    FUnits = other->FUnits;
    if (FShape) FShape->Repaint();
}

void TMargins::Calculate(int width, int height, int fontHeight) {
    switch (FUnits) {
        case maPercentFont: {
            const double f = 0.02 * fontHeight;
            SizeLeft = RoundNearest(FLeft * f);
            SizeTop = RoundNearest(FTop * f);
            SizeRight = RoundNearest(FRight * f);
            SizeBottom = RoundNearest(FBottom * f);
            break;
        }
        case maPercentSize:
            SizeLeft = RoundNearest(FLeft * 0.01 * width);
            SizeRight = RoundNearest(FRight * 0.01 * width);
            SizeTop = RoundNearest(FTop * 0.01 * height);
            SizeBottom = RoundNearest(FBottom * 0.01 * height);
            break;
        case maPixels:
            SizeLeft = FLeft;
            SizeTop = FTop;
            SizeRight = FRight;
            SizeBottom = FBottom;
            break;
    }
}

void TMargins::Publish(TPublisher<TMargins>& p) {
    p.Int("Left", &TMargins::GetLeft, &TMargins::SetLeft).NoDefault().Stored<TMargins>(&TMargins::LeftStored);
    p.Int("Top", &TMargins::GetTop, &TMargins::SetTop, 5);
    p.Int("Right", &TMargins::GetRight, &TMargins::SetRight).NoDefault().Stored<TMargins>(&TMargins::RightStored);
    p.Int("Bottom", &TMargins::GetBottom, &TMargins::SetBottom, 5);
    p.Enum("Units", &TMargins::GetUnits, &TMargins::SetUnits, TMarginUnitsInfo, maPercentFont);
}

// --- marks ------------------------------------------------------------------------------------

TSeriesMarks::TSeriesMarks(TChartSeries* series)
    : TTeeCustomShape(nullptr), FParentSeries(series), FMargins(std::make_unique<TMargins>(this, 20)) {
    SetColor(static_cast<TColor>(0x80000018));
    InitShadow(GetShadow());
    SetVisible(false);
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarks::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TSeriesMarks*>(source)) {
        FAngle = other->FAngle;
        SetCallout(other->FCallout.get());
        FClip = other->FClip;
        FDrawEvery = other->FDrawEvery;
        FMargins->Assign(other->FMargins.get());
        FMultiLine = other->FMultiLine;
        FStyle = other->FStyle;
        SetSymbol(other->FSymbol.get());
        FTextAlign = other->FTextAlign;
        FFontSeriesColor = other->FFontSeriesColor;
    }
    TTeeCustomShape::Assign(source);
}

TTeeGradient* TSeriesMarks::CreateGradient() { return new TSeriesMarksGradient(ChangeHandler()); }

void TSeriesMarks::InitShadow(TTeeShadow* shadow) { shadow->InitValues(static_cast<TColor>(0x808080), 3); }

void TSeriesMarks::SetParent(TCustomTeePanel* parent) {
    TTeeCustomShape::SetParent(parent);
    if (FCallout) FCallout->SetParent(parent);
    if (FSymbol) FSymbol->SetParent(parent);
}

TMarksCallout* TSeriesMarks::GetCallout() {
    if (!FCallout) FCallout = std::make_unique<TMarksCallout>(FParentSeries);
    FCallout->SetParent(GetParent());
    return FCallout.get();
}

void TSeriesMarks::SetCallout(TMarksCallout* v) {
    if (!v) FCallout.reset();
    else GetCallout()->Assign(v);
}

TSeriesMarksSymbol* TSeriesMarks::GetSymbol() {
    if (!FSymbol) FSymbol = std::make_unique<TSeriesMarksSymbol>(GetParent());
    return FSymbol.get();
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* v) {
    if (!v) FSymbol.reset();
    else GetSymbol()->Assign(v);
}

void TSeriesMarks::Clear() {
    FPositions.Clear();
    if (!FItems.ILoadingCustom) FItems.Clear();
}

TTeeCustomShape* TSeriesMarks::MarkItem(int index) {
    if (index >= 0 && index < FItems.Count()) return FItems.Get(index);
    return this;
}

void TSeriesMarks::UsePosition(int index, TSeriesMarkPosition& p) {
    if (index < 0) return;
    TSeriesMarkPosition* stored = FPositions.Ensure(index);
    if (stored->Custom) {
        const TPoint from = p.ArrowFrom;
        const bool fixed = p.ArrowFix;
        p.Assign(stored);
        if (fixed) p.ArrowFrom = from;
    } else {
        stored->Assign(&p);
    }
}

void TSeriesMarks::InternalDraw(int index, TColor colour, const String& text, TSeriesMarkPosition& p) {
    UsePosition(index, p);
    DrawItem(MarkItem(index), colour, text, p);
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition& p) {
    if (FCallout) FCallout->ApplyArrowLength(p);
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
    v = std::max(v, 1);
    if (FParentSeries) FParentSeries->SetIntegerProperty(FDrawEvery, v);
    else FDrawEvery = v;
}
void TSeriesMarks::SetFontSeriesColor(bool v) {
    if (FParentSeries) FParentSeries->SetBooleanProperty(FFontSeriesColor, v);
    else FFontSeriesColor = v;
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
void TSeriesMarks::SetTextAlign(TAlignment v) {
    if (FTextAlign == v) return;
    FTextAlign = v;
    Repaint();
}

void TSeriesMarks::Publish(TPublisher<TSeriesMarks>& p) {
    p.Int("Angle", &TSeriesMarks::GetAngle, &TSeriesMarks::SetAngle, 0);
    p.Object("Arrow", &TSeriesMarks::GetArrow);
    p.Int("ArrowLength", &TSeriesMarks::GetArrowLength, &TSeriesMarks::SetArrowLength, 8).Stored(false);
    p.Object("Callout", &TSeriesMarks::GetCallout).Stored<TSeriesMarks>(&TSeriesMarks::HasCallout);
    p.Color("BackColor", &TSeriesMarks::GetBackColor, &TSeriesMarks::SetBackColor, 0x80000018);
    p.Color("Color", &TSeriesMarks::GetColor, &TSeriesMarks::SetColor, 0x80000018);
    p.Enum("Bevel", &TSeriesMarks::GetBevel, &TSeriesMarks::SetBevel, TBevelCutInfo, bvNone);
    p.Int("BevelWidth", &TSeriesMarks::GetBevelWidth, &TSeriesMarks::SetBevelWidth, 2);
    p.Object("Brush", &TSeriesMarks::GetBrush);
    p.Bool("Clip", &TSeriesMarks::GetClip, &TSeriesMarks::SetClip, false);
    p.Int("DrawEvery", &TSeriesMarks::GetDrawEvery, &TSeriesMarks::SetDrawEvery, 1);
    p.Object("Font", &TSeriesMarks::GetFont);
    p.Object("Frame", &TSeriesMarks::GetFrame);
    p.Object("Gradient", &TSeriesMarks::GetGradient).Stored<TSeriesMarks>(&TSeriesMarks::HasGradient);
    p.Object("Margins", &TSeriesMarks::GetMargins);
    p.Bool("MultiLine", &TSeriesMarks::GetMultiLine, &TSeriesMarks::SetMultiLine, false);
    p.Object("Picture", &TSeriesMarks::GetPicture).Stored<TSeriesMarks>(&TSeriesMarks::HasPicture);
    p.Object("Shadow", &TSeriesMarks::GetShadow);
    p.Enum("ShapeStyle", &TSeriesMarks::GetShapeStyle, &TSeriesMarks::SetShapeStyle, TChartObjectShapeStyleInfo,
           fosRectangle);
    p.Enum("Style", &TSeriesMarks::GetStyle, &TSeriesMarks::SetStyle, TSeriesMarksStyleInfo, smsLabel);
    p.Object("Symbol", &TSeriesMarks::GetSymbol).Stored<TSeriesMarks>(&TSeriesMarks::HasSymbol);
    p.Enum("TextAlign", &TSeriesMarks::GetTextAlign, &TSeriesMarks::SetTextAlign, TAlignmentInfo, taCenter);
    p.Int("Transparency", &TSeriesMarks::GetTransparency, &TSeriesMarks::SetTransparency, 0);
    p.Bool("Transparent", &TSeriesMarks::GetTransparent, &TSeriesMarks::SetTransparent, false);
    p.Bool("Visible", &TSeriesMarks::GetVisible, &TSeriesMarks::SetVisible, false);
}
