#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/rtl/LocaleFormats.h"
#include "platform/rtl/SysUtils.h"

TEST(LocaleFormats, StrftimeFormatsBecomePictures) {
    struct Case { const char* strftime; const char* picture; };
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
    EXPECT_EQ(ShortTimePictureFromStrftime("%H:%M:%S"), "hh:nn");
    EXPECT_EQ(ShortTimePictureFromStrftime("%r"), "hh:nn ampm");
    EXPECT_EQ(ShortTimePictureFromStrftime("%H.%M"), "hh.nn");
}

TEST(LocaleFormats, SeparatorIsTheFirstPunctuation) {
    EXPECT_EQ(SeparatorFromStrftime("%d.%m.%Y", '/'), '.');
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
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};
}  // namespace

TEST(SystemSettings, CLocaleHasAPointAndNoThousandsSeparator) {
    ScopedEnv all("LC_ALL", "C");
    TFormatSettings fs = SystemFormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, '.');
    EXPECT_EQ(fs.ThousandSeparator, "");
    EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(fs.LongMonthNames[0], "January");
    EXPECT_EQ(fs.ShortDayNames[0], "Sun");
}

TEST(SystemSettings, UnknownLocaleFallsBackAndCsLocaleIsUntouched) {
    ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
    TFormatSettings saved = FormatSettings();
    LoadSystemFormatSettings();
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    FormatSettings() = saved;
}

TEST(SystemSettings, CommaLocaleWhenInstalled) {
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    if (!newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0)))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    TFormatSettings fs = SystemFormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, ".");
    EXPECT_EQ(fs.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
