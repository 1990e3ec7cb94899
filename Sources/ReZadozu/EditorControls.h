#pragma once
// The controls chart editors are built of: a push button with a symbol drawn at its right end,
// the colour button that edits a colour property in place, the flat combo box, and the colour
// dialog helpers.

#include "platform/classes/TypInfo.h"
#include "platform/forms/StdCtrls.h"

class TTeeCanvas3D;

extern const TEnumInfo TComboBoxStyleInfo;

class TTeeButton : public TButton {
    WT_CLASS(TTeeButton, TButton)
public:
    explicit TTeeButton(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TTeeButton>& t);

    // The button shows (and a descendant edits) the published property propertyName of
    // instance; an empty name links the object alone.
    void LinkProperty(TPersistent* instance, const String& propertyName);
    TPersistent* Instance() const { return FInstance; }
    const TPropInfo* LinkedProperty() const { return FInfo; }
    // Where the symbol goes: from 19 to 6 pixels left of the right edge, over the lower three
    // quarters of the height (whole quarters).
    TRect SymbolRectangle() const;

protected:
    // Drawn after the platform painted the button.
    virtual void DrawSymbol(TTeeCanvas3D&) {}
    void PaintOver(TCanvas& canvas) override;

private:
    TPersistent* FInstance = nullptr;
    const TPropInfo* FInfo = nullptr;
    TPropertyDefaults<TTeeButton> FDefaults{this};
};

class TButtonColor : public TTeeButton {
    WT_CLASS(TButtonColor, TTeeButton)
public:
    explicit TButtonColor(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TButtonColor>& t) { t.Publish("Height"); }

    // The query's answer when there is one; else the linked property (system colours as
    // RGB); else the button's own colour. Setting writes the linked property or the own colour.
    TColor SymbolColor() const;
    void SetSymbolColor(TColor v);
    std::function<TColor()> OnGetColor;

    // Opens the colour dialog; only a different colour is kept, repainted and reported
    // through OnClick.
    void Click() override;

protected:
    void DrawSymbol(TTeeCanvas3D& canvas) override;

private:
    TColor FColor = clBlack;
};

// The colour the user chose in a colour dialog that starts at colour, or colour itself when
// cancelled. The dialog's custom colours are kept for the whole process.
TColor EditColor(TComponent* owner, TColor colour);
// True (and colour replaced) when the user chose another colour.
bool EditColorDialog(TComponent* owner, TColor& colour);

// A drop-down list drawn flat: its sunken frame shows only under the mouse or with the focus.
class TComboFlat : public TComboBox {
    WT_CLASS(TComboFlat, TComboBox)
public:
    explicit TComboFlat(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TComboFlat>& t);

    int Add(const String& text) { return Items().Add(text); }
    // The selected item's text, "" when none.
    String CurrentItem() const;
    // The selected item's object, nullptr when none.
    TObject* SelectedObject() const;
    bool MouseOver() const { return FMouseOver; }

protected:
    void PaintOver(TCanvas& canvas) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;

private:
    void SetMouseOver(bool v);
    bool FMouseOver = false;
    TPropertyDefaults<TComboFlat> FDefaults{this};
};
