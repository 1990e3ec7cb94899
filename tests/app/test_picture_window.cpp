#include <sys/stat.h>

#include <cmath>

#include "AppTestSupport.h"
#include "app/core/DatFile.h"
#include "app/core/PictureState.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Bitmap.h"

namespace {
// A cell some trajectory went through, or {-1, -1}.
std::pair<int, int> SomeTrajectoryCell() {
    for (int y = 0; y < StartMap.Rows(); ++y)
        for (int x = 1; x < StartMap.Cols(); ++x)
            if (IsStart(StartMap[y][x])) return {y, x};
    return {-1, -1};
}

std::filesystem::file_time_type Stamp(const std::filesystem::path& p) {
    return std::filesystem::last_write_time(p);
}
}  // namespace

class PictureWindowTest : public MainWindowTest {
protected:
    // The window on its picture page after one computation, which builds the picture.
    void ComputeOnPicturePage() {
        WriteSettings(kSmallGrid);
        Create();
        CountBuilds();
        Form5->PageControl1->SelectPageAsUser(1);
        ASSERT_EQ(Builds, 0);   // no picture before the first computation
        Form5->Button4->Click();
        ASSERT_EQ(Builds, 1);
    }
    void CountBuilds() {
        auto original = Form5->Button1->OnClick;
        Form5->Button1->OnClick = [this, original](TObject* s) {
            ++Builds;
            original(s);
        };
    }
    std::filesystem::path OutBmp() const { return Dir / "out.bmp"; }
    int Builds = 0;
};

TEST_F(PictureWindowTest, FirstComputationOnThePicturePageBuildsAndShowsOutBmp) {
    WriteSettings(kSmallGrid);
    Create();
    CountBuilds();
    TForm5* f = Form5;
    f->PageControl1->SelectPageAsUser(1);
    EXPECT_EQ(Builds, 0);
    struct Seen { bool Busy = false; String Loading; };
    Seen seen;
    f->Button4->Click();
    EXPECT_EQ(Builds, 1);
    ASSERT_TRUE(std::filesystem::exists(OutBmp()));
    EXPECT_EQ(f->Image1->Picture()->Width(), 40);
    EXPECT_EQ(f->Image1->Picture()->Height(), 40);
    EXPECT_TRUE(f->ScrollBox1->GetVisible());
    EXPECT_FALSE(f->Label16->GetVisible());
    EXPECT_TRUE(f->Panel1->GetEnabled());
    EXPECT_TRUE(f->Button1->GetEnabled());
    EXPECT_EQ(Screen->GetCursor(), crDefault);
    EXPECT_EQ(f->Label16->GetCaption().rfind("Loading... ", 0), 0u) << f->Label16->GetCaption();
    EXPECT_NE(SomeTrajectoryCell().first, -1);

    // Back and forth keeps the picture; the next computation makes a new one when shown.
    f->PageControl1->SelectPageAsUser(0);
    f->PageControl1->SelectPageAsUser(1);
    EXPECT_EQ(Builds, 1);
    f->PageControl1->SelectPageAsUser(0);
    f->Button4->Click();
    EXPECT_TRUE(f->Image1->Picture()->Empty());
    EXPECT_EQ(Builds, 1);
    f->PageControl1->SelectPageAsUser(1);
    EXPECT_EQ(Builds, 2);
    EXPECT_FALSE(f->Image1->Picture()->Empty());
}

TEST_F(PictureWindowTest, ProgressTextsDuringTheBuild) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    // Each report lets the loop run once; a posted probe sees the state of that moment and
    // posts itself again until the build is over.
    struct Probe {
        bool Active = true;
        std::vector<String> Loading;
        bool PanelDisabled = false;
    };
    auto probe = std::make_shared<Probe>();
    std::function<void()> look = [probe, f, &look] {
        if (!probe->Active) return;
        probe->Loading.push_back(f->Label16->GetCaption());
        probe->PanelDisabled = probe->PanelDisabled || !f->Panel1->GetEnabled();
        Application->Post(look);
    };
    f->ProgressBar1->SetPosition(0);
    Application->Post(look);
    f->Button1->Click();
    probe->Active = false;
    Application->ProcessMessages();
    const std::vector<String>& loading = probe->Loading;
    const bool panelDisabled = probe->PanelDisabled;
    ASSERT_FALSE(loading.empty());
    EXPECT_TRUE(panelDisabled);
    EXPECT_EQ(loading.front().rfind("Loading... ", 0), 0u) << loading.front();
    EXPECT_EQ(loading.front().back(), '%');
}

