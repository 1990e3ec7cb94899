#pragma once
// Forms, the application object with its message loop, the screen cursor and posted messages.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Dialogs.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7;

class TForm : public TWinControl {
    WT_CLASS(TForm, TWinControl)
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Fires OnCreate; Application->CreateForm calls it once the object is complete. Code that
    // makes a form with new calls it itself (a constructor cannot reach the derived parts).
    virtual void AfterConstruction();
    // Fires OnDestroy while the whole form is alive (Free and the application call it).
    void BeforeDestruction() override;

    void SetVisible(bool v) override;
    void SetBounds(int left, int top, int width, int height) override;
    TPosition GetPosition() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }
    TWindowState GetWindowState() const { return FWindowState; }
    void SetWindowState(TWindowState v);
    void SetClientWidth(int v) { SetWidth(v); }
    void SetClientHeight(int v) { SetHeight(v); }
    // The smallest size the window takes, from the program and from the user's dragging
    // (0: no limit).
    void SetMinSize(int width, int height);

    // Asks OnCloseQuery; when allowed, runs OnClose and hides the form, or ends the
    // application when this is its main form. The form itself is never freed here.
    void Close();
    bool CloseQuery();
    // Frees the form once no handler is running any more.
    void Release();
    // Shows the form and runs a nested loop until ModalResult is set or the form closes.
    TModalResult ShowModal();
    TModalResult ModalResult = mrNone;
    // The form's OnKeyDown and OnKeyUp hear every key before the focused control does.
    bool KeyPreview = false;
    // bsNone: a window without frame or title bar.
    TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    // Return and Escape that no control took: Return clicks the focused button, else the
    // default one; Escape the cancel button (only visible, enabled buttons). True when one ran.
    bool DialogKey(uint16_t key);
    // The form a control is on, nullptr when none.
    static TForm* Of(TControl* control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    bool DispatchNativeClose() override;
    void DispatchNativeActivate() override;

protected:
    void TextChanged() override;
    virtual void DoShow();
    // With KeyPreview, OnKeyDown (OnKeyUp) ran already.
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyUp(uint16_t& key, TShiftState shift) override;

private:
    void PlaceOnScreen();
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormBorderStyle FBorderStyle = bsSizeable;
    int FMinWidth = 0, FMinHeight = 0;
    bool FCreated = false;
    bool FShownOnce = false;
    bool FModal = false;
};

// A control holding children in a scrollable area; the area grows to cover every child.
class TScrollBox : public TWinControl {
    WT_CLASS(TScrollBox, TWinControl)
public:
    explicit TScrollBox(TComponent* owner);
    int ClientWidth() const override;
    int ClientHeight() const override;
    // Makes the scrollable area cover the children again (called after they move or grow).
    void UpdateScrollRange();
protected:
    TRect AlignArea() const override;
    void ChildBoundsChanged(TControl*) override { UpdateScrollRange(); }
};

// Answers of MessageBox.
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
// Flags of MessageBox: buttons in the low nibble, icon in the next.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
              MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40;

class TApplication : public TComponent {
    WT_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

    // Starts the native application (once). LC_NUMERIC is set back to "C" afterwards and the
    // user's number and date conventions are read into FormatSettings().
    void Initialize();
    // Frees the forms and the toolkit; call before the process exits (after Run).
    void Finalize();
    bool Initialized() const;

    // Makes a form owned by the application; the first one becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        Initialize();
        reference = new T(this);
        if (!FMainForm) FMainForm = reference;
        reference->AfterConstruction();
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the message loop until Terminate. Afterwards the forms are
    // freed and the application is ready for a new main form.
    void Run();
    // One pass over the pending events; may be called from inside handlers.
    void ProcessMessages();
    // Ends Run once the handler that asked has returned.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handlers currently on the stack (0 while the loop waits).
    int HandlerDepth() const { return FHandlerDepth; }

    void HandleException(const std::exception* e);
    // A message box with the exception's message (a full stop added when missing).
    void ShowException(const std::exception* e);
    int MessageBox(const String& text, const String& caption, int flags = MB_OK);

    // Full path of the running program.
    String ExeName() const;
    String Title;

    // Test hooks: answers taken, in order, by the next message boxes instead of asking the
    // user; every box shown or answered is logged as caption and text, a box laid out for the
    // screen (not answered by a preset) with its layout as well.
    void PresetMessageBoxAnswer(int id) { FPresetAnswers.push_back(id); }
    struct TMessageBoxRecord {
        String Caption;
        String Text;
        int Flags = 0;
        int Answer = 0;
        TMessageBoxLayout Layout;
    };
    std::vector<TMessageBoxRecord> MessageBoxLog;

    // --- hints, shared by every control of the application ---------------------------
    // Milliseconds the mouse rests before a hint shows, and the hint stays shown.
    int GetHintPause() const { return FHintPause; }
    void SetHintPause(int v) { FHintPause = v; }
    int GetHintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int v) { FHintHidePause = v; }
    // Shows the hint of the control under the screen point, when it shows hints and has one,
    // once the hint pause has passed (at once when it is 0 or less), for the hide pause.
    void ActivateHint(TPoint screenPos);
    // Hides the hint shown, and drops one still waiting for the pause.
    void CancelHint();
    // Test hook: the text of the hint shown now ("" when none).
    const String& ShownHint() const { return FShownHint; }

    // Runs fn from the loop after the current handlers (the posted-message queue).
    void Post(std::function<void()> fn);
    // Frees the component once no handler runs (at once when none does).
    void DeferDestroy(TControl* c);

    // A form going away is no longer the main form.
    void FormDestroyed(TForm* f) { if (FMainForm == f) FMainForm = nullptr; }
    // Used by the native bridge around every handler it runs.
    void EnterHandler() { ++FHandlerDepth; }
    void LeaveHandler();

private:
    void FlushDeferred();
    TForm* FMainForm = nullptr;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    String FShownHint;
    bool FTerminated = false;
    bool FRunning = false;
    int FHandlerDepth = 0;
    std::deque<int> FPresetAnswers;
    std::vector<std::weak_ptr<int>> FDeferredTokens;
    std::vector<TControl*> FDeferred;
    struct TLoop;
    std::unique_ptr<TLoop> FLoop;
};

extern TApplication* Application;

class TScreen : public TObject {
    WT_CLASS(TScreen, TObject)
public:
    // crDefault gives the controls back their own cursors; any other value overrides them all.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor v);
    int Width() const;
    int Height() const;
    // The area of all monitors together, in screen coordinates.
    TRect DesktopRect() const;
    // The cursor table: the program's own cursors by number (crDefault and the built-in
    // negative numbers keep their shapes). Setting nullptr removes an entry; a control takes
    // the picture when its Cursor is set to the number.
    HCURSOR GetCursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR cursor);
    // Logical pixels per inch of the screen (the platform's text scale).
    int PixelsPerInch() const;
private:
    TCursor FCursor = crDefault;
    std::map<TCursor, HCURSOR> FCursors;
};

extern TScreen* Screen;

// Posted messages: the message runs later from the loop. BM_CLICK on a button clicks it
// unless the button or one of its parents is disabled by then, or it no longer exists.
constexpr unsigned BM_CLICK = 0x00F5;
bool PostMessage(TWinControl* target, unsigned msg, intptr_t wParam = 0, intptr_t lParam = 0);
