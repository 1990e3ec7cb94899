#include "app/core/SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "app/core/Unit5State.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Profile.h"
#include "platform/rtl/ProfileText.h"
#include "platform/rtl/TextEncoding.h"

namespace {
const char* const kParameters = "PARAMETERS";
const char* const kAxis = "AXIS";
const char* const k2D = "2D";
constexpr size_t kLegendBuffer = 2048;

// The numeric prefix after leading blanks, with "." as separator (LC_NUMERIC stays "C").
bool ParseDouble(const String& text, double& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s) return false;
    out = v;
    return true;
}

bool ParseInt(const String& text, long long& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (end == s || errno == ERANGE) return false;
    out = v;
    return true;
}

// The file's text, or Failed with the reason for one too large to be a settings file or one
// that is no text (UTF-16 without its mark, a broken character): such a file is neither read
// nor written, so that no write adds keys of another encoding to it.
TReadResult ReadSettingsText(const String& path, String& text, TTextEncoding* encoding = nullptr,
                             String* refusal = nullptr) {
    text.clear();
    const String native = NativePath(path);
    const auto refuse = [&](const String& why) {
        if (refusal)
            *refusal = Format("The settings file \"%s\" %s. The defaults are used, and the file is neither read nor "
                              "written.", path, why);
        return TReadResult::Failed;
    };
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kMaxSettingsFileBytes)
        return refuse(Format("is too large (%s bytes; a settings file holds at most %s)",
                             IntToStr(static_cast<long long>(st.st_size)), IntToStr(kMaxSettingsFileBytes)));
    String bytes, reason;
    const TReadResult read = ReadWholeFile(native, bytes);
    if (read != TReadResult::Ok) return read;
    TTextEncoding found = TTextEncoding::Plain;
    if (!DecodeText(bytes, text, found, &reason)) return refuse("cannot be read as text: " + reason);
    if (encoding) *encoding = found;
    return TReadResult::Ok;
}

// The file's keys, read once; none when there is no file or it is refused.
class TSettingsText {
public:
    explicit TSettingsText(const String& path) {
        String text;
        if (ReadSettingsText(path, text, nullptr, &Refusal) == TReadResult::Ok) FProfile = TProfileText(text);
    }
    String Read(const char* section, const char* key, const String& def = String()) const {
        String value;
        return FProfile.Find(section, key, value) ? value : def;
    }
    String Refusal;

private:
    TProfileText FProfile;
};

// Start rows, start spacing and step length: the 2-D picture's grid units.
constexpr TParameterRange kStepUpTo{0, 1e300};
constexpr TParameterRange kStartSpacingUpTo{0, 1e290};

// A double inside the range, or the default.
void ReadInRange(const TSettingsText& f, const char* section, const char* key, TParameterRange r, double& value) {
    double v = 0;
    if (ParseDouble(f.Read(section, key), v) && r.Holds(v)) value = v;
}

// 0, or a magnitude inside the range with either sign.
void ReadZeroOrInRange(const TSettingsText& f, const char* section, const char* key, TParameterRange r,
                       double& value) {
    double v = 0;
    if (ParseDouble(f.Read(section, key), v) && r.HoldsZeroOr(v)) value = v;
}

void ReadInt(const TSettingsText& f, const char* section, const char* key, long long lo, long long hi, int& value) {
    long long v = 0;
    if (ParseInt(f.Read(section, key), v) && v >= lo && v <= hi) value = static_cast<int>(v);
}

// A length in grid units that makes at most maxCount pieces of extent (and is above 0).
void ReadCountBounded(const TSettingsText& f, const char* key, TParameterRange r, double extent, double maxCount,
                      double& value) {
    double v = 0;
    if (ParseDouble(f.Read(k2D, key), v) && v > 0 && r.Holds(v) && extent / v <= maxCount) value = v;
}

String DotFloat(double v) {
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator.clear();
    return FloatToStr(v, fs);
}

// The format's readers see the first 39 characters of a value. A number typed longer is kept as
// the number it is, in the form the window shows it after the next start; one typed shorter,
// as typed.
constexpr size_t kValueCharsSeen = 39;

String StoredNumber(const String& typed) {
    double number = 0;
    if (typed.size() > kValueCharsSeen && TryStrToFloat(typed, number, FormatSettings())) return DotFloat(number);
    return SettingsNumberText(typed);
}

String StoredCount(const String& typed) {
    int count = 0;
    return typed.size() > kValueCharsSeen && TryStrToInt(typed, count) ? IntToStr(count) : typed;
}

