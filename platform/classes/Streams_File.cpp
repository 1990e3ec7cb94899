/*
 * Reads and writes a file through a descriptor in one of two modes. An existing file is opened
 * directly and its changes land at once. A created one goes through a TAtomicFile held in saving_,
 * and counts as saved only after Commit(), called by the user or else by the destructor. Handle()
 * picks the descriptor for the current mode. A failed write or resize sets failed_, which bars the
 * commit from then on.
 */
#include "platform/classes/Streams.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include "platform/rtl/FileUtils.h"

namespace {
String ErrText() { return std::strerror(errno); }

// Moves up to count bytes through step (one read or write at an offset), again after an
// interruption; how many were moved.
template <class Step> int64_t Transfer(int64_t count, Step step) {
    // Short transfers are continued: if 10 bytes are asked for and step moves 4, the next call
    // asks for 6 at offset 4. End of file or an error ends the loop, and the bytes already moved
    // are still reported.
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = step(done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}
}  // namespace

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fileName_(fileName) {
    if ((mode & 0xFF00) == fmCreate) {
        saving_ = std::make_unique<TAtomicFile>(fileName);
        // Compared again in the destructor: a count that has risen since means the stream is being
        // destroyed by an exception, so half-written data is not committed. Comparing counts also
        // lets a stream made and finished during another unwinding commit normally.
        uncaught_ = std::uncaught_exceptions();
        return;
    }
    int flags = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (fd_ < 0) throw EFOpenError(Format("Cannot open file \"%s\". %s", fileName, ErrText()));
}

TFileStream::~TFileStream() {
    if (saving_ && std::uncaught_exceptions() <= uncaught_ && !failed_) {
        try {
            Commit();
        } catch (...) {
            // Given up: the old file stays as it was. Commit() is the way to hear of it.
        }
    }
    if (fd_ >= 0) ::close(fd_);
}

int TFileStream::Handle() const { return saving_ ? saving_->Handle() : fd_; }

int64_t TFileStream::Read(void* buffer, int64_t count) {
    const int fd = Handle();
    if (fd < 0 || count <= 0) return 0;
    auto* p = static_cast<char*>(buffer);
    return Transfer(count, [&](int64_t done, size_t n) { return ::read(fd, p + done, n); });
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (Handle() < 0 || count <= 0) return 0;
    // The outcome is all or nothing here: count, or 0 with failed_ set.
    if (saving_) {
        try {
            saving_->Write(buffer, static_cast<size_t>(count));
            return count;
        } catch (const EFCreateError&) {
            failed_ = true;
            return 0;
        }
    }
    auto* p = static_cast<const char*>(buffer);
    return Transfer(count, [&](int64_t done, size_t n) { return ::write(fd_, p + done, n); });
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int fd = Handle();
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (r < 0) {
        // A negative offset that lands before the start goes to the start: Seek(-100, soEnd) in a
        // 10-byte file returns 0.
        if (offset < 0) return ::lseek(fd, 0, SEEK_SET);
        throw EStreamError(Format("Seek error in \"%s\". %s", fileName_, ErrText()));
    }
    return r;
}

void TFileStream::SetSize(int64_t newSize) {
    if (::ftruncate(Handle(), static_cast<off_t>(newSize < 0 ? 0 : newSize)) != 0) {
        failed_ = true;
        throw EStreamError(Format("Cannot resize \"%s\". %s", fileName_, ErrText()));
    }
    // ftruncate leaves the position alone; at 80 in a file cut to 30, the next write would leave a
    // gap of zeros.
    if (Position() > newSize) Seek(newSize, soBeginning);
}

void TFileStream::Commit() {
    if (!saving_) return;
    // Given up whatever happens: a failed save is not tried again by the destructor.
    const std::unique_ptr<TAtomicFile> saving = std::move(saving_);
    if (failed_) throw EFCreateError(CannotCreateFileText(fileName_, "The data could not be written"));
    saving->Commit();
}
