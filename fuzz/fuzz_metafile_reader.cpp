// Feeds arbitrary bytes to the metafile reader (enhanced, placeable and the older private
// form), draws what loads and saves it again. Anything but EInvalidGraphic from the load or
// the plain format's size refusal from the save escaping, a crash, a leak or a
// sanitizer report is a finding. Seeds: files saved by the program.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMetafile m;
    try {
        m.LoadFromBytes(TBytes(data, data + size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    TBitmap b(24, 16);
    b.Canvas()->StretchDraw({0, 0, 24, 16}, &m);
    try {
        (void)m.SaveToBytes();
    } catch (const EInvalidGraphicOperation&) {
        // A plain metafile wider than its 16-bit coordinates is refused, by design.
    }
    return 0;
}
