#include <chrono>
#include <thread>

#include "AppTestSupport.h"
#include "app/core/SettingsFile.h"

namespace {
// "time = %d sec (%.1f min)" of a short run (the second may turn while it runs).
bool IsTimeText(const String& text) {
    for (int t = 0; t <= 2; ++t)
        if (text == Format("time = %d sec (%.1f min)", t, t / 60.0)) return true;
    return false;
}
}  // namespace

TEST_F(MainWindowTest, StartsWithDefaultsBusyViewAndCaption) {
    Create();
    TForm5* f = Form5;
    EXPECT_EQ(f->GetCaption(), "Wavetrellis v. 2.28");
    EXPECT_EQ(f->ComboBox1->GetText(), "9.1095E-31");
    EXPECT_EQ(f->Edit2->GetText(), "1E-8");
    EXPECT_EQ(f->Edit14->GetText(), "0.5");
    EXPECT_EQ(f->Edit1->GetText(), "7");
    EXPECT_EQ(f->Edit10->GetText(), "7");
    EXPECT_EQ(f->UpDown1->GetPosition(), 7);
    for (TEdit* e : {f->Edit3, f->Edit7, f->Edit11, f->Edit12}) EXPECT_EQ(e->GetText(), "1E-8");
    EXPECT_EQ(f->Edit6->GetText(), "2E-9");
    EXPECT_EQ(f->Edit13->GetText(), "2E-9");
    for (TEdit* e : {f->Edit4, f->Edit5, f->Edit8}) EXPECT_EQ(e->GetText(), "1:1");
    ASSERT_EQ(f->ComboBox1->Items().Count(), 3);
    EXPECT_EQ(f->ComboBox1->Items()[1], FloatToStr(1.674927e-27));
    EXPECT_EQ(f->ColorBox1->Items().Count(), 14);
    EXPECT_EQ(f->ColorBox1->GetSelected(), clBlue);
    EXPECT_EQ(f->PageControl1->GetActivePageIndex(), 0);
    EXPECT_TRUE(f->CheckBox3->GetChecked());
    EXPECT_FALSE(f->CheckBox1->GetChecked());
    // Busy view until the first computation ends.
    EXPECT_TRUE(f->Label16->GetVisible());
    EXPECT_EQ(f->Label16->GetCaption(), "Loading...");
    EXPECT_FALSE(f->Chart1->GetVisible());
    EXPECT_FALSE(f->ScrollBox1->GetVisible());
    // The chart's picture items are there from the start.
    EXPECT_TRUE(f->Copy1->GetEnabled());
    EXPECT_TRUE(f->SavetoFilePng1->GetEnabled());
    EXPECT_TRUE(f->Viewlegend1->GetChecked());
    EXPECT_EQ(nx, 300);
    EXPECT_EQ(bx, 4);
    EXPECT_TRUE(ExitCodes.empty());
}

TEST_F(MainWindowTest, SettingsSizeTheGridsAtOnce) {
    WriteSettings("[PARAMETERS]\nslits=3\nlambda=5e-12\n[2D]\nnx=640\nnz=50\n");
    Create();
    EXPECT_EQ(nx, 640);
    EXPECT_EQ(bx, 10);
    EXPECT_EQ(bz, 4);
    EXPECT_EQ(PSI.Rows(), 640);
    EXPECT_EQ(PSI.Cols(), 50);
    EXPECT_EQ(StartMap.Rows(), 640);
    EXPECT_EQ(Picture.R.Cols(), 50);
    EXPECT_EQ(Form5->Edit1->GetText(), "3");
    EXPECT_EQ(Form5->Edit2->GetText(), "5E-12");
}

