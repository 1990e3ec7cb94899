// Text form -> binary component stream.
#include "platform/classes/Filer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Compiles component text into the binary stream with a recursive-descent parser that looks one
// token ahead. Next scans a token into tok_ and its text_, int_ or float_; Object, Property and
// Value examine it and write through TWriter as they go, so the order of writes is the binary
// layout. Binary blocks are the exception and are read straight from the characters.
// ObjectTextToBinary collects the result in memory, so an error, thrown with its line number,
// leaves the output stream untouched.
enum class Tok { End, Ident, Int, Float, Str, Sym };

// Each parsing method expects its first token to be current already and leaves the token after its
// construct current. Text and writer are held by reference and must outlive the parser.
class TextParser {
public:
    // The first token is loaded here because Object inspects tok_ before it advances.
    TextParser(const String& text, TWriter& w) : s_(text), w_(w) { Next(); }

    void Object() {
        Enter();
        TFilerFlags flags;
        if (tok_ != Tok::Ident) Fail("'object' expected");
        if (SameText(text_, "inherited")) flags.Include(ffInherited);
        else if (SameText(text_, "inline")) flags.Include(ffInline);
        else if (!SameText(text_, "object")) Fail("'object' expected");
        Next();
        // The first identifier is taken as the class until a colon shows it was the name: "object
        // Button1: TButton" has both, "object TButton" leaves name empty.
        String name, cls = ExpectIdent();
        if (IsSym(':')) {
            Next();
            name = cls;
            cls = ExpectIdent();
        }
        int64_t childPos = -1;
        if (IsSym('[')) {
            Next();
            if (tok_ != Tok::Int) Fail("Integer expected");
            childPos = int_;
            Next();
            ExpectSym(']');
            // Brackets alone set the flag, so even a negative position is written and survives the
            // round trip.
            flags.Include(ffChildPos);
        }
        // The prefix byte is left out when no flag is set; the reader recognises it by its high
        // nibble of F.
        if (!flags.Empty()) {
            w_.Stream()->WriteUInt8(static_cast<uint8_t>(0xF0 | flags.Bits()));
            if (childPos >= 0 || flags.Contains(ffChildPos)) w_.WriteInteger(childPos);
        }
        // The binary form puts the class before the name, the reverse of the text.
        w_.WriteStr(cls);
        w_.WriteStr(name);
        while (tok_ == Tok::Ident && !IsObjectWord() && !SameText(text_, "end")) Property();
        // The end marker is written even when there are no properties, because the reader expects
        // two lists per object.
        w_.WriteListEnd();
        while (tok_ == Tok::Ident && IsObjectWord()) Object();
        w_.WriteListEnd();
        if (!(tok_ == Tok::Ident && SameText(text_, "end"))) Fail("'end' expected");
        Next();
        Leave();
    }

    // Call after the root Object has returned; a second root object is refused here.
    void ExpectEnd() {
        if (tok_ != Tok::End) Fail("Text after the final 'end'");
    }

private:
    // Looks at text_ only, so callers test for Tok::Ident first. Otherwise a string literal
    // 'object' would pass as a keyword.
    bool IsObjectWord() const {
        return SameText(text_, "object") || SameText(text_, "inherited") || SameText(text_, "inline");
    }

    void Property() {
        String name = ExpectIdent();
        if (name.size() > 255) Fail("Property name too long");
        ExpectSym('=');
        w_.WriteStr(name);
        Value();
    }

