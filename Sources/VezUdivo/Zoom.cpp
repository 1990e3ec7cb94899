// The zoom settings with their lazily made pen and brush.
#include "Sources/VezUdivo/PanelExtended.h"

TTeeZoomBrush::TTeeZoomBrush(TNotifyEvent onChange) : TChartBrush(std::move(onChange)) {
    SetColor(clWhite);
    SetStyle(bsClear);
}

void TTeeZoomBrush::Publish(TPublisher<TTeeZoomBrush>& p) {
    p.Color("Color", &TTeeZoomBrush::GetColor, &TTeeZoomBrush::SetColor, clWhite);
    p.Enum("Style", &TTeeZoomBrush::GetStyle, &TTeeZoomBrush::SetStyle, TBrushStyleInfo, bsClear);
}

TTeeZoomPen::TTeeZoomPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) { SetColor(clWhite); }

void TTeeZoomPen::Publish(TPublisher<TTeeZoomPen>& p) {
    p.Color("Color", &TTeeZoomPen::GetColor, &TTeeZoomPen::SetColor, clWhite);
}

TTeeZoom::TTeeZoom() = default;
TTeeZoom::~TTeeZoom() = default;

void TTeeZoom::Publish(TPublisher<TTeeZoom>& p) {
    p.Bool("Allow", &TTeeZoom::Allow, true);
    p.Bool("Animated", &TTeeZoom::Animated, false);
    p.Int("AnimatedSteps", &TTeeZoom::AnimatedSteps, 8);
    p.Object("Brush", &TTeeZoom::GetBrush).Stored<TTeeZoom>(&TTeeZoom::HasBrush);
    p.Enum("Direction", &TTeeZoom::Direction, &TTeeZoom::Direction, TTeeZoomDirectionInfo, tzdBoth);
    p.Set("KeyShift", [](TTeeZoom* z) { return z->KeyShift.Bits; }, [](TTeeZoom* z, uint8_t v) { z->KeyShift.Bits = v; },
          TeeShiftStateInfo, 0);
    p.Int("MinimumPixels", &TTeeZoom::MinimumPixels, 16);
    p.Enum("MouseButton", &TTeeZoom::MouseButton, &TTeeZoom::MouseButton, TeeMouseButtonInfo, mbLeft);
    p.Object("Pen", &TTeeZoom::GetPen).Stored<TTeeZoom>(&TTeeZoom::HasPen);
    p.Bool("UpLeftZooms", &TTeeZoom::UpLeftZooms, false);
}

void TTeeZoom::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TTeeZoom*>(source);
    if (!other) {
        TZoomPanning::Assign(source);
        return;
    }
    Allow = other->Allow;
    Animated = other->Animated;
    AnimatedSteps = other->AnimatedSteps;
    SetBrush(other->FBrush.get());
    Direction = other->Direction;
    KeyShift = other->KeyShift;
    MouseButton = other->MouseButton;
    SetPen(other->FPen.get());
}

TTeeZoomBrush* TTeeZoom::GetBrush() {
    if (!FBrush) FBrush = std::make_unique<TTeeZoomBrush>();
    return FBrush.get();
}

void TTeeZoom::SetBrush(TTeeZoomBrush* value) {
    if (!value) FBrush.reset();
    else GetBrush()->Assign(value);
}

TTeeZoomPen* TTeeZoom::GetPen() {
    if (!FPen) FPen = std::make_unique<TTeeZoomPen>();
    return FPen.get();
}

void TTeeZoom::SetPen(TTeeZoomPen* value) {
    if (!value) FPen.reset();
    else GetPen()->Assign(value);
}
