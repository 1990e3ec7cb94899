#pragma once
// Metafiles: drawing recorded as a list of canvas operations (with the pen, brush, font and
// text state each one was drawn with) that can be replayed into any canvas, scaled to a
// rectangle, and kept as bytes. The bytes are the platform's: an enhanced metafile (EMF)
// when Enhanced, else a placeable metafile (WMF); both are read back, as is the earlier
// private "WTMF" form.

#include <memory>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/graphics/Graphic.h"

struct TMetafileData;

class TMetafile : public TGraphic {
    WT_CLASS(TMetafile, TGraphic)
public:
    TMetafile();
    ~TMetafile() override;

    bool GetEmpty() const override;
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    void SetWidth(int v) override;
    void SetHeight(int v) override;
    // Size in 0.01 mm (96 pixels per inch).
    int GetMMWidth() const;
    int GetMMHeight() const;
    void SetMMWidth(int v);
    void SetMMHeight(int v);
    bool GetEnhanced() const { return FEnhanced; }
    void SetEnhanced(bool v) { FEnhanced = v; }

    int RecordCount() const;
    void Clear();

    void Assign(TPersistent* source) override;
    void LoadFromBytes(const TBytes& data) override;  // EInvalidGraphic on bad data
    TBytes SaveToBytes() const override;
    // Replays the records; coordinates are mapped from (0, 0, Width, Height) onto r.
    void Draw(TCanvas* canvas, const TRect& r) const override;
    std::unique_ptr<TBitmap> ToBitmap() const override;  // white, Width x Height
    String DefaultExtension() const override { return FEnhanced ? "emf" : "wmf"; }

    TMetafileData& Data() { return *FData; }
    const TMetafileData& Data() const { return *FData; }

private:
    std::unique_ptr<TMetafileData> FData;
    int FWidth = 0;
    int FHeight = 0;
    bool FEnhanced = true;
};

// A canvas that records into a metafile. Its drawing goes to the metafile when the
// canvas is destroyed (as on the platform); text is measured like on reference (or like any
// canvas when none). Replaces what the metafile held.
class TMetafileCanvas : public TCanvas {
    WT_CLASS(TMetafileCanvas, TCanvas)
public:
    explicit TMetafileCanvas(TMetafile* metafile, TCanvas* reference = nullptr);
    ~TMetafileCanvas() override;
private:
    TMetafile* FMetafile;
    std::unique_ptr<TMetafileData> FRecording;
    std::unique_ptr<TCanvasRecorder> FOwnRecorder;
};
