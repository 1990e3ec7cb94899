#include "platform/forms/Printers.h"

struct TPrinter::TJob {
    std::unique_ptr<TCanvas> Page;
};

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;
TCanvas* TPrinter::Canvas() const {
    if (!FJob) throw EPrinter("Printer is not currently printing");
    return FJob->Page.get();
}
void TPrinter::BeginDoc() {
    FJob = std::make_unique<TJob>();
    FJob->Page = std::make_unique<TCanvas>();
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}
void TPrinter::NewPage() { ++FPageNumber; }
void TPrinter::EndDoc() {
    FJob.reset();
    FPrinting = false;
}
void TPrinter::Abort() {
    FJob.reset();
    FPrinting = false;
    FAborted = true;
}
int TPrinter::PageWidth() const { return 2480; }
int TPrinter::PageHeight() const { return 3508; }
void TPrinter::SetOrientation(TPrinterOrientation v) { FOrientation = v; }
void TPrinter::SetPaperSizeMM(double width, double height) {}
void TPrinter::SetResolution(int dpi) { FResolution = dpi; }
String TPrinter::TargetFileName() const { return FOutputFileName; }
TDeviceCaps TPrinter::DeviceCaps() const { return {}; }
void TPrinter::FlushPage() {}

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
    std::swap(PrinterSlot(), printer);
    return printer;
}
