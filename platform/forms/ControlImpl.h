#pragma once
// Native side of a control, seen only by the forms library's own sources. Qt types are
// forward-declared: this header includes no Qt.

#include <functional>
#include <memory>

#include "platform/forms/Controls.h"

class QWidget;
class QObject;

struct TControlImpl {
    // The control while it is alive; cleared first on destruction so that late native
    // events reach nobody.
    TControl* Control = nullptr;
    // Geometry is set by a native container (tab pages), not by the control.
    bool ManagedGeometry = false;
    // Set between a press and a release of the left button on a passive control.
    bool LeftPressed = false;
    // The widget that stands for the control, and the one its children are placed in
    // (differs for scroll boxes). Owned: deleted with the control.
    QWidget* Widget = nullptr;
    QWidget* Client = nullptr;
    // Interactive widgets (edits, buttons) keep their own mouse handling.
    bool Interactive = false;
    // The control dispatches its own paint (custom controls).
    bool CustomPaint = false;
};

// The widget property that leads from a control's widget back to its impl.
inline constexpr char kControlImplProperty[] = "wtControlImpl";
// The live control of widget or of its nearest ancestor that has one; nullptr when none.
TControl* ControlOfWidget(QWidget* widget);

// Makes the impl of a control over an existing widget (not yet parented).
std::unique_ptr<TControlImpl> MakeControlImpl(QWidget* widget, bool interactive);

// Installs the event bridge that turns native mouse, focus, resize and close events into
// the control's events.
void InstallEventBridge(TControl* control, QObject* target);

// Native key input for a control that draws itself: arrow keys by its dialog code, the rest
// to its key events. True when the event was taken.
class QEvent;
bool HandleNativeKey(TControlImpl* impl, QObject* watched, QEvent* e);

// The focus of a control being disabled (focus, inside window) is kept by the window until the
// control is enabled again, with the keys typed meanwhile; see FocusKeeper.cpp. The moves of
// the focus this makes are no enter or exit of a control (MovingKeptFocus).
void KeepFocusFor(QWidget* window, QWidget* focus);
void GiveKeptFocusBack();
bool MovingKeptFocus();
QWidget* KeptFocusOf(const QWidget* window);

// A disabled container keeps its picture (see TControl::SetEnabled); this lets widget and each
// container around it paint again: once enabled, or when the kept picture would be stale.
void ReleaseKeptPicture(QWidget* widget);

// Runs a piece of application code from the native loop: exceptions go to the application's
// exception display, and destruction requested meanwhile waits until no handler runs.
void RunHandler(const std::function<void()>& fn);

// Paints widget's own look (native) into a picture, lets over draw on a canvas holding that
// picture, and shows the result.
class TCanvas;
class QPainter;
void PaintWithOverlay(QWidget* widget, const std::function<void(QPainter&)>& native,
                      const std::function<void(TCanvas&)>& over);

// The length limit of an edit line (0 or below: the platform's 32767). A change that would pass
// it, typed, pasted or dropped, is refused whole: never cut to the part that fits.
class QLineEdit;
void SetWholeLengthLimit(QLineEdit* edit, int limit);
int WholeLengthLimit(const QLineEdit* edit);

// Shared conversions.
class QColor;
class QFont;
class QString;
QColor ToQColor(TColor c);
QFont ToQFont(const TFont& font);
int ToQCursorShape(TCursor c);  // a Qt::CursorShape
// Sets the widget's cursor, the screen's cursor table giving the program's own numbers.
void ApplyNativeCursor(QWidget* w, TCursor c);
class QCursor;
QCursor NativeCursor(TCursor c);
TShiftState ShiftFromNative(int keyboardModifiers, int mouseButtons);
QString QStr(const String& s);
String StdStr(const QString& s);
