#pragma once
// The save dialog. Filters are "Description|*.ext|Description|*.ext".

#include <deque>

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
