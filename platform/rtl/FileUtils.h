#pragma once
// Whole-file reading and atomic replacement of files.

#include "platform/rtl/SysUtils.h"

// The platform's paths may use '\' as separator; this system uses '/'. Doubled separators are
// harmless either way.
String NativePath(const String& path);

enum class TReadResult { Ok, Missing, Failed };
// The whole content of a regular file. Missing: there is no file at path; Failed: there is
// something that cannot be read (no permission, a folder ...).
TReadResult ReadWholeFile(const String& path, String& out);

// Writes data to a new file in the folder of path and renames it over path, so that readers see
// the old or the new content and never a part. A failure at any step leaves the old file as it
// was, removes the temporary file and returns false with a reason in *error. An existing file
// keeps its permissions; a symbolic link is written through to its target.
bool WriteFileAtomic(const String& path, const String& data, String* error = nullptr);
