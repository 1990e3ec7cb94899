#pragma once
// Standard controls: label, edit, memo, buttons (push, check, radio, flat glyph), combo box,
// list boxes, group box, scroll bar.

#include <functional>
#include <memory>

#include "platform/classes/Lists.h"
#include "platform/classes/Sets.h"
#include "platform/forms/Forms.h"

class TBitmap;
class TCanvas;

// How an owner-drawn item is shown.
enum TOwnerDrawStateFlag { odSelected, odFocused, odDisabled, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
// Draws item index into rect of canvas (the platform fills nothing first).
using TDrawItemEvent = std::function<void(TObject* sender, int index, TCanvas* canvas, const TRect& rect,
                                          TOwnerDrawState state)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
    WT_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* owner);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout v);
    // Sizes itself to its text (on by default, as on the platform).
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // The control the caption's "&" key moves the focus to. Without one the "&" marks are
    // still not shown ("&&" shows one "&").
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* v);
    void Notification(TComponent* component, TOperation operation) override;
protected:
    void TextChanged() override;
    void AdjustSize() override;
private:
    void ApplyAlignment();
    TWinControl* FFocusControl = nullptr;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
};

class TEdit : public TWinControl {
    WT_CLASS(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);
    String GetText() const override;
    bool GetReadOnly() const;
    void SetReadOnly(bool v);
    int GetMaxLength() const;
    void SetMaxLength(int v);
    void SelectAll();
    // Fires on every change of the text, typed or set by code.
    TNotifyEvent OnChange;
protected:
    void TextChanged() override;
    virtual void Change();
private:
    friend struct TEditBridge;
    bool FSettingText = false;
};

class TButton : public TWinControl {
    WT_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);
    // Sets the form's ModalResult (when not mrNone) and runs OnClick.
    void Click() override;
    TModalResult ModalResult = mrNone;
    // Return on the form (outside a button or a control that takes it) clicks the default
    // button; Escape clicks the cancel button.
    bool GetDefault() const;
    void SetDefault(bool v);
    bool GetCancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }

    // Native side: what PaintOver adds to the platform's own look.
    void NativePaintOver(TCanvas& canvas) { PaintOver(canvas); }
    bool NativePaintsOver() const { return FPaintsOver; }
protected:
    void TextChanged() override;
    // Drawn on the button after the platform painted it, when SetPaintsOver(true).
    virtual void PaintOver(TCanvas&) {}
    void SetPaintsOver(bool v);
private:
    bool FCancel = false;
    bool FPaintsOver = false;
};

// One of a group of choices: checking it unchecks the other radio buttons of its parent.
class TRadioButton : public TWinControl {
    WT_CLASS(TRadioButton, TWinControl)
public:
    explicit TRadioButton(TComponent* owner);
    bool GetChecked() const { return FChecked; }
    // A change to checked runs OnClick (the platform's rule); unchecking runs nothing.
    void SetChecked(bool v);
protected:
    void TextChanged() override;
private:
    friend struct TRadioButtonBridge;
    void Apply(bool v, bool byUser);
    bool FChecked = false;
    bool FSyncing = false;
};

// A flat button showing a glyph (or its caption when it has none).
class TSpeedButton : public TWinControl {
    WT_CLASS(TSpeedButton, TWinControl)
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    TBitmap* Glyph() const { return FGlyph.get(); }
    // Copies the picture; the bottom-left pixel's colour is transparent, as on the platform.
    void SetGlyph(TBitmap* v);
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool v);
protected:
    void TextChanged() override;
private:
    std::unique_ptr<TBitmap> FGlyph;
    bool FFlat = true;
};

// Lines of text to edit, with optional scroll bars.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
    WT_CLASS(TMemo, TWinControl)
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    // The text as lines; changing them changes the memo and the other way round.
    TStrings* Lines() const;
    String GetText() const override;
    bool GetReadOnly() const;
    void SetReadOnly(bool v);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle v);
    // The selected text ("" when nothing is selected); SelectRange selects [start, start + length).
    String SelText() const;
    void SelectRange(int start, int length);
    void SelectAll();
    TNotifyEvent OnChange;
    int GetDlgCode() const override { return DLGC_WANTALLKEYS; }
protected:
    void TextChanged() override;
private:
    friend class TMemoLines;
    std::unique_ptr<TStrings> FLines;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
};

class TCheckBox : public TWinControl {
    WT_CLASS(TCheckBox, TWinControl)
public:
    explicit TCheckBox(TComponent* owner);
    bool GetChecked() const { return FChecked; }
    // A change runs OnClick, whether made by the user or by code (the platform's rule).
    void SetChecked(bool v);
    void Click() override;
protected:
    void TextChanged() override;
private:
    friend struct TCheckBoxBridge;
    bool FChecked = false;
    bool FSyncing = false;
};

class TCustomComboBox;

// The item list of a combo box.
class TComboItems {
public:
    explicit TComboItems(TCustomComboBox* box) : FBox(box) {}
    int Count() const;
    String Strings(int index) const;
    String operator[](int index) const { return Strings(index); }
    int Add(const String& s);
    int AddObject(const String& s, TObject* object);
    void Insert(int index, const String& s);
    void InsertObject(int index, const String& s, TObject* object);
    // The object of an item (nullptr without one); EStringListError outside the items.
    TObject* Objects(int index) const;
    // EStringListError "List index out of bounds (%d)" outside 0..Count-1.
    void Delete(int index);
    void Clear();
    int IndexOf(const String& s) const;
private:
    TCustomComboBox* FBox;
};

// csOwnerDrawFixed: a drop-down list whose items (and the closed box) OnDrawItem draws, each
// ItemHeight high.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };

