#pragma once
// A framed shape that may be placed by hand: the base of the chart's titles and of its legend.

#include "Sources/VezUdivo.h"

class TTeeCustomShapePosition : public TTeeCustomShape {
    WT_CLASS(TTeeCustomShapePosition, TTeeCustomShape)
public:
    using TTeeCustomShape::TTeeCustomShape;
    // Left and Top when the source is placed by hand; then the shape with CustomPosition.
    void Assign(TPersistent* source) override;
    static void DeclareProperties(TPropertyTable<TTeeCustomShapePosition>& t);

    // When set, Left and Top are the shape's own pixel position instead of one its owner computes.
    bool GetCustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool v) { SetProperty(FCustomPosition, v); }
    // The value that is not stored (false for titles and legend).
    bool DefaultCustomPosition;
    // Read from ShapeBounds; writing either one places the shape by hand.
    int GetLeft() const { return ShapeBounds.Left; }
    void SetLeft(int v);
    int GetTop() const { return ShapeBounds.Top; }
    void SetTop(int v);
    bool PositionStored() const { return FCustomPosition; }

private:
    bool FCustomPosition;
    TPropertyDefaults<TTeeCustomShapePosition> FDefaults{this};
    // Moves the box so that edge becomes v, keeping its size.
    void MoveEdge(int& edge, int& farEdge, int v);
};
