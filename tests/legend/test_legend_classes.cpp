// Legend settings, computed style, item texts, the title's measures and edited items.
#include "LegendTestSupport.h"

// Pins the values a legend has before anything is set. A changed default in the legend, its title,
// symbol or gradient shows up here.
TEST_F(LegendTest, NewLegendDefaults) {
    EXPECT_EQ(Legend->GetAlignment(), laRight);
    EXPECT_TRUE(Legend->Vertical());
    EXPECT_EQ(Legend->GetLegendStyle(), lsAuto);
    EXPECT_EQ(Legend->GetTextStyle(), ltsLeftValue);
    EXPECT_EQ(Legend->GetMaxNumRows(), 10);
    EXPECT_EQ(Legend->GetColorWidth(), 20);
    EXPECT_EQ(Legend->GetTopPos(), 10);
    EXPECT_EQ(Legend->LastShownValue, -1);
    EXPECT_EQ(Legend->GetColor(), clWhite);
    EXPECT_TRUE(Legend->GetResizeChart());
    EXPECT_EQ(Legend->GetPositionUnits(), muPixels);
    EXPECT_FALSE(Legend->GetDividingLines()->GetVisible());
    auto* g = dynamic_cast<TChartLegendGradient*>(Legend->GetGradient());
    // An ASSERT, because g is dereferenced next. The cast also pins that the legend's gradient is
    // of its own class.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetDirection(), gdRightLeft);
    EXPECT_EQ(g->GetStartColor(), clSilver);
    EXPECT_EQ(g->GetEndColor(), clWhite);
    TLegendTitle* t = Legend->GetTitle();
    EXPECT_TRUE(t->GetTransparent());
    EXPECT_TRUE(t->GetFont()->GetStyle().Contains(fsBold));
    EXPECT_EQ(t->GetShadow()->GetSize(), 2);
    EXPECT_EQ(t->GetShadow()->GetColor(), clSilver);
    EXPECT_EQ(Legend->GetSymbol()->GetShadow()->GetSize(), 3);
}

// lsAuto lists values for up to one active series and series names for two; check boxes turn the
// single-series case into names as well. An explicitly chosen style comes out unchanged.
TEST_F(LegendTest, ComputedStyle) {
    struct Case { TLegendStyle Style; bool CheckBoxes; int Active; TLegendStyle Expected; };
    const Case cases[] = {
        {lsAuto, false, 0, lsValues},  {lsAuto, false, 1, lsValues},     {lsAuto, false, 2, lsSeries},
        {lsAuto, true, 1, lsSeries},   {lsLastValues, false, 1, lsLastValues}, {lsSeriesGroups, true, 2, lsSeriesGroups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Style) << " " << c.CheckBoxes << " " << c.Active);
        // Each row needs a chart without the series of the row before. Tearing down first keeps
        // the calls paired with the SetUp and TearDown that the framework makes around the test.
        TearDown();
        SetUp();
        for (int i = 0; i < c.Active; ++i) AddSeries("s");
        // An inactive series must not count: the rows with one active series have two in the chart
        // and still expect lsValues under lsAuto.
        AddSeries("off")->SetActive(false);
        Legend->SetCheckBoxes(c.CheckBoxes);
        Legend->SetLegendStyle(c.Style);
        Legend->CalcLegendStyle();
        EXPECT_EQ(Legend->ComputedStyle, c.Expected);
    }
}

// The setting stays on throughout; only the style decides whether it takes effect.
TEST_F(LegendTest, CheckBoxesNeverForValues) {
    AddValues(3);
    Legend->SetCheckBoxes(true);
    Legend->SetLegendStyle(lsValues);
    EXPECT_FALSE(Legend->HasCheckBoxes());
    Legend->SetLegendStyle(lsSeries);
    EXPECT_TRUE(Legend->HasCheckBoxes());
}

// The setter has to refuse the value before storing it, so the 3 survives the throw.
TEST_F(LegendTest, NegativeFirstValueRaisesAndKeepsTheOldValue) {
    Legend->SetFirstValue(3);
    EXPECT_THROW(Legend->SetFirstValue(-1), LegendException);
    EXPECT_EQ(Legend->GetFirstValue(), 3);
    try {
        Legend->SetFirstValue(-5);
    } catch (const LegendException& e) {
        EXPECT_EQ(e.Message, "First Legend Value must be > 0");
    }
}

