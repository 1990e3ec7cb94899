// Helpers of the editor forms.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Sources/TeePenDlg.h"
#include "Sources/Teeconst.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/Cursors.h"
#include "platform/graphics/Bitmap.h"

// Creates and places the editor forms, moves items between lists, and fills the format and cursor
// choices. TeeCreateForm centres a new form over its owner, while the AddFormTo overloads all end
// in the intptr_t one, which seats a form inside a parent control. The cursor functions share one
// naming rule: combos show names without "cr", and TeeSetCursor puts the prefix back before the
// lookup. TeeIdentToCursor and TeeCursorToIdent handle crTeeHand themselves and pass other cursors
// on to the general lookup.
TForm* TeeCreateForm(TClass formClass, TComponent* owner) {
    // When the owner is a control, the form found for it becomes the owner, because
    // PositionToCenter can only centre over an owner that is a form.
    if (auto* control = dynamic_cast<TControl*>(owner))
        if (TForm* form = TForm::Of(control)) owner = form;
    auto* form = static_cast<TForm*>(formClass->NewWithOwner(owner));
    form->AfterConstruction();
    form->SetAlign(alNone);
    PositionToCenter(form);
    return form;
}

// With no owner, or one that is not a form, the centring is left to the screen. Otherwise half the
// difference in size is added to the owner's origin: an origin of 100, an owner 600 wide and a
// form 277 wide give 100 + 161 = 261.
void PositionToCenter(TForm* form) {
    auto* ownerForm = dynamic_cast<TForm*>(form->Owner());
    if (!ownerForm) {
        form->SetPosition(poScreenCenter);
        return;
    }
    form->SetPosition(poDesigned);
    const TPoint origin = ownerForm->ClientToScreen(TPoint{0, 0});
    form->SetBounds(origin.X + (ownerForm->GetWidth() - form->GetWidth()) / 2,
                    origin.Y + (ownerForm->GetHeight() - form->GetHeight()) / 2, form->GetWidth(), form->GetHeight());
}

void AddFormTo(TForm* form, TWinControl* parent) { AddFormTo(form, parent, intptr_t{0}); }

void AddFormTo(TForm* form, TWinControl* parent, TObject* object) {
    AddFormTo(form, parent, reinterpret_cast<intptr_t>(object));
}

void AddFormTo(TForm* form, TWinControl* parent, intptr_t tag) {
    form->SetColor(parent->GetColor());
    form->SetPosition(poDesigned);
    form->SetTag(tag);
    form->SetParent(parent);
    // The parent is visible only while the form is sized and shown; its former state is put back
    // at the end.
    const bool wasVisible = parent->GetVisible();
    parent->SetVisible(true);
    // Half the difference in height, capped at 4 below: a parent of 100 and a form of 96 give a
    // top of 2, a parent of 200 gives 4.
    const int room = std::abs(parent->ClientHeight() - form->ClientHeight()) / 2;
    form->SetBounds(4, std::min(4, room), form->GetWidth(), form->GetHeight());
    TeeScaleForm(form);
    form->Show();
    parent->SetVisible(wasVisible);
}

void TeeScaleForm(TForm*) {}

void ShowControls(bool show, std::initializer_list<TControl*> controls) {
    for (TControl* c : controls)
        if (c) c->SetVisible(show);
}

bool TeeYesNo(const String& message, TControl*) {
    Screen->SetCursor(crDefault);
    return Application->MessageBox(message, Application->Title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool TeeYesNoDelete(const String& name, TControl* control) {
    return TeeYesNo(Format(TeeMsg_SureToDelete.c_str(), name.c_str()), control);
}

void MoveList(TCustomListBox* source, TCustomListBox* target) {
    TStrings* from = source->Items();
    for (int i = 0; i < from->Count(); ++i)
        if (source->Selected(i)) target->Items()->AddObject(from->Strings(i), from->Objects(i));
    // Deleting waits until the copying is done and runs from the end, since each deletion moves
    // the later items down. With items 1 and 2 selected, an upward pass would delete 1 and then
    // find the old item 3 at index 2.
    for (int i = from->Count() - 1; i >= 0; --i)
        if (source->Selected(i)) from->Delete(i);
}

void MoveListAll(TStrings* source, TStrings* target) {
    for (int i = 0; i < source->Count(); ++i) target->AddObject(source->Strings(i), source->Objects(i));
    source->Clear();
}

namespace {
// Shared by both AddDefaultValueFormats overloads, which put the default format in front.
const char* const kValueFormats[] = {"0", "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0", "#.0 \"x10\" E+0",
                                     "#.# x10E-#"};
}

void AddDefaultValueFormats(TStrings* list) {
    list->Add(TeeMsg_DefValueFormat);
    for (const char* f : kValueFormats) list->Add(f);
}

void AddDefaultValueFormats(TComboItems& list) {
    list.Add(TeeMsg_DefValueFormat);
    for (const char* f : kValueFormats) list.Add(f);
}

void TeeLoadArrowBitmaps(TBitmap* up, TBitmap* down) {
    TeeLoadBitmap(up, "TeeArrowUp", "");
    TeeLoadBitmap(down, "TeeArrowDown", "");
}

namespace {
const char* const kTeeHandIdent = "crTeeHand";

String WithoutCr(const String& ident) { return ident.compare(0, 2, "cr") == 0 ? ident.substr(2) : ident; }
}  // namespace

bool TeeIdentToCursor(const String& ident, TCursor& cursor) {
    if (SameText(ident, kTeeHandIdent)) {
        cursor = crTeeHand;
        return true;
    }
    return IdentToCursor(ident, cursor);
}

bool TeeCursorToIdent(TCursor cursor, String& ident) {
    if (cursor == crTeeHand) {
        ident = kTeeHandIdent;
        return true;
    }
    return CursorToIdent(cursor, ident);
}

TCursor TeeSetCursor(TCursor defaultCursor, const String& name) {
    TCursor cursor;
    return TeeIdentToCursor("cr" + name, cursor) ? cursor : defaultCursor;
}

void TeeFillCursors(TComboFlat* combo, TCursor cursor) {
    TComboItems& items = combo->Items();
    items.Clear();
    GetCursorValues([&](const String& ident) { items.Add(WithoutCr(ident)); });
    items.Add(WithoutCr(kTeeHandIdent));
    String ident;
    // A cursor without a name selects nothing.
    combo->SetItemIndex(TeeCursorToIdent(cursor, ident) ? items.IndexOf(WithoutCr(ident)) : -1);
}

void TeePreviewCursor(TCursor cursor, TPicture* picture) {
    const TSize size = SystemCursorSize();
    auto bitmap = std::make_unique<TBitmap>(size.cx, size.cy);
    // The picture takes over the bitmap; if the cursor cannot be drawn, the picture is emptied
    // instead of keeping the last preview.
    if (DrawCursor(bitmap->Canvas(), 0, 0, cursor)) picture->SetGraphic(std::move(bitmap));
    else picture->SetGraphic(nullptr);
}
