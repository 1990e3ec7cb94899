// Which canvas only sets pixels, and the line run that folds a series' lines on one.
#include "Sources/Series/PointMapper.h"

#include <typeinfo>

bool DrawsPixelSets(TCanvas3D& canvas) {
    // typeid matches the exact class, so a derived canvas is refused, which a dynamic_cast would
    // let through.
    if (typeid(canvas) != typeid(TTeeCanvas3D)) return false;
    const TCanvas& c = *canvas.ReferenceCanvas();
    const TPen& pen = *c.Pen();
    return !c.GetRecorder() && !c.InPath() && pen.GetWidth() <= 1 && pen.GetStyle() == psSolid && pen.GetMode() == pmCopy;
}

bool TLineRun::Lines(TPoint from, const TPoint* to, int n) {
    if (!DrawsPixelSets(FCanvas)) {
        // The held lines go out first, so that they stay beneath those the caller now draws
        // itself.
        Flush();
        return false;
    }
    const TColor colour = FCanvas.Pen()->GetColor();
    if (FHeld && (from != FEnd || colour != FColour)) Flush();
    if (!FHeld) {
        FHeld = true;
        FFrom = from;
        FColour = colour;
        FFold = TColumnFold(from);
        FPoints.clear();
    }
    for (int k = 0; k < n; ++k) {
        // A line writes at most four points.
        const size_t at = FPoints.size();
        // Room is made first because the fold writes through a raw pointer; the second resize
        // trims what it left unused. The position is kept as an index since growing may move the
        // buffer.
        FPoints.resize(at + 4);
        TPoint* out = FPoints.data() + at;
        FFold.LineTo(to[k], out);
        FPoints.resize(size_t(out - FPoints.data()));
    }
    if (n > 0) FEnd = to[n - 1];
    return true;
}

void TLineRun::Flush() {
    if (!FHeld) return;
    FHeld = false;
    const size_t at = FPoints.size();
    FPoints.resize(at + 3);
    TPoint* out = FPoints.data() + at;
    // The last column is still held in the fold and adds up to three points.
    FFold.Flush(out);
    FPoints.resize(size_t(out - FPoints.data()));
    TPen* pen = FCanvas.Pen();
    const TColor now = pen->GetColor();
    if (now != FColour) pen->SetColor(FColour);
    // FPoints holds only line ends, so the run's start has to be set separately.
    FCanvas.MoveTo(FFrom.X, FFrom.Y);
    if (!FPoints.empty()) FCanvas.LinesTo(FPoints.data(), int(FPoints.size()));
    if (now != FColour) pen->SetColor(now);
}
