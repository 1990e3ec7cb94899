// The chart control's construction, owned parts, colours, series helpers and copying.
#include "Sources/Chart/CustomChart.h"

#include "Sources/Chart/Palettes.h"
#include "Sources/Teeconst.h"

// Builds and frees the chart's titles, walls and legend, and holds the helpers that work across
// its series and axes. The constructor and destructor switch automatic repainting off while the
// parts are incomplete. Palette changes pass through SetColorPaletteIndex, which Assign and the
// stream reader use too. SaveScales and RestoreScales work as a pair keyed by axis pointer, and
// AxisRemoved keeps that key valid between the two calls.
TCustomChart::TCustomChart(TComponent* owner) : TCustomAxisPanel(owner) {
    SetAutoRepaint(false);
    FTitle = std::make_unique<TChartTitle>(this);
    if (InState(csDesigning)) FTitle->GetText()->Add(ClassName());
    FSubTitle = std::make_unique<TChartTitle>(this);
    FFoot = std::make_unique<TChartFootTitle>(this);
    FSubFoot = std::make_unique<TChartFootTitle>(this);
    FWalls = std::make_unique<TChartWalls>(this);
    FLegend = std::make_unique<TChartLegend>(this);
    NoSavedScales = true;
    SetAutoRepaint(true);
}

TCustomChart::~TCustomChart() {
    SavedScales.clear();
    // Repainting stays off from here on, since the titles, walls and legend that a paint would use
    // are freed next, ahead of the panel's own destructor.
    SetAutoRepaint(false);
    FSubTitle.reset();
    FTitle.reset();
    FSubFoot.reset();
    FFoot.reset();
    FWalls.reset();
    FLegend.reset();
}

void TCustomChart::Assign(TPersistent* source) {
    // The palette is applied before the panel's Assign, so whatever that copies comes after the
    // palette's colours and is not overwritten by them.
    if (auto* c = dynamic_cast<TCustomChart*>(source); c && c != this) SetColorPaletteIndex(c->FColorPaletteIndex);
    TCustomAxisPanel::Assign(source);
}

void TCustomChart::GetChildren(const TGetChildProc& proc, TComponent* root) {
    TCustomAxisPanel::GetChildren(proc, root);
    for (int i = 0; i < Tools()->Count(); ++i) proc(Tools()->Get(i));
}

// --- colours ------------------------------------------------------------------------------------

TColor TCustomChart::GetBackColor() const {
    TChartBackWall* back = FWalls->Back();
    return back->GetTransparent() ? GetColor() : back->GetColor();
}

void TCustomChart::SetBackColor(TColor colour) {
    FWalls->Back()->SetColor(colour);
    if (GetParent() && !InState(csLoading)) FWalls->Back()->GetBrush()->SetStyle(bsSolid);
}

bool TCustomChart::IsFreeSeriesColor(TColor color, bool checkBackground, TChartSeries* exceptSeries) {
    // Inactive series count as well, so a colour stays taken while its series is hidden.
    // exceptSeries lets a series be tested without its own colour standing in the way.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s != exceptSeries && s->GetSeriesColor() == color) return false;
    }
    return !(checkBackground && (color == GetColor() || color == FWalls->Back()->GetColor()));
}

void TCustomChart::SetColorPaletteIndex(int index) {
    // Setting the current index again does nothing, so it does not bring back palette colours that
    // were changed since.
    if (FColorPaletteIndex == index) return;
    FColorPaletteIndex = index;
    TColorPalettes::ApplyPalette(this, index);
}

// --- series -----------------------------------------------------------------------------------------

bool TCustomChart::ActiveSeriesUseAxis() const {
    bool anyActive = false;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->GetActive()) continue;
        anyActive = true;
        if (s->UseAxis()) return true;
    }
    // A chart with no active series still counts as using axes. One active series with axes is
    // enough for true, even beside others without.
    return !anyActive;
}

TChartSeries* TCustomChart::GetASeries() const {
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->GetActive()) return GetSeries(i);
    return nullptr;
}

void TCustomChart::SeriesUp(TChartSeries* series) {
    const int i = SeriesList()->IndexOf(series);
    // IndexOf gives a negative index for a series that is not in the chart, so this one test
    // covers both that case and the first series, which cannot move up.
    if (i >= 1) ExchangeSeries(i, i - 1);
}

