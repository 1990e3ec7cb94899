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

namespace {
// A 5 x 7 picture: a colour gradient with one black and one white cell.
struct Planes : ColourPlanes {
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
    EXPECT_EQ(static_cast<uint8_t>(jpg[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(jpg[1]), 0xD8);
    TBitmap jpeg;
    DecodeJpeg(Bytes(jpg), jpeg);   // libjpeg; lossy, so only near
    ASSERT_EQ(jpeg.Width(), 7);
    ASSERT_EQ(jpeg.Height(), 5);
    const uint8_t* last = jpeg.ScanLine(4);
    EXPECT_GT(last[kPixelBytes * 6] + last[kPixelBytes * 6 + 1] + last[kPixelBytes * 6 + 2], 3 * 150);   // the white corner stays light
}

TEST(PictureSaves, ReadOnlyTargetIsReportedAndKept) {
    PictureTestDir dir;
    Planes p;
    const auto bmp = PlanesToBitmap(p);
    using Save = bool (*)(const TBitmap&, const String&, String*);
    const Save png = [](const TBitmap& b, const String& f, String* m) { return SavePicturePng(b, f, m); };
    for (Save save : {Save(SavePictureJpeg), png, Save(SavePictureBmp)}) {
        const String path = dir / "locked.pic";
        PictureTestDir::Write(path, "previous");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        String message;
        EXPECT_FALSE(save(*bmp, path, &message));
        EXPECT_NE(message.find("\"" + path + "\""), String::npos) << message;
        EXPECT_EQ(PictureTestDir::Read(path), "previous");
        ::chmod(path.c_str(), 0644);
        message.clear();
        EXPECT_FALSE(save(*bmp, dir / "no/such/folder/x", &message));
        EXPECT_NE(message.find("no/such/folder/x"), String::npos);
    }
}

// A PNG save streams its rows with their percent, up to 100 %; given up midway it leaves the
// previous file as it was and no temporary file.
TEST(PictureSaves, APngSaveReportsItsRowsAndAnAbortLeavesNoTrace) {
    PictureTestDir dir;
    TBitmap picture(64, 200);
    const String path = dir / "pic.png";
    std::vector<int> shown;
    WorkProgress progress;
    progress.OnProgress = [&](int pct) { shown.push_back(pct); };
    String message;
    ASSERT_TRUE(SavePicturePng(picture, path, &message, progress)) << message;
    EXPECT_EQ(Bytes(PictureTestDir::Read(path)), EncodePng(picture));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    PictureTestDir::Write(path, "previous picture");
    int asked = 0;
    progress.Aborted = [&] { return ++asked == 100; };
    EXPECT_FALSE(SavePicturePng(picture, path, &message, progress));
    EXPECT_EQ(asked, 100);
    EXPECT_NE(message.find("cancelled"), String::npos) << message;
    EXPECT_EQ(PictureTestDir::Read(path), "previous picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / ""), std::filesystem::directory_iterator()), 1);
}
