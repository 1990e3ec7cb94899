// Tool bases and the panel's tool list.
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/Tools.h"
#include "platform/classes/Filer.h"

// --- the list -----------------------------------------------------------------------------------

TTeeCustomTool* TChartTools::Add(TTeeCustomTool* tool) {
    if (!tool) return tool;
    // SetParentChart puts the tool into the chart's list itself, so adding it here as well would
    // list it twice. Only a list without an owner adds directly.
    if (FOwner) tool->SetParentChart(FOwner);
    else TList::Add(tool);
    return tool;
}

// The class is checked before anything is created, because the cast below does not check. The new
// tool belongs to the owner of the chart, not to the chart, and has no owner if the list has none.
TTeeCustomTool* TChartTools::Add(TClass toolClass) {
    if (!toolClass || !toolClass->InheritsFrom(TTeeCustomTool::StaticClass()))
        throw EInvalidArgument("Not a tool class");
    auto* tool = static_cast<TTeeCustomTool*>(toolClass->CreateComponent(FOwner ? FOwner->Owner() : nullptr));
    return Add(tool);
}

void TChartTools::Clear() {
    // Takes the first tool each time instead of counting up, since freeing a tool shortens the
    // list.
    while (Count() > 0) {
        TTeeCustomTool* tool = Get(0);
        tool->Free();
        // A tool normally leaves the list as it goes; never spin on one that did not.
        if (Count() > 0 && Get(0) == tool) Delete(0);
    }
    TList::Clear();
}

void TChartTools::SetActive(bool active) {
    for (int i = 0; i < Count(); ++i) Get(i)->SetActive(active);
}

void TChartTools::BroadcastToolEvent(TChartToolEvent event) {
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->GetActive()) Get(i)->ChartEvent(event);
}

void TChartTools::BroadcastMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared first, so that a cancel left from an earlier event does not stop this one.
    if (FOwner) FOwner->CancelMouse = false;
    for (int i = 0; i < Count(); ++i) {
        TTeeCustomTool* tool = Get(i);
        if (!tool->GetActive()) continue;
        tool->ChartMouseEvent(event, button, shift, x, y);
        // A tool that sets CancelMouse keeps the event from the tools after it, so the order of
        // the list matters. The flag stays set on return, where the caller can still see it.
        if (FOwner && FOwner->CancelMouse) break;
    }
}

// Follows the same rules as BroadcastMouseEvent: inactive tools are passed over and a cancel ends
// the round.
void TChartTools::BroadcastWheelEvent(TWheelMouseEvent event, int delta, int x, int y) {
    if (FOwner) FOwner->CancelMouse = false;
    for (int i = 0; i < Count(); ++i) {
        TTeeCustomTool* tool = Get(i);
        if (!tool->GetActive()) continue;
        tool->WheelMouseEvent(event, delta, x, y);
        if (FOwner && FOwner->CancelMouse) break;
    }
}

// --- series notification of its tools -----------------------------------------------------------

void TChartSeries::BroadcastEvent(TChartToolEvent event) {
    if (!FParent) return;
    TChartTools* tools = FParent->Tools();
    for (int i = 0; i < tools->Count(); ++i) {
        auto* tool = dynamic_cast<TTeeCustomToolSeries*>(tools->Get(i));
        if (tool && tool->GetActive() && tool->GetSeries() == this) tool->SeriesEvent(event);
    }
}

// --- tools --------------------------------------------------------------------------------------

TTeeCustomTool::TTeeCustomTool(TComponent* owner) : TCustomChartElement(owner) {}

// Moves the tool between charts: out of the old list, then the base's change of parent, then into
// the new list. Setting the same chart again returns at once, so the tool is not listed twice.
void TTeeCustomTool::SetParentChart(TCustomAxisPanel* chart) {
    if (chart == FParent) return;
    if (TCustomAxisPanel* old = FParent) {
        old->Tools()->Remove(this);
        // Only needed when the tool goes to no chart at all: the old one must be painted without
        // it.
        if (!chart) old->Invalidate();
    }
    TCustomChartElement::SetParentChart(chart);
    // Calls the base list's Add on purpose. TChartTools::Add would come back to SetParentChart,
    // which returns at once for the same chart, and the tool would never get into the list.
    if (chart) chart->Tools()->TList::Add(this);
}

