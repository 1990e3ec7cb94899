#pragma once
// A framed shape that may be placed by hand: the base of the chart's titles and of its legend.

#include "Sources/VezUdivo.h"

class TTeeCustomShapePosition : public TTeeCustomShape {
    WT_CLASS(TTeeCustomShapePosition, TTeeCustomShape)
public:
    using TTeeCustomShape::TTeeCustomShape;
    // CustomPosition and, when it is set, Left and Top; then the shape.
    void Assign(TPersistent* source) override;
    static void Publish(TPublisher<TTeeCustomShapePosition>& p);

    // When set, Left and Top are the shape's own pixel position instead of one its owner computes.
    bool GetCustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool v);
    // The value that is not stored (false for titles and legend).
    bool DefaultCustomPosition = false;
    bool CustomPositionStored() const { return FCustomPosition != DefaultCustomPosition; }
    // Read from ShapeBounds; writing either one places the shape by hand.
    int GetLeft() const { return ShapeBounds.Left; }
    void SetLeft(int v);
    int GetTop() const { return ShapeBounds.Top; }
    void SetTop(int v);
    bool PositionStored() const { return FCustomPosition; }

private:
    bool FCustomPosition = false;
    // Moves the box so that edge becomes v, keeping its size.
    void MoveEdge(int& edge, int& farEdge, int v);
};
