#pragma once
// Standard controls: label, edit, button, check box, combo box, group box.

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
