// Rectangles and pie slices keep their pixels under every pen, brush, pen mode and clip: each
// case draws a few shapes of one style over a coloured ground and is pinned by a checksum taken
// on the general span-row road. A faster road for some styles must give the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/graphics/PixelHelpers.h"
#include "tests/support/TestRandom.h"

namespace {

// A case number is turned into a picture and the picture into a checksum, which must equal the
// entry at the same place in a table. The number seeds a generator, and clip, style, boxes and pie
// directions are all taken from that one generator in turn. Every draw therefore moves the ones
// after it: adding, dropping or reordering a call of Next, or changing its range, alters the
// pictures and makes the pinned tables useless. The ground is painted before any clip or style is
// set, then four shapes go over it.
enum class TShape { Rectangle, Pie };

// A box anywhere from tiny to far beyond the surface (the surface is 96 x 64).
TRect RandomBox(TLcg& r) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    switch (r.Next(0, 4)) {
        // The commas are operators, so the calls of Next run left to right, and x1 and y1 are set
        // before x2 and y2 use them. A box can lie wholly outside: x1 = -10 with a width of 1 ends
        // at -9.
        case 0: x1 = r.Next(-10, 90), y1 = r.Next(-10, 60), x2 = x1 + r.Next(1, 40), y2 = y1 + r.Next(1, 30); break;
        // One to three pixels a side: a thin outline covers a 2 x 2 box entirely and leaves one
        // pixel of fill in a 3 x 3 one.
        case 1: x1 = r.Next(0, 95), y1 = r.Next(0, 63), x2 = x1 + r.Next(1, 3), y2 = y1 + r.Next(1, 3); break;
        // The box covers the whole surface, so its sides show only where they fall on or close to
        // the border.
        case 2: x1 = r.Next(-400, 0), y1 = r.Next(-400, 0), x2 = r.Next(96, 500), y2 = r.Next(64, 500); break;
        // The corners are picked independently, so x1 may be above x2, or equal to it, which
        // leaves the box no width.
        case 3: x1 = r.Next(0, 90), y1 = r.Next(0, 60), x2 = r.Next(0, 90), y2 = r.Next(0, 60); break;  // either way round
        // Each side falls at most 3 pixels to either side of a surface edge: x2 from 93 to 99
        // around 96, y2 from 61 to 67 around 64.
        default: x1 = r.Next(-3, 3), y1 = r.Next(-3, 3), x2 = r.Next(93, 99), y2 = r.Next(61, 67); break;  // at the edges
    }
    return {x1, y1, x2, y2};
}

// Sets pen, mode, brush and background once for all the shapes of a case. The count of draws is
// not constant, since only the wide pen takes an extra one for its width, so a change to one pen
// choice moves everything picked after it.
void Style(TCanvas& c, TLcg& r) {
    TPen& pen = *c.Pen();
    pen.SetColor(clBlue);
    switch (r.Next(0, 5)) {
        case 0: pen.SetStyle(psClear); break;
        case 1: pen.SetWidth(r.Next(2, 4)); break;
        case 2: pen.SetStyle(psDot); break;
        // An inside frame pen keeps its full width within the box, where an ordinary wide pen is
        // centred on the edge and reaches outside.
        case 3: pen.SetWidth(3), pen.SetStyle(psInsideFrame); break;
        default: break;  // thin and solid, the chart's usual pen
    }
    // Repeated entries are weights: half the draws give pmCopy. The other modes mix with the
    // pixels below, so they also depend on the ground and on earlier shapes.
    static const TPenMode kModes[] = {pmCopy, pmCopy, pmCopy, pmXor, pmNot, pmMerge};
    pen.SetMode(kModes[r.Next(0, 5)]);
    TBrush& brush = *c.Brush();
    // The colour goes before the style because setting a colour turns a clear brush solid; the
    // other way round, bsClear would be lost.
    brush.SetColor(r.Next(0, 1) ? clRed : clLime);
    static const TBrushStyle kBrushes[] = {bsSolid, bsSolid, bsSolid, bsClear, bsDiagCross, bsHorizontal};
    brush.SetStyle(kBrushes[r.Next(0, 5)]);
    // Dash gaps and hatch gaps in the back colour or left alone.
    if (r.Next(0, 1)) {
        c.SetBkMode(OPAQUE);
        c.SetBkColor(clYellow);
    } else {
        c.SetBkMode(TRANSPARENT);
    }
}

