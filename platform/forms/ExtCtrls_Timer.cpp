#include <QTimer>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

struct TTimer::TImpl {
    QTimer* Timer = nullptr;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FImpl(std::make_unique<TImpl>()) {
    Application->Initialize();
    FImpl->Timer = new QTimer;
    FImpl->Timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FImpl->Timer, &QTimer::timeout, FImpl->Timer, [this] {
        if (!InState(csDestroying)) RunHandler([this] { if (OnTimer) OnTimer(this); });
    });
    Update();
}

TTimer::~TTimer() {
    FImpl->Timer->stop();
    delete FImpl->Timer;
}

void TTimer::Update() {
    // Ticks wait for the loop; whether anyone listens is decided when one arrives.
    if (FEnabled && FInterval > 0) FImpl->Timer->start(static_cast<int>(FInterval > 0x7FFFFFFFu ? 0x7FFFFFFFu : FInterval));
    else FImpl->Timer->stop();
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Update();
}

void TTimer::SetInterval(unsigned v) {
    if (v == FInterval) return;
    FInterval = v;
    Update();
}

bool TTimer::Fire() {
    if (!FEnabled || FInterval == 0) return false;
    // As from the loop: frees asked for meanwhile wait, exceptions go to the display.
    RunHandler([this] { if (OnTimer) OnTimer(this); });
    return true;
}

bool TTimer::IsArmed() const { return FImpl->Timer->isActive(); }

int TTimer::RemainingMs() const { return FImpl->Timer->remainingTime(); }
