// The zoom settings with their lazily made pen and brush.
#include "Sources/VezUdivo/PanelExtended.h"

// The change handler is handed straight to the base brush; this class keeps nothing of it.
TTeeZoomBrush::TTeeZoomBrush(TNotifyEvent onChange) : TChartBrush(std::move(onChange)) {}

void TTeeZoomBrush::DeclareProperties(TPropertyTable<TTeeZoomBrush>& t) {
    // A zoom brush starts white and clear, so it fills nothing until a style is chosen.
    t.Publish("Color", clWhite);
    t.Publish("Style", bsClear);
}

TTeeZoomPen::TTeeZoomPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {}

void TTeeZoomPen::DeclareProperties(TPropertyTable<TTeeZoomPen>& t) { t.Publish("Color", clWhite); }

TTeeZoom::TTeeZoom() = default;
TTeeZoom::~TTeeZoom() = default;

void TTeeZoom::DeclareProperties(TPropertyTable<TTeeZoom>& t) {
    using Z = TTeeZoom;
    t.Bool("Allow", &Z::Allow, true);
    t.Bool("Animated", &Z::Animated, false);
    t.Int("AnimatedSteps", &Z::AnimatedSteps, 8);
    t.ObjectOnDemand("Brush", &Z::FBrush, &Z::GetBrush);
    t.Enum("Direction", &Z::Direction, TTeeZoomDirectionInfo, tzdBoth);
    t.Set("KeyShift", &Z::KeyShift, TeeShiftStateInfo, 0);
    // NotCopied leaves the target's own MinimumPixels in place when one zoom is assigned to
    // another; UpLeftZooms is treated alike.
    t.Int("MinimumPixels", &Z::MinimumPixels, 16).NotCopied();
    t.Enum("MouseButton", &Z::MouseButton, TeeMouseButtonInfo, mbLeft);
    t.ObjectOnDemand("Pen", &Z::FPen, &Z::GetPen);
    t.Bool("UpLeftZooms", &Z::UpLeftZooms, false).NotCopied();
}

TTeeZoomBrush* TTeeZoom::GetBrush() {
    // The brush is made on first request and without a change handler, so later edits to it notify
    // nobody.
    if (!FBrush) FBrush = std::make_unique<TTeeZoomBrush>();
    return FBrush.get();
}

void TTeeZoom::SetBrush(TTeeZoomBrush* value) {
    // Null destroys the brush, leaving pointers from an earlier GetBrush dangling; the next
    // GetBrush makes one with default settings.
    if (!value) FBrush.reset();
    else GetBrush()->Assign(value);
}

TTeeZoomPen* TTeeZoom::GetPen() {
    if (!FPen) FPen = std::make_unique<TTeeZoomPen>();
    return FPen.get();
}

void TTeeZoom::SetPen(TTeeZoomPen* value) {
    // Another pen is copied into this zoom's own; the caller keeps ownership of value.
    if (!value) FPen.reset();
    else GetPen()->Assign(value);
}
