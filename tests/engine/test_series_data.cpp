/*
 * Checks that a series keeps its values, labels, colours and mark data lined up by point index
 * while points are added, refused, deleted, recoloured and sorted. The tests build small series
 * with NewSeries, change them and mostly compare whole lists through Values and LabelsOf. Labels,
 * colours and mark data may be shorter than the series or missing, which the expected counts allow
 * for. Other tests let a recording series copy a source and look at which changes reach it.
 */
#include "EngineTestSupport.h"

#include "Sources/ZeDovudu/Assert.h"

// X is kept ascending, so the returned index is the place of insertion: 3 goes to 0, then 1 pushes
// it up and takes 0, then 2 lands between them at 1.
TEST_F(EngineTest, AddXYKeepsEveryListInStep) {
    auto* s = NewSeries();
    EXPECT_EQ(s->AddXY(3, 30), 0);
    EXPECT_EQ(s->AddXY(1, 10), 0);
    EXPECT_EQ(s->AddXY(2, 20, "two"), 1);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(LabelsOf(s), (std::vector<String>{"", "two", ""}));
    EXPECT_EQ(s->ColorList(), nullptr);
    // A colour creates the colour list with clDefault for the earlier points.
    EXPECT_EQ(s->AddXY(0, 5, "", clRed), 0);
    ASSERT_NE(s->ColorList(), nullptr);
    EXPECT_EQ(*s->ColorList(), (std::vector<TColor>{clRed, clDefault, clDefault, clDefault}));
    // Further lists take their staged value at the same place.
    auto* z = new TChartValueList(s, "Z");
    // The new list starts without entries for the four existing points, so it is filled by hand to
    // be in step before the next insertion.
    for (int i = 0; i < s->Count(); ++i) z->InsertChartValue(i, 100 + i);
    z->StagedValue = 7;
    EXPECT_EQ(s->AddXY(1.5, 15), 2);
    EXPECT_EQ(z->GetValue(2), 7);
    EXPECT_EQ(z->Count(), s->Count());
    EXPECT_EQ((*s->ColorList())[2], clDefault);
    // The label "two" at index 1 made two entries, and the two insertions ahead of it made four;
    // the fifth point has none.
    EXPECT_EQ(s->Labels()->Count(), 4);  // shorter than the series: the last label was never set
}

TEST_F(EngineTest, RefusedPointChangesNothing) {
    auto* s = NewSeries();
    s->AddXY(1, 1, "a");
    int afterAdds = 0;
    s->OnAfterAdd = [&](TChartSeries*, int) { ++afterAdds; };
    // The handler runs while the new X is staged and not yet in the list, so it can judge a point
    // before anything changes: 20 is refused with -1, 5 goes in.
    s->OnBeforeAdd = [](TChartSeries* sender) { return sender->XValues()->StagedValue < 10; };
    EXPECT_EQ(s->AddXY(20, 2, "b", clRed), -1);
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(s->ColorList(), nullptr);
    EXPECT_EQ(s->Labels()->Count(), 1);
    EXPECT_EQ(s->AddXY(5, 2), 1);
    EXPECT_EQ(afterAdds, 1);
}

TEST_F(EngineTest, AddForms) {
    auto* s = NewSeries();
    for (int i = 0; i < 5; ++i) s->AddY(i * 10);
    EXPECT_EQ(s->Add(99), 5);
    EXPECT_EQ(s->GetxValue(5), 5);
    // The X of 2.5 goes after 0, 1 and 2 to index 3. Its Y is 6, the number of points there were
    // before it.
    EXPECT_EQ(s->AddX(2.5), 3);
    EXPECT_EQ(s->GetyValue(3), 6);
    EXPECT_EQ(s->AddNull("a"), 7);
    EXPECT_EQ(s->GetyValue(7), 0);
    EXPECT_EQ(s->GetXLabel(7), "a");
    // A point is null through its colour, clNone, and not through its Y. AddNull stores the
    // default null value as Y, 0 at first and -1 once it is changed below.
    EXPECT_TRUE(s->IsNull(7));
    EXPECT_EQ(s->GetValueColor(7), clNone);
    EXPECT_FALSE(s->IsNull(0));
    s->SetDefaultNullValue(-1);
    EXPECT_EQ(s->GetyValue(s->AddNull("")), -1);
    EXPECT_TRUE(s->IsNull(s->AddNullXY(100, 3)));
    s->SetNull(0, true);
    EXPECT_TRUE(s->IsNull(0));
    s->SetNull(0, false);
    EXPECT_EQ(s->GetValueColor(0), s->GetSeriesColor());
    // A horizontal series counts along Y.
    auto* h = NewSeries();
    // The direction is set before adding, since Add then puts the value in X and the counter in Y.
    h->SetHorizontal();
    h->Add(4);
    h->Add(8);
    EXPECT_EQ(Values(h->YValues()), (std::vector<double>{0, 1}));
    EXPECT_EQ(Values(h->XValues()), (std::vector<double>{4, 8}));
}

