#pragma once
// Transparency after the fact: the pixels under an element are saved before it is drawn and
// mixed back over it afterwards by the transparency percentage.

#include <memory>

#include "platform/graphics/Bitmap.h"

class TTeeCanvas;

class TTeeBlend : public TObject {
public:
    TTeeBlend(TTeeCanvas* canvas, const TRect& rect);
    ~TTeeBlend() override;

    // Saves the canvas area under rect (normalised, clipped to the canvas bounds, at least
    // one pixel).
    void SetRectangle(const TRect& rect);
    // Mixes the saved area back over what was drawn since: transparency 0 keeps the drawing,
    // 100 restores the saved pixels. Nothing while drawing into a metafile.
    void DoBlend(int transparency);

    bool Valid() const { return FValid; }
    const TRect& Rectangle() const { return FRect; }
    TBitmap* Saved() const { return FBitmap.get(); }

private:
    std::unique_ptr<TBitmap> FBitmap;
    TTeeCanvas* FCanvas = nullptr;  // not owned
    TRect FRect;
    bool FValid = false;
};

// Mixes bitmap over target at origin: each target channel becomes
// t + ((s - t) * (100 - round(percent))) div 100, so percent is the weight of target.
void TeeBlendBitmaps(double percent, TBitmap* bitmap, TBitmap* target, const TPoint& origin);
