/*
 * Keeps the state of a chart series and its links to the chart, the axes, the data sources, the
 * function and other series. A link between two series is held at both ends: FDataSources lists
 * what feeds this one and FLinkedSeries the series it feeds, so a change at one end has to reach
 * the other. Adding a source or a function clears DataLoaded and then calls CheckDataSource, which
 * leaves the refill to the chart. SetParentChart moves the series between charts, while Added and
 * Removed do the colour, axis and link work that goes with it. BeforeDestruction cuts the links
 * while the object is still whole; the destructor only frees what is left.
 */
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"

char TeeColumnSeparator = 6;
char TeeLineSeparator = 13;
bool TeeRandomAtRunTime = false;

TChartSeries::TChartSeries(TComponent* owner) : TCustomChartSeries(owner) {
    // Must exist before the value lists are made. GetYValueList counts on X and Y holding the
    // first two places, so no other list may be created ahead of them.
    AllValueLists = new TChartValueLists;
    FX = new TChartValueList(this, TeeMsg_ValuesX);
    FX->InitOrder(loAscending);
    FY = new TChartValueList(this, TeeMsg_ValuesY);
    // A series starts out vertical, with Y as the list that must have values; SetHorizontal
    // exchanges the roles.
    FMandatory = FY;
    FOptional = FX;
    FLabels = new TLabelsList(this);
    FMarks = new TSeriesMarks(this);
    FValueFormat = TeeMsg_DefValueFormat;
    FPercentFormat = TeeMsg_DefPercentFormat;
    FDataSources = new TDataSourcesList(this);
    FLinkedSeries = new TCustomSeriesList;
}

void TChartSeries::BeforeDestruction() {
    // The links are cut once; a repeated call only reaches the inherited method.
    if (!FTornDown) {
        FTornDown = true;
        // Leaving the chart first: the chart and its listeners still see a whole series.
        SetParentChart(nullptr);
        // From here on InternalRemoveDataSource returns at once, so dropping the links below
        // starts no refill.
        Destroying();
        if (TTeeFunction* f = FTeeFunction) {
            // Both pointers are cleared before the function is freed, so neither object can reach
            // the other while it goes.
            FTeeFunction = nullptr;
            f->FParent = nullptr;
            f->Free();
        }
        RemoveAllLinkedSeries();
        // A first source that belongs to this series goes with it; the loop below merely lets go
        // of the others.
        if (TComponent* first = DataSource(); first && first->Owner() == this) first->Free();
        for (int i = 0; i < FDataSources->Count(); ++i) {
            TComponent* c = FDataSources->Get(i);
            // Series sources were already told by RemoveAllLinkedSeries.
            if (dynamic_cast<TChartSeries*>(c)) continue;
            RemoveFreeNotification(c);
            // The source may serve another series by now, so its pointer is cleared only if it
            // still points here.
            if (auto* src = dynamic_cast<TTeeSeriesSource*>(c); src && src->FSeries == this) src->FSeries = nullptr;
        }
        FDataSources->InheritedClear();
        // Each dependent may drop other links while it lets go of this one.
        while (FLinkedSeries->Count() > 0) {
            TChartSeries* s = FLinkedSeries->Last();
            // Taken off before the call, so every round shortens the list whatever the dependent
            // does.
            FLinkedSeries->Delete(FLinkedSeries->Count() - 1);
            s->RemoveDataSource(this);
        }
        Clear();
    }
    inherited::BeforeDestruction();
}

TChartSeries::~TChartSeries() {
    delete FDataSources;
    delete FLinkedSeries;
    // This frees the lists behind FX, FY, FMandatory and FOptional as well. Those four are only
    // pointers into it and must not be deleted on their own.
    AllValueLists->ClearAndFree();
    delete AllValueLists;
    delete FLabels;
    delete FMarks;
}

void TChartSeries::GetChildren(const TGetChildProc& proc, TComponent* root) {
    inherited::GetChildren(proc, root);
    // The function shares the series' owner when made by CreateNewTeeFunction, so it has to be
    // reported here to count as a child of the series.
    if (FTeeFunction) proc(FTeeFunction);
}

// --- chart ------------------------------------------------------------------------------------

