#pragma once
// Up-down arrows, page control with tab sheets, progress bar.

#include <functional>

#include "platform/forms/StdCtrls.h"

enum TUpDownDirection { updNone, updUp, updDown };
enum TUDBtnType { btNext, btPrev };
using TUDChangingEventEx = std::function<void(TObject* sender, bool& allowChange, int newValue,
                                              TUpDownDirection direction)>;
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

class TUpDown : public TWinControl {
    WT_CLASS(TUpDown, TWinControl)
public:
    explicit TUpDown(TComponent* owner);
    int GetPosition() const { return FPosition; }
    // Clamped to Min..Max; shown in the associated edit.
    void SetPosition(int v);
    int GetMin() const { return FMin; }
    void SetMin(int v);
    int GetMax() const { return FMax; }
    void SetMax(int v);
    int Increment = 1;
    bool Wrap = false;
    // The edit whose text follows the position (none by default).
    TWinControl* GetAssociate() const { return FAssociate; }
    void SetAssociate(TWinControl* v);
    void Notification(TComponent* component, TOperation operation) override;

    // Presses an arrow as the user does: the position starts from a number typed into the
    // associated edit (within the limits), OnChangingEx may refuse, then the position moves
    // (stopping at the limits) and OnClick runs.
    void PressArrow(TUpDownDirection direction);

    TUDChangingEventEx OnChangingEx;
    TUDClickEvent OnClickButton;
    TNotifyEvent OnChanging;

private:
    void ReadAssociate();
    void ShowInAssociate();
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
    TWinControl* FAssociate = nullptr;
};

class TPageControl;

class TTabSheet : public TWinControl {
    WT_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner);
    TPageControl* GetPageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* v);
    int PageIndex() const;
    // Whether the page's tab is offered; a page without its tab cannot be chosen.
    bool GetTabVisible() const { return FTabVisible; }
    void SetTabVisible(bool v);
    void SetParent(TWinControl* parent) override;
    void BeforeDestruction() override;
protected:
    void TextChanged() override;
private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
};

class TPageControl : public TWinControl {
    WT_CLASS(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* GetActivePage() const;
    // Changing the page by code does not run OnChange; only the user's choice does.
    void SetActivePage(TTabSheet* page);
    int GetActivePageIndex() const;
    void SetActivePageIndex(int v);
    // Selects a page as the user does (OnChanging may refuse; OnChange runs).
    void SelectPageAsUser(int index);

    TNotifyEvent OnChange;
    std::function<void(TObject* sender, bool& allowChange)> OnChanging;

protected:
    virtual void Change();

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    std::vector<TTabSheet*> FPages;
    bool FSettingPage = false;
    int FLastIndex = -1;
};

class TProgressBar : public TWinControl {
    WT_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);
    int GetPosition() const { return FPosition; }
    // Values beyond Min..Max are kept within them.
    void SetPosition(int v);
    int GetMin() const { return FMin; }
    void SetMin(int v);
    int GetMax() const { return FMax; }
    void SetMax(int v);
private:
    void Apply();
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
};
