// Pie slices keep their pixels: a table of checksums of slices in every kind of position
// (edge rays along the axes, through the centre row, tiny, wider than the surface, without a
// pen and with a wide one), taken from the per-pixel angle test.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/support/TestRandom.h"

namespace {

// Draws 96 pseudo-random pie slices, each on a fresh 160 x 120 bitmap, and compares a checksum of
// all its pixels with the entry of the same index in kPinned. DrawCase seeds its generator from
// the case number alone, so a case gives the same slice whether or not others ran. The stored sums
// depend on the exact sequence of random draws: adding, removing or reordering one changes the
// slices and makes the table useless.
uint64_t Checksum(TBitmap& b) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) {
            // XOR before multiply makes the sum depend on pixel order, so the same colours in
            // other places normally give another value. The unsigned product wraps modulo 2^64 by
            // definition.
            h ^= static_cast<uint64_t>(b.PixelColor(x, y));
            h *= 1099511628211ull;
        }
    return h;
}

uint64_t DrawCase(int k) {
    TLcg r{static_cast<uint32_t>(k) * 2654435761u + 7u};
    TBitmap b;
    b.SetSize(160, 120);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(TRect{0, 0, 160, 120});
    int x1, y1, x2, y2;
    // Each kind gets 24 of the 96 cases. The comma operators fix the order of the draws from left
    // to right, and x1 and y1 are set before x2 and y2 use them.
    switch (k % 4) {
        case 0: x1 = r.Next(-20, 80), y1 = r.Next(-20, 60), x2 = x1 + r.Next(1, 120), y2 = y1 + r.Next(1, 100); break;
        case 1: x1 = r.Next(-300, 0), y1 = r.Next(-300, 0), x2 = r.Next(160, 500), y2 = r.Next(120, 500); break;
        case 2: x1 = r.Next(0, 150), y1 = r.Next(0, 110), x2 = x1 + r.Next(1, 6), y2 = y1 + r.Next(1, 6); break;
        // The odd size gives a middle pixel: a draw of 10 makes x2 = 41, so the box spans columns
        // 20 to 40 and cx = 61 / 2 = 30.
        default: x1 = 20, y1 = 10, x2 = 20 + 2 * r.Next(10, 60) + 1, y2 = 10 + 2 * r.Next(10, 50) + 1; break;  // integer centre
    }
    // Division truncates towards zero, so for a box reaching far off the surface -139 / 2 gives
    // -69, not -70.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Kinds 0 to 3 take one random number and the others two, so the first ray's kind also decides
    // which numbers the second ray and the pen receive.
    auto rayEnd = [&](int kind, int& x, int& y) {
        switch (kind) {
            case 0: x = cx + r.Next(1, 200), y = cy; break;   // along the x axis
            case 1: x = cx - r.Next(1, 200), y = cy; break;
            case 2: x = cx, y = cy - r.Next(1, 200); break;   // along the y axis
            case 3: x = cx, y = cy + r.Next(1, 200); break;
            default: x = cx + r.Next(-200, 200), y = cy + r.Next(-200, 200); break;
        }
    };
    int x3, y3, x4, y4;
    rayEnd(r.Next(0, 7), x3, y3);
    rayEnd(r.Next(0, 7), x4, y4);
    c.Brush()->SetColor(clRed);
    switch (r.Next(0, 2)) {
        case 0: c.Pen()->SetStyle(psClear); break;
        case 1: c.Pen()->SetWidth(3); c.Pen()->SetColor(clBlue); break;
        default: c.Pen()->SetColor(clBlack); break;
    }
    // The last two points only give directions from the centre and need not lie on the ellipse.
    c.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
    return Checksum(b);
}

