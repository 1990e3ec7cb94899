#pragma once
// The save dialog and the message box. Filters are "Description|*.ext|Description|*.ext".

#include <deque>
#include <vector>

#include "platform/classes/Component.h"

class TSaveDialog : public TComponent {
    WT_CLASS(TSaveDialog, TComponent)
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}

    String FileName;
    String InitialDir;
    // Appended (with a dot) to a chosen name that has no extension.
    String DefaultExt;
    String Filter;
    int FilterIndex = 1;
    String Title;

    // Asks for a file name; false when the user cancels. On success FileName is the full path.
    bool Execute();

    // Test hooks: the next Execute takes this answer instead of asking; the name is treated as
    // typed by the user (relative to InitialDir, DefaultExt added when it has no extension).
    static void PresetAnswer(bool accept, const String& typedName = String());
    static void ClearPresetAnswers();

    // Applies the dialog's rules to a typed name (exposed for the hook and tests).
    String CompleteFileName(const String& typed) const;
};

// A message box's window as laid out for the screen: the text's lines, broken at blanks and,
// inside a word wider than the room, anywhere; the box's place and size (without the frame a
// window manager adds); the widest line and the room the lines were broken for. A text taller
// than the screen allows scrolls inside the box.
struct TMessageBoxLayout {
    std::vector<String> Lines;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int WidestLine = 0, TextRoom = 0;
};

// Lays the box out, asks the user and gives the ID of the button pressed; headless, where
// nobody can answer, the first button's without asking.
int RunMessageBox(const String& text, const String& caption, int flags, TMessageBoxLayout* layout = nullptr);