TEST_F(PictureWindowTest, RebuildTriggers) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    f->Edit9->SetText("2");   // posted: the rebuild comes from the loop
    EXPECT_EQ(Builds, 1);
    EXPECT_TRUE(PumpUntil([&] { return Builds == 2; }));
    f->CheckBox2->SetChecked(false);   // at once
    EXPECT_EQ(Builds, 3);
    f->CheckBox4->SetChecked(true);
    EXPECT_EQ(Builds, 4);
    WriteText(Dir / "wavetrellis.dat", "0.1 r\n");
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_TRUE(f->ClearDATfile1->GetEnabled());
    f->ClearDATfile1->Click();
    EXPECT_EQ(Builds, 5);
    EXPECT_FALSE(std::filesystem::exists(Dir / "wavetrellis.dat"));
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_FALSE(f->ClearDATfile1->GetEnabled());
    // A contrast that is not a number is the platform's message; the window stays usable.
    f->Edit9->SetText("x");
    Application->PresetMessageBoxAnswer(IDOK);
    EXPECT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); }));
    EXPECT_NE(Application->MessageBoxLog[0].Text.find("'x' is not a valid integer value"), String::npos);
    EXPECT_TRUE(f->Button1->GetEnabled());
    EXPECT_TRUE(f->Panel1->GetEnabled());
    EXPECT_FALSE(f->Label16->GetVisible());
}

TEST_F(PictureWindowTest, HoverShowsTheStartAndAddsItToTheDataFile) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    const auto [y, x] = SomeTrajectoryCell();
    ASSERT_GE(y, 0);
    f->Image1->SimulateMouse(nmkMove, mbLeft, {}, x, y);
    const String text = f->Label1->GetCaption();
    EXPECT_EQ(text.rfind(Format("x = %d, z = %d, RGB = ", y, x), 0), 0u) << text;
    EXPECT_NE(text.find(Format(", Start = %.2f (", StartMap[y][x])), String::npos) << text;
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_TRUE(f->AddtoDATfile1->GetEnabled());
    EXPECT_FALSE(f->ClearDATfile1->GetEnabled());
    f->AddtoDATfile1->Click();
    const double u = (StartMap[y][x] - 40 * 0.5) * dx / Xscale / d;
    EXPECT_EQ(ReadText(Dir / "wavetrellis.dat"), Format("%f\n", u));

    // Outside the grid the status line keeps its text, and no start is under the mouse.
    f->Image1->SimulateMouse(nmkMove, mbLeft, {}, 45, 3);
    EXPECT_EQ(f->Label1->GetCaption(), text);
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_FALSE(f->AddtoDATfile1->GetEnabled());
    EXPECT_TRUE(f->ClearDATfile1->GetEnabled());
}

TEST_F(PictureWindowTest, ClickRedrawsTheTrajectoryInTheChosenColour) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    const auto [y, x] = SomeTrajectoryCell();
    ASSERT_GE(y, 0);
    f->ColorBox1->SetSelected(clRed);
    const auto before = Stamp(OutBmp());
    f->Image1->SimulateMouse(nmkDown, mbRight, {}, x, y);   // only the left button retraces
    EXPECT_EQ(Picture.G[y][x], 0);
    EXPECT_NE(Picture.R[y][x], 255);
    f->Image1->SimulateMouse(nmkDown, mbLeft, {}, x, y);
    EXPECT_EQ(Picture.R[y][x], 255);
    EXPECT_EQ(Picture.G[y][x], 0);
    EXPECT_EQ(Picture.B[y][x], 0);
    EXPECT_GE(Stamp(OutBmp()), before);
    auto shown = f->Image1->Picture()->GetGraphic()->ToBitmap();
    EXPECT_EQ(shown->Canvas()->Pixels(x, y), clRed);
}

