/*
 * Checks the state a series holds apart from its drawing: its defaults, the axes it resolves to,
 * colour, titles, depth slots, mouse tracking and value lists. Most tests put a series into the
 * fixture's chart, change one property and read the result back from the series or the chart. The
 * chart records the events sent to it, so tests clear that record before an action and count
 * afterwards. Series made with NewSeries(false) stay outside the chart and show what is left
 * without one.
 */
#include "EngineTestSupport.h"

TEST_F(EngineTest, SeriesDefaults) {
    auto* s = NewSeries(false);
    EXPECT_TRUE(s->GetActive());
    EXPECT_TRUE(s->ShowInEditor);
    EXPECT_TRUE(s->GetShowInLegend());
    EXPECT_EQ(s->GetColor(), clDefault);
    EXPECT_FALSE(s->GetColorEachPoint());
    EXPECT_EQ(s->ColorList(), nullptr);
    EXPECT_EQ(s->Cursor, crDefault);
    EXPECT_EQ(s->DataSources()->Count(), 0);
    EXPECT_EQ(s->GetDepth(), -1);
    EXPECT_EQ(s->GetZOrder(), 0);
    EXPECT_EQ(s->GetPercentFormat(), "##0.## %");
    EXPECT_EQ(s->GetValueFormat(), "#,##0.###");
    EXPECT_EQ(s->AllValueLists->Count(), 2);
    EXPECT_EQ(s->AllValueLists->Get(0), s->XValues());
    EXPECT_EQ(s->XValues()->GetName(), "X");
    EXPECT_EQ(s->XValues()->GetOrder(), loAscending);
    EXPECT_EQ(s->YValues()->GetName(), "Y");
    EXPECT_EQ(s->YValues()->GetOrder(), loNone);
    EXPECT_EQ(s->GetHorizAxisKind(), aBottomAxis);
    EXPECT_EQ(s->GetVertAxisKind(), aLeftAxis);
    // The comparison covers the whole set, so an option added to the default or dropped from it
    // fails here.
    EXPECT_EQ(s->RecalcOptions, (TSeriesRecalcOptions{rOnDelete, rOnModify, rOnInsert, rOnClear}));
    EXPECT_EQ(s->FunctionType(), nullptr);
    EXPECT_EQ(s->MandatoryList(), s->YValues());
    EXPECT_EQ(s->NotMandatoryList(), s->XValues());
    EXPECT_TRUE(s->MandatoryIsY());
    EXPECT_EQ(s->VisibleFirst, -1);
    EXPECT_EQ(s->VisibleLast, -1);
    EXPECT_TRUE(s->ClipToAxis);
    EXPECT_TRUE(s->SingleFunctionResult);
    EXPECT_TRUE(s->NotMandatoryStored);
    EXPECT_FALSE(s->Marks()->GetVisible());
    EXPECT_EQ(s->Marks()->GetColor(), static_cast<TColor>(0x80000018));
    EXPECT_EQ(s->Marks()->GetDrawEvery(), 1);
    EXPECT_EQ(s->Marks()->GetStyle(), smsLabel);
    EXPECT_EQ(s->NumSampleValues(), 25);
    // The kinds above name the bottom and left axes, but without a chart there is no axis object
    // to resolve them to.
    EXPECT_EQ(s->GetHorizAxis(), nullptr);
    // Making the series horizontal swaps the roles of the two lists; X becomes the mandatory one.
    s->SetHorizontal();
    EXPECT_EQ(s->MandatoryList(), s->XValues());
    EXPECT_FALSE(s->MandatoryIsY());
}

