#pragma once
// What a series stores beyond its published properties: its points as one binary "Data"
// block, the names of its data sources, its custom axes, its identifier and style.

#include <cstdint>

#include "platform/classes/Sets.h"

class TChartSeries;

// Bits of the first byte of a "Data" block: what each point record carries.
enum TeeFormatFlags : uint8_t { tfNoMandatory, tfColor, tfLabel, tfMarkPosition };
using TeeFormatFlag = TSet<TeeFormatFlags>;

// The flags a series' points need (every point is looked at).
TeeFormatFlag SeriesGuessContents(TChartSeries* series);

// Bytes of one mark position record in a "Data" block.
constexpr int TeeMarkPositionRecordSize = 34;
// Labels are stored with a one-byte length; longer ones are cut at a character boundary.
constexpr int TeeMaxStoredLabel = 255;
