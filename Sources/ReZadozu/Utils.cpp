/*
 * Gives the white pen its starting colour and published properties, and lets a triple of doubles
 * report real changes through OnChange.
 */
#include "Sources/ReZadozu/Utils.h"

#include <utility>

TWhitePen::TWhitePen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) { SetColor(clWhite); }

void TWhitePen::Publish(TPublisher<TWhitePen>& p) {
    p.Color("Color", &TWhitePen::GetColor, &TWhitePen::SetColor, clWhite);
    p.Bool("Visible", &TWhitePen::GetVisible, &TWhitePen::SetVisible, true).Stored(true).NoDefault();
}

void TFloatXYZ::SetValue(double& field, double v) {
    // Setting an equal value ends here, so OnChange hears of real changes only.
    if (field == v) return;
    field = v;
    if (OnChange) OnChange(this);
}

void TFloatXYZ::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TFloatXYZ*>(source)) {
        // The fields are copied directly, not through SetValue, so Assign raises no OnChange.
        FX = s->FX;
        FY = s->FY;
        FZ = s->FZ;
        return;
    }
    TPersistent::Assign(source);
}

void TFloatXYZ::Publish(TPublisher<TFloatXYZ>& p) {
    p.Float("X", &TFloatXYZ::GetX, &TFloatXYZ::SetX).NoDefault();
    p.Float("Y", &TFloatXYZ::GetY, &TFloatXYZ::SetY).NoDefault();
    p.Float("Z", &TFloatXYZ::GetZ, &TFloatXYZ::SetZ).NoDefault();
}
