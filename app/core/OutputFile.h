#pragma once
// Checked, atomic writes of the window's output files through the platform's one save
// (platform/rtl/FileUtils.h). Every failure comes back as a message that names the file and the
// reason, in the wording of every save.

#include <functional>

#include "platform/rtl/SysUtils.h"

// An existing file that saves may replace (see IsReadOnlyFile): the enable rule of "Clear
// DAT-file".
bool IsWritableFile(const String& path);

// Replaces path in one step with what encode makes; a read-only target is refused. On failure,
// of the encoder too, the previous file is untouched and *message holds
// "Cannot create file "<path>". <reason>".
bool WriteOutputFile(const String& path, const std::function<String()>& encode, String* message = nullptr);

class TAtomicFile;
// The same for a file written piece by piece into the temporary file: write may raise EAbort
// to give the save up, which leaves the previous file and no temporary file; *message then
// says that the save was cancelled.
bool WriteOutputFileInPieces(const String& path, const std::function<void(TAtomicFile& file)>& write,
                             String* message = nullptr);

// Removes path; a missing file is no error. On failure *message holds
// "Cannot delete file "<path>". <reason>".
bool DeleteOutputFile(const String& path, String* message = nullptr);
