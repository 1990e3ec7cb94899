// The drag marks tool: finding the mark under the mouse and moving its stored position.
#include "Sources/TeeTools/DragMarksTool.h"

#include "Sources/Teeproco.h"

// Turns mouse presses, moves and releases over a series mark into changes of that mark's stored
// position. A press finds the mark through MarkAt and records its series, its index and the mouse
// place; each move shifts the position by the distance since the previous step, and the release
// clears the record. An FIndex other than -1 means a drag is running, with FDragged as its series.
// A free notification on that series lets Notification reset both fields if it is destroyed
// mid-drag.
TDragMarksTool::TDragMarksTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

void TDragMarksTool::DeclareProperties(TPropertyTable<TDragMarksTool>& t) {
    t.Publish("Active");
    t.Publish("Series");
    t.Event("OnDraggedMark");
    t.Event("OnDraggingMark");
    t.Publish("ShowInEditor");
}

String TDragMarksTool::Description() { return TeeMsg_DragMarksTool; }

String TDragMarksTool::LongDescription() { return TeeMsg_DragMarksDesc; }

void TDragMarksTool::SetSeries(TChartSeries* series) {
    TTeeCustomToolSeries::SetSeries(series);
    // The base dropped its link to the old series, which may be the one being dragged.
    if (FDragged) FDragged->FreeNotification(this);
}

void TDragMarksTool::Notification(TComponent* component, TOperation operation) {
    TTeeCustomToolSeries::Notification(component, operation);
    if (operation == opRemove && component && component == FDragged) {
        FDragged = nullptr;
        FIndex = -1;
    }
}

TChartSeries* TDragMarksTool::MarkAt(int x, int y, bool onlyShown, int& index) const {
    index = -1;
    auto hit = [&](TChartSeries* s) {
        if (!s->GetActive() || (onlyShown && !s->Marks()->GetVisible())) return false;
        index = s->Marks()->Clicked(x, y);
        return index != -1;
    };
    // The tool's own series is tested alone: a miss there returns nullptr and does not fall
    // through to the chart's other series.
    if (TChartSeries* s = GetSeries()) return hit(s) ? s : nullptr;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return nullptr;
    for (int i = chart->SeriesCount() - 1; i >= 0; --i)
        if (hit(chart->GetSeries(i))) return chart->GetSeries(i);
    return nullptr;
}

void TDragMarksTool::EndDrag() {
    // The link stays while the series is the tool's own.
    if (FDragged && FDragged != GetSeries()) FDragged->RemoveFreeNotification(this);
    FDragged = nullptr;
    FIndex = -1;
}

void TDragMarksTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    switch (event) {
    case cmeDown: {
        int index = -1;
        TChartSeries* s = MarkAt(x, y, false, index);
        if (!s) return;
        // Comes before the new fields are set, because it clears them. A press during a running
        // drag also gives up the notification on the old series here.
        EndDrag();
        FIndex = index;
        FDragged = s;
        FDragged->FreeNotification(this);
        FOldX = x;
        FOldY = y;
        chart->CancelMouse = true;
        break;
    }
    case cmeMove: {
        if (FIndex == -1) {
            int index = -1;
            if (MarkAt(x, y, true, index)) {
                chart->SetCursor(crHandPoint);
                chart->CancelMouse = true;
            }
            return;
        }
        if (TSeriesMarkPosition* p = FDragged ? FDragged->Marks()->Positions()->Get(FIndex) : nullptr) {
            // Only the distance since the last step counts: a press at (100, 50) and a move to
            // (103, 48) give 3 and -2, then the old place becomes (103, 48). Both LeftTop and
            // ArrowTo take the shift, so the mark keeps its offset from the arrow's end.
            const int dx = x - FOldX, dy = y - FOldY;
            p->Custom = true;
            p->LeftTop.X += dx;
            p->LeftTop.Y += dy;
            p->ArrowTo.X += dx;
            p->ArrowTo.Y += dy;
            FOldX = x;
            FOldY = y;
            chart->CancelMouse = true;
            FDragged->Repaint();
        }
        if (OnDraggingMark) OnDraggingMark(this, FIndex, button, shift, x, y);
        break;
    }
    case cmeUp: {
        if (FIndex == -1) return;
        // Copied because EndDrag resets FIndex to -1; the handler gets the index although the drag
        // is already over.
        const int index = FIndex;
        EndDrag();
        if (OnDraggedMark) OnDraggedMark(this, index, button, shift, x, y);
        break;
    }
    }
}
