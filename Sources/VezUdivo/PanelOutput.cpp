// The panel drawn into bitmaps, metafiles, the clipboard and printed pages.
#include <algorithm>

#include "Sources/VezUdivo/Panel.h"
#include "Sources/VezUdivo/RepaintScope.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Rounding.h"

bool TeeClipWhenPrinting = true;
bool TeeClipWhenMetafiling = true;
bool PrintTeePanel = false;

namespace {
// Moves the rectangle to the origin and turns a negative size into 0: (10, 20, 110, 70) becomes
// (0, 0, 100, 50), and a rectangle with Right left of Left gets width 0.
TRect SizeOnly(const TRect& r) { return {0, 0, std::max(r.Width(), 0), std::max(r.Height(), 0)}; }
}  // namespace

// --- bitmaps -------------------------------------------------------------------------------

TBitmap* TCustomTeePanel::TeeCreateBitmap(TColor backColor, const TRect& rect, TPixelFormat pixelFormat) {
    auto bitmap = std::make_unique<TBitmap>();
    // A canvas that supports full rotation overrides the caller's pixel format with 24 bits.
    bitmap->SetPixelFormat(FCanvas->SupportsFullRotation() ? pf24bit : pixelFormat);
    const TRect area = SizeOnly(rect);
    bitmap->SetSize(area.Right, area.Bottom);
    // With clWhite nothing is filled, so the bitmap's initial contents lie under the drawing. The
    // file and clipboard methods pass clWhite; the overload without arguments passes the panel's
    // own colour.
    if (backColor != clWhite) {
        bitmap->Canvas()->Brush()->SetColor(backColor);
        bitmap->Canvas()->Brush()->SetStyle(bsSolid);
        bitmap->Canvas()->FillRect(area);
    }
    NonBufferDraw(bitmap->Canvas(), area);
    // The caller owns the result. Until this point the unique_ptr frees the bitmap if the drawing
    // throws.
    return bitmap.release();
}

TBitmap* TCustomTeePanel::TeeCreateBitmap() { return TeeCreateBitmap(GetColor(), GetRectangle(), pfDevice); }

void TCustomTeePanel::SaveToBitmapFile(const String& fileName) { SaveToBitmapFile(fileName, GetRectangle()); }

void TCustomTeePanel::SaveToBitmapFile(const String& fileName, const TRect& rect) {
    std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap(clWhite, rect, pfDevice));
    bitmap->SaveToFile(fileName);
}

void TCustomTeePanel::CopyToClipboardBitmap() { CopyToClipboardBitmap(GetRectangle()); }

void TCustomTeePanel::CopyToClipboardBitmap(const TRect& rect) {
    std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap(clWhite, rect, pfDevice));
    Clipboard()->Assign(bitmap.get());
}

// --- metafiles -------------------------------------------------------------------------------

TMetafile* TCustomTeePanel::TeeCreateMetafile(bool enhanced, const TRect& rect) {
    auto metafile = std::make_unique<TMetafile>();
    const TRect area = SizeOnly(rect);
    // A metafile is at least 1 by 1, unlike the bitmap above, but the drawing still gets the
    // unclamped area, which may be empty.
    metafile->SetWidth(std::max(1, area.Right));
    metafile->SetHeight(std::max(1, area.Bottom));
    metafile->SetEnhanced(enhanced);
    {
        // The recording is written into the metafile when its canvas is destroyed, so this block
        // must end before the metafile is handed out.
        TMetafileCanvas canvas(metafile.get(), nullptr);
        DrawToMetaCanvas(&canvas, area);
    }
    return metafile.release();
}

void TCustomTeePanel::DrawToMetaCanvas(TCanvas* canvas, const TRect& rect) {
    // The flag goes on the panel's own canvas object, since NonBufferDraw makes the chart draw
    // through it whatever target it is given. The guard clears it when the drawing throws too.
    FCanvas->Metafiling = true;
    const TScopeExit restore([this] { FCanvas->Metafiling = false; });
    NonBufferDraw(canvas, rect);
}

void TCustomTeePanel::SaveToMetafile(const String& fileName) { SaveToMetafileRect(false, fileName, GetRectangle()); }

void TCustomTeePanel::SaveToMetafileEnh(const String& fileName) { SaveToMetafileRect(true, fileName, GetRectangle()); }

void TCustomTeePanel::SaveToMetafileRect(bool enhanced, const String& fileName, const TRect& rect) {
    std::unique_ptr<TMetafile> metafile(TeeCreateMetafile(enhanced, rect));
    metafile->SaveToFile(fileName);
}

void TCustomTeePanel::CopyToClipboardMetafile(bool enhanced) { CopyToClipboardMetafile(enhanced, GetRectangle()); }

