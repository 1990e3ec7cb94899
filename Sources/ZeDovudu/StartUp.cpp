// Unit start-up and shut-down, the gallery colour indexes and the editor-bitmap helper.
#include <memory>

#include "Sources/ZeDovudu.h"

int clTeeGallery1 = 0;
int clTeeGallery2 = 3;

void TeeDrawBitmapEditor(TCanvas* canvas, TCustomChartElement* element, int left, int top) {
    if (!canvas || !element) return;
    const auto owned = std::make_unique<TBitmap>();
    TBitmap* bitmap = owned.get();
    TeeGetBitmapEditor(element, bitmap);
    canvas->Draw(left, top, bitmap);
}

namespace {

int StartUpCount = 0;

void StartUp() {
    if (StartUpCount++ != 0) return;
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
    if (StartUpCount <= 0 || --StartUpCount != 0) return;
    TeeSources().clear();
    TeeSources().shrink_to_fit();
    UnRegisterClasses({TChartAxisTitle::StaticClass(), TChartAxis::StaticClass(), TChartDepthAxis::StaticClass(),
                       TSeriesMarks::StaticClass()});
}

struct UnitLifetime {
    UnitLifetime() { StartUp(); }
    ~UnitLifetime() { ShutDown(); }
} Lifetime;

}  // namespace

void ZeDovuduStartUp() { StartUp(); }
void ZeDovuduShutDown() { ShutDown(); }
