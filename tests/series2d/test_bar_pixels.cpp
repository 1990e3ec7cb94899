// Pictures of flat bars at key pixels: interior and pen edges, bars below their origin, bars
// without height or width, the darkened pen, the shadow and the half-transparent bar.
#include "BarTestSupport.h"

namespace {

TColor PixelAt(const std::unique_ptr<TBitmap>& b, int x, int y) { return b->Canvas()->GetPixel(x, y); }

int Channel(TColor c, int shift) { return int((unsigned(c) >> shift) & 0xFF); }

constexpr TColor kBar = 0x3060C0;

class BarPixelTest : public BarTest {
protected:
    // A bar at X 5, marks hidden.
    TBarSeries* One(double value) {
        auto* s = NewBar();
        s->AddXY(5, value);
        s->Marks()->Hide();
        s->SetSeriesColor(kBar);
        s->SetCustomBarSize(20);
        return s;
    }
};

}  // namespace

TEST_F(BarPixelTest, InteriorAndPenEdges) {
    auto* s = One(50);
    auto picture = Paint();
    const TRect r = s->CalcBarBounds(0);
    ASSERT_EQ(r.Right - r.Left, 21);
    ASSERT_LT(r.Top, r.Bottom);
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    // The pen frames the bar on its first and last column and row; the fill is inside.
    EXPECT_EQ(PixelAt(picture, r.Left, midY), clBlack);
    EXPECT_EQ(PixelAt(picture, r.Right - 1, midY), clBlack);
    EXPECT_EQ(PixelAt(picture, midX, r.Top), clBlack);
    EXPECT_EQ(PixelAt(picture, midX, r.Bottom - 1), clBlack);
    EXPECT_EQ(PixelAt(picture, midX, midY), kBar);
    EXPECT_EQ(PixelAt(picture, r.Left - 1, midY), clWhite);
    EXPECT_EQ(PixelAt(picture, r.Right, midY), clWhite);
    EXPECT_EQ(PixelAt(picture, midX, r.Top - 1), clWhite);
    // The bar reaches from its value down to the origin 0.
    EXPECT_EQ(r.Top, s->CalcYPosValue(50));
    EXPECT_EQ(r.Bottom, s->CalcYPosValue(0));
}

TEST_F(BarPixelTest, ABarBelowItsOriginGrowsDownwards) {
    Chart->LeftAxis()->SetMinMax(-100, 100);
    auto* s = One(-50);
    auto picture = Paint();
    const TRect r = s->CalcBarBounds(0);
    // Top is the value end: below the origin.
    EXPECT_EQ(r.Top, s->CalcYPosValue(-50));
    EXPECT_EQ(r.Bottom, s->CalcYPosValue(0));
    const int midX = (r.Left + r.Right) / 2;
    EXPECT_EQ(PixelAt(picture, midX, (r.Top + r.Bottom) / 2), kBar);
    EXPECT_EQ(PixelAt(picture, midX, r.Top + 2), clWhite);
    EXPECT_EQ(PixelAt(picture, midX, r.Bottom - 2), clWhite);
    EXPECT_EQ(PixelAt(picture, midX, s->CalcYPosValue(-25)), kBar);
}

TEST_F(BarPixelTest, AZeroHeightBarStaysVisible) {
    Chart->LeftAxis()->SetMinMax(-10, 100);
    auto* s = One(0);
    auto picture = Paint();
    TRect r = s->CalcBarBounds(0);
    const int y = s->CalcYPosValue(0), midX = (r.Left + r.Right) / 2;
    // With a pen: a line in the bar colour, then the rectangle call.
    ASSERT_EQ(r.Top, r.Bottom);
    EXPECT_EQ(Canvas->Log, (std::vector<String>{"line " + Pt(r.Left, y) + " " + Pt(r.Right, y),
                                               "rect " + Pt(r.Left, y) + " " + Pt(r.Right, y)}));
    EXPECT_EQ(PixelAt(picture, midX, y), kBar);
    // Without: one pixel row of fill.
    s->GetBarPen()->Hide();
    picture = Paint();
    r = s->CalcBarBounds(0);
    EXPECT_EQ(std::abs(r.Bottom - r.Top), 1);
    EXPECT_EQ(Canvas->Log, (std::vector<String>{"rect " + Pt(r.Left, r.Top) + " " + Pt(r.Right, r.Bottom)}));
    EXPECT_EQ(PixelAt(picture, midX, std::min(r.Top, r.Bottom)), kBar);
}

TEST_F(BarPixelTest, ABarThinnerThanItsPenIsAnOutlineInTheBarColour) {
    auto* s = One(50);
    s->SetCustomBarSize(0);
    s->SetBarWidthPercent(1);
    s->GetBarPen()->SetWidth(2);
    auto picture = Paint();
    ASSERT_EQ(s->BarWidth, 0);
    const TRect r = s->CalcBarBounds(0);
    ASSERT_EQ(r.Right - r.Left, 1);
    EXPECT_EQ(PixelAt(picture, r.Left, (r.Top + r.Bottom) / 2), kBar);
    // The brush comes back solid for the next bar.
    s->AddXY(6, 60);
    picture = Paint();
    EXPECT_EQ(PixelAt(picture, s->CalcXPos(1), (s->CalcYPos(1) + s->GetOriginPos(1)) / 2), kBar);
}

