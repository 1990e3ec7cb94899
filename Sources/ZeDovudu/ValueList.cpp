/*
 * Keeps a column of doubles in a vector whose length is the capacity, while FCount tells how many
 * leading slots hold values. AddChartValue either appends or finds the ordered place and inserts,
 * and both paths enlarge the storage when it is full. Additions, deletions and overwrites mark the
 * statistics dirty, and the readers of minimum, maximum and totals recompute them on demand; code
 * that writes to Value directly has to call MarkDirty itself. Overwrites are reported to the
 * owning series, and sorting swaps through it so that its lists stay in step.
 */
#include <cmath>

#include "Sources/ZeDovudu/Assert.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/classes/Filer.h"

int TeeDefaultCapacity = 1000;

TChartValueList::TChartValueList(TChartSeries* series, const String& name) : FOwner(series) {
    // With a null series the list stands alone, and the later calls to the owner are skipped.
    if (series) series->AllValueLists->Add(this);
    InitName(name);
    ClearValues();
}

TChartValueList::~TChartValueList() {
    ClearValues();
}

void TChartValueList::DeclareProperties(TPropertyTable<TChartValueList>& t) {
    using V = TChartValueList;
    t.Bool("DateTime", &V::FDateTime, false).DefaultIn(&V::FDefaultDateTime);
    t.Str("Name", &V::FName).NoDefault().Stored<V>([](V* v) { return v->FName != v->FDefaultName; }).NotCopied();
    t.Enum("Order", &V::FOrder, TChartListOrderInfo, loNone).DefaultIn(&V::FDefaultOrder);
    t.Str("ValueSource", &V::FValueSource).Setter(&V::SetValueSource);
}

void TChartValueList::PropertyChanged() {
    if (FOwner) FOwner->Repaint();
}

void TChartValueList::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // Obsolete: read so old streams load, never written.
    filer->DefineProperty(
        "Multiplier",
        [](TReader* reader) {
            // The number has to be read even though it is not kept, so that the reader moves past
            // it. A factor other than 1 is reported because the values will not be scaled by it.
            if (reader->ReadFloat() != 1)
                ShowMessageUser("Error: Multiplier property is obsolete.\r"
                                "Modify TeeDefs (enable Multiplier) and recompile.");
        },
        nullptr, false);
}

int TChartValueList::Count() const {
    ZE_ASSERT(FCount <= Capacity(), Format("ValueList Count (%d) greater than array length (%d).", FCount, Capacity()));
    return FCount;
}

// Changes only the count. A caller that raises it has to size Value first, or the next Count
// asserts.
void TChartValueList::SetCount(int count) {
    ZE_ASSERT(count >= 0, "ValueList Count must be greater than zero.");
    FCount = count;
}

// Callers write right after a single call, so the step has to be at least 1. The new slots hold
// zero and stay outside the count until used.
void TChartValueList::Grow() {
    Value.resize(Value.size() + static_cast<size_t>(TeeDefaultCapacity));
}

int TChartValueList::Append(double v) {
    if (Capacity() <= FCount) Grow();
    Value[static_cast<size_t>(FCount)] = v;
    FStatsDirty = true;
    return FCount++;
}

int TChartValueList::AddChartValue(double v) {
    StagedValue = v;
    return AddChartValue();
}

int TChartValueList::AddChartValue() {
    const double v = StagedValue;
    const int n = FCount;
    if (FOrder == loNone || n == 0) return Append(v);
    const double last = Value[static_cast<size_t>(n - 1)];
    // A value equal to the last one counts as in order, so duplicates keep their order of arrival
    // and need no search.
    if (FOrder == loAscending ? v >= last : v <= last) return Append(v);
    int t = n - 1;
    // Walks back from the end past the values that belong after v, which relies on the list being
    // in order already. Ascending 1, 3, 3, 7 with v = 3 stops at index 2 and inserts at 3; when v
    // precedes everything, t ends at -1 and the place is 0.
    if (FOrder == loAscending)
        while (t >= 0 && Value[static_cast<size_t>(t)] > v) --t;
    else
        while (t >= 0 && Value[static_cast<size_t>(t)] < v) --t;
    // A NaN compares false both ways and lands at the end like an in-order value.
    const int p = t + 1;
    InsertChartValue(p, v);
    return p;
}