class TCustomComboBox : public TWinControl {
    WT_CLASS(TCustomComboBox, TWinControl)
public:
    TComboItems& Items() { return FItems; }
    const TComboItems& Items() const { return FItems; }
    // The item whose text is shown, or -1 when the text matches none.
    int GetItemIndex() const;
    void SetItemIndex(int v);
    String GetText() const override;
    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle v);
    int GetDropDownCount() const;
    void SetDropDownCount(int v);
    // Opens or closes the list as the user would.
    void SetDroppedDown(bool v);
    bool GetDroppedDown() const;
    // Test hook: with the list open, picks the item as the user's Return key would (the
    // list closes, then the choice is applied); nothing happens while the list is closed.
    void ChooseItemAsUser(int index);
    // The width of the open list in pixels; never narrower than the box.
    int GetDropDownWidth() const;
    void SetDropDownWidth(int v);
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v);
    // Test hook: item index as OnDrawItem draws it in the open list (a new bitmap of the
    // list's width and ItemHeight).
    std::unique_ptr<TBitmap> DrawItemImage(int index, TOwnerDrawState state);

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TDrawItemEvent OnDrawItem;

    // Native side.
    void NativeDrawItem(int index, TCanvas& canvas, const TRect& rect, TOwnerDrawState state);
    void NativePaintOver(TCanvas& canvas) { PaintOver(canvas); }
    bool NativePaintsOver() const { return FPaintsOver; }
protected:
    explicit TCustomComboBox(TComponent* owner);
    void TextChanged() override;
    virtual void Change();
    virtual void CloseUp();
    // Drawn on the box after the platform painted it, when SetPaintsOver(true).
    virtual void PaintOver(TCanvas&) {}
    void SetPaintsOver(bool v);
private:
    bool FPaintsOver = false;
    int FItemHeight = 13;
    friend class TComboItems;
    friend struct TComboBridge;
    TComboItems FItems{this};
    TComboBoxStyle FStyle = csDropDown;
    bool FSyncing = false;
};

class TComboBox : public TCustomComboBox {
    WT_CLASS(TComboBox, TCustomComboBox)
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };

class TCustomListBox : public TWinControl {
    WT_CLASS(TCustomListBox, TWinControl)
public:
    ~TCustomListBox() override;
    TStrings* Items() const;
    // With Sorted, lines are kept in the order of CompareText; set before adding, a list
    // already filled is sorted at once.
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool v);
    bool GetMultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool v);
    // The focused line, -1 when none. Setting selects that line alone.
    int GetItemIndex() const;
    void SetItemIndex(int v);
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    int SelCount() const;
    // Test hook: a click on the line, as the user makes it (selection, then OnClick).
    void ClickItemAsUser(int index);

protected:
    explicit TCustomListBox(TComponent* owner);
    // A line was added at index (the box's own state per line).
    virtual void ItemInserted(int) {}
private:
    friend class TListBoxStrings;
    friend class TCheckListBox;
    std::unique_ptr<TStrings> FItems;
    bool FSorted = false;
    bool FMultiSelect = false;
    bool FSyncing = false;
};

class TListBox : public TCustomListBox {
    WT_CLASS(TListBox, TCustomListBox)
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

// A list box with a check box on every line.
class TCheckListBox : public TCustomListBox {
    WT_CLASS(TCheckListBox, TCustomListBox)
public:
    explicit TCheckListBox(TComponent* owner);
    bool Checked(int index) const;
    // By code: runs no handler.
    void SetChecked(int index, bool v);
    // Test hook: the user toggles the line's box (the line becomes the selected one, then
    // OnClickCheck runs).
    void ToggleCheckAsUser(int index);
    TNotifyEvent OnClickCheck;
protected:
    void ItemInserted(int index) override;
};

class TGroupBox : public TWinControl {
    WT_CLASS(TGroupBox, TWinControl)
public:
    explicit TGroupBox(TComponent* owner);
protected:
    void TextChanged() override;
};

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
// scrollPos is where the bar is about to go; the handler may change it.
using TScrollEvent = std::function<void(TObject* sender, TScrollCode scrollCode, int& scrollPos)>;

class TScrollBar : public TWinControl {
    WT_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* owner);
    TScrollBarKind GetKind() const { return FKind; }
    // A new kind turns the bar: width and height are exchanged.
    void SetKind(TScrollBarKind v);
    int GetMin() const { return FMin; }
    void SetMin(int v) { SetParams(FPosition, v, FMax); }
    int GetMax() const { return FMax; }
    void SetMax(int v) { SetParams(FPosition, FMin, v); }
    int GetPosition() const { return FPosition; }
    void SetPosition(int v) { SetParams(v, FMin, FMax); }
    // The thumb's share of the range; 0 is a thumb of the smallest size. A page larger than
    // the range is refused (the value stays).
    int GetPageSize() const { return FPageSize; }
    void SetPageSize(int v);
    // Steps of the arrows and of a click beside the thumb (page keys), 1..32767.
    int GetSmallChange() const { return FSmallChange; }
    void SetSmallChange(int v);
    int GetLargeChange() const { return FLargeChange; }
    void SetLargeChange(int v);
    // The position is kept within min..max; a new position runs OnChange, whether set by
    // code or by the user. EInvalidOperation when max < min or max < the page size.
    void SetParams(int position, int min, int max);

    // A move as the keyboard or mouse makes it: the target from the current position, then
    // OnScroll (which may change it), then the position. scTrack and scPosition go to pos.
    void Scroll(TScrollCode code, int pos = 0);
    // Test hook: a key pressed on the bar, as a virtual-key code (0x21 page up, 0x22 page
    // down, 0x23 end, 0x24 home, 0x25 left, 0x26 up, 0x27 right, 0x28 down).
    void SimulateKey(int virtualKey);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void Change();

private:
    void ShowNative();
    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
};
