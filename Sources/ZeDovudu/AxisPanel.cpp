/*
 * Builds the panel's lists and axes, takes them down in a fixed order and manages the series in
 * between. AddSeries only gives a series its parent; InternalAddSeries and RemoveSeries change the
 * list, broadcast the change, fire the user event and invalidate the panel. List order is shared
 * state: legend lookup, mouse checks and colour assignment walk it, and ExchangeSeries carries a
 * swap over to the owner's component order and the groups. CheckDatasource refills one series from
 * whichever source it has.
 */
#include <algorithm>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesGroups.h"
#include "Sources/ZeDovudu/Tools.h"

// --- series lists -----------------------------------------------------------------------------

void TCustomSeriesList::ClearValues() {
    for (int i = 0; i < Count(); ++i) Get(i)->Clear();
}

void TCustomSeriesList::FillSampleValues(int numValues) {
    for (int i = 0; i < Count(); ++i) Get(i)->FillSampleValues(numValues);
}

bool TChartSeriesList::GetAllActive() const {
    for (int i = 0; i < Count(); ++i)
        if (!Get(i)->GetActive()) return false;
    return true;
}

void TChartSeriesList::SetAllActive(bool value) {
    for (int i = 0; i < Count(); ++i) Get(i)->SetActive(value);
}

// --- panel ------------------------------------------------------------------------------------

TCustomAxisPanel::TCustomAxisPanel(TComponent* owner) : TCustomTeePanelExtended(owner) {
    // Repainting stays off until the last line of the constructor, when all axes and the pages
    // exist.
    SetAutoRepaint(false);
    FSeriesList = std::make_unique<TChartSeriesList>(this);
    FTools = std::make_unique<TChartTools>(this);
    FAxesList = std::make_unique<TChartAxes>(this);
    FCustomAxes = std::make_unique<TChartCustomAxes>(this);
    // Fewer than six axes exist while these are made, so none joins the custom axes.
    FBottomAxis = new TChartAxis(FCustomAxes.get());
    FBottomAxis->SetHorizontal(true);
    FTopAxis = new TChartAxis(FCustomAxes.get());
    FTopAxis->SetHorizontal(true);
    FTopAxis->SetOtherSide(true);
    FTopAxis->SetZPosition(100);
    FTopAxis->GetGrid()->SetZ(100);
    // The default moves together with the value, so both read 100 on the top and right axes.
    FTopAxis->GetGrid()->DefaultZ = 100;
    FLeftAxis = new TChartAxis(FCustomAxes.get());
    FLeftAxis->GetTitle()->SetAngle(90);
    FLeftAxis->GetTitle()->DefaultAngle = 90;
    FRightAxis = new TChartAxis(FCustomAxes.get());
    FRightAxis->GetTitle()->SetAngle(270);
    FRightAxis->GetTitle()->DefaultAngle = 270;
    FRightAxis->SetOtherSide(true);
    FRightAxis->SetZPosition(100);
    FRightAxis->GetGrid()->SetZ(100);
    FRightAxis->GetGrid()->DefaultZ = 100;
    FDepthAxis = new TChartDepthAxis(FCustomAxes.get());
    FDepthAxis->SetVisible(false);
    FDepthAxis->IsDepthAxis = true;
    FDepthAxis->SetCalcPosValue();
    FDepthAxis->SetOtherSide(true);
    FDepthTopAxis = new TChartDepthAxis(FCustomAxes.get());
    FDepthTopAxis->SetVisible(false);
    FDepthTopAxis->IsDepthAxis = true;
    FDepthTopAxis->SetCalcPosValue();
    FPages = std::make_unique<TChartPage>(this);
    SetAutoRepaint(true);
}

void TCustomAxisPanel::BeforeDestruction() {
    // Runs before any destructor, so overrides in derived panels still receive the virtual calls
    // made while series detach. In the destructor below those overrides are already gone.
    FTools->Clear();
    FreeAllSeries();
    inherited::BeforeDestruction();
}

void TCustomAxisPanel::GetChildren(const TGetChildProc& proc, TComponent* root) {
    inherited::GetChildren(proc, root);
    for (int i = 0; i < SeriesCount(); ++i)
        if (!GetSeries(i)->HideInDesignList) proc(GetSeries(i));
}

// After BeforeDestruction the series and tools are normally gone, and the loops find nothing. The
// tool loop takes index 0 each time and ends only because a tool leaves the list when its parent
// becomes null.
TCustomAxisPanel::~TCustomAxisPanel() {
    // Series left by a bare delete still point here: let them go without notifications.
    for (int i = 0; i < FSeriesList->Count(); ++i) FSeriesList->Get(i)->Removed();
    while (FTools->Count() > 0) FTools->Get(0)->SetParentChart(nullptr);
    FSeriesList->Clear();
    FPages.reset();
    // Custom axes go with their collection, the standard ones with the list.
    FCustomAxes->Clear();
    FAxesList->Clear();
    FCustomAxes.reset();
    FAxesList.reset();
}

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* series) {
    if (series) series->SetParentChart(this);
    return series;
}

