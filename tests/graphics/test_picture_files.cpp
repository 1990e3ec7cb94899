// Files written by the pictures: BMP byte layout, PNG and JPEG decoded by the libraries
// themselves, and damaged input raising instead of ending the process.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

extern "C" {
#include <jpeglib.h>
}

#include "PixelHelpers.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Png.h"

namespace fs = std::filesystem;

namespace {

// Saves small bitmaps as BMP, PNG and JPEG and checks them by raw bytes, by calling libpng and
// libjpeg directly, and by loading the data back. Each test works in its own temporary directory,
// made in SetUp and removed in TearDown. Outside the BMP layout test the pictures start from
// Quadrants, so a decoded pixel can be compared with a source of known colours. The damage tests
// cut or alter encoded bytes and tolerate no exception but the format's own.
class PictureFiles : public ::testing::Test {
protected:
    fs::path Dir;
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("wt_gfx_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    // Only joins names and creates nothing, so a name inside a folder that does not exist serves
    // as the target of a failing write.
    String Path(const char* name) const { return (Dir / name).string(); }
};

// A picture with distinct flat areas, so JPEG error stays small inside them.
std::unique_ptr<TBitmap> Quadrants(int w, int h) {
    auto b = std::make_unique<TBitmap>(w, h);
    TCanvas& c = *b->Canvas();
    const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
    for (int i = 0; i < 4; ++i) {
        c.Brush()->SetColor(colours[i]);
        // Multiplying before halving leaves no gap at odd sizes: for w = 3 the right half ends at
        // 2 * 3 / 2 = 3, while 2 * (3 / 2) would stop at 2 and miss a column.
        c.FillRect({(i % 2) * w / 2, (i / 2) * h / 2, (i % 2 + 1) * w / 2, (i / 2 + 1) * h / 2});
    }
    return b;
}

TBytes ReadFile(const String& path) {
    std::ifstream f(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
}

// Does no bounds check, so the caller must know that four bytes exist here. The top byte is
// widened first because 128 or more shifted by 24 does not fit a signed int.
uint32_t Le32(const TBytes& d, size_t at) { return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24); }

TEST_F(PictureFiles, BmpHasThePlatformLayout) {
    TBitmap b(3, 2);
    b.Canvas()->SetPixel(0, 0, RGB(1, 2, 3));     // top-left
    b.Canvas()->SetPixel(2, 1, RGB(10, 20, 30));  // bottom-right
    b.SaveToFile(Path("a.bmp"));
    const TBytes d = ReadFile(Path("a.bmp"));
    // Headers of 14 + 40 bytes, then two rows of 9 bytes padded to 12. The check is fatal because
    // everything below indexes into the buffer.
    ASSERT_EQ(d.size(), 54u + 2 * 12);
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(Le32(d, 2), 78u);   // file size
    EXPECT_EQ(Le32(d, 10), 54u);  // offset of the pixels
    EXPECT_EQ(Le32(d, 14), 40u);  // header size
    EXPECT_EQ(Le32(d, 18), 3u);
    EXPECT_EQ(Le32(d, 22), 2u);   // positive: bottom-up rows
    EXPECT_EQ(d[26] | (d[27] << 8), 1);
    EXPECT_EQ(d[28] | (d[29] << 8), 24);
    EXPECT_EQ(Le32(d, 30), 0u);   // uncompressed
    EXPECT_EQ(Le32(d, 34), 24u);  // image size: 2 rows of 12 bytes
    // First stored row is the bottom one: its last pixel B, G, R, then 3 padding bytes.
    EXPECT_EQ(d[54 + 6], 30);
    EXPECT_EQ(d[54 + 7], 20);
    EXPECT_EQ(d[54 + 8], 10);
    EXPECT_EQ(d[54 + 9] | d[54 + 10] | d[54 + 11], 0);
    // The second stored row starts at 54 + 12 = 66 and is the top one, so it opens with pixel (0,
    // 0).
    EXPECT_EQ(d[66], 3);
    EXPECT_EQ(d[67], 2);
    EXPECT_EQ(d[68], 1);

    TBitmap back;
    back.LoadFromFile(Path("a.bmp"));
    EXPECT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.PixelColor(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(back.PixelColor(2, 1), RGB(10, 20, 30));
}

TEST_F(PictureFiles, BmpLowerDepthsFollowThePixelFormat) {
    auto bp = Quadrants(8, 4);
    TBitmap& b = *bp;
    b.SetPixelFormat(pf8bit);
    TBytes d = b.SaveToBytes();
    EXPECT_EQ(d[28], 8);
    TBitmap back;
    back.LoadFromBytes(d);
    EXPECT_EQ(back.PixelColor(0, 0), clRed);  // a palette colour survives exactly
    b.SetMonochrome(true);
    d = b.SaveToBytes();
    EXPECT_EQ(d[28], 1);
    back.LoadFromBytes(d);
    EXPECT_TRUE(back.GetMonochrome());
}

TEST_F(PictureFiles, DamagedBmpRaisesAtEveryLength) {
    // The file has 54 + 3 * 16 = 102 bytes, as a row of 15 pads to 16. The longest cut, 101 bytes,
    // lacks just one padding byte and must still raise.
    const TBytes good = Quadrants(5, 3)->SaveToBytes();
    for (size_t n = 0; n < good.size(); ++n) {
        TBitmap b;
        EXPECT_THROW(b.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), EInvalidGraphic)
            << "length " << n;
    }
    TBytes huge = good;
    // The width's fourth byte stays 0, so the value is a positive 16,777,215 while only 48 bytes
    // of pixels follow.
    huge[18] = huge[19] = huge[20] = 0xFF;  // width 16M
    TBitmap b;
    EXPECT_THROW(b.LoadFromBytes(huge), EInvalidGraphic);
}

TEST_F(PictureFiles, BitmapResizeKeepsWhatFitsAndAddsWhite) {
    auto bp = Quadrants(4, 4);
    TBitmap& b = *bp;
    b.SetWidth(6);
    EXPECT_EQ(b.PixelColor(0, 0), clRed);
    EXPECT_EQ(b.PixelColor(5, 0), clWhite);
    b.SetHeight(1);
    EXPECT_EQ(b.GetHeight(), 1);
    EXPECT_EQ(b.RowStride(), 6 * kPixelBytes);  // whole pixels, no padding
    EXPECT_THROW(b.ScanLine(1), EInvalidArgument);
    TBitmap fresh(2, 2);
    EXPECT_EQ(fresh.PixelColor(1, 1), clWhite);
}

// The PNG as libpng reads it back: RGB rows, top first.
std::vector<uint8_t> DecodeWithLibpng(const String& path, int& w, int& h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // On failure w and h keep the caller's zeros, so its size assertions stop the test before the
    // empty vector is indexed.
    if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
    // Set after the header is read, because that call fills in the file's own format; this value
    // makes libpng convert to three bytes a pixel.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    // A stride of 0 asks for tightly packed rows, which the caller's (y * w + x) * 3 relies on.
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
    w = static_cast<int>(img.width);
    h = static_cast<int>(img.height);
    return px;
}

TEST_F(PictureFiles, PngDecodesExactlyWithLibpng) {
    auto bp = Quadrants(3, 4);
    TBitmap& b = *bp;  // 3 wide: rows are padded in memory, not in the file
    b.Canvas()->SetPixel(0, 0, RGB(255, 0, 0));
    SavePngToFile(b, Path("a.png"), 9);
    int w = 0, h = 0;
    const auto px = DecodeWithLibpng(Path("a.png"), w, h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = b.PixelColor(x, y);
            const uint8_t* p = &px[static_cast<size_t>(y * w + x) * 3];
            EXPECT_EQ(RGB(p[0], p[1], p[2]), c) << x << "," << y;
        }
    EXPECT_FALSE(PngLibraryVersion().empty());
    // And through the picture classes.
    TPicture pic;
    pic.LoadFromFile(Path("a.png"));
    EXPECT_EQ(pic.Width(), 3);
    // Has to come before the Bitmap() call below, which drops the loaded PNG.
    EXPECT_EQ(pic.GetGraphic()->ToBitmap()->PixelColor(0, 0), clRed);
    // Asking a non-bitmap picture for its bitmap replaces it with an empty one, as on the platform.
    EXPECT_TRUE(pic.Bitmap()->Empty());
}

TEST_F(PictureFiles, PngWriteFailureRaisesAndLeavesNoFile) {
    auto bp = Quadrants(4, 4);
    TBitmap& b = *bp;
    const String target = Path("missing-folder/a.png");
    EXPECT_THROW(SavePngToFile(b, target), EFCreateError);
    EXPECT_FALSE(fs::exists(target));
    // A sink that fails mid-way: the encoder stops with the sink's error.
    int calls = 0;
    // The first chunk is accepted and the second refused, so the error arises with encoding under
    // way. It must come out as EWriteError, not turned into EPNG.
    EXPECT_THROW(EncodePng(b, 9, [&](const uint8_t*, size_t) {
                     if (++calls == 2) throw EWriteError("Stream write error");
                 }),
                 EWriteError);
    EXPECT_THROW(EncodePng(TBitmap(), 9), EPNG);
    TPngImage p;
    // A complete eight-byte signature and two bytes more, so the failure comes after the signature
    // is recognised.
    EXPECT_THROW(p.LoadFromBytes(TBytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}), EPNG);
}

// Every cut of a PNG file and a sweep of damaged bytes raise or decode; none ends the
// process or leaks (the library jumps out of the decoder on errors).
TEST_F(PictureFiles, DamagedPngRaisesAtEveryLength) {
    auto bp = Quadrants(9, 7);
    const TBytes good = EncodePng(*bp, 9);
    for (size_t n = 0; n < good.size(); ++n) {
        TPngImage p;
        EXPECT_THROW(p.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), EPNG)
            << "length " << n;
    }
    for (size_t at = 8; at < good.size(); ++at) {
        TBytes bad = good;
        bad[at] ^= 0x5A;
        TPngImage p;
        // Decoding and EPNG both pass; an exception of another type escapes and fails the test.
        try {
            p.LoadFromBytes(bad);
        } catch (const EPNG&) {
        }
    }
}

