#pragma once
// Repainting off for a drawing pass, back as it was when the pass is left, by an exception
// too: restoring only on the normal path would switch repainting off for good.

#include "Sources/VezUdivo/Panel.h"

class TAutoRepaintOff {
public:
    explicit TAutoRepaintOff(TCustomTeePanel* panel) : FPanel(panel), FSaved(panel->GetAutoRepaint()) {
        panel->SetAutoRepaint(false);
    }
    ~TAutoRepaintOff() { FPanel->SetAutoRepaint(FSaved); }
    TAutoRepaintOff(const TAutoRepaintOff&) = delete;
    TAutoRepaintOff& operator=(const TAutoRepaintOff&) = delete;

private:
    TCustomTeePanel* FPanel;
    bool FSaved;
};
