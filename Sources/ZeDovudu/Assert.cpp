/*
 * Raises the exception behind ZE_ASSERT, with message and line in its text.
 */
#include "Sources/ZeDovudu/Assert.h"

void TeeAssertFailed(const String& message, int line) {
    throw EAssertionFailed(Format("%s (ZeDovudu, line %d)", message, line));
}
