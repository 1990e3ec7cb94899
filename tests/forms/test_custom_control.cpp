/*
 * Checks what controls put on the screen, mostly with small controls that draw themselves in
 * Paint. A test creates its control with Form as owner, gives it a parent and a size, and then
 * causes painting: by Repaint, by Invalidate and a run of the message loop, or by drawing straight
 * on a canvas. The outcome is read back through PaintCount, which tells how often painting ran,
 * and GrabImage, which gives the pixels. Counts are compared with a value taken just before the
 * action.
 */
#include "FormsTestSupport.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/ExtCtrls.h"

namespace {
class TSwatch : public TCustomControl {
public:
    explicit TSwatch(TComponent* owner) : TCustomControl(owner) {}
    TColor Fill = clBlue;
protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};
}  // namespace

TEST_F(FormsTest, InvalidateIsCoalescedRepaintIsImmediate) {
    auto* s = new TSwatch(Form);
    s->SetParent(Form);
    s->SetBounds(0, 0, 40, 30);
    // Lets the first paint of the new control happen before base is taken, so that it is not
    // counted as an answer to Invalidate.
    PumpUntil([&] { return s->PaintCount() > 0; });
    const int base = s->PaintCount();
    s->Invalidate();
    s->Invalidate();
    s->Invalidate();
    EXPECT_EQ(s->PaintCount(), base);
    PumpUntil([&] { return s->PaintCount() > base; });
    // The wait above ends at the first new paint. Pumping on gives a second or third one time to
    // arrive, so the exact count proves the merging.
    PumpFor(30);
    EXPECT_EQ(s->PaintCount(), base + 1);

    // Writing the field paints nothing by itself. Repaint does so before it returns, hence no
    // pumping before the next check.
    s->Fill = clRed;
    s->Repaint();
    EXPECT_EQ(s->PaintCount(), base + 2);
    EXPECT_EQ(s->GrabImage()->PixelColor(5, 5), clRed);
}

// Drawing on the canvas outside Paint (a tool's XOR feedback) shows without a new Paint.
TEST_F(FormsTest, DrawingOutsidePaintIsShown) {
    auto* s = new TSwatch(Form);
    s->SetParent(Form);
    s->SetBounds(0, 0, 40, 30);
    s->Repaint();
    const int painted = s->PaintCount();
    s->Canvas()->Pen()->SetMode(pmXor);
    s->Canvas()->Pen()->SetColor(clWhite);
    s->Canvas()->MoveTo(0, 10);
    s->Canvas()->LineTo(40, 10);
    PumpFor(30);
    EXPECT_EQ(s->PaintCount(), painted);
    // XOR with white flips all 24 colour bits, so blue turns yellow on row 10 only.
    EXPECT_EQ(s->GrabImage()->PixelColor(5, 10), ColorToRGB(clBlue) ^ 0xFFFFFF);
    EXPECT_EQ(s->GrabImage()->PixelColor(5, 5), clBlue);
}

TEST_F(FormsTest, ImageAutoSizesToItsPicture) {
    auto* box = new TScrollBox(Form);
    box->SetParent(Form);
    box->SetAlign(alClient);
    auto* img = new TImage(Form);
    img->SetParent(box);
    img->SetAutoSize(true);
    img->Picture()->Bitmap()->SetSize(300, 200);
    img->Picture()->Bitmap()->Canvas()->SetPixel(3, 4, clGreen);
    img->PictureChanged();
    EXPECT_EQ(img->GetWidth(), 300);
    EXPECT_EQ(img->GetHeight(), 200);
    EXPECT_EQ(img->GrabImage()->PixelColor(3, 4), clGreen);
}

// The window shows the control's picture as it is: every pixel in its colour (no channel
// swapped, no row shifted), at a width whose rows fit no power of two.
TEST_F(FormsTest, TheWindowShowsTheCanvasPixelForPixel) {
    class TNoise : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
    protected:
        // The casts keep the low eight bits: at (36, 22) red is 490 - 256 = 234, green 638 - 512 =
        // 126 and blue 255 - 180 = 75.
        void Paint() override {
            for (int y = 0; y < GetHeight(); ++y)
                for (int x = 0; x < GetWidth(); ++x)
                    Canvas()->SetPixel(x, y, RGB(uint8_t(x * 13 + y), uint8_t(y * 29), uint8_t(255 - x * 5)));
        }
    };
    auto* n = new TNoise(Form);
    n->SetParent(Form);
    n->SetBounds(0, 0, 37, 23);
    n->Repaint();
    const auto shown = n->GrabImage();
    ASSERT_EQ(shown->GetWidth(), 37);
    ASSERT_EQ(shown->GetHeight(), 23);
    const TBitmap& drawn = *n->Canvas()->GetBitmap();
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(shown->PixelColor(x, y), drawn.PixelColor(x, y)) << x << "," << y;
}
