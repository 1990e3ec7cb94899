/*
 * Encodes and decodes pictures through libjpeg and keeps a picture's compressed bytes and its
 * pixels side by side. Each coder call builds its own library struct, error manager and row
 * buffer, and setjmp marks the one place where a failed call is cleaned up and turned into a C++
 * exception. On the way out, bytes pass through a fixed block to the caller's callback; on the way
 * in, rows are converted straight into the target bitmap. In the picture class the bitmap is
 * decoded on demand, and a change of encoding settings discards the bytes so that the next save
 * encodes the pixels again.
 */
#include "platform/graphics/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

// One mutable record for the whole process, built on the first call. Images copy it in their
// constructor, so a later change reaches new images and leaves existing ones alone.
TJPEGDefaults& JPEGDefaults() {
    static TJPEGDefaults d;
    return d;
}

namespace {

// libjpeg ends a failed call through error_exit: jump back, clean up, then raise.
struct ErrorManager {
    // Must stay the first member: libjpeg knows the address of Pub alone, and the handlers cast it
    // back to the whole ErrorManager.
    jpeg_error_mgr Pub;
    jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->Message);
    longjmp(err->Jump, 1);
}

// Swallows warnings and trace output, so damage that libjpeg can work around still gives a picture
// instead of an error.
void OnMessage(j_common_ptr, int) {}

// 268,435,456 pixels. The decoder compares with "greater than", so 16384 x 16384 just passes.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

}  // namespace

namespace {

// The compressed bytes go out through the caller's write in blocks of this size.
constexpr size_t kOutputBlock = size_t{64} << 10;

struct JpegOutput {
    jpeg_destination_mgr Pub;
    // Borrowed from the caller of EncodeJpeg, which outlives the call.
    const TByteWriter* Write = nullptr;
    std::exception_ptr Pending;  // raised by a callback of the caller
    std::vector<uint8_t> Block;
};

// A callback's exception is kept and the library left through its error path: jumping out of
// a handler would leave the caught exception unfinished.
template <class F>
void CallKeepingException(j_compress_ptr info, JpegOutput& out, F&& call) {
    try {
        call();
    } catch (...) {
        out.Pending = std::current_exception();
    }
    // Does not return when an exception is pending, so code after a call to this helper may assume
    // that the callback succeeded.
    if (out.Pending) longjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump, 1);
}

// EncodeJpeg sets client_data before jpeg_start_compress, the first call that can reach these
// handlers.
JpegOutput& OutputOf(j_compress_ptr info) { return *static_cast<JpegOutput*>(info->client_data); }

// Serves as the library's start hook and also as the reset after each full block.
void StartBlock(j_compress_ptr info) {
    JpegOutput& out = OutputOf(info);
    out.Pub.next_output_byte = out.Block.data();
    out.Pub.free_in_buffer = out.Block.size();
}

// libjpeg calls this when the block is full and expects the whole block to be taken, so
// free_in_buffer is not consulted. TRUE tells it to go on without suspending.
boolean WriteBlock(j_compress_ptr info) {
    JpegOutput& out = OutputOf(info);
    CallKeepingException(info, out, [&] { (*out.Write)(out.Block.data(), out.Block.size()); });
    StartBlock(info);
    return TRUE;
}

void WriteLastBlock(j_compress_ptr info) {
    JpegOutput& out = OutputOf(info);
    // The last block is usually part full: with 65000 of 65536 bytes free, 536 are written.
    const size_t used = out.Block.size() - out.Pub.free_in_buffer;
    if (used > 0) CallKeepingException(info, out, [&] { (*out.Write)(out.Block.data(), used); });
}

}  // namespace