TEST_F(BarPixelTest, DarkPenDarkensThePointColour) {
    auto* s = One(50);
    s->GetBarPen()->SetWidth(3);
    struct Case {
        int DarkPen;
        TColor Edge;
    };
    // 255 darkens by nothing, 1 by 254 (every channel to 0), 0 keeps the pen's own colour.
    const Case cases[] = {{255, kBar}, {1, clBlack}, {128, ApplyDark(kBar, 127)}, {0, clBlack}};
    s->GetBarPen()->SetColor(clRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DarkPen);
        s->SetDarkPen(c.DarkPen);
        auto picture = Paint();
        const TRect r = s->CalcBarBounds(0);
        EXPECT_EQ(PixelAt(picture, r.Left, (r.Top + r.Bottom) / 2), c.DarkPen == 0 ? clRed : c.Edge);
    }
}

TEST_F(BarPixelTest, ShadowStandsBesideTheBarOnItsOrigin) {
    auto* s = One(50);
    TTeeShadow* shadow = s->GetShadow();
    shadow->SetSmooth(false);
    shadow->SetSize(6);
    auto picture = Paint();
    const TRect r = s->CalcBarBounds(0);
    // Moved right by 6, its top 6 lower, its bottom on the origin.
    EXPECT_EQ(PixelAt(picture, r.Right + 3, r.Top + 3), clWhite);
    EXPECT_EQ(PixelAt(picture, r.Right + 3, r.Top + 9), TColor(0x808080));
    EXPECT_EQ(PixelAt(picture, r.Right + 3, r.Bottom + 2), clWhite);
    // The bar covers the shadow; its pen has its own colour back.
    EXPECT_EQ(PixelAt(picture, (r.Left + r.Right) / 2, r.Top + 9), kBar);
    EXPECT_EQ(PixelAt(picture, r.Left, r.Top + 9), clBlack);
    EXPECT_EQ(s->GetBarPen()->GetColor(), clBlack);
    // The shadow of a pyramid is a pyramid, not a blurred box.
    shadow->SetSmooth(true);
    s->SetBarStyle(bsPyramid);
    Paint();
    ASSERT_EQ(Canvas->Log.size(), 2u);
    EXPECT_EQ(Canvas->Log[0].substr(0, 8), "polygon ");
    EXPECT_EQ(Canvas->Log[1].substr(0, 8), "polygon ");
    EXPECT_NE(Canvas->Log[0], Canvas->Log[1]);
}

TEST_F(BarPixelTest, HalfTransparentBarsMixWithTheBackground) {
    auto* s = One(50);
    s->SetTransparency(50);
    auto picture = Paint();
    const TRect r = s->CalcBarBounds(0);
    const TColor c = PixelAt(picture, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    for (int shift : {0, 8, 16}) {
        const int expected = (Channel(kBar, shift) + 255) / 2;
        EXPECT_NEAR(Channel(c, shift), expected, 1) << "shift " << shift;
    }
    EXPECT_EQ(Canvas->Log.front(), "blend 50");
    EXPECT_EQ(Canvas->Log.back(), "unblend");
}

TEST_F(BarPixelTest, ANullPointDrawsNothing) {
    auto* s = One(50);
    s->GetShadow()->SetSize(4);
    s->GetTickLines()->Show();
    s->SetNull(0);
    Paint();
    EXPECT_TRUE(Canvas->Log.empty());
}

TEST_F(BarPixelTest, HorizontalBarsBothWaysWithAndWithoutPen) {
    Chart->BottomAxis()->SetMinMax(-100, 100);
    Chart->LeftAxis()->SetMinMax(0, 10);
    auto* s = NewBar<THorizBarSeries>();
    s->AddXY(60, 3);
    s->AddXY(-60, 7);
    s->Marks()->Hide();
    s->SetSeriesColor(kBar);
    s->SetCustomBarHeight(20);
    for (bool pen : {true, false}) {
        SCOPED_TRACE(pen ? "pen" : "no pen");
        s->GetBarPen()->SetVisible(pen);
        auto picture = Paint();
        const int origin = s->CalcXPosValue(0);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const int end = s->CalcXPos(i), y = s->CalcYPos(i) + 10;
            const int inward = end < origin ? 1 : -1;
            // Filled from the origin to the value's pixel, nothing beyond.
            EXPECT_EQ(PixelAt(picture, (origin + end) / 2, y), kBar);
            EXPECT_EQ(PixelAt(picture, end + 2 * inward, y), kBar);
            EXPECT_EQ(PixelAt(picture, end - 3 * inward, y), clWhite);
            EXPECT_EQ(PixelAt(picture, origin + 3 * inward, y), clWhite);
        }
    }
}

// A bevel as wide as the property allows frames the bar and stops where its rings meet.
TEST_F(BarPixelTest, AnyBevelSizeFramesOnlyTheBar) {
    auto* s = One(50);
    s->SetBarStyle(bsBevel);
    for (const auto& [size, kept] : {std::pair{INT_MAX, TCustomBarSeries::MaxBevelSize}, {INT_MIN, 0}, {7, 7}}) {
        s->SetBevelSize(size);
        EXPECT_EQ(s->GetBevelSize(), kept);
    }
    s->SetBevelSize(INT_MAX);
    auto picture = Paint();
    const TRect r = s->CalcBarBounds(0);
    const int midY = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(PixelAt(picture, r.Left + 1, midY), ApplyBright(kBar, DarkerColorQuantity));
    EXPECT_EQ(PixelAt(picture, r.Right - 2, midY), ApplyDark(kBar, DarkColorQuantity));
    EXPECT_EQ(PixelAt(picture, r.Left - 1, midY), clWhite);
    EXPECT_EQ(PixelAt(picture, r.Right, midY), clWhite);
    EXPECT_EQ(PixelAt(picture, (r.Left + r.Right) / 2, r.Top - 1), clWhite);
}
