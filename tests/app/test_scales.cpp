/*
 * Checks how scale texts and scale numbers turn into each other, first on the bare functions and
 * then through the main window. The window tests call Create before they use Form5, set an edit's
 * text and run its exit handler or press an arrow. They then compare the normalised text, the
 * global scale and Timer1, whose enabled state shows whether a recomputation was scheduled.
 */
#include "AppTestSupport.h"
#include "app/ScaleText.h"

TEST(ScaleText, ParseAndShowTable) {
    struct Case { const char* Text; double Scale; const char* Shown; };
    // Only the larger side of a ratio counts, and a tie goes to the right: "7:2" gives 7, "2:5"
    // gives 1/5 and "4:4" gives 1/4.
    const Case cases[] = {
        {"3", 3, "3:1"},    {"3:1", 3, "3:1"},   {"1:4", 0.25, "1:4"}, {"2:5", 0.2, "1:5"},
        {"4:4", 0.25, "1:4"}, {" 7:2", 7, "7:1"}, {"1:1", 1, "1:1"},   {"1:", 1, "1:1"},
        {"12abc", 12, "12:1"},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a parse that succeeds without writing the scale fails here.
        double s = 99;
        ASSERT_TRUE(ParseScaleText(c.Text, s)) << c.Text;
        EXPECT_DOUBLE_EQ(s, c.Scale) << c.Text;
        EXPECT_EQ(ScaleToText(s), c.Shown) << c.Text;
    }
}

TEST(ScaleText, RefusedTextsLeaveTheScale) {
    // "-1:-2" is refused although its quotient is positive, and 99999999999 is beyond a 32-bit int
    // on either side.
    for (const char* text : {"0", "-2", "0:0", "abc", "", ":3", "-1:-2", "99999999999", "1:99999999999"}) {
        double s = 0.5;
        EXPECT_FALSE(ParseScaleText(text, s)) << text;
        EXPECT_EQ(s, 0.5) << text;
    }
}

TEST(ScaleText, ArrowsWalkThroughTheRatios) {
    const char* down[] = {"3:1", "2:1", "1:1", "1:2", "1:3"};
    double s = 3;
    for (int i = 1; i < 5; ++i) {
        s = ScaleDown(s);
        EXPECT_EQ(ScaleToText(s), down[i]);
    }
    // Starts at 3 because s already stands at down[4], "1:3".
    for (int i = 3; i >= 0; --i) {
        s = ScaleUp(s);
        EXPECT_EQ(ScaleToText(s), down[i]);
    }
    // At the ends of what the text form holds the arrows stop instead of overflowing.
    EXPECT_EQ(ScaleUp(2147483647.0), 2147483647.0);
    EXPECT_GT(ScaleDown(1 / 2147483647.0), 0);
}

TEST_F(MainWindowTest, ScaleEditAcceptsRatiosAndRefusesTheRest) {
    Create();
    TForm5* f = Form5;
    f->Edit4->SetText("2:5");
    f->Edit4Exit(f->Edit4);
    EXPECT_EQ(f->Edit4->GetText(), "1:5");
    EXPECT_DOUBLE_EQ(Xscale, 0.2);
    EXPECT_TRUE(f->Timer1->GetEnabled());

    for (const char* bad : {"0", "-2", "0:0", "abc"}) {
        // The accepted "2:5" left the timer on, so it is switched off before each refused text.
        f->Timer1->SetEnabled(false);
        f->Edit4->SetText(bad);
        f->Edit4Exit(f->Edit4);
        EXPECT_EQ(f->Edit4->GetText(), "1:5") << bad;
        EXPECT_DOUBLE_EQ(Xscale, 0.2) << bad;
        EXPECT_FALSE(f->Timer1->GetEnabled()) << bad;
    }
    // The call from start-up (no sender) schedules nothing.
    f->Edit8->SetText("3");
    f->Edit8Exit(nullptr);
    EXPECT_EQ(f->Edit8->GetText(), "3:1");
    EXPECT_DOUBLE_EQ(Pscale, 3);
    EXPECT_FALSE(f->Timer1->GetEnabled());
}

TEST_F(MainWindowTest, ScaleArrowsStepAndArmTheTimer) {
    Create();
    TForm5* f = Form5;
    f->Edit5->SetText("3:1");
    // Without a sender this arms nothing, so the timer found running at the end was started by the
    // arrows.
    f->Edit5Exit(nullptr);
    std::vector<String> seen;
    for (int i = 0; i < 4; ++i) {
        f->UpDown3->PressArrow(updDown);
        seen.push_back(f->Edit5->GetText());
    }
    for (int i = 0; i < 4; ++i) {
        f->UpDown3->PressArrow(updUp);
        seen.push_back(f->Edit5->GetText());
    }
    const std::vector<String> expected = {"2:1", "1:1", "1:2", "1:3", "1:2", "1:1", "2:1", "3:1"};
    EXPECT_EQ(seen, expected);
    EXPECT_DOUBLE_EQ(Zscale, 3);
    EXPECT_TRUE(f->Timer1->GetEnabled());
    // The other two scales did not move.
    EXPECT_EQ(f->Edit4->GetText(), "1:1");
    EXPECT_EQ(f->Edit8->GetText(), "1:1");
}

TEST_F(MainWindowTest, SettingsRecordTheScaleInUse) {
    // The zero is refused and leaves X at 1:1, while the bare 2 is shown as 2:1.
    WriteSettings(String(kSmallGrid) + "[AXIS]\nX-scale=0\nZ-scale=1:2\nP-scale=2\n");
    Create();
    TForm5* f = Form5;
    EXPECT_EQ(f->Edit4->GetText(), "1:1");
    EXPECT_EQ(f->Edit5->GetText(), "1:2");
    EXPECT_EQ(f->Edit8->GetText(), "2:1");
    EXPECT_FALSE(f->Timer1->GetEnabled());
    // A text still being typed when the computation runs is not what the file records.
    f->Edit4->SetText("-");
    f->Button4->Click();
    Application->ProcessMessages();   // the settings follow the shown result
    const String ini = Settings();
    // The newline in the search text makes the whole value match, so "1:10" would not pass for
    // "1:1".
    EXPECT_NE(ini.find("X-scale=1:1\n"), String::npos) << ini;
    EXPECT_NE(ini.find("Z-scale=1:2\n"), String::npos) << ini;
    EXPECT_NE(ini.find("P-scale=2:1\n"), String::npos) << ini;
}