TEST_F(MainWindowTest, ObsoleteKeyAsksUntilIgnoredOrEndsOnAbort) {
    WriteSettings(String(kSmallGrid) + "dzb=3\n");
    Application->PresetMessageBoxAnswer(IDRETRY);
    Application->PresetMessageBoxAnswer(IDIGNORE);
    Create();
    ASSERT_EQ(Application->MessageBoxLog.size(), 2u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text, "Please, delete parameter 'dzb' from INI-file!");
    EXPECT_EQ(Application->MessageBoxLog[0].Caption, "Warning:");
    EXPECT_TRUE(ExitCodes.empty());
    Form5->Free();

    Application->MessageBoxLog.clear();
    Application->PresetMessageBoxAnswer(IDABORT);
    Create();
    EXPECT_EQ(ExitCodes, std::vector<int>{1});
}

// Two arms within the second give one "Apply", one second after the first arm.
TEST_F(MainWindowTest, TimerArmedTwiceGivesOneApply) {
    WriteSettings(kSmallGrid);
    Create();
    CountApplies();
    Form5->CheckBox3->Click();
    ASSERT_TRUE(Form5->Timer1->IsArmed());
    // No loop runs meanwhile, so the tick stays pending however slow the machine is.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Form5->UpDown2->PressArrow(updUp);
    EXPECT_LE(Form5->Timer1->RemainingMs(), 700);  // a restarted count would be back near 1000 ms
    EXPECT_EQ(Applies, 0);
    ASSERT_TRUE(PumpUntil([&] { return Applies > 0; }));
    // The tick that applied stopped the timer, so no second one follows.
    EXPECT_FALSE(Form5->Timer1->GetEnabled());
    EXPECT_EQ(Applies, 1);
    EXPECT_TRUE(Form5->FieldReady());
    EXPECT_TRUE(Form5->Chart1->GetVisible());
}

// The timer comes due while a picture build holds the panel: the computation it schedules is
// not lost but follows once the panel is free again.
TEST_F(MainWindowTest, TimerDueWhileThePanelIsBusyAppliesAfterwards) {
    WriteSettings(kSmallGrid);
    Create();
    CountApplies();
    Form5->UpDown2->PressArrow(updUp);
    Form5->Panel1->SetEnabled(false);
    ASSERT_TRUE(Form5->Timer1->Fire());  // the tick comes due now
    EXPECT_EQ(Applies, 0);
    Form5->Panel1->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Applies == 1; }));
    EXPECT_TRUE(Form5->FieldReady());
    Application->ProcessMessages();   // the settings follow the shown result
    EXPECT_NE(Settings().find("X-scale=2:1\n"), String::npos) << Settings();
}

TEST_F(MainWindowTest, BadEditStopsBeforeComputing) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    struct Case { TWinControl* Edit; const char* Text; const char* Named; };
    const Case cases[] = {
        {f->Edit2, "abc", "'abc' is not a valid floating point value"},
        {f->Edit1, "1.5", "'1.5' is not a valid integer value"},
        {f->Edit2, "0", "lambda: '0'"},
        {f->Edit3, "-1E-8", "G1 d: '-1E-8'"},
        {f->Edit12, "0", "G2 slit width: '0'"},
        {f->Edit13, "1E999", "'1E999' is not a valid floating point value"},
        {f->Edit13, "-2E-9", "sigma1: '-2E-9'"},
        {f->Edit10, "0", "G2 slits: '0'"},
        {f->Edit14, "nan", "'nan' is not a valid floating point value"},
        // Each usable alone, but the grid's column pitch would be 0 or infinite: the field
        // is named, with the values the settings file keeps as well.
        {f->Edit2, "1e308", "lambda: '1e308' is not usable, a number from 1E-30 to 1E30 is needed."},
        {f->Edit2, "1e-320", "lambda: '1e-320' is not usable, a number from 1E-30 to 1E30 is needed."},
        {f->Edit3, "1e308", "G1 d: '1e308' is not usable, a number from 1E-30 to 1E30 is needed."},
        {f->Edit3, "1e-320", "G1 d: '1e-320' is not usable, a number from 1E-30 to 1E30 is needed."},
        {f->ComboBox1, "1e-45", "mass: '1e-45' is not usable, a number from 1E-40 to 1E40 is needed."},
        {f->Edit14, "1e300", "L: '1e300' is not usable, 0 or a number from 1E-30 to 1E30 (either sign) is needed."},
    };
    for (const Case& c : cases) {
        const String good = c.Edit->GetText();
        c.Edit->SetText(c.Text);
        Application->MessageBoxLog.clear();
        Application->PresetMessageBoxAnswer(IDOK);
        PostMessage(f->Button4, BM_CLICK);
        ASSERT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); })) << c.Text;
        EXPECT_NE(Application->MessageBoxLog[0].Text.find(c.Named), String::npos)
            << c.Text << ": " << Application->MessageBoxLog[0].Text;
        EXPECT_TRUE(f->Button4->GetEnabled()) << c.Text;
        EXPECT_FALSE(f->FieldReady()) << c.Text;
        EXPECT_EQ(Settings(), kSmallGrid) << c.Text;
        EXPECT_TRUE(f->Label16->GetVisible()) << c.Text;
        c.Edit->SetText(good);
    }
    // Nothing unusable reached the simulation's variables.
    EXPECT_DOUBLE_EQ(lambda, 1e-8);
    EXPECT_DOUBLE_EQ(d, 1e-8);
    EXPECT_EQ(N2, 7);
    EXPECT_DOUBLE_EQ(sigma1, 2e-9);
}