void TChartSeries::SetParentChart(TCustomAxisPanel* chart) {
    if (chart == FParent) return;
    // The old chart lets go while FParent still points to it, which Removed needs for the cursor.
    // The new chart takes the series only after FParent and the marks know it.
    if (FParent) FParent->RemoveSeries(this);
    TCustomChartElement::SetParentChart(chart);
    FMarks->SetParent(chart);
    if (chart) chart->InternalAddSeries(this);
}

void TChartSeries::Added() {
    // Only a series without a colour of its own gets a free one. ChangeInternalColor stores it in
    // FInternalColor first, so SetSeriesColor finds it equal and returns: FColor stays clDefault
    // and the change must be announced here.
    if (FColor == clDefault && FParent) {
        ChangeInternalColor(FParent->GetFreeSeriesColor(true, this));
        NotifyColorChanged();
    }
    RecalcGetAxis();
    CheckDataSource();
}

void TChartSeries::Removed() {
    // The cursor is put back only if the chart still shows the one this series set.
    if (FParent && Cursor != crDefault && FParent->GetCursor() == Cursor) FParent->SetCursor(FParent->OriginalCursor);
    // The sources forget this series, but FDataSources itself is kept.
    RemoveAllLinkedSeries();
    // The marks must not keep a chart the series may outlive.
    FMarks->SetParent(nullptr);
    TCustomChartSeries::Removed();
}

// --- axes -------------------------------------------------------------------------------------

void TChartSeries::RecalcGetAxis() {
    if (!FParent) {
        FGetHorizAxis = FGetVertAxis = nullptr;
        return;
    }
    // Bottom and left are the fallback, also for a custom setting without an axis and for the
    // settings that mean both axes.
    FGetHorizAxis = FParent->BottomAxis();
    if (FHorizAxis == aTopAxis) FGetHorizAxis = FParent->TopAxis();
    else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis) FGetHorizAxis = FCustomHorizAxis;
    FGetVertAxis = FParent->LeftAxis();
    if (FVertAxis == aRightAxis) FGetVertAxis = FParent->RightAxis();
    else if (FVertAxis == aCustomVertAxis && FCustomVertAxis) FGetVertAxis = FCustomVertAxis;
}

void TChartSeries::SetHorizAxis(THorizAxis v) {
    if (FHorizAxis == v) return;
    FHorizAxis = v;
    // While loading, the custom axis may have been read before this property, so it is kept.
    if (v != aCustomHorizAxis && !InState(csLoading)) FCustomHorizAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis v) {
    if (FVertAxis == v) return;
    FVertAxis = v;
    if (v != aCustomVertAxis && !InState(csLoading)) FCustomVertAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* axis) {
    FCustomHorizAxis = axis;
    // Written directly, because SetHorizAxis returns early when the setting is already custom and
    // would miss the change from one custom axis to another. A null axis goes back to the bottom
    // one.
    FHorizAxis = axis ? aCustomHorizAxis : aBottomAxis;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* axis) {
    FCustomVertAxis = axis;
    // Same as for the horizontal axis, with left as the fallback.
    FVertAxis = axis ? aCustomVertAxis : aLeftAxis;
    RecalcGetAxis();
    Repaint();
}

