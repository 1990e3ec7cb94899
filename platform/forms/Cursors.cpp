#include "platform/forms/Cursors.h"
#include "platform/forms/Forms.h"

HCURSOR LoadCursorFromResource(const String& name) { return nullptr; }
HCURSOR LoadCursorFromBytes(const String& name, const std::vector<uint8_t>& bytes) { return nullptr; }
TPoint GetCursorPos() { return {}; }
bool SetCursorPos(int x, int y) { return false; }

HCURSOR TScreen::GetCursors(TCursor index) const {
    auto it = FCursors.find(index);
    return it == FCursors.end() ? nullptr : it->second;
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    if (cursor) FCursors[index] = std::move(cursor);
    else FCursors.erase(index);
}

int TScreen::PixelsPerInch() const { return 96; }
