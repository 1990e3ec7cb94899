// The rotate tool's inertia: a timer turns the view by the last drag step after the release,
// and every drawing stage makes that step smaller.
#include <algorithm>
#include <cmath>

#include "Sources/TeeTools/RotateTool.h"

#include "Sources/VezUdivo.h"
#include "platform/forms/ExtCtrls.h"

void TRotateTool::StartInertia() {
    if (!FTimer) {
        FTimer.reset(new TTimer(nullptr));
        FTimer->OnTimer = [this](TObject* sender) { DoTimer(sender); };
    }
    FTimer->SetInterval(1);
    FTimer->SetEnabled(true);
}

bool TRotateTool::RepaintPending() const {
    TCustomAxisPanel* chart = ParentChart();
    auto* canvas = chart ? dynamic_cast<TTeeCanvas3D*>(chart->Canvas()) : nullptr;
    return canvas && chart->GetAutoRepaint() && canvas->Dirty();
}

void TRotateTool::DoTimer(TObject*) {
    FTimer->SetEnabled(false);
    // One step per repaint: the decay runs per drawing pass, so a faster timer must not turn
    // the view more often than it is drawn.
    if (!FDragging && !RepaintPending()) DoRotation(FRotationStep, FElevationStep);
    FTimer->SetEnabled(true);
}

void TRotateTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomTool::ChartEvent(event);
    if (FInertia <= 0) return;
    constexpr double negligible = 0.01;
    if (std::fabs(FRotationStep) > negligible || std::fabs(FElevationStep) > negligible) {
        // Above 100 the steps would grow without end; they keep their size instead.
        const double k = std::max(0, 100 - FInertia) * 0.001;
        FRotationStep = std::fabs(FRotationStep) > negligible ? FRotationStep - FRotationStep * k : 0;
        FElevationStep = std::fabs(FElevationStep) > negligible ? FElevationStep - FElevationStep * k : 0;
    } else if (FTimer) {
        FTimer->SetEnabled(false);
    }
}
