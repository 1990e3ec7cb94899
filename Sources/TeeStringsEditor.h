#pragma once
// A modal text editor for lines or a text, with copy, load and save.

#include "Sources/TeePenDlg.h"
#include "platform/forms/Dialogs.h"

class TStringsEditor : public TForm {
    WT_CLASS(TStringsEditor, TForm)
public:
    explicit TStringsEditor(TComponent* owner);
    TMemo* Memo1;
    TPanel* Panel1;
    TButton* Button3;  // copy
    TButton* Button4;  // load
    TButton* Button5;  // save
    TButton* Button1;  // OK
    TButton* Button2;  // Cancel, also the default button
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
};

// Edits the lines (or the text); true when closed with OK. Read-only never writes back.
bool TeeEditStrings(TComponent* owner, TStrings* strings, bool readOnly = false);
bool TeeEditStrings(TComponent* owner, String& text, bool readOnly = false);

extern TUnit TeeStringsEditorUnit;