// The refusal of a value thousands of digits long shows in a box that keeps the whole value
// on the screen.
TEST_F(MainWindowTest, RefusalOfAHugeValueFitsItsBox) {
    WriteSettings(kSmallGrid);
    Create();
    const String huge = "1" + String(4999, '0');
    Form5->Edit2->SetText(huge);
    PostMessage(Form5->Button4, BM_CLICK);
    ASSERT_TRUE(PumpUntil([] { return !Application->MessageBoxLog.empty(); }));
    const auto& box = Application->MessageBoxLog[0];
    EXPECT_TRUE(box.Text == "lambda: '" + huge + "' is not a valid floating point value.") << box.Text.substr(5000);
    EXPECT_GE(box.Layout.Left, 0);
    EXPECT_GE(box.Layout.Top, 0);
    EXPECT_LE(box.Layout.Left + box.Layout.Width, Screen->Width());
    EXPECT_LE(box.Layout.Top + box.Layout.Height, Screen->Height());
    EXPECT_LE(box.Layout.WidestLine, box.Layout.TextRoom);
    String shown;
    for (const String& line : box.Layout.Lines) shown += line;
    EXPECT_NE(shown.find(huge), String::npos);
    EXPECT_FALSE(Form5->FieldReady());
}

TEST_F(MainWindowTest, PresetsFillTheEditsWithoutComputing) {
    Create();
    TForm5* f = Form5;
    f->ComboBox1->SetItemIndex(2);
    f->ComboBox1CloseUp(f->ComboBox1);
    for (TEdit* e : {f->Edit2, f->Edit3, f->Edit11, f->Edit7, f->Edit12}) EXPECT_EQ(e->GetText(), FloatToStr(5e-12));
    EXPECT_EQ(f->Edit6->GetText(), FloatToStr(2.65e-8));
    EXPECT_EQ(f->Edit13->GetText(), FloatToStr(2.65e-8));
    EXPECT_EQ(f->ComboBox1->GetText(), FloatToStr(1.204e-24));
    EXPECT_FALSE(f->Timer1->GetEnabled());
    EXPECT_FALSE(f->FieldReady());
    EXPECT_DOUBLE_EQ(lambda, 1e-8);

    f->ComboBox1->SetText("2E-30");   // typed: no preset
    f->ComboBox1CloseUp(f->ComboBox1);
    EXPECT_EQ(f->Edit2->GetText(), FloatToStr(5e-12));
}

