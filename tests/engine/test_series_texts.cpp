// The texts of marks and legend items, and the legend symbol of a series.
#include "AxisTestSupport.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/DateUtils.h"

namespace {

// Gives legend value texts with two columns.
class TTextChart : public TAxisChart {
public:
    using TAxisChart::TAxisChart;
    String FormattedValueLegend(TChartSeries*, int i) override { return "v" + IntToStr(i) + TeeColumnSeparator + "w"; }
};

// Reports the state a legend symbol is drawn in; PrepareLegendCanvas does what the test asks.
class TSymbolSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    struct Seen {
        TColor BrushColor;
        TBrushStyle SeriesBrushStyle;
        TColor PenColor;
        bool DrawingLegend;
        TRect Rect;
    };
    std::vector<Seen> Shapes;
    std::function<void(TColor&, TBrushStyle&)> Prepare;
    void PrepareLegendCanvas(int, TColor& back, TBrushStyle& style) override {
        if (Prepare) Prepare(back, style);
    }
    void DrawLegendShape(int index, const TRect& rect) override {
        TCanvas3D* c = ParentChart()->Canvas();
        Shapes.push_back({c->Brush()->GetColor(), GetBrush()->GetStyle(), c->Pen()->GetColor(),
                          ParentChart()->DrawingLegend, rect});
        TChartSeries::DrawLegendShape(index, rect);
    }
};

class SeriesTextTest : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        Axes->Free();
        Axes = new TTextChart(Form);
        Axes->SetParent(Form);
        Axes->SetBounds(0, 0, 400, 300);
        Axes->SetBevelOuter(bvNone);
        Axes->SetView3D(false);
        Chart = Axes;
        SetRect(Rect);
    }
    // Values 25, -25 and 50 (absolute total 100) at X 1, 2, 3; labels "a", none, "c".
    template <class S = TChartSeries> S* Prices() {
        auto* s = NewSeries<S>();
        s->AddXY(1, 25, "a");
        s->AddXY(2, -25);
        s->AddXY(3, 50, "c");
        s->SetTitle("Prices");
        return s;
    }
};

const String CR(1, '\r');
const String COL(1, '\6');

}  // namespace

TEST_F(SeriesTextTest, MarkTextForEveryStyle) {
    struct Case {
        TSeriesMarksStyle Style;
        int Index;
        String Single, Multi;
    };
    const Case cases[] = {
        {smsValue, 0, "25", "25"},
        {smsPercent, 1, "25 %", "25 %"},  // of the absolute value
        {smsLabel, 0, "a", "a"},
        {smsLabel, 1, "-25", "-25"},  // no label: the value
        {smsLabelPercent, 0, "a 25 %", "a" + CR + "25 %"},
        {smsLabelValue, 0, "a 25", "a" + CR + "25"},
        {smsLegend, 2, "v2 w", "v2" + COL + "w"},
        {smsPercentTotal, 2, "50 % of 100", "50 %" + CR + "of 100"},
        {smsLabelPercentTotal, 0, "a 25 % of 100", "a" + CR + "25 %" + CR + "of 100"},
        {smsXValue, 2, "3", "3"},
        {smsXY, 1, "2 -25", "2" + CR + "-25"},
        {smsSeriesTitle, 1, "Prices", "Prices"},
        {smsPointIndex, 2, "2", "2"},
        {smsPercentRelative, 0, "100 %", "100 %"},
        {smsPercentRelative, 1, "-100 %", "-100 %"},
        {smsPercentRelative, 2, "200 %", "200 %"},
    };
    auto* s = Prices();
    for (const Case& c : cases) {
        s->Marks()->SetStyle(c.Style);
        s->Marks()->SetMultiLine(false);
        EXPECT_EQ(s->GetMarkText(c.Index), c.Single) << TSeriesMarksStyleInfo.Names[c.Style] << " " << c.Index;
        s->Marks()->SetMultiLine(true);
        EXPECT_EQ(s->GetMarkText(c.Index), c.Multi) << TSeriesMarksStyleInfo.Names[c.Style] << " multi";
    }
}

