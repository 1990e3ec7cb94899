// "CustomPalette": a 32-bit count, then per entry the threshold as a double and the colour,
// little-endian.
#include "Sources/TeeSurfa/PaletteSeries.h"

void TCustom3DPaletteSeries::DefineProperties(TFiler* filer) {
    TCustom3DSeries::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "CustomPalette", [this](TStream* s) { ReadCustomPalette(s); }, [this](TStream* s) { WriteCustomPalette(s); },
        FPaletteStyle == psCustom);
}

void TCustom3DPaletteSeries::ReadCustomPalette(TStream* stream) {
    const int64_t bytes = stream->Size() - stream->Position();
    if (bytes < 4) throw EReadError("Stream read error");
    const int32_t count = stream->ReadInt32();
    // A count that does not match the bytes would size the palette from a hostile number.
    if (count < 0 || bytes != 4 + 12 * int64_t(count)) throw EReadError("Stream read error");
    TCustom3DPalette entries(static_cast<size_t>(count));
    for (TGridPalette& e : entries) {
        e.UpToValue = stream->ReadDouble();
        e.Color = static_cast<TColor>(stream->ReadInt32());
    }
    FPalette = std::move(entries);
}

void TCustom3DPaletteSeries::WriteCustomPalette(TStream* stream) {
    stream->WriteInt32(static_cast<int32_t>(FPalette.size()));
    for (const TGridPalette& e : FPalette) {
        stream->WriteDouble(e.UpToValue);
        stream->WriteInt32(static_cast<int32_t>(e.Color));
    }
}
