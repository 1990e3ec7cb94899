// Gradient settings, their notifications, copying and streaming.
#include "Sources/ReZadozu/Gradient.h"

TTeeGradientRotateProc TeeGradientRotate = nullptr;

namespace {
template <class V> bool Change(V& field, V value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

TCustomTeeGradient::TCustomTeeGradient(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}

TCustomTeeGradient::~TCustomTeeGradient() = default;

void TCustomTeeGradient::DoChanged() {
    if (OnChange) OnChange(this);
}

void TCustomTeeGradient::SetAngle(int v) { if (Change(FAngle, v)) DoChanged(); }
void TCustomTeeGradient::SetBalance(int v) { if (Change(FBalance, v)) DoChanged(); }
void TCustomTeeGradient::SetDirection(TGradientDirection v) { if (Change(FDirection, v)) DoChanged(); }
void TCustomTeeGradient::SetEndColor(TColor v) { if (Change(FEndColor, v)) DoChanged(); }
void TCustomTeeGradient::SetRadialX(int v) { if (Change(FRadialX, v)) DoChanged(); }
void TCustomTeeGradient::SetRadialY(int v) { if (Change(FRadialY, v)) DoChanged(); }
void TCustomTeeGradient::SetStartColor(TColor v) { if (Change(FStartColor, v)) DoChanged(); }
void TCustomTeeGradient::SetVisible(bool v) { if (Change(FVisible, v)) DoChanged(); }

void TCustomTeeGradient::SetMidColor(TColor v) {
    if (v == clNone) {
        if (Change(FUseMiddle, false)) DoChanged();
        return;
    }
    // Both change, whichever of them differed.
    const bool middleTurnedOn = Change(FUseMiddle, true);
    const bool colourChanged = Change(FMidColor, v);
    if (middleTurnedOn || colourChanged) DoChanged();
}

void TCustomTeeGradient::UseMiddleColor() { if (Change(FUseMiddle, true)) DoChanged(); }

TSubGradient* TCustomTeeGradient::GetSubGradient() {
    if (!FSubGradient) {
        FSubGradient = std::make_unique<TSubGradient>([this](TObject*) { DoChanged(); });
        FSubGradient->SetTransparency(50);
    }
    return FSubGradient.get();
}

void TCustomTeeGradient::SetSub(TSubGradient* value) {
    TSubGradient* sub = GetSubGradient();
    if (!value || value == sub) return;
    sub->Assign(value);
    sub->SetTransparency(value->GetTransparency());
}

void TCustomTeeGradient::Assign(TPersistent* source) {
    auto* s = dynamic_cast<TCustomTeeGradient*>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    if (s == this) return;
    FAngle = s->FAngle;
    FBalance = s->FBalance;
    FDirection = s->FDirection;
    FEndColor = s->FEndColor;
    FMidColor = s->FMidColor;
    FRadialX = s->FRadialX;
    FRadialY = s->FRadialY;
    FStartColor = s->FStartColor;
    FVisible = s->FVisible;
    FUseMiddle = s->FUseMiddle;
    if (s->FSubGradient) SetSub(s->FSubGradient.get());
    else FSubGradient.reset();
}

template <class T> void TCustomTeeGradient::PublishSettings(TPublisher<T>& p) {
    p.Int("Angle", &T::GetAngle, &T::SetAngle, 0);
    p.Int("Balance", &T::GetBalance, &T::SetBalance, 50);
    p.Enum("Direction", &T::GetDirection, &T::SetDirection, TGradientDirectionInfo, gdTopBottom);
    p.Color("EndColor", &T::GetEndColor, &T::SetEndColor, clYellow);
    p.Color("MidColor", &T::GetMidColor, &T::SetMidColor, clNone);
    p.Int("RadialX", &T::GetRadialX, &T::SetRadialX, 0);
    p.Int("RadialY", &T::GetRadialY, &T::SetRadialY, 0);
    p.Color("StartColor", &T::GetStartColor, &T::SetStartColor, clWhite);
}

void TTeeGradient::Publish(TPublisher<TTeeGradient>& p) {
    PublishSettings(p);
    // Reading the property would create the sub-gradient: a gradient without one writes none.
    p.Object("SubGradient", &TTeeGradient::GetSubGradient, &TTeeGradient::SetSub)
        .Stored<TTeeGradient>([](TTeeGradient* g) { return g->HasSubGradient(); });
    p.Bool("Visible", &TTeeGradient::GetVisible, &TTeeGradient::SetVisible, false);
}

void TSubGradient::SetTransparency(TTeeTransparency v) { if (Change(FTransparency, v)) DoChanged(); }

void TSubGradient::Publish(TPublisher<TSubGradient>& p) {
    PublishSettings(p);
    p.Bool("Visible", &TSubGradient::GetVisible, &TSubGradient::SetVisible, false);
    p.Int("Transparency", &TSubGradient::GetTransparency, &TSubGradient::SetTransparency, 50);
}

void TTeeFontGradient::SetOutline(bool v) { if (Change(FOutline, v)) DoChanged(); }

void TTeeFontGradient::Publish(TPublisher<TTeeFontGradient>& p) {
    p.Bool("Outline", &TTeeFontGradient::GetOutline, &TTeeFontGradient::SetOutline, false);
}