// Entry k belongs to DrawCase(k), so the order matters. A value may repeat, since cases that leave
// the same pixels have the same sum.
const std::vector<uint64_t> kPinned = {
    0x1bddb5ecd0a8f85aull,
    0x1549abe733b08be3ull,
    0xb7a8c611757eba83ull,
    0x8d55517112dbb583ull,
    0xe330849070dc1983ull,
    0xf297c0898193bce7ull,
    0x558ab8a68eda8683ull,
    0x6e084fc734decd83ull,
    0xc5469d3793c4e6ebull,
    0x02de25fc457a5731ull,
    0x62e066bbd0a7e383ull,
    0xdd584b3f0e8d5d83ull,
    0x704b0d6eaa77a340ull,
    0xcb5b19f050216483ull,
    0x9642d92451cac6b9ull,
    0x9fd240cc0bc8373dull,
    0xc8b20b47c0f6ec83ull,
    0x46d9a719cffa4a6cull,
    0x79cdb554669ce531ull,
    0xa6e2c511ba36c0a8ull,
    0x36d9e52c730cca96ull,
    0xbd8281d330abe3b3ull,
    0xd336fc141069f883ull,
    0x167446915ab34d34ull,
    0x6b961a8b48b68c41ull,
    0xb94ab4f97fc49583ull,
    0x347c7fad5c0940b5ull,
    0xd1170b199dc12497ull,
    0x43855b8b180a72e5ull,
    0xd1db5d7bdab35c83ull,
    0xd088ad4a03a9bd83ull,
    0xef2272cde2c5c483ull,
    0x53c7cfab6c615bb7ull,
    0x9d6286c6730bbf9eull,
    0xc19f91e0e09b3183ull,
    0x0e15618717c649f1ull,
    0xf798aff15de16031ull,
    0xaf62c67b98779a83ull,
    0xe2e96cb6a9a922afull,
    0x08e9fc4073983e87ull,
    0x8f43e7f313ccc37aull,
    0xb0c88e6fcfaa1683ull,
    0xbb8567097dacde83ull,
    0xec465d33f4587883ull,
    0x23ac41140c740b83ull,
    0xd3b698a04a276effull,
    0xbabcb1efd1605d83ull,
    0x4097127766525adbull,
    0xd9db4d33861a24faull,
    0xaf62c67b98779a83ull,
    0x89d88bb30e5fa227ull,
    0x191d44778b176283ull,
    0xe7bd8ba70e97bbc7ull,
    0xdb3c50e0d7413123ull,
    0x5258b1deed501083ull,
    0x9a21afd8a294e408ull,
    0xf914a3acc58dc585ull,
    0x9846b3f6e24b1b5cull,
    0xd1db5d7bdab35c83ull,
    0x49300ff64f02c183ull,
    0xc050d0be76b8767aull,
    0x702763885895e483ull,
    0x2f20204de7ff174cull,
    0x5e632f37d8ce26b4ull,
    0xcadb3d713bd61183ull,
    0xd1db5d7bdab35c83ull,
    0xd1db5d7bdab35c83ull,
    0x3184d8f151f96ae0ull,
    0x05f8ad12785c8d83ull,
    0x2e0372c20add5424ull,
    0xe666358572725343ull,
    0x0ce63b1526fd32eeull,
    0xe7c0670f89a37183ull,
    0x76c422bd997f2c64ull,
    0xdf7ea8530a0cef0bull,
    0x74a7897bad68763cull,
    0xd1db5d7bdab35c83ull,
    0x06ea617047776783ull,
    0x7443819ca2396270ull,
    0x1834c49891437983ull,
    0x4fc026d9ea54f6fcull,
    0xa9e44e299707db3cull,
    0xd1db5d7bdab35c83ull,
    0xef566669a402a518ull,
    0xd38b8874d6696783ull,
    0xcdf2a6c76eda7183ull,
    0xd1db5d7bdab35c83ull,
    0xafc983aa139e8e83ull,
    0x1ba621002ff2c3a4ull,
    0xfffef338f7fb60c7ull,
    0x7c206d85f14b2732ull,
    0xfd88b9e7c5b24283ull,
    0x03353bdfaa01dfb0ull,
    0xd02cfec6e183b919ull,
    0x1aabbbd46fb56510ull,
    0x4c55eb91bad0b476ull,
};

TEST(PiePixels, SlicesKeepTheirPixels) {
    constexpr int kCases = 96;
    // Fatal, because the loop indexes the table unchecked; the comparisons after it are not, so
    // one run reports every case that differs.
    ASSERT_EQ(kPinned.size(), static_cast<size_t>(kCases));
    for (int k = 0; k < kCases; ++k) EXPECT_EQ(DrawCase(k), kPinned[k]) << "case " << k;
}

}  // namespace
