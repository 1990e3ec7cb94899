#pragma once
// The system clipboard: text, bitmaps and raw bytes under a named format.

#include <cstdint>
#include <vector>

#include "platform/rtl/SysUtils.h"

class TBitmap;
class TGraphic;
class TMetafile;

class TClipboard {
public:
    void Clear();
    String GetAsText() const;
    void SetAsText(const String& text);
    bool HasText() const;
    // Puts a picture (drawn as a bitmap) on the clipboard; GetBitmap fills a bitmap from it.
    // A metafile goes as one entry of its enhanced-metafile bytes ("image/emf") and its
    // picture as a PNG ("image/png").
    void Assign(const TGraphic* graphic);
    bool HasMetafile() const;
    // Reads the "image/emf" bytes back; false when there are none or they are not valid.
    bool GetMetafile(TMetafile* into) const;
    bool HasBitmap() const;
    bool GetBitmap(TBitmap* into) const;
    // Raw bytes under a named format (e.g. an enhanced metafile's bytes); a name without a
    // '/' is stored as "application/x-<name>".
    void SetAsFormat(const String& format, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> GetAsFormat(const String& format) const;
    bool HasFormat(const String& format) const;
};

TClipboard* Clipboard();