void EncodeJpeg(const TBitmap& bmp, int quality, bool grayscale, bool fast,
                const TByteWriter& write, const TRowsWritten& rowWritten) {
    if (bmp.GetEmpty()) throw EJPEG("JPEG error #1 (empty image)");
    jpeg_compress_struct info;
    ErrorManager err;
    // Zeroed so that the cleanup below finds no memory manager to release if creation itself
    // fails.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = OnError;
    err.Pub.emit_message = OnMessage;
    JpegOutput out;
    out.Write = &write;
    out.Block.resize(kOutputBlock);
    out.Pub.init_destination = StartBlock;
    out.Pub.empty_output_buffer = WriteBlock;
    out.Pub.term_destination = WriteLastBlock;
    // Built before setjmp, like out, because a jump back would skip the destructor of an object
    // created after it. Sized for three bytes a pixel; grayscale fills the first third.
    std::vector<uint8_t> row(static_cast<size_t>(bmp.GetWidth()) * 3);
    // Zero on the first pass, nonzero after a jump from OnError or CallKeepingException. A pending
    // callback exception goes first, since err.Message is not filled on that path.
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&info);
        if (out.Pending) std::rethrow_exception(out.Pending);
        throw EJPEG(Format("JPEG error (%s)", String(err.Message)));
    }
    jpeg_create_compress(&info);
    info.client_data = &out;
    info.dest = &out.Pub;
    info.image_width = static_cast<JDIMENSION>(bmp.GetWidth());
    info.image_height = static_cast<JDIMENSION>(bmp.GetHeight());
    info.input_components = grayscale ? 1 : 3;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the colour space and component count set above, and overwrites quality and DCT method,
    // so those two must follow it.
    jpeg_set_defaults(&info);
    // TRUE limits the quantization tables to the 8-bit values baseline decoders accept, which
    // matters at low quality.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.dct_method = fast ? JDCT_IFAST : JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = bmp.ScanLine(static_cast<int>(info.next_scanline));
        for (int x = 0; x < bmp.GetWidth(); ++x) {
            // Bitmap rows hold blue, green, red, while libjpeg is told to expect red first.
            const uint8_t b = src[x * kPixelBytes], g = src[x * kPixelBytes + 1], r = src[x * kPixelBytes + 2];
            // The weights add up to 1000 and the 500 rounds: pure red gives (76245 + 500) / 1000 =
            // 76, and white stays 255.
            if (grayscale) row[static_cast<size_t>(x)] = static_cast<uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
            else {
                row[static_cast<size_t>(x) * 3] = r;
                row[static_cast<size_t>(x) * 3 + 1] = g;
                row[static_cast<size_t>(x) * 3 + 2] = b;
            }
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&info, &rp, 1);
        // jpeg_write_scanlines has already advanced next_scanline, so the first report is 1 and
        // the last equals the height.
        if (rowWritten) CallKeepingException(&info, out, [&] { rowWritten(static_cast<int>(info.next_scanline)); });
    }
    // Flushes the remaining bytes through WriteLastBlock, so the caller's write can still raise
    // here and the struct must not be destroyed before.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

TBytes EncodeJpeg(const TBitmap& bmp, int quality, bool grayscale, bool fast) {
    TBytes result;
    EncodeJpeg(bmp, quality, grayscale, fast,
               [&](const uint8_t* data, size_t size) { result.insert(result.end(), data, data + size); });
    return result;
}

namespace {
// Throws EJPEG on failure. An error after SetSize leaves outBmp resized and partly filled, so
// callers that must keep an old picture pass a fresh bitmap.
void DecodeJpegInto(const TBytes& data, TBitmap& outBmp, bool grayscale, bool fast) {
    if (data.empty()) throw EJPEG("JPEG error #42 (no data)");
    jpeg_decompress_struct info;
    ErrorManager err;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = OnError;
    err.Pub.emit_message = OnMessage;
    TBitmap* target = &outBmp;
    std::vector<uint8_t> row;
    // Noted in a flag so that the library struct is destroyed before the exception leaves.
    bool sizeError = false;
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        throw EJPEG(Format("JPEG error (%s)", String(err.Message)));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg converts neither of these to RGB or gray, so they are taken as four-channel CMYK and
    // the grayscale request does not apply to them.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : (grayscale ? JCS_GRAYSCALE : JCS_RGB);
    info.dct_method = fast ? JDCT_IFAST : JDCT_ISLOW;
    // Widened before multiplying, as a product of two 32-bit sizes could wrap and slip under the
    // limit.
    if (static_cast<int64_t>(info.image_width) * info.image_height > kMaxPixels) sizeError = true;
    if (!sizeError) {
        jpeg_start_decompress(&info);
        // The target is resized only after the header proved sane.
        target->SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        row.resize(static_cast<size_t>(info.output_width) * info.output_components);
        while (info.output_scanline < info.output_height) {
            const int y = static_cast<int>(info.output_scanline);
            JSAMPROW rp = row.data();
            jpeg_read_scanlines(&info, &rp, 1);
            uint8_t* dst = target->ScanLine(y);
            for (JDIMENSION x = 0; x < info.output_width; ++x) {
                uint8_t r, g, b;
                if (info.output_components == 1) {
                    r = g = b = row[x];
                } else if (info.output_components == 4) {
                    // Stored inverted by the usual writers.
                    const int k = row[x * 4 + 3];
                    // With inverted ink values the product is already the light that remains: 200
                    // with k = 128 gives 25600 / 255 = 100.
                    r = static_cast<uint8_t>(row[x * 4] * k / 255);
                    g = static_cast<uint8_t>(row[x * 4 + 1] * k / 255);
                    b = static_cast<uint8_t>(row[x * 4 + 2] * k / 255);
                } else {
                    r = row[x * 3];
                    g = row[x * 3 + 1];
                    b = row[x * 3 + 2];
                }
                dst[x * kPixelBytes] = b;
                dst[x * kPixelBytes + 1] = g;
                dst[x * kPixelBytes + 2] = r;
            }
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    if (sizeError) throw EJPEG("JPEG error (image too large)");
}
}  // namespace

void DecodeJpeg(const TBytes& data, TBitmap& out) { DecodeJpegInto(data, out, false, false); }

// ---- TJPEGImage ---------------------------------------------------------------------------

TJPEGImage::TJPEGImage() { ApplyDefaults(); }
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::ApplyDefaults() {
    const TJPEGDefaults& d = JPEGDefaults();
    FQuality = std::clamp(d.CompressionQuality, 1, 100);
    FGrayscale = d.Grayscale;
    FPerformance = d.Performance;
    FPixelFormat = d.PixelFormat;
    FProgressiveDisplay = d.ProgressiveDisplay;
    FProgressive = d.ProgressiveEncoding;
    FScale = d.Scale;
    FSmoothing = d.Smoothing;
}

// Changing how the picture is encoded drops the compressed data while the pixels are kept.
void TJPEGImage::SetCompressionQuality(int v) {
    v = std::clamp(v, 1, 100);
    if (v == FQuality) return;
    FQuality = v;
    // The bytes are dropped just when pixels exist to encode again; without a bitmap they would be
    // the sole copy of the picture.
    if (FBitmap) FData.clear();
}

void TJPEGImage::SetGrayscale(bool v) {
    if (v == FGrayscale) return;
    FGrayscale = v;
    if (FBitmap) FData.clear();
}

// Keeps the compressed data; the new value takes effect at the next encode or decode.
void TJPEGImage::SetPerformance(TJPEGPerformance v) { FPerformance = v; }

bool TJPEGImage::GetEmpty() const { return FData.empty() && (!FBitmap || FBitmap->GetEmpty()); }
// Asking for the size can trigger a full decode, since it is read from the bitmap.
int TJPEGImage::GetWidth() const { return GetEmpty() ? 0 : GetBitmap().GetWidth(); }
int TJPEGImage::GetHeight() const { return GetEmpty() ? 0 : GetBitmap().GetHeight(); }
void TJPEGImage::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }
void TJPEGImage::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }

// Const for callers, yet fills the mutable FBitmap. The bitmap is stored after decoding succeeds,
// so a failure leaves nothing half-built behind.
const TBitmap& TJPEGImage::GetBitmap() const {
    if (!FBitmap) {
        auto b = std::make_unique<TBitmap>();
        if (!FData.empty()) DecodeJpegInto(FData, *b, FGrayscale, FPerformance == jpBestSpeed);
        FBitmap = std::move(b);
    }
    return *FBitmap;
}

void TJPEGImage::Compress() {
    // With no pixels to encode, existing bytes stay as they are.
    if (!FBitmap || FBitmap->GetEmpty()) return;
    FData = EncodeJpeg(*FBitmap, FQuality, FGrayscale, FPerformance == jpBestSpeed);
}

void TJPEGImage::Assign(TPersistent* source) {
    if (source == this) return;
    if (auto* j = dynamic_cast<TJPEGImage*>(source)) {
        FQuality = j->FQuality;
        FGrayscale = j->FGrayscale;
        FPerformance = j->FPerformance;
        FProgressive = j->FProgressive;
        FProgressiveDisplay = j->FProgressiveDisplay;
        FPixelFormat = j->FPixelFormat;
        FScale = j->FScale;
        FSmoothing = j->FSmoothing;
        FData = j->FData;
        FBitmap.reset();
        if (j->FBitmap) {
            FBitmap = std::make_unique<TBitmap>();
            FBitmap->Assign(j->FBitmap.get());
        }
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        FBitmap = g->ToBitmap();
        // Cleared first because Compress returns early for an empty bitmap and would leave the
        // previous picture's bytes in place.
        FData.clear();
        Compress();
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) {
    if (auto* b = dynamic_cast<TBitmap*>(dest)) {
        b->Assign(const_cast<TBitmap*>(&GetBitmap()));
        return;
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::LoadFromBytes(const TBytes& data) {
    // Decoded into a local bitmap, so bad data throws before the current picture is touched.
    auto b = std::make_unique<TBitmap>();
    DecodeJpegInto(data, *b, FGrayscale, FPerformance == jpBestSpeed);
    FData = data;
    FBitmap = std::move(b);
    Changed();
}

// Bytes encoded here are not kept, so after a settings change each save encodes again until
// Compress is called. An empty image gives empty bytes.
TBytes TJPEGImage::SaveToBytes() const {
    if (FData.empty() && FBitmap && !FBitmap->GetEmpty())
        return EncodeJpeg(*FBitmap, FQuality, FGrayscale, FPerformance == jpBestSpeed);
    return FData;
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& r) const {
    if (GetEmpty()) return;
    GetBitmap().Draw(canvas, r);
}

// Returns a separate copy, and an empty bitmap rather than null for an empty image.
std::unique_ptr<TBitmap> TJPEGImage::ToBitmap() const {
    auto b = std::make_unique<TBitmap>();
    if (!GetEmpty()) b->Assign(const_cast<TBitmap*>(&GetBitmap()));
    return b;
}
