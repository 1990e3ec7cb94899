// Printing (proportional margins, one page per chart, aborted jobs), the metafile on the
// clipboard and the hand cursor.
#include <regex>

#include "PanelTestSupport.h"
#include "TempFiles.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Cursors.h"

namespace {

// A printer of 2000 x 3000 pixels with equal resolutions, writing into folder.
TPrinter* UsePrinter(const fs::path& folder) {
    auto printer = std::make_unique<TPrinter>();
    printer->SetResolution(300);
    printer->SetPaperSizeMM(2000 * 25.4 / 300, 3000 * 25.4 / 300);
    printer->SetOutputFileName((folder / "chart.pdf").string());
    TPrinter* p = printer.get();
    SetPrinter(std::move(printer));
    return p;
}

}  // namespace

TEST_F(PanelTest, ProportionalMargins) {
    const TTempFolder folder("margins");
    const fs::path& dir = folder.Path;
    TPrinter* printer = UsePrinter(dir);
    ASSERT_EQ(printer->PageWidth(), 2000);
    ASSERT_EQ(printer->PageHeight(), 3000);
    struct Case { int w, h; TRect expected; };
    const Case cases[] = {
        {400, 250, {15, 35, 15, 35}},
        {250, 400, {17, 15, 17, 15}},   // taller than wide
        {1000, 1001, {0, 15, 0, 15}},   // the chart does not fit: no negative margins
    };
    for (const Case& c : cases) {
        TTestPanel* p = NewPanel(c.w, c.h);
        EXPECT_EQ(p->CalcProportionalMargins(), c.expected) << c.w << "x" << c.h;
        p->Free();
    }
    TTestPanel* empty = NewPanel(0, 0);
    empty->PrintMargins = {1, 2, 3, 4};
    EXPECT_EQ(empty->CalcProportionalMargins(), (TRect{1, 2, 3, 4}));
    TTestPanel* p = NewPanel();
    p->PrintProportional = false;
    EXPECT_EQ(p->ChartPrintRect(), (TRect{300, 450, 1700, 2550}));
    p->PrintProportional = true;
    EXPECT_EQ(p->ChartPrintRect(), (TRect{300, 1050, 1700, 1950}));
}

TEST_F(PanelTest, PrintsOnePageOrNothing) {
    const TTempFolder folder("print");
    const fs::path& dir = folder.Path;
    UsePrinter(dir);
    const fs::path pdf = dir / "chart.pdf";
    TTestPanel* p = NewPanel();
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    p->SetColor(clBlue);
    p->Print();
    ASSERT_TRUE(fs::exists(pdf));
    const String info = RunCommand("pdfinfo '" + pdf.string() + "' 2>&1");
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) << info;
    EXPECT_EQ(pages[1], "1");
    EXPECT_TRUE(p->GetAutoRepaint());
    EXPECT_FALSE(p->Printing);
    fs::remove(pdf);

    // A failing draw aborts the job: the error passes on and no file is left.
    p->OnDraw = [](TTestPanel*) { throw EInvalidOperation("broken"); };
    EXPECT_THROW(p->Print(), EInvalidOperation);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(p->Printing);
    EXPECT_TRUE(p->GetAutoRepaint());

    // An empty rectangle prints nothing.
    p->OnDraw = nullptr;
    p->PrintRect({100, 100, 100, 400});
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PanelTest, ClipboardGetsTheEnhancedMetafile) {
    TTestPanel* p = NewPanel();
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    p->Repaint();
    const int draws = p->Draws;
    p->CopyToClipboardMetafile(true);
    EXPECT_TRUE(Clipboard()->HasMetafile());
    TMetafile back;
    EXPECT_TRUE(Clipboard()->GetMetafile(&back));
    EXPECT_EQ(back.GetWidth(), 400);
    p->Repaint();  // the screen picture is drawn again
    EXPECT_EQ(p->Draws, draws + 2);
}

TEST_F(PanelTest, StartUpRegistersTheHandCursor) {
    VezUdivoUnit.StartUp();
    HCURSOR hand = Screen->GetCursors(crTeeHand);
    ASSERT_TRUE(hand != nullptr);
    EXPECT_GT(hand->Width, 0);
    EXPECT_EQ(GetDefaultColor(0), clRed);
    EXPECT_EQ(GetDefaultColor(20), clRed);
    VezUdivoUnit.ShutDown();  // back to the count the program's own start-up holds
    EXPECT_TRUE(Screen->GetCursors(crTeeHand) != nullptr);
}