void TCustomChart::SeriesDown(TChartSeries* series) {
    const int i = SeriesList()->IndexOf(series);
    if (i >= 0 && i < SeriesCount() - 1) ExchangeSeries(i, i + 1);
}

void TCustomChart::RemoveAllSeries() {
    while (SeriesCount() > 0) RemoveSeries(0);
}

void TCustomChart::ClearChart() {
    // The links are cut before any series is freed, because the data source of one series can be
    // another series of this chart.
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->DataSource()) GetSeries(i)->SetDataSource(nullptr);
    FreeAllSeries(nullptr);
    Tools()->Clear();
    // A newly constructed chart serves as the pattern for the defaults. Assigning from it also
    // takes the palette index back to 0.
    TOwnedPtr<TCustomChart> fresh(new TCustomChart(nullptr));
    fresh->SetParent(GetParent());
    Assign(fresh.get());
}

String TCustomChart::AxisTitleOrName(TChartAxis* axis) const {
    String result = axis->GetTitle()->GetCaption();
    if (!result.empty()) return result;
    // The depth axes are recognised by identity before the orientation is looked at. Any other
    // axis, a custom one included, is named after its side, so several axes can share a name.
    if (axis == DepthAxis()) return TeeMsg_DepthAxis;
    if (axis == DepthTopAxis()) return TeeMsg_DepthTopAxis;
    if (!axis->GetHorizontal()) return axis->GetOtherSide() ? TeeMsg_RightAxis : TeeMsg_LeftAxis;
    return axis->GetOtherSide() ? TeeMsg_TopAxis : TeeMsg_BottomAxis;
}

void TCustomChart::FillValueSourceItems(TChartValueList* valueList, const TGetStrProc& proc) {
    // Without a list, an owning series or a source that is itself a series, proc is not called at
    // all.
    TChartSeries* owner = valueList ? valueList->Owner() : nullptr;
    auto* source = owner ? dynamic_cast<TChartSeries*>(owner->DataSource()) : nullptr;
    if (!source || !source->AllValueLists) return;
    for (int i = 0; i < source->AllValueLists->Count(); ++i) proc(source->AllValueLists->Get(i)->GetName());
}

// --- saved scales --------------------------------------------------------------------------------

TAllAxisSavedScales TCustomChart::SaveScales() const {
    TAllAxisSavedScales result;
    for (int i = 0; i < AxesList()->Count(); ++i) {
        TChartAxis* axis = AxesList()->Get(i);
        TAxisSavedScales s;
        s.Axis = axis;
        // A depth axis still gets an entry, but only its key is filled in; RestoreScales passes
        // over it.
        if (!axis->IsDepthAxis) {
            s.Automatic = axis->GetAutomatic();
            s.AutomaticMinimum = axis->GetAutomaticMinimum();
            s.AutomaticMaximum = axis->GetAutomaticMaximum();
            s.Minimum = axis->GetMinimum();
            s.Maximum = axis->GetMaximum();
        }
        result.push_back(s);
    }
    return result;
}

void TCustomChart::AxisRemoved(TChartAxis* axis) {
    std::erase_if(SavedScales, [axis](const TAxisSavedScales& s) { return s.Axis == axis; });
    TCustomAxisPanel::AxisRemoved(axis);
}

void TCustomChart::RestoreScales(TAllAxisSavedScales& saved) {
    for (const TAxisSavedScales& s : saved) {
        // An axis freed since the scales were saved is skipped.
        if (!s.Axis || AxesList()->IndexOf(s.Axis) < 0 || s.Axis->IsDepthAxis) continue;
        // The order gives the two separate flags the last word over the general one, and the
        // limits are set after all the flags.
        s.Axis->SetAutomatic(s.Automatic);
        s.Axis->SetAutomaticMinimum(s.AutomaticMinimum);
        s.Axis->SetAutomaticMaximum(s.AutomaticMaximum);
        s.Axis->InternalSetMinimum(s.Minimum);
        s.Axis->InternalSetMaximum(s.Maximum);
    }
    // Entries that were skipped go too, so the same scales cannot be put back twice.
    saved.clear();
}
