#pragma once
// Checked, atomic writes of the window's output files. Every failure comes back as a message
// that names the file and the reason, in the platform's wording for file creation.

#include "platform/rtl/SysUtils.h"

// Read-only means: the process may not write it, or it carries no write permission bit at all
// (so a read-only file stays protected even for a privileged user). A missing file is not.
bool IsReadOnlyFile(const String& path);

// An existing file that can be written: the enable rule of "Clear DAT-file".
bool IsWritableFile(const String& path);

// Replaces path with data in one step (temporary file, then rename). A read-only target is
// refused. On failure the previous file is untouched and *message holds
// "Cannot create file "<path>". <reason>".
bool WriteOutputFile(const String& path, const String& data, String* message = nullptr);

// Removes path; a missing file is no error. On failure *message holds
// "Cannot delete file "<path>". <reason>".
bool DeleteOutputFile(const String& path, String* message = nullptr);