TEST_F(EngineTest, AddArrays) {
    auto* s = NewSeries();
    const double ys[] = {5, 6, 7};
    // The second argument is the last index, not the count: 2 adds three values, and the -1
    // further down adds none.
    EXPECT_EQ(s->AddArray(ys, 2), 3);
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{5, 6, 7}));
    s->Clear();
    const double xs[] = {3, 1, 2, 9};
    // The shorter array decides: the 9 has no Y and is dropped. The pairs (3, 5), (1, 6) and (2,
    // 7) are then ordered by X, which gives Y 6, 7, 5.
    EXPECT_EQ(s->AddArray(xs, 3, ys, 2), 3);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{6, 7, 5}));
    EXPECT_EQ(s->AddArray(xs, -1), 0);
}

// A per-point list loses an entry just when the deleted index lies inside it. With 2 labels,
// deleting point 3 leaves 2; with 3 labels, index 3 is the first past the end and leaves all 3.
TEST_F(EngineTest, DeletesOverShortPerPointLists) {
    struct Case {
        const char* name;
        int labels;  // points with a label, from the first
        int colours;
        int positions;
        int items;
        int index;
    };
    const Case cases[] = {
        {"all lists full", 5, 5, 5, 5, 2},
        {"labels end before", 2, 5, 5, 5, 3},
        {"no colours, labels end at", 3, 0, 0, 0, 3},
        {"marks end before", 5, 0, 1, 2, 4},
        {"first point, nothing else", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = NewSeries();
        for (int i = 0; i < 5; ++i) s->AddXY(i, i * 10);
        for (int i = 0; i < c.labels; ++i) s->SetXLabel(i, "L" + IntToStr(i));
        for (int i = 0; i < c.colours; ++i) s->SetValueColor(i, static_cast<TColor>(i + 1));
        TSeriesMarkPosition pos;
        for (int i = 0; i < c.positions; ++i) s->Marks()->Positions()->Put(i, &pos);
        for (int i = 0; i < c.items; ++i) s->Marks()->Items()->Get(i);
        s->Delete(c.index);
        EXPECT_EQ(s->Count(), 4);
        EXPECT_EQ(s->Labels()->Count(), c.labels - (c.index < c.labels ? 1 : 0));
        EXPECT_EQ(s->Marks()->Positions()->Count(), c.positions - (c.index < c.positions ? 1 : 0));
        EXPECT_EQ(s->Marks()->Items()->Count(), c.items - (c.index < c.items ? 1 : 0));
        if (c.colours) {
            EXPECT_EQ(static_cast<int>(s->ColorList()->size()), c.colours - 1);
        }
        for (int i = 0; i < 4; ++i) {
            // Maps an index after the deletion to the one before it: with 2 deleted, 0, 1, 2, 3
            // come from 0, 1, 3, 4.
            const int was = i < c.index ? i : i + 1;
            EXPECT_EQ(s->GetyValue(i), was * 10);
            EXPECT_EQ(s->GetXLabel(i), was < c.labels ? "L" + IntToStr(was) : String());
        }
        s->Free();
    }
}

TEST_F(EngineTest, DeleteBoundsAndRanges) {
    auto* s = NewSeries();
    for (int i = 0; i < 5; ++i) s->AddXY(i, i, "p" + IntToStr(i));
    try {
        s->Delete(5);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "Series Delete: ValueIndex 5 out of bounds (0 to 4).");
    }
    EXPECT_THROW(s->Delete(-1), ChartException);
    EXPECT_EQ(s->Count(), 5);
    // The second argument is a count. A count of 0 and a range past the end, 3 + 3 = 6 with five
    // points, raise assertion failures and not chart errors.
    EXPECT_THROW(s->Delete(0, 0), EAssertionFailed);
    EXPECT_THROW(s->Delete(3, 3), EAssertionFailed);
    s->SetValueColor(4, clRed);
    // With true the X values are renumbered: the survivors had 2, 3, 4 and get 0, 1, 2, while Y
    // keeps 2, 3, 4. The red of point 4 moves to index 2.
    s->Delete(0, 2, true);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(LabelsOf(s), (std::vector<String>{"p2", "p3", "p4"}));
    EXPECT_EQ(s->InternalColor(2), clRed);
    // The colour list goes when its last entry goes.
    s->Delete(0, 3);
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->ColorList(), nullptr);
}

