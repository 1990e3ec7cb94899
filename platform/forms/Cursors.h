#pragma once
// Cursor pictures and the mouse position.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/SysUtils.h"

class TCanvas;

// A cursor picture: Width x Height pixels as $AARRGGBB, rows top first, and its hot spot.
struct TCursorImage {
    String Name;
    int Width = 0;
    int Height = 0;
    int HotX = 0;
    int HotY = 0;
    std::vector<uint32_t> Pixels;
};
using HCURSOR = std::shared_ptr<const TCursorImage>;

// The cursor of a program resource (a ".cur" file of the program's resources); nullptr when
// there is no such resource or it is not a cursor.
HCURSOR LoadCursorFromResource(const String& name);
// The same from the bytes of a cursor file; nullptr when they are not one.
HCURSOR LoadCursorFromBytes(const String& name, const std::vector<uint8_t>& bytes);

// The platform's standard cursors by identifier ("crDefault", "crArrow" ... "crSizeAll");
// false for a name or number the platform does not know (case-insensitive names).
bool CursorToIdent(TCursor cursor, String& ident);
bool IdentToCursor(const String& ident, TCursor& cursor);
// Every standard cursor's identifier, from crDefault down to crSizeAll.
void GetCursorValues(const std::function<void(const String& ident)>& proc);

// The picture the screen shows for the cursor: a program cursor's (the screen's table). The
// built-in shapes are the desktop's own and give none.
HCURSOR GetCursorHandle(TCursor cursor);
// The size of a cursor as the system draws it by default.
TSize SystemCursorSize();
// Draws the cursor's picture with its top left at (x, y), blended by its alpha; false (nothing
// drawn) when the screen has no picture for it.
bool DrawCursor(TCanvas* canvas, int x, int y, TCursor cursor);

// The mouse position in screen coordinates; SetCursorPos moves the pointer.
TPoint GetCursorPos();
bool SetCursorPos(int x, int y);
