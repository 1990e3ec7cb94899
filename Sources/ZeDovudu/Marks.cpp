/*
 * Holds how the marks of a series look and where each one sits. Placements and per-point looks
 * live in two lists indexed by point, which grow on demand and may have empty entries. To draw a
 * mark, InternalDraw first settles its placement through UsePosition, which either remembers the
 * computed one or brings back a custom one, then takes the look from MarkItem and passes both to
 * DrawItem. Creating, putting or deleting a placement also makes the marks forget the overlap
 * boxes kept from that index on. The callout and the symbol are made on first use, so code that
 * only asks whether they exist must not go through their getters.
 */
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Pointer.h"
#include "Sources/ZeDovudu/Series.h"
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

// The index must not be negative, as it is used unchecked; Put and UsePosition turn such values
// away first. The entries are held by pointer, so growing the list leaves pointers to existing
// placements valid.
TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int index) {
    if (index >= Count()) FItems.resize(static_cast<size_t>(index) + 1);
    auto& p = FItems[static_cast<size_t>(index)];
    if (!p) {
        p = std::make_unique<TSeriesMarkPosition>();
        FOwner->ForgetOverlaps(index);
    }
    return p.get();
}

void TSeriesMarksPositions::Put(int index, const TSeriesMarkPosition* p) {
    if (index < 0 || !p) return;
    TSeriesMarkPosition* e = Ensure(index);
    e->Assign(p);
    // Set after Assign, which has just copied the flag of p.
    e->Custom = true;
    // Ensure forgets the boxes only for an entry it creates; here an existing one may have moved.
    FOwner->ForgetOverlaps(index);
}

void TSeriesMarksPositions::Automatic(int index) {
    // Only the flag goes. The old coordinates stay until UsePosition writes the next computed
    // placement over them.
    if (TSeriesMarkPosition* p = Get(index)) p->Custom = false;
}

void TSeriesMarksPositions::Delete(int index) {
    Delete(index, 1);
}

void TSeriesMarksPositions::Delete(int index, int quantity) {
    if (index < 0 || index >= Count() || quantity <= 0) return;
    // Cut to what is left in the list: with 10 entries, index 8 and quantity 5, 2 are removed.
    const int n = std::min(quantity, Count() - index);
    FItems.erase(FItems.begin() + index, FItems.begin() + index + n);
    // The entries after the gap have moved down to lower indexes, so every box from index on may
    // belong to another mark.
    FOwner->ForgetOverlaps(index);
}


bool TSeriesMarksPositions::ExistCustom() const {
    for (const auto& p : FItems)
        if (p && p->Custom) return true;
    return false;
}

// The right and bottom edges are exclusive, hence the height less 1: for (100, 50) and a box of 40
// x 20, LeftTop is (80, 31), the bottom is 51 and the last pixel row is 50, where the arrow ends.
// The sums saturate, so extreme coordinates stop at the integer limits instead of wrapping.
void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& p, int x, int y) const {
    p.ArrowTo = TPoint{x, y};
    p.ArrowFrom = p.ArrowTo;
    p.LeftTop.X = SubSat(x, p.Width / 2);
    p.LeftTop.Y = SubSat(y, int64_t(p.Height) - 1);
    if (FOwner && FOwner->HasSymbol()) {
        TSeriesMarksSymbol* symbol = FOwner->GetSymbol();
        // The symbol keeps its size and is put 2 pixels inside the box's top-left corner.
        // HasSymbol was asked first because GetSymbol would create one.
        const int w = symbol->ShapeBounds.Width();
        const int h = symbol->ShapeBounds.Height();
        const int left = AddSat(p.LeftTop.X, 2), top = AddSat(p.LeftTop.Y, 2);
        symbol->ShapeBounds = TRect{left, top, AddSat(left, w), AddSat(top, h)};
    }
}

// --- items ------------------------------------------------------------------------------------

TMarksItem::TMarksItem(TCustomTeePanel* chart) : TTeeCustomShape(chart) {}

TMarksItem::~TMarksItem() = default;