void TChartValueList::InsertChartValue(int index, double v) {
    if (index < 0 || index > FCount) throw EListError(Format("List index out of bounds (%d)", index));
    // Growing comes before the iterators are taken, because a resize can move the storage and
    // invalidate them.
    if (Capacity() <= FCount) Grow();
    auto first = Value.begin() + index;
    // The ranges overlap, so the tail is moved from its far end to avoid overwriting values not
    // yet moved.
    std::move_backward(first, Value.begin() + FCount, Value.begin() + FCount + 1);
    *first = v;
    ++FCount;
    FStatsDirty = true;
}

void TChartValueList::ClearValues() {
    FCount = 0;
    // Swapping with an empty vector releases the memory, which clear would keep allocated.
    // Capacity is 0 afterwards.
    std::vector<double>().swap(Value);
    FStatsDirty = true;
}

void TChartValueList::Delete(int index) {
    if (index < 0 || index >= FCount) throw EListError(Format("List index out of bounds (%d)", index));
    SetCount(FCount - 1);
    // FCount is already the new count here, so the old end is FCount + 1. Deleting the last value
    // moves nothing.
    if (index < FCount) std::move(Value.begin() + index + 1, Value.begin() + FCount + 1, Value.begin() + index);
    FStatsDirty = true;
}

void TChartValueList::Delete(int index, int quantity) {
    if (index < 0 || quantity < 0) throw EListError(Format("List index out of bounds (%d)", index < 0 ? index : quantity));
    // The sum is made in 64 bits so that large arguments cannot wrap past the check. With 10
    // values, Delete(2, 3) leaves a count of 7 and moves indexes 5..9 to 2..6.
    ZE_ASSERT(static_cast<int64_t>(index) + quantity - 1 < FCount, "Quantity of data to delete must be less than Count.");
    SetCount(FCount - quantity);
    if (index < FCount)
        std::move(Value.begin() + index + quantity, Value.begin() + FCount + quantity, Value.begin() + index);
    FStatsDirty = true;
}

double TChartValueList::GetValue(int index) const {
    // The limit is the storage, not the count: slots past FCount can be read and may hold
    // leftovers of deleted values.
    if (index < 0 || index >= Capacity()) throw EListError(Format("List index out of bounds (%d)", index));
    return Value[static_cast<size_t>(index)];
}

void TChartValueList::NotifyModify(int index) {
    if (FOwner) FOwner->NotifyValue(veModify, index);
}

void TChartValueList::SetValue(int index, double v) {
    if (index < 0 || index >= Capacity()) throw EListError(Format("List index out of bounds (%d)", index));
    Value[static_cast<size_t>(index)] = v;
    // Marked before the notification, so that a series reading the statistics in response gets
    // fresh ones. The value stays at its index, so an ordered list may need Sort afterwards.
    FStatsDirty = true;
    NotifyModify(index);
}

double TChartValueList::MaxValue() {
    if (FStatsDirty) RecalcStats();
    return FMaxValue;
}
double TChartValueList::MinValue() {
    if (FStatsDirty) RecalcStats();
    return FMinValue;
}
double TChartValueList::Total() {
    if (FStatsDirty) RecalcStats();
    return FTotal;
}
double TChartValueList::TotalABS() {
    if (FStatsDirty) RecalcStats();
    return FTotalABS;
}
double TChartValueList::Range() {
    if (FStatsDirty) RecalcStats();
    return FMaxValue - FMinValue;
}

void TChartValueList::RecalcStats() {
    if (FCount > Capacity()) FCount = Capacity();
    if (FCount < 1) {
        FMinValue = FMaxValue = FTotal = FTotalABS = 0;
        FStatsDirty = false;
    } else {
        RecalcStats(0);
    }
}