TChartSeries* TCustomAxisPanel::AddSeries(TClass seriesClass) {
    if (!seriesClass || !seriesClass->InheritsFrom(TChartSeries::StaticClass()))
        throw EInvalidArgument("Not a series class");
    // The new series belongs to the panel's owner, not the panel, which makes the two siblings.
    // ExchangeSeries relies on a common owner to reorder components.
    auto* series = static_cast<TChartSeries*>(seriesClass->CreateComponent(Owner()));
    return AddSeries(series);
}

void TCustomAxisPanel::InternalAddSeries(TCustomChartSeries* series) {
    // A null or already listed series is ignored, so adding twice sends no second notification.
    if (!series || FSeriesList->IndexOf(series) >= 0) return;
    // The qualified name calls the base version directly and bypasses any override in the series
    // class.
    series->TCustomChartElement::SetParentChart(this);
    series->Added();
    // The series joins the list before the broadcast and OnAddSeries, so listeners can already
    // find it there.
    FSeriesList->Add(series);
    BroadcastSeriesEvent(series, seAdd);
    if (OnAddSeries) OnAddSeries(this, series);
    Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TCustomChartSeries* series) {
    // A series not in the list gives index -1, which the overload below ignores.
    RemoveSeries(FSeriesList->IndexOf(series));
}

void TCustomAxisPanel::RemoveSeries(int index) {
    if (index < 0 || index >= FSeriesList->Count()) return;
    TChartSeries* series = FSeriesList->Get(index);
    // Bus listeners hear of the removal while the series is still listed; OnRemoveSeries fires
    // once it is gone.
    BroadcastSeriesEvent(series, seRemove);
    series->Removed();
    FSeriesList->Remove(series);
    if (OnRemoveSeries) OnRemoveSeries(this, series);
    Invalidate();
}

void TCustomAxisPanel::FreeAllSeries(TClass seriesClass) {
    // The index advances only past series that are kept, because a detached one leaves the list
    // and the next slides into its place. With A, B, C and only B kept: A goes at 0, B is skipped
    // at 0, C goes at 1.
    int i = 0;
    while (i < FSeriesList->Count()) {
        TChartSeries* s = FSeriesList->Get(i);
        if (seriesClass && !s->InheritsFrom(seriesClass)) {
            ++i;
            continue;
        }
        s->SetParentChart(nullptr);
        s->Free();
    }
}

void TCustomAxisPanel::ExchangeSeries(TCustomChartSeries* a, TCustomChartSeries* b) {
    const int ia = FSeriesList->IndexOf(a), ib = FSeriesList->IndexOf(b);
    if (ia >= 0 && ib >= 0) ExchangeSeries(ia, ib);
}

void TCustomAxisPanel::ExchangeSeries(int a, int b) {
    // Both indexes must be within the list; the overload above makes sure of that before calling.
    FSeriesList->Exchange(a, b);
    TChartSeries* atA = GetSeries(a);
    TChartSeries* atB = GetSeries(b);
    // Streams list the series in their owner's order: it must follow, or a reload undoes the swap.
    if (atA->Owner() && atA->Owner() == atB->Owner()) {
        const int ia = atA->ComponentIndex(), ib = atB->ComponentIndex();
        TChartSeries* first = ia < ib ? atA : atB;
        TChartSeries* second = ia < ib ? atB : atA;
        const int lo = std::min(ia, ib), hi = std::max(ia, ib);
        // The later component moves first, then the earlier one goes to the high place, which puts
        // those between back where they were. With lo 1 and hi 4, A x y B becomes B A x y, then B
        // x y A.
        second->SetComponentIndex(lo);
        first->SetComponentIndex(hi);
    }
    // A group holding both keeps them in the panel's order.
    if (TSeriesGroups* groups = FSeriesList->Groups())
        for (int g = 0; g < groups->Count(); ++g) {
            TCustomSeriesList* list = groups->Get(g)->Series();
            const int ia = list->IndexOf(atA), ib = list->IndexOf(atB);
            if (ia >= 0 && ib >= 0) list->Exchange(ia, ib);
        }
    // The series is null because a swap concerns two of them.
    BroadcastSeriesEvent(nullptr, seSwap);
    Invalidate();
}

int TCustomAxisPanel::CountActiveSeries() const {
    int n = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive()) ++n;
    return n;
}

