/*
 * Gives a dragged chart part its cursor, depending on whether the target accepts it.
 */
#include "Sources/Chart/DragObject.h"

#include "Sources/VezUdivo.h"

TCursor TTeeDragObject::GetDragCursor(bool accepted, int, int) { return accepted ? crTeeHand : crNoDrop; }
