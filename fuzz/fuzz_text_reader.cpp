// Feeds arbitrary text to the text-to-binary converter and reads whatever it accepts.
#include <cstddef>
#include <cstdint>

#include "tests/classes/StreamFamily.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterStreamFamily();
    TMemoryStream in;
    in.WriteBuffer(data, static_cast<int64_t>(size));
    in.SetPosition(0);
    TMemoryStream bin;
    try {
        ObjectTextToBinary(&in, &bin);
        bin.SetPosition(0);
        TOwnedPtr<TComponent> c(bin.ReadComponent(nullptr));
    } catch (const EReadError&) {
    }
    return 0;
}
