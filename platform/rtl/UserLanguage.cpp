#include <cstdlib>

#include "platform/rtl/SysUtils.h"

String UserLanguage() {
    // The precedence the C library gives these variables for messages.
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    if (!value) return "";
    String language;
    for (const char* c = value; *c && *c != '_' && *c != '.' && *c != '@' && *c != '-'; ++c) {
        char ch = *c;
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch < 'a' || ch > 'z') return "";  // "C", "POSIX", paths and other non-names
        language += ch;
    }
    if (language == "c" || language == "posix") return "";
    return language;
}
