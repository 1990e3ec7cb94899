/*
 * Two stacked arrow buttons step an integer position between two limits and mirror it as text in
 * an associated control. A press goes through PressArrow, which takes over the typed text, steps
 * from it, asks a handler and stores the result. SetPosition clamps the value and rewrites the
 * text; the limit setters go through it too, so a changed limit pulls the position along.
 */
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cctype>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ControlImpl.h"

namespace {
std::unique_ptr<TControlImpl> MakeUpDownImpl() {
    auto* w = new QWidget;
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (Qt::ArrowType a : {Qt::UpArrow, Qt::DownArrow}) {
        auto* b = new QToolButton(w);
        b->setArrowType(a);
        // The constructor tells the two buttons apart by these names.
        b->setObjectName(a == Qt::UpArrow ? "up" : "down");
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A button held down keeps emitting clicked, and each click runs PressArrow in full.
        b->setAutoRepeat(true);
        box->addWidget(b);
    }
    return MakeControlImpl(w, true);
}
}  // namespace

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner, MakeUpDownImpl()) {
    SetBounds(0, 0, 17, 21);
    for (QToolButton* b : Impl()->Widget->findChildren<QToolButton*>()) {
        const TUpDownDirection d = b->objectName() == "up" ? updUp : updDown;
        QObject::connect(b, &QToolButton::clicked, b, [this, d] {
            if (Impl() && Impl()->Control) RunHandler([this, d] { PressArrow(d); });
        });
    }
}

void TUpDown::PressArrow(TUpDownDirection direction) {
    if (direction == updNone || !EnabledInTree()) return;
    ReadAssociate();
    const int delta = direction == updUp ? Increment : -Increment;
    // The proposed position is not limited: at a limit the handler still hears the press.
    const int64_t proposed = static_cast<int64_t>(FPosition) + delta;
    int newValue = static_cast<int>(std::clamp<int64_t>(proposed, INT32_MIN, INT32_MAX));
    // With limits 0 to 10 and Increment 3, a press up at 9 proposes 12 and lands on 0: the excess
    // is not carried over.
    if (Wrap) {
        if (newValue > FMax) newValue = FMin;
        else if (newValue < FMin) newValue = FMax;
    }
    bool allow = true;
    if (OnChangingEx) OnChangingEx(this, allow, newValue, direction);
    // A refusal keeps the position ReadAssociate took from the text and skips the click events.
    if (!allow) return;
    // Without Wrap the limit applies here: at 10 of 0 to 10 the handler hears 11, the position
    // stays 10 and the click events still run.
    SetPosition(newValue);
    if (OnClickButton) OnClickButton(this, direction == updUp ? btNext : btPrev);
    Click();
}

void TUpDown::SetPosition(int v) {
    // The limits may be set in either order, and std::clamp needs the lower one first.
    const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    FPosition = std::clamp(v, lo, hi);
    ShowInAssociate();
}

void TUpDown::SetMin(int v) {
    FMin = v;
    SetPosition(FPosition);
}

void TUpDown::SetMax(int v) {
    FMax = v;
    SetPosition(FPosition);
}

void TUpDown::SetAssociate(TWinControl* v) {
    FAssociate = v;
    if (v) {
        v->FreeNotification(this);
        ShowInAssociate();
    }
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Otherwise FAssociate would go on pointing at a freed control.
    if (operation == opRemove && component == FAssociate) FAssociate = nullptr;
}

void TUpDown::ReadAssociate() {
    // A number typed into the edit is where the arrows go on from, taken to the nearest
    // position the control allows; other text is ignored.
    if (!FAssociate || FAssociate->IsDestroying()) return;
    const String text = Trim(FAssociate->GetText());
    int typed = 0;
    if (TryStrToInt(text, typed)) {
        FPosition = std::clamp(typed, std::min(FMin, FMax), std::max(FMin, FMax));
        return;
    }
    // A whole number beyond the integer range is past one limit or the other.
    const bool digits = text.size() > 1 && (text[0] == '-' || text[0] == '+' || std::isdigit(static_cast<unsigned char>(text[0]))) &&
                        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits) FPosition = text[0] == '-' ? std::min(FMin, FMax) : std::max(FMin, FMax);
}

void TUpDown::ShowInAssociate() {
    if (FAssociate && !FAssociate->IsDestroying()) FAssociate->SetText(IntToStr(FPosition));
}
