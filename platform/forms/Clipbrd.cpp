/*
 * Moves text, pictures and named raw bytes between the program's own types and Qt's clipboard.
 * Nothing is cached: a reader asks the clipboard anew on each call. A write replaces the whole
 * content, so a picture offered in several formats has to go out as one QMimeData.
 */
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/forms/Clipbrd.h"
#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

namespace {
// Qt's clipboard needs the application object; Initialize returns at once when it already exists.
QClipboard* Native() {
    Application->Initialize();
    return QGuiApplication::clipboard();
}

// "Rich" and "RICH" both become "application/x-rich", so writer and reader need not agree on case;
// a name with a slash, such as "image/emf", passes unchanged.
QString MimeOf(const String& format) {
    if (format.find('/') != String::npos) return QStr(format);
    return QStr("application/x-" + LowerCase(format));
}
}  // namespace

TClipboard* Clipboard() {
    static TClipboard c;
    return &c;
}

void TClipboard::Clear() { Native()->clear(); }
String TClipboard::GetAsText() const { return StdStr(Native()->text()); }
void TClipboard::SetAsText(const String& text) { Native()->setText(QStr(text)); }

bool TClipboard::HasText() const {
    const QMimeData* d = Native()->mimeData();
    return d && d->hasText();
}

void TClipboard::Assign(const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) {
        Clear();
        return;
    }
    std::unique_ptr<TBitmap> bmp = graphic->ToBitmap();
    // The image borrows the bitmap's pixels, and bmp is freed on return, so the clipboard is given
    // a deep copy made with copy().
    const QImage img(bmp->Bits(), bmp->GetWidth(), bmp->GetHeight(), bmp->RowStride(), QImage::Format_RGB32);
    if (auto* meta = dynamic_cast<const TMetafile*>(graphic)) {
        // One entry: the enhanced metafile's bytes and the picture for programs without them.
        TMetafile enhanced;
        enhanced.Assign(const_cast<TMetafile*>(meta));
        enhanced.SetEnhanced(true);
        const TBytes emf = enhanced.SaveToBytes();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        auto* d = new QMimeData;
        d->setData("image/emf", QByteArray(reinterpret_cast<const char*>(emf.data()), static_cast<qsizetype>(emf.size())));
        d->setData("image/png", png);
        d->setImageData(img.copy());
        // The clipboard takes ownership of d; it must not be deleted here.
        Native()->setMimeData(d);
        return;
    }
    Native()->setImage(img.copy());
}

bool TClipboard::HasBitmap() const {
    const QMimeData* d = Native()->mimeData();
    return d && d->hasImage();
}

bool TClipboard::GetBitmap(TBitmap* into) const {
    if (!into) return false;
    const QImage img = Native()->image().convertToFormat(QImage::Format_RGB32);
    // A null image stays null through the conversion, so this test covers a clipboard without a
    // picture; into is then left untouched.
    if (img.isNull()) return false;
    into->SetSize(img.width(), img.height());
    const size_t rowBytes = static_cast<size_t>(img.width()) * kPixelBytes;
    for (int y = 0; y < img.height(); ++y)
        std::copy_n(img.constScanLine(y), rowBytes, into->ScanLine(y));
    return true;
}

void TClipboard::SetAsFormat(const String& format, const std::vector<uint8_t>& bytes) {
    auto* d = new QMimeData;
    d->setData(MimeOf(format), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    Native()->setMimeData(d);
}

// An absent format and one holding no bytes both give an empty vector; HasFormat tells them apart.
std::vector<uint8_t> TClipboard::GetAsFormat(const String& format) const {
    const QMimeData* d = Native()->mimeData();
    if (!d) return {};
    const QByteArray b = d->data(MimeOf(format));
    return std::vector<uint8_t>(b.begin(), b.end());
}

bool TClipboard::HasFormat(const String& format) const {
    const QMimeData* d = Native()->mimeData();
    return d && d->hasFormat(MimeOf(format));
}

bool TClipboard::HasMetafile() const { return HasFormat("image/emf"); }

bool TClipboard::GetMetafile(TMetafile* into) const {
    if (!into || !HasMetafile()) return false;
    try {
        // Loading into a temporary keeps into unchanged when the bytes are invalid. Exceptions
        // other than EInvalidGraphic reach the caller.
        TMetafile read;
        read.LoadFromBytes(GetAsFormat("image/emf"));
        into->Assign(&read);
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    }
}
