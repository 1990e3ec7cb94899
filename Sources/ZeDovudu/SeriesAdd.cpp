/*
 * Adds points to a series, one at a time, from arrays or out of another series, and looks after
 * the colour kept for each point. The Add, AddX, AddY and AddNull forms work out the missing
 * coordinate or colour and hand over to AddXY, while points from a source series come in through
 * AddedValue. Both paths let the X list pick the index, insert into the other lists at that index,
 * and finish with NotifyNewValue unless an update is open. The colour list is created late, when
 * some point first needs a colour of its own.
 */
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"

// Both coordinates are staged before OnBeforeAdd runs, so the handler sees the point while it is
// still outside the lists. A false from the handler returns -1 with nothing inserted.
int TChartSeries::AddXY(double x, double y, const String& label, TColor color) {
    FX->StagedValue = x;
    FY->StagedValue = y;
    if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
    // X reaches its list through StagedValue, and the index that comes back need not be the end.
    // The other lists insert at p instead of appending, so that one index stays one point in each
    // of them.
    const int p = FX->AddChartValue();
    FY->InsertChartValue(p, y);
    // X and Y are done, so the loop starts at the third list. These lists take whatever the caller
    // staged in them before the call.
    for (int i = 2; i < AllValueLists->Count(); ++i) {
        TChartValueList* v = AllValueLists->Get(i);
        v->InsertChartValue(p, v->StagedValue);
    }
    if (FColors) {
        // Once the list exists even clDefault is inserted, or the colours after p would belong to
        // the wrong points.
        FColors->insert(FColors->begin() + p, color);
    } else if (color != clDefault) {
        // The new point is already counted here. If it is the fourth, GrowColorsBefore makes three
        // defaults and the insert brings the list to four.
        GrowColorsBefore();
        FColors->insert(FColors->begin() + p, color);
    }
    // An empty label still takes a slot when labels exist, which keeps the later ones beside their
    // points.
    if (!label.empty() || FLabels->Count() > 0) FLabels->InsertLabel(p, label);
    // Inside an update the point goes in unannounced; EndUpdate sends one refresh when the count
    // is back to zero.
    if (FUpdating == 0) NotifyNewValue(this, p);
    return p;
}

// The value goes to the mandatory axis and the other coordinate is the present count. With three
// points stored, Add(7) gives (3, 7) when Y is mandatory and (7, 3) when X is.
int TChartSeries::Add(double value, const String& label, TColor color) {
    if (FMandatoryIsY) return AddXY(FX->Count(), value, label, color);
    return AddXY(value, FY->Count(), label, color);
}

int TChartSeries::AddX(double x, const String& label, TColor color) {
    return AddXY(x, Count(), label, color);
}

int TChartSeries::AddY(double y, const String& label, TColor color) {
    return AddXY(Count(), y, label, color);
}

// A null is a normal point coloured clNone: it takes an index and holds a value, and it brings the
// colour list into being if there was none.
int TChartSeries::AddNull(const String& label) {
    return Add(FDefaultNullValue, label, clNone);
}

int TChartSeries::AddNull(double value) {
    return Add(value, {}, clNone);
}

int TChartSeries::AddNullXY(double x, double y, const String& label) {
    return AddXY(x, y, label, clNone);
}

// The parameter last is the highest index, not a length: 4 adds five values, and -1 adds none and
// returns 0.
int TChartSeries::AddArray(const double* values, int last) {
    TUpdateScope update(this);
    for (int i = 0; i <= last; ++i) Add(values[i]);
    update.End();
    return last < 0 ? 0 : last + 1;
}

int TChartSeries::AddArray(const double* xs, int lastX, const double* ys, int lastY) {
    // Pairs only: the shorter array ends the run.
    const int last = std::min(lastX, lastY);
    TUpdateScope update(this);
    for (int i = 0; i <= last; ++i) AddXY(xs[i], ys[i]);
    update.End();
    return last < 0 ? 0 : last + 1;
}

// The handler runs before the linked series are told, so they copy the point as the handler left
// it.
void TChartSeries::NotifyNewValue(TChartSeries*, int valueIndex) {
    if (OnAfterAdd) OnAfterAdd(this, valueIndex);
    NotifyValue(veAdd, valueIndex);
    if (FActive) Repaint();
}

// --- copying from a source series ---------------------------------------------------------------

int TChartSeries::AddChartValue(TChartSeries* source, int valueIndex) {
    double x = source->FX->GetValue(valueIndex);
    double y = source->FY->GetValue(valueIndex);
    // The series disagree on which axis is mandatory, so a source point (3, 10) is stored here as
    // (10, 3).
    if (FMandatoryIsY != source->FMandatoryIsY) std::swap(x, y);
    const int p = FX->AddChartValue(x);
    FY->InsertChartValue(p, y);
    for (int i = 2; i < AllValueLists->Count(); ++i) {
        // A source with fewer value lists gives 0 for the lists it lacks, which keeps this series'
        // lists equally long.
        const double v = i < source->AllValueLists->Count() ? source->AllValueLists->Get(i)->GetValue(valueIndex) : 0;
        AllValueLists->Get(i)->InsertChartValue(p, v);
    }
    return p;
}

