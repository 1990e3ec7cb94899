/*
 * Converts the text form of a DFM into indented XML, replacing the contents of the stream. The
 * stream is read whole into trimmed lines, a parser walks them with a single cursor, and the XML
 * gathers in a string list that is written back only after the parse has succeeded, so malformed
 * input throws with the old contents still in place. Each line is read according to the innermost
 * open block: element, collection or collection item. Open blocks live on two stacks that grow and
 * shrink together, while a third holds the elements opened for dotted property names.
 */
#include "Sources/VezUdivo/TextToXml.h"

#include <vector>

String TStringsStack::Pop() {
    // Peek comes first because it raises the list error on an empty stack, before anything is
    // deleted.
    String top = Peek();
    Delete(Count() - 1);
    return top;
}

String TStringsStack::Peek() const {
    // Reports -1, the index that Count() - 1 gives for an empty list.
    if (Empty()) Error("List index out of bounds (%d)", -1);
    return Get(Count() - 1);
}

// Names are limited to ASCII and other characters in values become references, so the output is
// plain ASCII under either encoding.
String TeeDefaultXMLEncoding() { return UserLanguage() == "ja" ? "shift_jis" : "ISO-8859-1"; }

namespace {

bool IsIdentifier(const String& s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        // A digit is accepted except in first place: "Series1" passes, "1Series" does not.
        if (!(alpha || (digit && i > 0))) return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "Font.Color" -> {"Font", "Color"}; empty when a part is not an identifier.
std::vector<String> DottedParts(const String& name) {
    std::vector<String> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = name.find('.', start);
        String part = name.substr(start, dot == String::npos ? String::npos : dot - start);
        // An empty part fails this test too, so "Font.", ".Color" and "Font..Color" all return an
        // empty list.
        if (!IsIdentifier(part)) return {};
        parts.push_back(part);
        if (dot == String::npos) return parts;
        start = dot + 1;
    }
}

// Code point of the well-formed UTF-8 sequence at s[i] that XML allows, with its length in n;
// -1 otherwise.
long DecodeUtf8(const String& s, size_t i, size_t& n) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    long cp;
    long minimum;
    // The first byte gives the length, its payload bits and the smallest code point that needs
    // that length. C0, C1 and anything above F4 cannot start a valid sequence, and a continuation
    // byte cannot start one either.
    if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F, minimum = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F, minimum = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07, minimum = 0x10000;
    else return -1;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n > s.size()) return -1;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range,
    // surrogates, and the two code points that XML excludes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return -1;
    return cp;
}

class XmlWriter {
public:
    explicit XmlWriter(bool shiftJis) : shiftJis_(shiftJis) {}

    TStringList Lines;

    // Attribute text: markup characters escaped, everything outside printable ASCII as a
    // character reference (a byte that starts no valid UTF-8 character counts as Latin-1).
    // False for a control character, which XML cannot hold at all.
    bool Escape(const String& text, String& out) const {
        out.clear();
        for (size_t i = 0; i < text.size();) {
            auto c = static_cast<unsigned char>(text[i]);
            size_t n = 1;
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            default:
                // Tab has its own case above; the remaining control characters, line breaks
                // included, make the whole value fail.
                if (c < 0x20) return false;
                if (c < 0x80) {
                    // In shift_jis these two bytes are the yen sign and the overline.
                    if (shiftJis_ && (c == '\\' || c == '~')) out += "&#" + std::to_string(c) + ";";
                    else out += static_cast<char>(c);
                } else {
                    long cp = DecodeUtf8(text, i, n);
                    if (cp < 0) {
                        // The byte's own value becomes the code point, so a lone E9 and the UTF-8
                        // pair C3 A9 both come out as "&#233;". The length is reset because
                        // DecodeUtf8 may have raised n before it failed.
                        cp = c;
                        n = 1;
                    }
                    out += "&#" + std::to_string(cp) + ";";
                }
            }
            i += n;
        }
        return true;
    }

    void Put(int depth, const String& line) { Lines.Add(String(static_cast<size_t>(depth) * 2, ' ') + line); }

