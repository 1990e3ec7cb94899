#pragma once
// Private profile (INI) files. Section and key names are case-insensitive, values trimmed,
// values read whole. Writes replace the file atomically and keep every other line as it was,
// in the file's encoding (TextEncoding.h); a file that is no text reads as empty and is not
// written.

#include <cstdint>

#include "platform/rtl/SysUtils.h"

// Value of section/key, or def when the file, section or key is missing.
String ReadProfileString(const String& section, const String& key, const String& def, const String& file);
// The entries of a section as "k=v\0k=v" (keys and values trimmed, comments left out): the
// "k=v\0k=v\0\0" shape without the terminators after the last entry. Empty when missing.
String ReadProfileSection(const String& section, const String& file);
// Creates file and section when missing; replaces the key's line in place or appends it to the
// section. Returns false (and leaves the old file intact) when the write fails.
bool WriteProfileString(const String& section, const String& key, const String& value, const String& file);
// The same read and write on a file's text in memory: the write leaves in text what the file
// would hold after it, and fails (text unchanged) only for the names and values below.
String ReadProfileSectionOfText(const String& section, const String& text);
bool WriteProfileStringToText(const String& section, const String& key, const String& value, String& text);
// Remove a key, or a whole section with its lines; false when the write fails.
bool DeleteProfileKey(const String& section, const String& key, const String& file);
bool EraseProfileSection(const String& section, const String& file);
// Names with line breaks, a section name with ']', a key with '=' or starting with '[', ';' or '#'
// and a value with a line break would change the file's structure: such writes return false.
// Paths may use '\' as separator.

// The platform's shapes of the same calls. Buffers are filled as far as size allows and are
// always terminated, lists ("a\0b\0\0") double-terminated; the return is the count of
// characters copied without the final terminator. A null section lists the section names, a
// null key the keys of the section.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                                  char* buf, uint32_t size, const char* file);
uint32_t GetPrivateProfileSectionA(const char* section, char* buf, uint32_t size, const char* file);
// A null key erases the section, a null value the key.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);
