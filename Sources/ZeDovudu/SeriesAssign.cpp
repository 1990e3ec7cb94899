#include "Sources/ZeDovudu/Registry.h"
#include "Sources/ZeDovudu/Series.h"

void TChartSeries::AssignFormat(TChartSeries* source) {
    SetDataSource(nullptr);
    if (FMandatoryIsY == source->FMandatoryIsY) {
        FX->Assign(source->FX);
        FY->Assign(source->FY);
    } else {
        FX->Assign(source->FY);
        FY->Assign(source->FX);
    }
    for (int i = 2; i < AllValueLists->Count() && i < source->AllValueLists->Count(); ++i)
        AllValueLists->Get(i)->Assign(source->AllValueLists->Get(i));
    // The properties came through the table; what follows is the rest of the format.
    ChangeInternalColor(source->FInternalColor);
    FCustomHorizAxis = source->FCustomHorizAxis;
    FCustomVertAxis = source->FCustomVertAxis;
    RecalcOptions = source->RecalcOptions;
    RecalcGetAxis();
}

void TChartSeries::CopyColorsLabelsValues(TChartSeries* source) {
    if (source->FColors) FColors = std::make_unique<std::vector<TColor>>(*source->FColors);
    else FColors.reset();
    FLabels->Assign(source->FLabels);
    AssignValues(source);
}

void TChartSeries::Assign(TPersistent* source) {
    auto* s = dynamic_cast<TChartSeries*>(source);
    if (!s) {
        TCustomChartSeries::Assign(source);
        return;
    }
    TCustomChartSeries::Assign(source);
    AssignFormat(s);
    // A contour's helper draws the contour's points as they are: a function would compute
    // its own from them.
    const bool contourHelper = Owner() && Owner()->ClassName() == "TContourSeries";
    // A copy takes a function of its own: the source keeps the one it has.
    if (s->FTeeFunction && !FTeeFunction && !contourHelper)
        CreateNewTeeFunction(this, s->FTeeFunction->ClassType())->Assign(s->FTeeFunction);
    DataLoaded = s->DataLoaded;
    if (contourHelper) {
        CopyColorsLabelsValues(s);
        CheckDataSource();
    } else if (s->DataSource() && !s->DataLoaded) {
        // Series feed any number of series; a source bound to one series stays with the
        // original, and the copy takes its points instead.
        bool boundSource = false;
        for (int i = 0; i < s->FDataSources->Count(); ++i) {
            TComponent* feed = s->FDataSources->Get(i);
            if (dynamic_cast<TTeeSeriesSource*>(feed)) boundSource = true;
            else InternalAddDataSource(feed);
        }
        if (boundSource) CopyColorsLabelsValues(s);
        CheckDataSource();
    } else if (!s->DataLoaded && s->InState(csDesigning)) {
        CheckDataSource();
    } else {
        CopyColorsLabelsValues(s);
        CheckDataSource();
    }
}
