/*
 * Turns a file's bytes into UTF-8 text and back, with the encoding told by the byte-order mark
 * carried between the two. DecodeText strips the mark and, for UTF-16, joins surrogate pairs and
 * respells each character through AppendUtf8. EncodeText writes the mark, walks the text with
 * NextUtf8 and puts out units through AppendUnit in the wanted byte order. When decoding is
 * refused, text is left empty and Refuse stores the reason if the caller asked for one.
 */
#include "platform/rtl/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace {
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// Expects a code point up to U+10FFFF that is no surrogate, which DecodeText sees to. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void AppendUtf8(uint32_t c, String& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of the UTF-8 sequence at s[i] and its length; U+FFFD for one byte of a
// sequence that is not UTF-8 (overlong, a surrogate, beyond U+10FFFF, cut short).
uint32_t NextUtf8(const String& s, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    // Set before the early returns: EncodeText advances by length, so a refused byte must still
    // count as 1.
    length = 1;
    if (lead < 0x80) return lead;
    const size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0xFFFD;
    // Strips the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    uint32_t c = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length, the least value that needs so many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    length = n;
    return c;
}

void AppendUnit(uint16_t unit, bool little, String& out) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
    out += little ? lo : hi;
    out += little ? hi : lo;
}

bool Refuse(String* reason, const String& why) {
    if (reason) *reason = why;
    return false;
}
}  // namespace

TTextEncoding EncodingOfMark(const char* bytes, size_t size) {
    if (size >= 3 && std::memcmp(bytes, kUtf8Mark, 3) == 0) return TTextEncoding::Utf8Marked;
    if (size >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return TTextEncoding::Utf16Le;
    if (size >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return TTextEncoding::Utf16Be;
    return TTextEncoding::Plain;
}

size_t MarkLength(TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Plain: return 0;
    case TTextEncoding::Utf8Marked: return 3;
    default: return 2;
    }
}

bool DecodeText(const String& bytes, String& text, TTextEncoding& encoding, String* reason) {
    // bytes and text must be different objects, since this would wipe the input.
    text.clear();
    encoding = EncodingOfMark(bytes.data(), bytes.size());
    const size_t start = MarkLength(encoding);
    if (encoding == TTextEncoding::Plain || encoding == TTextEncoding::Utf8Marked) {
        if (bytes.find('\0', start) != String::npos) return Refuse(reason, "it holds a NUL character");
        text = bytes.substr(start);
        return true;
    }
    const bool little = encoding == TTextEncoding::Utf16Le;
    // An even length lets unitAt read both bytes at every i the loop reaches.
    if ((bytes.size() - start) % 2 != 0) return Refuse(reason, "its UTF-16 ends in half a character");
    const auto unitAt = [&](size_t i) {
        const auto lo = static_cast<uint8_t>(bytes[little ? i : i + 1]);
        const auto hi = static_cast<uint8_t>(bytes[little ? i + 1 : i]);
        return static_cast<uint32_t>(hi << 8 | lo);
    };
    text.reserve((bytes.size() - start) / 2);
    for (size_t i = start; i < bytes.size(); i += 2) {
        uint32_t c = unitAt(i);
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The size test makes sure a
        // second unit is there; a high surrogate without its partner falls to the refusal below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 && unitAt(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            text.clear();
            // The offset counts from the start of the file, mark included.
            return Refuse(reason, "its UTF-16 holds a unit no character has at byte " + IntToStr(static_cast<long long>(i)));
        }
        if (c == 0) {
            text.clear();
            return Refuse(reason, "it holds a NUL character");
        }
        AppendUtf8(c, text);
    }
    return true;
}

String EncodeText(const String& text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Plain: return text;
    case TTextEncoding::Utf8Marked: return kUtf8Mark + text;
    default: break;
    }
    const bool little = encoding == TTextEncoding::Utf16Le;
    String out;
    out.reserve(2 + text.size() * 2);
    // The mark goes through AppendUnit like any other unit, so it comes out as FF FE or FE FF,
    // just what EncodingOfMark looks for.
    AppendUnit(0xFEFF, little, out);
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        const uint32_t c = NextUtf8(text, i, length);
        // NextUtf8 returns no surrogates, so a value below 0x10000 is a complete unit.
        if (c < 0x10000) {
            AppendUnit(static_cast<uint16_t>(c), little, out);
        } else {
            // The reverse of the joining in DecodeText: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits give D83D and lower ten bits DE00.
            AppendUnit(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)), little, out);
            AppendUnit(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), little, out);
        }
    }
    return out;
}
