#pragma once
// The JPEG export format with its options form, and the plain JPEG saves of a chart panel.

#include <cstdint>

#include "Sources/TeeExport.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Jpeg.h"
#include "platform/rtl/Units.h"

class TTeeJPEGOptions : public TForm {
    WT_CLASS(TTeeJPEGOptions, TForm)
public:
    explicit TTeeJPEGOptions(TComponent* owner);
    TRadioGroup* RGPerf;  // 0 best quality, 1 best speed
    TCheckBox* CBGray;
    TLabel* Label1;
    TEdit* EQuality;
    TUpDown* UpDown1;  // 1..100, 95
};

class TJPEGExportFormat : public TTeeExportFormat {
    WT_CLASS(TJPEGExportFormat, TTeeExportFormat)
public:
    TJPEGExportFormat() = default;
    ~TJPEGExportFormat() override;

    void DoCopyToClipboard() override;
    String Description() override;
    String FileExtension() override { return "jpg"; }
    String FileFilter() override;
    TClass GraphicClass() override { return TJPEGImage::StaticClass(); }
    void SaveToStream(TStream* stream) override;
    TForm* Options(bool check = true) override;

    // Through the options form's up-down (made when needed).
    int GetQuality();
    void SetQuality(int v);

    // The panel as a JPEG picture with the form's settings (the caller owns it).
    TJPEGImage* Jpeg();

private:
    TOwnedPtr<TTeeJPEGOptions> FOptions;
};

// The panel rendered into (left, top, left + width, top + height) on its colour, compressed
// with params (the caller owns the picture).
TJPEGImage* TeeGetJPEGImageParams(TCustomTeePanel* panel, const TJPEGDefaults& params, int left, int top,
                                  int width, int height);
// ".jpg" is appended to a name without extension; any non-zero gray means gray scale; sizes
// below 1 take the panel's. Atomic like every export save.
void TeeSaveToJPEGFile(TCustomTeePanel* panel, const String& fileName, int16_t gray,
                       TJPEGPerformance performance, int quality, int width, int height);
// Colour, best quality, quality 100.
void TeeSaveToJPEG(TCustomTeePanel* panel, const String& fileName, int width, int height);

extern TUnit TeeJPEGUnit;