TEST_F(SeriesTextTest, MarkTextEdges) {
    auto* s = Prices();
    TSeriesMarks* m = s->Marks();
    // Without an axis "X" is the value in ValueFormat.
    auto* loose = NewSeries(false);
    loose->AddXY(12.75, 1);
    loose->SetValueFormat("0.0");
    loose->Marks()->SetStyle(smsXValue);
    EXPECT_EQ(loose->GetMarkText(0), "12.8");
    // The value format applies to values, the axis format to X.
    s->SetValueFormat("0.00");
    m->SetStyle(smsXY);
    EXPECT_EQ(s->GetMarkText(0), "1 25.00");
    // Percent of a first value of 0: no text rather than an infinite percentage.
    auto* zero = NewSeries();
    zero->Add(0);
    zero->Add(5);
    zero->Marks()->SetStyle(smsPercentRelative);
    EXPECT_EQ(zero->GetMarkText(0), "100 %");
    EXPECT_EQ(zero->GetMarkText(1), "");
    // Percent of a series whose values are all 0: 100.
    zero->SetYValue(1, 0);
    zero->Marks()->SetStyle(smsPercent);
    EXPECT_EQ(zero->GetMarkText(1), "100 %");
    EXPECT_EQ(zero->MarkPercent(1, true), "100 % of 0");
}

TEST_F(SeriesTextTest, ItemTextAndTheEventHaveTheirSay) {
    auto* s = Prices();
    TSeriesMarks* m = s->Marks();
    m->SetStyle(smsValue);
    // An item's own lines, joined by the mark line separator.
    m->Items()->Get(1)->GetText()->Add("one");
    m->Items()->Get(1)->GetText()->Add("two");
    EXPECT_EQ(s->GetMarkText(1), "one" + CR + "two");
    // An item without text leaves the style in charge.
    m->Items()->Get(2);
    EXPECT_EQ(s->GetMarkText(2), "50");
    // The event sees and may change every text.
    s->OnGetMarkText = [](TChartSeries* sender, int i, String& text) { text += "!" + IntToStr(i) + sender->GetTitle(); };
    EXPECT_EQ(s->GetMarkText(0), "25!0Prices");
    EXPECT_EQ(s->GetMarkText(1), "one" + CR + "two!1Prices");
}

TEST_F(SeriesTextTest, LegendTextForEveryStyle) {
    struct Case {
        TLegendTextStyle Style;
        String Labelled, Unlabelled;  // point 0 ("a", 25), point 1 (no label, -25)
    };
    const Case cases[] = {
        {ltsPlain, "a", ""},
        {ltsLeftValue, "25" + COL + "a", "-25"},
        {ltsRightValue, "a" + COL + "25", "-25"},
        {ltsLeftPercent, "25 %" + COL + "a", "-25 %"},  // the percent keeps the sign
        {ltsRightPercent, "a" + COL + "25 %", "-25 %"},
        {ltsXValue, "1", "2"},
        {ltsValue, "25", "-25"},
        {ltsPercent, "25 %", "-25 %"},
        {ltsXAndValue, "1" + COL + "25", "2" + COL + "-25"},
        {ltsXAndPercent, "1" + COL + "25 %", "2" + COL + "-25 %"},
    };
    auto* s = Prices();
    for (const Case& c : cases) {
        EXPECT_EQ(s->LegendString(0, c.Style), c.Labelled) << TLegendTextStyleInfo.Names[c.Style];
        EXPECT_EQ(s->LegendString(1, c.Style), c.Unlabelled) << TLegendTextStyleInfo.Names[c.Style];
    }
}

TEST_F(SeriesTextTest, LegendTextOfDatesAndMappedItems) {
    // Legend item i shows point Count - 1 - i.
    class TReversed : public TChartSeries {
    public:
        using TChartSeries::TChartSeries;
        int LegendToValueIndex(int i) override { return Count() - 1 - i; }
    };
    auto* s = Prices<TReversed>();
    EXPECT_EQ(s->LegendString(0, ltsLeftValue), "50" + COL + "c");
    // Date-time values are shown as dates.
    auto* d = NewSeries();
    d->YValues()->SetDateTime(true);
    d->Add(EncodeDate(2000, 1, 2), "x");
    EXPECT_EQ(d->LegendString(0, ltsLeftValue), DateTimeToStr(EncodeDate(2000, 1, 2)) + COL + "x");
    EXPECT_NE(d->LegendString(0, ltsValue), "36527");
}