// The scratch file cannot be written: the picture is in memory all the same, so it is shown
// and can be copied and saved elsewhere; the failed write is told once for each grid.
TEST_F(PictureWindowTest, PictureThatCannotBeWrittenIsShownAndReportedOncePerComputation) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    const String before = ReadText(OutBmp());
    ::chmod(OutBmp().c_str(), 0444);
    auto reports = [] {
        size_t n = 0;
        for (const auto& box : Application->MessageBoxLog) n += box.Text.find("\"out.bmp\"") != String::npos;
        return n;
    };
    auto expectShown = [&](const char* when) {
        ASSERT_FALSE(f->Image1->Picture()->Empty()) << when;
        const auto shown = f->Image1->Picture()->GetGraphic()->ToBitmap();
        ASSERT_EQ(shown->GetWidth(), 40) << when;
        ASSERT_EQ(shown->GetHeight(), 40) << when;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(shown->Canvas()->Pixels(x, y),
                          TColor(Picture.R[y][x] | Picture.G[y][x] << 8 | Picture.B[y][x] << 16))
                    << when << " at " << x << "," << y;
        EXPECT_TRUE(f->ScrollBox1->GetVisible()) << when;
    };

    f->Button4->Click();   // a new grid, and the page shows: the build cannot write out.bmp
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(Application->MessageBoxLog.size(), 1u);
    expectShown("after the computation");
    EXPECT_TRUE(f->Panel1->GetEnabled());
    EXPECT_TRUE(f->Button1->GetEnabled());

    // Switching pages keeps the picture; rebuilds and a retrace show theirs, all untold again.
    for (int page : {0, 1, 0, 1}) f->PageControl1->SelectPageAsUser(page);
    EXPECT_EQ(Builds, 2);
    f->CheckBox2->SetChecked(false);
    EXPECT_EQ(Builds, 3);
    expectShown("without trajectories");
    f->CheckBox2->SetChecked(true);
    const auto [y, x] = SomeTrajectoryCell();
    ASSERT_GE(y, 0);
    f->ColorBox1->SetSelected(clRed);
    f->Image1->SimulateMouse(nmkDown, mbLeft, {}, x, y);
    EXPECT_EQ(Picture.R[y][x], 255);
    expectShown("after the retrace");
    EXPECT_EQ(reports(), 1u);

    // What needs only the picture stays on the menu and works; the opener needs the file.
    f->PopupMenu2Popup(f->PopupMenu2);
    for (TMenuItem* item : {f->N2DtoClipboard1, f->N2DtoJPG1, f->N2DtoPNG1, f->N2DtoBMP1})
        EXPECT_TRUE(item->GetEnabled()) << item->GetCaption();
    EXPECT_FALSE(f->Openwith1->GetEnabled());
    TSaveDialog::ClearPresetAnswers();
    TSaveDialog::PresetAnswer(true, "kept");
    f->N2DtoPNG1->Click();
    EXPECT_EQ(ReadText(Dir / "kept.png").substr(0, 4), "\x89PNG");

    // The next grid tells again.
    f->Button4->Click();
    EXPECT_EQ(reports(), 2u);
    expectShown("after the next computation");
    EXPECT_TRUE(ReadText(OutBmp()) == before);
    EXPECT_EQ(Application->MessageBoxLog.size(), 2u);

    // Writable again: the file takes the picture and the opener comes back.
    std::filesystem::remove(OutBmp());
    f->Button1->Click();
    EXPECT_TRUE(std::filesystem::exists(OutBmp()));
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_TRUE(f->Openwith1->GetEnabled());
    EXPECT_EQ(reports(), 2u);
}