private:
    bool shiftJis_;
};

[[noreturn]] void Malformed(const String& line) { throw Exception("Wrong DFM format: " + line); }

class TextToXml {
public:
    // The lines must already be trimmed, as ReadLines leaves them: the parser compares whole lines
    // with words such as "end" and treats only an empty string as blank.
    TextToXml(std::vector<String> lines, bool shiftJis) : lines_(std::move(lines)), xml_(shiftJis) {}

    TStringList& Run(bool header) {
        if (header) xml_.Lines.Add("<?xml version=\"1.0\" encoding=\"" + TeeDefaultXMLEncoding() + "\"?>");
        while (next_ < lines_.size())
            if (String line = Take(); !line.empty()) Line(line);
        // A block still open at the end of the text is an error. After that only groups opened
        // outside any block can remain, and these are closed next.
        if (!frames_.empty()) Malformed(LastLine());
        CloseGroups(0);
        // The reference points into this object, so the converter must outlive its use.
        return xml_.Lines;
    }

private:
    enum class Kind { Element, Collection, Item };
    struct Frame {
        Kind kind;
        int groupBase;  // the groups open when the frame began belong to the frame outside it
    };

    // The text ends inside a block: the last line stands for what is missing.
    String LastLine() const {
        for (size_t i = lines_.size(); i > 0; --i)
            if (!lines_[i - 1].empty()) return lines_[i - 1];
        return String();
    }
    // The next line that is not blank, trimmed; advances past it.
    String Take() {
        while (next_ < lines_.size()) {
            String line = lines_[next_++];
            // An empty result therefore means that the text is used up, never that a blank line
            // was met.
            if (!line.empty()) return line;
        }
        return String();
    }
    // True and consumes the next non-blank line when it is the keyword (any letter case).
    bool TakeIf(const char* keyword) {
        // Looks ahead with a local index and moves the cursor only on a match, so a failed test
        // consumes nothing.
        size_t i = next_;
        while (i < lines_.size() && lines_[i].empty()) ++i;
        if (i >= lines_.size() || !SameText(lines_[i], keyword)) return false;
        next_ = i + 1;
        return true;
    }

    // Indentation is derived from the stacks, so the order of writing and pushing matters: Open
    // writes its tag before pushing and Close after popping, which puts both tags at the same
    // depth.
    int Depth() const { return names_.Count() + groups_.Count(); }
    Kind Top() const { return frames_.empty() ? Kind::Element : frames_.back().kind; }
    int GroupBase() const { return frames_.empty() ? 0 : frames_.back().groupBase; }

    String Attr(const String& value) {
        String escaped;
        if (!xml_.Escape(value, escaped)) Malformed(current_);
        return escaped;
    }

    void Open(const String& name, const String& attributes, Kind kind) {
        xml_.Put(Depth(), "<" + name + attributes + ">");
        // Records how many groups are open now. Properties inside the block neither match nor
        // close these; they stay open until the block has ended.
        frames_.push_back({kind, groups_.Count()});
        names_.Push(name);
    }
    void Close() {
        // Groups opened inside the block must close before its own end tag. The caller makes sure
        // that a frame is open.
        CloseGroups(frames_.back().groupBase);
        String name = names_.Pop();
        frames_.pop_back();
        xml_.Put(Depth(), "</" + name + ">");
    }
    void CloseGroups(int keep) {
        while (groups_.Count() > keep) {
            String name = groups_.Pop();
            xml_.Put(Depth(), "</" + name + ">");
        }
    }

    static bool StartsWithKeyword(const String& line, const char* keyword, String& rest) {
        size_t n = std::char_traits<char>::length(keyword);
        if (line.size() < n || !SameText(line.substr(0, n), keyword)) return false;
        // The keyword must end the line or be followed by a blank, so "objects" does not count as
        // "object".
        if (line.size() > n && !IsBlank(line[n])) return false;
        rest = Trim(line.substr(n));
        return true;
    }