// Needs to run after the ground is painted, or the ground would be cut as well. One draw in four
// leaves the canvas without a clip.
void Clip(TCanvas& c, TLcg& r) {
    switch (r.Next(0, 3)) {
        case 0: break;
        // Left is at most 40 and right at least 50, top at most 30 and bottom at least 34, so this
        // clip is never empty. Braces make the four draws run left to right.
        case 1: c.IntersectClipRect(TRect{r.Next(0, 40), r.Next(0, 30), r.Next(50, 96), r.Next(34, 64)}); break;
        case 2: {  // a ring: several spans a row
            // At row 32 the hole takes roughly columns 30 to 65 out of 4 to 91, which leaves a
            // span on each side; rows above the hole keep a single span.
            const TRegion ring = TRegion::Combine(TRegion::FromEllipse(TRect{4, 2, 92, 62}),
                                                  TRegion::FromEllipse(TRect{30, 20, 66, 44}), RGN_DIFF);
            c.SelectClipRgn(&ring);
            break;
        }
        default: {  // one band a row, as a 3-D clip gives
            // All three sides slope, so the span's ends move as the rows go down.
            std::vector<TPoint> tri{{0, 0}, {95, 10}, {20, 63}};
            const TRegion rgn = TRegion::FromPolygon(tri);
            c.SelectClipRgn(&rgn);
            break;
        }
    }
}

uint64_t DrawCase(TShape shape, int k) {
    // Each case has its own generator, so its picture does not depend on the cases before it. The
    // product wraps at 32 bits, as unsigned arithmetic does: case 2 gives 198677742, plus 5 for
    // rectangles or 99 for pies, so the same number means different clips and styles for the two
    // shapes.
    TLcg r{static_cast<uint32_t>(k) * 2246822519u + (shape == TShape::Pie ? 99u : 5u)};
    TBitmap b;
    b.SetSize(96, 64);
    TCanvas& c = *b.Canvas();
    // A ground with every pixel different along a row, so raster operations show.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) c.SetPixel(x, y, RGB(x * 2, y * 3, (x + y) & 0xFF));
    // Clip draws from the generator before Style, and both before the first box; swapping the two
    // calls would change the cases.
    Clip(c, r);
    Style(c, r);
    // The four shapes share one clip and style and may overlap, so a later one can also act on the
    // pixels of an earlier one.
    for (int n = 0; n < 4; ++n) {
        const TRect box = RandomBox(r);
        if (shape == TShape::Rectangle) {
            c.Rectangle(box);
        } else {
            // The points only give directions from the centre, so they need not lie on the
            // ellipse. Halving rounds towards zero: sides at -10 and 5 give a centre of -2.
            const int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
            // Drawn last to first, the order the pinned sums were taken in.
            const int y4 = cy + r.Next(-60, 60), x4 = cx + r.Next(-60, 60);
            // Named locals settle the order y4, x4, y3, x3. Draws written straight into the call
            // below would run in an order the language leaves to the compiler.
            const int y3 = cy + r.Next(-60, 60), x3 = cx + r.Next(-60, 60);
            c.Pie(box.Left, box.Top, box.Right, box.Bottom, x3, y3, x4, y4);
        }
    }
    return PictureChecksum(b);
}

// Writes sums in the form of the table rows below, so that the output can be pasted in. A row
// takes 22 characters and the closing zero, well within the 32 of buf.
std::string Listed(const std::vector<uint64_t>& v) {
    std::string s;
    char buf[32];
    for (uint64_t x : v) {
        snprintf(buf, sizeof buf, "0x%016llxull,", static_cast<unsigned long long>(x));
        s += buf;
        s += '\n';
    }
    return s;
}

