#pragma once
// Services of the chart's editor dialogs: options kept under the editor's key of the current
// user's registry, and opening a web link in the desktop's browser.

#include "platform/forms/Controls.h"
#include "platform/rtl/Units.h"

// The editor's key under the current user.
extern const char* const TeeEditorKey;

// The stored value, or def when the key or the value does not exist; nothing is created.
bool TeeReadBoolOption(const String& key, bool def);
int TeeReadIntegerOption(const String& key, int def);
String TeeReadStringOption(const String& key, const String& def);
// Creates the editor key when missing; registry write failures pass to the caller.
void TeeSaveBoolOption(const String& key, bool value);
void TeeSaveIntegerOption(const String& key, int value);
void TeeSaveStringOption(const String& key, const String& value);

// Opens url with the desktop's handler (xdg-open, no shell, the url one argument). The owner
// window has no part on this platform. False when the handler could not be started.
bool TeeGotoURL(TWinControl* owner, const String& url);

// The hand cursor's number in the screen's cursor table.
inline constexpr TCursor crTeeHand = 2020;

// Its start-up fills the default palette (the first panel then registers the hand cursor);
// its shut-down empties the palette and removes the cursor.
extern TUnit VezUdivoUnit;
