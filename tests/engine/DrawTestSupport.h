#pragma once
// A chart of the engine tests that draws through a callback, and a snapshot of it with the
// fixed-metric test font.

#include <functional>
#include <memory>

#include "EngineTestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"

class TDrawChart : public TTestChart {
public:
    using TTestChart::TTestChart;
    std::function<void(TDrawChart*)> OnDraw;
    void InternalDraw(const TRect& bounds) override {
        if (GetView3D()) Canvas()->Projection(100, bounds, bounds);
        if (OnDraw) OnDraw(this);
    }
};

class DrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Form->SetBounds(0, 0, 300, 200);
        Form->Show();
        Drawn = PlaceChart<TDrawChart>(Form, {.Chart = {200, 150}, .Bevel = false, .Color = clWhite, .View3D = false});
    }
    std::unique_ptr<TBitmap> Snapshot() {
        return std::unique_ptr<TBitmap>(Drawn->TeeCreateBitmap(clWhite, Drawn->GetRectangle(), pf24bit));
    }
    TTestFontScope TestFont;
    TDrawChart* Drawn = nullptr;
};
