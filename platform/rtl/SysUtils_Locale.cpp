/*
 * Builds the format settings from the system locale. Date and time formats arrive as strftime
 * strings: expandStrftime reduces them to simple conversions, pictureOf turns those into picture
 * codes and literals, and SeparatorFromStrftime finds the mark between fields.
 * SystemFormatSettings starts from a default object and overwrites what the locale supplies;
 * LoadSystemFormatSettings stores the result in the one shared object that FormatSettings() hands
 * out by reference.
 */
#include <langinfo.h>
#include <locale.h>

#include "platform/rtl/LocaleFormats.h"
#include "platform/rtl/SysUtils.h"

namespace {
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Composite conversions spelled out, modifiers and flags dropped, so that only simple
// conversions remain.
String expandStrftime(const String& f) {
    String r;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 >= f.size()) {
            r += f[i];
            continue;
        }
        // j passes over flags, width and the E and O modifiers to the conversion letter, so "%Ey"
        // ends up as "%y".
        size_t j = i + 1;
        while (j < f.size() && (f[j] == '-' || f[j] == '_' || f[j] == '0' || f[j] == '^' || f[j] == '#' ||
                                (f[j] >= '1' && f[j] <= '9') || f[j] == 'E' || f[j] == 'O'))
            ++j;
        // A format that ends inside a conversion loses that tail.
        if (j >= f.size()) break;
        char conv = f[j];
        bool unpadded = f[j - 1] == '-' && j - 1 > i;
        i = j;
        switch (conv) {
        case 'D': r += "%m/%d/%y"; break;
        case 'T': r += "%H:%M:%S"; break;
        case 'R': r += "%H:%M"; break;
        case 'r': r += "%I:%M:%S %p"; break;
        case 'F': r += "%Y-%m-%d"; break;
        case 'e': r += "%e"; break;
        case 'd': r += unpadded ? "%e" : "%d"; break;
        // The made-up %1 cannot clash with real input, as digits after '%' were skipped as flags
        // or width above.
        case 'm': r += unpadded ? "%1" : "%m"; break;  // %1: month without padding
        case 'H': r += unpadded ? "%k" : "%H"; break;
        case 'I': r += unpadded ? "%l" : "%I"; break;
        // Other letters pass through; pictureOf decides whether they have a picture.
        default: r += '%'; r += conv; break;
        }
    }
    return r;
}

String pictureOf(const String& expanded) {
    String r, literal;
    // Text between fields is gathered and quoted as a whole if it holds an ASCII letter, so that
    // its letters are not read as picture codes: "%d de %B" becomes dd" de "mmmm. A run such as
    // "/" stays bare.
    auto flushLiteral = [&]() {
        bool letters = false;
        for (char c : literal) letters = letters || isAsciiLetter(c);
        r += letters ? "\"" + literal + "\"" : literal;
        literal.clear();
    };
    for (size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i] != '%' || i + 1 >= expanded.size()) {
            // A double quote inside the text would close the quoted run early, so it becomes a
            // single one.
            literal += expanded[i] == '"' ? '\'' : expanded[i];
            continue;
        }
        char conv = expanded[++i];
        const char* pic = nullptr;
        switch (conv) {
        case 'd': pic = "dd"; break;
        case 'e': pic = "d"; break;
        case 'm': pic = "mm"; break;
        case '1': pic = "m"; break;
        case 'y': pic = "yy"; break;
        case 'Y': pic = "yyyy"; break;
        case 'b': case 'h': pic = "mmm"; break;
        case 'B': pic = "mmmm"; break;
        case 'a': pic = "ddd"; break;
        case 'A': pic = "dddd"; break;
        case 'H': case 'I': pic = "hh"; break;
        case 'k': case 'l': pic = "h"; break;
        case 'M': pic = "nn"; break;
        case 'S': pic = "ss"; break;
        case 'p': case 'P': pic = "ampm"; break;
        case 'n': case 't': literal += ' '; break;
        case '%': literal += '%'; break;
        // A conversion without a picture, such as the time zone %Z, is dropped while the text
        // around it stays.
        default: break;
        }
        if (pic) {
            flushLiteral();
            r += pic;
        }
    }
    flushLiteral();
    return r;
}

// Copies the text at once, since the pointer belongs to the locale, which the caller frees.
String langinfo(nl_item item, locale_t loc) {
    const char* s = nl_langinfo_l(item, loc);
    return s ? String(s) : String();
}
}  // namespace

String PictureFromStrftime(const String& format) { return pictureOf(expandStrftime(format)); }

