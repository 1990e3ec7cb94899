/*
 * Encodes bitmaps to PNG and decodes PNG to bitmaps through libpng, with TPngImage as the graphic
 * object on top. Each run has its own PngContext in the function that calls setjmp, and the libpng
 * callbacks reach it through the error or I/O pointer. Failures take one path: png_error calls
 * OnPngError, which stores the message and jumps back to the setjmp point, where the libpng
 * structures are destroyed and a C++ exception is thrown. Code between the setjmp and the jump
 * must therefore own nothing that needs a destructor.
 */
#include "platform/graphics/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/rtl/FileUtils.h"

namespace {

// The library reports through these instead of printing and aborting.
struct PngContext {
    // A fixed array, so storing the message allocates nothing; longer texts are cut to 255
    // characters.
    char Message[256] = "";
    std::exception_ptr Pending;  // raised by a write callback
    const TByteWriter* Write = nullptr;
    const TRowsWritten* RowWritten = nullptr;
    const TBytes* Input = nullptr;
    // Offset of the next unread byte in Input; it never passes the end of the data.
    size_t Pos = 0;
    // Buffers live here, in the frame that calls setjmp: a jump out of the library skips the
    // destructors of every frame in between.
    std::vector<uint8_t> Row;
    std::vector<uint8_t> Image;
    std::vector<png_bytep> Rows;
};

void OnPngError(png_structp png, png_const_charp msg) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    std::snprintf(ctx->Message, sizeof ctx->Message, "%s", msg ? msg : "unknown error");
    // libpng requires that an error handler does not return, so control leaves by the jump.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// A callback's exception is kept and the library left through its error path: jumping out
// of a handler would leave the caught exception unfinished.
template <class F>
void CallKeepingException(png_structp png, PngContext* ctx, F&& call) {
    try {
        call();
    } catch (...) {
        ctx->Pending = std::current_exception();
    }
    // Raised after the catch block has ended. The text given here is not what the caller sees,
    // because EncodePng rethrows Pending first.
    if (ctx->Pending) png_error(png, "write failed");
}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    CallKeepingException(png, ctx, [&] { (*ctx->Write)(data, length); });
}

// Nothing to do: OnPngWrite has already handed on each block of bytes.
void OnPngFlush(png_structp) {}

void OnPngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    // Truncated data ends here as an error before any byte is copied.
    if (ctx->Pos + length > ctx->Input->size()) png_error(png, "unexpected end of data");
    std::memcpy(data, ctx->Input->data() + ctx->Pos, length);
    ctx->Pos += length;
}

// 268,435,456 pixels; with four channels the decoded picture takes at most 1 GiB.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

// Only trivially destructible locals here: errors jump straight back to the caller.
void WriteBody(png_structp png, png_infop info, PngContext* ctx, const TBitmap& bmp, int level) {
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    std::vector<uint8_t>& row = ctx->Row;
    row.assign(static_cast<size_t>(w) * 3, 0);
    png_set_write_fn(png, ctx, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bmp.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Bitmap pixels are stored blue, green, red and PNG wants red first, so the bytes 10,
            // 20, 30 are written as 30, 20, 10.
            row[static_cast<size_t>(x) * 3] = src[x * kPixelBytes + 2];
            row[static_cast<size_t>(x) * 3 + 1] = src[x * kPixelBytes + 1];
            row[static_cast<size_t>(x) * 3 + 2] = src[x * kPixelBytes];
        }
        png_write_row(png, row.data());
        // The callback may be an empty function, hence the second test. It gets the count of
        // finished rows, so 1 after row 0.
        if (ctx->RowWritten && *ctx->RowWritten) CallKeepingException(png, ctx, [&] { (*ctx->RowWritten)(y + 1); });
    }
    png_write_end(png, info);
    png_write_flush(png);
}

// Decoded pixels as bitmap rows over white. Only trivially destructible locals (see WriteBody).
void ReadBody(png_structp png, png_infop info, PngContext* ctx, TBitmap& tmp) {
    png_set_read_fn(png, ctx, OnPngRead);
    png_set_user_limits(png, 1u << 27, 1u << 27);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The multiplication is done in 64 bits, since two sides that each pass the limit above can
    // overflow 32 bits.
    if (static_cast<int64_t>(w) * h > kMaxPixels) png_error(png, "image too large");
    // These transforms turn palette, grey, low-depth and 16-bit input into 8-bit RGB, with a
    // fourth channel when there is transparency. They must be set before png_read_update_info,
    // which makes the channel count below describe the converted rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4) png_error(png, "unsupported pixel layout");
    // Interlaced images need the whole picture at once.
    std::vector<uint8_t>& image = ctx->Image;
    std::vector<png_bytep>& rows = ctx->Rows;
    image.assign(static_cast<size_t>(w) * h * channels, 0);
    rows.assign(h, nullptr);
    // The row pointers point into the one image buffer, so it must not be resized after this.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.data() + static_cast<size_t>(y) * w * channels;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    tmp.SetSize(static_cast<int>(w), static_cast<int>(h));
    for (png_uint_32 y = 0; y < h; ++y) {
        uint8_t* dst = tmp.ScanLine(static_cast<int>(y));
        const uint8_t* src = rows[y];
        for (png_uint_32 x = 0; x < w; ++x, src += channels, dst += kPixelBytes) {
            int r = src[0], g = src[1], b = src[2];
            if (channels == 4) {
                const int a = src[3];
                // Blends over white, with 127 added to round to the nearest value. A red of 0 at
                // alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127; alpha 0 gives 255 and alpha
                // 255 leaves the colour unchanged.
                r = (r * a + 255 * (255 - a) + 127) / 255;
                g = (g * a + 255 * (255 - a) + 127) / 255;
                b = (b * a + 255 * (255 - a) + 127) / 255;
            }
            dst[0] = static_cast<uint8_t>(b);
            dst[1] = static_cast<uint8_t>(g);
            dst[2] = static_cast<uint8_t>(r);
        }
    }
}

}  // namespace

