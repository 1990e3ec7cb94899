// The pointer legend symbol: its half sizes from the legend rectangle, the pen rule of the
// chart's legend, and what the 3-D point series passes to it.
#include "test_point3d_support.h"
#include "Sources/Series.h"

namespace {

class PointerLegendTest : public Point3DTest {
protected:
    void SetUp() override {
        Point3DTest::SetUp();
        Bitmap = std::make_unique<TBitmap>(100, 100);
        Canvas->SetCanvas(Bitmap->Canvas());
        Canvas->Logging = true;
        S = NewPoints();
    }
    // The flat rectangle a symbol of half sizes h, v centred in Symbol is drawn as.
    static String Box(int h, int v) {
        return "rect " + IntToStr(25 - h) + "," + IntToStr(26 - v) + " " + IntToStr(25 + h + 1) + "," + IntToStr(26 + v + 1);
    }
    const TRect Symbol{10, 20, 40, 32};  // 30 x 12, centre (25, 26)
    std::unique_ptr<TBitmap> Bitmap;
    TPoint3DSeries* S = nullptr;
};

TEST_F(PointerLegendTest, HalfSizesFromTheRectangleLimitedByThePointer) {
    TSeriesPointer* pointer = S->GetPointer();
    struct Case {
        int Size;
        bool DrawPen;
        String Expected;
    } cases[] = {{20, true, Box(10, 4)}, {20, false, Box(16, 7)}, {4, true, Box(4, 4)}, {6, false, Box(6, 6)}};
    for (const Case& c : cases) {
        pointer->SetSize(c.Size);
        Canvas->Log.clear();
        TeePointerDrawLegend(pointer, clRed, Symbol, c.DrawPen, psRectangle);
        EXPECT_EQ(Canvas->Log, std::vector<String>{c.Expected}) << c.Size << " " << c.DrawPen;
        EXPECT_EQ(Canvas->Brush()->GetColor(), clRed);
    }
}

TEST_F(PointerLegendTest, TheLegendsOwnPenDecidesInsteadOfTheCaller) {
    S->GetPointer()->SetSize(20);
    S->GetPointer()->GetPen()->SetColor(clBlack);
    TChartPen legendPen;
    legendPen.SetColor(clGreen);
    Chart->LegendSymbolPen = &legendPen;
    Canvas->Log.clear();
    TeePointerDrawLegend(S->GetPointer(), clRed, Symbol, false, psRectangle);
    EXPECT_EQ(Canvas->Log, std::vector<String>{Box(10, 4)});
    EXPECT_EQ(Canvas->Pen()->GetColor(), clGreen);
    legendPen.SetVisible(false);
    Canvas->Log.clear();
    TeePointerDrawLegend(S->GetPointer(), clRed, Symbol, true, psRectangle);
    EXPECT_EQ(Canvas->Log, std::vector<String>{Box(16, 7)});
    Chart->LegendSymbolPen = nullptr;
}

TEST_F(PointerLegendTest, NothingWithoutAChart) {
    TSeriesPointer loose(nullptr);
    TeePointerDrawLegend(&loose, clRed, Symbol, true, psRectangle);
    TeePointerDrawLegend(nullptr, clRed, Symbol, true, psRectangle);
    // A series taken out of its chart takes its pointer along.
    S->SetParentChart(nullptr);
    TeePointerDrawLegend(S->GetPointer(), clRed, Symbol, true, psRectangle);
    EXPECT_TRUE(Canvas->Log.empty());
}

TEST_F(PointerLegendTest, SeriesSymbolColourStyleAndFallback) {
    S->SetSeriesColor(clBlue);
    S->AddXYZ(1, 1, 1, "", clYellow);
    S->GetPointer()->SetSize(20);
    // The series as a whole, then one point; a hidden line pen asks for the larger symbol.
    S->DrawLegendShape(-1, Symbol);
    EXPECT_EQ(Canvas->Brush()->GetColor(), clBlue);
    S->GetLinePen()->Hide();
    S->DrawLegendShape(0, Symbol);
    EXPECT_EQ(Canvas->Brush()->GetColor(), clYellow);
    EXPECT_EQ(Canvas->Log, (std::vector<String>{Box(10, 4), Box(16, 7)}));
    // The style event picks the shape of a point and the pointer's colour fills it.
    S->OnGetPointerStyle = [](TChartSeries*, int) { return psSmallDot; };
    S->GetPointer()->SetColor(clFuchsia);
    Canvas->Log.clear();
    S->DrawLegendShape(0, Symbol);
    EXPECT_TRUE(Canvas->Log.empty()) << "a small dot is one pixel";
    EXPECT_EQ(Bitmap->PixelColor(25, 26), clFuchsia);
    // Not for the series as a whole.
    S->DrawLegendShape(-1, Symbol);
    EXPECT_EQ(Canvas->Log, std::vector<String>{Box(16, 7)});
    // A hidden pointer leaves the chart's box symbol.
    S->GetPointer()->Hide();
    Canvas->Log.clear();
    S->DrawLegendShape(-1, Symbol);
    ASSERT_FALSE(Canvas->Log.empty());
    EXPECT_EQ(Canvas->Log[0], "rect 10,20 40,32");
}

}  // namespace
