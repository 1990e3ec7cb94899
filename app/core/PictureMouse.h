#pragma once
// The mouse over the 2-D picture and the picture menu's data-file items, on the unit's state.
// Mouse Y is the grid row, mouse X the grid column.

#include <cstdint>
#include <functional>

#include "app/core/DatFile.h"
#include "platform/rtl/SysUtils.h"

// The status text for a cell: "x = %d, z = %d, RGB = %d:%d:%d", and with a start (not NaN)
// ", Start = %.2f (%.0f nm, %.03f d)" with the start row, its transverse position in nm and
// in units of d.
String PictureHoverText(int row, int col, uint8_t red, uint8_t green, uint8_t blue, double start, int nx, double dx,
                        double Xscale, double d);

struct PictureHover {
    bool Inside = false;   // outside the grid the status line keeps its text
    String Text;
};
// Image1MouseMove: sets HoverStart (none first) and gives the status text.
PictureHover PictureHoverAt(int X, int Y);

struct PictureRetrace {
    bool Traced = false;    // a trajectory was under the mouse and was drawn again
    bool Written = false;   // the file was written; load and show it only then
    String Message;         // why it was not
};
// Image1MouseDown with the left button: draws the trajectory through the cell again from its
// exact start, in rgb (the platform's ColorToRGB value: red in the low byte), into all three
// planes, StartMap unchanged, and writes the picture to fileName. aborted is tested with the
// unit's abort flag after every step.
PictureRetrace RetraceAt(int X, int Y, uint32_t rgb, const String& fileName = "out.bmp",
                         const std::function<bool()>& aborted = {});

// "Add to DAT-file": appends the start under the mouse (HoverStart) in units of d. Without a
// start nothing is written and the result is true.
bool AddHoverStartToDatFile(const String& path = kDatFileName, String* message = nullptr);

// PopupMenu2Popup: the enable state of "Clear DAT-file" and "Add to DAT-file".
PictureMenuState CurrentPictureMenuState(const String& datPath = kDatFileName);
