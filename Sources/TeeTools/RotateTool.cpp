// The rotate tool: properties, copying and the angle arithmetic.
#include <algorithm>

#include "Sources/TeeTools/RotateTool.h"

#include "Sources/Teeproco.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/ExtCtrls.h"

// Holds the angle arithmetic that both the mouse drag and the inertia timer reach through
// DoRotation. DoRotation applies a step in degrees to the angles that Style allows, and the canvas
// decides whether they wrap freely or stay bounded. Rotate bypasses Style and those limits and
// adds its changes directly.
TRotateTool::TRotateTool(TComponent* owner) : TTeeCustomTool(owner) {
    TChartPen* pen = GetPen();
    pen->SetVisible(false);
    pen->SetMode(pmXor);
    pen->SetColor(clWhite);
    pen->KeepAsDefaults();
}

// Defined here because the header only forward-declares TTimer, and destroying FTimer needs the
// complete type.
TRotateTool::~TRotateTool() = default;

void TRotateTool::DeclareProperties(TPropertyTable<TRotateTool>& t) {
    using R = TRotateTool;
    t.Publish("Active");
    t.Enum("Button", &R::FButton, TeeMouseButtonInfo, mbLeft);
    t.NamedInt("Cursor", "TCursor", &R::FCursor, crTeeHand).NotCopied();
    t.Int("Inertia", &R::FInertia, 0);
    t.Bool("Inverted", &R::FInverted, false);
    t.Publish("Pen");
    t.Int("Speed", &R::FSpeed, 50);
    t.Enum("Style", &R::FStyle, TRotateToolStylesInfo, rsAll);
    t.Event("OnRotate");
    t.Publish("ShowInEditor");
}

String TRotateTool::Description() { return TeeMsg_RotateTool; }

String TRotateTool::LongDescription() { return TeeMsg_RotateDesc; }

// Going up, 350 + 20 gives 10, while exactly 360 stays 360. Going down, 10 - 20 gives 350, or 0
// with fullRotation.
double TRotateTool::RotationChange(bool fullRotation, double value, double change) {
    if (change == 0) return value;
    double result = value + change;
    if (change > 0) {
        if (result > 360) result -= 360;
    } else if (fullRotation) {
        result = std::max(0.0, result);
    } else if (result < 0) {
        result += 360;
    }
    return result;
}

// Stops at the limits instead of wrapping: 350 + 20 gives 360, and 280 - 20 gives 270, or 260 with
// fullRotation.
double TRotateTool::ElevationChange(bool fullRotation, double value, double change) {
    if (change == 0) return value;
    if (change > 0) return std::min(360.0, value + change);
    return std::max(fullRotation ? 0.0 : 270.0, value + change);
}

namespace {
// Corrects by one turn at most: 365 becomes 5 and -5 becomes 355, but 725 becomes 365.
double Wrap(double angle) {
    if (angle > 360) return angle - 360;
    if (angle < 0) return angle + 360;
    return angle;
}
}  // namespace

void TRotateTool::Rotate(double rotationChange, double elevationChange) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TView3DOptions* view = chart->GetView3DOptions();
    view->SetRotation(view->GetRotation() + rotationChange);
    view->SetElevation(view->GetElevation() + elevationChange);
}

void TRotateTool::DoRotation(double rotationStep, double elevationStep) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TView3DOptions* view = chart->GetView3DOptions();
    // Done even for a zero step or an angle that Style excludes.
    view->SetOrthogonal(false);
    const bool turnRotation = FStyle == rsAll || FStyle == rsRotation;
    const bool turnElevation = FStyle == rsAll || FStyle == rsElevation;
    const bool full = chart->Canvas()->SupportsFullRotation();
    if (full) {
        if (turnRotation) view->SetRotation(Wrap(view->GetRotation() + rotationStep));
        if (turnElevation) view->SetElevation(Wrap(view->GetElevation() + elevationStep));
    } else {
        // On this branch full is false, so rotation wraps in both directions and elevation keeps
        // its lower limit of 270.
        if (turnRotation) view->SetRotation(RotationChange(full, view->GetRotation(), rotationStep));
        if (turnElevation) view->SetElevation(ElevationChange(full, view->GetElevation(), elevationStep));
    }
}