// Progressive starts as true, so the check for a non-progressive file cannot pass on a result that
// was never filled in. Pixels holds packed rows of W * Components bytes, top first.
struct JpegInfo {
    int W = 0, H = 0, Components = 0;
    bool Progressive = true;
    std::vector<uint8_t> Pixels;
};

// Only for data expected to be sound: jpeg_std_error installs the default handler, which prints
// the message and exits the process. The bytes are read in place, so data must stay alive until
// decoding ends.
JpegInfo DecodeWithLibjpeg(const TBytes& data) {
    JpegInfo out;
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), data.size());
    jpeg_read_header(&info, TRUE);
    out.Progressive = jpeg_has_multiple_scans(&info);
    jpeg_start_decompress(&info);
    out.W = static_cast<int>(info.output_width);
    out.H = static_cast<int>(info.output_height);
    out.Components = info.output_components;
    out.Pixels.resize(static_cast<size_t>(out.W) * out.H * out.Components);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and gives the next
    // row's offset. Every row must be read before jpeg_finish_decompress.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Pixels.data() + static_cast<size_t>(info.output_scanline) * out.W * out.Components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

TEST_F(PictureFiles, JpegDecodesWithLibjpegWithinTolerance) {
    auto bp = Quadrants(32, 16);
    TBitmap& b = *bp;
    TJPEGImage j;
    j.SetCompressionQuality(90);
    j.Assign(&b);
    j.SaveToFile(Path("a.jpg"));
    const JpegInfo d = DecodeWithLibjpeg(ReadFile(Path("a.jpg")));
    EXPECT_EQ(d.W, 32);
    EXPECT_EQ(d.H, 16);
    EXPECT_EQ(d.Components, 3);
    EXPECT_FALSE(d.Progressive);
    // Centres of the flat areas.
    for (auto [x, y] : {std::pair{4, 4}, {28, 4}, {4, 12}, {28, 12}}) {
        // Each point lies 12 columns from the seam at x = 16 and 4 rows from the one at y = 8,
        // away from the edges where JPEG error gathers.
        const TColor c = b.PixelColor(x, y);
        const uint8_t* p = &d.Pixels[static_cast<size_t>(y * 32 + x) * 3];
        EXPECT_NEAR(p[0], GetRValue(c), 12) << x << "," << y;
        EXPECT_NEAR(p[1], GetGValue(c), 12);
        EXPECT_NEAR(p[2], GetBValue(c), 12);
    }
}

