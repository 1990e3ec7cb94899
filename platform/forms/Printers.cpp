/*
 * Runs print jobs in which FJob lives from BeginDoc until EndDoc or Abort, with FPrinting
 * following it. Orientation, paper size and resolution are locked meanwhile, so the page bitmap,
 * the PDF page and the reported device figures derived from them stay in step. One bitmap serves
 * the whole job: NewPage and EndDoc both send it out through FlushPage, and NewPage then clears it
 * for reuse.
 */
#include "platform/forms/Printers.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Rounding.h"

// A job draws each page on a bitmap of the page's pixels, then hands the page to Qt's print
// support writing PDF into the temporary file of the target's save; EndDoc commits the save,
// Abort gives it up.
struct TPrinter::TJob {
    // Members are destroyed in reverse order, which matters when a job is dropped halfway: the
    // painter goes before the QPrinter it paints on, and the printer before the temporary file it
    // writes.
    std::unique_ptr<TAtomicFile> File;
    std::unique_ptr<QPrinter> Native;
    QPainter Painter;
    std::unique_ptr<TBitmap> Page;
    String Target;
};

namespace {
// A document that cannot be saved is the printer's failure, in the wording of every save.
template <class Step> void Saving(Step&& step) {
    try {
        step();
    } catch (const EFCreateError& e) {
        throw EPrinter(e.Message);
    }
}

String SafeFileTitle(const String& title) {
    String out;
    // The cast keeps UTF-8 bytes above 127 intact; as signed chars they would count as below 32
    // and turn into "_". "a/b" becomes "a_b".
    for (char c : title) out += (c == '/' || c == '\0' || static_cast<unsigned char>(c) < 32) ? '_' : c;
    return out.empty() || out == "." || out == ".." ? String("Wavetrellis") : out;
}
}  // namespace

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() { Abort(); }

TCanvas* TPrinter::Canvas() const {
    if (!FJob) throw EPrinter("Printer is not currently printing");
    return FJob->Page->Canvas();
}

int TPrinter::PageWidth() const {
    const double mm = FOrientation == poPortrait ? FPaperW : FPaperH;
    // At the defaults, 210 / 25.4 * 300 = 2480.3 gives 2480 pixels; landscape starts from 297 mm
    // and gives 3508.
    return std::max(1, RoundNearest(mm / 25.4 * FResolution));
}

int TPrinter::PageHeight() const {
    const double mm = FOrientation == poPortrait ? FPaperH : FPaperW;
    return std::max(1, RoundNearest(mm / 25.4 * FResolution));
}

void TPrinter::SetOrientation(TPrinterOrientation v) {
    if (FPrinting) throw EPrinter("Printing in progress");
    FOrientation = v;
}

void TPrinter::SetPaperSizeMM(double width, double height) {
    if (FPrinting) throw EPrinter("Printing in progress");
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(width >= 10 && width <= 2000 && height >= 10 && height <= 2000)) throw EPrinter("Invalid paper size");
    FPaperW = width;
    FPaperH = height;
}

void TPrinter::SetResolution(int dpi) {
    if (FPrinting) throw EPrinter("Printing in progress");
    FResolution = std::clamp(dpi, 36, 1200);
}

String TPrinter::TargetFileName() const {
    // A running job keeps the name fixed at BeginDoc; a new title or file name counts from the
    // next job.
    if (FJob) return FJob->Target;
    return FOutputFileName.empty() ? SafeFileTitle(FTitle) + ".pdf" : FOutputFileName;
}

TDeviceCaps TPrinter::DeviceCaps() const {
    TDeviceCaps c;
    c.HorzRes = c.PhysicalWidth = PageWidth();
    c.VertRes = c.PhysicalHeight = PageHeight();
    c.HorzSize = RoundNearest(FOrientation == poPortrait ? FPaperW : FPaperH);
    c.VertSize = RoundNearest(FOrientation == poPortrait ? FPaperH : FPaperW);
    c.LogPixelsX = c.LogPixelsY = FResolution;
    return c;
}

void TPrinter::BeginDoc() {
    if (FPrinting) throw EPrinter("Printing in progress");
    Application->Initialize();
    auto job = std::make_unique<TJob>();
    job->Target = TargetFileName();
    Saving([&] { job->File = std::make_unique<TAtomicFile>(job->Target); });
    job->Native = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& p = *job->Native;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QStr(job->File->TemporaryPath()));
    p.setDocName(QStr(FTitle));
    p.setFullPage(true);
    p.setResolution(FResolution);
    p.setPageSize(QPageSize(QSizeF(FPaperW, FPaperH), QPageSize::Millimeter));
    p.setPageOrientation(FOrientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (!job->Painter.begin(&p)) throw EPrinter(CannotCreateFileText(job->Target, ""));
    job->Page = std::make_unique<TBitmap>(PageWidth(), PageHeight());
    job->Page->Canvas()->SetDevice(std::make_shared<TDeviceCaps>(DeviceCaps()));
    // The job is stored only once every step has succeeded; an exception before this leaves the
    // printer idle and the local job cleans up after itself.
    FJob = std::move(job);
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}

void TPrinter::FlushPage() {
    TBitmap& b = *FJob->Page;
    // The image borrows the bitmap's pixels without copying them, so it must not outlive this
    // call.
    const QImage img(b.Bits(), b.GetWidth(), b.GetHeight(), b.RowStride(), QImage::Format_RGB32);
    // The bitmap is scaled to the painter's whole viewport, which absorbs rounding differences
    // between the two page sizes.
    const QRect target = FJob->Painter.viewport();
    FJob->Painter.drawImage(target, img);
}

void TPrinter::NewPage() {
    if (!FJob) throw EPrinter("Printer is not currently printing");
    FlushPage();
    if (!FJob->Native->newPage()) throw EPrinter("Cannot start a new page");
    TCanvas* c = FJob->Page->Canvas();
    // A clip left from the last page would keep the white fill from reaching the whole sheet.
    c->SelectClipRgn(nullptr);
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect({0, 0, FJob->Page->GetWidth(), FJob->Page->GetHeight()});
    ++FPageNumber;
}

void TPrinter::EndDoc() {
    if (!FJob) throw EPrinter("Printer is not currently printing");
    FlushPage();
    // Taken out of FJob before the steps that can throw, so a failed save still ends the job and a
    // new BeginDoc is possible.
    std::unique_ptr<TJob> job = std::move(FJob);
    FPrinting = false;
    // Ending the painter completes the PDF, so it must come before the commit.
    if (!job->Painter.end()) throw EPrinter(CannotCreateFileText(job->Target, "The document could not be written"));
    Saving([&] { job->File->Commit(); });
}

void TPrinter::Abort() {
    if (!FJob) return;
    std::unique_ptr<TJob> job = std::move(FJob);
    job->Painter.end();
    FPrinting = false;
    FAborted = true;
}

namespace {
std::unique_ptr<TPrinter>& PrinterSlot() {
    static std::unique_ptr<TPrinter> p;
    return p;
}
}  // namespace

TPrinter* Printer() {
    auto& p = PrinterSlot();
    if (!p) p = std::make_unique<TPrinter>();
    return p.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    // The result is null when no printer had been made yet; passing null makes the next Printer()
    // call build a default one.
    std::swap(PrinterSlot(), printer);
    return printer;
}
