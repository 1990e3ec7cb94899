#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The message names the file once (the caller's wording); the reason adds no path of its own.
String errnoText(const char* what) { return Format("%s: %s", what, std::strerror(errno)); }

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

// The temporary file's name: the target's own, cut so that with its ending it is no longer
// than the folder takes, and no longer than the target's name where that is long, so that it
// fits wherever the target's name fits.
String temporaryName(const String& folder, const String& name, const String& ending) {
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    const size_t budget = std::min<size_t>(static_cast<size_t>(nameMax), std::max<size_t>(name.size(), 32));
    const size_t keep = budget > ending.size() + 1 ? std::min(name.size(), budget - ending.size() - 1) : 0;
    // A cut may not leave half of a UTF-8 character.
    size_t cut = keep;
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    String temporary(".");
    temporary.append(name, 0, cut);
    return temporary + ending;
}

// Opens a fresh file next to target; the creation mode goes through the umask like any new file.
int createTemporary(const String& target, String& tempPath) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.find_last_of('/');
    const String folder = slash == String::npos ? String(".") : target.substr(0, slash + 1);
    const String name = slash == String::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const String ending = Format(".%d.%u.tmp", static_cast<int>(::getpid()), counter++);
        tempPath = (slash == String::npos ? String() : folder) + temporaryName(folder, name, ending);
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

TReadResult ReadFilePieces(const String& path, const std::function<bool(const char*, size_t)>& take) {
    // Non-blocking, so that a FIFO at path is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? TReadResult::Missing : TReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TReadResult::Failed;
    }
    char buf[kFilePiece];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return TReadResult::Failed;
        }
        if (!take(buf, static_cast<size_t>(n))) break;
    }
    ::close(fd);
    return TReadResult::Ok;
}

TReadResult ReadWholeFile(const String& path, String& out) {
    out.clear();
    const TReadResult r = ReadFilePieces(path, [&out](const char* p, size_t n) {
        out.append(p, n);
        return true;
    });
    if (r != TReadResult::Ok) out.clear();
    return r;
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
        if (n <= 0) Fail(errnoText("Cannot follow a link to it"));
        const String next(link, static_cast<size_t>(n));
        FTarget = next[0] == '/' ? next : folderOf(FTarget) + "/" + next;
        FExisted = ::lstat(FTarget.c_str(), &st) == 0;
    }
    if (FExisted && !S_ISREG(st.st_mode)) Fail("It is not a regular file");
    if (FExisted && IsReadOnlyFile(FTarget)) Fail("The file is read-only");
    FMode = st.st_mode & 07777;
    FHandle = createTemporary(FTarget, FTemporary);
    if (FHandle < 0) {
        const String why = errnoText("Cannot create a temporary file for it");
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
    if (!writeAll(FHandle, data, size)) Fail(errnoText("Cannot write it"));
}

void TAtomicFile::Commit() {
    if (FTemporary.empty()) Fail("The file is already saved or given up");
    if (FExisted && ::fchmod(FHandle, FMode) != 0) Fail(errnoText("Cannot keep its permissions"));
    if (::fsync(FHandle) != 0) Fail(errnoText("Cannot flush it"));
    const int handle = FHandle;
    FHandle = -1;
    if (::close(handle) != 0) Fail(errnoText("Cannot close it"));
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(errnoText("Cannot replace it"));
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