TEST_F(PictureWindowTest, SavesThroughTheDialog) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    TSaveDialog::ClearPresetAnswers();
    TSaveDialog::PresetAnswer(true, "pic");
    f->N2DtoPNG1->Click();
    TSaveDialog::PresetAnswer(true, "pic");
    f->N2DtoJPG1->Click();
    TSaveDialog::PresetAnswer(true, "pic");
    f->N2DtoBMP1->Click();
    TSaveDialog::PresetAnswer(false);
    f->normPSItoFile1->Click();
    TSaveDialog::PresetAnswer(true, "table");
    f->norm1->Click();
    EXPECT_EQ(ReadText(Dir / "pic.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(ReadText(Dir / "pic.jpg").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(ReadText(Dir / "pic.bmp").substr(0, 2), "BM");
    const String table = ReadText(Dir / "table.txt");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 41);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\t'), 40 * 40);
    EXPECT_TRUE(Application->MessageBoxLog.empty());

    // A read-only target: reported, the earlier file intact.
    const String old = ReadText(Dir / "pic.png");
    ::chmod((Dir / "pic.png").c_str(), 0444);
    TSaveDialog::PresetAnswer(true, "pic");
    f->N2DtoPNG1->Click();
    ::chmod((Dir / "pic.png").c_str(), 0644);
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_NE(Application->MessageBoxLog[0].Text.find("pic.png"), String::npos) << Application->MessageBoxLog[0].Text;
    EXPECT_EQ(ReadText(Dir / "pic.png"), old);
}

TEST_F(PictureWindowTest, ClipboardAndMenuStateWithoutAPicture) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    // Before any picture the mouse finds no trajectory and draws nothing.
    f->Image1->SimulateMouse(nmkMove, mbLeft, {}, 5, 0);
    f->Image1->SimulateMouse(nmkDown, mbLeft, {}, 5, 0);
    EXPECT_EQ(f->Label1->GetCaption(), "");
    EXPECT_FALSE(std::filesystem::exists(Dir / "out.bmp"));
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_FALSE(f->AddtoDATfile1->GetEnabled());
    for (TMenuItem* item : {f->N2DtoClipboard1, f->N2DtoJPG1, f->N2DtoPNG1, f->N2DtoBMP1, f->Openwith1})
        EXPECT_FALSE(item->GetEnabled()) << item->GetCaption();
    f->Openwith1Click(f->Openwith1);
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_NE(Application->MessageBoxLog[0].Text.find("out.bmp"), String::npos);

    f->PageControl1->SelectPageAsUser(1);
    f->Button4->Click();
    f->PopupMenu2Popup(f->PopupMenu2);
    EXPECT_TRUE(f->N2DtoClipboard1->GetEnabled());
    Clipboard()->Clear();
    f->N2DtoClipboard1->Click();
    TBitmap copied;
    ASSERT_TRUE(Clipboard()->GetBitmap(&copied));
    EXPECT_EQ(copied.GetWidth(), 40);
    EXPECT_EQ(copied.GetHeight(), 40);
}

// A data file with more starts than a picture traces: the first ones are drawn, and the window
// says so once for the grid, not at every rebuild.
TEST_F(PictureWindowTest, ADataFileLongerThanThePictureUsesIsReported) {
    ComputeOnPicturePage();
    TForm5* f = Form5;
    String lines;
    for (size_t i = 0; i <= kMaxDatStarts; ++i) lines += "0.1 r\n";
    WriteText(Dir / "wavetrellis.dat", lines);
    Application->MessageBoxLog.clear();
    f->CheckBox4->SetChecked(true);
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_NE(Application->MessageBoxLog[0].Text.find("wavetrellis.dat"), String::npos);
    EXPECT_NE(Application->MessageBoxLog[0].Text.find(IntToStr(static_cast<long long>(kMaxDatStarts))), String::npos)
        << Application->MessageBoxLog[0].Text;
    f->Button1->Click();
    EXPECT_EQ(Application->MessageBoxLog.size(), 1u);
    // The next grid's picture says it again; a list that fits says nothing.
    f->Button4->Click();
    EXPECT_EQ(Application->MessageBoxLog.size(), 2u);
    WriteText(Dir / "wavetrellis.dat", "0.1 r\n");
    f->Button4->Click();
    EXPECT_EQ(Application->MessageBoxLog.size(), 2u);
}
