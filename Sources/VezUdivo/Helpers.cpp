// Text, field, naming, translation and control helpers.
#include <algorithm>

#include "Sources/VezUdivo/Helpers.h"
#include "platform/rtl/Units.h"

// Palette lookup, format conversion, field splitting and component naming share little state: the
// palette, the default field separator and the translation hook. Both format conversions run
// through ExchangeSeparators with the two notations swapped. Counting and extracting fields both
// build on FieldStarts, so they agree on where each field begins.
String TeeStr(int value) { return IntToStr(value); }

TColor GetDefaultColor(int index) {
    const int n = static_cast<int>(ColorPalette.size());
    if (n == 0) return clBlack;
    // The remainder keeps the sign of index: with 5 colours, -1 gives -1 and then 4, the last
    // entry.
    const int i = index % n;
    return ColorPalette[i < 0 ? i + n : i];
}

namespace {

// Rewrites every grouping and decimal separator of one notation into the other's.
String ExchangeSeparators(const String& s, const String& fromGroup, const String& fromDecimal,
                          const String& toGroup, const String& toDecimal) {
    String result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // Grouping and decimal are tested at the same position of the source, so replaced text is
        // never replaced again: "#,##0.00" becomes "#.##0,00" for a locale with "." grouping and
        // "," decimals. An empty grouping has to be skipped, since it would match everywhere
        // without advancing i.
        if (!fromGroup.empty() && s.compare(i, fromGroup.size(), fromGroup) == 0) {
            result += toGroup;
            i += fromGroup.size();
        } else if (s.compare(i, fromDecimal.size(), fromDecimal) == 0) {
            result += toDecimal;
            i += fromDecimal.size();
        } else {
            result += s[i++];
        }
    }
    return result;
}

bool LocaleSeparatorsDiffer() {
    const TFormatSettings& fs = FormatSettings();
    return fs.ThousandSeparator != String(1, fs.DecimalSeparator);
}

}  // namespace

String DelphiToLocalFormat(const String& format) {
    if (!LocaleSeparatorsDiffer()) return format;
    const TFormatSettings& fs = FormatSettings();
    return ExchangeSeparators(format, ",", ".", fs.ThousandSeparator, String(1, fs.DecimalSeparator));
}

String LocalToDelphiFormat(const String& format) {
    if (!LocaleSeparatorsDiffer()) return format;
    const TFormatSettings& fs = FormatSettings();
    return ExchangeSeparators(format, fs.ThousandSeparator, String(1, fs.DecimalSeparator), ",", ".");
}

String ReplaceChar(const String& s, char old, char newChar) {
    String result;
    result.reserve(s.size());
    for (char c : s) {
        if (c != old) result += c;
        else if (newChar != 0) result += newChar;
    }
    return result;
}

// Made before the units start: a start-up may split fields.
[[gnu::init_priority(UnitStatePriority)]] String TeeFieldsSeparator = ";";

namespace {
// Start of every field; an empty separator leaves the text one field.
std::vector<size_t> FieldStarts(const String& text, const String& separator) {
    std::vector<size_t> starts{0};
    if (separator.empty()) return starts;
    // The search resumes behind the separator just found, so separators never overlap, and a
    // trailing one opens a last, empty field.
    for (size_t at = text.find(separator); at != String::npos; at = text.find(separator, at + separator.size()))
        starts.push_back(at + separator.size());
    return starts;
}
}  // namespace

int TeeNumFields(const String& text) { return TeeNumFields(text, TeeFieldsSeparator); }

int TeeNumFields(const String& text, const String& separator) {
    if (text.empty()) return 0;
    return static_cast<int>(FieldStarts(text, separator).size());
}

String TeeExtractField(const String& text, int index) { return TeeExtractField(text, index, TeeFieldsSeparator); }

String TeeExtractField(const String& text, int index, const String& separator) {
    if (text.empty() || index < 1) return {};
    const std::vector<size_t> starts = FieldStarts(text, separator);
    // For "a;b;c" the starts are 0, 2 and 4. Index 2 gives field 1, from 2 up to 4 - 1, which is
    // "b"; index 9 is cut to 3 and gives "c".
    const size_t field = std::min(size_t(index), starts.size()) - 1;
    const size_t begin = starts[field];
    const size_t end = field + 1 < starts.size() ? starts[field + 1] - separator.size() : text.size();
    return text.substr(begin, end - begin);
}

String TeeGetUniqueName(TComponent* owner, const String& startName) {
    if (!owner) return startName + "1";
    // Counting starts at 1 on each call, so a number freed by a removed component is used again.
    for (int i = 1;; ++i) {
        String name = startName + IntToStr(i);
        if (!owner->FindComponent(name)) return name;
    }
}

// Made before the units start, so that a start-up may install it.
[[gnu::init_priority(UnitStatePriority)]] TTeeTranslateHook TeeTranslateHook;

void TeeTranslateControl(TControl* control) {
    // Calling an empty std::function throws, hence the test.
    if (TeeTranslateHook) TeeTranslateHook(control);
}

void EnableControls(bool enable, TControl* const* controls, int high) {
    // high is the last index, not a count; -1 leaves the loop without a step.
    for (int i = 0; i <= high; ++i)
        if (controls[i]) controls[i]->SetEnabled(enable);
}
