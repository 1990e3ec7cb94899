// The JPEG export format.
#include <memory>

#include "Sources/TeeJPEG.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"

TJPEGExportFormat::~TJPEGExportFormat() = default;

String TJPEGExportFormat::Description() { return TeeMsg_AsJPEG; }
String TJPEGExportFormat::FileFilter() { return TeeMsg_JPEGFilter; }

// The form is made on first demand and then kept, so its settings last as long as the format.
// FOptions owns it; with check false the result is null until the form exists.
TForm* TJPEGExportFormat::Options(bool check) {
    if (check && !FOptions) {
        FOptions.reset(new TTeeJPEGOptions(nullptr));
        FOptions->AfterConstruction();
    }
    return FOptions.get();
}

int TJPEGExportFormat::GetQuality() {
    Options(true);
    return FOptions->UpDown1->GetPosition();
}

void TJPEGExportFormat::SetQuality(int v) {
    Options(true);
    FOptions->UpDown1->SetPosition(v);
}

TJPEGImage* TJPEGExportFormat::Jpeg() {
    CheckPanel();
    Options(true);
    // Starting from the global defaults keeps their values for settings that the form has no
    // control for, such as progressive encoding and scale.
    TJPEGDefaults params = JPEGDefaults();
    params.Grayscale = FOptions->CBGray->GetChecked();
    params.CompressionQuality = FOptions->UpDown1->GetPosition();
    // Only item 1 means speed; no selection counts as best quality.
    params.Performance = FOptions->RGPerf->GetItemIndex() == 1 ? jpBestSpeed : jpBestQuality;
    CheckSize();
    return TeeGetJPEGImageParams(Panel, params, 0, 0, Width, Height);
}

void TJPEGExportFormat::SaveToStream(TStream* stream) {
    std::unique_ptr<TJPEGImage> jpeg(Jpeg());
    jpeg->SaveToStream(stream);
}

void TJPEGExportFormat::DoCopyToClipboard() {
    std::unique_ptr<TJPEGImage> jpeg(Jpeg());
    Clipboard()->Assign(jpeg.get());
}
