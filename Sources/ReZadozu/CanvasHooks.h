#pragma once
// What other units may plug into the canvas layer: a canvas that shows tool tips, the maker of
// the anti-alias canvas (none until the anti-alias unit starts), and the HTML text writer
// behind TTeeCanvas::TextOut's HTML flag (set by the start-up of unit Rezozed).

#include "Sources/ReZadozu/Canvas.h"

class ICanvasToolTips {
public:
    virtual ~ICanvasToolTips() = default;
    virtual void AddToolTip(const String& name, const String& text) = 0;
};

using TTeeCanvas3DClass = TTeeCanvas3D* (*)();
extern TTeeCanvas3DClass TeeAntiAliasCanvas;

// Without it, HTML texts are written as plain text.
using TTeeHtmlTextOutProc = void (*)(TTeeCanvas* canvas, int x, int y, const String& text);
extern TTeeHtmlTextOutProc TeeHtmlTextOut;