TEST_F(MainWindowTest, ComputationShowsProgressAndEndsOnThePageView) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    struct Seen { bool Busy = false, PanelEnabled = true; TCursor Cursor = crDefault; String Loading, Status; };
    Seen seen;
    Application->Post([&] {
        seen.Busy = f->Label16->GetVisible() && f->ProgressBar1->GetVisible() && !f->Chart1->GetVisible();
        seen.PanelEnabled = f->Panel1->GetEnabled();
        seen.Cursor = Screen->GetCursor();
        seen.Loading = f->Label16->GetCaption();
        seen.Status = f->Label1->GetCaption();
    });
    f->Button4->Click();
    EXPECT_TRUE(seen.Busy);
    EXPECT_FALSE(seen.PanelEnabled);
    EXPECT_EQ(seen.Cursor, crHourGlass);
    // The bar starts at 0, so the first report comes with the first column that changes it.
    EXPECT_EQ(seen.Loading, "Loading...  2%");
    EXPECT_TRUE(IsTimeText(seen.Status)) << seen.Status;
    EXPECT_EQ(f->Label16->GetCaption(), "Loading...  97%");
    EXPECT_EQ(f->ProgressBar1->GetPosition(), 97);
    EXPECT_TRUE(IsTimeText(f->Label1->GetCaption())) << f->Label1->GetCaption();
    EXPECT_TRUE(f->Panel1->GetEnabled());
    EXPECT_TRUE(f->Button4->GetEnabled());
    EXPECT_EQ(Screen->GetCursor(), crDefault);
    EXPECT_TRUE(f->Chart1->GetVisible());
    EXPECT_FALSE(f->Label16->GetVisible());
    EXPECT_GT(PSI.Max(), 0);
    EXPECT_DOUBLE_EQ(dz, 2 * 1e-8 * 1e-8 / 1e-8 * 1 / 40);

    Application->ProcessMessages();   // the settings follow the shown result
    const String ini = Settings();
    for (const char* line : {"[PARAMETERS]\nmass=9.1095E-31\nlambda=1E-8\nL=0.5\nslits=7\n", "slite width1=1E-8\nsigma1=2E-9\n",
                             "[AXIS]\nX-scale=1:1\nZ-scale=1:1\nP-scale=1:1\n", "[2D]\nnx=40\nnz=40\nnxb=20\ndxb=0.5\nstep=1\nnzt=1\n"})
        EXPECT_NE(ini.find(line), String::npos) << line << "\nin\n" << ini;
}

// The settings file waits until the window has shown the result, with the title already
// what the file will hold; a next computation, or the window's end, writes it first; a write
// that fails then still leaves the note and the title of the texts used.
TEST_F(MainWindowTest, SettingsAreWrittenOnceTheResultIsShown) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    auto apply = [&](const char* lambdaText) {
        f->Edit2->SetText(lambdaText);
        f->Timer1->SetEnabled(false);
        f->Button4->Click();
    };
    TStringList* title = f->Chart1->GetLegend()->GetTitle()->GetText();
    apply("2E-8");
    EXPECT_EQ(Settings(), kSmallGrid);
    EXPECT_EQ(title->Get(1), "lambda=2E-8");
    Application->ProcessMessages();
    EXPECT_NE(Settings().find("lambda=2E-8\n"), String::npos) << Settings();

    apply("3E-8");
    apply("4E-8");
    EXPECT_NE(Settings().find("lambda=3E-8\n"), String::npos) << Settings();

    // Taken away once the result is shown: a folder where the file was.
    std::filesystem::rename(Dir / "wavetrellis.ini", Dir / "kept.ini");
    std::filesystem::create_directory(Dir / "wavetrellis.ini");
    apply("5E-8");
    EXPECT_EQ(title->Get(1), "lambda=5E-8");
    Application->ProcessMessages();
    EXPECT_NE(f->Label1->GetCaption().find("settings not saved to"), String::npos) << f->Label1->GetCaption();
    ASSERT_EQ(title->Count(), 14);
    EXPECT_EQ(title->Get(1), "lambda=5E-8");
    EXPECT_EQ(title->Get(13), "P-scale=1:1");

    std::filesystem::remove(Dir / "wavetrellis.ini");
    std::filesystem::rename(Dir / "kept.ini", Dir / "wavetrellis.ini");
    apply("6E-8");
    f->Free();
    EXPECT_NE(Settings().find("lambda=6E-8\n"), String::npos) << Settings();
}