// The index given belongs to the source; p is where the point landed here, and the two can differ.
// Colour and label are read at the first and inserted at the second.
void TChartSeries::AddedValue(TChartSeries* source, int valueIndex) {
    const int p = AddChartValue(source, valueIndex);
    if (source->FColors && static_cast<int>(source->FColors->size()) > valueIndex) {
        if (!FColors) GrowColorsBefore();
        FColors->insert(FColors->begin() + p, (*source->FColors)[static_cast<size_t>(valueIndex)]);
    } else if (FColors) {
        FColors->insert(FColors->begin() + p, clDefault);
    }
    if (source->FLabels->Count() > valueIndex) FLabels->InsertLabel(p, source->FLabels->GetLabel(valueIndex));
    else if (FLabels->Count() > 0) FLabels->InsertLabel(p, {});
    // Announcing the copy passes the point on to series that are linked to this one in turn.
    if (FUpdating == 0) NotifyNewValue(this, p);
}

// Rebuilds from nothing: a function computes the points, otherwise they are copied one by one. A
// source that IsValidSourceOf rejects leaves the series empty.
void TChartSeries::AddValues(TChartSeries* source) {
    TUpdateScope update(this);
    Clear();
    if (FTeeFunction) {
        FX->SetDateTime(source->FX->GetDateTime());
        FY->SetDateTime(source->FY->GetDateTime());
        FTeeFunction->AddPoints(source);
    } else if (IsValidSourceOf(source)) {
        for (int i = 0; i < source->Count(); ++i) AddedValue(source, i);
    }
    update.End();
}

// --- colours ----------------------------------------------------------------------------------

void TChartSeries::GrowColors() {
    FColors = std::make_unique<std::vector<TColor>>(static_cast<size_t>(Count()), clDefault);
}

// Meant for use just after a value was inserted: it covers the other points, and the caller then
// inserts the newcomer's colour.
void TChartSeries::GrowColorsBefore() {
    FColors = std::make_unique<std::vector<TColor>>(static_cast<size_t>(std::max(0, Count() - 1)), clDefault);
}

TColor TChartSeries::InternalColor(int valueIndex) const {
    if (!FColors || valueIndex < 0 || valueIndex >= static_cast<int>(FColors->size())) return clDefault;
    return (*FColors)[static_cast<size_t>(valueIndex)];
}

// A point's own colour wins, then the series colour, and with FColorEachPoint set the default
// colour for the index.
TColor TChartSeries::GetValueColor(int valueIndex) {
    const TColor c = InternalColor(valueIndex);
    if (c != clDefault) return c;
    if (!FColorEachPoint) return GetSeriesColor();
    return FParent ? FParent->GetDefaultColor(valueIndex) : ::GetDefaultColor(valueIndex);
}

void TChartSeries::SetValueColor(int valueIndex, TColor color) {
    if (!FColors && color == clDefault) return;
    if (valueIndex < 0) return;
    if (!FColors) GrowColors();
    // The list may be shorter than the index: with two entries and index 5 it grows to six, the
    // ones between being clDefault.
    if (valueIndex >= static_cast<int>(FColors->size())) FColors->resize(static_cast<size_t>(valueIndex) + 1, clDefault);
    (*FColors)[static_cast<size_t>(valueIndex)] = color;
    Repaint();
}

// Both limits are included. Nulls are passed over, since painting one would replace the clNone it
// was added with.
void TChartSeries::ColorRange(TChartValueList* list, double from, double to, TColor color) {
    for (int i = 0; i < list->Count(); ++i) {
        const double v = list->GetValue(i);
        if (v >= from && v <= to && !IsNull(i)) {
            if (!FColors) GrowColors();
            if (i < static_cast<int>(FColors->size())) (*FColors)[static_cast<size_t>(i)] = color;
        }
    }
    Repaint();
}

void TChartSeries::SetXValue(int valueIndex, double v) {
    if (valueIndex < 0 || valueIndex >= FX->Capacity()) throw EListError(Format("List index out of bounds (%d)", valueIndex));
    FX->Value[static_cast<size_t>(valueIndex)] = v;
    // The value was written straight into the array, so the list has to be told that its contents
    // changed.
    FX->MarkDirty();
    Repaint();
}

void TChartSeries::SetYValue(int valueIndex, double v) {
    if (valueIndex < 0 || valueIndex >= FY->Capacity()) throw EListError(Format("List index out of bounds (%d)", valueIndex));
    FY->Value[static_cast<size_t>(valueIndex)] = v;
    FY->MarkDirty();
    Repaint();
}
