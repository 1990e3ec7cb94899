/*
 * Checks how the system's locale turns into format settings: strftime formats become pictures,
 * separators are picked out of them, and the environment names the user's language. The first
 * tests are plain text conversions. The later ones change environment variables through scoped
 * objects, which have to stay alive during the call under test and put the old values back when
 * they go. Two of them also check that the C library's numeric locale remains "C".
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/rtl/LocaleFormats.h"
#include "platform/rtl/SysUtils.h"

TEST(LocaleFormats, StrftimeFormatsBecomePictures) {
    struct Case { const char* strftime; const char* picture; };
    // Minutes become "nn" because "mm" is the month. "%H" and "%I" both give "hh", and "ampm"
    // alone marks the 12-hour clock. Unpadded fields get a single letter. The text " de " is
    // quoted since its d would otherwise read as the day. The E in "%Ey" is skipped, and "%Z" has
    // no counterpart, so just the blank before it remains.
    const Case cases[] = {
        {"%d/%m/%Y", "dd/mm/yyyy"},     {"%m/%d/%y", "mm/dd/yy"},       {"%d.%m.%Y", "dd.mm.yyyy"},
        {"%Y-%m-%d", "yyyy-mm-dd"},     {"%F", "yyyy-mm-dd"},           {"%D", "mm/dd/yy"},
        {"%-d.%-m.%Y", "d.m.yyyy"},     {"%e %b %Y", "d mmm yyyy"},     {"%H:%M:%S", "hh:nn:ss"},
        {"%T", "hh:nn:ss"},             {"%r", "hh:nn:ss ampm"},        {"%I:%M:%S %p", "hh:nn:ss ampm"},
        {"%k.%M", "h.nn"},              {"%Y\xEB\x85\x84 %m", "yyyy\xEB\x85\x84 mm"},
        {"%d de %B", "dd\" de \"mmmm"},  {"%Ey %Z", "yy "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strftime);
        EXPECT_EQ(PictureFromStrftime(c.strftime), c.picture);
    }
}

TEST(LocaleFormats, ShortTimeDropsTheSeconds) {
    // The separator in front of the seconds goes with them, while an am/pm mark behind them stays.
    EXPECT_EQ(ShortTimePictureFromStrftime("%H:%M:%S"), "hh:nn");
    EXPECT_EQ(ShortTimePictureFromStrftime("%r"), "hh:nn ampm");
    EXPECT_EQ(ShortTimePictureFromStrftime("%H.%M"), "hh.nn");
}

TEST(LocaleFormats, SeparatorIsTheFirstPunctuation) {
    EXPECT_EQ(SeparatorFromStrftime("%d.%m.%Y", '/'), '.');
    // "%F" contains no punctuation itself, so it has to be expanded to year-month-day first. The
    // second argument is the answer when nothing is found, as in the last row.
    EXPECT_EQ(SeparatorFromStrftime("%F", '/'), '-');
    EXPECT_EQ(SeparatorFromStrftime("%H:%M", '/'), ':');
    EXPECT_EQ(SeparatorFromStrftime("%Y%m%d", '/'), '/');
}

namespace {
// Sets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied before setenv runs, because changing the variable may invalidate the pointer that
        // getenv returned.
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // The pointer is kept and not the text, so the name must outlive the object, as a string
    // literal does.
    const char* name_;
    // Tells a variable that was unset from one set to empty text; the first has to be removed
    // again, not set to "".
    bool had_ = false;
    std::string old_;
};
}  // namespace

TEST(SystemSettings, CLocaleHasAPointAndNoThousandsSeparator) {
    // LC_ALL overrides LANG and the other LC_ variables, so setting this one is enough.
    ScopedEnv all("LC_ALL", "C");
    TFormatSettings fs = SystemFormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, '.');
    // Empty means no grouping when FormatFloat uses these settings.
    EXPECT_EQ(fs.ThousandSeparator, "");
    EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(fs.LongMonthNames[0], "January");
    EXPECT_EQ(fs.ShortDayNames[0], "Sun");
}

TEST(SystemSettings, UnknownLocaleFallsBackAndCsLocaleIsUntouched) {
    ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
    // Loading overwrites the process-wide settings, so a copy is kept. The checks below do not end
    // the test on failure, so the last line still restores it.
    TFormatSettings saved = FormatSettings();
    LoadSystemFormatSettings();
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    // With a null locale, setlocale reports the current one and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    FormatSettings() = saved;
}

TEST(SystemSettings, CommaLocaleWhenInstalled) {
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    // newlocale builds a separate object and leaves the global locale alone. It returns null when
    // the locale is not installed, and the test is then skipped, not failed.
    const locale_t probe = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (!probe) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    freelocale(probe);
    TFormatSettings fs = SystemFormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, ".");
    EXPECT_EQ(fs.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

namespace {
// Sets the three variables for one test and puts back what was there.
class LanguageEnvironment {
public:
    LanguageEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        // All three old values are copied before the first change. No value stands for an unset
        // variable, which is different from an empty one.
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        set(0, lcAll);
        set(1, lcMessages);
        set(2, lang);
    }
    ~LanguageEnvironment() {
        for (int i = 0; i < 3; ++i) set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    // Null removes the variable, so the constructor and the destructor can both pass "not set"
    // through here.
    static void set(int i, const char* v) {
        if (v) setenv(kNames[i], v, 1);
        else unsetenv(kNames[i]);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};
}  // namespace

TEST(UserLanguage, FirstSetVariableNamesTheLanguage) {
    struct Case { const char* lcAll; const char* lcMessages; const char* lang; const char* language; };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. The language is the part ahead of the
    // country, charset or modifier, in lower case. "C", "POSIX" and a path give an empty result.
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, "de_DE@euro", "ja_JP.UTF-8", "de"},
        {"fr_CA.UTF-8", "de_DE", "ja_JP", "fr"},
        {"", "", "PT_br", "pt"},            // empty variables do not count; case is folded
        {nullptr, nullptr, "C.UTF-8", ""},
        {"POSIX", nullptr, "ja_JP", ""},    // LC_ALL decides even when it names no language
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "/usr/share/locale/x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // Built inside the loop, so one row's variables are undone before the next row sets its
        // own.
        LanguageEnvironment env(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(UserLanguage(), c.language);
    }
}
