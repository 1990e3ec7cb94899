#include "app/core/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/FileUtils.h"

namespace {
bool Fail(String* message, const String& text) {
    if (message) *message = text;
    return false;
}
}  // namespace

bool IsReadOnlyFile(const String& path) {
    const String native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(native.c_str(), W_OK) != 0;
}

bool IsWritableFile(const String& path) {
    const String native = NativePath(path);
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && !IsReadOnlyFile(path);
}

bool WriteOutputFile(const String& path, const String& data, String* message) {
    if (IsReadOnlyFile(path))
        return Fail(message, Format("Cannot create file \"%s\". The file is read-only", path));
    String error;
    if (!WriteFileAtomic(NativePath(path), data, &error))
        return Fail(message, Format("Cannot create file \"%s\". %s", path, error));
    return true;
}

bool DeleteOutputFile(const String& path, String* message) {
    if (std::remove(NativePath(path).c_str()) == 0 || errno == ENOENT) return true;
    return Fail(message, Format("Cannot delete file \"%s\". %s", path, std::strerror(errno)));
}