String ShortTimePictureFromStrftime(const String& format) {
    String f = expandStrftime(format);
    size_t at = f.find("%S");
    if (at != String::npos) {
        size_t from = at;
        // The mark before the seconds goes with them: "%I:%M:%S %p" becomes "%I:%M %p" and then
        // "hh:nn ampm". A blank or a letter stays, and so does the second character of a
        // conversion, as the '1' of "%1".
        if (from > 0 && !isAsciiLetter(f[from - 1]) && f[from - 1] != ' ' && (from < 2 || f[from - 2] != '%')) --from;
        f.erase(from, at + 2 - from);
    }
    return pictureOf(f);
}

// The first ASCII mark outside a conversion: '.' for "%d.%m.%Y". "%d %b %Y" has none and yields
// def.
char SeparatorFromStrftime(const String& format, char def) {
    String f = expandStrftime(format);
    for (size_t i = 0; i < f.size(); ++i) {
        // After expandStrftime a conversion is '%' and one character, so skipping one is enough.
        if (f[i] == '%') {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(f[i]);
        if (c > ' ' && c < 0x80 && !isAsciiLetter(f[i]) && !(f[i] >= '0' && f[i] <= '9')) return f[i];
    }
    return def;
}

// Changes made through the reference reach every later call that is given no settings.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

TFormatSettings SystemFormatSettings() {
    TFormatSettings fs;
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK | LC_MONETARY_MASK, "", static_cast<locale_t>(0));
    if (!loc) loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK | LC_MONETARY_MASK, "C", static_cast<locale_t>(0));
    if (!loc) return fs;

    String radix = langinfo(RADIXCHAR, loc);
    // The field holds one char, so a radix of several bytes gives way to '.'. The thousands
    // separator is a string and may be multibyte.
    fs.DecimalSeparator = radix.size() == 1 ? radix[0] : '.';
    fs.ThousandSeparator = langinfo(THOUSEP, loc);
    // The same mark for both would make numbers ambiguous. Emptying it turns grouping off in
    // FormatFloat.
    if (fs.ThousandSeparator.size() == 1 && fs.ThousandSeparator[0] == fs.DecimalSeparator)
        fs.ThousandSeparator.clear();

    // The symbol comes after a mark of where it goes ("-" before, "+" after, "." for the point).
    if (String currency = langinfo(CRNCYSTR, loc); currency.size() > 1) fs.CurrencyString = currency.substr(1);

    String dateFormat = langinfo(D_FMT, loc);
    String timeFormat = langinfo(T_FMT, loc);
    if (timeFormat.empty()) timeFormat = langinfo(T_FMT_AMPM, loc);
    if (!dateFormat.empty()) {
        fs.ShortDateFormat = PictureFromStrftime(dateFormat);
        fs.DateSeparator = SeparatorFromStrftime(dateFormat, fs.DateSeparator);
    }
    if (!timeFormat.empty()) {
        fs.LongTimeFormat = PictureFromStrftime(timeFormat);
        fs.ShortTimeFormat = ShortTimePictureFromStrftime(timeFormat);
        fs.TimeSeparator = SeparatorFromStrftime(timeFormat, fs.TimeSeparator);
    }
    // Taken as a pair or not at all; locales with a 24-hour clock often leave both empty, and the
    // defaults then stay.
    String am = langinfo(AM_STR, loc), pm = langinfo(PM_STR, loc);
    if (!am.empty() && !pm.empty()) {
        fs.TimeAMString = am;
        fs.TimePMString = pm;
    }
    // The additions rely on the langinfo items for the months having consecutive values.
    for (int i = 0; i < 12; ++i) {
        String shortName = langinfo(static_cast<nl_item>(ABMON_1 + i), loc);
        String longName = langinfo(static_cast<nl_item>(MON_1 + i), loc);
        if (!shortName.empty()) fs.ShortMonthNames[i] = shortName;
        if (!longName.empty()) fs.LongMonthNames[i] = longName;
    }
    // DAY_1 is Sunday, so index 0 of both day arrays is Sunday.
    for (int i = 0; i < 7; ++i) {
        String shortName = langinfo(static_cast<nl_item>(ABDAY_1 + i), loc);
        String longName = langinfo(static_cast<nl_item>(DAY_1 + i), loc);
        if (!shortName.empty()) fs.ShortDayNames[i] = shortName;
        if (!longName.empty()) fs.LongDayNames[i] = longName;
    }
    freelocale(loc);
    return fs;
}

void LoadSystemFormatSettings() { FormatSettings() = SystemFormatSettings(); }