bool TChartSeries::AssociatedToAxis(TChartAxis* axis) const {
    if (!UseAxis() || !axis) return false;
    // A series on both axes belongs to every axis of that direction, not just to the one in
    // FGetHorizAxis.
    if (axis->GetHorizontal()) return FHorizAxis == aBothHorizAxis || axis == FGetHorizAxis;
    return FVertAxis == aBothVertAxis || axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(TChartAxis* axis) const {
    if (!AssociatedToAxis(axis)) return nullptr;
    return axis->GetHorizontal() ? FX : FY;
}

void TChartSeries::SetHorizontal() {
    // Only the roles change; FX still holds the X values and FY the Y values.
    FMandatory = FX;
    FOptional = FY;
    FMandatoryIsY = false;
}

TChartValueList* TChartSeries::GetYValueList(const String& name) const {
    // Starts at 2 to pass over X and Y. An unknown name gives the mandatory list, not null.
    for (int i = 2; i < AllValueLists->Count(); ++i)
        if (SameText(AllValueLists->Get(i)->GetName(), name)) return AllValueLists->Get(i);
    return FMandatory;
}

void TChartSeries::SetXValues(TChartValueList* list) { SetChartValueList(FX, list); }

void TChartSeries::SetYValues(TChartValueList* list) { SetChartValueList(FY, list); }

void TChartSeries::SetChartValueList(TChartValueList* ownList, TChartValueList* sourceList) {
    ownList->Assign(sourceList);
    Repaint();
}

void TChartSeries::ReplaceList(TChartValueList* oldList, TChartValueList* newList) {
    if (!newList || oldList == newList) return;
    // The new list may already stand among the lists and would be there twice after Put. It is
    // removed before IndexOf because the removal can shift oldList's place.
    AllValueLists->Remove(newList);
    const int i = AllValueLists->IndexOf(oldList);
    if (i < 0) return;
    newList->InitName(oldList->GetName());
    // One list can have two of these roles, such as FY and FMandatory, so all four pointers are
    // tested; one left behind would dangle after the delete.
    if (oldList == FX) FX = newList;
    if (oldList == FY) FY = newList;
    if (oldList == FMandatory) FMandatory = newList;
    if (oldList == FOptional) FOptional = newList;
    AllValueLists->Put(i, newList);
    delete oldList;
}

// --- data sources and linked series -------------------------------------------------------------

TComponent* TChartSeries::DataSource() const {
    return FDataSources->Count() > 0 ? FDataSources->Get(0) : nullptr;
}

void TChartSeries::SetDataSource(TComponent* source) {
    if (source) {
        InternalSetDataSource(source, true);
    } else if (DataSource()) {
        FDataSources->Clear();
    }
}

bool SeriesReachable(TChartSeries* start, TChartSeries* target) {
    // Walks from start through all sources without recursion. seen stops loops and repeated work:
    // if A is fed by B and C and both are fed by D, D's sources are looked at once. A start equal
    // to target counts as reachable.
    std::vector<TChartSeries*> pending{start}, seen;
    while (!pending.empty()) {
        TChartSeries* s = pending.back();
        pending.pop_back();
        if (s == target) return true;
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        for (int i = 0; i < s->DataSources()->Count(); ++i)
            if (auto* src = dynamic_cast<TChartSeries*>(s->DataSources()->Get(i))) pending.push_back(src);
    }
    return false;
}

void TChartSeries::InternalSetDataSource(TComponent* source, bool clearFirst) {
    // With a chart the chart decides what is valid; without one only another series is accepted,
    // so a null source throws.
    if (FParent) {
        if (!FParent->IsValidDataSource(this, source))
            throw ChartException(Format(TeeMsg_SeriesInvDataSource,
                                        !source || source->Name().empty() ? (source ? source->ClassName() : String("nil"))
                                                                          : source->Name()));
    } else if (!IsValidDataSource(source)) {
        throw ChartException(TeeMsg_SeriesSetDataSource);
    }
    // A source already listed leaves everything as it is, the other sources included, even with
    // clearFirst.
    if (FDataSources->IndexOf(source) >= 0) return;
    // Checked with or without a chart and through every source, not only the first ones.
    if (auto* s = dynamic_cast<TChartSeries*>(source)) {
        if (FParent) FParent->CheckOtherSeries(this, s);
        else if (SeriesReachable(s, this)) throw ChartException(TeeMsg_CircularSeries);
    }
    // All checks come before this, so a refused source leaves the old ones in place. While
    // loading, sources add up instead of replacing each other.
    if (clearFirst && !InState(csLoading)) FDataSources->Clear();
    InternalAddDataSource(source);
    CheckDataSource();
}

int TChartSeries::InternalAddDataSource(TComponent* source) {
    if (!source) return -1;
    const int index = FDataSources->InheritedAdd(source);
    DataLoaded = false;
    if (auto* s = dynamic_cast<TChartSeries*>(source)) {
        // No free notification is needed for a series: its BeforeDestruction tells everyone in its
        // linked list.
        s->AddLinkedSeries(this);
        return index;
    }
    source->FreeNotification(this);
    if (auto* src = dynamic_cast<TTeeSeriesSource*>(source); src && src->FSeries != this) {
        const bool wasActive = src->FActive;
        // The source is closed while it still points to its old series and opened again only when
        // the move is complete.
        src->Close();
        TChartSeries* old = src->FSeries;
        src->FSeries = this;
        if (old) {
            // Ownership moves along, otherwise the source would be destroyed together with the old
            // series.
            if (src->Owner() == old) InsertComponent(src);
            src->RemoveFreeNotification(old);
            // The old series lets go of it so it never keeps a source it does not hear about.
            old->RemoveDataSource(src);
        }
        src->FreeNotification(this);
        if (wasActive) src->Open();
    }
    return index;
}

void TChartSeries::InternalRemoveDataSource(TComponent* source) {
    if (IsDestroying() || !source) return;
    if (auto* s = dynamic_cast<TChartSeries*>(source)) {
        // The link back is dropped only when no entry for that series is left in the list.
        if (FDataSources->IndexOf(s) < 0) s->RemoveLinkedSeries(this);
    } else if (FDataSources->IndexOf(source) < 0) {
        RemoveFreeNotification(source);
    }
    if (FParent) FParent->RemovedDataSource(this, source);
    if (source == DataSource()) FDataSources->Clear();
    CheckDataSource();
}

void TChartSeries::RemoveDataSource(TComponent* source) {
    FDataSources->Remove(source);
}

void TChartSeries::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    // A function freed from outside must not leave a dangling pointer here.
    if (component == FTeeFunction) FTeeFunction = nullptr;
    // A freed source leaves the list wherever it stands.
    while (FDataSources->IndexOf(component) >= 0) FDataSources->Remove(component);
}

