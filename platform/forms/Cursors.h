#pragma once
// Cursor pictures and the mouse position.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Types.h"
#include "platform/rtl/SysUtils.h"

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

// The mouse position in screen coordinates; SetCursorPos moves the pointer.
TPoint GetCursorPos();
bool SetCursorPos(int x, int y);
