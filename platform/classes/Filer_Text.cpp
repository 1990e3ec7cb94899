// Binary component stream -> text form.
#include "platform/classes/Filer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Renders a binary component stream as indented text. ObjectBinaryToText reads the signature and
// hands the reader to TextConverter, which walks one root object recursively: Object writes the
// header, then properties, then child objects, and Property passes each value to Value. All text
// collects in the converter's out buffer and is written in one go at the end. The order of reads
// must follow the stream exactly, since each call consumes what the next depends on. Names are
// checked before printing because they appear unquoted.
String FilerFloatText(double v);

namespace {

// start is true where a new name part must begin, at the front and after each dot, so digits and
// dots are refused there. With dotted set, "Font.Name" passes while ".Name" and "Font..Name" fail.
bool IsIdentText(const String& s, bool dotted) {
    if (s.empty()) return false;
    bool start = true;
    for (char c : s) {
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (c == '.' && dotted && !start) {
            start = true;
            continue;
        }
        if (start ? !alpha : !(alpha || digit)) return false;
        start = false;
    }
    // A trailing dot leaves start true, so "Font." is refused here.
    return !start;
}

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8Len(const String& s, size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    auto b = static_cast<unsigned char>(s[i]);
    // 0xC0 and 0xC1 could only start overlong forms and 0x80 to 0xBF are continuation bytes, so
    // both groups give 0.
    size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    // Lead bytes from 0xF5 up were caught by the three-byte test above and are cancelled here.
    if (b >= 0xF5) n = 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

class TextConverter {
public:
    explicit TextConverter(TReader& r) : r_(r) {}
    String out;

    void Object(int level) {
        // depth_ is shared with Value, so objects and nested values count towards one limit that
        // bounds the recursion.
        if (++depth_ > 200) r_.Error("Invalid stream format: nested too deeply");
        TFilerFlags flags;
        int64_t childPos = -1;
        uint8_t b = 0;
        r_.Stream()->ReadBuffer(&b, 1);
        // A high nibble of F marks an optional flags byte. Any other byte already belongs to the
        // class name and is put back by the Seek below.
        if ((b & 0xF0) == 0xF0) {
            flags = TFilerFlags::FromBits(b & 0x07);
            if (flags.Contains(ffChildPos)) childPos = r_.ReadInt64();
        } else {
            r_.Stream()->Seek(-1, soCurrent);
        }
        String cls = r_.ReadStr();
        String name = r_.ReadStr();
        if (!IsIdentText(cls, false) || (!name.empty() && !IsIdentText(name, false)))
            r_.Error("Invalid stream format: bad class or component name");
        Indent(level);
        out += flags.Contains(ffInherited) ? "inherited " : flags.Contains(ffInline) ? "inline " : "object ";
        if (!name.empty()) out += name + ": ";
        out += cls;
        // The flag decides rather than the sign, so a stored position of -1 still prints as [-1].
        if (childPos >= 0 || flags.Contains(ffChildPos)) out += " [" + std::to_string(childPos) + "]";
        out += "\n";
        while (!r_.EndOfList()) Property(level + 1);
        // Properties and children are two separate lists, each with its own end marker, even when
        // empty.
        r_.ReadListEnd();
        while (!r_.EndOfList()) Object(level + 1);
        r_.ReadListEnd();
        Indent(level);
        out += "end\n";
        --depth_;
    }

private:
    void Indent(int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

    void Property(int level) {
        String name = r_.ReadStr();
        if (!IsIdentText(name, true)) r_.Error("Invalid stream format: bad property name");
        Indent(level);
        out += name + " = ";
        Value(level);
        out += "\n";
    }

    // NextValue only looks at the type marker. Scalar readers consume it themselves, whereas
    // lists, sets and collections need an explicit ReadValue first.
    void Value(int level) {
        if (++depth_ > 200) r_.Error("Invalid stream format: nested too deeply");
        TValueType t = r_.NextValue();
        switch (t) {
        case vaList:
            r_.ReadValue();
            out += "(";
            while (!r_.EndOfList()) {
                out += "\n";
                Indent(level + 1);
                Value(level + 1);
            }
            r_.ReadListEnd();
            out += ")";
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64: out += std::to_string(r_.ReadInt64()); break;
        // These kinds all print as ordinary floats, so the text does not record which one was
        // stored.
        case vaExtended:
        case vaDouble:
        case vaSingle:
        case vaCurrency:
        case vaDate: out += FilerFloatText(r_.ReadFloat()); break;
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String: out += Quoted(r_.ReadString()); break;
        case vaIdent: {
            String id = r_.ReadIdent();
            if (!IsIdentText(id, true)) r_.Error("Invalid stream format: bad identifier");
            out += id;
            break;
        }
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull: out += r_.ReadIdent(); break;
        case vaBinary: Binary(level); break;
        case vaSet: {
            r_.ReadValue();
            out += "[";
            bool first = true;
            for (auto& n : r_.ReadSet()) {
                if (!IsIdentText(n, false)) r_.Error("Invalid stream format: bad set element");
                if (!first) out += ", ";
                out += n;
                first = false;
            }
            out += "]";
            break;
        }
        case vaCollection:
            r_.ReadValue();
            out += "<";
            while (!r_.EndOfList()) {
                out += "\n";
                Indent(level + 1);
                out += "item";
                // An item may carry an integer index ahead of its property list; it must be read
                // before ReadListBegin.
                TValueType it = r_.NextValue();
                if (it == vaInt8 || it == vaInt16 || it == vaInt32) out += " [" + std::to_string(r_.ReadInteger()) + "]";
                out += "\n";
                r_.ReadListBegin();
                while (!r_.EndOfList()) Property(level + 2);
                r_.ReadListEnd();
                Indent(level + 1);
                out += "end";
            }
            r_.ReadListEnd();
            out += ">";
            break;
        }
        --depth_;
    }

    // Breaks the line before every 32nd byte, giving 64 digits a line; byte 0xA5 prints as A5. An
    // empty block becomes {}.
    void Binary(int level) {
        std::vector<uint8_t> bytes = r_.ReadBinary();
        static const char* hex = "0123456789ABCDEF";
        out += "{";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % 32 == 0) {
                out += "\n";
                Indent(level + 1);
            }
            out += hex[bytes[i] >> 4];
            out += hex[bytes[i] & 15];
        }
        out += "}";
    }

    // Switches between quoted runs and #code escapes. For it's followed by a line feed the result
    // is 'it''s'#10: the apostrophe is doubled, the quote closes, then the code follows without a
    // gap.
    static String Quoted(const String& s) {
        // The loop below would produce no text at all for an empty string, leaving the property
        // without a value.
        if (s.empty()) return "''";
        String o;
        bool inQuote = false;
        for (size_t i = 0; i < s.size();) {
            auto c = static_cast<unsigned char>(s[i]);
            // n is the number of bytes to copy verbatim; 0 sends control characters, DEL and
            // malformed UTF-8 to the #code branch, one byte at a time.
            size_t n = c >= 0x80 ? Utf8Len(s, i) : (c >= 32 && c != 127 ? 1 : 0);
            if (n > 0) {
                if (!inQuote) o += '\'';
                inQuote = true;
                if (c == '\'') o += "''";
                else o.append(s, i, n);
                i += n;
            } else {
                if (inQuote) o += '\'';
                inQuote = false;
                o += '#';
                o += std::to_string(c);
                ++i;
            }
        }
        if (inQuote) o += '\'';
        return o;
    }

    TReader& r_;
    int depth_ = 0;
};

}  // namespace

// Shortest text that reads back to the same double; always recognisable as a float.
String FilerFloatText(double v) {
    // NaN never equals itself, so the round-trip test below could not succeed for it.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buf[40];
    // 17 significant digits identify any double, but fewer often do. 0.1 stops at 15, while 0.1 +
    // 0.2 needs 17 and prints 0.30000000000000004.
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    String s = buf;
    // Without the suffix 3.0 would print as 3 and be parsed back as an integer.
    if (s.find_first_of(".eE") == String::npos) s += ".0";
    return s;
}

void ObjectBinaryToText(TStream* input, TStream* output) {
    TReader r(input);
    r.ReadSignature();
    TextConverter conv(r);
    // Only after the whole root object has been converted does anything reach output.
    conv.Object(0);
    output->WriteBuffer(conv.out.data(), static_cast<int64_t>(conv.out.size()));
}
