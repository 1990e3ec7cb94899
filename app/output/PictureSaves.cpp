/*
 * Turns colour planes into a bitmap and writes bitmaps to disk in three formats. The three saves
 * differ only in the encoder they hand to SaveStreamed, which gives it two callbacks: one passes
 * encoded bytes to the open file, the other reports rows written. PictureKindOfName only picks a
 * format from a name; calling the matching save is left to its caller. No state is kept between
 * calls.
 */
#include "app/output/PictureSaves.h"

#include <functional>

#include "app/core/OutputFile.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Png.h"
#include "platform/rtl/FileUtils.h"

namespace {
// An encoder's bytes streamed into the file, its rows reported as the save's progress; an
// abort gives the save up.
bool SaveStreamed(const TBitmap& picture, const String& fileName, String* message, const WorkProgress& progress,
                  const std::function<void(const TByteWriter&, const TRowsWritten&)>& encode) {
    return WriteOutputFileInPieces(fileName, [&](TAtomicFile& file) {
        WorkSteps steps(progress, picture.GetHeight());
        encode([&](const uint8_t* data, size_t size) { file.Write(data, size); },
               [&](int rows) {
                   // Abort leaves by an exception, so it unwinds through the running encoder
                   // before it reaches WriteOutputFileInPieces.
                   if (!steps.Done(rows)) Abort();
               });
    }, message);
}
}  // namespace

std::unique_ptr<TBitmap> PlanesToBitmap(const ColourPlanes& planes) {
    // Checked before the loops because they take their bounds from R alone and index G and B with
    // them.
    planes.CheckSameSize();
    const int rows = planes.R.Rows(), cols = planes.R.Cols();
    auto bmp = std::make_unique<TBitmap>(cols, rows);
    for (int i = 0; i < rows; ++i) {
        uint8_t* line = bmp->ScanLine(i);
        for (int j = 0; j < cols; ++j) {
            // The bytes of a pixel go in as blue, green, red, the reverse of the planes' names.
            line[kPixelBytes * j] = planes.B[i][j];
            line[kPixelBytes * j + 1] = planes.G[i][j];
            line[kPixelBytes * j + 2] = planes.R[i][j];
        }
    }
    return bmp;
}

bool SavePictureJpeg(const TBitmap& picture, const String& fileName, String* message, const WorkProgress& progress) {
    const TJPEGImage defaults;   // the platform's JPEG defaults
    return SaveStreamed(picture, fileName, message, progress, [&](const TByteWriter& write, const TRowsWritten& rows) {
        EncodeJpeg(picture, defaults.GetCompressionQuality(), defaults.GetGrayscale(),
                   defaults.GetPerformance() == jpBestSpeed, write, rows);
    });
}

bool SavePicturePng(const TBitmap& picture, const String& fileName, String* message, const WorkProgress& progress) {
    return SaveStreamed(picture, fileName, message, progress, [&](const TByteWriter& write, const TRowsWritten& rows) {
        EncodePng(picture, 9, write, rows);
    });
}

bool SavePictureBmp(const TBitmap& picture, const String& fileName, String* message, const WorkProgress& progress) {
    return SaveStreamed(picture, fileName, message, progress, [&](const TByteWriter& write, const TRowsWritten& rows) {
        picture.SaveToWriter(write, rows);
    });
}

TPictureKind PictureKindOfName(const String& fileName, TPictureKind chosen) {
    // Looking for a slash as well keeps a folder's dot from counting: "out.png/picture" stops at
    // the slash and gets the chosen format, while "a.b.PNG" gives "png". A name ending in a dot
    // has an empty extension and falls through to the chosen format too.
    const size_t dot = fileName.find_last_of("./");
    if (dot == String::npos || fileName[dot] != '.') return chosen;
    const String ext = LowerCase(fileName.substr(dot + 1));
    if (ext == "jpg" || ext == "jpeg") return TPictureKind::Jpeg;
    if (ext == "png") return TPictureKind::Png;
    if (ext == "bmp") return TPictureKind::Bmp;
    return chosen;
}
