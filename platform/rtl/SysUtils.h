#pragma once
// Run-time library: strings, exceptions, conversions and formatting.
// Strings are UTF-8 std::string. C's LC_NUMERIC stays "C" for the whole process;
// the user's locale reaches conversions only through FormatSettings.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

using String = std::string;

class Exception : public std::exception {
public:
    explicit Exception(String message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    String Message;
};

// Raised on purpose to end an operation without a message.
class EAbort : public Exception { public: using Exception::Exception; };
class EConvertError : public Exception { public: using Exception::Exception; };
class EListError : public Exception { public: using Exception::Exception; };
class EStringListError : public EListError { public: using EListError::EListError; };
class EStreamError : public Exception { public: using Exception::Exception; };
class EReadError : public EStreamError { public: using EStreamError::EStreamError; };
class EWriteError : public EStreamError { public: using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { public: using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { public: using EStreamError::EStreamError; };
class EInOutError : public Exception { public: using Exception::Exception; };
class EInvalidOperation : public Exception { public: using Exception::Exception; };
class EInvalidArgument : public Exception { public: using Exception::Exception; };
class EOutOfResources : public Exception { public: using Exception::Exception; };

[[noreturn]] void Abort();  // raises EAbort

namespace detail {
String FormatV(const char* fmt, ...);
template <class T> decltype(auto) FormatArg(const T& v) {
    if constexpr (std::is_same_v<T, String>) return v.c_str();
    else return v;
}
}  // namespace detail

// printf-like formatting; String arguments may be passed directly. Numbers use '.'.
template <class... A> String Format(const String& fmt, const A&... args) {
    return detail::FormatV(fmt.c_str(), detail::FormatArg(args)...);
}

// Locale data used by the conversions. Taken from the system locale at start and
// overridable (tests switch to a comma-decimal locale).
struct TFormatSettings {
    char DecimalSeparator = '.';
    String ThousandSeparator = ",";   // may be empty: then there is none
    String CurrencyString = "$";
    String ShortDateFormat = "dd/mm/yyyy";
    String LongTimeFormat = "hh:nn:ss";
    String ShortTimeFormat = "hh:nn";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    String LongDateFormat = "dddd, d mmmm yyyy";
    String TimeAMString = "AM";
    String TimePMString = "PM";
    std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};  // Sunday first
    std::array<String, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};
// The settings every conversion without an explicit TFormatSettings uses. They hold the neutral
// defaults above until LoadSystemFormatSettings is called (the program does so at start), so
// tests see the same values on every machine; tests may assign to it.
TFormatSettings& FormatSettings();
// Replaces FormatSettings() by the conventions of the locale named in the environment
// (LC_ALL, LC_NUMERIC / LC_TIME, LANG). C's global locale is not touched.
void LoadSystemFormatSettings();
// The same conventions as a value; an unknown locale gives the "C" conventions.
TFormatSettings SystemFormatSettings();
// The user's language: the language part, in lower case, of the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty ("ja" for "ja_JP.UTF-8"); empty for "C", "POSIX" or none.
String UserLanguage();

String IntToStr(int64_t v);
// Decimal, or hexadecimal after "$" or "0x"; leading blanks allowed.
int StrToInt(const String& s);                      // EConvertError "'%s' is not a valid integer value"
int StrToIntDef(const String& s, int def);
bool TryStrToInt(const String& s, int& out);
int64_t StrToInt64(const String& s);
bool TryStrToInt64(const String& s, int64_t& out);
double StrToFloat(const String& s);                  // locale decimal separator; EConvertError
double StrToFloat(const String& s, const TFormatSettings& fs);
bool TryStrToFloat(const String& s, double& out);
bool TryStrToFloat(const String& s, double& out, const TFormatSettings& fs);
double StrToFloatDef(const String& s, double def);
// General format, 15 significant digits, shortest form ("0.5", "1E-8", "9.1095E-31"); exponent
// form when the decimal exponent is below -5 or 15 and above. NaN and infinities give "NAN",
// "INF", "-INF".
String FloatToStr(double v);
String FloatToStr(double v, const TFormatSettings& fs);
// Picture formatting: "0" digit, "#" optional digit, "." decimal separator, "," thousands
// grouping, "E+"/"E-" exponent, '...' and "..." literals, up to three ";" sections
// (positive;negative;zero). An empty picture gives FloatToStr. Ties round to even.
String FormatFloat(const String& picture, double v);
String FormatFloat(const String& picture, double v, const TFormatSettings& fs);

String Trim(const String& s);                        // drops blanks and control characters at both ends
String TrimLeft(const String& s);
String TrimRight(const String& s);
String UpperCase(const String& s);
String LowerCase(const String& s);
bool SameText(const String& a, const String& b);      // ASCII case-insensitive
int CompareText(const String& a, const String& b);
String StringReplaceAll(const String& s, const String& from, const String& to);
