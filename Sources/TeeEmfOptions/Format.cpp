// The metafile export format.
#include <memory>

#include "Sources/TeeEmfOptions.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"

// Exports a chart panel as a metafile, enhanced or plain, to a stream or the clipboard. The
// options form's check box holds the kind, and the format counts as enhanced until that form
// exists. GetEnhanced is the one place that answers for it, so the rendered file, its extension
// and its filter index agree.
TEMFExportFormat::~TEMFExportFormat() = default;

String TEMFExportFormat::Description() { return TeeMsg_AsEMF; }
String TEMFExportFormat::FileFilter() { return TeeMsg_EMFFilter; }

TForm* TEMFExportFormat::Options(bool check) {
    if (check && !FOptions) {
        FOptions.reset(new TEMFOptions(nullptr));
        FOptions->AfterConstruction();
    }
    return FOptions.get();
}

bool TEMFExportFormat::GetEnhanced() const { return !FOptions || FOptions->CBEnhanced->GetChecked(); }

void TEMFExportFormat::SetEnhanced(bool v) {
    Options(true);
    FOptions->CBEnhanced->SetChecked(v);
}

void TEMFExportFormat::IncFileFilterIndex(int& counter) {
    TTeeExportFormat::IncFileFilterIndex(counter);
    // Reserves FilterIndex + 1 for the plain entry.
    ++counter;
}

bool TEMFExportFormat::WantsFilterIndex(int index) {
    // Each entry chooses its kind: the enhanced one too, after the plain one was chosen.
    if (index != FilterIndex && index != FilterIndex + 1) return false;
    // With FilterIndex 5, index 5 asks for enhanced and 6 for plain; SetEnhanced, which creates
    // the form, runs only when the kind changes.
    if (GetEnhanced() != (index == FilterIndex)) SetEnhanced(index == FilterIndex);
    return true;
}

TMetafile* TEMFExportFormat::Metafile() {
    CheckPanel();
    CheckSize();
    return Panel->TeeCreateMetafile(GetEnhanced(), Rect(0, 0, Width, Height));
}

void TEMFExportFormat::SaveToStream(TStream* stream) {
    std::unique_ptr<TMetafile> metafile(Metafile());
    metafile->SaveToStream(stream);
}

void TEMFExportFormat::DoCopyToClipboard() {
    std::unique_ptr<TMetafile> metafile(Metafile());
    Clipboard()->Assign(metafile.get());
}
