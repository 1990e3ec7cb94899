#pragma once
// The text of a profile (INI) file as lines, with the lookups and edits the profile functions
// need. Every line keeps its own text and line end, so what is not edited is written back as it was.

#include <vector>

#include "platform/rtl/SysUtils.h"

class TProfileText {
public:
    struct Entry {
        String Key;
        String Value;
    };

    explicit TProfileText(const String& text = String());
    String Text() const;

    bool HasSection(const String& section) const;
    // Value of the first matching key in the first matching section.
    bool Find(const String& section, const String& key, String& value) const;
    std::vector<Entry> Entries(const String& section) const;
    std::vector<String> SectionNames() const;

    void Set(const String& section, const String& key, const String& value);
    void DeleteKey(const String& section, const String& key);
    void DeleteSection(const String& section);

    // Names and values that would change the file's structure when written.
    static bool ValidSectionName(const String& section);
    static bool ValidKeyName(const String& key);
    static bool ValidValue(const String& value);

private:
    struct Line {
        String Text;
        String End;  // "\r\n", "\n", "\r" or empty for a last line without one
    };
    struct Range {
        int Header = -1;  // index of the "[name]" line, -1 when absent
        int End = 0;      // one past the last line of the section
    };

    Range sectionRange(const String& section) const;
    int findKey(const Range& r, const String& key) const;
    void insertLine(int at, const String& text);

    std::vector<Line> lines_;
    String newLineEnd_ = "\n";
};
