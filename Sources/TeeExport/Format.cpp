// The export format's common operations: size, clipboard and file saves.
#include "Sources/TeeExport.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/FileUtils.h"

#include <sys/stat.h>

namespace {
// A file marked read-only is not replaced, even where the folder would allow the rename.
bool IsReadOnlyFile(const String& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}
}  // namespace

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
    const String path = NativePath(fileName);
    if (IsReadOnlyFile(path)) throw EFCreateError(Format("Cannot create file \"%s\". Permission denied", fileName));
    String error;
    if (!WriteFileAtomic(path, String(bytes.begin(), bytes.end()), &error))
        throw EFCreateError(Format("Cannot create file \"%s\". %s", fileName, error));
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
