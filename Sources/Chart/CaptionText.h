#pragma once
// A multi-line text used as a one-line caption (titles of the chart and of the legend).

#include "platform/classes/Lists.h"
#include "platform/rtl/ScopeExit.h"

// The first line, or empty without lines.
inline String CaptionOf(TStrings* text) { return text->Count() > 0 ? text->Get(0) : String(); }

// The text becomes the one line, or no line for an empty caption; one change notification.
inline void SetCaptionOf(TStrings* text, const String& caption) {
    TUpdateScope update(text);
    text->Clear();
    if (!caption.empty()) text->Add(caption);
    update.End();
}
