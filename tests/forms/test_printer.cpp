// The printer writing PDF files: pages, the page's device, and jobs that end or abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/forms/Printers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/graphics/Png.h"

namespace {

namespace fs = std::filesystem;

// Runs print jobs into a folder of its own and looks at what ends up on disk. A job opens with
// BeginDoc, moves on with NewPage and closes with EndDoc, which writes the file, or with Abort,
// which writes none. The content check hands the PDF to command-line tools through a shell helper
// and turns the first page back into pixels; where pdfinfo is absent, that part is skipped.
String Shell(const String& cmd) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    String out;
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

bool HasPdfInfo() { return Shell("command -v pdfinfo").find("pdfinfo") != String::npos; }

class PrinterJob : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of one another's folder.
        Dir = fs::path(::testing::TempDir()) / ("print-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        P.SetOutputFileName((Dir / "chart.pdf").string());
        P.SetResolution(72);
    }
    void TearDown() override { fs::remove_all(Dir); }
    // A default-built directory iterator is the end marker, so the distance is the number of
    // entries, subfolders not entered.
    size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator())); }
    fs::path Dir;
    TPrinter P;
};

TEST_F(PrinterJob, PagesGoToOnePdfFileAtTheEnd) {
    P.SetTitle("Chart1");
    P.BeginDoc();
    EXPECT_TRUE(P.Printing());
    EXPECT_EQ(P.PageNumber(), 1);
    P.Canvas()->Brush()->SetColor(clRed);
    P.Canvas()->FillRect({10, 10, 200, 100});
    EXPECT_FALSE(fs::exists(Dir / "chart.pdf"));  // nothing shows before the end
    P.NewPage();
    EXPECT_EQ(P.PageNumber(), 2);
    EXPECT_EQ(P.Canvas()->GetPixel(20, 20), clWhite);  // a new page starts blank
    P.Canvas()->TextOut(50, 50, "page two");
    P.EndDoc();
    EXPECT_FALSE(P.Printing());
    ASSERT_TRUE(fs::exists(Dir / "chart.pdf"));
    EXPECT_EQ(FilesInDir(), 1u);
    std::ifstream f(Dir / "chart.pdf", std::ios::binary);
    // Four bytes are read into five zeroed ones, which leaves the terminator the string comparison
    // needs.
    char head[5] = {};
    f.read(head, 4);
    EXPECT_STREQ(head, "%PDF");
    if (!HasPdfInfo()) {
        std::printf("pdfinfo is not installed: page count not checked\n");
        return;
    }
    const String info = Shell("pdfinfo '" + (Dir / "chart.pdf").string() + "'");
    EXPECT_NE(info.find("Pages:           2"), String::npos) << info;
    EXPECT_NE(info.find("(A4)"), String::npos) << info;
    EXPECT_NE(info.find("Chart1"), String::npos) << info;
    // The first page shows what was drawn where it was drawn (72 dpi: one pixel a point).
    const String png = (Dir / "page").string();
    // With -singlefile the tool adds no page number, so the result is exactly page.png.
    Shell("pdftoppm -r 72 -f 1 -l 1 -png -singlefile '" + (Dir / "chart.pdf").string() + "' '" + png + "'");
    std::ifstream in(png + ".png", std::ios::binary);
    const TBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TPngImage page;
    ASSERT_NO_THROW(page.LoadFromBytes(bytes));
    auto b = page.ToBitmap();
    EXPECT_EQ(b->GetWidth(), P.PageWidth());
    // Rendering may shift colours a little: each of the three channels may differ by 8, so a
    // wanted 255 accepts 247 to 255.
    auto near = [](TColor c, TColor want) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(int((c >> (8 * k)) & 255) - int((want >> (8 * k)) & 255)) > 8) return false;
        return true;
    };
    EXPECT_TRUE(near(b->PixelColor(100, 50), clRed));
    EXPECT_TRUE(near(b->PixelColor(5, 5), clWhite));
    EXPECT_TRUE(near(b->PixelColor(300, 50), clWhite));
}

TEST_F(PrinterJob, AnAbortedJobLeavesNoFileAndAnOldOneAlone) {
    // The temporary stream closes at the end of the statement, so the old file is complete before
    // the job starts.
    std::ofstream(Dir / "chart.pdf") << "old";
    P.BeginDoc();
    P.Canvas()->Rectangle(0, 0, 50, 50);
    P.Abort();
    EXPECT_TRUE(P.Aborted());
    EXPECT_FALSE(P.Printing());
    EXPECT_EQ(FilesInDir(), 1u);
    std::ifstream f(Dir / "chart.pdf");
    String s;
    f >> s;
    EXPECT_EQ(s, "old");
    P.Abort();  // no job: nothing happens
}

TEST_F(PrinterJob, CallsOutOfTurnRaise) {
    EXPECT_THROW(P.Canvas(), EPrinter);
    EXPECT_THROW(P.EndDoc(), EPrinter);
    EXPECT_THROW(P.NewPage(), EPrinter);
    P.BeginDoc();
    EXPECT_THROW(P.BeginDoc(), EPrinter);
    EXPECT_THROW(P.SetOrientation(poLandscape), EPrinter);
    P.Abort();
    // The running job is aborted first, so the next throw comes from the missing folder and not
    // from a job in progress.
    P.SetOutputFileName((Dir / "missing-folder" / "x.pdf").string());
    EXPECT_THROW(P.BeginDoc(), EPrinter);
    EXPECT_FALSE(P.Printing());
}

TEST_F(PrinterJob, ThePageDeviceReportsSizeAndResolution) {
    P.SetResolution(300);
    // A4 is 210 by 297 mm: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, so sizes round
    // to the nearest pixel.
    EXPECT_EQ(P.PageWidth(), 2480);
    EXPECT_EQ(P.PageHeight(), 3508);
    P.SetOrientation(poLandscape);
    EXPECT_EQ(P.PageWidth(), 3508);
    EXPECT_EQ(P.PageHeight(), 2480);
    P.SetOrientation(poPortrait);
    P.SetResolution(100);
    P.BeginDoc();
    const TCanvas* c = P.Canvas();
    EXPECT_EQ(GetDeviceCaps(c, LOGPIXELSX), 100);
    EXPECT_EQ(GetDeviceCaps(c, LOGPIXELSY), 100);
    EXPECT_EQ(GetDeviceCaps(c, HORZSIZE), 210);
    EXPECT_EQ(GetDeviceCaps(c, VERTSIZE), 297);
    EXPECT_EQ(GetDeviceCaps(c, HORZRES), P.PageWidth());
    EXPECT_EQ(P.Canvas()->GetBitmap()->GetWidth(), P.PageWidth());
    P.Abort();
}

TEST(PrinterDefaults, TheTargetIsTheTitleAsAPdfInTheCurrentFolder) {
    TPrinter p;
    EXPECT_EQ(p.TargetFileName(), "Wavetrellis.pdf");
    p.SetTitle("Chart/1");
    // A slash would name a folder, so it becomes an underscore.
    EXPECT_EQ(p.TargetFileName(), "Chart_1.pdf");
    EXPECT_FALSE(p.HasSystemPrinter());
    EXPECT_EQ(Printer(), Printer());
}

}  // namespace
