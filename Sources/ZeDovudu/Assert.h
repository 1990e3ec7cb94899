#pragma once
// Internal consistency checks of the unit: they raise an assertion failure naming the unit
// and the line, in every build.

#include "platform/rtl/SysUtils.h"

class EAssertionFailed : public Exception { public: using Exception::Exception; };

[[noreturn]] void TeeAssertFailed(const String& message, int line);

#define ZE_ASSERT(cond, message) \
    do { if (!(cond)) TeeAssertFailed((message), __LINE__); } while (0)