// Draws all cases before comparing any, so that a table of the wrong length, even an empty one,
// prints the complete list of new sums.
void ExpectPinned(TShape shape, const std::vector<uint64_t>& pinned) {
    constexpr int kCases = 120;
    std::vector<uint64_t> got;
    for (int k = 0; k < kCases; ++k) got.push_back(DrawCase(shape, k));
    // A failed ASSERT leaves the function here, which keeps the loop below from reading past a
    // short table. That loop uses EXPECT, so one run names every case that differs.
    ASSERT_EQ(pinned.size(), got.size()) << Listed(got);
    for (int k = 0; k < kCases; ++k) EXPECT_EQ(got[size_t(k)], pinned[size_t(k)]) << "case " << k;
}

// Entry k belongs to case k, so rows must not be sorted or thinned out. Equal entries are no
// mistake: a case with psClear and bsClear draws nothing, and its sum is that of the bare ground
// wherever its boxes lie.
const std::vector<uint64_t> kRectangles = {
    0xaff2fde3490370ffull,
    0x329e482e28d7e631ull,
    0x72f5c0370580f74full,
    0x94ede6d66791f753ull,
    0x92ce75ea277395d6ull,
    0xc74de3a84f91e00eull,
    0x193dc23ac1ab396eull,
    0xacb9cfd1fed20c83ull,
    0xee633733a8fa1a0bull,
    0xacb9cfd1fed20c83ull,
    0xb6913ee8dc36422aull,
    0xa214bc38d95534dbull,
    0xef31aacf71238d35ull,
    0x800c066faae0a146ull,
    0xc9e54a9b3b170d54ull,
    0xacb9cfd1fed20c83ull,
    0x75787d463682602full,
    0x2a4fb2de49bbce2bull,
    0xd8650c96f8b2dd9bull,
    0x3cca63fcfed770b9ull,
    0x2a8f3bec2de8090aull,
    0x33a1c521af2517b5ull,
    0x7667c3101d291bc2ull,
    0xaffedff76214adf2ull,
    0xb0aa33834c719d97ull,
    0x390708269bdacd80ull,
    0xf9884d3b66f6e7ffull,
    0xda43b1f3c7eb44ebull,
    0xacb9cfd1fed20c83ull,
    0x25eafbeedc0d7303ull,
    0x4e5c8209913a8435ull,
    0x46e835d83102630cull,
    0xadfa3fed9999dd94ull,
    0x9a8079ec04ab8a15ull,
    0x152a30ae2c36cef3ull,
    0x23608f073c267db4ull,
    0xacb9cfd1fed20c83ull,
    0x5b643d1785e164ecull,
    0xcaed0e742a3cc5a6ull,
    0x6552085f5b5e6771ull,
    0xbfae40006883d826ull,
    0x7c558ad056e5094eull,
    0x33db4d460151a946ull,
    0x4160c425b34c3714ull,
    0x5394f01cfc20cc4aull,
    0x939baaaaa0671684ull,
    0xe029735de237fc02ull,
    0x6e78dabe2ed58dbcull,
    0xf915b6c212a4639aull,
    0x9a6334e0d60eb73aull,
    0x0bc98384a1a24d76ull,
    0x01c7f061b3004edaull,
    0xd3e22f89d11f1d76ull,
    0xb32a7e7ad968938bull,
    0xbc0900029587d8b3ull,
    0x220044f408f48f72ull,
    0x7b353c75cc431833ull,
    0x3678ff2b13c69e69ull,
    0xafc2ab259de96b03ull,
    0xccccf473d5284347ull,
    0xfae67d97b4cc02f7ull,
    0x70e3fa2dd3588e87ull,
    0x9b1ec421a1429243ull,
    0x11847cb067577d77ull,
    0xfdae3d392f6f0809ull,
    0x7ddf84e3645b4797ull,
    0x268d6ec84a97f7f1ull,
    0x14b33d717a5e95d7ull,
    0x99d4742dfbb80b43ull,
    0x2c99802056e2af6eull,
    0x53087623f4394cc8ull,
    0x66075000faf202dfull,
    0x75bda9513ddfb703ull,
    0x58fd14ccc7d0a7b8ull,
    0x0ad0e98a6d0fb2c7ull,
    0x51ae5235119e44d0ull,
    0xeb76ff27a0ebe1a0ull,
    0xd48e2ddbf5a828aeull,
    0x9fddae1a17976eadull,
    0x61a41f61040d0b3dull,
    0x8fa7265eb7d9f5b8ull,
    0xe1c72239ffbc000dull,
    0xacb9cfd1fed20c83ull,
    0xf2106094674e9803ull,
    0x2b0b181dcd8de5c3ull,
    0x5b577c5ed967eb59ull,
    0x6f76a7ebbbf52292ull,
    0x7c2a443755950bdaull,
    0xb6a6720b4bf966c3ull,
    0x828dcec869a3cdecull,
    0xeba81ceb9b0cfa25ull,
    0x551b3a22e119106dull,
    0x23a4377a3a21cf6bull,
    0x87094756c7996808ull,
    0x685352888476f7fbull,
    0x5e43fea965a2e92full,
    0xacb9cfd1fed20c83ull,
    0xc55f27e4434fe5bbull,
    0xd88ea59cd7abea2bull,
    0xe12a32cfbe3548e8ull,
    0x5bcf8410e398a42full,
    0x2038eaacfd125874ull,
    0x432d141bed5662e3ull,
    0xacb9cfd1fed20c83ull,
    0x581cf1aa5048740full,
    0xd79dc01f52aaec2bull,
    0xa7d3d0ce285b3765ull,
    0xd251be546aae5bb6ull,
    0x334e0aa0cfef430cull,
    0x511500455b0b3057ull,
    0xc2de6d8c09a41eb7ull,
    0xacb9cfd1fed20c83ull,
    0xbba1809cb327a191ull,
    0xe7740480b0cf6c64ull,
    0x4e3e32750909b9f3ull,
    0x89b28041df9eda50ull,
    0x193ad0287d9d508bull,
    0xb26ced4a68350535ull,
    0x86a5bb78cd0a2ccbull,
    0xacb9cfd1fed20c83ull,
};
// Rows follow the same numbering, but from seeds of their own, so row k here and row k above do
// not share a clip, style or boxes.
const std::vector<uint64_t> kPies = {
    0x5f6ddf83284cc595ull,
    0xefc5a37b48eb2949ull,
    0x3caf614f560df9d9ull,
    0xbe2c7dda95ff1931ull,
    0x91d71043f4e0b534ull,
    0x500f21e11fccb5fbull,
    0x9a55a47161fcede6ull,
    0xc50aa846db89d5ccull,
    0x32d12e71a6d8a02full,
    0xb3116470bd7e98e4ull,
    0xbc76ae09b24fff31ull,
    0xa60f5d543fe73ca3ull,
    0x889656910ab2c892ull,
    0x43f8ee68941935a2ull,
    0x19be87b234c8b6dfull,
    0xdfc2599462390e33ull,
    0x1d70f848ab145ebeull,
    0x6356cc3c7dca5be8ull,
    0x3033295c3e48183eull,
    0x317562c2bf789dcfull,
    0x637e8f84d3e35e98ull,
    0x6ca1800f1c116dd3ull,
    0x260a36a8e2b1399eull,
    0x6afc43d8e3bf5eacull,
    0x05016aac21cd2e2dull,
    0x6bbbeba560e1e906ull,
    0xae026bdec0aaa277ull,
    0x5d5859e64905b693ull,
    0xe19dce0054c0c4c1ull,
    0x83d3e2b0d81b2fe0ull,
    0x2643858c54a391caull,
    0xa9aa8096a3735312ull,
    0x75d9206036239f01ull,
    0xb468c03937f6a01bull,
    0x5212d4b5731da589ull,
    0xdf7b61c321eacbaaull,
    0xb29b4dbe47364a61ull,
    0xbb21fbcd0c139fb6ull,
    0x77ecb16434a087baull,
    0xff46453c62eb5043ull,
    0x3b430b724383e89eull,
    0x8b0a568e3b06d718ull,
    0x11681036058571c0ull,
    0x1d0b5c352458c0c3ull,
    0x4c276304e89e226aull,
    0x98306f213d2b113full,
    0xd49b3bd0a304325aull,
    0x7783333a75192134ull,
    0x747679af5c71d2a8ull,
    0x64adb21237a9dc0bull,
    0x3ddb77e4cd13da0cull,
    0x5c9e377e22fa7867ull,
    0x21de091e9f113e83ull,
    0x763821a924e7cc4eull,
    0x2c4883387f9d7708ull,
    0x9e3cf3e7ba9f1da5ull,
    0xb05f7efdac7f83faull,
    0x04404f9738dbdae7ull,
    0x76e80dcfb2121b83ull,
    0x8d11bd66d7697c5eull,
    0x19eb2b76a6c81775ull,
    0xa76d7e8c0b1b9fb8ull,
    0x682c919923d04f8cull,
    0x3ca4351087645854ull,
    0x8da1438683a3845dull,
    0xa76d7e8c0b1b9fb8ull,
    0xf7a94430866cdbd7ull,
    0x8134608ae09a705cull,
    0xec251ba57eae61cbull,
    0xab4d69e66d1bd1c2ull,
    0x5f9129edec21f1bdull,
    0x29b9b4262b3f299cull,
    0x778758aae20b9aa2ull,
    0x02ccb1af24627a06ull,
    0xbbdc67d4fde9f020ull,
    0x6f0544721bc3239eull,
    0xdb0f6578d80c5a3eull,
    0x1a6233d67210db9full,
    0x51377d4f9ed1c0a9ull,
    0xf915b6c212a4639aull,
    0x422c40e994aa96b8ull,
    0x3cc294eee3ba6243ull,
    0xf55a5cd2ddbdb390ull,
    0x2c27ac9736f312a7ull,
    0x86a5bb78cd0a2ccbull,
    0xacb9cfd1fed20c83ull,
    0xd96c76279c22726full,
    0x6dd5e8efe33beb31ull,
    0xd0148696de57aaa2ull,
    0x0615728da44f5ff6ull,
    0xbaffc7d5ef462d18ull,
    0x9271dc66ad5c21ecull,
    0x5d73d1f13f1048c0ull,
    0xacb9cfd1fed20c83ull,
    0x09656b757f8b38e9ull,
    0xc1dd5d9e8e094e9bull,
    0xb1ee6c3d274c5aceull,
    0x8386416d730e8e13ull,
    0xad7ddca5bce5ecb8ull,
    0xeeace7bb572f648full,
    0x286577acfc1ef965ull,
    0xacb9cfd1fed20c83ull,
    0xa0b6976430f8beeaull,
    0xb22d0809da5d19f4ull,
    0x441e9c1bf5319670ull,
    0x323bdd07bd0f3eb9ull,
    0xe2e8911eac615490ull,
    0xe3367378d80b1728ull,
    0x5f36d061781f8628ull,
    0x8b15e31d4665f31dull,
    0xc3fcb2aee4d2bb71ull,
    0x5034afb45a1e2bccull,
    0xff03e701fdc5209dull,
    0xe266f01dd4dcde96ull,
    0x8361e8ca0d421080ull,
    0x0759a2066ac2b691ull,
    0x95779c3bb499d1b7ull,
    0xeff39fec840088e8ull,
    0xc95cdb7f4463c9abull,
    0x524a88f75ac4cf21ull,
};

TEST(ShapePixels, RectanglesKeepTheirPixels) { ExpectPinned(TShape::Rectangle, kRectangles); }
TEST(ShapePixels, PieSlicesKeepTheirPixels) { ExpectPinned(TShape::Pie, kPies); }

}  // namespace
