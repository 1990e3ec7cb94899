#pragma once
// PNG over libpng with its own error and warning handlers: errors raise EPNG, never end the
// process, and a failed file write leaves no file behind.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

class EPNG : public EInvalidGraphic { public: using EInvalidGraphic::EInvalidGraphic; };

// The version string of the linked libpng.
String PngLibraryVersion();
// True: the encoder is linked in.
bool PngEncoderAvailable();

// 8-bit RGB, no interlace, zlib level 0..9 (clamped); the top row first.
TBytes EncodePng(const TBitmap& bmp, int compressionLevel = 9);
// Streams the encoded bytes through write; rowWritten, when given, hears after each row how
// many are done. Either may raise to stop the encoder.
void EncodePng(const TBitmap& bmp, int compressionLevel, const TByteWriter& write, const TRowsWritten& rowWritten = {});
// Atomic: temporary file in the same folder, renamed over fileName when complete.
void SavePngToFile(const TBitmap& bmp, const String& fileName, int compressionLevel = 9);
// Any PNG (palette, grey, 16-bit and alpha are reduced to 24-bit; alpha over white).
void DecodePng(const TBytes& data, TBitmap& out);

class TPngImage : public TGraphic {
    WT_CLASS(TPngImage, TGraphic)
public:
    TPngImage();
    ~TPngImage() override;

    int GetCompressionLevel() const { return FLevel; }
    void SetCompressionLevel(int v);

    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidth(int v) override;
    void SetHeight(int v) override;
    void Assign(TPersistent* source) override;
    const TBitmap& GetBitmap() const { return *FBitmap; }
    void LoadFromBytes(const TBytes& data) override;
    TBytes SaveToBytes() const override;
    void Draw(TCanvas* canvas, const TRect& r) const override;
    std::unique_ptr<TBitmap> ToBitmap() const override;
    String DefaultExtension() const override { return "png"; }

protected:
    void AssignTo(TPersistent* dest) override;

private:
    int FLevel = 9;
    std::unique_ptr<TBitmap> FBitmap;
};
