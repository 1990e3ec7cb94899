// The plain JPEG saves of a panel.
#include <memory>

#include "Sources/TeeJPEG.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {
// A dot counts only after the last path separator: in "a.b/chart" it stands before the slash, so
// the name has no extension and is saved as "a.b/chart.jpg". A name that begins or ends with a dot
// counts as having one.
bool HasExtension(const String& fileName) {
    const auto nameStart = fileName.find_last_of("/\\");
    const auto dot = fileName.rfind('.');
    return dot != String::npos && (nameStart == String::npos || dot > nameStart);
}

// Writes a ready picture; the file is replaced only once the bytes are complete.
class TJPEGPictureFormat : public TTeeExportFormat {
public:
    explicit TJPEGPictureFormat(std::unique_ptr<TJPEGImage> jpeg) : FJpeg(std::move(jpeg)) {}
    void SaveToStream(TStream* stream) override { FJpeg->SaveToStream(stream); }
private:
    std::unique_ptr<TJPEGImage> FJpeg;
};
}  // namespace

TJPEGImage* TeeGetJPEGImageParams(TCustomTeePanel* panel, const TJPEGDefaults& params, int left, int top,
                                  int width, int height) {
    // The saturating sums keep a huge size from overflowing: left 10 plus the largest int stays at
    // the largest int.
    const TRect area{left, top, AddSat(left, width), AddSat(top, height)};
    std::unique_ptr<TBitmap> bitmap(panel->TeeCreateBitmap(panel->GetColor(), area, pf24bit));
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->SetGrayscale(params.Grayscale);
    jpeg->SetProgressiveEncoding(params.ProgressiveEncoding);
    jpeg->SetCompressionQuality(params.CompressionQuality);
    jpeg->SetPixelFormat(params.PixelFormat);
    jpeg->SetProgressiveDisplay(params.ProgressiveDisplay);
    jpeg->SetPerformance(params.Performance);
    jpeg->SetScale(params.Scale);
    jpeg->SetSmoothing(params.Smoothing);
    jpeg->Assign(bitmap.get());
    // Until this release the smart pointers own both pictures, so an exception in any step above
    // frees them.
    return jpeg.release();
}

void TeeSaveToJPEGFile(TCustomTeePanel* panel, const String& fileName, int16_t gray,
                       TJPEGPerformance performance, int quality, int width, int height) {
    const String name = HasExtension(fileName) ? fileName : fileName + ".jpg";
    TJPEGDefaults params = JPEGDefaults();
    params.Grayscale = gray != 0;
    params.CompressionQuality = quality;
    params.Performance = performance;
    // The panel's size is filled in before rendering, so that the picture and the format below
    // agree on it.
    if (width < 1) width = panel->GetWidth();
    if (height < 1) height = panel->GetHeight();
    // The panel is rendered before SaveToFile is called, so a failure while drawing leaves an
    // existing file untouched. The format then owns the picture, and its SaveToStream merely
    // writes it out.
    TJPEGPictureFormat format(std::unique_ptr<TJPEGImage>(TeeGetJPEGImageParams(panel, params, 0, 0, width, height)));
    format.Panel = panel;
    format.Width = width;
    format.Height = height;
    format.SaveToFile(name);
}

void TeeSaveToJPEG(TCustomTeePanel* panel, const String& fileName, int width, int height) {
    TeeSaveToJPEGFile(panel, fileName, 0, jpBestQuality, 100, width, height);
}
