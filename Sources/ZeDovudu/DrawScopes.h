#pragma once
// Scopes of the drawing pass: each undoes what it set when the pass leaves it, by an exception
// too, so that a failing series or tool leaves neither repainting off, a clip set nor an
// entity open.

#include "Sources/VezUdivo/RepaintScope.h"
#include "Sources/ZeDovudu.h"

// A named entity of the canvas, closed by End or when the scope is left.
class TEntityScope {
public:
    TEntityScope() = default;
    TEntityScope(TTeeCanvas* canvas, const String& name) { Begin(canvas, name); }
    ~TEntityScope() {
        try {
            End();
        } catch (...) {
            // Already leaving by an exception, or in a destructor: the first fault is the one to report.
        }
    }
    TEntityScope(const TEntityScope&) = delete;
    TEntityScope& operator=(const TEntityScope&) = delete;
    void Begin(TTeeCanvas* canvas, const String& name) {
        End();
        canvas->BeginEntity(name);
        FCanvas = canvas;
    }
    void End() {
        if (!FCanvas) return;
        TTeeCanvas* canvas = FCanvas;
        FCanvas = nullptr;
        canvas->EndEntity();
    }

private:
    TTeeCanvas* FCanvas = nullptr;
};

// The series clip: the plot rectangle one pixel taller on each side, through the whole depth.
class TSeriesClipScope {
public:
    explicit TSeriesClipScope(TCustomAxisPanel* panel) : FPanel(panel) {}
    ~TSeriesClipScope() {
        try {
            Unclip();
        } catch (...) {
            // See TEntityScope.
        }
    }
    TSeriesClipScope(const TSeriesClipScope&) = delete;
    TSeriesClipScope& operator=(const TSeriesClipScope&) = delete;
    bool Clipped() const { return FClipped; }
    // Nothing where the panel cannot clip (fully rotating canvas, some printers and metafiles).
    void Clip();
    void Unclip() {
        if (!FClipped) return;
        FClipped = false;
        FPanel->Canvas()->UnClipRectangle();
    }

private:
    TCustomAxisPanel* FPanel;
    bool FClipped = false;
};
