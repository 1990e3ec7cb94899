#pragma once
// The encodings a text file comes in, told by the byte-order mark in front: editors save
// UTF-8 with or without one, and UTF-16 of either byte order with one. Inside, text is UTF-8.

#include <cstddef>

#include "platform/rtl/SysUtils.h"

enum class TTextEncoding { Plain, Utf8Marked, Utf16Le, Utf16Be };

// The encoding whose mark starts bytes (Plain without one), and the mark's length.
TTextEncoding EncodingOfMark(const char* bytes, size_t size);
size_t MarkLength(TTextEncoding encoding);

// A file's bytes as text without the mark. False, with the reason, for bytes that are not
// text: a NUL character (UTF-16 without a mark reads so), a UTF-16 unit no character has, or
// an odd byte at the end of UTF-16.
bool DecodeText(const String& bytes, String& text, TTextEncoding& encoding, String* reason = nullptr);
// The text as a file in the encoding, its mark first; what DecodeText took apart, whole again.
// Bytes of text that are no UTF-8 go to UTF-16 as U+FFFD.
String EncodeText(const String& text, TTextEncoding encoding);
