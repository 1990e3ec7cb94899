// Palettes and themes on the chart control: the chart keeps the index of the palette applied.
#include <gtest/gtest.h>

#include "Sources/Chart.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"

namespace {

class ChartPaletteTest : public FormChartTest<> {
protected:
    void SetUp() override { StartScene({}); }
};

// Counts the axes it is asked to restyle.
class TCountingTheme : public TChartTheme {
public:
    using TChartTheme::TChartTheme;
    // In the order of the calls and with repeats kept, so an axis restyled twice shows up twice.
    std::vector<TChartAxis*> Changed;
    void ChangeAxis(TChartAxis* axis) override { Changed.push_back(axis); }
};

}  // namespace

TEST_F(ChartPaletteTest, TheChartKeepsTheIndexOfThePaletteApplied) {
    TChartSeries* a = NewSeries();
    TChartSeries* b = NewSeries();
    const TColor defaultA = a->GetSeriesColor(), defaultB = b->GetSeriesColor();

    TColorPalettes::ApplyPalette(Chart, 8);
    EXPECT_EQ(Chart->GetColorPaletteIndex(), 8);
    EXPECT_EQ(a->GetSeriesColor(), 0x000099u);
    EXPECT_EQ(b->GetSeriesColor(), 0x0000C3u);

    for (int index : {0, 16}) {
        SCOPED_TRACE(index);
        // Palette 8 is applied again in each round so that the next call has something to undo.
        // Neither 0 nor 16 names a palette: the colours go back to the defaults, yet the chart
        // still keeps the index it was given.
        TColorPalettes::ApplyPalette(Chart, 8);
        TColorPalettes::ApplyPalette(Chart, index);
        EXPECT_EQ(Chart->GetColorPaletteIndex(), index);
        EXPECT_TRUE(Chart->ColorPalette.empty());
        EXPECT_EQ(a->GetSeriesColor(), defaultA);
        EXPECT_EQ(b->GetSeriesColor(), defaultB);
    }

    // The property applies the palette; the same index again changes nothing.
    Chart->SetColorPaletteIndex(4);
    EXPECT_EQ(Chart->GetColorPaletteIndex(), 4);
    EXPECT_EQ(a->GetSeriesColor(), SolidPalette[0]);
    // A colour set by hand shows whether the palette is applied again: repeating index 4 must
    // leave it alone. It also survives index 0, which empties the palette but resets no series
    // that has its own colour.
    a->SetSeriesColor(clFuchsia);
    Chart->SetColorPaletteIndex(4);
    EXPECT_EQ(Chart->ColorPalette.size(), 8u);
    Chart->SetColorPaletteIndex(0);
    EXPECT_TRUE(Chart->ColorPalette.empty());
    EXPECT_EQ(a->GetSeriesColor(), clFuchsia);
}

TEST_F(ChartPaletteTest, ThemeRestylesEveryAxisOfTheList) {
    // A theme without a chart can still be applied and described; it just finds no axes to
    // restyle.
    TCountingTheme none(nullptr);
    none.Apply();
    EXPECT_TRUE(none.Changed.empty());
    EXPECT_EQ(none.Description(), TeeMsg_ThemeDefault);

    TCountingTheme theme(Chart);
    theme.Apply();
    ASSERT_EQ(theme.Changed.size(), 6u);
    EXPECT_EQ(theme.Changed[0], Chart->BottomAxis());
    EXPECT_EQ(theme.Changed[5], Chart->DepthTopAxis());

    // A custom axis is in the axes list and again among the custom axes.
    auto* custom = static_cast<TChartAxis*>(Chart->CustomAxes()->Add());
    // The list only grows, so without this the eight calls of the second run would follow the six
    // of the first.
    theme.Changed.clear();
    theme.Apply();
    ASSERT_EQ(theme.Changed.size(), 8u);
    EXPECT_EQ(theme.Changed[6], custom);
    EXPECT_EQ(theme.Changed[7], custom);
}

TEST(DragObject, CursorByAcceptance) {
    TChartClickedPart part;
    EXPECT_EQ(part.Style, cpNone);
    EXPECT_EQ(part.ValueIndex, -1);
    part.Style = cpLegend;
    part.ValueIndex = 3;
    TTeeDragObject drag(part);
    EXPECT_EQ(drag.Part().Style, cpLegend);
    EXPECT_EQ(drag.Part().ValueIndex, 3);
    EXPECT_EQ(drag.GetDragCursor(true, 0, 0), 2020);
    EXPECT_EQ(drag.GetDragCursor(false, 0, 0), -13);
    // From here the calls go through the base type, the way code that knows only TDragObject makes
    // them. The accepted cursor must be the same there, even after Finished.
    TDragObject& base = drag;
    base.Finished(nullptr, 0, 0, true);
    EXPECT_EQ(base.GetDragCursor(true, 1, 1), crTeeHand);
}
