// What a whole pass leaves in the picture: points clipped to the plot, nothing of the points
// outside the axis range.
#include "PipelineTestSupport.h"
#include "platform/graphics/Fonts.h"

namespace {

// Each point a red 3 x 3 square.
class TSquareSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int index) override {
        TCanvas3D* c = ParentChart()->Canvas();
        c->Brush()->SetColor(clRed);
        c->Brush()->SetStyle(bsSolid);
        c->Pen()->SetStyle(psClear);
        const int x = CalcXPos(index), y = CalcYPos(index);
        c->FillRect(TRect{x - 1, y - 1, x + 2, y + 2});
    }
};

TEST_F(PipelineTest, PictureClipsPointsToThePlot) {
    TTestFontScope font;
    Chart->SetView3D(false);
    Chart->SetAxisVisible(false);
    Chart->WallRoom = 40;
    auto* s = new TSquareSeries(Form);
    s->SetParentChart(Chart);
    // X 1 and 9 lie outside the axis range; Y 11 above the plot; X 2 on its left edge.
    const double xs[] = {1, 2, 5, 6, 9}, ys[] = {5, 5, 5, 11, 5};
    for (int i = 0; i < 5; ++i) s->AddXY(xs[i], ys[i]);
    Chart->BottomAxis()->SetMinMax(2, 8);
    Chart->LeftAxis()->SetMinMax(0, 10);
    auto picture = [&] {
        Log.clear();
        return Snapshot();
    };
    std::unique_ptr<TBitmap> b = picture();
    TCanvas* canvas = b->Canvas();
    const TRect plot = Chart->ChartRect;
    auto at = [&](int i) { return TPoint{s->CalcXPos(i), s->CalcYPos(i)}; };
    EXPECT_EQ(s->VisibleFirst, 1);
    EXPECT_EQ(s->VisibleLast, 3);
    // Inside: whole squares.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(canvas->GetPixel(at(2).X + dx, at(2).Y + dy), clRed);
    // On the left edge: the part inside only.
    ASSERT_EQ(at(1).X, plot.Left);
    EXPECT_EQ(canvas->GetPixel(plot.Left + 1, at(1).Y), clRed);
    EXPECT_EQ(canvas->GetPixel(plot.Left - 1, at(1).Y), clWhite);
    // Above the plot, beyond the one spare row: cut away.
    ASSERT_LT(at(3).Y + 1, plot.Top - 1);
    EXPECT_EQ(canvas->GetPixel(at(3).X, at(3).Y), clWhite);
    // Outside the axis range: never drawn, so nothing even beyond the plot.
    for (int i : {0, 4}) EXPECT_EQ(canvas->GetPixel(at(i).X, at(i).Y), clWhite) << i;
    // Without point clipping the square above the plot shows.
    Chart->SetClipPoints(false);
    b = picture();
    EXPECT_EQ(b->Canvas()->GetPixel(at(3).X, at(3).Y), clRed);
    EXPECT_EQ(b->Canvas()->GetPixel(at(0).X, at(0).Y), clWhite);
}

}  // namespace
