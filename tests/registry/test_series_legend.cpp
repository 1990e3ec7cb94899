// One series' legend symbol drawn on a plain bitmap, with or without a chart.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"

namespace {

// Paints a series' legend symbol onto a white 60 by 40 bitmap and counts the pixels in the series'
// colour inside and outside the target rectangle. The series may have its own chart, borrow one
// for the call or have none, and afterwards its chart, the canvas and the buffer must be as
// before. This class throws from DrawLegend, so that the same restoring can be checked when the
// drawing fails.
class TThrowingLegendSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawLegend(int, const TRect&) override { throw std::runtime_error("no symbol"); }
};

class SeriesLegendTest : public FormChartTest<> {
protected:
    void SetUp() override {
        StartScene({.Form = {400, 300}, .Chart = {400, 300}});
        Form->Show();
        Application->ProcessMessages();
        Picture = std::make_unique<TBitmap>();
        // Three bytes per pixel hold the colours exactly, so CountColour can compare for equality.
        Picture->SetPixelFormat(pf24bit);
        Picture->SetSize(60, 40);
        Picture->Canvas()->Brush()->SetColor(clWhite);
        Picture->Canvas()->FillRect({0, 0, 60, 40});
    }
    void TearDown() override {
        Picture.reset();
        FormChartTest::TearDown();
    }
    // Pixels of the picture in colour, inside and outside rect.
    void CountColour(TColor colour, const TRect& rect, int& inside, int& outside) const {
        inside = outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (Picture->PixelColor(x, y) == colour) {
                    // Right and Bottom are exclusive: {10, 10, 30, 22} covers x 10 to 29 and y 10
                    // to 21.
                    if (x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) ++inside;
                    else ++outside;
                }
    }
    std::unique_ptr<TBitmap> Picture;
};

}  // namespace

TEST_F(SeriesLegendTest, ChartlessSeriesDrawsItsSymbolAndStaysWithoutChart) {
    auto* s = new TChartSeries(Form);
    s->SetName("Lonely");
    s->SetSeriesColor(clRed);
    const TRect r{10, 10, 30, 22};
    PaintSeriesLegend(s, Picture->Canvas(), r);
    int inside = 0, outside = 0;
    CountColour(clRed, r, inside, outside);
    // Leaving a one-pixel border out, 18 by 10 pixels remain; more than half of them, over 90,
    // must be red.
    EXPECT_GT(inside, (r.Width() - 2) * (r.Height() - 2) / 2);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(s->ParentChart(), nullptr);
    EXPECT_EQ(Form->FindComponent(s->Name()), s);
    s->Add(1);  // still a whole series
    EXPECT_EQ(s->Count(), 1);
}

TEST_F(SeriesLegendTest, LentToTheGivenChartForTheWhile) {
    auto* s = new TChartSeries(Form);
    s->SetSeriesColor(clBlue);
    const TRect r{5, 5, 25, 15};
    PaintSeriesLegend(s, Picture->Canvas(), r, Chart);
    int inside = 0, outside = 0;
    CountColour(clBlue, r, inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(s->ParentChart(), nullptr);
    // The chart served for the call alone and does not keep the series in its list.
    EXPECT_EQ(Chart->SeriesCount(), 0);
}

// The chart's canvas and buffer come back: the next paint shows the chart, not the bitmap.
TEST_F(SeriesLegendTest, ChartRepaintsNormallyAfterwards) {
    auto* s = new TChartSeries(Form);
    s->SetSeriesColor(clGreen);
    s->SetParentChart(Chart);
    Chart->SetColor(clYellow);
    Chart->Repaint();
    // Remembered to show that the chart draws to the same canvas again after the symbol went to
    // the bitmap.
    TCanvas* before = Chart->Canvas()->ReferenceCanvas();
    PaintSeriesLegend(s, Picture->Canvas(), {0, 0, 20, 10});
    EXPECT_EQ(s->ParentChart(), Chart);
    EXPECT_EQ(Chart->Canvas()->ReferenceCanvas(), before);
    int inside = 0, outside = 0;
    CountColour(clGreen, {0, 0, 20, 10}, inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    // Wiped white, so yellow found later can only come from the Repaint that follows.
    Picture->Canvas()->Brush()->SetColor(clWhite);
    Picture->Canvas()->FillRect({0, 0, 60, 40});
    Chart->Repaint();
    EXPECT_EQ(Chart->GrabImage()->PixelColor(3, 150), clYellow);
    // No pixel lies in an empty rectangle, so each yellow one on the bitmap counts as outside.
    CountColour(clYellow, {0, 0, 0, 0}, inside, outside);
    EXPECT_EQ(outside, 0);  // nothing of the chart went to the bitmap
}

TEST_F(SeriesLegendTest, FailingSymbolStillRestoresEverything) {
    auto* s = new TThrowingLegendSeries(Form);
    s->SetName("Failing");
    TCanvas* before = Chart->Canvas()->ReferenceCanvas();
    EXPECT_THROW(PaintSeriesLegend(s, Picture->Canvas(), {0, 0, 10, 10}, Chart), std::runtime_error);
    EXPECT_EQ(s->ParentChart(), nullptr);
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(Chart->Canvas()->ReferenceCanvas(), before);
    // The second call passes no chart, so the restoring is checked on that path too.
    EXPECT_THROW(PaintSeriesLegend(s, Picture->Canvas(), {0, 0, 10, 10}), std::runtime_error);
    EXPECT_EQ(s->ParentChart(), nullptr);
    EXPECT_EQ(Form->FindComponent(s->Name()), s);
}

// A buffer bitmap lent to the chart canvas is taken away for the while and given back.
TEST_F(SeriesLegendTest, LentBufferComesBack) {
    auto* s = new TChartSeries(Form);
    s->SetSeriesColor(clRed);
    s->SetParentChart(Chart);
    auto* canvas = static_cast<TTeeCanvas3D*>(Chart->Canvas());
    TBitmap lent;
    lent.SetSize(400, 300);
    canvas->SetBitmap(&lent);
    PaintSeriesLegend(s, Picture->Canvas(), {0, 0, 20, 10});
    EXPECT_EQ(canvas->Bitmap(), &lent);
    // The canvas must get the bitmap back as a borrowed one; it still belongs to this test.
    EXPECT_FALSE(canvas->OwnsBitmap());
    int inside = 0, outside = 0;
    CountColour(clRed, {0, 0, 20, 10}, inside, outside);
    EXPECT_GT(inside, 0);
    // Detached before lent goes out of scope, or the canvas would keep a pointer to a destroyed
    // bitmap.
    canvas->SetBitmap(nullptr);
}
