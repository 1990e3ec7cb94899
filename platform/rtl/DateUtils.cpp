/*
 * Converts between calendar fields and a TDateTime, a double whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. Encoding checks the fields, then takes dates
 * through daysFromCivil; decoding rounds to milliseconds and checks the range in split, then uses
 * civilFromDays. Both directions bridge to the 1970 day count with kEpochOffset. The Try forms
 * report bad fields by returning false, their plain counterparts by throwing.
 */
#include "platform/rtl/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
constexpr int64_t kMSecsPerDay = 86400000;
// Days from 0001-01-01 to 1899-12-30, and from 1899-12-30 to 9999-12-31.
constexpr int64_t kMinDay = -693593;
constexpr int64_t kMaxDay = 2958465;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so a leap day falls at the end and one formula fits the month
    // lengths; January and February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing: day 0 gives doe 135080, yoe 369 and doy 306, hence
    // 1970-01-01.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Comes to -25569, the day number of 1899-12-30 counted from 1970-01-01.
const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

// Whole day and milliseconds into it, the time rounded and carried into the day.
void split(TDateTime dt, int64_t& day, int64_t& msec) {
    // Checked before the cast, since converting NaN or a huge double to an integer is undefined.
    // The margin of one day lets fractions through; the exact limits are tested after rounding.
    if (!std::isfinite(dt) || dt < kMinDay - 1 || dt > kMaxDay + 1)
        throw EConvertError(Format("'%s' is not a valid date and time", FloatToStr(dt)));
    double whole = std::trunc(dt);
    day = static_cast<int64_t>(whole);
    // The fraction counts forward from midnight even for negative values: -1.25 is day -1 at
    // 06:00.
    msec = static_cast<int64_t>(std::nearbyint(std::fabs(dt - whole) * kMSecsPerDay));
    if (msec >= kMSecsPerDay) {
        msec -= kMSecsPerDay;
        day += dt < 0 ? -1 : 1;
    }
    if (day < kMinDay || day > kMaxDay)
        throw EConvertError(Format("'%s' is not a valid date and time", FloatToStr(dt)));
}
}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    out = static_cast<double>(daysFromCivil(year, month, day) - kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    // 06:00 is 21600000 ms, which gives 0.25.
    out = ((hour * 60 + min) * 60 + sec) * 1000.0 + msec;
    out /= MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime r = 0;
    if (!TryEncodeTime(hour, min, sec, msec, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
    int64_t d = 0, ms = 0;
    split(dt, d, ms);
    civilFromDays(d + kEpochOffset, year, month, day);
    msec = static_cast<int>(ms % 1000);
    sec = static_cast<int>(ms / 1000 % 60);
    min = static_cast<int>(ms / 60000 % 60);
    // split keeps ms below a full day, so hour stays within 0 to 23.
    hour = static_cast<int>(ms / 3600000);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    int h, n, s, z;
    DecodeDateTime(dt, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
    int y, m, d;
    DecodeDateTime(dt, y, m, d, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt) {
    int64_t d = 0, ms = 0;
    split(dt, d, ms);
    // Day 0 (1899-12-30) was a Saturday.
    int64_t w = (d + 6) % 7;
    // The remainder of a negative day can be negative in C++: day -8 gives -2, lifted to 5 and
    // returned as 6, Friday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

TDateTime Now() {
    using namespace std::chrono;
    // One clock reading feeds date, time and milliseconds, so they can't straddle midnight.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    if (ms < 0) ms += 1000;
    // A leap second is shown as the last second of its minute.
    int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, sec, ms);
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
    TDateTime n = Now();
    // One reading serves both terms; a second could fall on the next day.
    return n - std::trunc(n);
}
