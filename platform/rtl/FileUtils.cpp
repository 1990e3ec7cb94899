#include "platform/rtl/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
String errnoText(const char* what, const String& path) {
    return Format("%s '%s': %s", what, path, std::strerror(errno));
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

String folderOf(const String& path) {
    size_t slash = path.find_last_of('/');
    if (slash == String::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens a fresh file next to target; the creation mode goes through the umask like any new file.
int createTemporary(const String& target, String& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = Format("%s.%d.%u.tmp", target, static_cast<int>(::getpid()), counter++);
        int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
}  // namespace

String NativePath(const String& path) {
    String r = path;
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

TReadResult ReadWholeFile(const String& path, String& out) {
    out.clear();
    // Non-blocking, so that a FIFO at path is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? TReadResult::Missing : TReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return TReadResult::Failed;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return TReadResult::Ok;
}

String CannotCreateFileText(const String& fileName, const String& reason) {
    const String text = "Cannot create file \"" + fileName + "\"";
    return reason.empty() ? text : text + ". " + reason;
}

bool IsReadOnlyFile(const String& path) {
    const String native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(native.c_str(), W_OK) != 0;
}

TAtomicFile::TAtomicFile(const String& fileName) : FFileName(fileName), FTarget(NativePath(fileName)) {
    struct stat st {};
    FExisted = ::lstat(FTarget.c_str(), &st) == 0;
    // Follow links one by one rather than with realpath, so that a link whose target does not
    // exist yet creates that target instead of being replaced by a plain file.
    for (int hops = 0; FExisted && S_ISLNK(st.st_mode); ++hops) {
        char link[PATH_MAX];
        if (hops == 40) errno = ELOOP;
        const ssize_t n = hops < 40 ? ::readlink(FTarget.c_str(), link, sizeof link) : -1;
        if (n <= 0) Fail(errnoText("Cannot follow the link", FTarget));
        const String next(link, static_cast<size_t>(n));
        FTarget = next[0] == '/' ? next : folderOf(FTarget) + "/" + next;
        FExisted = ::lstat(FTarget.c_str(), &st) == 0;
    }
    if (FExisted && !S_ISREG(st.st_mode)) Fail(Format("'%s' is not a regular file", FTarget));
    if (FExisted && IsReadOnlyFile(FTarget)) Fail("The file is read-only");
    FMode = st.st_mode & 07777;
    FHandle = createTemporary(FTarget, FTemporary);
    if (FHandle < 0) {
        const String why = errnoText("Cannot create a temporary file for", FTarget);
        FTemporary.clear();
        Fail(why);
    }
}

TAtomicFile::~TAtomicFile() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
}

void TAtomicFile::Fail(const String& reason) {
    if (FHandle >= 0) ::close(FHandle);
    FHandle = -1;
    if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
    FTemporary.clear();
    throw EFCreateError(CannotCreateFileText(FFileName, reason));
}

void TAtomicFile::Write(const void* data, size_t size) {
    if (FTemporary.empty()) Fail("The file is already saved or given up");
    if (!writeAll(FHandle, data, size)) Fail(errnoText("Cannot write", FTemporary));
}

void TAtomicFile::Commit() {
    if (FTemporary.empty()) Fail("The file is already saved or given up");
    if (FExisted && ::fchmod(FHandle, FMode) != 0) Fail(errnoText("Cannot set the permissions of", FTemporary));
    if (::fsync(FHandle) != 0) Fail(errnoText("Cannot flush", FTemporary));
    const int handle = FHandle;
    FHandle = -1;
    if (::close(handle) != 0) Fail(errnoText("Cannot close", FTemporary));
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(errnoText("Cannot replace", FTarget));
    FTemporary.clear();
    // Make the rename itself durable; a failure here loses nothing already written.
    const int dir = ::open(folderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void SaveFile(const String& fileName, const String& data) {
    TAtomicFile file(fileName);
    file.Write(data.data(), data.size());
    file.Commit();
}

bool TrySaveFile(const String& fileName, const String& data, String* message) {
    try {
        SaveFile(fileName, data);
        return true;
    } catch (const EFCreateError& e) {
        if (message) *message = e.Message;
        return false;
    }
}
