/*
 * Turns a date-time into text by walking a picture string from left to right. FormatDateTime
 * decodes the value once, and a TDateFormatter then appends to one output string, letter run by
 * letter run. Runs that stand for a whole picture, such as c or ddddd, make Append call itself on
 * a picture from the settings. DateTimeToStr, DateToStr and TimeToStr are fixed pictures over the
 * same path.
 */
#include <cstdio>
#include <cstring>

#include "platform/rtl/DateUtils.h"

namespace {
struct TDecoded {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0, WeekDay = 1;
};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool startsWithNoCase(const String& s, size_t at, const char* what) {
    size_t n = std::strlen(what);
    if (at + n > s.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (upper(s[at + i]) != upper(what[i])) return false;
    return true;
}

// The width is a minimum, so nothing is cut: pad(2005, 2) gives "2005", and the caller has to take
// the remainder first.
String pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// Holds references to the decoded value and the settings, so both must outlive the formatter.
class TDateFormatter {
public:
    TDateFormatter(const TDecoded& d, const TFormatSettings& fs) : d_(d), fs_(fs) {}

    void Append(const String& f, int depth) {
        // The caller's picture has depth 0, so two nested levels are written. A ShortDateFormat of
        // "ddddd" names itself and ends as empty text at depth 3.
        if (depth > 2) return;  // pictures naming pictures: stop a loop
        char lastToken = ' ';
        for (size_t i = 0; i < f.size();) {
            const char start = f[i];
            char token = upper(start);
            if (token >= 'A' && token <= 'Z') {
                // In "hh:mm" the colon is no letter and leaves lastToken at H, so mm gives
                // minutes. lastToken is then N, so a further m is a month again.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            size_t count = 1;
            // Compares with start and not token, because an m taken as minutes still has to count
            // its m letters.
            auto countRun = [&]() {
                while (i + count < f.size() && upper(f[i + count]) == upper(start)) ++count;
            };
            switch (token) {
            case 'Y':
                countRun();
                out_ += count <= 2 ? pad(d_.Year % 100, 2) : pad(d_.Year, 4);
                break;
            case 'M':
                countRun();
                if (count == 1) out_ += std::to_string(d_.Month);
                else if (count == 2) out_ += pad(d_.Month, 2);
                else if (count == 3) out_ += fs_.ShortMonthNames[d_.Month - 1];
                else out_ += fs_.LongMonthNames[d_.Month - 1];
                break;
            case 'D':
                countRun();
                if (count == 1) out_ += std::to_string(d_.Day);
                else if (count == 2) out_ += pad(d_.Day, 2);
                else if (count == 3) out_ += fs_.ShortDayNames[d_.WeekDay - 1];
                else if (count == 4) out_ += fs_.LongDayNames[d_.WeekDay - 1];
                else if (count == 5) Append(fs_.ShortDateFormat, depth + 1);
                else Append(fs_.LongDateFormat, depth + 1);
                break;
            case 'H': {
                countRun();
                int h = d_.Hour;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHourAfter(f, i + count)) h = h % 12 == 0 ? 12 : h % 12;
                out_ += count == 1 ? std::to_string(h) : pad(h, 2);
                break;
            }
            case 'N':
                countRun();
                out_ += count == 1 ? std::to_string(d_.Min) : pad(d_.Min, 2);
                break;
            case 'S':
                countRun();
                out_ += count == 1 ? std::to_string(d_.Sec) : pad(d_.Sec, 2);
                break;
            case 'Z':
                countRun();
                out_ += count == 1 ? std::to_string(d_.MSec) : pad(d_.MSec, 3);
                break;
            case 'T':
                countRun();
                Append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
                break;
            case 'C':
                countRun();
                Append(fs_.ShortDateFormat, depth + 1);
                // A time of midnight leaves only the date; milliseconds alone do not bring the
                // time back.
                if (d_.Hour != 0 || d_.Min != 0 || d_.Sec != 0) {
                    out_ += ' ';
                    Append(fs_.LongTimeFormat, depth + 1);
                }
                break;
            case 'A':
                count = appendAmPm(f, i);
                break;
            case '/': out_ += fs_.DateSeparator; break;
            case ':': out_ += fs_.TimeSeparator; break;
            case '\'':
            case '"': {
                // Only the same kind of quote closes a literal. Without one the literal runs to
                // the end of the picture, and count then steps one past it, which the loop's test
                // accepts.
                size_t end = f.find(start, i + 1);
                if (end == String::npos) end = f.size();
                out_.append(f, i + 1, end - i - 1);
                count = end - i + 1;
                break;
            }
            default: out_ += start; break;
            }
            i += count;
        }
    }

    const String& Text() const { return out_; }

private:
    // An am/pm marker later in the picture turns hours to the 12-hour clock.
    static bool twelveHourAfter(const String& f, size_t from) {
        // Quoted text is skipped, so "am/pm" inside a literal does not count; an unclosed quote
        // makes the whole rest a literal.
        for (size_t i = from; i < f.size(); ++i) {
            if (f[i] == '\'' || f[i] == '"') {
                size_t end = f.find(f[i], i + 1);
                if (end == String::npos) return false;
                i = end;
            } else if (startsWithNoCase(f, i, "AM/PM") || startsWithNoCase(f, i, "A/P") ||
                       startsWithNoCase(f, i, "AMPM")) {
                return true;
            }
        }
        return false;
    }

    size_t appendAmPm(const String& f, size_t i) {
        const bool pm = d_.Hour >= 12;
        if (startsWithNoCase(f, i, "AM/PM")) {
            out_.append(f, i + (pm ? 3 : 0), 2);  // in the picture's own case
            return 5;
        }
        if (startsWithNoCase(f, i, "A/P")) {
            out_ += f[i + (pm ? 2 : 0)];
            return 3;
        }
        if (startsWithNoCase(f, i, "AMPM")) {
            out_ += pm ? fs_.TimePMString : fs_.TimeAMString;
            return 4;
        }
        // A lone a is plain text; returning 1 keeps the loop moving.
        out_ += f[i];
        return 1;
    }

    const TDecoded& d_;
    const TFormatSettings& fs_;
    String out_;
};
}  // namespace

String FormatDateTime(const String& picture, TDateTime dt, const TFormatSettings& fs) {
    TDecoded d;
    DecodeDateTime(dt, d.Year, d.Month, d.Day, d.Hour, d.Min, d.Sec, d.MSec);
    // Sunday is 1, so the name lookups subtract 1 to index their arrays.
    d.WeekDay = DayOfWeek(dt);
    TDateFormatter formatter(d, fs);
    formatter.Append(picture.empty() ? String("c") : picture, 0);
    return formatter.Text();
}

String FormatDateTime(const String& picture, TDateTime dt) { return FormatDateTime(picture, dt, FormatSettings()); }

String DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }
String DateToStr(TDateTime dt) { return FormatDateTime("ddddd", dt); }
String TimeToStr(TDateTime dt) { return FormatDateTime("tt", dt); }
