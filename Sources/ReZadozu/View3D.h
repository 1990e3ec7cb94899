#pragma once
// The user's 3-D view of a chart panel: elevation, rotation, tilt, perspective, zoom,
// offsets and the orthogonal mode. A canvas turns it into projection terms once per paint.

#include <functional>

#include "platform/classes/Persistent.h"

class TView3DOptions : public TPersistent {
    WT_CLASS(TView3DOptions, TPersistent)
public:
    // repaintParent invalidates the owning panel; it runs after every change.
    explicit TView3DOptions(std::function<void()> repaintParent = {});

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
    void SetFontZoom(int v) { SetIntegerProperty(FFontZoom, v); }
    int GetHorizOffset() const { return FHorizOffset; }
    void SetHorizOffset(int v);
    int GetVertOffset() const { return FVertOffset; }
    void SetVertOffset(int v);
    bool GetOrthogonal() const { return FOrthogonal; }
    void SetOrthogonal(bool v) { SetBooleanProperty(FOrthogonal, v); }
    int GetOrthoAngle() const { return FOrthoAngle; }
    void SetOrthoAngle(int v) { SetIntegerProperty(FOrthoAngle, v); }
    int GetPerspective() const { return FPerspective; }
    void SetPerspective(int v);  // values above 100 become 100
    int GetTilt() const { return FTilt; }
    void SetTilt(int v) { SetIntegerProperty(FTilt, v); }
    bool GetZoomText() const { return FZoomText; }
    void SetZoomText(bool v) { SetBooleanProperty(FZoomText, v); }

    // After HorizOffset (true) or VertOffset (false) changed.
    std::function<void(bool horizontal)> OnOffsetChanged;
    // Before a new Zoom is stored, with the new value rounded.
    std::function<void(int newZoom)> OnZoomChanged;

    static void Publish(TPublisher<TView3DOptions>& p);

private:
    double FElevation = 345.0;
    int FFontZoom = 100;
    int FHorizOffset = 0;
    bool FOrthogonal = true;
    int FOrthoAngle = 45;
    int FPerspective = 15;
    double FRotation = 345.0;
    int FTilt = 0;
    int FVertOffset = 0;
    double FZoom = 100.0;
    bool FZoomText = true;
    std::function<void()> FRepaintParent;

    void SetIntegerProperty(int& field, int value);
    void SetBooleanProperty(bool& field, bool value);
};
