// Feeds arbitrary bytes to a series as its stored "Data" block, then writes the points back.
#include <cstddef>
#include <cstdint>

#include "Sources/ZeDovudu.h"

namespace {
// A third value list, so the further-list path is reached too.
class TFuzzSeries : public TChartSeries {
public:
    explicit TFuzzSeries(TComponent* owner) : TChartSeries(owner) { new TChartValueList(this, "Z"); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the kind of series; the rest is the block.
    const uint8_t kind = data[0];
    TOwnedPtr<TChartSeries> series(kind & 1 ? new TFuzzSeries(nullptr) : new TChartSeries(nullptr));
    if (kind & 2) series->SetHorizontal();
    TMemoryStream block;
    block.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
    block.SetPosition(0);
    try {
        series->ReadData(&block);
    } catch (const EReadError&) {
    }
    if (series->IsUpdating()) __builtin_trap();
    TMemoryStream out;
    series->WriteData(&out);
    return 0;
}
