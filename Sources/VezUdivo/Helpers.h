#pragma once
// Library-wide helpers: the default colour palette, number formats between the library's
// fixed notation and the locale, separator-delimited fields, unique component names,
// translation hooks, a quicksort over caller callbacks, and small control helpers.

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/graphics/Bitmap.h"

class TCustomTeePanel;

String TeeStr(int value);

// The default series colours; filled at unit start-up.
extern std::vector<TColor> ColorPalette;
// ColorPalette[index mod length] (negative indices count from the end; black when empty).
TColor GetDefaultColor(int index);
void SetDefaultColorPalette();
// palette[0..high]; high 0 (or less) means the default palette.
void SetDefaultColorPalette(const TColor* palette, int high);

// Number formats: "," grouping and "." decimals <-> the locale's separators, exchanged in one
// pass. Unchanged when the locale's two separators are the same.
String DelphiToLocalFormat(const String& format);
String LocalToDelphiFormat(const String& format);
// Every old replaced by newChar; newChar 0 removes them.
String ReplaceChar(const String& s, char old, char newChar);

extern String TeeFieldsSeparator;  // ";"
// 0 for an empty text, else 1 + the number of separators.
int TeeNumFields(const String& text);
int TeeNumFields(const String& text, const String& separator);
// Field index (from 1); empty for an empty text or index < 1, the last field beyond the end.
String TeeExtractField(const String& text, int index);
String TeeExtractField(const String& text, int index, const String& separator);

// startName followed by the smallest number from 1 that names no component of owner.
String TeeGetUniqueName(TComponent* owner, const String& startName);

// Sorts the index range startIndex..endIndex in place: compare(a, b) < 0 when item a goes
// before item b, swap(a, b) exchanges two items.
using TTeeSortCompare = std::function<int(int a, int b)>;
using TTeeSortSwap = std::function<void(int a, int b)>;
void TeeSort(int startIndex, int endIndex, const TTeeSortCompare& compare, const TTeeSortSwap& swap);

// Hands a control (a form about to show) to the installed translation hook; without one
// nothing happens.
using TTeeTranslateHook = std::function<void(TControl* control)>;
extern TTeeTranslateHook TeeTranslateHook;
void TeeTranslateControl(TControl* control);

// Enabled of controls[0..high] (null entries skipped).
void EnableControls(bool enable, TControl* const* controls, int high);
// A 13 x 13 check box (or radio button when checkBox is false) at (x, y).
void TeeDrawCheckBox(int x, int y, TCanvas* canvas, bool checked, TColor backColor, bool checkBox = true);
// The program's bitmap resource name1, else name2; loading errors are ignored.
void TeeLoadBitmap(TBitmap* bitmap, const String& name1, const String& name2);
// The tool-button bitmap named after the object's class.
void TeeGetBitmapEditor(TObject* object, TBitmap*& bitmap);
// A 24-bit picture of the chart over its client rectangle, softened. The caller owns it.
// (The flag is kept for callers; the whole client rectangle is always taken.)
TBitmap* TeeAntiAlias(TCustomTeePanel* panel, bool unused = false);