void TTeeCustomToolSeries::DeclareProperties(TPropertyTable<TTeeCustomToolSeries>& t) {
    t.Unpublished();
    t.Component("Series", &TTeeCustomToolSeries::GetSeries, &TTeeCustomToolSeries::SetSeries);
}

void TTeeCustomToolSeries::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TTeeCustomToolSeries*>(source)) SetSeries(other->FSeries);
    TCustomChartElement::Assign(source);
}

// The tool does not own the series. It asks to be told when the series is destroyed and withdraws
// that request from the old one on a change.
void TTeeCustomToolSeries::SetSeries(TChartSeries* series) {
    if (series == FSeries) return;
    if (FSeries) FSeries->RemoveFreeNotification(this);
    FSeries = series;
    if (FSeries) FSeries->FreeNotification(this);
}

void TTeeCustomToolSeries::Notification(TComponent* component, TOperation operation) {
    TTeeCustomTool::Notification(component, operation);
    // The series is going away, so the link is dropped before it can dangle.
    if (operation == opRemove && component == FSeries) SetSeries(nullptr);
}

// The tool's series decides if there is one. Otherwise the bottom axis is taken if active series
// use it, then the top axis on the same terms. With neither in use the bottom axis is still
// returned, so null comes from here only when the tool has no chart, or from the series itself.
TChartAxis* TTeeCustomToolSeries::GetHorizAxis() const {
    if (FSeries) return FSeries->GetHorizAxis();
    if (!FParent) return nullptr;
    if (FParent->HasActiveSeries(FParent->BottomAxis())) return FParent->BottomAxis();
    if (FParent->HasActiveSeries(FParent->TopAxis())) return FParent->TopAxis();
    return FParent->BottomAxis();
}

// The same choice as GetHorizAxis, with left before right.
TChartAxis* TTeeCustomToolSeries::GetVertAxis() const {
    if (FSeries) return FSeries->GetVertAxis();
    if (!FParent) return nullptr;
    if (FParent->HasActiveSeries(FParent->LeftAxis())) return FParent->LeftAxis();
    if (FParent->HasActiveSeries(FParent->RightAxis())) return FParent->RightAxis();
    return FParent->LeftAxis();
}

void TTeeCustomToolAxis::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TTeeCustomToolAxis*>(source)) SetAxis(other->FAxis);
    TCustomChartElement::Assign(source);
}

// The tool follows its axis: it moves to the chart that holds the axis, and a null axis takes it
// off its chart.
void TTeeCustomToolAxis::SetAxis(TChartAxis* axis) {
    if (axis == FAxis) return;
    FAxis = axis;
    SetParentChart(axis ? axis->ParentChart() : nullptr);
    Repaint();
}

// The axis is stored as its place in the chart's AxesList, so the tool must have its chart before
// AxisID is read. As with the custom axes of a series, the lines after each check count on Error
// not returning.
void TTeeCustomToolAxis::DefineProperties(TFiler* filer) {
    TTeeCustomTool::DefineProperties(filer);
    filer->DefineProperty(
        "AxisID",
        [this](TReader* r) {
            const int id = r->ReadInteger();
            TCustomAxisPanel* chart = ParentChart();
            if (!chart) r->Error("Error reading property AxisID: the tool has no chart");
            if (id < 0 || id >= chart->AxesList()->Count())
                r->Error(Format("Error reading property AxisID: no axis %d", id));
            SetAxis(chart->AxesList()->Get(id));
        },
        [this](TWriter* w) {
            TCustomAxisPanel* chart = FAxis ? FAxis->ParentChart() : nullptr;
            w->WriteInteger(chart ? chart->AxesList()->IndexOf(FAxis) : -1);
        },
        FAxis != nullptr);
}