// Megabytes of settings file are not read, at start or by a computation: the defaults, one
// message naming the file, and each computation says its settings were not saved.
TEST_F(MainWindowTest, ASettingsFileFarLargerThanItsKeysIsRefused) {
    const String big = String(kSmallGrid) + "[PARAMETERS]\nslits=3\n; " + String(4 << 20, 'x') + "\n";
    WriteSettings(big);
    Application->PresetMessageBoxAnswer(IDOK);
    Create();
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_NE(Application->MessageBoxLog[0].Text.find((Dir / "wavetrellis.ini").string()), String::npos)
        << Application->MessageBoxLog[0].Text;
    EXPECT_EQ(Form5->Edit1->GetText(), "7");
    EXPECT_EQ(nx, 300);
    Form5->Button4->Click();
    Application->ProcessMessages();
    EXPECT_NE(Form5->Label1->GetCaption().find("settings not saved to"), String::npos) << Form5->Label1->GetCaption();
    EXPECT_EQ(Settings(), big);
    EXPECT_EQ(Application->MessageBoxLog.size(), 1u);
}

TEST_F(MainWindowTest, FailedComputationStillLeavesTheBusyState) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    dz = 0;   // "Apply" refuses what leads here; the evaluation's own check stops it
    EXPECT_THROW(f->ComputeField(), Exception);
    EXPECT_TRUE(f->Panel1->GetEnabled());
    EXPECT_TRUE(f->Button4->GetEnabled());
    EXPECT_EQ(Screen->GetCursor(), crDefault);
    EXPECT_TRUE(f->Chart1->GetVisible());
    EXPECT_FALSE(f->Label16->GetVisible());
    EXPECT_FALSE(f->FieldReady());
}

TEST_F(MainWindowTest, PagesChooseTheView) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    // Before the first computation the picture page stays empty.
    f->PageControl1->SelectPageAsUser(1);
    EXPECT_TRUE(f->ScrollBox1->GetVisible());
    EXPECT_FALSE(f->Chart1->GetVisible());
    EXPECT_FALSE(f->Label16->GetVisible());
    EXPECT_TRUE(f->Image1->Picture()->Empty());
    f->PageControl1->SelectPageAsUser(0);
    EXPECT_TRUE(f->Chart1->GetVisible());
    EXPECT_FALSE(f->ScrollBox1->GetVisible());
}

// The item checks itself; the chart's legend follows each click.
TEST_F(MainWindowTest, LegendItemTogglesItself) {
    Create();
    EXPECT_TRUE(Form5->Viewlegend1->GetChecked());
    EXPECT_TRUE(Form5->Chart1->GetLegend()->GetVisible());
    Form5->Viewlegend1->Click();
    EXPECT_FALSE(Form5->Viewlegend1->GetChecked());
    EXPECT_FALSE(Form5->Chart1->GetLegend()->GetVisible());
    Form5->Viewlegend1->Click();
    EXPECT_TRUE(Form5->Viewlegend1->GetChecked());
    EXPECT_TRUE(Form5->Chart1->GetLegend()->GetVisible());
}

// The close request arrives while the computation lets the loop run: the loop ends at its
// next test of the abort flag, the computation finishes its end steps, and the window closes.
TEST_F(MainWindowTest, ClosingDuringAComputationEndsItAndCloses) {
    WriteSettings("[2D]\nnx=40\nnz=400\nnxb=20\n");
    Create();
    PSI.Zero();
    PostMessage(Form5->Button4, BM_CLICK);
    Application->Post([] { Form5->Close(); });
    Application->Run();
    EXPECT_EQ(Form5, nullptr);
    EXPECT_EQ(AbortFlag, 1);
    // Only the first columns were computed.
    EXPECT_GT(PSI[10][0], 0);
    EXPECT_EQ(PSI[10][nz - 2], 0);
    EXPECT_TRUE(SettingsWritten());
}
