#pragma once
// The metafile export format: enhanced (".emf") or plain (".wmf"), two entries of a file
// dialog's filter list.

#include "Sources/TeeExport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/Units.h"

class TEMFOptions : public TForm {
    WT_CLASS(TEMFOptions, TForm)
public:
    explicit TEMFOptions(TComponent* owner);
    TCheckBox* CBEnhanced;  // checked
};

class TEMFExportFormat : public TTeeExportFormat {
    WT_CLASS(TEMFExportFormat, TTeeExportFormat)
public:
    TEMFExportFormat() = default;
    ~TEMFExportFormat() override;

    void DoCopyToClipboard() override;
    String Description() override;
    String FileExtension() override { return GetEnhanced() ? "emf" : "wmf"; }
    String FileFilter() override;
    TClass GraphicClass() override { return TMetafile::StaticClass(); }
    void SaveToStream(TStream* stream) override;
    TForm* Options(bool check = true) override;
    // Two dialog entries: enhanced at FilterIndex, plain at FilterIndex + 1.
    void IncFileFilterIndex(int& counter) override;
    int FileFilterIndex() override { return GetEnhanced() ? FilterIndex : FilterIndex + 1; }
    // Each of its entries also switches the format to its kind, plain or enhanced.
    bool WantsFilterIndex(int index) override;

    // The form's check box; true while there is no form. Setting makes the form.
    bool GetEnhanced() const;
    void SetEnhanced(bool v);

    // The panel as a metafile of Width x Height (the caller owns it).
    TMetafile* Metafile();

private:
    TOwnedPtr<TEMFOptions> FOptions;
};

extern TUnit TeeEmfOptionsUnit;