void TCustomTeePanel::CopyToClipboardMetafile(bool enhanced, const TRect& rect) {
    std::unique_ptr<TMetafile> metafile(TeeCreateMetafile(enhanced, rect));
    Clipboard()->Assign(metafile.get());
}

// --- unbuffered drawing -------------------------------------------------------------------------

void TCustomTeePanel::NonBufferDraw(TCanvas* canvas, const TRect& rect) {
    const bool buffered = GetBufferedDisplay();
    auto* canvas3D = dynamic_cast<TTeeCanvas3D*>(FCanvas.get());
    const bool keep = canvas3D && canvas3D->KeepBitmap;
    // The screen picture stays with the canvas while the chart draws elsewhere.
    if (canvas3D) canvas3D->KeepBitmap = true;
    // Set up before buffering is switched off, so a throwing Draw also puts everything back.
    // Buffering returns while KeepBitmap is still true; only then does KeepBitmap get its old
    // value.
    const TScopeExit restore([&] {
        SetBufferedDisplay(buffered);
        if (canvas3D) canvas3D->KeepBitmap = keep;
        // Points the panel's canvas back at the control: the bitmap or metafile canvas drawn on
        // here is destroyed by the caller soon afterwards.
        FCanvas->SetCanvas(ControlCanvas());
        // Dirty even while AutoRepaint is off: the buffer no longer matches the screen.
        FCanvas->Invalidate();
        Invalidate();
    });
    SetBufferedDisplay(false);
    Draw(canvas, rect);
}

// --- printing -----------------------------------------------------------------------------------

void TCustomTeePanel::Print() { PrintRect(ChartPrintRect()); }
void TCustomTeePanel::PrintPortrait() { PrintOrientation(poPortrait); }
void TCustomTeePanel::PrintLandscape() { PrintOrientation(poLandscape); }

void TCustomTeePanel::PrintOrientation(TPrinterOrientation orientation) {
    TPrinter* printer = Printer();
    const TPrinterOrientation old = printer->GetOrientation();
    // Must precede Print, which works out its rectangle from the page width and height, and these
    // follow the orientation.
    printer->SetOrientation(orientation);
    const TScopeExit restore([&] { printer->SetOrientation(old); });
    Print();
}

void TCustomTeePanel::PrintRect(const TRect& rect) {
    // Leaves before BeginDoc, so an empty rectangle starts no print job. Orienting first means
    // that swapped corners still count as an area.
    if (OrientRectangle(rect).IsEmpty()) return;
    const TAutoRepaintOff repaintOff(this);
    TPrinter* printer = Printer();
    if (!Name().empty()) printer->SetTitle(Name());
    printer->BeginDoc();
    // An exception while drawing aborts the job instead of leaving it open. The guard is dismissed
    // before EndDoc, so a finished job is not aborted as well.
    TScopeExit abort([printer] { printer->Abort(); });
    PrintPartial(rect);
    abort.Dismiss();
    printer->EndDoc();
}

void TCustomTeePanel::PrintPartial(const TRect& rect) { PrintPartialCanvas(Printer()->Canvas(), rect); }

void TCustomTeePanel::PrintPartialCanvas(TCanvas* canvas, const TRect& printerRect) {
    TRect r = OrientRectangle(printerRect);
    if (r.IsEmpty()) return;
    int winWidth = 0, winHeight = 0, viewWidth = 0, viewHeight = 0;
    // Turns r from printer pixels into logical units; the mapping set below stretches these back
    // onto the same place on the page.
    CalcMetaBounds(r, GetRectangle(), winWidth, winHeight, viewWidth, viewHeight);

    // The mode comes first because GDI ignores window and viewport extents in the fixed mapping
    // modes.
    const int oldMode = canvas->SetMapMode(MM_ANISOTROPIC);
    const TPoint oldWindowOrg = canvas->SetWindowOrg({0, 0});
    const TSize oldWindowExt = canvas->SetWindowExt({winWidth, winHeight});
    const TSize oldViewportExt = canvas->SetViewportExt({viewWidth, viewHeight});
    const TPoint oldViewportOrg = canvas->GetViewportOrg();
    canvas->SetViewportOrg({0, 0});
    TRegion oldClip;
    const bool hadClip = canvas->GetClipRgn(oldClip);
    // The extents and origins go back before the mapping mode, for the same reason that the mode
    // was set first. Selecting a null region removes clipping, which is right when there was none
    // before.
    const TScopeExit restore([&] {
        Printing = false;
        canvas->SelectClipRgn(hadClip ? &oldClip : nullptr);
        canvas->SetViewportOrg(oldViewportOrg);
        canvas->SetViewportExt(oldViewportExt);
        canvas->SetWindowExt(oldWindowExt);
        canvas->SetWindowOrg(oldWindowOrg);
        canvas->SetMapMode(oldMode);
    });
    Printing = true;
    if (CanClip()) canvas->IntersectClipRect(r);
    // The handler runs with the mapping and any clipping in place and gets r in logical units. The
    // chart is drawn afterwards, so it covers what the handler painted beneath it.
    if (OnBeforePrint) OnBeforePrint(this, canvas, r);
    DrawToMetaCanvas(canvas, r);
}

