// The text editor dialog.
#include <memory>

#include "Sources/TeeStringsEditor.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/PlaceControl.h"

// Builds a modal memo dialog and runs it for either a string list or a single string. The
// constructor lays out the controls and wires copy, load and save, which touch only the memo, the
// clipboard and files. Both TeeEditStrings overloads hand Edit a pair of callbacks, one filling
// the memo before the dialog shows and one writing it back after OK.
TStringsEditor::TStringsEditor(TComponent* owner) : TForm(owner) {
    SetCaption("Text Editor");
    SetClientWidth(482);
    SetClientHeight(376);
    SetPosition(poScreenCenter);
    KeyPreview = true;
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetBevelOuter(bvNone);
    Memo1 = new TMemo(this);
    Memo1->SetParent(this);
    Memo1->SetAlign(alClient);
    Memo1->SetScrollBars(ssBoth);
    Memo1->SetWordWrap(false);
    auto button = [this](const char* caption, int left) {
        // Steps of 80 leave 5 pixels between buttons 75 wide: 8 + 75 + 5 = 88.
        return PlaceControl<TButton>(Panel1, this, left, 8, 75, 25, caption);
    };
    Button3 = button("&Copy", 8);
    Button4 = button("&Load..", 88);
    Button5 = button("&Save...", 168);
    Button1 = button("OK", 318);
    // A button's modal result closes the dialog and becomes the value of ShowModal, which Edit
    // compares with mrOk.
    Button1->ModalResult = mrOk;
    Button2 = button("Cancel", 398);
    Button2->ModalResult = mrCancel;
    Button2->SetCancel(true);
    Button2->SetDefault(true);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->DefaultExt = "txt";
    OpenDialog1->Filter = "Text files|*.txt";
    OpenDialog1->Title = "Select text file";
    OpenDialog1->Options = {ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->DefaultExt = "txt";
    SaveDialog1->Filter = "Text files|*.txt";
    SaveDialog1->Title = "Save as text file";
    SaveDialog1->Options = {ofOverwritePrompt, ofHideReadOnly, ofEnableSizing};
    Button3->OnClick = [this](TObject*) {
        const String selected = Memo1->SelText();
        // With nothing selected the whole text is copied.
        Clipboard()->SetAsText(selected.empty() ? Memo1->GetText() : selected);
    };
    Button4->OnClick = [this](TObject*) {
        // Loading replaces the memo's lines; the caller's data changes only if OK follows.
        if (OpenDialog1->Execute()) Memo1->Lines()->LoadFromFile(OpenDialog1->FileName);
    };
    Button5->OnClick = [this](TObject*) {
        if (SaveDialog1->Execute()) Memo1->Lines()->SaveToFile(SaveDialog1->FileName);
    };
}

namespace {
bool Edit(TComponent* owner, const std::function<void(TMemo*)>& load, const std::function<void(TMemo*)>& store,
          bool readOnly, bool centreAlways) {
    // Held here so that the form is freed on return or on an exception, not kept until its owner
    // goes.
    std::unique_ptr<TStringsEditor> editor(new TStringsEditor(owner));
    editor->AfterConstruction();
    // Without centreAlways, only an owner that has no owner itself gets the dialog centred;
    // without an owner the form keeps its own screen-centre setting.
    if (owner && (centreAlways || !owner->Owner()))
        if (auto* form = dynamic_cast<TForm*>(editor.get())) PositionToCenter(form);
    load(editor->Memo1);
    editor->Memo1->SetReadOnly(readOnly);
    TeeTranslateControl(editor.get());
    const bool ok = editor->ShowModal() == mrOk;
    // OK on a read-only text still returns true but stores nothing.
    if (ok && !readOnly) store(editor->Memo1);
    return ok;
}
}  // namespace

bool TeeEditStrings(TComponent* owner, TStrings* strings, bool readOnly) {
    return Edit(
        owner, [strings](TMemo* m) { m->Lines()->Assign(strings); }, [strings](TMemo* m) { strings->Assign(m->Lines()); },
        readOnly, false);
}

bool TeeEditStrings(TComponent* owner, String& text, bool readOnly) {
    // Capturing the string by reference works because Edit returns only after the dialog has
    // closed.
    return Edit(
        owner, [&text](TMemo* m) { m->SetText(text); }, [&text](TMemo* m) { text = m->GetText(); }, readOnly, true);
}

constinit TUnit TeeStringsEditorUnit("TeeStringsEditor", [] {}, [] {});
