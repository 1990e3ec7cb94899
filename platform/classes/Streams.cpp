/*
 * Implements typed and exact-length stream access on top of the virtual Read, Write and Seek,
 * together with an in-memory stream and its text variant. Numbers pass through a little-endian
 * byte array and then ReadBuffer or WriteBuffer, which turn a short transfer into an exception.
 * The memory stream keeps a byte vector and a position that may lie past its end.
 */
#include "platform/classes/Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>


// Measures by seeking to the end, then restores the position, so the stream must support seeking.
int64_t TStream::Size() {
    int64_t pos = Seek(0, soCurrent);
    int64_t end = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return end;
}

void TStream::SetSize(int64_t) {
    throw EStreamError(Format("%s cannot change its size", ClassName()));
}

int64_t TStream::Remaining() {
    int64_t r = Size() - Position();
    // A position may lie past the end: size 10 at position 15 gives 0, not -5.
    return r > 0 ? r : 0;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // Read is called once and a short result counts as failure, though the bytes it delivered are
    // already consumed. A zero count never touches the buffer.
    if (count < 0 || (count != 0 && Read(buffer, count) != count)) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count < 0 || (count != 0 && Write(buffer, count) != count)) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream* source, int64_t count) {
    // Only a zero count rewinds the source; a positive one copies from its current position.
    if (count == 0) {
        source->SetPosition(0);
        count = source->Size();
    }
    uint8_t buf[65536];
    int64_t left = count;
    while (left > 0) {
        // Copies in blocks of at most 65536 bytes, so 150000 bytes go as 65536, 65536 and 18928. A
        // failure midway leaves earlier blocks written.
        int64_t n = std::min<int64_t>(left, sizeof buf);
        source->ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

namespace {
template <class U> U ReadLE(TStream* s) {
    uint8_t b[sizeof(U)];
    s->ReadBuffer(b, sizeof b);
    U v = 0;
    // The lowest byte comes first: 0x34, 0x12 reads as 0x1234 on any host.
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    return v;
}
template <class U> void WriteLE(TStream* s, U v) {
    uint8_t b[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    s->WriteBuffer(b, sizeof b);
}
}  // namespace

uint8_t TStream::ReadUInt8() { return ReadLE<uint8_t>(this); }
uint16_t TStream::ReadUInt16() { return ReadLE<uint16_t>(this); }
uint32_t TStream::ReadUInt32() { return ReadLE<uint32_t>(this); }
uint64_t TStream::ReadUInt64() { return ReadLE<uint64_t>(this); }
float TStream::ReadSingle() {
    uint32_t u = ReadUInt32();
    float f;
    // Copying the bits keeps the exact pattern without breaking aliasing rules.
    std::memcpy(&f, &u, sizeof f);
    return f;
}
double TStream::ReadDouble() {
    uint64_t u = ReadUInt64();
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}
void TStream::WriteUInt8(uint8_t v) { WriteLE(this, v); }
void TStream::WriteUInt16(uint16_t v) { WriteLE(this, v); }
void TStream::WriteUInt32(uint32_t v) { WriteLE(this, v); }
void TStream::WriteUInt64(uint64_t v) { WriteLE(this, v); }
void TStream::WriteSingle(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    WriteUInt32(u);
}
void TStream::WriteDouble(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    WriteUInt64(u);
}

// TMemoryStream ------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    if (count <= 0 || pos_ >= Size()) return 0;
    int64_t n = std::min(count, Size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    // Guards the addition below against overflow; the zero returned makes WriteBuffer raise
    // EWriteError.
    if (pos_ > std::numeric_limits<int64_t>::max() - count) return 0;
    int64_t end = pos_ + count;
    // Writing past the end fills the gap with zeros: size 4, position 6 and 2 bytes give size 8,
    // with bytes 4 and 5 zero.
    if (end > Size()) data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : Size();
    // Only a positive offset can overflow, since base is never negative. The throw leaves the
    // position unchanged.
    if (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) throw EStreamError("Seek beyond the stream's range");
    int64_t p = base + offset;
    pos_ = p < 0 ? 0 : p;
    return pos_;
}

void TMemoryStream::SetSize(int64_t newSize) {
    if (newSize < 0) newSize = 0;
    data_.resize(static_cast<size_t>(newSize));
    // Shrinking pulls the position back to the new end; growing appends zeros and leaves it alone.
    if (pos_ > newSize) pos_ = newSize;
}

void TMemoryStream::Clear() {
    data_.clear();
    pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* s) {
    s->SetPosition(0);
    int64_t n = s->Size();
    // Reads into a separate buffer so that a failed read leaves the current content intact.
    std::vector<uint8_t> d(static_cast<size_t>(n));
    s->ReadBuffer(d.data(), n);
    data_ = std::move(d);
    pos_ = 0;
}

void TMemoryStream::SaveToStream(TStream* s) {
    // Writes the whole content whatever pos_ is, starting at the target's current position.
    s->WriteBuffer(data_.data(), Size());
}

void TMemoryStream::LoadFromFile(const String& fileName) {
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&f);
}

void TMemoryStream::SaveToFile(const String& fileName) {
    TFileStream f(fileName, fmCreate);
    SaveToStream(&f);
    // An explicit commit lets a failed save reach the caller as an exception.
    f.Commit();
}

TStringStream::TStringStream(const String& s) {
    WriteBuffer(s.data(), static_cast<int64_t>(s.size()));
    // Rewinds so that the first read starts at the text, not after it.
    SetPosition(0);
}

String TStringStream::DataString() const {
    // Passing the length keeps embedded zero bytes, and the position plays no part.
    return String(reinterpret_cast<const char*>(Memory()), Bytes().size());
}