int TCustomAxisPanel::GetMaxValuesCount() const {
    int n = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive()) n = std::max(n, GetSeries(i)->Count());
    return n;
}

TChartSeries* TCustomAxisPanel::SeriesLegend(int itemIndex, bool onlyActive) const {
    int n = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetShowInLegend() || (onlyActive && !s->GetActive())) continue;
        // Only series that pass the filter are counted. If the second of three is hidden from the
        // legend, itemIndex 1 returns the third; an index beyond the last match returns null.
        if (n++ == itemIndex) return s;
    }
    return nullptr;
}

String TCustomAxisPanel::SeriesTitleLegend(int itemIndex, bool onlyActive) const {
    TChartSeries* s = SeriesLegend(itemIndex, onlyActive);
    return s ? SeriesTitleOrName(s) : String();
}

TChartSeries* TCustomAxisPanel::GetAxisSeries(TChartAxis* axis) const {
    // An active series on the axis wins over an earlier inactive one; the second loop is the
    // fallback.
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive() && GetSeries(i)->AssociatedToAxis(axis)) return GetSeries(i);
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->AssociatedToAxis(axis)) return GetSeries(i);
    return nullptr;
}

bool TCustomAxisPanel::CheckMouseSeries(int x, int y) {
    // Goes from the last drawn series to the first and does not stop at a hit, so each active
    // series gets its CheckMouse call.
    bool any = false;
    for (int i = SeriesCount() - 1; i >= 0; --i)
        if (GetSeries(i)->GetActive() && GetSeries(i)->CheckMouse(x, y)) any = true;
    return any;
}

TColor TCustomAxisPanel::GetDefaultColor(int index) const {
    if (!ColorPalette.empty()) {
        const int n = static_cast<int>(ColorPalette.size());
        // The double remainder keeps negative indexes in range: with 5 colours, -1 gives -1, then
        // 4, then 4.
        return ColorPalette[static_cast<size_t>(((index % n) + n) % n)];
    }
    return ::GetDefaultColor(index);
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool checkBackground, TChartSeries* series) {
    // One try more than there are colours. With a panel palette of 5, the sixth try wraps to
    // colour 0, which is what is returned when none is free.
    const int tries = static_cast<int>(ColorPalette.empty() ? ::ColorPalette.size() : ColorPalette.size()) + 1;
    TColor c = GetDefaultColor(0);
    for (int i = 0; i < tries; ++i) {
        c = GetDefaultColor(i);
        if (IsFreeSeriesColor(c, checkBackground, series)) return c;
    }
    return c;
}

void TCustomAxisPanel::ColorPaletteChanged() {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // Series with an explicit colour keep it.
        if (s->GetColor() == clDefault) s->ChangeInternalColor(GetFreeSeriesColor(true, s));
    }
}

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* series, TChartSeriesEvent event) {
    // The event lives on the stack, so a listener must not keep its address after the broadcast.
    TTeeSeriesEvent e;
    e.Event = event;
    e.Series = series;
    BroadcastTeeEvent(&e);
}

void TCustomAxisPanel::CheckOtherSeries(TChartSeries* dest, TChartSeries* source) {
    // The search starts at source and counts it, so a series named as its own source is refused
    // too.
    if (source && SeriesReachable(source, dest)) throw ChartException(TeeMsg_CircularSeries);
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* series) {
    // A series still being read from a stream is not refilled.
    if (series->InState(csLoading)) return;
    TComponent* source = series->DataSource();
    if (auto* s = dynamic_cast<TChartSeries*>(source)) {
        series->AddValues(s);
    } else if (auto* src = dynamic_cast<TTeeSeriesSource*>(source)) {
        src->Refresh();
    } else if (!source && series->FunctionType()) {
        TUpdateScope update(series);
        series->Clear();
        // A function without a source series gets null and produces the points itself.
        series->FunctionType()->AddPoints(nullptr);
        update.End();
    } else if (!source && !series->DataLoaded && series->CanAddRandomPoints()) {
        // Sample values are the last resort: no source, no function and no loaded data.
        series->FillSampleValues(series->NumSampleValues());
    }
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* series, TComponent* source) {
    // The series is asked first; a source component may still accept a series that refused it. A
    // null source fails the cast and gives false here.
    if (series->IsValidDataSource(source)) return true;
    auto* src = dynamic_cast<TTeeSeriesSource*>(source);
    return src && src->AcceptsSeries(series);
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* series, TComponent* source) {
    // Asked of the source itself: the list entry may already be gone.
    if (auto* src = dynamic_cast<TTeeSeriesSource*>(source); src && src->GetSeries() == series) src->SetSeries(nullptr);
}
