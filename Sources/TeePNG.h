#pragma once
// The PNG export format (the platform's encoder: 8-bit RGB, no interlace, zlib level 0..9) with
// its options form, and the plain PNG save of a chart panel.

#include "Sources/TeeExport.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Units.h"

class TPNGExportFormat;

class TTeePNGOptions : public TForm {
    WT_CLASS(TTeePNGOptions, TForm)
public:
    explicit TTeePNGOptions(TComponent* owner);
    TLabel* Label1;
    TEdit* Edit1;
    TUpDown* UpDown1;  // 0..9, 9
    // Each change of Edit1 copies the level into the format's Compression.
    TPNGExportFormat* Format = nullptr;  // not owned
private:
    bool FSyncing = false;
};

class TPNGExportFormat : public TTeeExportFormat {
    WT_CLASS(TPNGExportFormat, TTeeExportFormat)
public:
    TPNGExportFormat() = default;
    ~TPNGExportFormat() override;

    int Compression = 9;
    TPixelFormat PixelFormat = pfDevice;  // of the rendered bitmap

    void DoCopyToClipboard() override;  // the rendered bitmap, not a PNG
    String Description() override;
    String FileExtension() override { return "PNG"; }
    String FileFilter() override;
    void SaveToStream(TStream* stream) override;
    TForm* Options(bool check = true) override;

    void SetCompression(int level);
    // The panel at Width x Height on its colour (the caller owns it).
    TBitmap* Bitmap();
    // level -1 takes the options form's level. Encoder failures raise EPNG.
    void SaveToStreamCompression(TStream* stream, int level);

private:
    TOwnedPtr<TTeePNGOptions> FOptions;
};

// A size of 0 takes the panel's; no extension is added. Atomic like every export save.
void TeeSaveToPNG(TCustomTeePanel* panel, const String& fileName, int width, int height);

extern TUnit TeePNGUnit;
