#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Units.h"

namespace {
TApplication gApplication;
TScreen gScreen;
QApplication* gOwnedApp = nullptr;

// The toolkit ends the process with exit() from inside event delivery when it loses the
// display. The static teardown that would follow cannot be ordered: the toolkit's own statics
// were made after ours and go first, so our forms would be freed against a dead toolkit, and
// work interrupted on the stack (worker threads included) still uses the unit's state. An exit
// while the toolkit is up therefore ends the process at once with the status asked for; files
// are only ever replaced whole, so nothing is left half written.
void EndWithoutTeardown(int status, void*) {
    if (!gOwnedApp) return;  // Finalize ran: the ordinary teardown is safe
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}
}  // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

struct TApplication::TLoop {
    QEventLoop* Loop = nullptr;
    bool FlushPosted = false;
};

TApplication::TApplication() : TComponent(nullptr), FLoop(std::make_unique<TLoop>()) {}

TApplication::~TApplication() {
    // Static destruction: Qt's own statics may already be gone, so whatever Finalize did not
    // tear down is left to the operating system (gOwnedApp keeps it reachable).
}

void TApplication::Finalize() {
    if (!QCoreApplication::instance()) return;
    FlushDeferred();
    FDeferred.clear();
    FDeferredTokens.clear();
    DestroyComponents();
    FMainForm = nullptr;
    delete gOwnedApp;
    gOwnedApp = nullptr;
    HoldUnitShutDown(false);
}

bool TApplication::Initialized() const { return QCoreApplication::instance() != nullptr; }

void TApplication::Initialize() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char arg0[] = "wavetrellis";
    static char* argv[] = {arg0, nullptr};
    // A write to a lost display (or a closed pipe) must come back as an error the toolkit
    // reports and ends on, not as a signal that kills the program mid-work.
    std::signal(SIGPIPE, SIG_IGN);
    gOwnedApp = new QApplication(argc, argv);
    static const bool exitGuarded = on_exit(EndWithoutTeardown, nullptr) == 0;
    (void)exitGuarded;
    // The units' shut-down would come before the guard above at an exit: it waits as well.
    HoldUnitShutDown(true);
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt adopts the user's locale for the C library; numbers in files stay with '.'.
    std::setlocale(LC_NUMERIC, "C");
    LoadSystemFormatSettings();
}

void TApplication::Run() {
    Initialize();
    if (FMainForm && !FTerminated) FMainForm->Show();
    QEventLoop loop;
    FLoop->Loop = &loop;
    FRunning = true;
    while (!FTerminated) loop.exec();
    FRunning = false;
    FLoop->Loop = nullptr;
    // The session ends: forms released on the way out go first (the loop stopped before it
    // could free them), the rest in reverse order of creation, then a new one may start.
    FlushDeferred();
    FDeferred.clear();
    FDeferredTokens.clear();
    DestroyComponents();
    FMainForm = nullptr;
    FTerminated = false;
}

void TApplication::ProcessMessages() {
    Initialize();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FLoop->Loop) FLoop->Loop->exit(0);
}

void TApplication::Post(std::function<void()> fn) {
    Initialize();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [fn = std::move(fn)] { RunHandler(fn); },
                              Qt::QueuedConnection);
}

void TApplication::DeferDestroy(TControl* c) {
    if (!c) return;
    FDeferred.push_back(c);
    FDeferredTokens.push_back(c->AliveToken());
    if (FHandlerDepth == 0) {
        Initialize();
        if (!FLoop->FlushPosted) {
            FLoop->FlushPosted = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [this] {
                FLoop->FlushPosted = false;
                FlushDeferred();
            }, Qt::QueuedConnection);
        }
    }
}

void TApplication::LeaveHandler() {
    if (--FHandlerDepth == 0 && !FDeferred.empty() && !FLoop->FlushPosted) {
        // Never free from inside the native event that is still being delivered.
        FLoop->FlushPosted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] {
            FLoop->FlushPosted = false;
            FlushDeferred();
        }, Qt::QueuedConnection);
    }
}