void TChartSeries::CheckDataSource() {
    // A call skipped for lack of a chart is made up for by Added, which checks again when the
    // series joins one.
    if (FUpdating > 0 || !FParent) return;
    FParent->CheckDatasource(this);
}

bool TChartSeries::IsValidDataSource(TComponent* source) {
    auto* s = dynamic_cast<TChartSeries*>(source);
    return s && s != this && IsValidSeriesSource(s);
}

bool TChartSeries::IsValidSeriesSource(TChartSeries* series) {
    return FTeeFunction ? FTeeFunction->IsValidSource(series) : true;
}

void TChartSeries::AddLinkedSeries(TChartSeries* series) {
    // Each dependent stands here once, so one RemoveLinkedSeries ends the link.
    if (FLinkedSeries->IndexOf(series) < 0) FLinkedSeries->Add(series);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* series) {
    FLinkedSeries->Remove(series);
}

// FLinkedSeries is not touched, despite the name: this takes the series out of the linked lists of
// its own sources.
void TChartSeries::RemoveAllLinkedSeries() {
    for (int i = 0; i < FDataSources->Count(); ++i)
        if (auto* s = dynamic_cast<TChartSeries*>(FDataSources->Get(i))) s->RemoveLinkedSeries(this);
}

void TChartSeries::SetFunction(TTeeFunction* f) {
    if (f == FTeeFunction) return;
    // The function leaves the series that held it, so two series never share one.
    if (f && f->FParent && f->FParent != this) {
        f->RemoveFreeNotification(f->FParent);
        f->FParent->ForgetFunction(f);
    }
    if (TTeeFunction* old = FTeeFunction) {
        // The old function is cut off on both sides before it is freed, as in BeforeDestruction.
        FTeeFunction = nullptr;
        old->FParent = nullptr;
        old->Free();
    }
    FTeeFunction = f;
    if (f) {
        f->FParent = this;
        DataLoaded = false;
        // Lets Notification clear FTeeFunction when the function is freed elsewhere.
        f->FreeNotification(this);
    }
    CheckDataSource();
}

void TChartSeries::SetColorSource(const String& s) {
    if (FColorSource == s) return;
    FColorSource = s;
    CheckDataSource();
}

void TChartSeries::SetLabelsSource(const String& s) {
    if (FLabelsSource == s) return;
    FLabelsSource = s;
    CheckDataSource();
}

