#pragma once
// Long work run from the window: the panel refuses input, the hourglass, the busy view. Left
// on every way out, an exception included: the cursor and the panel come back, and the page's
// view unless the work showed a view itself.

#include "platform/forms/Cursors.h"

class TForm5;

class TBusyScope {
public:
    explicit TBusyScope(TForm5& form);
    ~TBusyScope();
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

    void ViewShown() { FViewShown = true; }

private:
    TForm5& FForm;
    TCursor FSavedCursor;
    bool FViewShown = false;
};
