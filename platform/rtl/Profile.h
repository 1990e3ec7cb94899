#pragma once
// Private profile (INI) files. Section and key names are case-insensitive, values trimmed,
// values read whole. Writes replace the file atomically and keep every other line as it was.

#include <cstdint>

#include "platform/rtl/SysUtils.h"

// Value of section/key, or def when the file, section or key is missing.
String ReadProfileString(const String& section, const String& key, const String& def, const String& file);
// "k=v\0k=v\0\0"-shaped text of a section (empty when missing), without the final terminators.
String ReadProfileSection(const String& section, const String& file);
// Creates file and section when missing; replaces the key's line in place or appends it to the
// section. Returns false (and leaves the old file intact) when the write fails.
bool WriteProfileString(const String& section, const String& key, const String& value, const String& file);

// The platform's shapes of the same calls. Buffers are filled as far as size allows and are
// always terminated (the section read double-terminated); the return is the count of
// characters copied, not counting the terminator(s).
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                                  char* buf, uint32_t size, const char* file);
uint32_t GetPrivateProfileSectionA(const char* section, char* buf, uint32_t size, const char* file);
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);
