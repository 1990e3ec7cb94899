#pragma once
// Byte streams. Multi-byte helpers are little-endian whatever the host.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"

class TAtomicFile;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    WT_CLASS(TStream, TObject)
public:
    // Reads or writes up to count bytes, returns how many.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // New position (clamped at 0 below; beyond the end is allowed, as for files).
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Size();
    virtual void SetSize(int64_t newSize);  // EStreamError when the stream cannot

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t p) { Seek(p, soBeginning); }
    int64_t Remaining();  // bytes from the position to the end, never negative

    void ReadBuffer(void* buffer, int64_t count);        // EReadError "Stream read error" when short
    void WriteBuffer(const void* buffer, int64_t count); // EWriteError "Stream write error" when short
    int64_t CopyFrom(TStream* source, int64_t count);    // count 0: the whole source from its start

    uint8_t ReadUInt8();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    int8_t ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
    float ReadSingle();
    double ReadDouble();
    void WriteUInt8(uint8_t v);
    void WriteUInt16(uint16_t v);
    void WriteUInt32(uint32_t v);
    void WriteUInt64(uint64_t v);
    void WriteInt8(int8_t v) { WriteUInt8(static_cast<uint8_t>(v)); }
    void WriteInt16(int16_t v) { WriteUInt16(static_cast<uint16_t>(v)); }
    void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
    void WriteInt64(int64_t v) { WriteUInt64(static_cast<uint64_t>(v)); }
    void WriteSingle(float v);
    void WriteDouble(double v);

    // Component streams (binary "TPF0" form). ReadComponent with an instance reads into it;
    // with null it creates the root from the registry and returns it (caller frees).
    void WriteComponent(TComponent* instance);
    void WriteDescendent(TComponent* instance, TComponent* ancestor);
    TComponent* ReadComponent(TComponent* instance);
};

class TMemoryStream : public TStream {
    WT_CLASS(TMemoryStream, TStream)
public:
    TMemoryStream() = default;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t newSize) override;
    void Clear();

    const uint8_t* Memory() const { return data_.data(); }
    const std::vector<uint8_t>& Bytes() const { return data_; }
    void LoadFromStream(TStream* s);   // replaces the content, position 0
    void SaveToStream(TStream* s);
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);  // atomic replace

private:
    std::vector<uint8_t> data_;
    int64_t pos_ = 0;
};

// Text held as bytes (UTF-8), e.g. component text for the converters.
class TStringStream : public TMemoryStream {
    WT_CLASS(TStringStream, TMemoryStream)
public:
    explicit TStringStream(const String& s = "");
    String DataString() const;
};

enum : uint16_t {
    fmCreate = 0xFF00,
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
};

// A file. With fmCreate it is saved as every file is (TAtomicFile): the bytes go to a temporary
// file in the same folder that replaces fileName only on Commit(); the destructor commits when
// no exception is unwinding and discards the temporary otherwise. Call Commit() to learn of a
// failed write.
class TFileStream : public TStream {
    WT_CLASS(TFileStream, TStream)
public:
    TFileStream(const String& fileName, uint16_t mode);  // EFCreateError / EFOpenError
    ~TFileStream() override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;
    void Commit();  // EFCreateError when the data cannot be saved under its name

    const String& FileName() const { return fileName_; }

private:
    int Handle() const;
    String fileName_;
    std::unique_ptr<TAtomicFile> saving_;  // fmCreate until committed or given up
    int fd_ = -1;                          // otherwise
    int uncaught_ = 0;
    bool failed_ = false;
};
