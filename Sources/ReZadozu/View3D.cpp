/*
 * Keeps the view settings and turns each real change into a repaint of the owning panel. Setters
 * first compare with the stored value; the zoom and offset setters also call their own hooks, zoom
 * before storing and offsets after the repaint. Angles and zoom stay doubles, and the integer
 * accessors round them for streaming.
 */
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

void TView3DOptions::DeclareProperties(TPropertyTable<TView3DOptions>& t) {
    using V = TView3DOptions;
    // Three angles and the zoom are kept as doubles and streamed rounded.
    t.Int("Elevation", &V::FElevation, 345).Accessors(&V::GetElevationInteger, &V::SetElevationInteger);
    t.Int("FontZoom", &V::FFontZoom, 100);
    t.Int("HorizOffset", &V::FHorizOffset, 0).Setter(&V::SetHorizOffset);
    t.Bool("Orthogonal", &V::FOrthogonal, true);
    t.Int("OrthoAngle", &V::FOrthoAngle, 45);
    // Goes through the setter so that a streamed value is also capped at 100.
    t.Int("Perspective", &V::FPerspective, 15).Setter(&V::SetPerspective);
    t.Int("Rotation", &V::FRotation, 345).Accessors(&V::GetRotationInteger, &V::SetRotationInteger);
    t.Int("Tilt", &V::FTilt, 0);
    t.Int("VertOffset", &V::FVertOffset, 0).Setter(&V::SetVertOffset);
    t.Int("Zoom", &V::FZoom, 100).Accessors(&V::GetZoomInteger, &V::SetZoomInteger);
    t.Bool("ZoomText", &V::FZoomText, true);
}

void TView3DOptions::SetElevation(double v) { SetProperty(FElevation, v); }

void TView3DOptions::SetRotation(double v) { SetProperty(FRotation, v); }

void TView3DOptions::SetZoom(double v) {
    if (FZoom == v) return;
    // Runs while FZoom still holds the old value: going from 100 to 149.6, the handler gets 150
    // and GetZoom still returns 100.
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

double TView3DOptions::CalcOrthoRatio() const {
    if (!FOrthogonal) return 1.0;
    double a = FOrthoAngle;
    // Folds angles past 90 back, so 135 becomes 45 and gives the same ratio, 1.
    if (a > 90) a = 180 - a;
    return std::sin(a * TeePiStep) / std::cos(a * TeePiStep);
}

void TView3DOptions::Assign(TPersistent* source) {
    // Other sources are ignored without an error, since TPersistent::Assign is not called.
    if (!dynamic_cast<TView3DOptions*>(source)) return;
    CopyProperties(source);
    Repaint();
}
