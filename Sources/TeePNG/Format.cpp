// The PNG export format and the plain PNG save.
#include <memory>

#include "Sources/TeePNG.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Png.h"

TPNGExportFormat::~TPNGExportFormat() = default;

String TPNGExportFormat::Description() { return TeeMsg_AsPNG; }
String TPNGExportFormat::FileFilter() { return TeeMsg_PNGFilter; }

TForm* TPNGExportFormat::Options(bool check) {
    if (check && !FOptions) {
        FOptions.reset(new TTeePNGOptions(nullptr));
        // The arrows take over Compression before Format is linked. Until then the edit's handler
        // finds no format and writes nothing back, so a level of 3 set earlier stays 3.
        FOptions->UpDown1->SetPosition(Compression);
        FOptions->Format = this;
        FOptions->AfterConstruction();
    }
    return FOptions.get();
}

void TPNGExportFormat::SetCompression(int level) {
    Compression = level;
    // Without a form the field alone is enough, since Options copies it when the form is made.
    if (FOptions) FOptions->UpDown1->SetPosition(level);
}

TBitmap* TPNGExportFormat::Bitmap() {
    // Panel, Width and Height are used as they stand, so they must be set beforehand.
    return Panel->TeeCreateBitmap(Panel->GetColor(), Rect(0, 0, Width, Height), PixelFormat);
}

void TPNGExportFormat::SaveToStream(TStream* stream) {
    // The level comes from the form, which is made here if needed and then starts from
    // Compression.
    Options(true);
    SaveToStreamCompression(stream, FOptions->UpDown1->GetPosition());
}

void TPNGExportFormat::SaveToStreamCompression(TStream* stream, int level) {
    CheckPanel();
    if (level == -1) {
        Options(true);
        level = FOptions->UpDown1->GetPosition();
    }
    // The size is checked before Bitmap() reads Width and Height.
    CheckSize();
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    // A stream that refuses bytes stops the encoder with the stream's own error.
    EncodePng(*bitmap, level,
              [stream](const uint8_t* data, size_t size) { stream->WriteBuffer(data, static_cast<int64_t>(size)); });
}

void TPNGExportFormat::DoCopyToClipboard() {
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    Clipboard()->Assign(bitmap.get());
}

void TeeSaveToPNG(TCustomTeePanel* panel, const String& fileName, int width, int height) {
    TOwnedPtr<TPNGExportFormat> format(new TPNGExportFormat);
    format->Panel = panel;
    // Only an exact 0 takes the panel's size; any other value is passed on as given. Compression
    // keeps its initial 9.
    format->Width = width == 0 ? panel->GetWidth() : width;
    format->Height = height == 0 ? panel->GetHeight() : height;
    format->SaveToFile(fileName);
}