TEST_F(PictureFiles, JpegGrayscaleAndQualityAreHonoured) {
    auto bp = Quadrants(64, 64);
    TBitmap& b = *bp;
    // Scatters one pixel into each column, for example i = 10 at row 70 % 64 = 6 with red 40. Such
    // fine detail is what the quality setting keeps or discards, so the sizes differ.
    for (int i = 0; i < 64; ++i) b.Canvas()->SetPixel(i, (i * 7) % 64, RGB(static_cast<uint8_t>(i * 4), 0, 0));
    TJPEGImage lo, hi, grey;
    lo.SetCompressionQuality(10);
    hi.SetCompressionQuality(95);
    grey.SetGrayscale(true);
    for (TJPEGImage* j : {&lo, &hi, &grey}) j->Assign(&b);
    EXPECT_LT(lo.SaveToBytes().size(), hi.SaveToBytes().size());
    EXPECT_EQ(DecodeWithLibjpeg(grey.SaveToBytes()).Components, 1);
    // Settings changed after Assign apply when the picture is saved.
    TJPEGImage later;
    later.Assign(&b);
    // Saving once before the change also shows that the first encoding is not simply handed out
    // again.
    const size_t before = later.SaveToBytes().size();
    later.SetCompressionQuality(5);
    EXPECT_LT(later.SaveToBytes().size(), before);
}

