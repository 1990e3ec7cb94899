#pragma once
// Standard controls: label, edit, button, check box, combo box, group box, scroll bar.

#include <functional>

#include "platform/forms/Forms.h"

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
    bool GetDefault() const;
    void SetDefault(bool v);
protected:
    void TextChanged() override;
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
    void Insert(int index, const String& s);
    // EStringListError "List index out of bounds (%d)" outside 0..Count-1.
    void Delete(int index);
    void Clear();
    int IndexOf(const String& s) const;
private:
    TCustomComboBox* FBox;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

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

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
protected:
    explicit TCustomComboBox(TComponent* owner);
    void TextChanged() override;
    virtual void Change();
    virtual void CloseUp();
private:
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
