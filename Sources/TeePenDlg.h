#pragma once
// The pen editor dialog and the pen button, and the small helpers every chart editor form
// uses: making and placing dialog forms, embedding a form in a panel, yes/no questions, list
// moves and the default value formats.

#include "Sources/ReZadozu.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PlaceControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Units.h"

class TPenDialog : public TForm {
    WT_CLASS(TPenDialog, TForm)
public:
    explicit TPenDialog(TComponent* owner);
    ~TPenDialog() override;

    TCheckBox* CBVisible;
    TLabel* LStyle;
    TComboFlat* CBStyle;    // one item per pen style; on NT a last "Small Dots" for chart pens
    TButtonColor* BColor;
    TLabel* LWidth;
    TEdit* SEWidth;
    TUpDown* UDWidth;
    TComboFlat* CBEndStyle;
    TLabel* LSpace;
    TEdit* ESpace;
    TUpDown* UDSpace;
    TButton* BOk;
    TButton* BCancel;

    // The pen edited live (not owned): a platform pen or a chart pen.
    TPen* ThePen = nullptr;
    bool Modified() const { return FModified; }

protected:
    void DoShow() override;

private:
    TChartPen* ChartPen() const { return ChartPenOf(ThePen); }
    bool SmallDotsItem() const;
    void EnableWidthOrSpace(bool smallDots);
    void StyleChosen();
    void WidthChanged();
    void Cancel();
    void DrawStyle(int index, TCanvas* canvas, const TRect& rect, TOwnerDrawState state);
    std::unique_ptr<TChartPen> FBackup;
    bool FModified = false;
    bool FTranslated = false;
};

// Opens the pen dialog on pen; true when closed with OK. hideColor hides the colour button.
bool EditChartPen(TComponent* owner, TPen* pen, bool hideColor = false);

// A button showing its pen as a short line; a click edits the pen.
class TButtonPen : public TTeeButton {
    WT_CLASS(TButtonPen, TTeeButton)
public:
    explicit TButtonPen(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TButtonPen>& t) { t.Publish("Height"); }
    void LinkPen(TPen* pen);
    TPen* GetPen() const { return dynamic_cast<TPen*>(Instance()); }
    bool HideColor = false;
    void Click() override;

protected:
    void DrawSymbol(TTeeCanvas3D& canvas) override;
};

// --- forms ------------------------------------------------------------------------------------
// A dialog form of formClass owned by owner's form (or owner itself when it has none), centred
// on it (on the screen without an owner).
TForm* TeeCreateForm(TClass formClass, TComponent* owner);
template <class F> F* TeeCreateForm(TComponent* owner) {
    return static_cast<F*>(TeeCreateForm(F::StaticClass(), owner));
}
void PositionToCenter(TForm* form);
// Embeds an editor form in parent, at left 4 and a top of at most 4 (half the room left when
// that is smaller), and shows it; the form's Tag holds tag (or the object).
void AddFormTo(TForm* form, TWinControl* parent);
void AddFormTo(TForm* form, TWinControl* parent, intptr_t tag);
void AddFormTo(TForm* form, TWinControl* parent, TObject* object);
// Every form here has the screen's resolution, so a form embedded in another needs no scaling.
void TeeScaleForm(TForm* form);
void ShowControls(bool show, std::initializer_list<TControl*> controls);

// --- questions and lists ----------------------------------------------------------------------
// The screen cursor back to the default, then a Yes/No box; true for Yes.
bool TeeYesNo(const String& message, TControl* control = nullptr);
bool TeeYesNoDelete(const String& name, TControl* control = nullptr);
// The selected lines (with their objects) go to the end of target.
void MoveList(TCustomListBox* source, TCustomListBox* target);
void MoveListAll(TStrings* source, TStrings* target);
void AddDefaultValueFormats(TStrings* list);
void AddDefaultValueFormats(TComboItems& list);
// The arrow glyphs of the editors' move buttons.
void TeeLoadArrowBitmaps(TBitmap* up, TBitmap* down);

// --- cursors ----------------------------------------------------------------------------------
// The platform's cursor names plus the chart's hand, "crTeeHand"; false for unknown ones.
bool TeeIdentToCursor(const String& ident, TCursor& cursor);
bool TeeCursorToIdent(TCursor cursor, String& ident);
// The cursor named "cr" + name, else defaultCursor.
TCursor TeeSetCursor(TCursor defaultCursor, const String& name);
// Every cursor name without its "cr", the hand last; the cursor's name selected, none (-1)
// for a nameless cursor.
void TeeFillCursors(TComboFlat* combo, TCursor cursor);
// The cursor drawn on a bitmap of the system's cursor size; the picture cleared when the
// screen has no picture of it.
void TeePreviewCursor(TCursor cursor, TPicture* picture);

extern TUnit TeePenDlgUnit;