    // Simple values are written before Next is called, because Next overwrites the fields that
    // hold them.
    void Value() {
        Enter();
        switch (tok_) {
        case Tok::Int: w_.WriteInteger(int_); Next(); break;
        case Tok::Float: w_.WriteFloat(float_); Next(); break;
        case Tok::Str: {
            // A copy is needed since Next clears text_, and the parser must advance to see whether
            // a '+' follows. 'ab' + 'cd' is stored as one string abcd.
            String v = text_;
            Next();
            while (IsSym('+')) {
                Next();
                if (tok_ != Tok::Str) Fail("String expected");
                v += text_;
                Next();
            }
            w_.WriteString(v);
            break;
        }
        case Tok::Ident:
            // These bare words are how FilerFloatText prints special floats, so they are written
            // as floats and not identifiers. A signed INF arrives as a Float token instead.
            if (SameText(text_, "NAN")) w_.WriteFloat(std::nan(""));
            else if (SameText(text_, "INF")) w_.WriteFloat(HUGE_VAL);
            else {
                if (text_.size() > 255) Fail("Identifier too long");
                w_.WriteIdent(text_);
            }
            Next();
            break;
        case Tok::Sym:
            if (IsSym('[')) Set();
            else if (IsSym('(')) List();
            else if (IsSym('{')) Binary();
            else if (IsSym('<')) Collection();
            else Fail("Value expected");
            break;
        default: Fail("Value expected");
        }
        Leave();
    }

    // Elements are written as plain strings after the marker and closed by an empty one.
    // ExpectIdent cannot return an empty string, so an element is never mistaken for the
    // terminator.
    void Set() {
        Next();
        w_.WriteValue(vaSet);
        if (!IsSym(']')) {
            for (;;) {
                String n = ExpectIdent();
                if (n.size() > 255) Fail("Identifier too long");
                w_.WriteStr(n);
                if (IsSym(']')) break;
                // After a comma another identifier is required, so [a, b,] is refused.
                ExpectSym(',');
            }
        }
        Next();
        w_.WriteStr("");
    }

    // Elements have no separator but white space, and any value may be an element, including
    // another list.
    void List() {
        Next();
        w_.WriteListBegin();
        while (!IsSym(')')) {
            // Value would fail at the end of the text too; testing here gives a message that names
            // the missing bracket.
            if (tok_ == Tok::End) Fail("')' expected");
            Value();
        }
        Next();
        w_.WriteListEnd();
    }

    void Collection() {
        Next();
        w_.WriteValue(vaCollection);
        while (!IsSym('>')) {
            if (!(tok_ == Tok::Ident && SameText(text_, "item"))) Fail("'item' expected");
            Next();
            if (IsSym('[')) {
                Next();
                if (tok_ != Tok::Int) Fail("Integer expected");
                // The index goes before the item's list begin, which is where the converter looks
                // for it.
                w_.WriteInteger(int_);
                Next();
                ExpectSym(']');
            }
            w_.WriteListBegin();
            while (!(tok_ == Tok::Ident && SameText(text_, "end"))) {
                // Also catches the end of the text, so an unclosed item cannot keep the loop
                // running.
                if (tok_ != Tok::Ident) Fail("'end' expected");
                Property();
            }
            Next();
            w_.WriteListEnd();
        }
        Next();
        w_.WriteListEnd();
    }

    // The hex digits after '{' up to '}', blanks and line breaks ignored.
    void Binary() {
        // On entry pos_ stands just after the '{'. The digits bypass Next, which would split a run
        // such as 0A1E5 into numbers and identifiers.
        std::vector<uint8_t> bytes;
        // Holds the high digit of an unfinished byte, or -1 when none is pending. The two digits
        // may be separated by blanks or a line break.
        int half = -1;
        for (;;) {
            if (pos_ >= s_.size()) Fail("'}' expected");
            char c = s_[pos_++];
            if (c == '}') break;
            // Next does not see these line breaks, so they are counted here to keep error messages
            // accurate.
            if (c == '\n') { ++line_; continue; }
            if (c == ' ' || c == '\t' || c == '\r') continue;
            int d = HexDigit(c);
            if (d < 0) Fail("Invalid binary value");
            if (half < 0) half = d;
            else {
                // For A5, half is 10 and d is 5, giving 165.
                bytes.push_back(static_cast<uint8_t>(half * 16 + d));
                half = -1;
            }
        }
        if (half >= 0) Fail("Invalid binary value: odd number of digits");
        w_.WriteBinaryBlock(bytes.data(), static_cast<int64_t>(bytes.size()));
        // Resumes normal scanning behind the '}', with the current token again the one after the
        // value.
        Next();
    }

    // Returns -1 for anything else, so callers use one function both as test and as conversion.
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

    // Tokens ---------------------------------------------------------------------------

