/*
 * Saves small pictures as JPEG, PNG and BMP and checks what lands on disk. Colour planes become a
 * bitmap through PlanesToBitmap, the save functions write it into a temporary folder, and the
 * files are decoded again and compared with the planes. Other tests make a save fail, or give a
 * helper the save and the expected bytes, to check messages, the kept old file and progress.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "app/output/PictureSaves.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Png.h"
#include "tests/simcore/PictureTestDir.h"
#include "tests/support/SaveProgress.h"

namespace {
// A 5 x 7 picture: a colour gradient with one black and one white cell.
struct Planes : ColourPlanes {
    // Red grows along a row (30 * 6 = 180 at most) and green down the rows (50 * 4 = 200 at most),
    // so both fit a byte and a flipped picture fails to match.
    Planes() : ColourPlanes(5, 7) {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 7; ++j) {
                R[i][j] = static_cast<uint8_t>(30 * j);
                G[i][j] = static_cast<uint8_t>(50 * i);
                B[i][j] = static_cast<uint8_t>(200);
            }
        R[0][0] = G[0][0] = B[0][0] = 0;
        R[4][6] = G[4][6] = B[4][6] = 255;
    }
};

TBytes Bytes(const String& s) { return TBytes(s.begin(), s.end()); }

// Bitmap pixels hold blue first, then green, then red, hence the offsets 0, 1 and 2. A wrong size
// ends only this helper, before any pixel is read; the calling test goes on.
void ExpectPixels(const TBitmap& bmp, const Planes& p, int tolerance) {
    ASSERT_EQ(bmp.Width(), 7);
    ASSERT_EQ(bmp.Height(), 5);
    for (int i = 0; i < 5; ++i) {
        const uint8_t* line = bmp.ScanLine(i);
        for (int j = 0; j < 7; ++j) {
            EXPECT_NEAR(line[kPixelBytes * j + 2], p.R[i][j], tolerance) << i << "," << j;
            EXPECT_NEAR(line[kPixelBytes * j + 1], p.G[i][j], tolerance) << i << "," << j;
            EXPECT_NEAR(line[kPixelBytes * j], p.B[i][j], tolerance) << i << "," << j;
        }
    }
}
}  // namespace

TEST(PictureSaves, PlanesBecomeTheBitmapRowZeroOnTop) {
    Planes p;
    ExpectPixels(*PlanesToBitmap(p), p, 0);
    // A 2 x 2 green plane no longer matches the 5 x 7 red and blue ones.
    p.G = UcharMatrix(2, 2);
    EXPECT_THROW(PlanesToBitmap(p), EInvalidArgument);
}

TEST(PictureSaves, FilesDecodeBackToThePicture) {
    PictureTestDir dir;
    Planes p;
    const auto bmp = PlanesToBitmap(p);
    String message;

    ASSERT_TRUE(SavePicturePng(*bmp, dir / "pic.png", &message)) << message;
    TBitmap png;
    DecodePng(Bytes(PictureTestDir::Read(dir / "pic.png")), png);   // libpng
    ExpectPixels(png, p, 0);

    ASSERT_TRUE(SavePictureBmp(*bmp, dir / "pic.bmp", &message)) << message;
    TBitmap back;
    back.LoadFromBytes(Bytes(PictureTestDir::Read(dir / "pic.bmp")));
    ExpectPixels(back, p, 0);

    ASSERT_TRUE(SavePictureJpeg(*bmp, dir / "pic.jpg", &message)) << message;
    const String jpg = PictureTestDir::Read(dir / "pic.jpg");
    ASSERT_GE(jpg.size(), 4u);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(static_cast<uint8_t>(jpg[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(jpg[1]), 0xD8);
    TBitmap jpeg;
    DecodeJpeg(Bytes(jpg), jpeg);   // libjpeg; lossy, so only near
    ASSERT_EQ(jpeg.Width(), 7);
    ASSERT_EQ(jpeg.Height(), 5);
    const uint8_t* last = jpeg.ScanLine(4);
    // The three channels must sum to more than 450 of a possible 765.
    EXPECT_GT(last[kPixelBytes * 6] + last[kPixelBytes * 6 + 1] + last[kPixelBytes * 6 + 2], 3 * 150);   // the white corner stays light
}

TEST(PictureSaves, ReadOnlyTargetIsReportedAndKept) {
    PictureTestDir dir;
    Planes p;
    const auto bmp = PlanesToBitmap(p);
    // A function pointer carries no default arguments, so the progress argument is passed
    // explicitly as {} in this loop.
    for (auto save : {SavePictureJpeg, SavePicturePng, SavePictureBmp}) {
        // The three formats share this file name, so the mode must return to writable before the
        // next round writes it again.
        const String path = dir / "locked.pic";
        PictureTestDir::Write(path, "previous");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        String message;
        EXPECT_FALSE(save(*bmp, path, &message, {}));
        EXPECT_NE(message.find("\"" + path + "\""), String::npos) << message;
        EXPECT_EQ(PictureTestDir::Read(path), "previous");
        ::chmod(path.c_str(), 0644);
        message.clear();
        EXPECT_FALSE(save(*bmp, dir / "no/such/folder/x", &message, {}));
        EXPECT_NE(message.find("no/such/folder/x"), String::npos);
    }
}

// Each save streams its rows with their percent; given up midway it leaves the previous file.
TEST(PictureSaves, ASaveReportsItsRowsAndAnAbortLeavesNoTrace) {
    TBitmap picture(64, 200);
    // x * 4 is at most 252, so it never runs into the y * 256 part and each pixel gets a value of
    // its own.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) SetPixelColorAt(picture.ScanLine(y) + kPixelBytes * x, uint32_t(x * 4 + y * 256));
    const TJPEGImage defaults;
    const auto bytes = [](const TBytes& b) { return String(b.begin(), b.end()); };
    using Save = bool (*)(const TBitmap&, const String&, String*, const WorkProgress&);
    // Whole is the expected file content, encoded in memory without the save functions; for JPEG
    // it uses the settings of a default TJPEGImage.
    const struct {
        const char* Name;
        Save Write;
        String Whole;
    } saves[] = {
        {"jpg", SavePictureJpeg,
         bytes(EncodeJpeg(picture, defaults.GetCompressionQuality(), defaults.GetGrayscale(),
                          defaults.GetPerformance() == jpBestSpeed))},
        {"png", SavePicturePng, bytes(EncodePng(picture))},
        {"bmp", SavePictureBmp, bytes(picture.SaveToBytes())},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.Name);
        PictureTestDir dir;
        const String path = dir / (String("pic.") + save.Name);
        ExpectProgressAndACleanAbort(path, save.Whole, 100, [&](String* message, const WorkProgress& progress) {
            return save.Write(picture, path, message, progress);
        });
    }
}
