#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu.h"

// --- axes -------------------------------------------------------------------------------------

TChartAxis::TChartAxis(TCollection* collection) : TCollectionItem(collection) {
    if (auto* owned = dynamic_cast<TOwnedCollection*>(collection))
        FParentChart = dynamic_cast<TCustomAxisPanel*>(owned->Owner());
    if (FParentChart) FParentChart->AxesList()->Add(this);
}

TChartAxis::TChartAxis(TCustomAxisPanel* chart) : TCollectionItem(nullptr), FParentChart(chart) {
    if (chart) chart->AxesList()->Add(this);
}

TChartAxis::~TChartAxis() {
    if (FParentChart && FParentChart->AxesList()) FParentChart->AxesList()->Remove(this);
}

void TChartAxes::Clear() {
    while (Count() > 0) {
        TChartAxis* a = Get(0);
        a->Free();
        if (Count() > 0 && Get(0) == a) Delete(0);
    }
    TList::Clear();
}

TChartCustomAxes::TChartCustomAxes(TCustomAxisPanel* chart) : TOwnedCollection(chart, TChartAxis::StaticClass()) {}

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
    SetAutoRepaint(false);
    FSeriesList = std::make_unique<TChartSeriesList>(this);
    FTools = std::make_unique<TChartTools>(this);
    FAxesList = std::make_unique<TChartAxes>(this);
    FCustomAxes = std::make_unique<TChartCustomAxes>(this);
    FBottomAxis = new TChartAxis(this);
    FBottomAxis->Horizontal = true;
    FTopAxis = new TChartAxis(this);
    FTopAxis->Horizontal = true;
    FTopAxis->OtherSide = true;
    FTopAxis->ZPosition = 100;
    FLeftAxis = new TChartAxis(this);
    FRightAxis = new TChartAxis(this);
    FRightAxis->OtherSide = true;
    FRightAxis->ZPosition = 100;
    FDepthAxis = new TChartDepthAxis(this);
    FDepthAxis->Visible = false;
    FDepthAxis->IsDepthAxis = true;
    FDepthAxis->OtherSide = true;
    FDepthTopAxis = new TChartDepthAxis(this);
    FDepthTopAxis->Visible = false;
    FDepthTopAxis->IsDepthAxis = true;
    SetAutoRepaint(true);
}

void TCustomAxisPanel::BeforeDestruction() {
    FTools->Clear();
    FreeAllSeries();
    inherited::BeforeDestruction();
}

void TCustomAxisPanel::GetChildren(const TGetChildProc& proc, TComponent* root) {
    inherited::GetChildren(proc, root);
    for (int i = 0; i < SeriesCount(); ++i)
        if (!GetSeries(i)->HideInDesignList) proc(GetSeries(i));
}

TCustomAxisPanel::~TCustomAxisPanel() {
    // Series left by a bare delete still point here: let them go without notifications.
    for (int i = 0; i < FSeriesList->Count(); ++i) FSeriesList->Get(i)->Removed();
    while (FTools->Count() > 0) FTools->Get(0)->SetParentChart(nullptr);
    FSeriesList->Clear();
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
    auto* series = static_cast<TChartSeries*>(seriesClass->CreateComponent(Owner()));
    return AddSeries(series);
}

void TCustomAxisPanel::InternalAddSeries(TCustomChartSeries* series) {
    if (!series || FSeriesList->IndexOf(series) >= 0) return;
    series->TCustomChartElement::SetParentChart(this);
    series->Added();
    FSeriesList->Add(series);
    BroadcastSeriesEvent(series, seAdd);
    if (OnAddSeries) OnAddSeries(this, series);
    Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TCustomChartSeries* series) {
    RemoveSeries(FSeriesList->IndexOf(series));
}

void TCustomAxisPanel::RemoveSeries(int index) {
    if (index < 0 || index >= FSeriesList->Count()) return;
    TChartSeries* series = FSeriesList->Get(index);
    BroadcastSeriesEvent(series, seRemove);
    series->Removed();
    FSeriesList->Remove(series);
    if (OnRemoveSeries) OnRemoveSeries(this, series);
    Invalidate();
}