// A start above 0 only folds the later values into the present statistics, which must therefore
// cover everything before it. With 2 and 5 counted (total 7) and -4 appended, a start of 2 gives
// minimum -4, maximum 5, total 3 and absolute total 11.
void TChartValueList::RecalcStats(int startIndex) {
    if (FCount > Capacity()) FCount = Capacity();
    if (FCount > 0) {
        if (startIndex < 0) startIndex = 0;
        if (startIndex == 0) {
            FMinValue = FMaxValue = FTotal = Value[0];
            FTotalABS = std::fabs(Value[0]);
            startIndex = 1;
        }
        for (int i = startIndex; i < FCount; ++i) {
            const double v = Value[static_cast<size_t>(i)];
            if (v < FMinValue) FMinValue = v;
            else if (v > FMaxValue) FMaxValue = v;
            FTotal += v;
            FTotalABS += std::fabs(v);
        }
    }
    FStatsDirty = false;
}

int TChartValueList::Locate(double v) const {
    return Locate(v, 0, FCount - 1);
}

// The range is cut to the stored values, so an empty list gives -1. A NaN is never found, as it
// equals nothing.
int TChartValueList::Locate(double v, int first, int last) const {
    if (first < 0) first = 0;
    if (last >= FCount) last = FCount - 1;
    for (int i = first; i <= last; ++i)
        if (Value[static_cast<size_t>(i)] == v) return i;
    return -1;
}

void TChartValueList::Exchange(int a, int b) {
    if (a < 0 || a >= FCount || b < 0 || b >= FCount)
        throw EListError(Format("List index out of bounds (%d)", (a < 0 || a >= FCount) ? a : b));
    std::swap(Value[static_cast<size_t>(a)], Value[static_cast<size_t>(b)]);
    FStatsDirty = true;
    NotifyModify(a);
}

void TChartValueList::FillSequence() {
    for (int i = 0; i < FCount; ++i) Value[static_cast<size_t>(i)] = i;
    FStatsDirty = true;
    NotifyModify(0);
}

void TChartValueList::Scroll() {
    if (FCount < 1) return;
    // The same values remain, so the cached statistics are left valid; the series is not notified.
    std::rotate(Value.begin(), Value.begin() + 1, Value.begin() + FCount);
}

int TChartValueList::CompareValueIndex(int a, int b) const {
    const double va = Value[static_cast<size_t>(a)], vb = Value[static_cast<size_t>(b)];
    const int r = va < vb ? -1 : (va == vb ? 0 : 1);
    // Negated for descending order, so that a negative result means "a comes first" in both
    // orders.
    return FOrder == loDescending ? -r : r;
}

void TChartValueList::Sort() {
    if (FOrder == loNone) return;
    TeeSort(
        0, FCount - 1, [this](int a, int b) { return CompareValueIndex(a, b); },
        [this](int a, int b) {
            // The series swaps the whole point; swapping in this list alone would pair its values
            // with those of other points.
            if (FOwner) FOwner->SwapValueIndex(a, b);
            else std::swap(Value[static_cast<size_t>(a)], Value[static_cast<size_t>(b)]);
        });
    FStatsDirty = true;
}

String TChartValueList::ValueToString(int index) const {
    return FloatToStr(GetValue(index));
}

void TChartValueList::InitDateTime(bool b) {
    FDateTime = b;
    FDefaultDateTime = b;
}

void TChartValueList::SetValueSource(const String& s) {
    if (FValueSource == s) return;
    FValueSource = s;
    if (FOwner) FOwner->CheckDataSource();
}

void TChartValueLists::ClearAndFree() {
    while (Count() > 0) {
        TChartValueList* v = Get(Count() - 1);
        // Taken out before it is freed, so the list never holds a dangling pointer; working from
        // the end avoids shifting the rest.
        Delete(Count() - 1);
        delete v;
    }
}
