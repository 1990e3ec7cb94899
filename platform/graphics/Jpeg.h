#pragma once
// JPEG pictures over libjpeg: always baseline; library errors raise EJPEG instead of ending
// the process.

#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

class EJPEG : public EInvalidGraphic { public: using EInvalidGraphic::EInvalidGraphic; };

enum TJPEGPerformance { jpBestQuality, jpBestSpeed };
enum TJPEGPixelFormat { jf24Bit, jf8Bit };
enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

// The platform's default record, in its field order.
struct TJPEGDefaults {
    int CompressionQuality = 90;
    bool Grayscale = false;
    TJPEGPerformance Performance = jpBestQuality;
    TJPEGPixelFormat PixelFormat = jf24Bit;
    bool ProgressiveDisplay = false;
    bool ProgressiveEncoding = false;
    TJPEGScale Scale = jsFullSize;
    bool Smoothing = true;
};
TJPEGDefaults& JPEGDefaults();

class TJPEGImage : public TGraphic {
    WT_CLASS(TJPEGImage, TGraphic)
public:
    TJPEGImage();
    ~TJPEGImage() override;

    // 1..100 (clamped).
    int GetCompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int v);
    bool GetGrayscale() const { return FGrayscale; }
    void SetGrayscale(bool v);
    TJPEGPerformance GetPerformance() const { return FPerformance; }
    void SetPerformance(TJPEGPerformance v);
    // Recorded only; files are always baseline.
    bool GetProgressiveEncoding() const { return FProgressive; }
    void SetProgressiveEncoding(bool v) { FProgressive = v; }
    bool GetProgressiveDisplay() const { return FProgressiveDisplay; }
    void SetProgressiveDisplay(bool v) { FProgressiveDisplay = v; }
    TJPEGPixelFormat GetPixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TJPEGPixelFormat v) { FPixelFormat = v; }
    TJPEGScale GetScale() const { return FScale; }
    void SetScale(TJPEGScale v) { FScale = v; }
    bool GetSmoothing() const { return FSmoothing; }
    void SetSmoothing(bool v) { FSmoothing = v; }

    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidth(int) override;   // EInvalidGraphicOperation: a JPEG image cannot be resized
    void SetHeight(int) override;

    // From a bitmap (or another JPEG image): compresses with the current settings.
    void Assign(TPersistent* source) override;
    // Compresses the kept bitmap again with the current settings.
    void Compress();
    // Decoded pixels; built on first need.
    const TBitmap& GetBitmap() const;

    void LoadFromBytes(const TBytes& data) override;
    TBytes SaveToBytes() const override;  // the compressed data
    void Draw(TCanvas* canvas, const TRect& r) const override;
    std::unique_ptr<TBitmap> ToBitmap() const override;
    String DefaultExtension() const override { return "jpg"; }

protected:
    void AssignTo(TPersistent* dest) override;

private:
    int FQuality = 90;
    bool FGrayscale = false;
    TJPEGPerformance FPerformance = jpBestQuality;
    bool FProgressive = false;
    bool FProgressiveDisplay = false;
    TJPEGPixelFormat FPixelFormat = jf24Bit;
    TJPEGScale FScale = jsFullSize;
    bool FSmoothing = true;
    TBytes FData;                            // compressed
    mutable std::unique_ptr<TBitmap> FBitmap;  // decoded or source pixels
    void ApplyDefaults();
};

// Plain coder functions (raise EJPEG).
TBytes EncodeJpeg(const TBitmap& bmp, int quality, bool grayscale, bool fast);
// Streams the compressed bytes through write; rowWritten, when given, hears after each row how
// many are done. Either may raise to stop the encoder.
void EncodeJpeg(const TBitmap& bmp, int quality, bool grayscale, bool fast, const TByteWriter& write,
                const TRowsWritten& rowWritten = {});
void DecodeJpeg(const TBytes& data, TBitmap& out);