void TApplication::FlushDeferred() {
    if (FHandlerDepth > 0) return;  // the outermost handler's return posts us again
    auto items = std::move(FDeferred);
    auto tokens = std::move(FDeferredTokens);
    FDeferred.clear();
    FDeferredTokens.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (tokens[i].expired()) continue;
        if (items[i] == FMainForm) FMainForm = nullptr;
        // Destroy handlers run here, from the loop: their exceptions go to the display.
        RunHandler([c = items[i]] { c->Free(); });
    }
}

void TApplication::HandleException(const std::exception* e) {
    if (dynamic_cast<const EAbort*>(e)) return;
    ShowException(e);
}

void TApplication::ShowException(const std::exception* e) {
    String msg = e ? e->what() : "Unknown exception";
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    String title = Title;
    if (title.empty()) title = std::filesystem::path(ExeName()).stem().string();
    MessageBox(msg, title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
    TMessageBoxRecord rec{caption, text, flags, 0, {}};
    if (!FPresetAnswers.empty()) {
        rec.Answer = FPresetAnswers.front();
        FPresetAnswers.pop_front();
    } else {
        rec.Answer = RunMessageBox(text, caption, flags, &rec.Layout);
    }
    MessageBoxLog.push_back(rec);
    return rec.Answer;
}

String TApplication::ExeName() const {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? String() : p.string();
}

void RunHandler(const std::function<void()>& fn) {
    Application->EnterHandler();
    try {
        fn();
    } catch (const std::exception& e) {
        Application->HandleException(&e);
    } catch (...) {
        const Exception unknown("Unknown exception");
        Application->HandleException(&unknown);
    }
    Application->LeaveHandler();
}

bool PostMessage(TWinControl* target, unsigned msg, intptr_t, intptr_t) {
    if (!target || msg != BM_CLICK) return false;
    std::weak_ptr<int> alive = target->AliveToken();
    Application->Post([alive, target] {
        if (alive.expired() || target->IsDestroying()) return;
        if (!target->EnabledInTree()) return;
        target->Click();
    });
    return true;
}

void TScreen::SetCursor(TCursor v) {
    if (v == FCursor) return;
    const TCursor old = FCursor;
    FCursor = v;
    if (!QGuiApplication::instance()) return;
    const QCursor shape = NativeCursor(v);
    if (old == crDefault) QGuiApplication::setOverrideCursor(shape);
    else if (v == crDefault) QGuiApplication::restoreOverrideCursor();
    else QGuiApplication::changeOverrideCursor(shape);
}

TRect TScreen::DesktopRect() const {
    const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!s) return {};
    const QRect g = s->virtualGeometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

namespace {
// The hint waiting for the application's hint pause to pass.
struct TPendingHint {
    QPointer<QTimer> Timer;
    std::weak_ptr<int> Alive;
    TControl* Control = nullptr;
    QPoint At;
};
TPendingHint gPendingHint;
}  // namespace

void TApplication::ActivateHint(TPoint screenPos) {
    Initialize();
    const QPoint at(screenPos.X, screenPos.Y);
    TControl* control = ControlOfWidget(QApplication::widgetAt(at));
    if (!control || !control->GetShowHint() || control->GetHint().empty()) return;
    auto show = [this](TControl* c, QPoint where) {
        FShownHint = c->GetHint();
        QToolTip::showText(where, QStr(FShownHint), c->Impl()->Widget, {}, FHintHidePause);
    };
    TPendingHint& pending = gPendingHint;
    if (pending.Timer) pending.Timer->stop();
    if (FHintPause <= 0) {
        show(control, at);
        return;
    }
    if (!pending.Timer) {
        pending.Timer = new QTimer(QCoreApplication::instance());
        pending.Timer->setSingleShot(true);
        QObject::connect(pending.Timer, &QTimer::timeout, [show] {
            TPendingHint& p = gPendingHint;
            // The control may have gone, or stopped showing hints, during the pause.
            if (p.Alive.expired() || !p.Control->GetShowHint() || p.Control->GetHint().empty()) return;
            RunHandler([&] { show(p.Control, p.At); });
        });
    }
    pending.Alive = control->AliveToken();
    pending.Control = control;
    pending.At = at;
    pending.Timer->start(FHintPause);
}

void TApplication::CancelHint() {
    if (gPendingHint.Timer) gPendingHint.Timer->stop();
    FShownHint.clear();
    if (QCoreApplication::instance()) QToolTip::hideText();
}

int TScreen::Width() const {
    const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().height() : 0;
}