    void Line(const String& line) {
        // Kept for the error text of helpers that do not get the line, such as Attr.
        current_ = line;
        switch (Top()) {
        case Kind::Collection:
            // A lone ">" ends the collection. A bare "end" has no item to close here, and a line
            // with "=" is taken as a property before an item is considered.
            if (line == ">") Close();
            else if (SameText(line, "end")) Malformed(line);
            else if (line.find('=') != String::npos) Property(line);
            else CollectionItem(line);
            return;
        case Kind::Item:
            // "end>" closes the item and the collection around it, hence two calls. The second
            // frame is always there, since an Item frame is opened only from within a collection.
            if (SameText(line, "end")) Close();
            else if (SameText(line, "end>")) Close(), Close();
            else if (line.find('=') != String::npos) Property(line);
            else Malformed(line);
            return;
        case Kind::Element: break;
        }
        String rest;
        // The keywords are tested before "=", and "end" counts only while a block is open; a stray
        // one at the top level is malformed.
        if (StartsWithKeyword(line, "object", rest) || StartsWithKeyword(line, "inherited", rest) ||
            StartsWithKeyword(line, "inline", rest))
            Object(rest);
        else if (SameText(line, "end") && !frames_.empty()) Close();
        else if (line.find('=') != String::npos) Property(line);
        else Malformed(line);
    }

    // "Series1: TSurfaceSeries" (a child position "[n]" may follow) or a bare element name.
    void Object(const String& rest) {
        // Closes the dotted groups left by the preceding property; otherwise a child object would
        // be nested inside an element such as Font.
        CloseGroups(GroupBase());
        size_t colon = rest.find(':');
        String name, element;
        if (colon == String::npos) {
            element = rest;
        } else {
            name = TrimRight(rest.substr(0, colon));
            element = TrimLeft(rest.substr(colon + 1));
            if (!IsIdentifier(name)) Malformed(current_);
        }
        // For "TSurfaceSeries [2]" the element name is cut at the blank. The position is checked
        // for its brackets and then left out of the XML.
        size_t blank = element.find_first_of(" \t");
        if (blank != String::npos) {
            String position = Trim(element.substr(blank));
            element.resize(blank);
            if (position.size() < 2 || position.front() != '[' || position.back() != ']') Malformed(current_);
        }
        if (!IsIdentifier(element)) Malformed(current_);
        String attributes = name.empty() ? String() : " Name=\"" + name + "\"";
        // An object with nothing inside becomes a single self-closing tag and never gets a frame.
        if (TakeIf("end")) xml_.Put(Depth(), "<" + element + attributes + "/>");
        else Open(element, attributes, Kind::Element);
    }

    // "item" or "item [3]": one element of the collection.
    void CollectionItem(const String& line) {
        size_t blank = line.find_first_of(" \t");
        String element = line.substr(0, blank);
        String attributes;
        if (blank != String::npos) {
            String index = Trim(line.substr(blank));
            // At least three characters, so the brackets must hold something; the integer test
            // then decides whether it is an index.
            if (index.size() < 3 || index.front() != '[' || index.back() != ']') Malformed(line);
            int value = 0;
            if (!TryStrToInt(index.substr(1, index.size() - 2), value)) Malformed(line);
            attributes = " Index=\"" + std::to_string(value) + "\"";
        }
        if (!IsIdentifier(element)) Malformed(line);
        if (TakeIf("end")) {
            xml_.Put(Depth(), "<" + element + attributes + "/>");
        } else if (TakeIf("end>")) {
            xml_.Put(Depth(), "<" + element + attributes + "/>");
            // The empty item had no frame of its own, so one call closes the collection, where
            // Line needs two.
            Close();
        } else {
            Open(element, attributes, Kind::Item);
        }
    }

