// The start-up table of the chart library. It names every unit, so a program that links this
// object links every unit's registrations; the build links it as an object of its own, never
// from an archive that a linker reads only for what something else happens to need.
#include "Sources/Units.h"

#include "Sources/Chart/ChartStartUp.h"
#include "Sources/ReZadozu/Utils.h"
#include "Sources/Rezozed.h"
#include "Sources/Series.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeBmpOptions.h"
#include "Sources/TeeDraw3D.h"
#include "Sources/TeeEmfOptions.h"
#include "Sources/TeeExport.h"
#include "Sources/TeeFormatting.h"
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"
#include "Sources/TeePenDlg.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSpline.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeStringsEditor.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeToolSeriesEdit.h"
#include "Sources/TeeTools.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"
#include "Sources/VezUdivo/Options.h"
#include "Sources/ZeDovudu/StartUp.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvaziEditor.h"

namespace {

// Each unit after the units it uses. Among the series, tool and export units the order is also
// the order of their entries in the registries: the export formats bitmap, metafile, JPEG, PNG;
// the anti-alias tool, the rotate tool, the nearest-cell tool.
TUnit* const Units[] = {
    &TeeconstUnit,      &TeeprocoUnit,      &ReZadozuUnit,  &ZuzAzuvaziUnit, &RezozedUnit,
    &VezUdivoUnit,         &ZeDovuduUnit,         &ChartUnit,            &TeeDraw3DUnit,
    &TeePenDlgUnit,        &TeeFormattingUnit,    &TeeStringsEditorUnit, &ZuzAzuvaziEditorUnit,
    &TeeAntiAliasUnit,     &TeeExportUnit,        &TeeBmpOptionsUnit,    &TeeEmfOptionsUnit,    &TeeToolsUnit,
    &TeeSplineUnit,        &TeeSurfaUnit,         &TeeJPEGUnit,          &TeePNGUnit,           &SeriesUnit,
    &TeePoin3Unit,         &TeeToolSeriesEditUnit, &TeeSurfaceToolUnit,
};

}  // namespace

constinit TUnit ChartUnits("chart library", Units);

namespace {
[[gnu::init_priority(UnitAtLoadPriority)]] TUnitAtLoad AtLoad(ChartUnits);
}  // namespace
