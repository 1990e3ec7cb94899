// The series page of tool editors.
#include "Sources/TeeToolSeriesEdit.h"
#include "Sources/Teeconst.h"
#include "platform/forms/PlaceControl.h"

// Shows a combo of series and writes the user's choice straight to the edited tool. When the page
// is shown, the tool comes from the form's Tag and FillSeriesCombo lists the whole chart after a
// "(none)" entry; FillSeries is the narrower variant, for pages that accept one class of series.
// Each item carries its series pointer as its object, which is how a choice is turned back into a
// series.
TSeriesToolEditor::TSeriesToolEditor(TComponent* owner) : TForm(owner) {
    SetClientWidth(233);
    SetClientHeight(172);
    // Embedded in tool editor pages.
    SetAlign(alClient);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(29);
    Panel1->SetBevelOuter(bvNone);
    Label1 = new TLabel(Panel1);
    Label1->SetParent(Panel1);
    Label1->SetAlignment(taRightJustify);
    Label1->SetBounds(8, 8, 38, 13);
    Label1->SetCaption("&Series:");
    CBSeries = PlaceControl<TComboFlat>(Panel1, Panel1, 56, 4, 145, 21);
    Label1->SetFocusControl(CBSeries);
    CBSeries->OnChange = [this](TObject*) {
        // The "(none)" item carries a null object, so choosing it leaves the tool without a
        // series.
        if (Tool) Tool->SetSeries(static_cast<TChartSeries*>(CBSeries->SelectedObject()));
    };
}

void TSeriesToolEditor::DoShow() {
    // Tag holds the tool's address as an integer and must be set before the page is shown; 0 means
    // no tool.
    Tool = reinterpret_cast<TTeeCustomToolSeries*>(static_cast<intptr_t>(Tag()));
    if (Tool) FillSeriesCombo(CBSeries, Tool->GetSeries(), Tool->ParentChart());
    TForm::DoShow();
}

void TSeriesToolEditor::FillSeries(TComboFlat* combo, TClass seriesClass, bool clear) {
    if (clear) combo->Items().Clear();
    TCustomAxisPanel* chart = Tool ? Tool->ParentChart() : nullptr;
    if (chart)
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->GetSeries(i);
            if (s->InheritsFrom(seriesClass)) combo->Items().AddObject(SeriesTitleOrName(s), s);
        }
    combo->SetEnabled(combo->Items().Count() > 0);
    // Stays at -1 when the tool's series is not of the listed class.
    combo->SetItemIndex(-1);
    for (int i = 0; Tool && i < combo->Items().Count(); ++i)
        if (combo->Items().Objects(i) == Tool->GetSeries()) combo->SetItemIndex(i);
}

void FillSeriesCombo(TComboFlat* combo, TChartSeries* series, TCustomAxisPanel* chart) {
    if (chart) {
        combo->Items().Clear();
        for (int i = 0; i < chart->SeriesCount(); ++i)
            combo->Items().AddObject(SeriesTitleOrName(chart->GetSeries(i)), chart->GetSeries(i));
        combo->SetEnabled(chart->SeriesCount() > 0);
    }
    // Added after the enabling above, which counts series only: a chart without series has
    // "(none)" in a disabled combo.
    combo->Items().InsertObject(0, TeeMsg_None, nullptr);
    combo->SetItemIndex(0);
    // Starts after "(none)", which stays selected when series is null or not in the list.
    for (int i = 1; i < combo->Items().Count(); ++i)
        if (combo->Items().Objects(i) == series) combo->SetItemIndex(i);
}

constinit TUnit TeeToolSeriesEditUnit(
    "TeeToolSeriesEdit", [] { RegisterClass(TSeriesToolEditor::StaticClass()); },
    [] { UnRegisterClass(TSeriesToolEditor::StaticClass()); });
