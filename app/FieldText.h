#pragma once
// A field's text as a number, as the platform converts it; a text that does not convert gives
// the platform's message led by the field's name, so that an empty field says which it is.

#include "platform/rtl/SysUtils.h"

template <class Convert>
auto ConvertField(const char* field, const String& text, Convert convert) {
    try {
        return convert(text);
    } catch (const EConvertError& e) {
        throw EConvertError(Format("%s: %s", field, e.Message));
    }
}

inline double FieldFloat(const char* field, const String& text) {
    return ConvertField(field, text, [](const String& t) { return StrToFloat(t); });
}

inline int FieldInt(const char* field, const String& text) {
    return ConvertField(field, text, [](const String& t) { return StrToInt(t); });
}
