// Extreme settings and failing parts: state comes back, and offsets beyond the screen range
// neither wrap around nor leave the drawing in a broken state.
#include <climits>

#include "PanelTestSupport.h"

namespace {

// A canvas that cannot take over another's settings.
class TRefusingCanvas : public TTeeCanvas3D {
public:
    void Assign(TCanvas3D*) override { throw Exception("refused"); }
};

TTestPanel* Painting(TTestPanel* p) {
    p->OnDraw = [](TTestPanel* q) { q->PanelPaint(q->ChartBounds); };
    return p;
}

}  // namespace

TEST_F(PanelTest, FailedCanvasReplacementKeepsRepaintingOn) {
    TTestPanel* p = NewPanel();
    TCanvas3D* old = p->Canvas();
    EXPECT_THROW(p->SetInternalCanvas(new TRefusingCanvas), Exception);
    EXPECT_TRUE(p->GetAutoRepaint());
    EXPECT_EQ(p->Canvas(), old);
}

TEST_F(PanelTest, ShadowBeyondThePanelLeavesNoBody) {
    // An offset of more than the panel's size leaves nothing of the panel's own background;
    // doubled it exceeds the int range.
    for (int size : {1500000000, -1500000000, INT_MAX, INT_MIN}) {
        TTestPanel* p = Painting(NewPanel());
        p->SetColor(clBlue);
        p->GetShadow()->SetSmooth(false);
        p->GetShadow()->SetHorizSize(size);
        p->GetShadow()->SetVertSize(size);
        auto b = Snapshot(p);
        EXPECT_EQ(b->PixelColor(200, 125), clYellow) << size;
        p->Free();
    }
}

TEST_F(PanelTest, ShapeWithHugeShadowAndTransparency) {
    TTestPanel* p = NewPanel();
    p->SetColor(clWhite);
    TTeeShape shape(p);
    shape.SetColor(clRed);
    shape.SetTransparency(50);
    shape.GetShadow()->SetSmooth(false);
    shape.GetPen()->SetWidth(2);
    for (int size : {INT_MAX, INT_MIN, INT_MAX - 1}) {
        shape.GetShadow()->SetHorizSize(size);
        shape.GetShadow()->SetVertSize(size);
        p->OnDraw = [&](TTestPanel* q) {
            q->PanelPaint(q->ChartBounds);
            shape.DrawRectRotated({50, 50, 150, 120}, 0, 0);
            shape.DrawRectRotated({200, 50, 300, 120}, 30, 0);
        };
        auto b = Snapshot(p);
        EXPECT_NE(b->PixelColor(100, 85), clWhite) << size;  // the blended shape itself
        EXPECT_EQ(b->PixelColor(390, 240), clWhite) << size;  // no shadow outline wrapped around
    }
    p->OnDraw = nullptr;
}

TEST_F(PanelTest, CustomBackImageFarAway) {
    auto picture = std::make_unique<TBitmap>(20, 20);
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect({0, 0, 20, 20});
    for (int offset : {INT_MAX, INT_MIN}) {
        TTestPanel* p = NewPanel();
        // Inside the walls: placed from a corner away from the origin.
        p->OnDraw = [](TTestPanel* q) {
            q->PanelPaint(q->ChartBounds);
            q->DrawBitmap({10, 10, 390, 240}, 0);
        };
        p->SetColor(clGreen);
        p->GetBackImage()->SetGraphic(picture.get());
        p->SetBackImageInside(true);
        p->SetBackImageMode(pbmCustom);
        p->GetBackImage()->SetLeft(offset);
        p->GetBackImage()->SetTop(offset);
        auto b = Snapshot(p);
        for (TPoint at : {TPoint{0, 0}, TPoint{200, 125}, TPoint{399, 249}})
            EXPECT_EQ(b->PixelColor(at.X, at.Y), clGreen) << offset << " at " << at.X << "," << at.Y;
        p->Free();
    }
}

TEST_F(PanelTest, ShapeSizeAtTheEndsOfTheRange) {
    TTestPanel* p = NewPanel();
    TTeeShape s(p);
    s.ShapeBounds = {0, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_EQ(s.GetWidth(), INT_MAX);  // one more than fits
    EXPECT_EQ(s.GetHeight(), INT_MAX);
    s.ShapeBounds = {INT_MAX - 1, INT_MIN, 0, 0};
    s.SetWidth(10);
    EXPECT_EQ(s.ShapeBounds.Right, INT_MAX);
    s.SetHeight(INT_MIN);
    EXPECT_EQ(s.ShapeBounds.Bottom, INT_MIN);
}

TEST_F(PanelTest, RectanglesWiderThanTheIntRangeSaturate) {
    const TRect all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_EQ(all.Width(), INT_MAX);
    EXPECT_EQ(all.Height(), INT_MAX);
    EXPECT_EQ((TRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN}.Width()), INT_MIN);
    EXPECT_EQ(Bounds(INT_MAX - 5, INT_MIN + 5, 100, -100), (TRect{INT_MAX - 5, INT_MIN + 5, INT_MAX, INT_MIN}));

    // A wrapped width once gave an empty picture, reported as made; now the size is refused.
    TTestPanel* p = NewPanel();
    for (const TRect& r : {all, TRect{-10, 0, INT_MAX, 10}}) {
        try {
            std::unique_ptr<TBitmap> b(p->TeeCreateBitmap(clWhite, r, pfDevice));
            ADD_FAILURE() << "made a picture of " << b->Width() << " x " << b->Height();
        } catch (const EOutOfResources& e) {
            EXPECT_NE(e.Message.find("too large"), std::string::npos);
        }
    }
}
