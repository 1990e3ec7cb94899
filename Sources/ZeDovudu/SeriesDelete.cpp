/*
 * Removes points from a series and passes changes on to the series linked to it. Delete and Clear
 * first bring the value lists and the per-point lists into step, then call NotifyValue, which
 * makes each dependent react by its RecalcOptions. Those reactions can notify in turn, so a change
 * travels down a chain of series. While FUpdating is above zero nothing is sent, and the EndUpdate
 * that reaches zero makes up for it with a full refresh.
 */
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Assert.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Series.h"

void TChartSeries::Delete(int valueIndex) {
    if (valueIndex < 0 || valueIndex >= Count())
        throw ChartException(Format(TeeMsg_SeriesDelete, valueIndex, Count() - 1));
    for (int i = 0; i < AllValueLists->Count(); ++i) AllValueLists->Get(i)->Delete(valueIndex);
    // Only the entries that exist: the per-point lists may be shorter than the series.
    if (FColors && valueIndex < static_cast<int>(FColors->size())) FColors->erase(FColors->begin() + valueIndex);
    if (valueIndex < FLabels->Count()) FLabels->DeleteLabel(valueIndex);
    if (valueIndex < FMarks->Positions()->Count()) FMarks->Positions()->Delete(valueIndex);
    if (valueIndex < FMarks->Items()->Count()) FMarks->Items()->Delete(valueIndex);
    NotifyValue(veDelete, valueIndex);
    if (FActive) Repaint();
}

void TChartSeries::Delete(int start, int quantity, bool removeGap) {
    ZE_ASSERT(quantity >= 1, "Quantity of data points to delete must be greater than zero.");
    // The sum is done in 64 bits because start plus quantity could overflow an int and pass the
    // test.
    ZE_ASSERT(start >= 0 && static_cast<int64_t>(start) + quantity - 1 < Count(), "Quantity of data to delete must be less than Count.");
    if (start >= Count()) return;
    for (int i = 0; i < AllValueLists->Count(); ++i) AllValueLists->Get(i)->Delete(start, quantity);
    // Counts how many entries of a possibly shorter list fall in the range: with 5 entries, start
    // 3 and quantity 4 it gives 2.
    auto reach = [&](int count) { return std::max(0, std::min(quantity, count - start)); };
    if (FColors && start < static_cast<int>(FColors->size())) {
        const int n = reach(static_cast<int>(FColors->size()));
        FColors->erase(FColors->begin() + start, FColors->begin() + start + n);
        if (FColors->empty()) FColors.reset();
    }
    // Each deletion moves the next label down to start, so the index stays the same throughout.
    if (start < FLabels->Count())
        for (int n = reach(FLabels->Count()); n > 0; --n) FLabels->DeleteLabel(start);
    if (start < FMarks->Positions()->Count()) FMarks->Positions()->Delete(start, reach(FMarks->Positions()->Count()));
    if (start < FMarks->Items()->Count()) FMarks->Items()->Delete(start, reach(FMarks->Items()->Count()));
    // -1 stands for a range, and dependents that follow deletions reload instead of dropping one
    // point.
    NotifyValue(veDelete, -1);
    if (FActive) Repaint();
    if (removeGap) FOptional->FillSequence();
}

void TChartSeries::Clear() {
    // -1 means no visible points; DrawAllValues and DrawMarks return at once on it.
    VisibleFirst = VisibleLast = -1;
    ClearLists();
    if (OnClearValues) OnClearValues(this);
    NotifyValue(veClear, 0);
    if (FTeeFunction) FTeeFunction->Clear();
    if (FActive && FParent && !FParent->InState(csDestroying)) Repaint();
}

void TChartSeries::ClearLists() {
    for (int i = 0; i < AllValueLists->Count(); ++i) AllValueLists->Get(i)->ClearValues();
    FColors.reset();
    FLabels->Clear();
    FMarks->Clear();
}

void TChartSeries::EndUpdate() {
    // Updates nest, so only the outermost end refreshes. An end without a matching begin changes
    // nothing.
    if (FUpdating > 0 && --FUpdating == 0) RefreshSeries();
}

void TChartSeries::RefreshSeries() {
    NotifyValue(veRefresh, 0);
    if (FParent) FParent->BroadcastSeriesEvent(this, seDataChanged);
}

void TChartSeries::NotifyValue(TValueEvent event, int valueIndex) {
    if (FUpdating > 0) return;
    // A dependent may leave the list while it reacts; walk a copy and skip those gone.
    const std::vector<void*> linked(FLinkedSeries->begin(), FLinkedSeries->end());
    for (void* p : linked) {
        // An earlier reaction may have unlinked this series, so the pointer is looked up in the
        // live list before it is used.
        if (FLinkedSeries->IndexOf(p) < 0) continue;
        auto* s = static_cast<TChartSeries*>(p);
        switch (event) {
            case veClear:
                if (s->RecalcOptions.Contains(rOnClear)) s->Clear();
                break;
            case veAdd:
                // A series with a function is not patched point by point, as its points are
                // computed and need not match the source's. It is recomputed through AddValues on
                // a refresh, or on a change if rOnModify is set.
                if (s->RecalcOptions.Contains(rOnInsert) && !s->FTeeFunction) s->AddedValue(this, valueIndex);
                break;
            case veDelete:
                if (s->RecalcOptions.Contains(rOnDelete) && !s->FTeeFunction) {
                    // A range delete names no single point: the dependent takes the source again.
                    if (valueIndex < 0) s->AddValues(this);
                    else s->DeletedValue(this, valueIndex);
                }
                break;
            case veRefresh:
                // A refresh ignores RecalcOptions: it stands in for notifications that were held
                // back.
                s->AddValues(this);
                break;
            case veModify:
                if (s->RecalcOptions.Contains(rOnModify)) s->AddValues(this);
                break;
        }
    }
}
