/*
 * Moves graphics between files, streams and memory, and lets a picture own one graphic of a kind
 * chosen by file extension. File and stream calls all reduce to the virtual LoadFromBytes and
 * SaveToBytes, so a format supplies only those two. A picture hooks the OnChange of the graphic it
 * holds and passes each change on as its own, whether the graphic was edited or replaced.
 */
#include "platform/graphics/Graphic.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Png.h"
#include "platform/rtl/FileUtils.h"

void TGraphic::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Changed();
}

void TGraphic::SetModified(bool v) {
    // Setting the flag counts as a change and raises OnChange, even when it was already set;
    // clearing it is silent.
    if (v) Changed();
    else FModified = false;
}

void TGraphic::Changed() {
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& fileName) {
    String data;
    switch (ReadWholeFile(NativePath(fileName), data)) {
        case TReadResult::Ok: break;
        case TReadResult::Missing:
            throw EFOpenError(Format("Cannot open file \"%s\". No such file or directory", fileName));
        default: throw EFOpenError(Format("Cannot open file \"%s\"", fileName));
    }
    LoadFromBytes(TBytes(data.begin(), data.end()));
}

void TGraphic::SaveToFile(const String& fileName) const {
    // Encoding finishes before the file is touched, so an exception from the format leaves an
    // existing file as it was.
    const TBytes bytes = SaveToBytes();
    SaveFile(fileName, String(bytes.begin(), bytes.end()));
}

void TGraphic::LoadFromStream(TStream* stream) {
    if (!stream) return;
    // Takes everything from the current position to the end, so data that follows the graphic in
    // the same stream is consumed too.
    TBytes data(static_cast<size_t>(stream->Remaining()));
    if (!data.empty()) stream->ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    LoadFromBytes(data);
}

void TGraphic::SaveToStream(TStream* stream) const {
    if (!stream) return;
    const TBytes data = SaveToBytes();
    if (!data.empty()) stream->WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
}

std::unique_ptr<TGraphic> CreateGraphicForExtension(const String& extIn) {
    String ext = LowerCase(extIn);
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    if (ext == "bmp" || ext == "dib") return std::make_unique<TBitmap>();
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif") return std::make_unique<TJPEGImage>();
    if (ext == "png") return std::make_unique<TPngImage>();
    if (ext == "emf" || ext == "wmf") {
        auto m = std::make_unique<TMetafile>();
        m->SetEnhanced(ext == "emf");
        return m;
    }
    throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", ext));
}

// ---- TPicture -----------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::GraphicChanged() {
    if (OnChange) OnChange(this);
}

// The previous graphic is destroyed before OnChange is raised, so pointers obtained earlier from
// GetGraphic are no longer valid in the handler. Any handler the new graphic already had is
// overwritten.
void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { GraphicChanged(); };
    GraphicChanged();
}

void TPicture::SetGraphic(TGraphic* graphic) {
    // Also covers clearing an empty picture: nothing changes and no event is raised.
    if (graphic == FGraphic.get()) return;
    if (!graphic) {
        SetGraphic(std::unique_ptr<TGraphic>());
        return;
    }
    // The copy is completed before the held graphic is replaced, so an unknown extension or a
    // failing Assign leaves the picture unchanged.
    auto copy = CreateGraphicForExtension(graphic->DefaultExtension());
    copy->Assign(graphic);
    SetGraphic(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
    auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
    if (!b) {
        SetGraphic(std::make_unique<TBitmap>());
        b = static_cast<TBitmap*>(FGraphic.get());
    }
    return b;
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::Assign(TPersistent* source) {
    if (!source) {
        SetGraphic(static_cast<TGraphic*>(nullptr));
        return;
    }
    if (auto* p = dynamic_cast<TPicture*>(source)) {
        CopyProperties(p);  // what descendants declare
        SetGraphic(p->GetGraphic());
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(source);
}

// The reverse direction: a graphic can be assigned from a picture and receives the held graphic's
// contents. An empty picture has nothing to give and falls through to the base class.
void TPicture::AssignTo(TPersistent* dest) {
    if (auto* g = dynamic_cast<TGraphic*>(dest); g && FGraphic) {
        g->Assign(FGraphic.get());
        return;
    }
    TPersistent::AssignTo(dest);
}

namespace {
String ExtensionOf(const String& fileName) {
    const size_t dot = fileName.find_last_of('.');
    const size_t slash = fileName.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "dir.v2/photo" has no extension, while
    // "dir.v2/photo.png" gives "png".
    if (dot == String::npos || (slash != String::npos && dot < slash)) return "";
    return fileName.substr(dot + 1);
}
}  // namespace

void TPicture::LoadFromFile(const String& fileName) {
    // Loading goes into a separate object, so a failed load keeps the current picture and a
    // successful one raises this picture's OnChange once, from SetGraphic.
    auto g = CreateGraphicForExtension(ExtensionOf(fileName));
    g->LoadFromFile(fileName);
    SetGraphic(std::move(g));
}

void TPicture::SaveToFile(const String& fileName) const {
    // The extension of the name selects no format here: the held graphic writes its own bytes. An
    // empty picture writes no file.
    if (FGraphic) FGraphic->SaveToFile(fileName);
}
