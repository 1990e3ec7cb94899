#pragma once
// Font selection: the platform's face names mapped to metric-compatible installed faces, and
// a fixed-metric test font whose layout is exact on every machine.
// Installed faces need the toolkit's application object: the first text call makes a plain
// (widget-less) one when the program has none, so a program with windows must create its
// own application object (Application->Initialize) before it measures or draws text.

#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

// "Arial", "MS Sans Serif", "Tahoma" -> "Liberation Sans"; "Times New Roman" ->
// "Liberation Serif"; "Courier New" -> "Liberation Mono"; other names unchanged.
String MapFontFamily(const String& name);

// The test font. While on, every canvas draws every font as solid glyph boxes with these
// metrics, for a font of pixel height h (|Height| of the font, at least 1):
//   cell height h, ascent h - h/4, descent h/4, no leading;
//   advance of every character max(1, h/2), plus the canvas's character extra;
//   a glyph is the box of its cell from column 1 to the advance - 1 and from row h/4 to the
//   ascent (a space draws nothing); bold, italic and face make no difference;
//   underline and strike-out are not drawn.
void SetTestFont(bool on);
bool TestFontActive();

struct TRestoreTestFont {
    bool Was = false;
    void operator()() const { SetTestFont(Was); }
};

// Switches the test font on for a scope.
class TTestFontScope : public TScopeExit<TRestoreTestFont> {
public:
    TTestFontScope() : TScopeExit({TestFontActive()}) { SetTestFont(true); }
};

// The default user-interface font of the platform.
String DefaultFontName();  // "MS Sans Serif"
int DefaultFontSize();     // 8
