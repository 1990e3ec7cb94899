#pragma once
// Panel, image, timer, colour box, radio group and splitter.

#include <memory>

#include "platform/forms/CustomControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

class TCanvas;

class TPanel : public TWinControl {
    WT_CLASS(TPanel, TWinControl)
public:
    explicit TPanel(TComponent* owner);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    // Draws the caption centred (or as aligned) on the panel.
    void PaintCaption(void* painter) const;
protected:
    void TextChanged() override;
private:
    TBevelCut FBevelOuter = bvRaised;
    TAlignment FAlignment = taCenter;
};

// Shows a picture; with AutoSize the control takes the picture's size.
class TImage : public TGraphicControl {
    WT_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* v) { FPicture->Assign(v); }
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool v);
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool v);
    // The picture as a bitmap (made when the picture holds another kind), drawable in place.
    TCanvas* Canvas();
    // Native side: the picture converted for display (rebuilt after every change).
    void PictureChanged();
protected:
    void AdjustSize() override;
    // What the control shows; nullptr shows the picture as it is. Descendants that change the
    // picture's look (filters) return their own bitmap.
    virtual std::unique_ptr<TBitmap> DisplayBitmap() const { return nullptr; }
private:
    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
    bool FRefreshPosted = false;
};

// Runs OnTimer every Interval milliseconds while enabled and the loop runs.
class TTimer : public TComponent {
    WT_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    bool GetEnabled() const { return FEnabled; }
    // Enabling a timer that is already enabled changes nothing: it is not restarted.
    void SetEnabled(bool v);
    unsigned GetInterval() const { return FInterval; }
    // A new interval restarts a running timer; 0 stops it.
    void SetInterval(unsigned v);
    TNotifyEvent OnTimer;
    // Test hook: delivers one tick now, as the loop would (only while enabled). True if it ran.
    bool Fire();
    // Whether a tick is pending in the native loop.
    bool IsArmed() const;
    // Milliseconds until the pending tick (0 when overdue), -1 when none is pending.
    int RemainingMs() const;
private:
    void Update();
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    bool FEnabled = true;
    unsigned FInterval = 1000;
};

enum TColorBoxStyleItem { cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone,
                          cbIncludeDefault, cbCustomColor, cbPrettyNames };

// A combo box of colours; starts with the sixteen standard colours in the platform's order.
class TColorBox : public TCustomComboBox {
    WT_CLASS(TColorBox, TCustomComboBox)
public:
    explicit TColorBox(TComponent* owner);
    TColor GetSelected() const;
    // Selects the entry of the colour; a colour not in the list selects nothing.
    void SetSelected(TColor c);
    TColor Colors(int index) const;
    void AddColor(const String& name, TColor c);
};

class TStringList;

// A framed group of radio buttons, one per item, laid out in Columns columns (filled column
// by column). ItemIndex -1 checks none.
class TRadioGroup : public TWinControl {
    WT_CLASS(TRadioGroup, TWinControl)
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    // Changing the items rebuilds the buttons; the index stays when it is still in range.
    TStringList* Items() const { return FItems.get(); }
    int GetItemIndex() const { return FItemIndex; }
    // Values outside the items become -1. A change runs OnClick (as on the platform).
    void SetItemIndex(int v);
    int GetColumns() const { return FColumns; }
    void SetColumns(int v);  // at least 1
    // Test hook: the user clicks the button of the item.
    void ClickItemAsUser(int index);
protected:
    void TextChanged() override;
    void Resize() override;
private:
    friend struct TRadioGroupBridge;
    void Rebuild();
    void ArrangeButtons();
    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FSyncing = false;
};

// A bar between an aligned control and the rest: dragging it resizes the control before it
// (above for alTop, left of it for alLeft; below or right for alBottom, alRight), which keeps
// at least MinSize pixels.
class TSplitter : public TGraphicControl {
    WT_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* owner);
    int MinSize = 30;
    TNotifyEvent OnMoved;
protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
private:
    TControl* FindControl() const;
    bool FDragging = false;
    TPoint FDownAt{};
};
