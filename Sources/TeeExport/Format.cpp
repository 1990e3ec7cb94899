// The export format's common operations: size, clipboard and file saves.
#include "Sources/TeeExport.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/FileUtils.h"

void TTeeExportFormat::DoCopyToClipboard() { TeeAbstractCall(); }
String TTeeExportFormat::Description() { TeeAbstractCall(); }
String TTeeExportFormat::FileExtension() { TeeAbstractCall(); }
String TTeeExportFormat::FileFilter() { TeeAbstractCall(); }
void TTeeExportFormat::SaveToStream(TStream*) { TeeAbstractCall(); }

void TTeeExportFormat::IncFileFilterIndex(int& counter) {
    ++counter;
    FilterIndex = counter;
}

void TTeeExportFormat::CheckPanel() const {
    if (!Panel) throw Exception(TeeMsg_ExportPanelNotSet);
}

void TTeeExportFormat::CheckSize() {
    // A negative size would reach the encoders as a huge or invalid picture.
    if (Width <= 0) Width = Panel->GetWidth();
    if (Height <= 0) Height = Panel->GetHeight();
}

void TTeeExportFormat::CopyToClipboard() {
    CheckPanel();
    Options(true);
    CheckSize();
    DoCopyToClipboard();
}

void TTeeExportFormat::SaveToFile(const String& fileName) {
    CheckPanel();
    // The options form is made (hidden) so that its current values apply.
    Options(true);
    CheckSize();
    TMemoryStream encoded;
    SaveToStream(&encoded);
    const std::vector<uint8_t>& bytes = encoded.Bytes();
    SaveFile(fileName, String(bytes.begin(), bytes.end()));
}

void TTeeExportFormat::SaveToFile(TClass formatClass, TCustomTeePanel* panel, const String& fileName) {
    TOwnedPtr<TTeeExportFormat> format(NewExportFormat(formatClass));
    format->Panel = panel;
    format->SaveToFile(fileName);
}

TTeeExportFormat* NewExportFormat(TClass formatClass) {
    if (!formatClass || !formatClass->InheritsFrom(TTeeExportFormat::StaticClass()) || !formatClass->NewPlain)
        throw EInvalidOperation("Not an export format class");
    return static_cast<TTeeExportFormat*>(formatClass->NewPlain());
}
