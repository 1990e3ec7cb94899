// Placing a framed shape by hand.
#include "Sources/Chart/ShapePosition.h"

void TTeeCustomShapePosition::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TTeeCustomShapePosition*>(source)) {
        FCustomPosition = other->FCustomPosition;
        if (FCustomPosition) {
            MoveEdge(ShapeBounds.Left, ShapeBounds.Right, other->GetLeft());
            MoveEdge(ShapeBounds.Top, ShapeBounds.Bottom, other->GetTop());
        }
    }
    TTeeCustomShape::Assign(source);
}

void TTeeCustomShapePosition::SetCustomPosition(bool v) {
    if (FParent) FParent->SetBooleanProperty(FCustomPosition, v);
    else FCustomPosition = v;
}

void TTeeCustomShapePosition::MoveEdge(int& edge, int& farEdge, int v) {
    if (edge == v) return;
    farEdge = ClampToInt(int64_t(farEdge) + (int64_t(v) - edge));
    edge = v;
}

void TTeeCustomShapePosition::SetLeft(int v) {
    SetCustomPosition(true);
    if (ShapeBounds.Left == v) return;
    MoveEdge(ShapeBounds.Left, ShapeBounds.Right, v);
    Repaint();
}

void TTeeCustomShapePosition::SetTop(int v) {
    SetCustomPosition(true);
    if (ShapeBounds.Top == v) return;
    MoveEdge(ShapeBounds.Top, ShapeBounds.Bottom, v);
    Repaint();
}

void TTeeCustomShapePosition::Publish(TPublisher<TTeeCustomShapePosition>& p) {
    p.Bool("CustomPosition", &TTeeCustomShapePosition::GetCustomPosition,
           &TTeeCustomShapePosition::SetCustomPosition, false)
        .Stored<TTeeCustomShapePosition>(&TTeeCustomShapePosition::CustomPositionStored);
    p.Int("Left", &TTeeCustomShapePosition::GetLeft, &TTeeCustomShapePosition::SetLeft, 0)
        .Stored<TTeeCustomShapePosition>(&TTeeCustomShapePosition::PositionStored);
    p.Int("Top", &TTeeCustomShapePosition::GetTop, &TTeeCustomShapePosition::SetTop, 0)
        .Stored<TTeeCustomShapePosition>(&TTeeCustomShapePosition::PositionStored);
}