    static bool Alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Skips white space while counting lines, then picks the token kind from the first character.
    // At the end of the text it yields Tok::End however often it is called.
    void Next() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') ++pos_;
            else break;
        }
        // StringToken appends to text_, so leftovers of the previous token must go first.
        text_.clear();
        if (pos_ >= s_.size()) { tok_ = Tok::End; return; }
        char c = s_[pos_];
        if (Alpha(c)) {
            size_t b = pos_;
            // A dot joins the identifier only when a letter or underscore follows, so Font.Name is
            // a single token.
            while (pos_ < s_.size() && (Alpha(s_[pos_]) || Digit(s_[pos_]) ||
                                        (s_[pos_] == '.' && pos_ + 1 < s_.size() && Alpha(s_[pos_ + 1]))))
                ++pos_;
            text_ = s_.substr(b, pos_ - b);
            tok_ = Tok::Ident;
            return;
        }
        if (c == '\'' || c == '#') { StringToken(); return; }
        if (c == '$') { HexToken(); return; }
        if (Digit(c) || ((c == '-' || c == '+') && pos_ + 1 < s_.size() && (Digit(s_[pos_ + 1]) || s_[pos_ + 1] == 'I' || s_[pos_ + 1] == 'i'))) {
            NumberToken();
            return;
        }
        tok_ = Tok::Sym;
        // Unknown characters become symbols as well; they are rejected by whichever parsing method
        // meets them.
        text_ = String(1, c);
        ++pos_;
    }

    // Joins adjacent quoted runs and # codes into one token, so 'a'#10'b' is a single
    // three-character string. A blank ends the token, which keeps neighbouring strings in a list
    // apart.
    void StringToken() {
        tok_ = Tok::Str;
        for (;;) {
            if (pos_ < s_.size() && s_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // A quoted run may not cross a line end; line feeds have to be written as #10.
                    if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("Unterminated string");
                    char c = s_[pos_++];
                    if (c == '\'') {
                        // Two quotes in a row stand for one quote character; a single one closes
                        // the run.
                        if (pos_ < s_.size() && s_[pos_] == '\'') { text_ += '\''; ++pos_; }
                        else break;
                    } else {
                        text_ += c;
                    }
                }
            } else if (pos_ < s_.size() && s_[pos_] == '#') {
                ++pos_;
                // The digit loops below stop once cp passes 0x10FFFF, so the 32-bit value cannot
                // wrap round before the range check.
                uint32_t cp = 0;
                size_t b = pos_;
                if (pos_ < s_.size() && s_[pos_] == '$') {
                    ++pos_;
                    while (pos_ < s_.size() && HexDigit(s_[pos_]) >= 0 && cp <= 0x10FFFF) cp = cp * 16 + HexDigit(s_[pos_++]);
                } else {
                    while (pos_ < s_.size() && Digit(s_[pos_]) && cp <= 0x10FFFF) cp = cp * 10 + (s_[pos_++] - '0');
                }
                // Surrogates are refused because they are not characters of their own and have no
                // valid UTF-8 form.
                if (pos_ == b || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("Invalid character code");
                AppendUtf8(cp);
            } else {
                return;
            }
        }
    }

    // Spreads the code point over one to four bytes, six bits in each continuation byte. For 233,
    // 233 >> 6 is 3 and the low six bits are 0x29, giving C3 A9.
    void AppendUtf8(uint32_t cp) {
        if (cp < 0x80) text_ += static_cast<char>(cp);
        else if (cp < 0x800) {
            text_ += static_cast<char>(0xC0 | (cp >> 6));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            text_ += static_cast<char>(0xE0 | (cp >> 12));
            text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text_ += static_cast<char>(0xF0 | (cp >> 18));
            text_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The digit count decides the width, not the magnitude: $FFFFFFFF is -1, while $0FFFFFFFF with
    // nine digits is 4294967295.
    void HexToken() {
        ++pos_;
        size_t b = pos_;
        uint64_t v = 0;
        while (pos_ < s_.size() && HexDigit(s_[pos_]) >= 0) {
            // Sixteen digits fill 64 bits; a further one would push the top digit out.
            if (pos_ - b >= 16) Fail("Integer too large");
            v = v * 16 + static_cast<uint64_t>(HexDigit(s_[pos_++]));
        }
        if (pos_ == b) Fail("Hexadecimal digits expected");
        // Up to 8 digits is a 32-bit value ($80000018 is a negative Integer), more a 64-bit one.
        int_ = (pos_ - b <= 8) ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v))) : static_cast<int64_t>(v);
        tok_ = Tok::Int;
    }

    // Scans the extent of the number first and only then converts it. A fraction or an exponent
    // makes it a Float, so 3 and 3.0 end up as different value types.
    void NumberToken() {
        size_t b = pos_;
        if (s_[pos_] == '-' || s_[pos_] == '+') ++pos_;
        if (pos_ + 3 <= s_.size() && SameText(s_.substr(pos_, 3), "INF")) {
            pos_ += 3;
            float_ = s_[b] == '-' ? -HUGE_VAL : HUGE_VAL;
            tok_ = Tok::Float;
            return;
        }
        bool isFloat = false;
        while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
        // The dot is taken only when a digit follows, so "1." yields the integer 1 and leaves the
        // dot as a symbol.
        if (pos_ < s_.size() && s_[pos_] == '.' && pos_ + 1 < s_.size() && Digit(s_[pos_ + 1])) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            // Looks ahead with e and moves pos_ only if the exponent has a digit; in "2e" the
            // letter is left for the next token.
            size_t e = pos_ + 1;
            if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
            if (e < s_.size() && Digit(s_[e])) {
                isFloat = true;
                pos_ = e;
                while (pos_ < s_.size() && Digit(s_[pos_])) ++pos_;
            }
        }
        String num = s_.substr(b, pos_ - b);
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // look like a failure.
        errno = 0;
        if (isFloat) {
            float_ = std::strtod(num.c_str(), nullptr);
            tok_ = Tok::Float;
        } else {
            long long v = std::strtoll(num.c_str(), nullptr, 10);
            if (errno == ERANGE) Fail("Integer too large");
            int_ = v;
            tok_ = Tok::Int;
        }
    }

    // The kind is tested first: text_ may be empty for other tokens, and a string could begin with
    // the same character.
    bool IsSym(char c) const { return tok_ == Tok::Sym && text_[0] == c; }
    void ExpectSym(char c) {
        if (!IsSym(c)) Fail(Format("'%c' expected", c));
        Next();
    }
    // Returns a copy because Next clears text_, and caps names at 255 bytes before they reach the
    // writer.
    String ExpectIdent() {
        if (tok_ != Tok::Ident) Fail("Identifier expected");
        String t = text_;
        if (t.size() > 255) Fail("Identifier too long");
        Next();
        return t;
    }
    // Object and Value share this counter, and its limit equals the one in the text converter.
    void Enter() {
        if (++depth_ > 200) Fail("Nested too deeply");
    }
    void Leave() { --depth_; }

    // line_ belongs to the lookahead token, so a missing 'end' may be reported on a later line
    // than the object it should close.
    [[noreturn]] void Fail(const String& what) const { throw EReadError(Format("Line %d: %s", line_, what)); }

    const String& s_;
    TWriter& w_;
    size_t pos_ = 0;
    int line_ = 1;
    Tok tok_ = Tok::End;
    String text_;
    int64_t int_ = 0;
    double float_ = 0.0;
    int depth_ = 0;
};

}  // namespace

void ObjectTextToBinary(TStream* input, TStream* output) {
    const int64_t n = input->Remaining();
    String text(static_cast<size_t>(n), '\0');
    input->ReadBuffer(text.data(), n);
    // Tolerate a UTF-8 byte-order mark from editors.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    // The binary form is built here first, because the parser writes while it is still checking
    // the text.
    TMemoryStream bin;
    TWriter w(&bin);
    w.WriteSignature();
    // The constructor scans at once, so the byte-order mark has to be gone by now, and text must
    // not change while p is in use.
    TextParser p(text, w);
    p.Object();
    p.ExpectEnd();
    output->WriteBuffer(bin.Memory(), bin.Size());
}