TStrings* TMarksItem::GetText() {
    if (!FText) {
        FText = std::make_unique<TStringList>();
        // The handler captures this item, which owns the list, so it cannot outlive what it points
        // to.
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

void TMarksItem::DeclareProperties(TPropertyTable<TMarksItem>& t) {
    t.Publish("Bevel");
    t.Publish("BevelWidth");
    t.Publish("Color", 0x80000018);
    t.Publish("Font");
    t.Publish("Gradient");
    t.Publish("Picture");
    t.Publish("Shadow");
    t.Publish("ShapeStyle");
    // Written only when there is at least one line, so a list that was merely created by reading
    // it is not stored.
    t.ObjectOnDemand("Text", &TMarksItem::FText, &TMarksItem::GetText).Stored<TMarksItem>(&TMarksItem::HasText);
    t.Publish("Transparency");
    t.Publish("Transparent");
}

// Reading creates: an index past the end grows the list and fills that one entry, leaving those
// before it empty. Use Exists to look without creating.
TMarksItem* TMarksItems::Get(int index) {
    if (index < 0) return nullptr;
    if (index >= Count()) FItems.resize(static_cast<size_t>(index) + 1);
    auto& item = FItems[static_cast<size_t>(index)];
    if (!item) {
        item.reset(new TMarksItem(FOwner->GetParent()));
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

// Later items move down by the number removed, which keeps them in step with the points when the
// same range is deleted there.
void TMarksItems::Delete(int index, int quantity) {
    if (index < 0 || index >= Count() || quantity <= 0) return;
    const int n = std::min(quantity, Count() - index);
    FItems.erase(FItems.begin() + index, FItems.begin() + index + n);
}

// --- gradient and symbol ---------------------------------------------------------------------

TSeriesMarksGradient::TSeriesMarksGradient(TNotifyEvent onChange) : TTeeGradient(std::move(onChange)) {}

void TSeriesMarksGradient::DeclareProperties(TPropertyTable<TSeriesMarksGradient>& t) {
    t.Publish("Direction", gdRightLeft);
    t.Publish("EndColor", clWhite);
    t.Publish("StartColor", clSilver);
}

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomTeePanel* chart) : TTeeCustomShape(chart) {
    // A virtual call made by the base constructor cannot reach this class's override, so the
    // shadow is set up here.
    InitShadow(GetShadow());
}

void TSeriesMarksSymbol::InitShadow(TTeeShadow* shadow) { shadow->InitValues(shadow->GetColor(), 1); }

void TSeriesMarksSymbol::DeclareProperties(TPropertyTable<TSeriesMarksSymbol>& t) {
    t.Publish("Visible", false);
    t.Publish("Transparent");
}

// --- margins ------------------------------------------------------------------------------------

TMargins::TMargins(TTeeCustomShapeBrushPen* shape, int defaultHoriz)
    : FShape(shape), FDefaultHoriz(defaultHoriz), FLeft(defaultHoriz), FRight(defaultHoriz) {}

void TMargins::Assign(TPersistent* source) {
    TPersistent::Assign(source);
    PropertyChanged();
}

void TMargins::PropertyChanged() {
    // The constructor allows margins without a shape, and these have nothing to repaint.
    if (FShape) FShape->Repaint();
}

// Fills the Size fields that HorizSize and VertSize add up, so it must run before they are read
// and again after a margin, the unit, the box or the font changes.
void TMargins::Calculate(int width, int height, int fontHeight) {
    switch (FUnits) {
        case maPercentFont: {
            // One unit is a fiftieth of the font height: at height 16 the factor is 0.32, so a
            // margin of 5 gives 1.6, rounded to 2 pixels, and one of 20 gives 6.4, rounded to 6.
            const double f = 0.02 * fontHeight;
            SizeLeft = RoundNearest(FLeft * f);
            SizeTop = RoundNearest(FTop * f);
            SizeRight = RoundNearest(FRight * f);
            SizeBottom = RoundNearest(FBottom * f);
            break;
        }
        case maPercentSize:
            // Horizontal margins follow the width and vertical ones the height: 20 in a box 200
            // wide gives 40 pixels.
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

void TMargins::DeclareProperties(TPropertyTable<TMargins>& t) {
    using M = TMargins;
    // Against the owner's horizontal margin, which the constructor gives.
    t.Int("Left", &M::FLeft).NoDefault().Stored<M>(&M::LeftStored);
    t.Int("Top", &M::FTop, 5);
    t.Int("Right", &M::FRight).NoDefault().Stored<M>(&M::RightStored);
    t.Int("Bottom", &M::FBottom, 5);
    t.Enum("Units", &M::FUnits, TMarginUnitsInfo, maPercentFont);
}

// --- marks ------------------------------------------------------------------------------------

TSeriesMarks::TSeriesMarks(TChartSeries* series)
    : TTeeCustomShape(nullptr), FParentSeries(series), FMargins(std::make_unique<TMargins>(this, 20)) {
    InitShadow(GetShadow());
}

TSeriesMarks::~TSeriesMarks() = default;

TTeeGradient* TSeriesMarks::CreateGradient() { return new TSeriesMarksGradient(ChangeHandler()); }

void TSeriesMarks::InitShadow(TTeeShadow* shadow) { shadow->InitValues(static_cast<TColor>(0x808080), 3); }

// Passes the chart on to the parts that exist already; the callout and the symbol take it from
// GetParent when they are created later.
void TSeriesMarks::SetParent(TCustomTeePanel* parent) {
    TTeeCustomShape::SetParent(parent);
    if (FCallout) FCallout->SetParent(parent);
    if (FSymbol) FSymbol->SetParent(parent);
}

// The arrow and arrow length getters come through here too, so merely reading them creates the
// callout.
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

// The marks keep their own symbol and assign v to it; they do not take ownership of v.
void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* v) {
    if (!v) FSymbol.reset();
    else GetSymbol()->Assign(v);
}

void TSeriesMarks::Clear() {
    FPositions.Clear();
    if (!FItems.ILoadingCustom) FItems.Clear();
}

TTeeCustomShape* TSeriesMarks::MarkItem(int index) {
    // The bound check keeps Get from growing the list, so drawing a point past the last item does
    // not give it a look of its own.
    if (index >= 0 && index < FItems.Count()) return FItems.Get(index);
    return this;
}

void TSeriesMarks::UsePosition(int index, TSeriesMarkPosition& p) {
    if (index < 0) return;
    TSeriesMarkPosition* stored = FPositions.Ensure(index);
    if (stored->Custom) {
        // Saved before Assign overwrites both: a caller that fixed its arrow start keeps it, while
        // the rest of the placement comes from the stored one.
        const TPoint from = p.ArrowFrom;
        const bool fixed = p.ArrowFix;
        p.Assign(stored);
        if (fixed) p.ArrowFrom = from;
    } else {
        // The Custom flag is copied as well, so a p that arrives with it set is kept as a custom
        // placement from then on.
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
    // The setters here go through the series when there is one; marks without a series just take
    // the value.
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

void TSeriesMarks::DeclareProperties(TPropertyTable<TSeriesMarks>& t) {
    using M = TSeriesMarks;
    t.Int("Angle", &M::FAngle, 0).Setter(&M::SetAngle);
    t.Object("Arrow", &TSeriesMarks::GetArrow);
    // The length lives in the callout, which is declared as a property itself, so it is not stored
    // a second time here.
    t.Int("ArrowLength", &TSeriesMarks::GetArrowLength, &TSeriesMarks::SetArrowLength, 8).Stored(false);
    t.ObjectOnDemand("Callout", &M::FCallout, &M::GetCallout);
    // Another name for Color: both read and write the same value, so their defaults must agree.
    t.Color("BackColor", &TSeriesMarks::GetBackColor, &TSeriesMarks::SetBackColor, 0x80000018);
    t.Publish("Color", 0x80000018);
    t.Publish("Bevel");
    t.Publish("BevelWidth");
    t.Publish("Brush");
    t.Bool("Clip", &M::FClip, false).Setter(&M::SetClip);
    t.Int("DrawEvery", &M::FDrawEvery, 1).Setter(&M::SetDrawEvery);
    t.Publish("Font");
    t.Publish("Frame");
    t.Publish("Gradient");
    t.Object("Margins", &M::FMargins);
    t.Bool("MultiLine", &M::FMultiLine, false).Setter(&M::SetMultiLine);
    t.Publish("Picture");
    t.Publish("Shadow");
    t.Publish("ShapeStyle");
    t.Enum("Style", &M::FStyle, TSeriesMarksStyleInfo, smsLabel).Setter(&M::SetStyle);
    t.ObjectOnDemand("Symbol", &M::FSymbol, &M::GetSymbol);
    t.Enum("TextAlign", &M::FTextAlign, TAlignmentInfo, taCenter);
    t.Publish("Transparency");
    t.Publish("Transparent");
    // The default is read from a field because InitVisible changes it for series types whose marks
    // show from the start.
    t.Publish("Visible", false).DefaultIn(&TSeriesMarks::FDefaultVisible);
    t.Copied("FontSeriesColor", &M::FFontSeriesColor);
}
