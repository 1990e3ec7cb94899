#pragma once
// The canvas state a drawing step sets for its own duration: a blend, the front plane, a named
// entity, a clip and a pen mode, each undone when the step is left, by an exception too, so that a failing
// series, tool or handler leaves the canvas as the rest of the chart expects it. What a failing
// release does is said once, in platform/rtl/ScopeExit.h.

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/Canvas.h"
#include "platform/rtl/ScopeExit.h"

struct TEndBlending {
    TTeeCanvas* Canvas = nullptr;
    TTeeBlend* Blend = nullptr;
    void operator()() const { Canvas->EndBlending(Blend); }
};

// The area under a transparent element, saved before it is drawn (BeginBlending) and mixed back
// over it when the scope ends (EndBlending); the blend belongs to the scope.
class TBlendScope : public TScopeExit<TEndBlending> {
public:
    TBlendScope() = default;
    TBlendScope(TTeeCanvas* canvas, const TRect& rect, TTeeTransparency transparency) {
        Begin(canvas, rect, transparency);
    }
    // Ends a blend still open, then saves the area under rect.
    void Begin(TTeeCanvas* canvas, const TRect& rect, TTeeTransparency transparency) {
        End();
        Hold({canvas, canvas->BeginBlending(rect, transparency)});
    }
    // The open blend (its saved area), or nullptr.
    TTeeBlend* Blend() const noexcept { return Held() ? OnExit().Blend : nullptr; }
};

// Drawing in the front plane, rotation off, until the scope ends. Blocks nest.
class TFrontPlaneScope : public TScopeExit<TCloseOn<TCanvas3D, &TCanvas3D::FrontPlaneEnd>> {
public:
    explicit TFrontPlaneScope(TCanvas3D* canvas) {
        canvas->FrontPlaneBegin();
        Hold({canvas});
    }
};

// A named group of drawing calls ("Legend", "axes", a point index ...).
class TEntityScope : public TScopeExit<TCloseOn<TTeeCanvas, &TTeeCanvas::EndEntity>> {
public:
    TEntityScope() = default;
    TEntityScope(TTeeCanvas* canvas, const String& name) { Begin(canvas, name); }
    // Ends an entity still open, then begins this one.
    void Begin(TTeeCanvas* canvas, const String& name) {
        End();
        canvas->BeginEntity(name);
        Hold({canvas});
    }
};

// A clip the caller set on the canvas, removed (UnClipRectangle) when the scope ends. The canvas
// undoes one level of clipping only, so a scope holds one clip.
class TClipScope : public TScopeExit<TCloseOn<TTeeCanvas, &TTeeCanvas::UnClipRectangle>> {
public:
    TClipScope() = default;
    explicit TClipScope(TTeeCanvas* clipped) { Hold(clipped); }
    // Called once canvas is clipped.
    void Hold(TTeeCanvas* clipped) { TScopeExit::Hold({clipped}); }
};

struct TRestoreCopyMode {
    TTeeCanvas* Canvas = nullptr;
    bool Invalidate = false;
    void operator()() const {
        Canvas->Pen()->SetMode(pmCopy);
        if (Invalidate) Canvas->Invalidate();
    }
};

// Feedback drawn in an exclusive-or mode over the finished chart, which a second drawing erases;
// copy mode again when the scope ends. With staleKeptPicture the picture kept for repaints, which
// lacks the feedback, is marked stale so that the next paint draws the chart afresh.
class TPenModeScope : public TScopeExit<TRestoreCopyMode> {
public:
    TPenModeScope() = default;
    TPenModeScope(TTeeCanvas* canvas, TPenMode mode, bool staleKeptPicture = false) {
        Begin(canvas, mode, staleKeptPicture);
    }
    // Ends a mode still set, then sets this one.
    void Begin(TTeeCanvas* canvas, TPenMode mode, bool staleKeptPicture = false) {
        End();
        canvas->Pen()->SetMode(mode);
        Hold({canvas, staleKeptPicture});
    }
};