String PngLibraryVersion() { return png_get_libpng_ver(nullptr); }
bool PngEncoderAvailable() { return true; }

void EncodePng(const TBitmap& bmp, int level, const TByteWriter& write, const TRowsWritten& rowWritten) {
    if (bmp.GetEmpty()) throw EPNG("PNG error (empty image)");
    PngContext ctx;
    ctx.Write = &write;
    ctx.RowWritten = &rowWritten;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, OnPngError, OnPngWarning);
    if (!png) throw EPNG("PNG error (cannot create the encoder)");
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 on the first pass and nonzero when OnPngError jumps back. The structures
    // are destroyed before either throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (ctx.Pending) std::rethrow_exception(ctx.Pending);
        throw EPNG(Format("PNG error (%s)", String(ctx.Message)));
    }
    // Tested after setjmp because png_error needs a place to jump to.
    if (!info) png_error(png, "cannot create the image header");
    WriteBody(png, info, &ctx, bmp, level);
    png_destroy_write_struct(&png, &info);
}

TBytes EncodePng(const TBitmap& bmp, int level) {
    TBytes out;
    EncodePng(bmp, level, [&](const uint8_t* d, size_t n) { out.insert(out.end(), d, d + n); });
    return out;
}

void SavePngToFile(const TBitmap& bmp, const String& fileName, int level) {
    // The whole image is encoded in memory first, so an encoding error is raised before the file
    // is touched.
    const TBytes data = EncodePng(bmp, level);
    SaveFile(fileName, String(data.begin(), data.end()));
}

void DecodePng(const TBytes& data, TBitmap& out) {
    // The size test comes first because the signature check reads eight bytes.
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) throw EPNG("PNG error (not a PNG image)");
    PngContext ctx;
    ctx.Input = &data;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, OnPngError, OnPngWarning);
    if (!png) throw EPNG("PNG error (cannot create the decoder)");
    png_infop info = png_create_info_struct(png);
    // Decoding goes to a temporary, so a failure leaves out unchanged. It is created before
    // setjmp, so the throw below destroys it normally.
    TBitmap tmp;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw EPNG(Format("PNG error (%s)", String(ctx.Message)));
    }
    if (!info) png_error(png, "cannot create the image header");
    ReadBody(png, info, &ctx, tmp);
    png_destroy_read_struct(&png, &info, nullptr);
    out.Assign(&tmp);
}

// ---- TPngImage ----------------------------------------------------------------------------

TPngImage::TPngImage() : FBitmap(std::make_unique<TBitmap>()) {}
TPngImage::~TPngImage() = default;

void TPngImage::SetCompressionLevel(int v) { FLevel = std::clamp(v, 0, 9); }
bool TPngImage::GetEmpty() const { return FBitmap->GetEmpty(); }
int TPngImage::GetWidth() const { return FBitmap->GetWidth(); }
int TPngImage::GetHeight() const { return FBitmap->GetHeight(); }
void TPngImage::SetWidth(int v) {
    FBitmap->SetWidth(v);
    Changed();
}
void TPngImage::SetHeight(int v) {
    FBitmap->SetHeight(v);
    Changed();
}

void TPngImage::Assign(TPersistent* source) {
    if (source == this) return;
    // This test must precede the TGraphic one, which a TPngImage would also pass, losing the
    // compression level. Other graphics come in through ToBitmap and leave FLevel as it was.
    if (auto* p = dynamic_cast<TPngImage*>(source)) {
        FLevel = p->FLevel;
        FBitmap->Assign(p->FBitmap.get());
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        FBitmap = g->ToBitmap();
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TPngImage::AssignTo(TPersistent* dest) {
    if (auto* b = dynamic_cast<TBitmap*>(dest)) {
        b->Assign(FBitmap.get());
        return;
    }
    TGraphic::AssignTo(dest);
}

void TPngImage::LoadFromBytes(const TBytes& data) {
    auto b = std::make_unique<TBitmap>();
    // If decoding throws, the current picture stays and Changed is not called.
    DecodePng(data, *b);
    FBitmap = std::move(b);
    Changed();
}

// An empty image raises EPNG in EncodePng instead of giving empty bytes.
TBytes TPngImage::SaveToBytes() const { return EncodePng(*FBitmap, FLevel); }

void TPngImage::Draw(TCanvas* canvas, const TRect& r) const { FBitmap->Draw(canvas, r); }

std::unique_ptr<TBitmap> TPngImage::ToBitmap() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(FBitmap.get());
    return b;
}
