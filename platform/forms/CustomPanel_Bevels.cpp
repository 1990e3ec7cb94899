#include "platform/forms/CustomControl.h"

const TEnumInfo TBevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

void TCustomPanel::Publish(TPublisher<TCustomPanel>& p) {
    p.Enum("BevelInner", &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner, TBevelCutInfo, bvNone);
    p.Enum("BevelOuter", &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter, TBevelCutInfo, bvRaised);
    p.Int("BevelWidth", &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth, 1);
    p.Int("BorderWidth", &TCustomPanel::GetBorderWidth, &TCustomPanel::SetBorderWidth, 0);
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
    if (v == FBevelInner) return;
    FBevelInner = v;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
    if (v == FBevelOuter) return;
    FBevelOuter = v;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int v) {
    v = std::max(1, v);
    if (v == FBevelWidth) return;
    FBevelWidth = v;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int v) {
    v = std::max(0, v);
    if (v == FBorderWidth) return;
    FBorderWidth = v;
    Invalidate();
}
