// The unit's start-up: the canvas writes its HTML texts through this unit, which the canvas
// layer below it cannot name.
#include "Sources/ReZadozu.h"
#include "Sources/Rezozed.h"

constinit TUnit RezozedUnit("Rezozed", [] { TeeHtmlTextOut = &HtmlTextOut; }, [] { TeeHtmlTextOut = nullptr; });
