#pragma once
// A failed file operation shown as the application shows any error: the message names the
// file and the reason.

#include "platform/forms/Forms.h"

inline void ReportFileFailure(const String& message) {
    const EInOutError e(message);
    Application->ShowException(&e);
}