// An empty chart has nothing to list, yet check boxes alone are enough for a legend. Visible
// overrides the rest.
TEST_F(LegendTest, ShouldDraw) {
    EXPECT_FALSE(Legend->ShouldDraw());
    Legend->SetCheckBoxes(true);
    // Nothing is drawn in this test, so the computed style has to be brought up to date by hand.
    Legend->CalcLegendStyle();
    EXPECT_TRUE(Legend->ShouldDraw());
    Legend->SetCheckBoxes(false);
    AddSeries("a");
    EXPECT_TRUE(Legend->ShouldDraw());
    Legend->SetVisible(false);
    EXPECT_FALSE(Legend->ShouldDraw());
}

TEST_F(LegendTest, LegendSeriesPrefersTheFirstActiveShownSeries) {
    TChartSeries* a = AddSeries("a");
    TChartSeries* b = AddSeries("b");
    a->SetShowInLegend(false);
    EXPECT_EQ(Legend->GetLegendSeries(), b);
    b->SetShowInLegend(false);
    EXPECT_EQ(Legend->GetLegendSeries(), a);  // none shown: the first active one
    // A series set explicitly wins even though it is hidden from the legend.
    Legend->SetSeries(b);
    EXPECT_EQ(Legend->GetLegendSeries(), b);
}

// The index means something else in each style: a series, a point of the legend's series, the
// series whose last value is shown, or a group.
TEST_F(LegendTest, FormattedTextsOfTheFourStyles) {
    TChartSeries* a = AddSeries("first");
    a->Add(5, "x");
    a->Add(7);
    TChartSeries* b = AddSeries("second");
    b->Add(3, "y");
    Chart->SeriesList()->AddGroup("group one");

    Legend->SetLegendStyle(lsSeries);
    EXPECT_EQ(Legend->FormattedLegend(1), "second");
    Legend->SetLegendStyle(lsValues);
    // The default text style puts the value left of the label. The second point has no label, so
    // its text is the value with no separator.
    EXPECT_EQ(Legend->FormattedLegend(0), String("5") + TeeColumnSeparator + "x");
    EXPECT_EQ(Legend->FormattedLegend(1), "7");
    Legend->SetLegendStyle(lsLastValues);
    EXPECT_EQ(Legend->FormattedLegend(0), "7");
    EXPECT_EQ(Legend->FormattedLegend(1), String("3") + TeeColumnSeparator + "y");
    Legend->SetLegendStyle(lsSeriesGroups);
    EXPECT_EQ(Legend->FormattedLegend(0), "group one");
    // An index of -1 gives an empty text, not an error.
    EXPECT_EQ(Legend->FormattedValue(a, -1), "");
}

TEST_F(LegendTest, LineSeparatorsBecomeBlanksInValueTexts) {
    TChartSeries* a = AddSeries("a");
    a->Add(1, String("two") + TeeLineSeparator + "lines");
    // ltsPlain leaves the value out, so the label is compared alone.
    Legend->SetTextStyle(ltsPlain);
    EXPECT_EQ(Legend->FormattedValue(a, 0), "two lines");
}

TEST_F(LegendTest, ItemHeight) {
    Snapshot();  // binds the canvas
    // The height is measured with the font the canvas holds, so the legend's font must be assigned
    // first.
    Chart->Canvas()->AssignFont(Legend->GetFont());
    EXPECT_EQ(Legend->CalcItemHeight(), FontHeight);
    Legend->SetVertSpacing(4);
    EXPECT_EQ(Legend->CalcItemHeight(), FontHeight + 4);
    Legend->GetDividingLines()->SetVisible(true);
    Legend->GetDividingLines()->SetWidth(2);
    // The dividing line's width joins the spacing: 11 + 4 + 2 = 17.
    EXPECT_EQ(Legend->CalcItemHeight(), FontHeight + 6);
    AddSeries("a");
    AddSeries("b");
    Legend->SetCheckBoxes(true);
    Legend->CalcLegendStyle();
    // With check boxes in use, 17 replaces the text height of 11, and the 6 pixels of spacing and
    // line are still added, giving 23.
    EXPECT_EQ(Legend->CalcItemHeight(), 17 + 6);
}

