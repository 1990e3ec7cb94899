#pragma once
// Run-time library: strings, exceptions, conversions and formatting.
// Strings are UTF-8 std::string. C's LC_NUMERIC stays "C" for the whole process;
// the user's locale reaches conversions only through FormatSettings.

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
    String ShortDateFormat = "dd/mm/yyyy";
    String LongTimeFormat = "hh:nn:ss";
    String ShortTimeFormat = "hh:nn";
    char DateSeparator = '/';
    char TimeSeparator = ':';
};
TFormatSettings& FormatSettings();
void LoadSystemFormatSettings();  // reads the process locale's conventions once

String IntToStr(int64_t v);
int StrToInt(const String& s);                      // EConvertError "'%s' is not a valid integer value"
int StrToIntDef(const String& s, int def);
double StrToFloat(const String& s);                  // locale decimal separator; EConvertError
double StrToFloat(const String& s, const TFormatSettings& fs);
bool TryStrToFloat(const String& s, double& out);
bool TryStrToFloat(const String& s, double& out, const TFormatSettings& fs);
String FloatToStr(double v);                         // general format, 15 significant digits
String FloatToStr(double v, const TFormatSettings& fs);
String FormatFloat(const String& picture, double v);
String FormatFloat(const String& picture, double v, const TFormatSettings& fs);

String Trim(const String& s);
String UpperCase(const String& s);
String LowerCase(const String& s);
bool SameText(const String& a, const String& b);      // ASCII case-insensitive
int CompareText(const String& a, const String& b);
String StringReplaceAll(const String& s, const String& from, const String& to);
