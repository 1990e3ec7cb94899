#pragma once
// The 2-D picture as a bitmap and its saves as JPEG, PNG and BMP. Each save is checked and
// atomic: a failure leaves the previous file as it was and comes back as a message naming the
// file and the reason.

#include <memory>

#include "app/core/ColourPlanes.h"
#include "app/core/KeepAlive.h"
#include "platform/graphics/Bitmap.h"

// A bitmap of the planes' size (rows = height, columns = width) with each cell's R, G, B.
// EInvalidArgument when the planes differ in size.
std::unique_ptr<TBitmap> PlanesToBitmap(const ColourPlanes& planes);

// The saves stream the encoded picture into the file with its rows written as progress; an
// abort gives the save up.
// "Save to File (*.jpg)": the platform's JPEG defaults (quality and the like).
bool SavePictureJpeg(const TBitmap& picture, const String& fileName, String* message = nullptr,
                     const WorkProgress& progress = {});
// "Save to File (*.png)": libpng, 8-bit RGB.
bool SavePicturePng(const TBitmap& picture, const String& fileName, String* message = nullptr,
                    const WorkProgress& progress = {});
// "Save to File (*.bmp)": the platform's BMP writer.
bool SavePictureBmp(const TBitmap& picture, const String& fileName, String* message = nullptr,
                    const WorkProgress& progress = {});

// The picture formats of the save menus. A name ending in one format's extension (".jpg" or
// ".jpeg", ".png", ".bmp", in any case) gets that format whatever item was chosen, so that a
// file's content is what its name says; any other name gets the item's format.
enum class TPictureKind { Jpeg, Png, Bmp };
TPictureKind PictureKindOfName(const String& fileName, TPictureKind chosen);