TEST_F(EngineTest, DependentFollowsItsSourceByRecalcOptions) {
    struct Case {
        const char* name;
        TSeriesRecalcOptions options;
        std::function<void(TChartSeries*)> change;
        std::vector<String> calls;
    };
    const TSeriesRecalcOptions all{rOnDelete, rOnModify, rOnInsert, rOnClear};
    const Case cases[] = {
        {"add", all, [](TChartSeries* s) { s->AddXY(9, 9); }, {"AddedValue 3"}},
        {"add ignored", all - TSeriesRecalcOptions{rOnInsert}, [](TChartSeries* s) { s->AddXY(9, 9); }, {}},
        {"delete", all, [](TChartSeries* s) { s->Delete(1); }, {"DeletedValue 1"}},
        {"delete ignored", all - TSeriesRecalcOptions{rOnDelete}, [](TChartSeries* s) { s->Delete(1); }, {}},
        {"range delete refills", all, [](TChartSeries* s) { s->Delete(0, 2); }, {"AddValues", "Clear"}},
        {"clear", all, [](TChartSeries* s) { s->Clear(); }, {"Clear"}},
        {"clear ignored", all - TSeriesRecalcOptions{rOnClear}, [](TChartSeries* s) { s->Clear(); }, {}},
        {"modify", all, [](TChartSeries* s) { s->YValues()->SetValue(0, 5); }, {"AddValues", "Clear"}},
        {"modify ignored", TSeriesRecalcOptions{}, [](TChartSeries* s) { s->YValues()->SetValue(0, 5); }, {}},
        {"refresh always", TSeriesRecalcOptions{}, [](TChartSeries* s) { s->RefreshSeries(); }, {"AddValues", "Clear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* source = NewSeries();
        for (int i = 0; i < 3; ++i) source->AddXY(i, i * 2);
        auto* dep = NewSeries<TRecordingSeries>();
        dep->SetDataSource(source);
        EXPECT_EQ(dep->Count(), 3);
        // The options are set after SetDataSource, so the first fill of three points does not
        // depend on them. Calls is then emptied to hold the effects of the change alone.
        dep->RecalcOptions = c.options;
        dep->Calls.clear();
        c.change(source);
        // A refill's own clears and copies are part of it: keep the first two calls only.
        std::vector<String> calls = dep->Calls;
        if (calls.size() > 2 && calls[0] == "AddValues") calls.resize(2);
        EXPECT_EQ(calls, c.calls);
        // With an option missing the two series may drift apart, so the counts are compared just
        // for the full set.
        if (c.options == all) {
            EXPECT_EQ(dep->Count(), source->Count());
        }
        // The dependent goes first, so it is never left attached to a freed source.
        dep->Free();
        source->Free();
    }
}

TEST_F(EngineTest, UpdateBracketSendsOneRefresh) {
    auto* source = NewSeries();
    auto* dep = NewSeries<TRecordingSeries>();
    dep->SetDataSource(source);
    dep->Calls.clear();
    Chart->Events.clear();
    source->BeginUpdate();
    for (int i = 0; i < 100; ++i) source->AddXY(i, i);
    EXPECT_TRUE(dep->Calls.empty());
    source->EndUpdate();
    EXPECT_EQ(std::count(dep->Calls.begin(), dep->Calls.end(), "AddValues"), 1);
    EXPECT_EQ(std::count(dep->Calls.begin(), dep->Calls.end(), "AddedValue 0"), 1);  // the refill's copies
    EXPECT_EQ(Chart->CountEvents(seDataChanged, source), 1);
    EXPECT_EQ(dep->Count(), 100);
    source->EndUpdate();  // unbalanced: nothing
    EXPECT_EQ(Chart->CountEvents(seDataChanged, source), 1);
}

// Y, Z, label and colour are all derived from X: 3 gives 30, 300, "l3" and colour 3, so an entry
// that did not move with its point shows. The order loNone keeps the points as added until Sort
// runs.
TEST_F(EngineTest, SortMovesEveryList) {
    auto* s = NewSeries();
    s->XValues()->SetOrder(loNone);
    auto* z = new TChartValueList(s, "Z");
    const double xs[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        z->StagedValue = xs[i] * 100;
        s->AddXY(xs[i], xs[i] * 10, "l" + IntToStr(static_cast<int>(xs[i])), static_cast<TColor>(xs[i]));
    }
    s->XValues()->SetOrder(loAscending);
    s->XValues()->Sort();
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(Values(z), (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(LabelsOf(s), (std::vector<String>{"l1", "l2", "l3"}));
    EXPECT_EQ(*s->ColorList(), (std::vector<TColor>{1, 2, 3}));
    // By labels, then renumbered.
    s->SetXLabel(0, "c");
    s->SetXLabel(1, "a");
    s->SetXLabel(2, "b");
    // Labels c, a, b with Y 10, 20, 30 become c, b, a with Y 10, 30, 20. X does not travel with
    // its points but is numbered anew.
    s->SortByLabels(loDescending);
    EXPECT_EQ(LabelsOf(s), (std::vector<String>{"c", "b", "a"}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{10, 30, 20}));
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 1, 2}));
    s->SortByLabels(loNone);
    EXPECT_EQ(LabelsOf(s), (std::vector<String>{"c", "b", "a"}));
    // CheckOrder sorts by the mandatory list when it has an order.
    s->YValues()->SetOrder(loAscending);
    // Sorting by Y swaps the last two points back, and X is numbered anew once more: carried
    // along, it would read 0, 2, 1.
    s->CheckOrder();
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 1, 2}));
}

