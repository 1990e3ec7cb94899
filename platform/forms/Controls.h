#pragma once
// Controls over native widgets: position, alignment, anchors, visibility, enabling, text,
// font, colour, cursor, popup menu and the mouse/focus events.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"

class TWinControl;
class TPopupMenu;
class TBitmap;
struct TControlImpl;

// The frame of a window (bsNone: none at all) or of a control that draws one.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Laid out in this order by the parent: top, bottom, left, right, then client.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
struct TAnchors {
    uint8_t Bits = (1u << akLeft) | (1u << akTop);
    TAnchors() = default;
    TAnchors(std::initializer_list<TAnchorKind> l) : Bits(0) { for (auto a : l) Include(a); }
    bool Contains(TAnchorKind a) const { return (Bits >> a) & 1; }
    void Include(TAnchorKind a) { Bits = static_cast<uint8_t>(Bits | (1u << a)); }
    void Exclude(TAnchorKind a) { Bits = static_cast<uint8_t>(Bits & ~(1u << a)); }
    friend bool operator==(const TAnchors&, const TAnchors&) = default;
};

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Native mouse input a test can send through the same path as the window system's.
// nmkContextMenu is the window system's context-menu request of a right-button press.
enum TNativeMouseKind { nmkDown, nmkUp, nmkMove, nmkDoubleClick, nmkLeave, nmkWheel, nmkContextMenu };

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
struct TShiftState {
    uint8_t Bits = 0;
    TShiftState() = default;
    TShiftState(std::initializer_list<TShiftStateFlag> l) { for (auto s : l) Include(s); }
    bool Contains(TShiftStateFlag s) const { return (Bits >> s) & 1; }
    void Include(TShiftStateFlag s) { Bits = static_cast<uint8_t>(Bits | (1u << s)); }
    void Exclude(TShiftStateFlag s) { Bits = static_cast<uint8_t>(Bits & ~(1u << s)); }
    TShiftState& operator<<(TShiftStateFlag s) { Include(s); return *this; }
    bool Empty() const { return Bits == 0; }
    friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

// Virtual key codes of the keys controls see.
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                   VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                   VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                   VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70;
// What a control asks of the keyboard (its answer to the dialog-code query). Without
// DLGC_WANTARROWS the arrow keys move the focus among the parent's controls instead.
constexpr int DLGC_WANTARROWS = 0x0001;
constexpr int DLGC_WANTTAB = 0x0002;
constexpr int DLGC_WANTALLKEYS = 0x0004;
constexpr int DLGC_WANTCHARS = 0x0080;

using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent = std::function<void(TObject* sender, TShiftState shift, int wheelDelta,
                                            TPoint mousePos, bool& handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* sender, TShiftState shift, TPoint mousePos, bool& handled)>;

class TControl : public TComponent {
    WT_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    // Frees the children and leaves the parent while the whole object is alive.
    void BeforeDestruction() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Expires when the control goes; lets queued work (posted messages) skip dead targets.
    std::weak_ptr<int> AliveToken() const { return FAlive; }
    bool IsDestroying() const { return InState(csDestroying); }

    TWinControl* GetParent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int GetLeft() const { return FLeft; }
    int GetTop() const { return FTop; }
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    // Negative sizes are stored as 0. An aligned control is laid out again by its parent.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign v);
    TAnchors GetAnchors() const { return FAnchors; }
    void SetAnchors(TAnchors v) { FAnchors = v; }

    bool GetVisible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent.
    bool Showing() const;
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool v) { FParentFont = v; if (v) CopyParentFont(); }
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);
    // Enabled here and in every parent: a disabled parent blocks its children.
    bool EnabledInTree() const;

    // Caption and Text are the same string, as on the platform.
    String GetCaption() const { return GetText(); }
    void SetCaption(const String& v) { SetText(v); }
    virtual String GetText() const { return FText; }
    virtual void SetText(const String& v);

    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* v) { FFont->Assign(v); }
    TColor GetColor() const { return FColor; }
    virtual void SetColor(TColor v);
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor v);
    TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* v);
    String GetHint() const { return FHint; }
    void SetHint(const String& v);
    // The window system shows Hint when the mouse rests on the control only while this is on.
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool v);

    void BringToFront();
    // Coalesced repaint on the next pass of the loop; Repaint/Update paint at once.
    virtual void Invalidate();
    virtual void Repaint();
    void Update() { Repaint(); }
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    // Runs OnClick as a user's click would.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnResize;

    // Test hooks: what the control shows right now (a new bitmap of its size), and native
    // mouse input delivered as the window system would (x, y in client coordinates; for
    // nmkWheel, button is ignored and wheelDelta is the angle in eighths of a degree).
    std::unique_ptr<TBitmap> GrabImage() const;
    // What its window shows of it now (a control can keep an older picture; see SetEnabled).
    std::unique_ptr<TBitmap> ShownImage() const;
    void SimulateMouse(TNativeMouseKind kind, TMouseButton button, TShiftState shift, int x, int y,
                       int wheelDelta = 0);

    // Native side; only the forms library's own sources look inside.
    TControlImpl* Impl() const { return FImpl.get(); }

    // Dispatch entries used by the native event bridge (not for application code).
    void DispatchMouseDown(TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); }
    void DispatchMouseUp(TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); }
    void DispatchMouseMove(TShiftState s, int x, int y) { MouseMove(s, x, y); }
    void DispatchDblClick() { DblClick(); }
    void DispatchMouseLeave() { MouseLeave(); }
    bool DispatchMouseWheel(TShiftState s, int delta, TPoint p) { return DoMouseWheel(s, delta, p); }
    void DispatchNativeResize(int width, int height);
    void DispatchContextPopup(int screenX, int screenY);
    // Whether the popup menu waits for the release of the right button (after MouseUp) instead
    // of opening on the window system's request at the press.
    virtual bool PopupOnRelease() const { return false; }
    void DispatchNativeMove(int left, int top);
    // Window-level requests; only forms act on them.
    virtual bool DispatchNativeClose() { return false; }
    virtual void DispatchNativeActivate() {}

