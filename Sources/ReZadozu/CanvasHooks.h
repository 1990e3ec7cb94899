#pragma once
// What other units may plug into the canvas layer: a canvas that shows tool tips, and the
// maker of the anti-alias canvas (none until the anti-alias unit starts).

#include "Sources/ReZadozu/Canvas.h"

class ICanvasToolTips {
public:
    virtual ~ICanvasToolTips() = default;
    virtual void AddToolTip(const String& name, const String& text) = 0;
};

using TTeeCanvas3DClass = TTeeCanvas3D* (*)();
extern TTeeCanvas3DClass TeeAntiAliasCanvas;
