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

bool writeAll(int fd, const String& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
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
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

bool WriteFileAtomic(const String& path, const String& data, String* error) {
    auto fail = [error](const String& why) {
        if (error) *error = why;
        return false;
    };
    String target = path;
    struct stat st {};
    bool exists = ::lstat(path.c_str(), &st) == 0;
    // Follow links one by one rather than with realpath, so that a link whose target does not
    // exist yet creates that target instead of being replaced by a plain file.
    for (int hops = 0; exists && S_ISLNK(st.st_mode); ++hops) {
        char link[PATH_MAX];
        if (hops == 40) errno = ELOOP;
        ssize_t n = hops < 40 ? ::readlink(target.c_str(), link, sizeof link) : -1;
        if (n <= 0) return fail(errnoText("Cannot follow the link", target));
        String next(link, static_cast<size_t>(n));
        target = next[0] == '/' ? next : folderOf(target) + "/" + next;
        exists = ::lstat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) return fail(Format("'%s' is not a regular file", target));

    String temp;
    int fd = createTemporary(target, temp);
    if (fd < 0) return fail(errnoText("Cannot create a temporary file for", target));
    bool ok = writeAll(fd, data);
    String why = ok ? String() : errnoText("Cannot write", temp);
    if (ok && exists && ::fchmod(fd, st.st_mode & 07777) != 0) {
        ok = false;
        why = errnoText("Cannot set the permissions of", temp);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errnoText("Cannot flush", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText("Cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = errnoText("Cannot replace", target);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(why);
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
