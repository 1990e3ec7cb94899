// The contour series' settings, its levels (made from the Y range or set by the user), the
// legend of levels and the gallery styles.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Sources/TeeSurfa/Contour.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"
#include "Sources/VezUdivo.h"

// --- one level ----------------------------------------------------------------------------------

TContourLevel::TContourLevel(TCollection* collection) : TCollectionItem(collection) { UserChanged(); }

TContourLevel::~TContourLevel() = default;

// Deleting a level by hand counts as a user's change, so it ends automatic levels and repaints.
// The series sets FModifying while it clears or destroys levels itself, and then neither happens.
void TContourLevel::BeforeDestruction() {
    if (TContourSeries* series = ParentSeries(); series && !series->FModifying) {
        series->LevelChanged();
        series->Repaint();
    }
    TCollectionItem::BeforeDestruction();
}

void TContourLevel::DeclareProperties(TPropertyTable<TContourLevel>& t) {
    using L = TContourLevel;
    t.Color("Color", &L::FColor, clDefault).Setter(&L::SetColor);
    t.ObjectOnDemand("Pen", &L::FPen, &L::GetPen);
    t.Float("UpToValue", &L::FUpToValue, 0).Setter(&L::SetUpToValue);
}

// Null when the level sits in no TContourLevels collection; callers must test for it. The cast of
// the owner is unchecked but holds, since the collection's constructor takes only a
// TContourSeries.
TContourSeries* TContourLevel::ParentSeries() const {
    auto* levels = dynamic_cast<TContourLevels*>(Collection());
    return levels ? static_cast<TContourSeries*>(levels->Owner()) : nullptr;
}

// Turns automatic levels off unless the series is changing the levels itself. The constructor
// calls it too, so merely adding a level outside FModifying makes the levels the user's own.
void TContourLevel::UserChanged() {
    if (TContourSeries* series = ParentSeries(); series && !series->FModifying) series->LevelChanged();
}

void TContourLevel::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    // Only a pen that exists is recoloured here; one made later takes its colour from
    // InternalColor in GetPen.
    if (FPen) FPen->SetColor(value);
    UserChanged();
    if (TContourSeries* series = ParentSeries()) series->Repaint();
}

void TContourLevel::SetUpToValue(double value) {
    if (value == FUpToValue) return;
    FUpToValue = value;
    UserChanged();
    if (TContourSeries* series = ParentSeries()) series->Repaint();
}

// Creates the level's own pen at the first call, and from then on InternalPen returns it instead
// of the series' pen. Code that only wants to draw should use InternalPen, or HasPen first, so as
// not to create one.
TChartPen* TContourLevel::GetPen() {
    if (!FPen) {
        TContourSeries* series = ParentSeries();
        FPen.reset(series ? series->CreateChartPen() : new TChartPen());
        FPen->SetColor(InternalColor());
    }
    return FPen.get();
}

void TContourLevel::SetPen(TChartPen* value) {
    // Null drops the level's own pen, and InternalPen falls back to the pen of the series.
    if (!value && FPen) {
        FPen.reset();
        if (TContourSeries* series = ParentSeries()) series->Repaint();
        return;
    }
    SetOnDemand(FPen, value, [this] { return GetPen(); });
}

// A colour of clDefault is resolved by the level's index, from the chart's palette when there is a
// chart. The result is not stored, so it follows the index and the palette.
TColor TContourLevel::InternalColor() const {
    if (FColor != clDefault) return FColor;
    const TContourSeries* series = ParentSeries();
    return series && series->ParentChart() ? series->ParentChart()->GetDefaultColor(Index()) : GetDefaultColor(Index());
}

TChartPen* TContourLevel::InternalPen() const {
    if (FPen) return FPen.get();
    const TContourSeries* series = ParentSeries();
    return series ? series->GetPen() : nullptr;
}

// --- the collection -------------------------------------------------------------------------

TContourLevels::TContourLevels(TContourSeries* owner) : TOwnedCollection(owner, TContourLevel::StaticClass()) {}

// Add constructs the item, and its constructor reports a user's change. CreateAutoLevels therefore
// calls this with FModifying set, or the first level added would switch automatic levels off.
TContourLevel* TContourLevels::AddLevel(double value, TColor color) {
    auto* level = static_cast<TContourLevel*>(Add());
    level->SetGenerated(value, color);
    return level;
}

// --- marks along the lines ------------------------------------------------------------------

