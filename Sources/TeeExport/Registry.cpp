// The registry of format classes and the lists built from it.
#include "Sources/TeeExport.h"

// Constant initialization puts the null in place before any dynamic initializer runs, so a class
// registered during start-up is not wiped out later.
constinit TTeeExportFormats* TeeExportFormats = nullptr;

void RegisterTeeExportFormat(TClass formatClass) {
    if (!TeeExportFormats) TeeExportFormats = new TTeeExportFormats;
    TeeExportFormats->Add(const_cast<TClassInfo*>(formatClass));
}

void UnRegisterTeeExportFormat(TClass formatClass) {
    if (TeeExportFormats) TeeExportFormats->Remove(const_cast<TClassInfo*>(formatClass));
}

void TeeFillPictureDialog(TSaveDialog* dialog, TCustomTeePanel* panel, TStrings* list) {
    if (!TeeExportFormats || TeeExportFormats->Count() == 0) return;
    // Filter text already in the dialog counts as one entry here, however many filters it holds.
    int counter = dialog->Filter.empty() ? 0 : 1;
    for (int i = 0; i < TeeExportFormats->Count(); ++i) {
        TOwnedPtr<TTeeExportFormat> format(NewExportFormat(TeeExportFormats->Get(i)));
        format->Panel = panel;
        format->IncFileFilterIndex(counter);
        if (!dialog->Filter.empty()) dialog->Filter += "|";
        dialog->Filter += format->FileFilter();
        if (list) {
            String caption = format->Description();
            std::erase(caption, '&');
            // release() ends the local ownership, so the format outlives this pass as the entry's
            // object; without a list the format is destroyed at the end of the pass.
            list->AddObject(caption, format.release());
        }
    }
}

std::unique_ptr<TGraphic> WithFileExtension(const String& extension) {
    if (!TeeExportFormats) return nullptr;
    const String wanted = UpperCase(extension);
    for (int i = 0; i < TeeExportFormats->Count(); ++i) {
        TOwnedPtr<TTeeExportFormat> format(NewExportFormat(TeeExportFormats->Get(i)));
        // The caller passes the dot: ".jpg" becomes ".JPG" and matches a format whose extension is
        // "jpg", while a bare "jpg" matches none.
        if (wanted != "." + UpperCase(format->FileExtension())) continue;
        TClass graphic = format->GraphicClass();
        // The first format with the extension decides. If it has no graphic class, or one without
        // a plain constructor, the result is null and later formats are not tried.
        if (graphic && graphic->NewPlain) return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(graphic->NewPlain()));
        return nullptr;
    }
    return nullptr;
}

void TeeExportSavePanel(TClass formatClass, TCustomTeePanel* panel) {
    TOwnedPtr<TTeeExportFormat> format(NewExportFormat(formatClass));
    format->Panel = panel;
    TOwnedPtr<TSaveDialog> dialog(new TSaveDialog(nullptr));
    dialog->Filter = format->FileFilter();
    dialog->DefaultExt = format->FileExtension();
    if (dialog->Execute()) format->SaveToFile(dialog->FileName);
}
