/*
 * Formats printf-style arguments into a String of whatever length they need, and raises EAbort for
 * Abort().
 */
#include "platform/rtl/SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace detail {
String FormatV(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The measuring call uses up ap, so the writing call needs its own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        throw EConvertError(String("Format '") + fmt + "' invalid or incompatible with argument");
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
    va_end(ap2);
    return String(buf.data(), static_cast<size_t>(n));
}
}  // namespace detail

void Abort() { throw EAbort("Operation aborted"); }
