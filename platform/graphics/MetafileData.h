#pragma once
// Private to the metafile sources: a metafile's records, each with the drawing state it was
// made with.

#include <memory>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRecorder.h"

// The drawing state a record was made with.
struct TMetaState {
    TColor PenColor = clBlack;
    int PenWidth = 1, PenStyle = psSolid, PenMode = pmCopy, PenCap = pecRound;
    std::vector<int> PenUser;
    TColor BrushColor = clWhite;
    int BrushStyle = bsSolid;
    std::shared_ptr<TBitmap> BrushBitmap;
    String FontName = "MS Sans Serif";
    int FontHeight = -11, FontOrientation = 0;
    uint64_t FontStyle = 0;
    TColor FontColor = clBlack;
    int TextAlign = 0, BkMode = OPAQUE, CharExtra = 0, PolyFill = ALTERNATE;
    TColor BkColor = clWhite, TextColor = clBlack;
};

struct TMetaRecord {
    TCanvasOp Op;
    TMetaState State;
};

struct TMetafileData {
    std::vector<TMetaRecord> Records;
};

namespace metafile_detail {
// The drawing state of a canvas, and putting it back.
TMetaState SnapshotState(const TCanvas& c);
void RestoreState(TCanvas& c, const TMetaState& s);
// Draws one record on c with its coordinates, pen widths (all but width 0), corner sizes and
// font height scaled (x' = dx + x * sx); clip regions are taken as they are.
void ReplayScaled(TCanvas& c, const TMetaRecord& rec, double sx, double sy, double dx, double dy);
}  // namespace metafile_detail
