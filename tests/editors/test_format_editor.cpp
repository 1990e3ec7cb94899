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

// The separators a number is shown with: a dot locale, a comma locale, one without grouping.
struct Separators {
    const char* thousands;
    char decimal;
    const char* currency;
};
constexpr Separators kLocales[] = {{",", '.', "$"}, {".", ',', "kr."}, {"", '.', "$"}};

// Formats are written in FormatFloat's grammar under every locale, and read back as written.
TEST_F(FormatEditorTest, FormatsRoundTripUnderEachSeparators) {
    for (const Separators& l : kLocales) {
        FormatSettings().ThousandSeparator = l.thousands;
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().CurrencyString = l.currency;
        const String currency = String(l.currency) == "kr." ? "\"kr.\"" : l.currency;
        for (const String& f : {String("#,##0.00"), String("0.0%"), String("dd-mm-yyyy"), String("ddd mm ss"),
                                String("0.00E+00"), String("#"), currency + "#,##0"}) {
            SCOPED_TRACE(String("thousands \"") + l.thousands + "\", decimal " + l.decimal + ": " + f);
            EXPECT_EQ(Edit(f, [](TFormatEditor*) {}), f);
        }
    }
}

// The choices give the number the user chose, shown with the locale's own separators; the
// default format opens as a number whatever the locale.
TEST_F(FormatEditorTest, BuiltFormatsShowTheChosenNumberUnderEachLocale) {
    struct Case {
        bool thousands, fixed, currency;
        int decimals, digits;
        const char* dot;    // 1234567.891 shown under the dot locale
        const char* comma;  // and under the comma one
    };
    const Case cases[] = {
        {true, true, false, 2, 1, "1,234,567.89", "1.234.567,89"},
        {false, false, false, 3, 0, "1234567.891", "1234567,891"},
        {true, false, true, 1, 5, "$1,234,567.9", "kr.1.234.567,9"},
        {false, true, false, 4, 9, "001234567.8910", "001234567,8910"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dot);
        for (const Separators& l : kLocales) {
            if (!*l.thousands) continue;
            FormatSettings().ThousandSeparator = l.thousands;
            FormatSettings().DecimalSeparator = l.decimal;
            FormatSettings().CurrencyString = l.currency;
            const String built = Edit("0", [&](TFormatEditor* e) {
                e->CBThousands->SetChecked(c.thousands);
                e->CBCurrency->SetChecked(c.currency);
                e->CBFixedDecimals->SetChecked(c.fixed);
                e->UpDown1->SetPosition(c.decimals);
                e->UpDown2->SetPosition(c.digits);
            });
            EXPECT_EQ(FormatFloat(built, 1234567.891), l.decimal == '.' ? c.dot : c.comma) << built;
        }
    }
    for (const Separators& l : kLocales) {
        FormatSettings().ThousandSeparator = l.thousands;
        FormatSettings().DecimalSeparator = l.decimal;
        Edit("#,##0.00", [](TFormatEditor* e) {
            EXPECT_TRUE(e->RBInteger->GetChecked());
            EXPECT_FALSE(e->CBCustom->GetEnabled());
            EXPECT_TRUE(e->CBThousands->GetChecked());
            EXPECT_EQ(e->UpDown1->GetPosition(), 2);
        });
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