TEST_F(EngineTest, AxisResolution) {
    struct Case {
        const char* name;
        THorizAxis horiz;
        TVertAxis vert;
        bool customs;
        // Member pointers name the expected axis, so the table needs no chart object. Null stands
        // for the custom axis made below.
        TChartAxis* (TCustomAxisPanel::*h)() const;
        TChartAxis* (TCustomAxisPanel::*v)() const;
    };
    // One custom axis serves both directions. It is in the chart from the start, so the row
    // "custom without axes" means that the series has none assigned, not that the chart lacks one.
    auto* custom = new TChartAxis(Chart->CustomAxes());
    const Case cases[] = {
        {"defaults", aBottomAxis, aLeftAxis, false, &TCustomAxisPanel::BottomAxis, &TCustomAxisPanel::LeftAxis},
        {"top and right", aTopAxis, aRightAxis, false, &TCustomAxisPanel::TopAxis, &TCustomAxisPanel::RightAxis},
        {"both", aBothHorizAxis, aBothVertAxis, false, &TCustomAxisPanel::BottomAxis, &TCustomAxisPanel::LeftAxis},
        {"custom without axes", aCustomHorizAxis, aCustomVertAxis, false, &TCustomAxisPanel::BottomAxis,
         &TCustomAxisPanel::LeftAxis},
        {"custom", aCustomHorizAxis, aCustomVertAxis, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = NewSeries();
        if (c.customs) {
            s->SetCustomHorizAxis(custom);
            s->SetCustomVertAxis(custom);
        }
        // The kinds are set after the custom axes because a standard kind drops the custom axis,
        // while the custom kind has to keep it.
        s->SetHorizAxis(c.horiz);
        s->SetVertAxis(c.vert);
        EXPECT_EQ(s->GetHorizAxis(), c.h ? (Chart->*c.h)() : custom);
        EXPECT_EQ(s->GetVertAxis(), c.v ? (Chart->*c.v)() : custom);
        // The one row with both horizontal axes also has both vertical ones, so each direction is
        // tested on its own kind below.
        const bool both = c.horiz == aBothHorizAxis;
        // With both axes the series belongs to the top axis too, although GetHorizAxis returns
        // just the bottom one.
        EXPECT_EQ(s->AssociatedToAxis(Chart->TopAxis()), both || c.horiz == aTopAxis);
        EXPECT_EQ(s->AssociatedToAxis(Chart->BottomAxis()), both || s->GetHorizAxis() == Chart->BottomAxis());
        // The condition spans the whole "or" expression: the Y list is expected for the left axis
        // when the series uses it, and null otherwise.
        EXPECT_EQ(s->ValueListOfAxis(Chart->LeftAxis()),
                  c.vert == aBothVertAxis || s->GetVertAxis() == Chart->LeftAxis() ? s->YValues() : nullptr);
        s->Free();
    }
    // Choosing a standard axis forgets the custom one.
    auto* s = NewSeries();
    s->SetCustomHorizAxis(custom);
    s->SetHorizAxis(aTopAxis);
    EXPECT_EQ(s->GetCustomHorizAxis(), nullptr);
    // Dropping a custom axis falls back to the default pair, not to whatever kind came before.
    auto* dropped = NewSeries();
    dropped->SetHorizAxis(aTopAxis);
    dropped->SetVertAxis(aRightAxis);
    dropped->SetCustomHorizAxis(custom);
    dropped->SetCustomVertAxis(custom);
    dropped->SetCustomHorizAxis(nullptr);
    dropped->SetCustomVertAxis(nullptr);
    EXPECT_EQ(dropped->GetHorizAxisKind(), aBottomAxis);
    EXPECT_EQ(dropped->GetVertAxisKind(), aLeftAxis);
    EXPECT_EQ(dropped->GetHorizAxis(), Chart->BottomAxis());
    EXPECT_EQ(dropped->GetVertAxis(), Chart->LeftAxis());
    // Standard axes first in the axes list, then custom ones.
    EXPECT_EQ(Chart->AxesList()->Get(0), Chart->BottomAxis());
    EXPECT_EQ(Chart->AxesList()->Get(5), Chart->DepthTopAxis());
    EXPECT_EQ(Chart->AxesList()->Get(6), custom);
}

TEST_F(EngineTest, JoiningAChartTakesAFreeColour) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    EXPECT_EQ(a->GetColor(), clDefault);
    // The colour given on joining shows up here, while GetColor above still reports the default,
    // meaning that the user has chosen none.
    EXPECT_EQ(a->GetSeriesColor(), Chart->GetDefaultColor(0));
    EXPECT_EQ(b->GetSeriesColor(), Chart->GetDefaultColor(1));
    EXPECT_EQ(Chart->CountEvents(seChangeColor), 2);
    EXPECT_EQ(Chart->CountEvents(seAdd), 2);
    Chart->Events.clear();
    // Assigning the colour already in effect must neither send an event nor turn the automatic
    // colour into a chosen one.
    a->SetSeriesColor(a->GetSeriesColor());
    EXPECT_EQ(Chart->CountEvents(seChangeColor), 0);
    EXPECT_EQ(a->GetColor(), clDefault);
    const TColor own = static_cast<TColor>(0x123456);
    a->SetSeriesColor(own);
    EXPECT_EQ(a->GetColor(), own);
    EXPECT_EQ(a->GetSeriesColor(), own);
    EXPECT_EQ(Chart->CountEvents(seChangeColor), 1);
    // A second add of the same series changes nothing.
    Chart->Events.clear();
    Chart->InternalAddSeries(a);
    EXPECT_EQ(Chart->SeriesCount(), 2);
    EXPECT_TRUE(Chart->Events.empty());
    // Every palette colour taken: a colour all the same.
    Chart->ColorPalette = {clRed};
    auto* c = NewSeries();
    EXPECT_EQ(c->GetSeriesColor(), clRed);
}

