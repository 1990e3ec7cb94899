#include "platform/classes/Streams.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
String ErrText() { return std::strerror(errno); }

String DirOf(const String& path) {
    auto slash = path.find_last_of('/');
    return slash == String::npos ? String(".") : path.substr(0, slash == 0 ? 1 : slash);
}
}  // namespace

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fileName_(fileName) {
    if ((mode & 0xFF00) == fmCreate) {
        String tmpl = fileName + ".XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        fd_ = ::mkstemp(buf.data());
        if (fd_ < 0)
            throw EFCreateError(Format("Cannot create file \"%s\". %s", fileName, ErrText()));
        tempName_ = buf.data();
        // Keep an existing file's permissions; a new one gets the usual ones.
        struct stat st;
        mode_t perm = (::stat(fileName.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
        ::fchmod(fd_, perm);
        uncaught_ = std::uncaught_exceptions();
        return;
    }
    int flags = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (fd_ < 0) throw EFOpenError(Format("Cannot open file \"%s\". %s", fileName, ErrText()));
}

TFileStream::~TFileStream() {
    if (!tempName_.empty()) {
        if (std::uncaught_exceptions() > uncaught_ || failed_) {
            Discard();
        } else {
            try {
                Commit();
            } catch (...) {
                Discard();
            }
        }
    }
    if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (fd_ < 0 || count <= 0) return 0;
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(fd_, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (fd_ < 0 || count <= 0) return 0;
    int64_t done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(fd_, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += n;
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (r < 0) {
        if (offset < 0) return ::lseek(fd_, 0, SEEK_SET);
        throw EStreamError(Format("Seek error in \"%s\". %s", fileName_, ErrText()));
    }
    return r;
}

void TFileStream::SetSize(int64_t newSize) {
    if (::ftruncate(fd_, static_cast<off_t>(newSize < 0 ? 0 : newSize)) != 0) {
        failed_ = true;
        throw EStreamError(Format("Cannot resize \"%s\". %s", fileName_, ErrText()));
    }
    if (Position() > newSize) Seek(newSize, soBeginning);
}

void TFileStream::Commit() {
    if (tempName_.empty()) return;
    if (failed_) {
        Discard();
        throw EWriteError(Format("Cannot write file \"%s\"", fileName_));
    }
    if (::fsync(fd_) != 0 || ::rename(tempName_.c_str(), fileName_.c_str()) != 0) {
        String why = ErrText();
        Discard();
        throw EWriteError(Format("Cannot write file \"%s\". %s", fileName_, why));
    }
    tempName_.clear();
    // The rename itself is durable once the folder is.
    int dfd = ::open(DirOf(fileName_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void TFileStream::Discard() noexcept {
    if (tempName_.empty()) return;
    ::unlink(tempName_.c_str());
    tempName_.clear();
    failed_ = true;
}
