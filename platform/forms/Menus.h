#pragma once
// Popup menus and their items. A caption of "-" makes a separator.

#include <vector>

#include "platform/classes/Component.h"

struct TMenuImpl;
class TPopupMenu;

class TMenuItem : public TComponent {
    WT_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    void BeforeDestruction() override;

    String GetCaption() const { return FCaption; }
    void SetCaption(const String& v);
    bool IsLine() const { return FCaption == "-"; }
    // What the native menu shows for the item: the caption, nothing for a line.
    String ShownText() const;
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool v);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v);
    // Toggles Checked on every click before OnClick runs.
    bool AutoCheck = false;

    // Sub-items, in order; an item added here is shown in its parent's menu.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* GetParent() const { return FParent; }

    // Runs the item as the user's choice does (nothing when disabled).
    virtual void Click();
    TNotifyEvent OnClick;

    TMenuImpl* Impl() const { return FImpl.get(); }

private:
    friend class TPopupMenu;
    void Rebuild();
    std::unique_ptr<TMenuImpl> FImpl;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
};

class TPopupMenu : public TComponent {
    WT_CLASS(TPopupMenu, TComponent)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // The root item whose sub-items are the menu's entries.
    TMenuItem* Items() const { return FItems; }
    // Runs OnPopup, then shows the menu at the screen point (returns at once).
    virtual void Popup(int x, int y);
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* c) { FPopupComponent = c; }
    // Closes the menu when it is shown.
    void CloseMenu();
    bool IsShown() const;

    TNotifyEvent OnPopup;

private:
    TMenuItem* FItems = nullptr;
    TComponent* FPopupComponent = nullptr;
};