    void Property(const String& line) {
        // Splits at the first "=", so later ones stay in the value.
        size_t eq = line.find('=');
        std::vector<String> parts = DottedParts(TrimRight(line.substr(0, eq)));
        if (parts.empty()) Malformed(line);
        String value = TrimLeft(line.substr(eq + 1));
        // A value broken over lines with "+" is kept as one text.
        while (!value.empty() && value.back() == '+' && next_ < lines_.size()) {
            // Joined with a space, so "'abc' +" followed by "'def'" becomes "'abc' + 'def'". If
            // only blank lines remain, the value ends in that space and the loop stops.
            value += ' ';
            value += Take();
        }

        // Groups of the previous property that this one does not share close; its own open.
        int base = GroupBase();
        // Counts the leading names already open as groups in this block; the last part is the
        // property itself and never a group. With Title and Font open, "Title.Color" shares one,
        // so Font closes and Color is written inside Title.
        int shared = 0;
        while (shared + 1 < static_cast<int>(parts.size()) && base + shared < groups_.Count() &&
               groups_.Strings(base + shared) == parts[static_cast<size_t>(shared)])
            ++shared;
        CloseGroups(base + shared);
        for (size_t i = static_cast<size_t>(shared); i + 1 < parts.size(); ++i) {
            xml_.Put(Depth(), "<" + parts[i] + ">");
            groups_.Push(parts[i]);
        }
        const String& name = parts.back();

        if (value == "(" || value == "{") {
            // A "(" list may end with either bracket, but a "{" block only with "}", so a line
            // ending in ")" does not finish it.
            Lines(name, value == "(" ? ")}" : "}");
        } else if (value == "<") {
            // Only opens the frame; the items are read by later calls of Line.
            Open(name, "", Kind::Collection);
        } else if (value == "()" || value == "{}" || value == "<>") {
            xml_.Put(Depth(), "<" + name + "/>");
        } else {
            xml_.Put(Depth(), "<" + name + " value=\"" + Attr(value) + "\"/>");
        }
    }

    // A string list or binary block: one String element per line up to the one ending in a
    // closing bracket, which keeps its text without the bracket.
    void Lines(const String& name, const char* closers) {
        // Keeps the line that began the block, because current_ moves on with every line read; a
        // block that never closes is reported by its opening line.
        String opening = current_;
        xml_.Put(Depth(), "<" + name + ">");
        for (;;) {
            if (next_ >= lines_.size()) Malformed(opening);
            String line = Take();
            if (line.empty()) Malformed(opening);  // only blank lines were left
            current_ = line;
            bool last = String(closers).find(line.back()) != String::npos;
            // The bracket may stand alone or follow the last value: "'b')" still yields 'b', while
            // a lone ")" leaves nothing and writes no String element.
            if (last) line = TrimRight(line.substr(0, line.size() - 1));
            if (!line.empty()) xml_.Put(Depth() + 1, "<String value=\"" + Attr(line) + "\"/>");
            if (last) break;
        }
        xml_.Put(Depth(), "</" + name + ">");
    }

    std::vector<String> lines_;
    size_t next_ = 0;
    String current_;
    XmlWriter xml_;
    TStringsStack names_;   // open elements, innermost last
    TStringsStack groups_;  // open groups of dotted property names
    std::vector<Frame> frames_;
};

std::vector<String> ReadLines(TStream* stream) {
    stream->SetPosition(0);
    String text(static_cast<size_t>(stream->Remaining()), '\0');
    if (!text.empty()) stream->ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    // A UTF-8 byte order mark is dropped; it would otherwise stick to the first line and keep
    // "object" from being recognised.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    TStringList list;
    list.SetText(text);
    std::vector<String> lines;
    lines.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) lines.push_back(Trim(list.Strings(i)));
    return lines;
}

}  // namespace

void ConvertTextToXML(TStream* Stream, bool XMLHeader) {
    // The escaping and the XML header take the encoding from the same function, so they agree.
    TextToXml converter(ReadLines(Stream), TeeDefaultXMLEncoding() == "shift_jis");
    String xml = converter.Run(XMLHeader).Text();
    Stream->SetPosition(0);
    // Emptied first, so that XML shorter than the original text leaves no old bytes behind it.
    Stream->SetSize(0);
    Stream->WriteBuffer(xml.data(), static_cast<int64_t>(xml.size()));
    // Rewound so that the caller can read the XML from the start.
    Stream->SetPosition(0);
}
