// Gradient settings, their notifications, copying and streaming.
#include "Sources/ReZadozu/Gradient.h"

// Changes end in DoChanged, and a sub-gradient created here reports to its owner's DoChanged, so
// one OnChange handler hears of edits at both levels. The middle colour is a stored value plus a
// separate switch, which SetMidColor and UseMiddleColor set.
TTeeGradientRotateProc TeeGradientRotate = nullptr;

TCustomTeeGradient::TCustomTeeGradient(TNotifyEvent onChange) : OnChange(std::move(onChange)) {}

TCustomTeeGradient::~TCustomTeeGradient() = default;

void TCustomTeeGradient::DeclareProperties(TPropertyTable<TCustomTeeGradient>& t) {
    using G = TCustomTeeGradient;
    t.Int("Angle", &G::FAngle, 0);
    t.Int("Balance", &G::FBalance, 50);
    t.Enum("Direction", &G::FDirection, TGradientDirectionInfo, gdTopBottom);
    t.Color("EndColor", &G::FEndColor, clYellow);
    t.Color("MidColor", &G::FMidColor, clNone).Accessors(&G::GetMidColor, &G::SetMidColor);
    t.Int("RadialX", &G::FRadialX, 0);
    t.Int("RadialY", &G::FRadialY, 0);
    t.Color("StartColor", &G::FStartColor, clWhite);
    t.Unpublished();
    t.Bool("Visible", &G::FVisible, false);
    t.ObjectOnDemand("SubGradient", &G::FSubGradient, &G::GetSubGradient);
    t.Copied("UseMiddle", &G::FUseMiddle);
}

void TCustomTeeGradient::DoChanged() {
    if (OnChange) OnChange(this);
}

void TCustomTeeGradient::SetMidColor(TColor v) {
    // FMidColor is left alone, so UseMiddleColor can later bring the same colour back.
    if (v == clNone) {
        SetProperty(FUseMiddle, false);
        return;
    }
    // Worked out before the fields are written: setting the stored colour again while the switch
    // is off still counts as a change.
    const bool changed = !FUseMiddle || FMidColor != v;
    FUseMiddle = true;
    FMidColor = v;
    if (changed) DoChanged();
}

void TCustomTeeGradient::UseMiddleColor() { SetProperty(FUseMiddle, true); }

TSubGradient* TCustomTeeGradient::GetSubGradient() {
    if (!FSubGradient) FSubGradient = std::make_unique<TSubGradient>([this](TObject*) { DoChanged(); });
    return FSubGradient.get();
}

void TCustomTeeGradient::SetSub(TSubGradient* value) {
    // A null value still creates the sub-gradient, but nothing is copied into it.
    TSubGradient* sub = GetSubGradient();
    if (value && value != sub) sub->Assign(value);
}
