#pragma once
// The printer. Without a printer of the system the job goes to a PDF file
// (OutputFileName, else "<Title>.pdf" in the current folder). Pages are drawn on a canvas
// of the page's pixels at Resolution dots per inch and sent to the file as a whole at
// EndDoc: the file appears only then (replacing an old one atomically); an aborted job
// leaves none.

#include <memory>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/rtl/SysUtils.h"

class EPrinter : public Exception { public: using Exception::Exception; };

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    TPrinter();
    ~TPrinter();

    // Raises EPrinter outside a job (BeginDoc .. EndDoc).
    TCanvas* Canvas() const;
    // Raise EPrinter when a job is running (BeginDoc) or none is (the others). EndDoc
    // raises EPrinter when the file cannot be written; the job is over either way.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Ends the job without output. Nothing happens when no job runs.
    void Abort();
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    int PageNumber() const { return FPageNumber; }  // 1 on the first page

    // The printable page in pixels (the orientation's width and height).
    int PageWidth() const;
    int PageHeight() const;
    TPrinterOrientation GetOrientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation v);  // EPrinter while printing
    // Sheet size in millimetres (A4 by default) and the resolution (dots per inch, 300).
    double GetPaperWidthMM() const { return FPaperW; }
    double GetPaperHeightMM() const { return FPaperH; }
    void SetPaperSizeMM(double width, double height);
    int GetResolution() const { return FResolution; }
    void SetResolution(int dpi);  // 36 .. 1200
    String GetTitle() const { return FTitle; }
    void SetTitle(const String& v) { FTitle = v; }
    String GetOutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const String& v) { FOutputFileName = v; }
    // The file the next (or running) job writes.
    String TargetFileName() const;
    // What the printer's canvas reports (pixels per inch, page size in pixels and millimetres).
    TDeviceCaps DeviceCaps() const;
    // Whether the system has a printer; false here: jobs go to PDF files.
    bool HasSystemPrinter() const { return false; }

private:
    void FlushPage();
    struct TJob;
    std::unique_ptr<TJob> FJob;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    TPrinterOrientation FOrientation = poPortrait;
    double FPaperW = 210.0, FPaperH = 297.0;
    int FResolution = 300;
    String FTitle;
    String FOutputFileName;
};

// The program's printer, made on first use.
TPrinter* Printer();
// Replaces the program's printer (tests); returns the old one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);
