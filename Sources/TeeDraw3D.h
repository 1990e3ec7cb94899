#pragma once
// The panel without series, axes, legend or walls: it keeps the panel's background, frame,
// shadow, zoom band, buffering and output, and lets its OnPaint handler draw anything through
// the 3-D canvas under the panel's view.

#include <functional>

#include "Sources/VezUdivo.h"
#include "platform/rtl/Units.h"

// rect: the drawing bounds of the pass.
using TDraw3DPaintEvent = std::function<void(TObject* sender, const TRect& rect)>;

class TDraw3D : public TCustomTeePanelExtended {
    WT_CLASS(TDraw3D, TCustomTeePanelExtended)
public:
    explicit TDraw3D(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TDraw3D>& t);

    // The background, then OnPaint in a box 100 pixels deep, the zoom band and OnAfterDraw.
    // Changes made meanwhile do not ask for another pass.
    void InternalDraw(const TRect& rect) override;

    // Not the control's plain paint event: the panel paints the background itself.
    TDraw3DPaintEvent OnPaint;
};

// Its start-up and shut-down only count.
extern TUnit TeeDraw3DUnit;