TEST_F(LegendTest, SymbolWidths) {
    TLegendSymbol* s = Legend->GetSymbol();
    EXPECT_EQ(s->CalcWidth(31), 6);  // 20 % of 31, rounded
    s->SetWidthUnits(lcsPixels);
    // The same stored 20 now counts as pixels, so the text width of 31 no longer matters.
    EXPECT_EQ(s->CalcWidth(31), 20);
    Snapshot();
    Chart->Canvas()->AssignFont(Legend->GetFont());
    s->SetSquared(true);
    // Squared takes the width from the font height, 11 - 5 = 6, and overrides the 20 pixels set
    // above.
    EXPECT_EQ(s->CalcWidth(31), FontHeight - 5);
    s->SetVisible(false);
    EXPECT_EQ(s->CalcWidth(31), 0);
}

TEST_F(LegendTest, TitleMeasures) {
    Snapshot();
    TLegendTitle* t = Legend->GetTitle();
    t->GetText()->Add("ab");
    t->GetText()->Add("abcdef");
    t->GetText()->Add("abc");
    EXPECT_EQ(t->CalcHeight(), 3 * FontHeight);
    // The widest line decides, not the last: six characters of 5 pixels plus one more character of
    // room, 35 in all.
    EXPECT_EQ(t->TotalWidth(), 6 * CharWidth + CharWidth);
    t->SetTransparent(false);
    t->GetPen()->SetWidth(2);
    // The three lines take 33 pixels, and an opaque title with a pen of width 2 adds 6, making 39.
    EXPECT_EQ(t->CalcHeight(), 3 * FontHeight + 2 + 4);
    // Opaque: the frame twice and the shadow's horizontal size.
    EXPECT_EQ(t->TotalWidth(), 7 * CharWidth + 4 + 2);
    // The caption reads the first line only, while setting it replaces all lines: an empty caption
    // leaves none, another leaves one.
    EXPECT_EQ(t->GetCaption(), "ab");
    t->SetCaption("");
    EXPECT_EQ(t->GetText()->Count(), 0);
    t->SetCaption("only");
    EXPECT_EQ(t->GetText()->Count(), 1);
}

// The copy is built on the same chart, so the null series at the end comes from Assign leaving it
// out.
TEST_F(LegendTest, AssignCopiesSettingsButNotTheSeries) {
    TChartSeries* s = AddSeries("a");
    Legend->SetSeries(s);
    Legend->SetAlignment(laBottom);
    Legend->SetMaxNumRows(4);
    Legend->SetTextStyle(ltsRightPercent);
    Legend->GetTitle()->SetCaption("T");
    Legend->SetColorWidth(33);
    Legend->SetLeft(17);
    TChartLegend copy(Chart);
    copy.Assign(Legend);
    EXPECT_EQ(copy.GetAlignment(), laBottom);
    EXPECT_EQ(copy.GetMaxNumRows(), 4);
    EXPECT_EQ(copy.GetTextStyle(), ltsRightPercent);
    EXPECT_EQ(copy.GetTitle()->GetCaption(), "T");
    EXPECT_EQ(copy.GetColorWidth(), 33);
    // Setting Left on the source is what switched it to a custom position; the copy must take over
    // both the switch and the number.
    EXPECT_TRUE(copy.GetCustomPosition());
    EXPECT_EQ(copy.GetLeft(), 17);
    EXPECT_EQ(copy.GetSeries(), nullptr);
}

TEST_F(LegendTest, EditedItemTextsAreKeptAndDrawn) {
    TChartSeries* a = AddSeries("a");
    a->Add(1);
    a->Add(2);
    // The first picture makes the items, so there is an item 1 to edit.
    Snapshot();
    Legend->GetItem(1)->SetText("mine");
    EXPECT_TRUE(Legend->Item()->Custom);
    // A second layout must not write the computed text over the edited one. The column is measured
    // from the new text as well: four characters of 5 pixels, 20.
    Snapshot();
    EXPECT_EQ(Legend->Item()->Find(1)->GetText(), "mine");
    EXPECT_EQ(Legend->TextColumnWidths[0], 4 * CharWidth);
    Legend->Item()->Clear();
    EXPECT_EQ(Legend->Item()->Count(), 0);
}
