#pragma once
// Date and time as a double: whole days since 1899-12-30, the fraction the time of day.
// Before that day the time is still counted forward from midnight: -1.25 is 1899-12-29 06:00.

#include <cstdint>

#include "platform/rtl/SysUtils.h"

using TDateTime = double;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12

// Years 1..9999. An invalid date or time raises EConvertError.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
// A value outside 0001-01-01 .. 9999-12-31, NaN or infinite raises EConvertError.
// The time of day is rounded to the millisecond.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime dt);  // 1 = Sunday .. 7 = Saturday

TDateTime Now();   // local time
TDateTime Date();  // today, midnight
TDateTime Time();  // the time of day

// Picture letters (case-insensitive): d dd ddd dddd ddddd (short date) dddddd (long date),
// m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh (12-hour with am/pm), n nn, s ss,
// z zzz, am/pm a/p ampm, c (short date and long time), t (short time), tt (long time),
// / and : (the separators), '...' and "..." literals. An empty picture means "c".
String FormatDateTime(const String& picture, TDateTime dt);
String FormatDateTime(const String& picture, TDateTime dt, const TFormatSettings& fs);
String DateTimeToStr(TDateTime dt);
String DateToStr(TDateTime dt);
String TimeToStr(TDateTime dt);
