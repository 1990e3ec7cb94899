// Unit start-up and shut-down, the gallery colour indexes and the editor-bitmap helper.
#include <memory>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/StartUp.h"

int clTeeGallery1 = 0;
int clTeeGallery2 = 3;

// Does nothing without a canvas or an element. The bitmap belongs to this call and is freed on
// return, so the canvas must be done with it when Draw comes back.
void TeeDrawBitmapEditor(TCanvas* canvas, TCustomChartElement* element, int left, int top) {
    if (!canvas || !element) return;
    const auto owned = std::make_unique<TBitmap>();
    TBitmap* bitmap = owned.get();
    TeeGetBitmapEditor(element, bitmap);
    canvas->Draw(left, top, bitmap);
}

namespace {

// The control group is started and made active first, as the calls after it place the chart
// classes in it.
void StartUp() {
    // Streams resolve chart elements, functions and sources as they resolve controls.
    StartClassGroup(TControl::StaticClass());
    ActivateClassGroup(TControl::StaticClass());
    GroupDescendentsWith(TCustomChartElement::StaticClass(), TControl::StaticClass());
    GroupDescendentsWith(TTeeFunction::StaticClass(), TControl::StaticClass());
    GroupDescendentsWith(TTeeSeriesSource::StaticClass(), TControl::StaticClass());
    TeeSetAxisCoordinateClamp(IsWindowsNT);
    RegisterClasses({TChartAxisTitle::StaticClass(), TChartAxis::StaticClass(), TChartDepthAxis::StaticClass(),
                     TSeriesMarks::StaticClass()});
}

void ShutDown() {
    TeeSources().clear();
    // clear() keeps the vector's storage; this asks for that to be given back too.
    TeeSources().shrink_to_fit();
    // The list must match the one in StartUp, or a class stays registered after shut-down.
    UnRegisterClasses({TChartAxisTitle::StaticClass(), TChartAxis::StaticClass(), TChartDepthAxis::StaticClass(),
                       TSeriesMarks::StaticClass()});
}

}  // namespace

// constinit has the object set up at compile time, so it does not depend on the order in which
// other globals are initialised.
constinit TUnit ZeDovuduUnit("ZeDovudu", &StartUp, &ShutDown);
