#pragma once
// The system clipboard: text, bitmaps and raw bytes under a named format.

#include <cstdint>
#include <vector>

#include "platform/rtl/SysUtils.h"

class TBitmap;
class TGraphic;

class TClipboard {
public:
    void Clear();
    String GetAsText() const;
    void SetAsText(const String& text);
    bool HasText() const;
    // Puts a picture (drawn as a bitmap) on the clipboard; GetBitmap fills a bitmap from it.
    void Assign(const TGraphic* graphic);
    bool HasBitmap() const;
    bool GetBitmap(TBitmap* into) const;
    // Raw bytes under a named format (e.g. an enhanced metafile's bytes); a name without a
    // '/' is stored as "application/x-<name>".
    void SetAsFormat(const String& format, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> GetAsFormat(const String& format) const;
    bool HasFormat(const String& format) const;
};

TClipboard* Clipboard();
