#pragma once
// Controls that draw themselves through a TCanvas. The canvas draws into an off-screen
// bitmap that is shown in one step: Paint fills it, Invalidate schedules one coalesced
// Paint, Repaint paints at once, and drawing on the canvas outside Paint (a tool's XOR
// feedback) is shown when the loop next runs, without a new Paint.

#include <algorithm>
#include <memory>

#include "platform/classes/TypInfo.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

class TCustomControl : public TWinControl {
    WT_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas* Canvas() const;
    void Invalidate() override;
    void Repaint() override;
    // Shows what was drawn on the canvas outside Paint right now.
    void FlushCanvas();
    // Paint passes run so far (for tests of coalescing).
    int PaintCount() const { return FPaintCount; }

    TNotifyEvent OnPaint;

    // Native side: a paint request from the window system.
    void NativePaint(void* painter, bool exposeOnly);

protected:
    // Draws the whole control on Canvas; the default runs OnPaint.
    virtual void Paint();

private:
    void CanvasChanged();
    std::unique_ptr<TBitmap> FBuffer;
    bool FNeedPaint = true;
    bool FInPaint = false;
    bool FFlushPosted = false;
    int FPaintCount = 0;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
extern const TEnumInfo TBevelCutInfo;

// A custom control that shows a caption centred on its colour, inside a frame of an outer
// bevel, a border of BorderWidth pixels in the panel colour and an inner bevel.
class TCustomPanel : public TCustomControl {
    WT_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TCustomPanel>& t);

    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v) { SetProperty(FBevelInner, v); }
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v) { SetProperty(FBevelOuter, v); }
    // At least 1.
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v) { SetProperty(FBevelWidth, std::max(1, v)); }
    // At least 0.
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v) { SetProperty(FBorderWidth, std::max(0, v)); }
protected:
    void Paint() override;
    void TextChanged() override { Invalidate(); }
    void PropertyChanged() override { Invalidate(); }
    // The outer bevel, the border and the inner bevel, each leaving r smaller.
    void PaintFrame(TCanvas& c, TRect& r) const;
private:
    TBevelCut FBevelInner;
    TBevelCut FBevelOuter;
    int FBevelWidth;
    int FBorderWidth;
    TPropertyDefaults<TCustomPanel> FDefaults{this};
};
