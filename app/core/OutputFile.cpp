/*
 * Turns the outcome of saving or deleting an output file into a bool and an optional message. One
 * write function takes the whole content from its encoder at once; the other hands the caller an
 * atomic file to fill and commits it only after the writer has returned normally.
 */
#include "app/core/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/rtl/FileUtils.h"

namespace {
bool Fail(String* message, const String& text) {
    if (message) *message = text;
    return false;
}
}  // namespace

bool IsWritableFile(const String& path) {
    struct stat st {};
    return ::stat(NativePath(path).c_str(), &st) == 0 && !IsReadOnlyFile(path);
}

bool WriteOutputFile(const String& path, const std::function<String()>& encode, String* message) {
    String data;
    try {
        // Encoding ends before the target is touched, so a failing encoder cannot harm the
        // previous file.
        data = encode();
    } catch (const Exception& e) {
        return Fail(message, CannotCreateFileText(path, e.Message));
    }
    return TrySaveFile(path, data, message);
}

bool WriteOutputFileInPieces(const String& path, const std::function<void(TAtomicFile&)>& write, String* message) {
    try {
        TAtomicFile file(path);
        write(file);
        file.Commit();
        return true;
    } catch (const EAbort&) {
        // The first matching handler wins, so the general one for Exception has to come last.
        return Fail(message, CannotCreateFileText(path, "The save was cancelled"));
    } catch (const EFCreateError& e) {
        return Fail(message, e.Message);
    } catch (const Exception& e) {
        return Fail(message, CannotCreateFileText(path, e.Message));
    }
}

bool DeleteOutputFile(const String& path, String* message) {
    // errno tells something only after remove has failed, hence the order of the two tests.
    if (std::remove(NativePath(path).c_str()) == 0 || errno == ENOENT) return true;
    return Fail(message, Format("Cannot delete file \"%s\". %s", path, std::strerror(errno)));
}
