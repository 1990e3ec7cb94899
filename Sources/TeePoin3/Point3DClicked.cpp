// Which point of the series lies under a screen position.
#include <cstdint>
#include <cstdlib>

#include "Sources/TeePoin3/Point3DSeries.h"

int TPoint3DSeries::Clicked(int x, int y) {
    const int byBase = TCustom3DSeries::Clicked(x, y);
    if (byBase != -1 || !FPointer->GetVisible()) return byBase;
    const TPassScope pass(this);
    const bool projected = FParent && FParent->GetView3D();
    for (int i = 0; i < Count(); ++i) {
        int cx = x, cy = y;
        // The position taken back to the plane of the point's own depth.
        if (projected) FParent->Canvas()->Calculate2DPosition(cx, cy, CalcZPos(i));
        SizePointer(i);
        const int64_t dx = int64_t(CalcXPos(i)) - cx, dy = int64_t(CalcYPos(i)) - cy;
        if (std::llabs(dx) < FPointer->GetHorizSize() && std::llabs(dy) < FPointer->GetVertSize()) {
            if (OnClickPointer) OnClickPointer(this, i, x, y);
            return i;
        }
    }
    return -1;
}
