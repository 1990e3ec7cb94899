/*
 * Runs the chart's axis list and then its custom axes through the virtual ChangeAxis, so
 * overriding that one method restyles both.
 */
#include "Sources/Chart/Themes.h"

#include "Sources/Teeconst.h"

void TChartTheme::Apply() {
    if (!Chart) return;
    TChartAxes* axes = Chart->AxesList();
    for (int i = 0; i < axes->Count(); ++i) ChangeAxis(axes->Get(i));
    TChartCustomAxes* custom = Chart->CustomAxes();
    for (int i = 0; i < custom->Count(); ++i) ChangeAxis(custom->Get(i));
}

String TChartTheme::Description() { return TeeMsg_ThemeDefault; }
