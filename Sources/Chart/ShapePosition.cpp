// Placing a framed shape by hand.
#include "Sources/Chart/ShapePosition.h"

void TTeeCustomShapePosition::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TTeeCustomShapePosition*>(source);
    if (other && other->FCustomPosition) {
        // Moves the edges directly instead of through SetLeft and SetTop, which would also switch
        // on hand placement and repaint for each edge.
        MoveEdge(ShapeBounds.Left, ShapeBounds.Right, other->GetLeft());
        MoveEdge(ShapeBounds.Top, ShapeBounds.Bottom, other->GetTop());
    }
    TTeeCustomShape::Assign(source);
}

void TTeeCustomShapePosition::MoveEdge(int& edge, int& farEdge, int v) {
    if (edge == v) return;
    // The far edge goes first because the shift is measured from the old edge: 10 to 110 moved to
    // 30 adds 20, giving 30 to 130.
    farEdge = AddSat(farEdge, int64_t(v) - edge);
    edge = v;
}

void TTeeCustomShapePosition::SetLeft(int v) {
    // Comes before the comparison, so writing the present position still pins the shape there.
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

void TTeeCustomShapePosition::DeclareProperties(TPropertyTable<TTeeCustomShapePosition>& t) {
    using S = TTeeCustomShapePosition;
    t.Bool("CustomPosition", &S::FCustomPosition, false).DefaultIn(&S::DefaultCustomPosition);
    // A position computed by the owner is not stored.
    t.Int("Left", &S::GetLeft, &S::SetLeft, 0).Stored<S>(&S::PositionStored);
    t.Int("Top", &S::GetTop, &S::SetTop, 0).Stored<S>(&S::PositionStored);
}
