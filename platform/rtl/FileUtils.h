#pragma once
// Whole-file reading and the one atomic save of files.

#include <functional>

#include "platform/rtl/SysUtils.h"

// The platform's paths may use '\' as separator; this system uses '/'. Doubled separators are
// harmless either way.
String NativePath(const String& path);

enum class TReadResult { Ok, Missing, Failed };
// The whole content of a regular file. Missing: there is no file at path; Failed: there is
// something that cannot be read (no permission, a folder ...).
TReadResult ReadWholeFile(const String& path, String& out);
// The same content in pieces of at most kFilePiece bytes, handed to take in order until the
// file ends or take returns false: memory that does not grow with the file.
inline constexpr size_t kFilePiece = 65536;
TReadResult ReadFilePieces(const String& path, const std::function<bool(const char* piece, size_t size)>& take);

// The wording of every failed save: Cannot create file "<fileName>". <reason>
String CannotCreateFileText(const String& fileName, const String& reason);

// A file that saves do not replace: it carries no write permission bit at all (so it stays
// protected even from the superuser), or this process may not write it. A missing file is not.
bool IsReadOnlyFile(const String& path);

// A file being saved in one step, so that readers see the old or the new content and never a
// part: the bytes go to a temporary file in the folder of the target, every write checked, and
// Commit() flushes it and renames it over the target. A failure at any step, or a save left
// without Commit(), leaves the old file as it was and removes the temporary file. An existing
// file keeps its permissions; a symbolic link is written through to its target; a read-only
// file (IsReadOnlyFile) is refused. Failures raise EFCreateError with the save wording, naming
// fileName as given.
class TAtomicFile {
public:
    explicit TAtomicFile(const String& fileName);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    void Write(const void* data, size_t size);
    void Commit();
    // For writers that need the file itself: a stream reading back and seeking (the handle), a
    // toolkit filling the file by its name (the temporary path).
    int Handle() const { return FHandle; }
    const String& TemporaryPath() const { return FTemporary; }

private:
    [[noreturn]] void Fail(const String& reason);
    String FFileName;  // as given, for messages
    String FTarget;    // links followed
    String FTemporary;
    int FHandle = -1;
    bool FExisted = false;
    unsigned FMode = 0;
};

// The one save of a whole file: data as fileName through TAtomicFile.
void SaveFile(const String& fileName, const String& data);
// The same, reporting a failure as false and its message in *message instead of raising.
bool TrySaveFile(const String& fileName, const String& data, String* message = nullptr);
