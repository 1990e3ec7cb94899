// The whole chart drawn by its drawing pass: walls, titles, legend symbols and axes where
// they belong, in orthogonal 3-D and in 2-D; and a picture of it saved and read back.
#include <cstdio>
#include <cstdlib>

#include "ControlTestSupport.h"
#include "Sources/TeePNG.h"
#include "platform/graphics/Png.h"

namespace {

// Three points drawn as filled squares in their own colours.
class TDotSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int i) override {
        TCanvas3D* c = ParentChart()->Canvas();
        c->Pen()->SetStyle(psClear);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(GetValueColor(i));
        const TPoint p = c->Calculate3DPosition(CalcXPos(i), CalcYPos(i), MiddleZ);
        c->FillRect(TRect{p.X - 3, p.Y - 3, p.X + 4, p.Y + 4});
    }
};

const TColor PanelColour = RGB(200, 220, 240);

class PictureTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Chart->SetColor(PanelColour);
        Chart->GetTitle()->GetFont()->SetHeight(-12);
        Chart->GetTitle()->GetText()->Add("Wave function");
        Chart->GetTitle()->GetText()->Add("of two gratings");
        TLegendTitle* lt = Chart->GetLegend()->GetTitle();
        lt->GetText()->Add("N1 = 2");
        lt->GetText()->Add("N2 = 3");
        lt->GetText()->Add("L = 1.5");
        Series = new TDotSeries(Form);
        Series->AddXY(1, 5, "a", clRed);
        Series->AddXY(2, 8, "b", clGreen);
        Series->AddXY(3, 3, "c", clBlue);
        Chart->AddSeries(Series);
        Chart->OnAfterDraw = [this](TObject*) {
            const TRect& r = Chart->ChartRect;
            TCanvas3D* c = Chart->Canvas();
            Plot = r;
            const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2, midZ = Chart->Width3D / 2;
            LeftFace = c->Calculate3DPosition(r.Left + 0, midY, midZ);
            BottomFace = c->Calculate3DPosition(midX + 20, r.Bottom, midZ);
            BackFace = c->Calculate3DPosition(midX + 20, r.Top + 10, Chart->Width3D);
        };
    }
    TDotSeries* Series = nullptr;
    TRect Plot;
    TPoint LeftFace, BottomFace, BackFace;

    void ExpectLegendSymbolsInPointColours(TBitmap* b) {
        TCustomChartLegend* legend = Chart->GetLegend();
        ASSERT_EQ(legend->LastShownValue, 2);
        for (int k = 0; k < 3; ++k) {
            const TRect s = legend->GetItem(k)->SymbolRect;
            EXPECT_EQ(PixelAt(b, (s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2), Series->GetValueColor(k)) << k;
        }
    }
    // The title was laid out before the legend gave up its room: it is centred over the part
    // of the chart left of the legend, and its text is blue there.
    void ExpectTitleCentredLeftOfTheLegend(TBitmap* b) {
        const TRect box = Chart->GetTitle()->ShapeBounds;
        const TRect legend = Chart->GetLegend()->ShapeBounds;
        const int margin = 3 * (388 - 12) / 100;
        const int centre = (12 + legend.Left - margin) / 2;
        EXPECT_LE(std::abs((box.Left + box.Right) / 2 - centre), 1);
        // "Wave function" is 13 characters of 6 pixels: the first glyph starts one pixel in.
        const int x = centre - 13 * 6 / 2;
        EXPECT_EQ(PixelAt(b, x + 2, box.Top + 1 + 6), clBlue);
        EXPECT_LT(box.Right, legend.Left);
    }
    void ExpectAxisLinesOnThePlotEdges(TBitmap* b) {
        const int midY = (Plot.Top + Plot.Bottom) / 2, midX = (Plot.Left + Plot.Right) / 2;
        EXPECT_EQ(PixelAt(b, Plot.Left, midY), clBlack);
        // Away from the grid line of the middle point.
        EXPECT_EQ(PixelAt(b, midX + 7, Plot.Bottom), clBlack);
    }
};

}  // namespace

TEST_F(PictureTest, OrthogonalThreeD) {
    ASSERT_TRUE(Chart->GetView3DOptions()->GetOrthogonal());
    Chart->Set3DPercent(40);
    auto b = Snapshot();
    if (std::getenv("WT_KEEP_PICTURES")) b->SaveToFile("chart_control_3d.bmp");
    EXPECT_EQ(PixelAt(b.get(), LeftFace.X - 2, LeftFace.Y), TColor(RGB(255, 255, 128)));
    EXPECT_EQ(PixelAt(b.get(), BottomFace.X, BottomFace.Y - 2), clWhite);
    EXPECT_EQ(PixelAt(b.get(), BackFace.X, BackFace.Y), PanelColour);
    ExpectLegendSymbolsInPointColours(b.get());
    ExpectTitleCentredLeftOfTheLegend(b.get());
    ExpectAxisLinesOnThePlotEdges(b.get());
    Chart->GetBackWall()->SetTransparent(false);
    b = Snapshot();
    EXPECT_EQ(PixelAt(b.get(), BackFace.X, BackFace.Y), clSilver);
}

TEST_F(PictureTest, FlatChart) {
    Chart->SetView3D(false);
    auto b = Snapshot();
    // Only the back wall in 2-D: transparent over the panel.
    EXPECT_EQ(PixelAt(b.get(), (Plot.Left + Plot.Right) / 2 + 20, Plot.Top + 10), PanelColour);
    ExpectLegendSymbolsInPointColours(b.get());
    ExpectTitleCentredLeftOfTheLegend(b.get());
    ExpectAxisLinesOnThePlotEdges(b.get());
}

TEST_F(PictureTest, SavedPictureOpensAgain) {
    SetTestFont(false);
    const String path = "chart_control_picture.png";
    TeeSaveToPNG(Chart, path, 400, 300);
    TPngImage png;
    png.LoadFromFile(path);
    EXPECT_EQ(png.GetWidth(), 400);
    EXPECT_EQ(png.GetHeight(), 300);
    if (!std::getenv("WT_KEEP_PICTURES")) std::remove(path.c_str());
}
