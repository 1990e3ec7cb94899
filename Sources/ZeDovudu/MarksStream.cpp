// The marks' binary "Items": a count, then one property list per entry.
#include "Sources/ZeDovudu/Marks.h"
#include "platform/classes/Filer.h"

namespace {

[[noreturn]] void BadItems(const String& why) { throw EReadError("Error reading property Items: " + why); }

}  // namespace

void TSeriesMarks::DefineProperties(TFiler* filer) {
    TTeeCustomShape::DefineProperties(filer);
    // The last argument makes the property stored only when there are entries.
    filer->DefineBinaryProperty(
        "Items", [this](TStream* s) { ReadItems(s); }, [this](TStream* s) { WriteItems(s); }, FItems.Count() > 0);
}

void TSeriesMarks::WriteItems(TStream* stream) {
    const int32_t count = FItems.Count();
    // Low byte first whatever the machine's own order, matching ReadItems: 258 is written as 2, 1,
    // 0, 0.
    const uint8_t bytes[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    stream->WriteBuffer(bytes, 4);
    // Created after the count is written directly, since the writer buffers its output and the
    // count must come first.
    TWriter writer(stream, 1024);
    for (int i = 0; i < count; ++i) {
        TMarksItem* item = FItems.Get(i);  // empty entries are written as untouched items
        writer.WriteListBegin();
        writer.WriteProperties(item);
        writer.WriteListEnd();
    }
}

void TSeriesMarks::ReadItems(TStream* stream) {
    uint8_t bytes[4] = {};
    if (stream->Read(bytes, 4) != 4) BadItems("missing count");
    const int32_t count = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                  uint32_t(bytes[3]) << 24);
    // Every entry takes at least its list begin and end markers.
    const int64_t room = (stream->Size() - stream->Position()) / 2;
    // Checked before the loop so that a damaged count cannot create huge numbers of entries: with
    // 10 bytes left, at most 5 are accepted.
    if (count < 0 || count > room) BadItems(Format("invalid count %d", count));
    if (count > 0) FItems.ILoadingCustom = true;
    // The reader may read ahead in blocks, so the remaining size has to be taken from the stream
    // before it starts.
    TReader reader(stream, 1024);
    for (int i = 0; i < count; ++i) {
        TMarksItem* item = FItems.Get(i);
        reader.ReadListBegin();
        while (!reader.EndOfList()) reader.ReadProperty(item);
        reader.ReadListEnd();
    }
}
