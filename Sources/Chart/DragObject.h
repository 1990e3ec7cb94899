#pragma once
// What a drag of a chart part carries: the part as the hit test found it.

#include "Sources/Chart/ClickedPart.h"
#include "platform/forms/DragObject.h"

class TTeeDragObject : public TDragObject {
    WT_CLASS(TTeeDragObject, TDragObject)
public:
    explicit TTeeDragObject(const TChartClickedPart& part) : FPart(part) {}
    // The panel's hand cursor over a target that accepts the drop, else the no-drop cursor.
    TCursor GetDragCursor(bool accepted, int x, int y) override;
    void Finished(TObject* /*target*/, int /*x*/, int /*y*/, bool /*accepted*/) override {}
    const TChartClickedPart& Part() const { return FPart; }

private:
    TChartClickedPart FPart;
};