// --- colours ----------------------------------------------------------------------------------

void TChartSeries::SetSeriesColor(TColor color) {
    // Setting the colour that was chosen automatically keeps the series automatic instead of
    // fixing that colour.
    if (FColor == clDefault && color == FInternalColor) return;
    SetColorProperty(FColor, color);
    FInternalColor = FColor;
    NotifyColorChanged();
}

void TChartSeries::ChangeInternalColor(TColor color) {
    FInternalColor = color;
    SetSeriesColor(color);
}

void TChartSeries::NotifyColorChanged() {
    if (FParent) FParent->BroadcastSeriesEvent(this, seChangeColor);
    RepaintDesigner();
}

// --- depth ------------------------------------------------------------------------------------

void TChartSeries::SetZOrder(int z) {
    SetIntegerProperty(FZOrder, z);
    // An order of -1 means automatic; the slot is 0 until CalcZOrder hands one out.
    DepthSlot = z == -1 ? 0 : z;
}

void TChartSeries::CalcZOrder() {
    if (!FParent) return;
    // A fixed order keeps its slot and only raises the maximum, while an automatic one takes the
    // next slot. With a maximum of 2 an automatic series gets 3; after a fixed 5 the next
    // automatic one gets 6.
    if (FZOrder != -1) {
        if (FZOrder > FParent->MaxZOrder) FParent->MaxZOrder = FZOrder;
    } else if (!FParent->GetView3D()) {
        DepthSlot = 0;
    } else {
        DepthSlot = FParent->MaxZOrder = AddSat(FParent->MaxZOrder, 1);
    }
}

void TChartSeries::CalcDepthPositions() {
    const int perSeries = FParent ? FParent->SeriesWidth3D : 0;
    // With a width of 10, slot 2 runs from 20 to 30 with its middle at 25. A depth of -1 takes the
    // chart's width per series.
    StartZ = MulSat(perSeries, DepthSlot);
    EndZ = AddSat(StartZ, FDepth == -1 ? perSeries : FDepth);
    // Summed in 64 bits, since two ends near the int limit would overflow.
    MiddleZ = int((int64_t(StartZ) + EndZ) / 2);
    FMarks->ZPosition = MiddleZ;
}

bool TChartSeries::MoreSameZOrder() {
    if (!FParent || !FParent->SeriesSameZOrder) return false;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (s != this && s->GetActive() && !s->ExcludeFromSameZ && s->GetZOrder() == GetZOrder()) return true;
    }
    return false;
}

bool TChartSeries::FirstInZOrder() {
    if (!FActive) return false;
    if (!FParent) return true;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        // Only series ahead of this one in the chart can take its place as first.
        if (s == this) break;
        if (s->GetActive() && s->GetZOrder() == GetZOrder()) return false;
    }
    return true;
}

// --- mouse ------------------------------------------------------------------------------------

bool TChartSeries::CheckMouse(int x, int y) {
    // Without a cursor or handlers the hit test is skipped, and MouseInside is not kept up to
    // date.
    if (Cursor == crDefault && !OnMouseEnter && !OnMouseLeave) return false;
    const int i = Clicked(x, y);
    if (i != -1) {
        if (FParent && Cursor != crDefault) FParent->SetCursor(Cursor);
        // MouseInside makes each handler fire once per crossing and not on every move.
        if (!MouseInside) {
            MouseInside = true;
            if (OnMouseEnter) OnMouseEnter(this);
        }
        return true;
    }
    if (MouseInside) {
        MouseInside = false;
        if (OnMouseLeave) OnMouseLeave(this);
    }
    return false;
}

int TChartSeries::GetCursorValueIndex() {
    if (!FParent) return -1;
    return Clicked(FParent->GetCursorPos());
}

void TChartSeries::GetCursorValues(double& x, double& y) {
    // Both results stay 0 when there is no chart or axis to convert with.
    x = y = 0;
    if (!FParent || !FGetHorizAxis || !FGetVertAxis) return;
    const TPoint p = FParent->GetCursorPos();
    x = FGetHorizAxis->CalcPosPoint(p.X);
    y = FGetVertAxis->CalcPosPoint(p.Y);
}
