#pragma once
// A canvas clip held for a scope: removed when the scope is left, by an exception too, so a
// picture that fails to draw does not leave the rest of the chart clipped.

#include "Sources/ReZadozu.h"

class TCanvasClipScope {
public:
    explicit TCanvasClipScope(TTeeCanvas* canvas) : FCanvas(canvas) {}
    ~TCanvasClipScope() {
        try {
            Release();
        } catch (...) {
            // Already leaving by an exception, or in a destructor: the first fault is the one to report.
        }
    }
    TCanvasClipScope(const TCanvasClipScope&) = delete;
    TCanvasClipScope& operator=(const TCanvasClipScope&) = delete;
    // Called once the clip is set on the canvas.
    void Hold() { FHeld = true; }
    void Release() {
        if (!FHeld) return;
        FHeld = false;
        FCanvas->UnClipRectangle();
    }

private:
    TTeeCanvas* FCanvas;
    bool FHeld = false;
};
