#pragma once
// Chart fonts and shadows, as far as the canvas needs them to select a font and measure text.
// Drawing of shadows, outlines, pictures and gradients of fonts comes with their own topics.

#include <memory>

#include "platform/graphics/GraphicsObjects.h"

class TTeeCanvas;

class TTeeShadow : public TPersistent {
    WT_CLASS(TTeeShadow, TPersistent)
public:
    explicit TTeeShadow(TNotifyEvent onChange = {}) : OnChange(std::move(onChange)) {}

    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { if (FColor != v) { FColor = v; Changed(); } }
    int GetHorizSize() const { return FHorizSize; }
    void SetHorizSize(int v) { if (FHorizSize != v) { FHorizSize = v; Changed(); } }
    int GetVertSize() const { return FVertSize; }
    void SetVertSize(int v) { if (FVertSize != v) { FVertSize = v; Changed(); } }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { if (FVisible != v) { FVisible = v; Changed(); } }

    TNotifyEvent OnChange;

protected:
    void Changed() { if (OnChange) OnChange(this); }
    TColor FColor = 0xC0C0C0;
    int FHorizSize = 0;
    int FVertSize = 0;
    bool FVisible = true;
};

class TTeeFont : public TFont {
    WT_CLASS(TTeeFont, TFont)
public:
    explicit TTeeFont(TNotifyEvent onChange = {});
    ~TTeeFont() override;

    // Extra pixels between characters.
    int GetInterCharSize() const { return FInterCharSize; }
    void SetInterCharSize(int v);
    TTeeShadow* GetShadow();
    bool HasShadow() const { return FShadow != nullptr; }

    // The canvas this font was last selected into (set by TTeeCanvas::AssignFont).
    TTeeCanvas* Canvas = nullptr;

private:
    int FInterCharSize = 0;
    std::unique_ptr<TTeeShadow> FShadow;
};