protected:
    // Descendants create their widget and hand it over through the impl.
    TControl(TComponent* owner, std::unique_ptr<TControlImpl> impl);
    // The colour a field control (edit, memo, list, combo) starts with: its own, not the one
    // its form spreads to its children; grey again while disabled, as the platform draws it.
    void InitFieldColor(TColor v);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void DblClick();
    virtual void MouseLeave();
    // OnMouseWheel; when that leaves the wheel unhandled, one DoMouseWheelDown or
    // DoMouseWheelUp per notch of 120 turned (parts of a notch add up across calls).
    virtual bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
    // Asked before the popup menu opens (mousePos in client coordinates); a descendant that
    // sets handled keeps the menu closed.
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void Resize();
    virtual void FontChanged();
    // Size of the content, for controls that size themselves.
    virtual void AdjustSize() {}
    // The text changed; descendants push it to their widget.
    virtual void TextChanged() {}
    void ApplyGeometry();
    // Detaches from the parent and drops the widget; called first by destructors.
    void DestroyNative();

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    String FText;

private:
    friend class TWinControl;
    std::unique_ptr<TControlImpl> FImpl;
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;
    void CopyParentFont();
    TColor FColor = clBtnFace;
    bool FColorSet = false;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    String FHint;
    bool FShowHint = false;
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    int FWheelAccumulator = 0;
};

// A control that can hold child controls and take the keyboard focus.
class TWinControl : public TControl {
    WT_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    int ClientWidth() const override;
    int ClientHeight() const override;

    // Lays out the aligned children (top, bottom, left, right, client) and moves the
    // anchored ones after a size change.
    // The control named (whose alignment, size or visibility just changed) goes first among
    // controls at the same position, as on the platform.
    void Realign(TControl* changed = nullptr);
    void DisableAlign() { ++FAlignLock; }
    void EnableAlign();

    void SetFocus();
    bool Focused() const;
    bool CanFocus() const { return EnabledInTree() && Showing(); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void DispatchEnter() { DoEnter(); }
    void DispatchExit() { DoExit(); }

    // --- keyboard ---------------------------------------------------------------------
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // The dialog-code query: DLGC_* flags of the keys the control handles itself.
    virtual int GetDlgCode() const { return 0; }
    // Native key input; false when the key was not the control's (an arrow it did not ask for
    // moves the focus instead).
    bool DispatchKeyDown(uint16_t key, TShiftState shift);
    void DispatchKeyUp(uint16_t key, TShiftState shift);
    // Test hook: a key press and release sent through the window system's path to the
    // focused control inside this one (or to this one).
    void SimulateKey(uint16_t key, TShiftState shift = {});

    // --- window region ----------------------------------------------------------------
    // Only the region's pixels (client coordinates) belong to the window; nullptr gives the
    // whole rectangle back. A copy is kept.
    void SetWindowRgn(const TRegion* rgn, bool redraw = true);
    // False (and out emptied) when the window has no region.
    bool GetWindowRgn(TRegion& out) const;

protected:
    TWinControl(TComponent* owner, std::unique_ptr<TControlImpl> impl);
    virtual void DoEnter();
    virtual void DoExit();
    // Run OnKeyDown / OnKeyUp; a handler may set key to 0 to consume it.
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    // The area children are laid out in, in client coordinates.
    virtual TRect AlignArea() const { return ClientRect(); }
    // A child moved or changed size.
    virtual void ChildBoundsChanged(TControl*) {}
    void DestroyChildren();
    void BeforeDestruction() override;

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> FControls;
    int FAlignLock = 0;
    bool FAligning = false;
    int FLastClientW = -1, FLastClientH = -1;
};

// A control without a native window on the platform (labels, images); here it has one too.
class TGraphicControl : public TControl {
    WT_CLASS(TGraphicControl, TControl)
public:
    using TControl::TControl;
};