// The legend shows a number as the program writes numbers, however it was typed: one
// thousands of digits long takes no more room than any other.
String LegendEntry(const String& key, const String& value) {
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator.clear();
    double number = 0;
    return key + "=" + (TryStrToFloat(value, number, fs) ? DotFloat(number) : value);
}

void AppendEntries(const String& section, String& lines) {
    size_t start = 0;
    while (start < section.size()) {
        size_t end = section.find('\0', start);
        if (end == String::npos) end = section.size();
        if (end > start) {
            if (!lines.empty()) lines += '\n';
            const String entry = section.substr(start, end - start);
            const size_t eq = entry.find('=');
            lines += eq == String::npos ? entry : LegendEntry(entry.substr(0, eq), entry.substr(eq + 1));
        }
        start = end + 1;
    }
}
}  // namespace

String SettingsFilePath(const String& programDir) {
    if (programDir.empty()) return "wavetrellis.ini";
    return programDir + (programDir.back() == '/' ? "" : "/") + "wavetrellis.ini";
}

SettingsValues ReadSettings(const String& path) {
    SettingsValues s;
    const TSettingsText f(path);
    s.Refusal = f.Refusal;
    const long long intMax = std::numeric_limits<int>::max();
    ReadInRange(f, kParameters, "mass", kMassRange, s.mass);
    ReadInRange(f, kParameters, "lambda", kLengthRange, s.lambda);
    ReadZeroOrInRange(f, kParameters, "L", kTalbotRange, s.L);
    ReadInt(f, kParameters, "slits", 1, intMax, s.N1);
    ReadInRange(f, kParameters, "d", kLengthRange, s.d);
    ReadInRange(f, kParameters, "slite width", kLengthRange, s.w);
    ReadInRange(f, kParameters, "sigma0", kLengthRange, s.sigma0);
    ReadInt(f, kParameters, "slits1", 1, intMax, s.N2);
    ReadInRange(f, kParameters, "d1", kLengthRange, s.d1);
    ReadInRange(f, kParameters, "slite width1", kLengthRange, s.w1);
    ReadInRange(f, kParameters, "sigma1", kLengthRange, s.sigma1);
    s.XscaleText = f.Read(kAxis, "X-scale", "1:1");
    s.ZscaleText = f.Read(kAxis, "Z-scale", "1:1");
    s.PscaleText = f.Read(kAxis, "P-scale", "1:1");
    ReadZeroOrInRange(f, kAxis, "z0", kTalbotRange, s.z0);
    ReadInt(f, k2D, "nx", 2, 8192, s.nx);
    ReadInt(f, k2D, "nz", 2, 8192, s.nz);
    ReadInt(f, k2D, "nxb", 1, kMaxStartRow, s.nxb);
    ReadCountBounded(f, "dxb", kStartSpacingUpTo, s.nxb, kMaxTrajectoryStarts, s.dxb);
    ReadCountBounded(f, "step", kStepUpTo, s.nz, kMaxStepsPerTrace, s.step);
    ReadInRange(f, k2D, "nzt", kTalbotRange, s.nzt);
    if (s.nx > 300) s.bx = s.nx / 64;
    if (s.nz > 300) s.bz = s.nz / 64;
    return s;
}

void ApplySettingsToUnit(const SettingsValues& s) {
    mass = s.mass;
    lambda = s.lambda;
    L = s.L;
    N1 = s.N1;
    d = s.d;
    w = s.w;
    sigma0 = s.sigma0;
    N2 = s.N2;
    d1 = s.d1;
    w1 = s.w1;
    sigma1 = s.sigma1;
    z0 = s.z0;
    nx = s.nx;
    nz = s.nz;
    nxb = s.nxb;
    dxb = s.dxb;
    step = s.step;
    nzt = s.nzt;
    bx = s.bx;
    bz = s.bz;
}

SettingsGrid CurrentSettingsGrid() {
    SettingsGrid g;
    g.nx = nx;
    g.nz = nz;
    g.nxb = nxb;
    g.dxb = dxb;
    g.step = step;
    g.nzt = nzt;
    return g;
}

String SettingsNumberText(const String& typed) {
    const char sep = FormatSettings().DecimalSeparator;
    if (sep == '.') return typed;
    String out = typed;
    for (char& c : out)
        if (c == sep) c = '.';
    return out;
}

