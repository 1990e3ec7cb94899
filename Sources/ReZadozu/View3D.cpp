#include "Sources/ReZadozu/View3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Sources/ReZadozu/Geometry.h"
#include "platform/rtl/Rounding.h"

TView3DOptions::TView3DOptions(std::function<void()> repaintParent)
    : FRepaintParent(std::move(repaintParent)) {}

void TView3DOptions::Repaint() {
    if (FRepaintParent) FRepaintParent();
}

void TView3DOptions::SetIntegerProperty(int& field, int value) {
    if (field == value) return;
    field = value;
    Repaint();
}

void TView3DOptions::SetBooleanProperty(bool& field, bool value) {
    if (field == value) return;
    field = value;
    Repaint();
}

void TView3DOptions::SetElevation(double v) {
    if (FElevation == v) return;
    FElevation = v;
    Repaint();
}

void TView3DOptions::SetRotation(double v) {
    if (FRotation == v) return;
    FRotation = v;
    Repaint();
}

void TView3DOptions::SetZoom(double v) {
    if (FZoom == v) return;
    if (OnZoomChanged) OnZoomChanged(RoundNearest(v));
    FZoom = v;
    Repaint();
}

int TView3DOptions::GetElevationInteger() const { return RoundNearest(FElevation); }
int TView3DOptions::GetRotationInteger() const { return RoundNearest(FRotation); }
int TView3DOptions::GetZoomInteger() const { return RoundNearest(FZoom); }

void TView3DOptions::SetHorizOffset(int v) {
    if (FHorizOffset == v) return;
    FHorizOffset = v;
    Repaint();
    if (OnOffsetChanged) OnOffsetChanged(true);
}

void TView3DOptions::SetVertOffset(int v) {
    if (FVertOffset == v) return;
    FVertOffset = v;
    Repaint();
    if (OnOffsetChanged) OnOffsetChanged(false);
}

void TView3DOptions::SetPerspective(int v) { SetIntegerProperty(FPerspective, std::min(v, 100)); }

double TView3DOptions::CalcOrthoRatio() const {
    if (!FOrthogonal) return 1.0;
    double a = FOrthoAngle;
    if (a > 90) a = 180 - a;
    return std::sin(a * TeePiStep) / std::cos(a * TeePiStep);
}

void TView3DOptions::Assign(TPersistent* source) {
    auto* s = dynamic_cast<TView3DOptions*>(source);
    if (!s) return;
    FElevation = s->FElevation;
    FHorizOffset = s->FHorizOffset;
    FOrthogonal = s->FOrthogonal;
    FOrthoAngle = s->FOrthoAngle;
    FPerspective = s->FPerspective;
    FRotation = s->FRotation;
    FTilt = s->FTilt;
    FVertOffset = s->FVertOffset;
    FZoom = s->FZoom;
    FZoomText = s->FZoomText;
    FFontZoom = s->FFontZoom;
    Repaint();
}

void TView3DOptions::Publish(TPublisher<TView3DOptions>& p) {
    p.Int("Elevation", &TView3DOptions::GetElevationInteger, &TView3DOptions::SetElevationInteger, 345);
    p.Int("FontZoom", &TView3DOptions::GetFontZoom, &TView3DOptions::SetFontZoom, 100);
    p.Int("HorizOffset", &TView3DOptions::GetHorizOffset, &TView3DOptions::SetHorizOffset, 0);
    p.Bool("Orthogonal", &TView3DOptions::GetOrthogonal, &TView3DOptions::SetOrthogonal, true);
    p.Int("OrthoAngle", &TView3DOptions::GetOrthoAngle, &TView3DOptions::SetOrthoAngle, 45);
    p.Int("Perspective", &TView3DOptions::GetPerspective, &TView3DOptions::SetPerspective, 15);
    p.Int("Rotation", &TView3DOptions::GetRotationInteger, &TView3DOptions::SetRotationInteger, 345);
    p.Int("Tilt", &TView3DOptions::GetTilt, &TView3DOptions::SetTilt, 0);
    p.Int("VertOffset", &TView3DOptions::GetVertOffset, &TView3DOptions::SetVertOffset, 0);
    p.Int("Zoom", &TView3DOptions::GetZoomInteger, &TView3DOptions::SetZoomInteger, 100);
    p.Bool("ZoomText", &TView3DOptions::GetZoomText, &TView3DOptions::SetZoomText, true);
}
