// The chart's own elements (legend, titles, walls, panel frame, fonts) with numbers at the edges
// of what their properties take: each case is drawn flat and in 3-D, to a bitmap and to both
// kinds of metafile. Built with the sanitizers, an overflow on the way ends the program.
#include <climits>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Sources/Series.h"
#include "Sources/TeeTools.h"
#include "tests/support/DrawEveryWay.h"
#include "tests/support/FormChart.h"
#include "tests/support/PropertyWalk.h"

namespace {

// A chart with everything that has a place to overflow shown: two series in the legend (one
// of them a line, whose symbol is a line through the item), four titles and the walls.
class ElementEdges : public FormChartTest<TChart> {
protected:
    void Start() {
        StartScene({.Form = {440, 340}, .Chart = {400, 300}});
        auto* line = new TLineSeries(Form);
        Chart->AddSeries(line);
        line->FillSampleValues(4);
        line->Marks()->SetVisible(true);
        auto* bar = new TBarSeries(Form);
        Chart->AddSeries(bar);
        bar->FillSampleValues(4);
        const std::initializer_list<TChartTitle*> titles = {Chart->GetTitle(), Chart->GetSubTitle(),
                                                             Chart->GetFoot(), Chart->GetSubFoot()};
        for (TChartTitle* t : titles)
            t->GetText()->SetText("Title");
        Form->Show();
    }
    void Set(const String& path, int64_t value) {
        const PropAt at = Resolve(Chart, path);
        ASSERT_NE(at.Prop, nullptr) << path;
        at.Prop->SetOrd(at.Holder, value);
    }
};

struct EdgeCase {
    const char* Path;
    int64_t Value;
    std::function<void(TChart*)> Dress = nullptr;  // what else the case needs shown
};

void ShowLegendTitleAndShadows(TChart* chart) {
    TChartLegend* legend = chart->GetLegend();
    legend->GetTitle()->GetText()->SetText("Legend");
    legend->GetTitle()->SetTransparent(false);
    legend->GetTitle()->GetShadow()->SetVisible(true);
    legend->GetSymbol()->GetShadow()->SetVisible(true);
    legend->GetDividingLines()->SetVisible(true);
}

void RoundTitleWithShadow(TChart* chart) {
    TChartTitle* title = chart->GetTitle();
    title->SetShapeStyle(fosRoundRectangle);
    title->SetTransparent(false);
    title->GetShadow()->SetVisible(true);
    title->GetShadow()->SetSize(3);
}

void ColourBandOnLeftAxis(TChart* chart) {
    auto* band = new TColorBandTool(chart->Owner());
    chart->Tools()->Add(band);
    band->SetAxis(chart->LeftAxis());
    band->SetStartValue(-1e9);
    band->SetEndValue(1e9);
    band->GetPen()->SetVisible(false);
}

void HorizontalLegend(TChart* chart) { chart->GetLegend()->SetAlignment(laBottom); }

}  // namespace

TEST_F(ElementEdges, NumbersAtTheEdgesDrawEveryWay) {
    const EdgeCase cases[] = {
        {"BevelWidth", INT_MAX},
        {"BorderWidth", INT_MAX},
        {"Title.Left", INT_MAX - 5, RoundTitleWithShadow},
        {"Title.Top", INT_MAX - 5, RoundTitleWithShadow},
        {"Title.Font.Height", INT_MIN},
        {"Title.Font.Height", INT_MAX},
        {"Title.Font.InterCharSize", INT_MAX},
        {"Title.Font.InterCharSize", -INT_MAX},
        {"Legend.Frame.Width", INT_MAX},
        {"Legend.Frame.Width", INT_MAX, HorizontalLegend},
        {"Legend.Shadow.HorizSize", INT_MAX},
        {"Legend.Shadow.VertSize", INT_MIN, HorizontalLegend},
        {"Legend.Title.Shadow.VertSize", INT_MIN, ShowLegendTitleAndShadows},
        {"Legend.Title.Shadow.HorizSize", INT_MIN, ShowLegendTitleAndShadows},
        {"Legend.Symbol.Shadow.HorizSize", INT_MIN, ShowLegendTitleAndShadows},
        {"Legend.Symbol.Shadow.VertSize", INT_MAX, ShowLegendTitleAndShadows},
        {"Legend.DividingLines.Width", INT_MAX, ShowLegendTitleAndShadows},
        {"Legend.Font.InterCharSize", INT_MAX},
        {"Legend.Font.InterCharSize", INT_MAX, HorizontalLegend},
        {"Legend.Font.Height", INT_MIN},
        {"Legend.VertSpacing", INT_MAX},
        {"Legend.VertSpacing", INT_MIN},
        {"Legend.Left", INT_MAX},
        {"Legend.Left", INT_MIN},
        {"Legend.Top", INT_MAX},
        {"Legend.Top", INT_MIN},
        {"Legend.ColorWidth", INT_MAX},
        {"BottomWall.EndPosition", INT_MIN},
        {"LeftWall.EndPosition", INT_MIN},
        {"LeftWall.StartPosition", INT_MAX},
        {"MarginTop", INT_MAX, ColourBandOnLeftAxis},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Path << " = " << c.Value);
        Start();
        if (c.Dress) c.Dress(Chart);
        Set(c.Path, c.Value);
        EXPECT_TRUE(DrawEveryWay(Chart));
    }
}

// A wall's start and end are percentages of the plot's length, whether set or read from a stream.
TEST_F(ElementEdges, WallPositionsArePercentages) {
    Start();
    TChartWall* wall = Chart->GetBottomWall();
    struct Case { int set, start, end; };
    for (const Case& c : {Case{INT_MIN, 0, 0}, Case{-5, 0, 0}, Case{40, 40, 40}, Case{150, 100, 100}, Case{INT_MAX, 100, 100}}) {
        wall->SetStart(c.set);
        wall->SetEnd(c.set);
        EXPECT_EQ(wall->GetStartPosition(), c.start) << c.set;
        EXPECT_EQ(wall->GetEndPosition(), c.end) << c.set;
    }
    Set("BottomWall.EndPosition", -7);
    EXPECT_EQ(wall->GetEndPosition(), 0);
}