void TCustomAxisPanel::FreeAllSeries(TClass seriesClass) {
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

void TCustomAxisPanel::ExchangeSeries(int a, int b) {
    FSeriesList->Exchange(a, b);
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
        if (n++ == itemIndex) return s;
    }
    return nullptr;
}

String TCustomAxisPanel::SeriesTitleLegend(int itemIndex, bool onlyActive) const {
    TChartSeries* s = SeriesLegend(itemIndex, onlyActive);
    return s ? SeriesTitleOrName(s) : String();
}

TChartSeries* TCustomAxisPanel::GetAxisSeries(TChartAxis* axis) const {
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive() && GetSeries(i)->AssociatedToAxis(axis)) return GetSeries(i);
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->AssociatedToAxis(axis)) return GetSeries(i);
    return nullptr;
}

bool TCustomAxisPanel::CheckMouseSeries(int x, int y) {
    bool any = false;
    for (int i = SeriesCount() - 1; i >= 0; --i)
        if (GetSeries(i)->GetActive() && GetSeries(i)->CheckMouse(x, y)) any = true;
    return any;
}

TColor TCustomAxisPanel::GetDefaultColor(int index) const {
    if (!ColorPalette.empty()) {
        const int n = static_cast<int>(ColorPalette.size());
        return ColorPalette[static_cast<size_t>(((index % n) + n) % n)];
    }
    return ::GetDefaultColor(index);
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool checkBackground, TChartSeries* series) {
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
        if (s->GetColor() == clDefault) s->ChangeInternalColor(GetFreeSeriesColor(true, s));
    }
}

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* series, TChartSeriesEvent event) {
    TTeeSeriesEvent e;
    e.Event = event;
    e.Series = series;
    BroadcastTeeEvent(&e);
}

void TCustomAxisPanel::CheckOtherSeries(TChartSeries* dest, TChartSeries* source) {
    if (source && SeriesReachable(source, dest)) throw ChartException(TeeMsg_CircularSeries);
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* series) {
    if (series->InState(csLoading)) return;
    TComponent* source = series->DataSource();
    if (auto* s = dynamic_cast<TChartSeries*>(source)) {
        series->AddValues(s);
    } else if (auto* src = dynamic_cast<TTeeSeriesSource*>(source)) {
        src->Refresh();
    } else if (!source && series->FunctionType()) {
        series->BeginUpdate();
        try {
            series->Clear();
            series->FunctionType()->AddPoints(nullptr);
        } catch (...) {
            series->EndUpdate();
            throw;
        }
        series->EndUpdate();
    } else if (!source && !series->DataLoaded && series->CanAddRandomPoints()) {
        series->FillSampleValues(series->NumSampleValues());
    }
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* series, TComponent* source) {
    if (series->IsValidDataSource(source)) return true;
    auto* src = dynamic_cast<TTeeSeriesSource*>(source);
    return src && src->AcceptsSeries(series);
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* series, TComponent* source) {
    // Asked of the source itself: the list entry may already be gone.
    if (auto* src = dynamic_cast<TTeeSeriesSource*>(source); src && src->GetSeries() == series) src->SetSeries(nullptr);
}

double TCustomAxisPanel::InternalMinMax(TChartAxis* axis, bool isMin, bool isX) {
    double result = 0;
    if (!axis) return result;
    if (axis->IsDepthAxis) return isMin ? -0.5 : MaxZOrder + 0.5;
    bool anyActive = false;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive() && GetSeries(i)->AssociatedToAxis(axis)) anyActive = true;
    bool first = true;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if ((anyActive && !s->GetActive()) || s->Count() == 0) continue;
        const bool belongs = isX ? (s->GetHorizAxisKind() == aBothHorizAxis || s->GetHorizAxis() == axis)
                                 : (s->GetVertAxisKind() == aBothVertAxis || s->GetVertAxis() == axis);
        if (!belongs) continue;
        const double v = isX ? (isMin ? s->MinXValue() : s->MaxXValue()) : (isMin ? s->MinYValue() : s->MaxYValue());
        if (first || (isMin ? v < result : v > result)) result = v;
        first = false;
    }
    return result;
}