TSettingsWrite::TSettingsWrite(const String& path, const SettingsTexts& t, const SettingsGrid& g)
    : FPath(path), FTexts(t) {
    // A file that exists but cannot be read must not be replaced by one holding only these keys.
    FReadable = ReadSettingsText(path, FText, &FEncoding) != TReadResult::Failed;
    if (!FReadable) return;
    // Each key as a write of its own would leave it.
    auto put = [&](const char* section, const char* key, const String& value) {
        String updated = FText;
        if (!WriteProfileStringToText(section, key, value, updated)) FValid = false;
        else if (updated != FText) {
            FText = std::move(updated);
            FChanged = true;
        }
    };
    put(kParameters, "mass", StoredNumber(t.mass));
    put(kParameters, "lambda", StoredNumber(t.lambda));
    put(kParameters, "L", StoredNumber(t.L));
    put(kParameters, "slits", StoredCount(t.slits));
    put(kParameters, "d", StoredNumber(t.d));
    put(kParameters, "slite width", StoredNumber(t.slitWidth));
    put(kParameters, "sigma0", StoredNumber(t.sigma0));
    put(kParameters, "slits1", StoredCount(t.slits1));
    put(kParameters, "d1", StoredNumber(t.d1));
    put(kParameters, "slite width1", StoredNumber(t.slitWidth1));
    put(kParameters, "sigma1", StoredNumber(t.sigma1));
    put(kAxis, "X-scale", t.Xscale);
    put(kAxis, "Z-scale", t.Zscale);
    put(kAxis, "P-scale", t.Pscale);
    put(k2D, "nx", IntToStr(g.nx));
    put(k2D, "nz", IntToStr(g.nz));
    put(k2D, "nxb", IntToStr(g.nxb));
    put(k2D, "dxb", DotFloat(g.dxb));
    put(k2D, "step", DotFloat(g.step));
    put(k2D, "nzt", DotFloat(g.nzt));
    // Never a file the next start refuses.
    FFits = static_cast<long long>(EncodeText(FText, FEncoding).size()) <= kMaxSettingsFileBytes;
}

bool TSettingsWrite::Commit() {
    if (!FReadable || !FFits) return false;
    if (FChanged && !TrySaveFile(NativePath(FPath), EncodeText(FText, FEncoding))) return false;
    FChanged = false;
    return FValid;
}

bool WriteSettings(const String& path, const SettingsTexts& t, const SettingsGrid& g) {
    return TSettingsWrite(path, t, g).Commit();
}

namespace {
String CutToLegendBuffer(String lines) {
    // The buffer keeps room for the two terminators of the section text.
    if (lines.size() > kLegendBuffer - 2) lines.resize(kLegendBuffer - 2);
    // A cut right after an entry leaves its separator, which the buffer holds as a terminator.
    if (!lines.empty() && lines.back() == '\n') lines.pop_back();
    return lines;
}

String LegendTitleOfText(const String& text) {
    String lines;
    AppendEntries(ReadProfileSectionOfText(kParameters, text), lines);
    AppendEntries(ReadProfileSectionOfText(kAxis, text), lines);
    return CutToLegendBuffer(std::move(lines));
}
}  // namespace

String TSettingsWrite::LegendTitle() const { return LegendTitleOfText(FText); }

String ReadLegendTitle(const String& path) {
    String text;
    ReadSettingsText(path, text);
    return LegendTitleOfText(text);
}

String LegendTitleFromTexts(const SettingsTexts& t) {
    const std::pair<const char*, String> entries[] = {
        {"mass", SettingsNumberText(t.mass)},
        {"lambda", SettingsNumberText(t.lambda)},
        {"L", SettingsNumberText(t.L)},
        {"slits", t.slits},
        {"d", SettingsNumberText(t.d)},
        {"slite width", SettingsNumberText(t.slitWidth)},
        {"sigma0", SettingsNumberText(t.sigma0)},
        {"slits1", t.slits1},
        {"d1", SettingsNumberText(t.d1)},
        {"slite width1", SettingsNumberText(t.slitWidth1)},
        {"sigma1", SettingsNumberText(t.sigma1)},
        {"X-scale", t.Xscale},
        {"Z-scale", t.Zscale},
        {"P-scale", t.Pscale},
    };
    String lines;
    for (const auto& [key, value] : entries) {
        if (!lines.empty()) lines += '\n';
        lines += LegendEntry(key, value);
    }
    return CutToLegendBuffer(std::move(lines));
}

void CheckObsoleteSettings(const String& path, const TSettingsQuestion& ask,
                           const std::function<void(int)>& exitProcess) {
    for (;;) {
        if (TSettingsText(path).Read(k2D, "dzb").empty()) return;
        TSettingsAnswer answer = ask ? ask("Please, delete parameter 'dzb' from INI-file!", "Warning:")
                                     : TSettingsAnswer::Ignore;
        if (answer == TSettingsAnswer::Abort) {
            if (exitProcess) exitProcess(1);
            else std::exit(1);
            return;
        }
        if (answer != TSettingsAnswer::Retry) return;
    }
}
