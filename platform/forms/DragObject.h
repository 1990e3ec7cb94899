#pragma once
// What a drag carries between controls. The stand-in starts no drags of its own: the class is
// the base that library objects describing a dragged part derive from.

#include "platform/forms/Controls.h"

class TDragObject : public TObject {
    WT_CLASS(TDragObject, TObject)
public:
    TDragObject() = default;
    // The cursor shown over (x, y) of a target that accepts the drop or refuses it.
    virtual TCursor GetDragCursor(bool accepted, int /*x*/, int /*y*/) { return accepted ? crDrag : crNoDrop; }
    // The drag ended over target (null when over nothing) at (x, y).
    virtual void Finished(TObject* /*target*/, int /*x*/, int /*y*/, bool /*accepted*/) {}
};