TEST_F(EngineTest, ColorRangeSkipsNulls) {
    auto* s = NewSeries();
    for (int i = 0; i < 5; ++i) s->AddY(i);
    s->SetNull(2);
    // Both ends of the value range, 1 and 3, are painted. Point 2 must keep clNone, because that
    // colour is what makes it null.
    s->ColorRange(s->YValues(), 1, 3, clBlue);
    EXPECT_EQ(s->InternalColor(0), clDefault);
    EXPECT_EQ(s->InternalColor(1), clBlue);
    EXPECT_EQ(s->InternalColor(2), clNone);
    EXPECT_EQ(s->InternalColor(3), clBlue);
    EXPECT_EQ(s->InternalColor(4), clDefault);
    s->SetColorEachPoint(true);
    EXPECT_EQ(s->GetValueColor(4), Chart->GetDefaultColor(4));
}

TEST_F(EngineTest, SampleValues) {
    auto* s = NewSeries();
    // Zero falls back to the default number of 25 points; the later call without a number takes
    // NumSampleValuesSetting.
    s->FillSampleValues(0);
    EXPECT_EQ(s->Count(), 25);
    EXPECT_EQ(Values(s->XValues()).front(), 0);
    EXPECT_EQ(Values(s->XValues()).back(), 24);
    for (double y : Values(s->YValues())) EXPECT_GE(y, 0);
    s->NumSampleValuesSetting = 7;
    s->FillSampleValues();
    EXPECT_EQ(s->Count(), 7);
    try {
        s->FillSampleValues(-1);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "FillSampleValues NumValues must be > 0");
    }
    // A second series takes the chart's ranges.
    auto* t = NewSeries();
    // The first series holds seven points with X 0 to 6, so seven new ones start at 0 and step 6 /
    // (7 - 1) = 1.
    const auto b = t->RandomBounds(7);
    EXPECT_EQ(b.StartX, 0);
    EXPECT_EQ(b.StepX, 1);
    EXPECT_EQ(b.MinY, s->MinYValue());
    EXPECT_EQ(b.DifY, s->MaxYValue() - s->MinYValue());
    auto* loose = NewSeries(false);
    const auto e = loose->RandomBounds(1);
    // A single point has no gap to step over, so the step is 0. With no chart to take ranges from,
    // DifY falls back to 1000.
    EXPECT_EQ(e.StepX, 0);
    EXPECT_EQ(e.DifY, 1000);
    // Gallery look.
    t->PrepareForGallery(true);
    EXPECT_EQ(t->Count(), 4);
    EXPECT_TRUE(t->GetColorEachPoint());
    EXPECT_EQ(t->Marks()->GetDrawEvery(), 2);
    EXPECT_EQ(t->Marks()->GetArrowLength(), 4);
    EXPECT_EQ(t->GetSeriesColor(), Chart->GetDefaultColor(3));
    // The argument chooses the look: true gave t a colour from the chart, false gives a fixed
    // grey.
    s->PrepareForGallery(false);
    EXPECT_EQ(s->GetSeriesColor(), static_cast<TColor>(0xC0C0C0));
}
