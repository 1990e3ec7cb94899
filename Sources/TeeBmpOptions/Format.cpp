// The bitmap export format and the plain bitmap save.
#include <memory>

#include "Sources/TeeBmpOptions.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Clipbrd.h"

namespace {
// The platform's pixel formats in the order of the colours list.
constexpr TPixelFormat DepthOfItem[] = {pf24bit, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit};
}  // namespace

// Renders a chart panel into a bitmap, filters it, and sends it to a stream or the clipboard. Both
// outputs go through Bitmap(), which applies FFilters to the plain picture from InternalGetBitmap.
// Colour depth and monochrome are kept only in the options form's controls, so rendering creates
// that form even if it is never shown.
TBMPExportFormat::TBMPExportFormat() : FFilters(new TFilterItems(nullptr)) {}
TBMPExportFormat::~TBMPExportFormat() = default;

String TBMPExportFormat::Description() { return TeeMsg_AsBMP; }
String TBMPExportFormat::FileFilter() { return TeeMsg_BMPFilter; }

TForm* TBMPExportFormat::Options(bool check) {
    if (check && !FOptions) {
        FOptions.reset(new TBMPOptions(nullptr));
        // RefreshPreview returns early without Format, so the link is set before the form can be
        // shown.
        FOptions->Format = this;
        FOptions->AfterConstruction();
    }
    return FOptions.get();
}

TBitmap* TBMPExportFormat::InternalGetBitmap() {
    CheckPanel();
    Options(true);
    auto bitmap = std::make_unique<TBitmap>();
    CheckSize();
    TeeSetBitmapSize(bitmap.get(), Width, Height);
    const bool mono = FOptions->CBMono->GetChecked();
    bitmap->SetMonochrome(mono);
    if (!mono) {
        const int item = FOptions->CBColors->GetItemIndex();
        // Item 3 gives pf8bit and item 0 gives pf24bit; with nothing selected the index is -1 and
        // pf24bit is used.
        bitmap->SetPixelFormat(item >= 0 && item < 8 ? DepthOfItem[item] : pf24bit);
    }
    // Comes after the form's choice so that it overrides it, monochrome included.
    if (Panel->Canvas()->SupportsFullRotation()) bitmap->SetPixelFormat(pf24bit);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(Panel->GetColor());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, bitmap->Width(), bitmap->Height()));
    // Buffering is off while the panel draws straight onto the bitmap's canvas; the guard restores
    // the old setting even if Draw throws.
    const TScopeExit restore([this, buffered = Panel->GetBufferedDisplay()] {
        Panel->SetBufferedDisplay(buffered);
    });
    Panel->SetBufferedDisplay(false);
    Panel->Draw(canvas, Rect(0, 0, bitmap->Width(), bitmap->Height()));
    return bitmap.release();
}

TBitmap* TBMPExportFormat::Bitmap() {
    Options(true);
    std::unique_ptr<TBitmap> bitmap(InternalGetBitmap());
    FFilters->ApplyTo(bitmap.get());
    return bitmap.release();
}

void TBMPExportFormat::SaveToStream(TStream* stream) {
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    bitmap->SaveToStream(stream);
}

void TBMPExportFormat::DoCopyToClipboard() {
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    Clipboard()->Assign(bitmap.get());
}

void TeeSaveToBitmap(TCustomTeePanel* panel, const String& fileName, const TRect& rect) {
    TOwnedPtr<TBMPExportFormat> format(new TBMPExportFormat);
    format->Panel = panel;
    // Left 10 and Right 210 give a Width of 200; the position itself is dropped.
    format->Width = rect.Right - rect.Left;
    format->Height = rect.Bottom - rect.Top;
    format->SaveToFile(fileName);
}