TEST_F(EngineTest, TitleAndActiveBroadcast) {
    auto* s = NewSeries();
    Chart->Events.clear();
    s->SetTitle("T");
    // Titles are broadcast on every call, even with the same text, whereas the active state below
    // is sent only when it changes.
    s->SetTitle("T");
    EXPECT_EQ(Chart->CountEvents(seChangeTitle), 2);
    s->SetActive(true);
    EXPECT_EQ(Chart->CountEvents(seChangeActive), 0);
    s->SetActive(false);
    EXPECT_EQ(Chart->CountEvents(seChangeActive), 1);
    struct TCountingDesigner : TTeeCustomDesigner {
        // Points at the test's own counter, so the count can be read without reaching into the
        // designer.
        int* Repaints;
        explicit TCountingDesigner(int* r) : Repaints(r) {}
        void Repaint() override { ++*Repaints; }
    };
    int repaints = 0;
    Chart->SetDesigner(new TCountingDesigner(&repaints));
    s->SetTitle("T");
    EXPECT_EQ(repaints, 1);
}

TEST_F(EngineTest, NamesAndTitles) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    a->SetName("Speed");
    EXPECT_EQ(SeriesNameOrIndex(a), "Speed");
    // Without a name the series is called by its place, counted from 1: index 1 gives Series2. The
    // title falls back to the same text.
    EXPECT_EQ(SeriesNameOrIndex(b), "Series2");
    EXPECT_EQ(SeriesTitleOrName(b), "Series2");
    // The column separator in a title comes out as a space.
    b->SetTitle(String("a") + TeeColumnSeparator + "b");
    EXPECT_EQ(SeriesTitleOrName(b), "a b");
    auto* loose = NewSeries(false);
    // With neither a name nor a chart there is no place to number, so the result is empty.
    EXPECT_EQ(SeriesNameOrIndex(loose), "");
    // Editor lists: shown series only, with the series as object.
    b->ShowInEditor = false;
    TStringList items;
    FillSeriesItems(&items, Chart->SeriesList());
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Strings(0), "Speed");
    EXPECT_EQ(items.Objects(0), a);
    // Hiding the series from the editor list doesn't change its index or its legend title.
    EXPECT_EQ(Chart->SeriesTitleLegend(1), "a b");
    EXPECT_TRUE(a->SameClass(b));
}

