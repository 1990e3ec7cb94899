#pragma once
// The user's 3-D view of a chart panel: elevation, rotation, tilt, perspective, zoom,
// offsets and the orthogonal mode. A canvas turns it into projection terms once per paint.

#include <algorithm>
#include <functional>

#include "platform/classes/TypInfo.h"

class TView3DOptions : public TPersistent {
    WT_CLASS(TView3DOptions, TPersistent)
public:
    // repaintParent invalidates the owning panel; it runs after every change.
    explicit TView3DOptions(std::function<void()> repaintParent = {});
    static void DeclareProperties(TPropertyTable<TView3DOptions>& t);

    // From another view only (anything else changes nothing), then a repaint.
    void Assign(TPersistent* source) override;
    void Repaint();
    // tan of the folded ortho angle, or 1 when not orthogonal (unguarded near 90 degrees).
    double CalcOrthoRatio() const;

    double GetElevation() const { return FElevation; }
    void SetElevation(double v);
    int GetElevationInteger() const;
    void SetElevationInteger(int v) { SetElevation(v); }
    double GetRotation() const { return FRotation; }
    void SetRotation(double v);
    int GetRotationInteger() const;
    void SetRotationInteger(int v) { SetRotation(v); }
    double GetZoom() const { return FZoom; }
    void SetZoom(double v);
    int GetZoomInteger() const;
    void SetZoomInteger(int v) { SetZoom(v); }

    int GetFontZoom() const { return FFontZoom; }
    void SetFontZoom(int v) { SetProperty(FFontZoom, v); }
    int GetHorizOffset() const { return FHorizOffset; }
    void SetHorizOffset(int v);
    int GetVertOffset() const { return FVertOffset; }
    void SetVertOffset(int v);
    bool GetOrthogonal() const { return FOrthogonal; }
    void SetOrthogonal(bool v) { SetProperty(FOrthogonal, v); }
    int GetOrthoAngle() const { return FOrthoAngle; }
    void SetOrthoAngle(int v) { SetProperty(FOrthoAngle, v); }
    int GetPerspective() const { return FPerspective; }
    void SetPerspective(int v) { SetProperty(FPerspective, std::min(v, 100)); }
    int GetTilt() const { return FTilt; }
    void SetTilt(int v) { SetProperty(FTilt, v); }
    bool GetZoomText() const { return FZoomText; }
    void SetZoomText(bool v) { SetProperty(FZoomText, v); }

    // After HorizOffset (true) or VertOffset (false) changed.
    std::function<void(bool horizontal)> OnOffsetChanged;
    // Before a new Zoom is stored, with the new value rounded.
    std::function<void(int newZoom)> OnZoomChanged;

protected:
    void PropertyChanged() override { Repaint(); }

private:
    double FElevation;
    int FFontZoom;
    int FHorizOffset;
    bool FOrthogonal;
    int FOrthoAngle;
    int FPerspective;
    double FRotation;
    int FTilt;
    int FVertOffset;
    double FZoom;
    bool FZoomText;
    std::function<void()> FRepaintParent;
    TPropertyDefaults<TView3DOptions> FDefaults{this};
};