TEST_F(SeriesTextTest, LegendSymbolSteps) {
    auto* s = Prices<TSymbolSeries>();
    s->SetSeriesColor(clRed);
    s->SetValueColor(2, clLime);
    s->GetPen()->SetColor(clNavy);
    Chart->LegendSymbolBackColor = clWhite;
    const TRect r{10, 20, 30, 30};
    auto draw = [&](int index) { Paint([&](TAxisChart*) { s->DrawLegend(index, r); }); };

    // The series as a whole in its colour, the points in theirs; framed with the series pen.
    Chart->DrawingLegend = true;
    draw(-1);
    draw(2);
    ASSERT_EQ(s->Shapes.size(), 2u);
    EXPECT_EQ(s->Shapes[0].BrushColor, clRed);
    EXPECT_EQ(s->Shapes[1].BrushColor, clLime);
    EXPECT_EQ(s->Shapes[0].PenColor, clNavy);
    EXPECT_EQ(s->Shapes[0].Rect, r);
    // The legend's drawing switch is off while the series draws, and back afterwards.
    EXPECT_FALSE(s->Shapes[0].DrawingLegend);
    EXPECT_TRUE(Chart->DrawingLegend);
    Chart->DrawingLegend = false;

    // Nothing for the whole series when each point has its colour, nor for a null point.
    s->Shapes.clear();
    s->SetColorEachPoint(true);
    draw(-1);
    s->SetNull(1);
    draw(1);
    EXPECT_TRUE(s->Shapes.empty());
    s->SetColorEachPoint(false);

    // The legend's own symbol pen replaces the series pen.
    TChartPen legendPen;
    legendPen.SetColor(clPurple);
    Chart->LegendSymbolPen = &legendPen;
    draw(0);
    Chart->LegendSymbolPen = nullptr;
    ASSERT_EQ(s->Shapes.size(), 1u);
    EXPECT_EQ(s->Shapes[0].PenColor, clPurple);

    // A hatch asked for by the series type is the series brush's for the duration only; in the
    // colour under it, it turns black. The back colour clDefault is the legend's colour, else
    // the chart's.
    struct Case {
        const char* Name;
        TColor LegendColour, ChartColour;
        TColor Expected;
    };
    const Case cases[] = {
        {"back: legend colour", clRed, clWhite, clBlack},
        {"back: chart colour", clDefault, clRed, clBlack},
        {"back: chart colour differs", clDefault, clWhite, clRed},
    };
    s->Prepare = [](TColor& back, TBrushStyle& style) {
        back = clDefault;
        style = bsCross;
    };
    for (const Case& c : cases) {
        s->Shapes.clear();
        Chart->LegendSymbolBackColor = c.LegendColour;
        Chart->SetColor(c.ChartColour);
        draw(-1);
        ASSERT_EQ(s->Shapes.size(), 1u) << c.Name;
        EXPECT_EQ(s->Shapes[0].SeriesBrushStyle, bsCross) << c.Name;
        EXPECT_EQ(s->Shapes[0].BrushColor, c.Expected) << c.Name;
        EXPECT_EQ(s->GetBrush()->GetStyle(), bsSolid) << c.Name;
    }
    // With an image the brush keeps its style.
    s->Shapes.clear();
    TPicture picture;
    s->GetBrush()->SetImage(&picture);
    draw(-1);
    ASSERT_EQ(s->Shapes.size(), 1u);
    EXPECT_EQ(s->Shapes[0].SeriesBrushStyle, bsSolid);
}

TEST_F(SeriesTextTest, LegendSymbolIsDrawnByTheChart) {
    auto* s = Prices();
    s->SetSeriesColor(clRed);
    s->GetPen()->SetColor(clBlue);
    Chart->LegendSymbolBackColor = clWhite;
    std::unique_ptr<TBitmap> b = Paint([&](TAxisChart*) { s->DrawLegend(-1, TRect{10, 10, 30, 20}); });
    TCanvas* c = b->Canvas();
    EXPECT_EQ(c->GetPixel(10, 15), clBlue);
    EXPECT_EQ(c->GetPixel(20, 15), clRed);
    EXPECT_EQ(c->GetPixel(35, 15), clWhite);
}

TEST_F(SeriesTextTest, PointerGradientEndsInThePointColourOutsideTheLegend) {
    auto* s = Prices();
    TSeriesPointer pointer(s);
    pointer.GetGradient()->SetVisible(true);
    pointer.GetGradient()->SetEndColor(clWhite);
    auto draw = [&](bool legend) {
        Paint([&](TAxisChart* c) {
            c->DrawingLegend = legend;
            pointer.Draw(50, 50, clRed, psRectangle);
            c->DrawingLegend = false;
        });
    };
    draw(true);
    EXPECT_EQ(pointer.GetGradient()->GetEndColor(), clWhite);
    draw(false);
    EXPECT_EQ(pointer.GetGradient()->GetEndColor(), clRed);
}