TEST_F(EngineTest, DepthPositionsAndZOrder) {
    auto* s = NewSeries();
    Chart->SeriesWidth3D = 15;
    s->SetDepth(10);
    s->DepthSlot = 2;
    // The slot is multiplied by the chart's width per series: 2 * 15 = 30. The depth of 10 ends it
    // at 40 and the middle is 35, where the marks go too.
    s->CalcDepthPositions();
    EXPECT_EQ(s->StartZ, 30);
    EXPECT_EQ(s->EndZ, 40);
    EXPECT_EQ(s->MiddleZ, 35);
    EXPECT_EQ(s->Marks()->ZPosition, 35);
    // A depth of -1 uses the chart's width instead, so the end is 30 + 15 = 45.
    s->SetDepth(-1);
    s->CalcDepthPositions();
    EXPECT_EQ(s->EndZ, 45);
    // Automatic slots count up in 3-D; a fixed one raises the maximum.
    auto* t = NewSeries();
    // Starting at -1 makes the first automatic slot 0; each call then takes the next one.
    Chart->MaxZOrder = -1;
    s->CalcZOrder();
    t->CalcZOrder();
    EXPECT_EQ(s->GetZOrder(), 0);
    EXPECT_EQ(t->GetZOrder(), 1);
    t->SetZOrder(5);
    t->CalcZOrder();
    EXPECT_EQ(Chart->MaxZOrder, 5);
    Chart->SetView3D(false);
    s->CalcZOrder();
    EXPECT_EQ(s->GetZOrder(), 0);
    // Both series now share slot 0, so the one added earlier counts as the first in it.
    t->SetZOrder(0);
    EXPECT_TRUE(s->FirstInZOrder());
    EXPECT_FALSE(t->FirstInZOrder());
    EXPECT_FALSE(s->MoreSameZOrder());
    // Sharing a slot isn't enough: MoreSameZOrder also needs this chart setting, and a series that
    // excludes itself no longer counts.
    Chart->SeriesSameZOrder = true;
    EXPECT_TRUE(s->MoreSameZOrder());
    t->ExcludeFromSameZ = true;
    EXPECT_FALSE(s->MoreSameZOrder());
}

TEST_F(EngineTest, MouseEnterAndLeave) {
    struct TSpot : TChartSeries {
        using TChartSeries::TChartSeries;
        // Stands in for real hit testing: point 0 is hit anywhere left of x 10, and -1 means no
        // hit.
        int Clicked(int x, int /*y*/) override { return x < 10 ? 0 : -1; }
    };
    auto* s = NewSeries<TSpot>();
    EXPECT_FALSE(s->CheckMouse(1, 1));  // nothing to tell: no cursor, no events
    std::vector<String> seen;
    s->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
    s->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
    s->Cursor = crCross;
    EXPECT_TRUE(s->CheckMouse(1, 1));
    // The second move stays on the series, so it still reports a hit but must not fire the enter
    // event again. The two misses below likewise give one leave.
    EXPECT_TRUE(s->CheckMouse(2, 1));
    EXPECT_EQ(Chart->GetCursor(), crCross);
    EXPECT_FALSE(s->CheckMouse(20, 1));
    EXPECT_FALSE(s->CheckMouse(21, 1));
    EXPECT_EQ(seen, (std::vector<String>{"enter", "leave"}));
    // This puts the mouse back over the series, so the removal below happens while its cursor is
    // in effect.
    EXPECT_TRUE(Chart->CheckMouseSeries(1, 1));
    // Leaving the chart gives it back its own cursor.
    s->SetParentChart(nullptr);
    EXPECT_EQ(Chart->GetCursor(), Chart->OriginalCursor);
}

TEST_F(EngineTest, ReplaceList) {
    auto* s = NewSeries(false);
    s->AddXY(1, 2);
    // Creating the list with the series as owner adds it behind X and Y, at index 2.
    auto* z = new TChartValueList(s, "Z");
    auto* fresh = new TChartValueList(nullptr, "");
    // The new list takes over the old one's name, its index and its mandatory role, and Z keeps
    // its place.
    s->ReplaceList(s->YValues(), fresh);
    EXPECT_EQ(s->YValues(), fresh);
    EXPECT_EQ(s->MandatoryList(), fresh);
    EXPECT_EQ(fresh->GetName(), "Y");
    EXPECT_EQ(s->AllValueLists->Get(1), fresh);
    EXPECT_EQ(s->AllValueLists->Get(2), z);
    // Names are matched without regard to case, and an unknown name yields the Y list, not null.
    EXPECT_EQ(s->GetYValueList("z"), z);
    EXPECT_EQ(s->GetYValueList("w"), fresh);
    s->Free();
}
