// Feeds arbitrary text to the chart-text-to-XML converter; what it writes must be ASCII.
#include <cstddef>
#include <cstdint>

#include "Sources/VezUdivo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<int64_t>(size));
    try {
        ConvertTextToXML(&stream, (size & 1) != 0);
    } catch (const Exception&) {
        // Refused text stays as it was.
        if (stream.Size() != static_cast<int64_t>(size)) __builtin_trap();
        return 0;
    }
    for (uint8_t c : stream.Bytes())
        if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n')) __builtin_trap();
    return 0;
}
