#pragma once
// The bitmap export format: colour depth or monochrome, picture filters, and its options form
// with a preview; the plain bitmap save of a chart panel.

#include "Sources/TeeExport.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Units.h"

class TBMPExportFormat;

class TBMPOptions : public TForm {
    WT_CLASS(TBMPOptions, TForm)
public:
    explicit TBMPOptions(TComponent* owner);
    TLabel* Label1;
    // Item index = pixel format: device ("Default", written as 24-bit), 1, 4, 8, 15, 16, 24, 32 bits.
    TComboBox* CBColors;
    TCheckBox* CBMono;  // checked: a 1-bit picture, CBColors disabled
    TButton* Button1;   // opens the filters editor on the format's filters
    TGroupBox* GroupBox1;
    TImageFiltered* ImageFiltered1;
    TBMPExportFormat* Format = nullptr;  // not owned

    // Renders the format's filtered bitmap into the preview.
    void RefreshPreview();

protected:
    void DoShow() override;
};

class TBMPExportFormat : public TTeeExportFormat {
    WT_CLASS(TBMPExportFormat, TTeeExportFormat)
public:
    TBMPExportFormat();
    ~TBMPExportFormat() override;

    void DoCopyToClipboard() override;
    String Description() override;
    String FileExtension() override { return "bmp"; }
    String FileFilter() override;
    TClass GraphicClass() override { return TBitmap::StaticClass(); }
    void SaveToStream(TStream* stream) override;
    TForm* Options(bool check = true) override;

    TFilterItems* Filters() const { return FFilters.get(); }
    // The panel at Width x Height in the form's depth, unfiltered (the caller owns it).
    TBitmap* InternalGetBitmap();
    // The same with the filters applied.
    TBitmap* Bitmap();

private:
    TOwnedPtr<TFilterItems> FFilters;
    TOwnedPtr<TBMPOptions> FOptions;
};

// Only the rectangle's size is used: the picture always shows the whole chart. No extension
// is added. Atomic like every export save.
void TeeSaveToBitmap(TCustomTeePanel* panel, const String& fileName, const TRect& rect);

extern TUnit TeeBmpOptionsUnit;