TEST_F(PictureFiles, DamagedJpegRaises) {
    auto bp = Quadrants(16, 16);
    TBitmap& b = *bp;
    const TBytes good = EncodeJpeg(b, 75, false, false);
    // One object takes every input in turn, so a failed load must leave it able to load the good
    // data at the end.
    TJPEGImage j;
    EXPECT_THROW(j.LoadFromBytes(TBytes(good.begin(), good.begin() + 20)), EJPEG);
    EXPECT_THROW(j.LoadFromBytes(TBytes{1, 2, 3}), EJPEG);
    EXPECT_THROW(j.LoadFromBytes(TBytes()), EJPEG);
    j.LoadFromBytes(good);
    EXPECT_EQ(j.Width(), 16);
}

// Unlike a PNG, a cut JPEG may decode, since libjpeg treats an early end of data as a warning and
// fills in the rest. No exception is demanded, then; what must not happen is the default handler's
// exit.
TEST_F(PictureFiles, DamagedJpegNeverEndsTheProcess) {
    auto bp = Quadrants(24, 16);
    const TBytes good = EncodeJpeg(*bp, 75, false, false);
    for (size_t n = 0; n < good.size(); ++n) {
        TJPEGImage j;
        try {
            j.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        } catch (const EJPEG&) {
        }
    }
    for (size_t at = 2; at < good.size(); ++at) {
        TBytes bad = good;
        bad[at] ^= 0x5A;
        TJPEGImage j;
        try {
            j.LoadFromBytes(bad);
        } catch (const EJPEG&) {
        }
    }
}

TEST_F(PictureFiles, PictureLoadsByExtension) {
    auto bp = Quadrants(4, 4);
    TBitmap& b = *bp;
    b.SaveToFile(Path("p.bmp"));
    SavePngToFile(b, Path("p.png"));
    TJPEGImage j;
    j.Assign(&b);
    j.SaveToFile(Path("p.jpeg"));
    TPicture pic;
    pic.LoadFromFile(Path("p.bmp"));
    EXPECT_EQ(pic.GetGraphic()->ClassName(), "TBitmap");
    pic.LoadFromFile(Path("p.png"));
    EXPECT_EQ(pic.GetGraphic()->ClassName(), "TPngImage");
    pic.LoadFromFile(Path("p.jpeg"));
    EXPECT_EQ(pic.GetGraphic()->ClassName(), "TJPEGImage");
    EXPECT_EQ(pic.Width(), 4);
    // Neither this file nor the next exists, so the differing exceptions show that the extension
    // is judged before the file is opened.
    EXPECT_THROW(pic.LoadFromFile(Path("p.xyz")), EInvalidGraphic);
    EXPECT_THROW(pic.LoadFromFile(Path("none.bmp")), EFOpenError);
}

}  // namespace
