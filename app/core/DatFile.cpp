#include "app/core/DatFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "app/core/OutputFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TextEncoding.h"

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
    const String line = lineIn.substr(0, kDatLineBytes);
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
// The starts of a file's bytes fed in pieces: only the first 255 bytes of a line are kept, so
// memory follows the starts, not the file. A byte-order mark in front decides the encoding;
// UTF-16 is narrowed to ASCII, a unit outside it becoming a character no number holds.
class TDatReader {
public:
    TDatReader(DatList& list, size_t maxStarts, const std::function<bool()>& goOn)
        : FList(list), FMax(maxStarts), FGoOn(goOn) {}

    // False once no more bytes are needed: the list has ended, or goOn said stop.
    bool Take(const char* p, size_t n) {
        if (FFirst) {
            FFirst = false;
            FEncoding = EncodingOfMark(p, n);
            const size_t mark = std::min(MarkLength(FEncoding), n);
            p += mark;
            n -= mark;
        } else if (FGoOn && !FGoOn()) {
            // Asked from the second piece on: a file of one piece is read whole.
            return Stop();
        }
        if (FEncoding != TTextEncoding::Utf16Le && FEncoding != TTextEncoding::Utf16Be) return TakeText(p, n);
        const bool little = FEncoding == TTextEncoding::Utf16Le;
        FNarrow.clear();
        for (size_t i = 0; i < n; ++i) {
            if (!FHalf) {
                FHalf = true;
                FFirstByte = p[i];
                continue;
            }
            FHalf = false;
            const auto lo = static_cast<unsigned char>(little ? FFirstByte : p[i]);
            const auto hi = static_cast<unsigned char>(little ? p[i] : FFirstByte);
            FNarrow += hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?';
        }
        return TakeText(FNarrow.data(), FNarrow.size());
    }
    // The last line, which has no line feed.
    void End() {
        if (!FEnded && !FSkipping && !FLine.empty()) LineEnds();
    }

private:
    bool TakeText(const char* p, size_t n) {
        for (size_t i = 0; i < n && !FEnded; ++i) {
            const char c = p[i];
            if (FSkipping) {
                FSkipping = c != '\n';
            } else if (c == '\n') {
                LineEnds();
            } else {
                FLine += c;
                // The rest of the line does not count: the start is known now.
                if (FLine.size() == kDatLineBytes && LineEnds()) FSkipping = true;
            }
        }
        return !FEnded;
    }
    // False when the line ends the list: no number, or a number past the starts used.
    bool LineEnds() {
        DatStart start;
        const bool number = ParseDatLine(FLine, start);
        FLine.clear();
        if (!number) return Stop();
        if (FList.Starts.size() == FMax) {
            FList.MoreThanUsed = true;
            return Stop();
        }
        FList.Starts.push_back(start);
        if (FGoOn && FList.Starts.size() % kLinesBetweenPolls == 0 && !FGoOn()) return Stop();
        return true;
    }
    bool Stop() {
        FEnded = true;
        return false;
    }

    DatList& FList;
    size_t FMax;
    const std::function<bool()>& FGoOn;
    TTextEncoding FEncoding = TTextEncoding::Plain;
    String FLine, FNarrow;
    bool FFirst = true, FHalf = false, FSkipping = false, FEnded = false;
    char FFirstByte = 0;
};
}  // namespace

std::vector<DatStart> ParseDatText(const String& text, const std::function<void()>& poll) {
    DatList list;
    const std::function<bool()> goOn = [&poll] {
        if (poll) poll();
        return true;
    };
    TDatReader reader(list, SIZE_MAX, goOn);
    if (reader.Take(text.data(), text.size())) reader.End();
    return std::move(list.Starts);
}

TReadResult ReadDatFile(const String& path, DatList& list, size_t maxStarts, const std::function<bool()>& goOn) {
    list = DatList();
    TDatReader reader(list, maxStarts, goOn);
    bool wanted = true;
    const TReadResult r = ReadFilePieces(NativePath(path), [&](const char* p, size_t n) {
        wanted = reader.Take(p, n);
        return wanted;
    });
    if (r != TReadResult::Ok) list = DatList();
    else if (wanted) reader.End();
    return r;
}

String DatLineForStart(double startRow, int nx, double dx, double Xscale, double d) {
    return Format("%f\n", (startRow - nx * 0.5) * dx / Xscale / d);
}

bool AppendDatLine(const String& path, const String& line, String* message) {
    // Copied piece by piece into the new file, however long the list; the line goes in the
    // file's own encoding, never in another after it.
    try {
        std::optional<TAtomicFile> out;
        TTextEncoding encoding = TTextEncoding::Plain;
        size_t total = 0;
        String last;   // the file's last two bytes
        const TReadResult read = ReadFilePieces(NativePath(path), [&](const char* p, size_t n) {
            if (!out) {
                out.emplace(path);
                encoding = EncodingOfMark(p, n);
            }
            out->Write(p, n);
            total += n;
            last = (last + String(p + n - std::min<size_t>(n, 2), std::min<size_t>(n, 2)));
            last.erase(0, last.size() - std::min<size_t>(last.size(), 2));
            return true;
        });
        if (read == TReadResult::Failed) {
            if (message) *message = Format("Cannot open file \"%s\". The file cannot be read", path);
            return false;
        }
        if (!out) out.emplace(path);
        const auto encoded = [encoding](const String& text) {
            return EncodeText(text, encoding).substr(MarkLength(encoding));
        };
        const String lineFeed = encoded("\n");
        String added;
        if (total > MarkLength(encoding) && !last.ends_with(lineFeed)) added = lineFeed;
        added += encoded(line);
        out->Write(added.data(), added.size());
        out->Commit();
        return true;
    } catch (const EFCreateError& e) {
        if (message) *message = e.Message;
        return false;
    }
}

bool ClearDatFile(const String& path, String* message) { return DeleteOutputFile(path, message); }

PictureMenuState PictureMenuEnables(const String& datPath, bool hasHoverStart) {
    PictureMenuState s;
    s.ClearDatEnabled = IsWritableFile(datPath);
    s.AddDatEnabled = hasHoverStart;
    return s;
}
