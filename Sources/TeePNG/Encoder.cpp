/*
 * Turns a 24-bit bitmap into PNG bytes through libpng. TeeEncodePng copies the pixels into a
 * packed RGB image with a table of row pointers, and WriteRows makes the libpng calls, whose write
 * callback appends to the caller's vector. One TWriteState serves as both the error and the I/O
 * pointer and carries the message out of the C code. A failure travels in two steps: a longjmp
 * back into WriteRows, then an EPNG raised once that has returned false.
 */
#include "Sources/TeePNG/Encoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/graphics/Png.h"

namespace {

struct TWriteState {
    std::vector<uint8_t>* Out = nullptr;
    char Message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TWriteState*>(png_get_error_ptr(png));
    // At most 255 characters are copied; the zero-filled buffer supplies the terminator for a
    // longer message.
    std::strncpy(state->Message, message ? message : "unknown error", sizeof state->Message - 1);
    // libpng requires that its error handler never returns.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<TWriteState*>(png_get_io_ptr(png));
    bool full = false;
    // A C++ exception must not unwind through libpng's C frames, so running out of memory is
    // turned into a flag.
    try {
        state->Out->insert(state->Out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // Outside the handler: libpng leaves through longjmp.
    if (full) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

// No C++ object with a destructor lives in this frame, so libpng's longjmp skips nothing.
bool WriteRows(TWriteState& state, png_bytepp rows, png_uint_32 width, png_uint_32 height, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) {
        std::strcpy(state.Message, "cannot create the encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // The jump target is set before info is tested, so that a missing header structure takes the
    // same clean-up path as later errors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (!info) png_error(png, "cannot create the image header");
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_compression_level(png, level);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void TeeEncodePng(const TBitmap& bitmap, int level, std::vector<uint8_t>& out) {
    const int width = bitmap.Width(), height = bitmap.Height();
    // Rows are packed without padding: a width of 5 takes 15 bytes. Negative sizes count as 0.
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * 3;
    std::vector<uint8_t> image(rowBytes * static_cast<size_t>(std::max(height, 0)));
    std::vector<png_bytep> rows(static_cast<size_t>(std::max(height, 0)));
    // An empty picture reaches libpng as it is, which refuses it with its own message.
    for (int y = 0; width > 0 && y < height; ++y) {
        uint8_t* row = image.data() + rowBytes * static_cast<size_t>(y);
        rows[static_cast<size_t>(y)] = row;
        const uint8_t* source = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // The bitmap stores blue first and PNG wants red first, so the bytes 10, 20, 30 become
            // 30, 20, 10.
            row[3 * x] = source[3 * x + 2];
            row[3 * x + 1] = source[3 * x + 1];
            row[3 * x + 2] = source[3 * x];
        }
    }
    TWriteState state;
    state.Out = &out;
    // The level is limited to 0..9. After a failure out may already hold the first chunks, so a
    // caller must not treat it as a picture.
    if (!WriteRows(state, rows.data(), static_cast<png_uint_32>(std::max(width, 0)),
                   static_cast<png_uint_32>(std::max(height, 0)), std::clamp(level, 0, 9)))
        throw EPNG(Format("PNG error (%s)", String(state.Message)));
}
