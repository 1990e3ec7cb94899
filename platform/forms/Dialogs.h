#pragma once
// The open, save and colour dialogs and the message box. Filters are
// "Description|*.ext|Description|*.ext".

#include <deque>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Lists.h"
#include "platform/classes/Sets.h"
#include "platform/graphics/Colors.h"

enum TOpenOption { ofOverwritePrompt, ofHideReadOnly, ofFileMustExist, ofEnableSizing };
using TOpenOptions = TSet<TOpenOption>;

// What the open and save dialogs share. Headless, where nobody can answer, Execute is
// cancelled unless a preset answer waits.
class TFileDialog : public TComponent {
    WT_CLASS(TFileDialog, TComponent)
public:
    explicit TFileDialog(TComponent* owner) : TComponent(owner) {}

    String FileName;
    String InitialDir;
    // Appended (with a dot) to a chosen name that has no extension.
    String DefaultExt;
    String Filter;
    // 1-based; the filter the user chose is kept here.
    int FilterIndex = 1;
    String Title;
    TOpenOptions Options;

    // Asks for a file name; false when the user cancels. On success FileName is the full path.
    bool Execute();

    // Applies the dialog's rules to a typed name (exposed for the hook and tests).
    String CompleteFileName(const String& typed) const;

protected:
    virtual bool Opening() const = 0;
};

class TSaveDialog : public TFileDialog {
    WT_CLASS(TSaveDialog, TFileDialog)
public:
    explicit TSaveDialog(TComponent* owner) : TFileDialog(owner) {}
    // Test hooks: the next Execute of a save dialog takes this answer instead of asking; the
    // name is treated as typed by the user (relative to InitialDir, DefaultExt added when it
    // has no extension). A filter index above 0 is taken as the user's choice of filter.
    static void PresetAnswer(bool accept, const String& typedName = String(), int filterIndex = 0);
    static void ClearPresetAnswers();
protected:
    bool Opening() const override { return false; }
};

class TOpenDialog : public TFileDialog {
    WT_CLASS(TOpenDialog, TFileDialog)
public:
    explicit TOpenDialog(TComponent* owner) : TFileDialog(owner) {}
    // Test hooks, as for the save dialog.
    static void PresetAnswer(bool accept, const String& typedName = String(), int filterIndex = 0);
    static void ClearPresetAnswers();
protected:
    bool Opening() const override { return true; }
};

// Chooses a colour; CustomColors holds the sixteen custom colours as lines
// "ColorA=RRGGBB" .. "ColorP=RRGGBB" (hexadecimal $00BBGGRR, as on the platform).
class TColorDialog : public TComponent {
    WT_CLASS(TColorDialog, TComponent)
public:
    explicit TColorDialog(TComponent* owner);
    ~TColorDialog() override;
    TColor Color = clBlack;
    TStrings* CustomColors() const { return FCustomColors.get(); }
    // False when the user cancels; on success Color is the choice and CustomColors the
    // custom colours as the user left them.
    bool Execute();

    // Test hooks: the next Execute takes this answer; with customColors given the user leaves
    // those custom colours. Every Execute logs the colour and custom colours it started with.
    static void PresetAnswer(bool accept, TColor color = clBlack, const String& customColors = String());
    static void ClearPresetAnswers();
    struct TShown {
        TColor Color;
        String CustomColors;  // the lines' text
    };
    static std::vector<TShown>& ShownLog();
private:
    std::unique_ptr<TStringList> FCustomColors;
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