void TContourMarks::DeclareProperties(TPropertyTable<TContourMarks>& t) {
    using M = TContourMarks;
    t.Bool("AntiOverlap", &M::FAntiOverlap, false);
    // When false, DrawLevel writes no marks along the lines and DrawMarks leaves them to the base
    // class.
    t.Bool("AtSegments", &M::FAtSegments, true);
    t.Bool("ColorLevel", &M::FColorLevel, false);
    // Counts stretches long enough for the text: at 4, the 4th, 8th and 12th of a line carry a
    // mark.
    t.Int("Density", &M::FDensity, 4).Setter(&M::SetDensity);
    // Pixels kept free on both sides of the text: a margin of 3 around a text 40 wide needs a
    // stretch longer than 46.
    t.Int("Margin", &M::FMargin, 0);
    // The series' marks carry it.
    t.Bool("Visible", &M::GetVisible, &M::SetVisible).Stored(false);
}

// --- the series -----------------------------------------------------------------------------

TContourSeries::TContourSeries(TComponent* owner) : TCustom3DGridSeries(owner) {
    FLevels = std::make_unique<TContourLevels>(this);
    FSmoothing = std::make_unique<TSmoothPoints>(this);
    FPointer = std::make_unique<TSeriesPointer>(this);
    FPointer->ChangeHorizSize(2);
    FPointer->ChangeVertSize(2);
    FPointer->DefaultSize = 2;
    FPointer->InitVisible(false);
    FPointer->GetPen()->Hide();
    FPointer->GetPen()->KeepAsDefaults();
    FContourMarks = std::make_unique<TContourMarks>(this);
    FFrame = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
    // A clear brush means lines only: DrawAllValues then skips the bands, and each line takes the
    // colour of its level.
    GetBrush()->SetStyle(bsClear);
    GetBrush()->KeepAsDefaults();
    Marks()->SetTransparent(true);
    Marks()->DefaultTransparent = true;
}

TContourSeries::~TContourSeries() {
    FFrame.reset();
    FContourMarks.reset();
    FPointer.reset();
    FSmoothing.reset();
    // Must come before the levels go: each one's BeforeDestruction would otherwise call
    // LevelChanged and Repaint on a series half destroyed.
    FModifying = true;
    FLevels.reset();
}

void TContourSeries::DeclareProperties(TPropertyTable<TContourSeries>& t) {
    using S = TContourSeries;
    t.Bool("AutomaticLevels", &S::FAutomaticLevels, true).Setter(&S::SetAutomaticLevels);
    t.Publish("ColorEachPoint", true);
    // A copy of the series keeps its own marks along the lines and its own smoothing.
    t.Object("ContourMarks", &S::FContourMarks).NotCopied();
    t.Object("Frame", &S::FFrame);
    t.Bool("LegendLines", &S::FLegendLines, false);
    // Automatic levels are made anew before each paint.
    t.Object("Levels", &S::FLevels).Stored<S>([](S* s) { return !s->FAutomaticLevels; });
    // Used for the lines only when the brush fills the bands; clDefault gives each line its
    // level's colour there too.
    t.Color("LinesColor", &S::FLinesColor, clBlack);
    t.Int("NumLevels", &S::FNumLevels, 10).Accessors(&S::GetNumLevels, &S::SetNumLevels);
    t.Object("Pointer", &S::FPointer);
    t.Object("Smoothing", &S::FSmoothing).NotCopied();
    t.Int("Transparency", &S::FTransparency, 0).Setter(&S::SetTransparency);
    t.Float("YPosition", &S::FYPosition, 0);
    // When true, each level is drawn at the height of its own value instead of all at YPosition.
    t.Bool("YPositionLevel", &S::FYPositionLevel, false);
    t.Event("OnBeforeDrawLevel");
    t.Event("OnGetLevel");
}

void TContourSeries::Assign(TPersistent* source) {
    // Copying the levels runs their constructors and setters, which would each report a user's
    // change and turn automatic levels off in the copy.
    const TSavedValue modifying(FModifying, true);
    TCustom3DGridSeries::Assign(source);
}

void TContourSeries::SetParentChart(TCustomAxisPanel* chart) {
    TCustom3DGridSeries::SetParentChart(chart);
    // The pointer does not exist until the constructor has made it, nor after the destructor has
    // dropped it, so a call at either time must pass it by.
    if (FPointer && !InState(csDestroying)) FPointer->SetParent(chart);
}

