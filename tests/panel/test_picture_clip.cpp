// A picture that fails to draw: the clip set for it is removed all the same, so the rest of
// the chart is not drawn clipped.
#include <algorithm>
#include <stdexcept>

#include "PanelTestSupport.h"

namespace {

// Counts the clips it holds and fails every picture.
class TFailingPictureCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::ClipRectangle;
    using TTeeCanvas3D::StretchDraw;
    // Clips now in force: each clip call adds one and UnClipRectangle takes one away, so 0 after a
    // draw means every clip was removed.
    int Clips = 0;
    // Highest value Clips has reached. Without it, a draw that never clipped would also end at 0
    // and pass unnoticed.
    int MostClips = 0;
    void ClipRectangle(const TRect&) override { Clipped(); }
    void ClipRectangle(const TRect&, int) override { Clipped(); }
    void ClipEllipse(const TRect&, bool) override { Clipped(); }
    void ClipCube(const TRect&, int, int) override { Clipped(); }
    void UnClipRectangle() override { --Clips; }
    void Draw(int, int, TGraphic*) override { throw std::runtime_error("picture"); }
    void StretchDraw(const TRect&, TGraphic*) override { throw std::runtime_error("picture"); }

private:
    void Clipped() { MostClips = std::max(MostClips, ++Clips); }
};

// Puts the failing canvas into a panel. The canvas is pointed at the Target bitmap before the
// panel takes it over.
class PictureClipTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Panel = NewPanel();
        Canvas = new TFailingPictureCanvas;
        Canvas->SetCanvas(Target.Canvas());
        Panel->SetInternalCanvas(Canvas);
        // If the panel refused to clip, the draws below would have no clip to leave behind, so
        // set-up stops here.
        ASSERT_TRUE(Panel->CanClip());
    }
    TBitmap Target{400, 250};
    TBitmap Graphic{10, 10};
    TTestPanel* Panel = nullptr;
    TFailingPictureCanvas* Canvas = nullptr;
};

TEST_F(PictureClipTest, BackImage) {
    TBackImage* image = Panel->GetBackImage();
    image->SetGraphic(&Graphic);
    for (const TTeeBackImageMode mode : {pbmTile, pbmCustom})
        for (const int z : {0, 5}) {
            image->SetMode(mode);
            // Only the peak is reset. Clips runs on through all four combinations of mode and z,
            // so a clip left behind in one also spoils the ones after it.
            Canvas->MostClips = 0;
            EXPECT_THROW(image->Draw(Panel, {10, 10, 100, 80}, z), std::runtime_error);
            EXPECT_EQ(Canvas->MostClips, 1) << int(mode) << " z " << z;
            EXPECT_EQ(Canvas->Clips, 0) << int(mode) << " z " << z;
        }
}

TEST_F(PictureClipTest, ShapeOfRoundOutline) {
    TTeeShape shape(Panel);
    shape.GetShadow()->SetVisible(false);
    shape.GetPicture()->SetGraphic(&Graphic);
    for (const TChartObjectShapeStyle style : {fosEllipse, fosRoundRectangle}) {
        shape.SetShapeStyle(style);
        Canvas->MostClips = 0;
        // The exception has to reach the caller as well: the clip is removed on the way out, but
        // the error is not swallowed.
        EXPECT_THROW(shape.DrawRectRotated({10, 10, 100, 80}, 0, 0), std::runtime_error);
        EXPECT_EQ(Canvas->MostClips, 1) << int(style);
        EXPECT_EQ(Canvas->Clips, 0) << int(style);
    }
}

}  // namespace