void TCustomTeePanel::CalcMetaBounds(TRect& r, const TRect& chartRectangle, int& winWidth, int& winHeight,
                                     int& viewWidth, int& viewHeight) const {
    // Example with PrintResolution 0: a 400 by 300 panel printed to (1000, 500, 3000, 2000) gives
    // a view of 2000 by 1500 and a window of 400 by 300, and r becomes (200, 100, 600, 400). With
    // 50 the window is 200 by 150 and r is (100, 50, 300, 200): fewer logical units over the same
    // paper.
    RectSize(r, viewWidth, viewHeight);
    int w = 0, h = 0;
    RectSize(chartRectangle, w, h);
    // Kept below 100 because 100 would subtract the whole size and leave a window extent of 0.
    const int resolution = std::clamp(PrintResolution, 0, 99);
    winWidth = w - MulDiv(w, resolution, 100);
    winHeight = h - MulDiv(h, resolution, 100);
    // A zero view size leaves these edges as they are instead of dividing by it.
    if (viewWidth != 0) {
        r.Left = MulDiv(r.Left, winWidth, viewWidth);
        r.Right = MulDiv(r.Right, winWidth, viewWidth);
    }
    if (viewHeight != 0) {
        r.Top = MulDiv(r.Top, winHeight, viewHeight);
        r.Bottom = MulDiv(r.Bottom, winHeight, viewHeight);
    }
}

TRect TCustomTeePanel::ChartPrintRect() {
    // Overwrites the stored PrintMargins, so they keep the calculated values after printing.
    if (PrintProportional) PrintMargins = CalcProportionalMargins();
    TPrinter* printer = Printer();
    const int pageWidth = printer->PageWidth(), pageHeight = printer->PageHeight();
    const double w = pageWidth, h = pageHeight;
    const TRect& m = PrintMargins;
    // Margins are percentages of the page: a left and right margin of 15 on a page 5000 wide gives
    // edges at 750 and 4250.
    return {RoundNearest(m.Left * w / 100), RoundNearest(m.Top * h / 100),
            SubSat(pageWidth, RoundNearest(m.Right * w / 100)), SubSat(pageHeight, RoundNearest(m.Bottom * h / 100))};
}

TRect TCustomTeePanel::CalcProportionalMargins() const {
    int w = 0, h = 0;
    RectSize(GetRectangle(), w, h);
    // Without a usable panel size there is no proportion to keep, so the current margins stand.
    if (w <= 0 || h <= 0) return PrintMargins;
    TPrinter* printer = Printer();
    double pageW = printer->PageWidth(), pageH = printer->PageHeight(), f = 1;
    if (pageW > 0 && pageH > 0) {
        const TDeviceCaps caps = printer->DeviceCaps();
        if (caps.LogPixelsX > 0 && caps.LogPixelsY > 0) f = double(caps.LogPixelsX) / caps.LogPixelsY;
    } else {
        // When the printer reports no page size, the screen stands in for the page.
        pageW = Screen->Width();
        pageH = Screen->Height();
        if (pageW <= 0 || pageH <= 0) return PrintMargins;
    }
    // A wide panel takes 70% of the page width, and the top and bottom margins share the height
    // left over. A 400 by 300 panel on a 5000 by 7500 page with equal resolution both ways needs
    // 0.7 * 5000 * 0.75 = 2625 of the height; 65% is left, and halving in integers gives margins
    // of 32.
    if (w > h) {
        const double ratio = double(h) / w;
        const int m = std::max(0, RoundNearest(100 * (pageH - 0.7 * pageW * ratio * f) / pageH) / 2);
        return {15, m, 15, m};
    }
    // The mirror case for tall and square panels: 70% of the height is used and the side margins
    // are calculated. They stop at 0 when the picture would be wider than the page.
    const double ratio = double(w) / h;
    const int m = std::max(0, RoundNearest(100 * (pageW - 0.7 * pageH * ratio * f) / pageW) / 2);
    return {m, 15, m, 15};
}

// --- data exports ---------------------------------------------------------------------------

void TTeeExportData::CopyToClipboard() { Clipboard()->SetAsText(AsString()); }

void TTeeExportData::SaveToStream(TStream* stream) {
    const String text = AsString();
    // Empty text writes nothing and leaves the stream as it was.
    if (!text.empty()) stream->WriteBuffer(text.data(), int64_t(text.size()));
}

void TTeeExportData::SaveToFile(const String& fileName) { SaveFile(fileName, AsString()); }
