/*
 * Builds a 24-bit BMP image in memory from three colour planes and hands it to the common file
 * writer. The size is worked out first, because it both guards the 32-bit limit and goes into the
 * header; the header and the pixel rows must add up to exactly that size.
 */
#include "app/core/BmpWriter.h"

#include <cstdint>
#include <limits>

#include "app/core/OutputFile.h"

namespace {
// Low byte first, as BMP demands on any processor: 0x1234 becomes 34 12.
void Put16(String& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(String& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

uint64_t BmpFileSize(int rows, int cols) {
    const uint64_t r = rows > 0 ? static_cast<uint64_t>(rows) : 0;
    const uint64_t c = cols > 0 ? static_cast<uint64_t>(cols) : 0;
    // Counted in 64 bits so that a too large picture is noticed and does not wrap. Two rows of
    // five pixels give 30 + 2 + 54 = 86 bytes.
    return r * c * 3 + (c % 4) * r + 54;
}

String BmpFileBytes(const ColourPlanes& planes) {
    planes.CheckSameSize();
    const int rows = planes.R.Rows(), cols = planes.R.Cols();
    const uint64_t size = BmpFileSize(rows, cols);
    if (size > std::numeric_limits<uint32_t>::max() || cols > std::numeric_limits<int32_t>::max())
        throw EInvalidArgument("The picture is too large for a BMP file");

    String s;
    s.reserve(static_cast<size_t>(size));
    s += "BM";
    Put32(s, static_cast<uint32_t>(size));
    Put16(s, 0);
    Put16(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, static_cast<uint32_t>(cols));
    // A positive height means bottom-up rows, so the loop below must start at the last plane row.
    Put32(s, static_cast<uint32_t>(rows));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 6416);
    Put32(s, 6416);
    Put32(s, 0);
    Put32(s, 0);

    // Five pixels take 15 bytes and one pad byte makes 16.
    const int pad = cols % 4;
    for (int k = rows - 1; k >= 0; --k) {
        const uint8_t* rr = planes.R[k];
        const uint8_t* gr = planes.G[k];
        const uint8_t* br = planes.B[k];
        for (int c = 0; c < cols; ++c) {
            s.push_back(static_cast<char>(br[c]));
            s.push_back(static_cast<char>(gr[c]));
            s.push_back(static_cast<char>(rr[c]));
        }
        s.append(static_cast<size_t>(pad), '\0');
    }
    return s;
}

bool WriteBmpFile(const String& path, const ColourPlanes& planes, String* message) {
    return WriteOutputFile(path, [&] { return BmpFileBytes(planes); }, message);
}
