#pragma once
// Repainting off for a drawing pass or a batch of changes, back as it was when the scope is
// left, by an exception too: restoring only on the normal path would switch repainting off for
// good.

#include "Sources/VezUdivo/Panel.h"
#include "platform/rtl/ScopeExit.h"

struct TRestoreAutoRepaint {
    TCustomTeePanel* Panel = nullptr;
    bool Saved = true;
    void operator()() const { Panel->SetAutoRepaint(Saved); }
};

class TAutoRepaintOff : public TScopeExit<TRestoreAutoRepaint> {
public:
    explicit TAutoRepaintOff(TCustomTeePanel* panel) : TScopeExit({panel, panel->GetAutoRepaint()}) {
        panel->SetAutoRepaint(false);
    }
};
