/*
 * Splits a profile text into lines that each keep their own ending, and runs lookups and edits
 * directly on that list, so joining it gives untouched lines back byte for byte. Key lookups and
 * edits first get the section's range by scanning from the top, then search inside it. A range is
 * plain indices, good only until a line is inserted or erased. Edits do not check their arguments;
 * the Valid functions tell beforehand which names and values would break the line structure.
 */
#include "platform/rtl/ProfileText.h"

namespace {
// Text after the first ']' is ignored and a missing ']' is tolerated: "[ Main ] x" and "[Main"
// both give "Main".
bool isSectionHeader(const String& line, String& name) {
    String t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    name = Trim(t.substr(1, close == String::npos ? String::npos : close - 1));
    return true;
}

bool isComment(const String& trimmed) { return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#'); }

// Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c". Header lines are not
// refused here; callers scan ranges that hold none.
bool splitEntry(const String& line, String& key, String& value) {
    String t = Trim(line);
    if (t.empty() || isComment(t)) return false;
    size_t eq = t.find('=');
    if (eq == String::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

bool hasLineBreak(const String& s) { return s.find_first_of("\r\n") != String::npos; }
}  // namespace

TProfileText::TProfileText(const String& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t brk = text.find_first_of("\r\n", pos);
        Line line;
        if (brk == String::npos) {
            line.Text = text.substr(pos);
            pos = text.size();
        } else {
            line.Text = text.substr(pos, brk - pos);
            // A "\r\n" pair counts as one ending; taken apart it would add an empty line.
            size_t endLen = (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ? 2 : 1;
            line.End = text.substr(brk, endLen);
            pos = brk + endLen;
        }
        lines_.push_back(std::move(line));
    }
    // New lines follow the file's own convention.
    if (!lines_.empty() && !lines_.front().End.empty()) newLineEnd_ = lines_.front().End;
}

String TProfileText::Text() const {
    String r;
    for (const Line& l : lines_) r += l.Text + l.End;
    return r;
}

// The first section of that name wins. After its header, the next header of any name closes the
// range: "[A]", "x=1", "[B]" give Header 0 and End 2 for "A".
TProfileText::Range TProfileText::sectionRange(const String& sectionName) const {
    const String section = Trim(sectionName);
    Range r;
    String name;
    const int n = static_cast<int>(lines_.size());
    for (int i = 0; i < n; ++i) {
        if (!isSectionHeader(lines_[i].Text, name)) continue;
        if (r.Header >= 0) {
            r.End = i;
            return r;
        }
        if (SameText(name, section)) r.Header = i;
    }
    r.End = n;
    return r;
}

int TProfileText::findKey(const Range& r, const String& key) const {
    if (r.Header < 0) return -1;
    String k, v;
    for (int i = r.Header + 1; i < r.End; ++i)
        if (splitEntry(lines_[i].Text, k, v) && SameText(k, key)) return i;
    return -1;
}

bool TProfileText::HasSection(const String& section) const { return sectionRange(section).Header >= 0; }

bool TProfileText::Find(const String& section, const String& key, String& value) const {
    int i = findKey(sectionRange(section), Trim(key));
    if (i < 0) return false;
    String k;
    splitEntry(lines_[i].Text, k, value);
    return true;
}

std::vector<TProfileText::Entry> TProfileText::Entries(const String& section) const {
    std::vector<Entry> r;
    Range range = sectionRange(section);
    if (range.Header < 0) return r;
    Entry e;
    for (int i = range.Header + 1; i < range.End; ++i)
        if (splitEntry(lines_[i].Text, e.Key, e.Value)) r.push_back(e);
    return r;
}

std::vector<String> TProfileText::SectionNames() const {
    std::vector<String> r;
    String name;
    for (const Line& l : lines_)
        if (isSectionHeader(l.Text, name)) r.push_back(name);
    return r;
}

void TProfileText::insertLine(int at, const String& text) {
    // The line before the new one may be a last line without an end.
    if (at > 0 && lines_[at - 1].End.empty()) lines_[at - 1].End = newLineEnd_;
    lines_.insert(lines_.begin() + at, Line{text, newLineEnd_});
}

void TProfileText::Set(const String& section, const String& key, const String& value) {
    const String k = Trim(key);
    Range r = sectionRange(section);
    if (r.Header < 0) {
        String header(1, '[');
        header += Trim(section);
        header += ']';
        insertLine(static_cast<int>(lines_.size()), header);
        insertLine(static_cast<int>(lines_.size()), k + "=" + value);
        return;
    }
    int i = findKey(r, k);
    if (i >= 0) {
        // The line keeps its own End, but spacing around '=' is lost.
        lines_[i].Text = k + "=" + value;
        return;
    }
    // After the section's last non-blank line, so that blank lines before the next section stay there.
    int at = r.End;
    while (at > r.Header + 1 && Trim(lines_[at - 1].Text).empty()) --at;
    // With "[A]", "x=1", "", "[B]", at moves from 3 back to 2. In a blank section it stops right
    // below the header.
    insertLine(at, k + "=" + value);
}

// Removes the first match only, so a later duplicate becomes the one Find returns.
void TProfileText::DeleteKey(const String& section, const String& key) {
    int i = findKey(sectionRange(section), Trim(key));
    if (i >= 0) lines_.erase(lines_.begin() + i);
}

// Comments and blank lines up to the next header go too.
void TProfileText::DeleteSection(const String& section) {
    Range r = sectionRange(section);
    if (r.Header >= 0) lines_.erase(lines_.begin() + r.Header, lines_.begin() + r.End);
}

bool TProfileText::ValidSectionName(const String& section) {
    return !Trim(section).empty() && section.find(']') == String::npos && !hasLineBreak(section);
}

// A leading '[', ';' or '#' would turn the written line into a header or comment, and '=' would
// move the split.
bool TProfileText::ValidKeyName(const String& key) {
    String t = Trim(key);
    return !t.empty() && t[0] != '[' && !isComment(t) && key.find('=') == String::npos && !hasLineBreak(key);
}

bool TProfileText::ValidValue(const String& value) { return !hasLineBreak(value); }
