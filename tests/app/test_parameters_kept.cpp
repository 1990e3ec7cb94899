// The user's parameters survive the busy state: the mass box's presets fill the edits only
// when its list was really opened and closed.
#include "AppTestSupport.h"

namespace {
struct Entry {
    TEdit* TForm5::*Edit;
    const char* Text;
    double* Variable;
    double Value;
    const char* Line;   // in the settings file
};

// Values of none of the presets, for every edit a preset fills.
const Entry kTyped[] = {
    {&TForm5::Edit2, "2E-8", &lambda, 2e-8, "\nlambda=2E-8\n"},
    {&TForm5::Edit3, "3E-8", &d, 3e-8, "\nd=3E-8\n"},
    {&TForm5::Edit7, "4E-9", &w, 4e-9, "\nslite width=4E-9\n"},
    {&TForm5::Edit6, "1.1E-9", &sigma0, 1.1e-9, "\nsigma0=1.1E-9\n"},
    {&TForm5::Edit11, "1.37E-8", &d1, 1.37e-8, "\nd1=1.37E-8\n"},
    {&TForm5::Edit12, "6E-9", &w1, 6e-9, "\nslite width1=6E-9\n"},
    {&TForm5::Edit13, "1.5E-9", &sigma1, 1.5e-9, "\nsigma1=1.5E-9\n"},
};

// "Apply" as the button runs it, then the loop a little longer for anything it posted.
void Apply() {
    Form5->Button4->Click();
    PumpFor(100);
}
}  // namespace

TEST_F(MainWindowTest, TypedParametersSurviveEveryApply) {
    WriteSettings(kSmallGrid);
    Create();
    ASSERT_EQ(Form5->ComboBox1->GetItemIndex(), 0);   // the mass is a preset's
    for (const Entry& e : kTyped) (Form5->*e.Edit)->SetText(e.Text);
    for (int run = 1; run <= 2; ++run) {
        Apply();
        ASSERT_TRUE(Form5->FieldReady()) << run;
        const String ini = Settings();
        for (const Entry& e : kTyped) {
            EXPECT_EQ((Form5->*e.Edit)->GetText(), e.Text) << run;
            EXPECT_DOUBLE_EQ(*e.Variable, e.Value) << e.Text << " run " << run;
            EXPECT_NE(ini.find(e.Line), String::npos) << e.Line << " run " << run << " in\n" << ini;
        }
    }
}

TEST_F(MainWindowTest, SettingsParametersSurviveTheStartUpComputation) {
    WriteSettings(String(kSmallGrid) + "[PARAMETERS]\nlambda=2E-8\nd=3E-8\nd1=1.37E-8\nsigma1=1.5E-9\n");
    Create();
    CountApplies();
    Form5->Timer1->SetEnabled(true);   // the start-up "Apply", as the program runs it
    ASSERT_TRUE(PumpUntil([&] { return Applies == 1 && Form5->FieldReady(); }));
    PumpFor(100);
    Apply();   // and a later one
    const String ini = Settings();
    for (const Entry& e : kTyped) {
        if (e.Edit == &TForm5::Edit7 || e.Edit == &TForm5::Edit6 || e.Edit == &TForm5::Edit12) continue;
        EXPECT_EQ((Form5->*e.Edit)->GetText(), e.Text);
        EXPECT_DOUBLE_EQ(*e.Variable, e.Value) << e.Text;
        EXPECT_NE(ini.find(e.Line), String::npos) << e.Line << " in\n" << ini;
    }
}

TEST_F(MainWindowTest, ChoosingAPresetInTheOpenListFillsItsValues) {
    WriteSettings(kSmallGrid);
    Create();
    TForm5* f = Form5;
    for (const Entry& e : kTyped) (f->*e.Edit)->SetText(e.Text);
    f->ComboBox1->SetDroppedDown(true);
    ASSERT_TRUE(f->ComboBox1->GetDroppedDown());
    f->ComboBox1->ChooseItemAsUser(1);
    PumpFor(50);
    EXPECT_EQ(f->ComboBox1->GetText(), FloatToStr(1.674927e-27));
    for (TEdit* e : {f->Edit2, f->Edit3, f->Edit11, f->Edit7, f->Edit12}) EXPECT_EQ(e->GetText(), FloatToStr(5e-8));
    EXPECT_EQ(f->Edit6->GetText(), FloatToStr(8e-10));
    EXPECT_EQ(f->Edit13->GetText(), FloatToStr(8e-10));
    EXPECT_FALSE(f->FieldReady());   // a preset does not compute

    Apply();
    EXPECT_DOUBLE_EQ(mass, 1.674927e-27);
    EXPECT_DOUBLE_EQ(lambda, 5e-8);
    EXPECT_DOUBLE_EQ(sigma1, 8e-10);
    EXPECT_EQ(f->Edit2->GetText(), FloatToStr(5e-8));
}
