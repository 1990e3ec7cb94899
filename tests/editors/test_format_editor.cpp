// A format string read into the editor's choices builds back to itself, under each locale's
// separators.
#include "Sources/TeeFormatting.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

class FormatEditorTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        Saved = FormatSettings();
        // The machine's locale is not the test's: the separators are set here.
        FormatSettings().ThousandSeparator = ",";
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().CurrencyString = "$";
    }
    void TearDown() override {
        FormatSettings() = Saved;
        EditorsTest::TearDown();
    }
    // The editor shown on format; look sees it, then OK (or Cancel) closes it.
    String Edit(const String& format, const std::function<void(TFormatEditor*)>& look, bool ok = true) {
        WhenShown([this, look, ok] {
            TFormatEditor* e = nullptr;
            for (int i = 0; i < Owner->ComponentCount(); ++i)
                if (auto* f = dynamic_cast<TFormatEditor*>(Owner->Components(i))) e = f;
            ASSERT_NE(e, nullptr);
            look(e);
            (ok ? e->BOk : e->BCancel)->Click();
        });
        return TFormatEditor::Change(Owner, format);
    }
    TFormatSettings Saved;
};

TEST_F(FormatEditorTest, FormatsRoundTripUnderEachSeparators) {
    struct Locale {
        const char* thousands;
        char decimal;
    };
    for (const Locale l : {Locale{",", '.'}, Locale{".", ','}, Locale{"", '.'}}) {
        FormatSettings().ThousandSeparator = l.thousands;
        FormatSettings().DecimalSeparator = l.decimal;
        // Without a thousands separator a comma is just another character: a custom format.
        const String t = *l.thousands ? l.thousands : ",", p(1, l.decimal);
        for (const String& f : {"#" + t + "##0" + p + "00", "0" + p + "0%", String("dd-mm-yyyy"), String("ddd mm ss"),
                                "0" + p + "00E+00", String("#"), "$#" + t + "##0"}) {
            SCOPED_TRACE("thousands \"" + t + "\", decimal " + p + ": " + f);
            EXPECT_EQ(Edit(f, [](TFormatEditor*) {}), f);
        }
    }
}

TEST_F(FormatEditorTest, ChoicesReadFromTheFormat) {
    Edit("#,##0.00", [](TFormatEditor* e) {
        EXPECT_TRUE(e->RBInteger->GetChecked());
        EXPECT_TRUE(e->CBThousands->GetChecked());
        EXPECT_TRUE(e->CBFixedDecimals->GetChecked());
        EXPECT_EQ(e->UpDown1->GetPosition(), 2);
        EXPECT_EQ(e->UpDown2->GetPosition(), 1);
        EXPECT_FALSE(e->CBCustom->GetEnabled());
    });
    Edit("0.0%", [](TFormatEditor* e) {
        EXPECT_TRUE(e->RBInteger->GetChecked());
        EXPECT_TRUE(e->CBPercent->GetChecked());
        EXPECT_EQ(e->UpDown1->GetPosition(), 1);
        EXPECT_TRUE(e->CBFixedDecimals->GetChecked());
        EXPECT_EQ(e->UpDown2->GetPosition(), 1);
        EXPECT_FALSE(e->CBThousands->GetEnabled());
        EXPECT_FALSE(e->CBCurrency->GetEnabled());
    });
    Edit("dd-mm-yyyy", [](TFormatEditor* e) {
        EXPECT_TRUE(e->RBDate->GetChecked());
        EXPECT_TRUE(e->CBDate->GetEnabled());
        EXPECT_EQ(e->CBDate->GetText(), "dd-mm-yyyy");
        EXPECT_FALSE(e->RBInteger->GetChecked());
    });
    Edit("ddd mm ss", [](TFormatEditor* e) {
        EXPECT_TRUE(e->RBGeo->GetChecked());
        EXPECT_EQ(e->CBGeo->GetText(), "ddd mm ss");
        EXPECT_EQ(e->CBGeo->Items().Strings(0), "ddd\xC2\xB0 mm' ss\".zzz");
    });
    Edit("0.00E+00", [](TFormatEditor* e) {
        EXPECT_TRUE(e->RBCustom->GetChecked());
        EXPECT_TRUE(e->CBCustom->GetEnabled());
        EXPECT_EQ(e->CBCustom->GetText(), "0.00E+00");
    });
}

// An empty currency string is not found in every format.
TEST_F(FormatEditorTest, EmptyCurrencyIsNeverContained) {
    FormatSettings().CurrencyString = "";
    Edit("0.00", [](TFormatEditor* e) { EXPECT_FALSE(e->CBCurrency->GetChecked()); });
}

TEST_F(FormatEditorTest, CancelGivesTheFormatBack) {
    EXPECT_EQ(Edit("0.00", [](TFormatEditor* e) {
        e->UpDown1->SetPosition(4);
        e->CBPercent->SetChecked(true);
        EXPECT_EQ(e->TheFormat(), "0.0000%");
    }, false), "0.00");
}

}  // namespace