void TContourSeries::SetAutomaticLevels(bool v) {
    const bool was = FAutomaticLevels;
    SetBooleanProperty(FAutomaticLevels, v);
    // Only the step from off to on discards the levels; the next creation makes new ones.
    // Switching off keeps the present levels as a start for the user's own.
    if (v && !was) ClearAutoLevels();
}

void TContourSeries::SetNumLevels(int v) {
    SetIntegerProperty(FNumLevels, v);
    // Levels set by the user are kept whatever the number; LevelRecords then uses no more than
    // both the number and the collection allow.
    if (FAutomaticLevels) ClearAutoLevels();
}

void TContourSeries::ClearAutoLevels() {
    // Without this, each level destroyed by Clear would report a user's change and switch
    // automatic levels off.
    const TSavedValue modifying(FModifying, true);
    FLevels->Clear();
}

void TContourSeries::LevelChanged() { FAutomaticLevels = false; }

void TContourSeries::TryCreateLevels() {
    if (!FModifying && FAutomaticLevels && GetNumLevels() > 0) CreateAutoLevels();
}

namespace {
// Levels made automatically: as many as asked, up to the most a palette is built with (its
// bands are drawn in the square of their count), so a count at the integer's edge costs no
// more than that.
constexpr int MaxAutoLevels = 1 << 10;
}  // namespace

// Spreads n levels evenly from the lowest finite height to the highest, both ends included.
// Heights from 0 to 90 with 10 levels give a step of 10 and the values 0, 10, up to 90. Existing
// items are reused when their count is already n, otherwise all are made anew.
void TContourSeries::CreateAutoLevels() {
    const int n = std::min(GetNumLevels(), MaxAutoLevels);
    if (!FAutomaticLevels || n < 1) return;
    const TSavedValue modifying(FModifying, true);
    std::optional<TAutoRepaintOff> repaintOff;
    if (FParent) repaintOff.emplace(FParent);
    if (FLevels->Count() != n) FLevels->Clear();
    // The levels span the finite heights: one NaN or infinity would make every level NaN.
    const TChartValueList* heights = MandatoryList();
    // Starting from infinities the wrong way round lets the first finite height set both ends, and
    // leaves min above max when there is none.
    double min = std::numeric_limits<double>::infinity(), max = -min;
    for (int i = 0; i < heights->Count(); ++i) {
        const double v = heights->Value[size_t(i)];
        if (std::isfinite(v)) {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
    // No finite height at all: every level is put at 0.
    if (min > max) min = max = 0;
    // n levels have n - 1 steps between them. The lower bound of 1 keeps a single level from
    // dividing by zero and puts it at min.
    const double step = (max - min) / std::max(1, n - 1);
    // Heights at both ends of the doubles overflow their difference: the levels part them instead.
    const bool wide = !std::isfinite(step);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / std::max(1, n - 1);
        // The weighted form never takes max - min: for ends of -1.5e308 and 1.5e308, t = 0.5 gives
        // 0 where the difference would be infinite.
        double value = wide ? min * (1 - t) + max * t : i * step + min;
        // With a colour for each point, level i takes the colour of point i. A clDefault is passed
        // on as it is, so that the level resolves it by its own index.
        TColor color = GetColorEachPoint() ? (InternalColor(i) == clDefault ? clDefault : GetValueColor(i))
                                           : GetValueColorValue(value);
        TContourLevel* level;
        // After a Clear the count is i at each turn, so it differs from n up to the last one: with
        // n = 3 it is 0, 1 and 2, and all three are added.
        if (FLevels->Count() != n) {
            level = FLevels->AddLevel(value, color);
        } else {
            // The same items, which keep what the user gave them besides.
            level = FLevels->Get(i);
            // A pen the user has coloured decides the level's colour, so that remaking the levels
            // before a paint does not undo it.
            level->SetGenerated(value, level->HasPen() ? level->GetPen()->GetColor() : color);
        }
        // The handler may change both value and colour, which are therefore written to the level
        // again.
        if (OnGetLevel) {
            color = level->GetColor();
            OnGetLevel(this, i, value, color);
            level->SetGenerated(value, color);
        }
        if (level->HasPen()) level->GetPen()->SetColor(level->GetColor());
    }
}

void TContourSeries::DoBeforeDrawChart() {
    TCustom3DGridSeries::DoBeforeDrawChart();
    // At run time the levels are remade before each paint, so they follow the heights. In the
    // designer that happens in NotifyValue and AddSampleValues instead.
    if (!InState(csDesigning)) TryCreateLevels();
}

void TContourSeries::NotifyValue(TValueEvent event, int valueIndex) {
    if (InState(csDesigning) && !InState(csDestroying) && (event == veClear || event == veRefresh)) TryCreateLevels();
    TCustom3DGridSeries::NotifyValue(event, valueIndex);
}

void TContourSeries::AddSampleValues(int numValues, bool onlyMandatory) {
    TCustom3DGridSeries::AddSampleValues(numValues, onlyMandatory);
    // Puts the contour midway through the sample heights: from -1 to 3 it lies at 1.
    FYPosition = (YValues()->MaxValue() + YValues()->MinValue()) * 0.5;
    if (InState(csDesigning)) TryCreateLevels();
}

// Seen flat, the chart's vertical axis carries Z instead of the heights, so its range must come
// from the Z values. MaxYValue and GetZAxis make the same choice and must stay in step.
double TContourSeries::MinYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MinValue() : TCustom3DGridSeries::MinYValue();
}

