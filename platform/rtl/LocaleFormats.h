#pragma once
// Date and time pictures from the C library's strftime formats of a locale.

#include "platform/rtl/SysUtils.h"

// "%d.%m.%Y" -> "dd.mm.yyyy", "%I:%M:%S %p" -> "hh:nn:ss ampm". Letters that are not
// conversions are quoted; conversions without a picture letter are dropped.
String PictureFromStrftime(const String& format);
// The same picture without its seconds (and the separator before them).
String ShortTimePictureFromStrftime(const String& format);
// The first separator character between the fields of a strftime format, or def.
char SeparatorFromStrftime(const String& format, char def);
