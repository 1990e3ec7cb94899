#include "app/core/DatFile.h"

#include <cmath>
#include <cstdlib>

#include "app/core/OutputFile.h"
#include "platform/rtl/FileUtils.h"

namespace {
constexpr size_t kLinesBetweenPolls = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Length of the decimal number at s[pos], 0 when there is none.
size_t DecimalLength(const String& s, size_t pos) {
    size_t i = pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i - pos;
}
}  // namespace

bool ParseDatLine(const String& lineIn, DatStart& out) {
    const String line = lineIn.substr(0, 255);
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    const size_t len = DecimalLength(line, i);
    if (len == 0) return false;
    const String number = line.substr(i, len);
    i += len;
    // "0x..." would be a hexadecimal number to C's reader: not a number here.
    if (i < line.size() && (line[i] == 'x' || line[i] == 'X')) {
        const String digits = (number[0] == '+' || number[0] == '-') ? number.substr(1) : number;
        if (digits == "0") return false;
    }
    const double u = std::strtod(number.c_str(), nullptr);   // LC_NUMERIC is "C" in this process
    if (!std::isfinite(u)) return false;
    while (i < line.size() && IsBlank(line[i])) ++i;
    out.U = u;
    out.Letter = i < line.size() ? Upper(line[i]) : 'M';
    return true;
}

namespace {
// Editors put a byte-order mark in front of the text, and some save it as UTF-16: the starts
// are ASCII either way. A unit outside ASCII becomes a character no number holds.
String WithoutByteOrderMark(const String& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);
    if (text.size() < 2) return text;
    const bool little = text[0] == '\xFF' && text[1] == '\xFE';
    const bool big = text[0] == '\xFE' && text[1] == '\xFF';
    if (!little && !big) return text;
    String narrow;
    narrow.reserve(text.size() / 2);
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        const unsigned char lo = static_cast<unsigned char>(text[little ? i : i + 1]);
        const unsigned char hi = static_cast<unsigned char>(text[little ? i + 1 : i]);
        narrow += hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?';
    }
    return narrow;
}
}  // namespace

std::vector<DatStart> ParseDatText(const String& rawText, const std::function<void()>& poll) {
    const String text = WithoutByteOrderMark(rawText);
    std::vector<DatStart> starts;
    size_t pos = 0;
    while (pos < text.size()) {
        if (poll && starts.size() % kLinesBetweenPolls == 0) poll();
        size_t end = text.find('\n', pos);
        if (end == String::npos) end = text.size();
        DatStart s;
        if (!ParseDatLine(text.substr(pos, end - pos), s)) break;
        starts.push_back(s);
        pos = end + 1;
    }
    return starts;
}

String DatLineForStart(double startRow, int nx, double dx, double Xscale, double d) {
    return Format("%f\n", (startRow - nx * 0.5) * dx / Xscale / d);
}

bool AppendDatLine(const String& path, const String& line, String* message) {
    String text;
    switch (ReadWholeFile(NativePath(path), text)) {
        case TReadResult::Ok: break;
        case TReadResult::Missing: text.clear(); break;
        case TReadResult::Failed:
            if (message) *message = Format("Cannot open file \"%s\". The file cannot be read", path);
            return false;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line;
    return TrySaveFile(path, text, message);
}

bool ClearDatFile(const String& path, String* message) { return DeleteOutputFile(path, message); }

PictureMenuState PictureMenuEnables(const String& datPath, bool hasHoverStart) {
    PictureMenuState s;
    s.ClearDatEnabled = IsWritableFile(datPath);
    s.AddDatEnabled = hasHoverStart;
    return s;
}