double TContourSeries::MaxYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MaxValue() : TCustom3DGridSeries::MaxYValue();
}

// The axis that Z is placed on: depth in 3D, vertical when flat. Null without a chart.
TChartAxis* TContourSeries::GetZAxis() const {
    if (!FParent) return nullptr;
    return FParent->GetView3D() ? FParent->DepthAxis() : GetVertAxis();
}

// --- legend ---------------------------------------------------------------------------------

int TContourSeries::CountLegendItems() { return FLevels->Count() / GetLegendEvery(); }

// Legend items run from the last level down. With 10 levels and every 3rd shown, items 0, 1 and 2
// are levels 9, 6 and 3. Gives -1 when the item falls outside the levels that exist, and callers
// then fall back on the series' colour or an empty text.
int TContourSeries::LegendLevel(int item) const {
    const int k = GetNumLevels() - GetLegendEvery() * item - 1;
    return item >= 0 && k >= 0 && k < FLevels->Count() ? k : -1;
}

TColor TContourSeries::LegendItemColor(int item) {
    const int k = LegendLevel(item);
    return k == -1 ? GetSeriesColor() : FLevels->Get(k)->InternalColor();
}

String TContourSeries::LegendString(int legendIndex, TLegendTextStyle style) {
    const int k = LegendLevel(legendIndex);
    if (k == -1) return {};
    const String value = FormatFloat(GetValueFormat(), FLevels->Get(k)->GetUpToValue());
    switch (style) {
    case ltsXValue: return IntToStr(k);
    case ltsXAndValue:
    case ltsXAndPercent: return IntToStr(k) + TeeColumnSeparator + value;
    default: return value;
    }
}

void TContourSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    if (!FParent) return;
    TCanvas3D* c = FParent->Canvas();
    const int k = valueIndex == -1 ? -1 : LegendLevel(valueIndex);
    if (FLegendLines && GetBrush()->GetStyle() == bsClear) {
        // A copy, so that the flat end is not set on the pen the lines are drawn with.
        TChartPen pen;
        pen.Assign(k == -1 ? GetPen() : FLevels->Get(k)->InternalPen());
        pen.SetEndStyle(esFlat);
        c->AssignVisiblePenColor(&pen, k == -1 ? GetSeriesColor() : FLevels->Get(k)->InternalColor());
        const int y = (rect.Top + rect.Bottom) / 2;
        c->MoveTo(rect.Left, y);
        c->LineTo(rect.Right, y);
        return;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(k == -1 ? GetSeriesColor() : FLevels->Get(k)->InternalColor());
    TCustom3DGridSeries::DrawLegendShape(valueIndex, rect);
}

// --- gallery --------------------------------------------------------------------------------

void TContourSeries::PrepareForGallery(bool enabled) {
    TCustom3DGridSeries::PrepareForGallery(enabled);
    if (!enabled) SetSeriesColor(clGray);
}

void TContourSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DGridSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    addSubChart(TeeMsg_Colors);
    addSubChart(TeeMsg_Positions);
    addSubChart(TeeMsg_Filled);
    addSubChart(TeeMsg_Marks);
}

// Cases 2 to 5 follow the order in which CreateSubGallery adds its four names; a change to one
// needs the same change to the other.
void TContourSeries::SetSubGallery(int index) {
    switch (index) {
    case 2: SetColorEachPoint(true); break;
    case 3: SetYPositionLevel(true); break;
    case 4: GetBrush()->SetStyle(bsSolid); break;
    case 5: Marks()->SetVisible(true); break;
    default: TCustom3DGridSeries::SetSubGallery(index);
    }
}
