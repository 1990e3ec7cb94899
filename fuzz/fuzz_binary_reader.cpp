// Feeds arbitrary bytes to the binary component reader and to the binary-to-text converter.
// Anything but EReadError escaping, a crash, a leak or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>

#include "tests/classes/StreamFamily.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterStreamFamily();
    {
        TMemoryStream s;
        s.WriteBuffer(data, static_cast<int64_t>(size));
        s.SetPosition(0);
        try {
            TOwnedPtr<TComponent> c(s.ReadComponent(nullptr));
        } catch (const EReadError&) {
        }
    }
    {
        TMemoryStream in;
        in.WriteBuffer(data, static_cast<int64_t>(size));
        in.SetPosition(0);
        TMemoryStream out;
        try {
            ObjectBinaryToText(&in, &out);
        } catch (const EReadError&) {
        }
    }
    return 0;
}
