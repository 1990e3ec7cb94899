// Creating, cloning and re-typing series, functions and tools in a chart.
#include "tests/registry/RegistryTestSupport.h"

// Creates, copies and re-types series, functions and tools on the fixture's Form and Chart, then
// reads back names, owners, chart order, values and links. A re-typed series is a new object, so
// ChangeSeriesType takes the caller's pointer by reference and the tests go on through that
// variable. SetAllEvents and FireAllEvents work as a pair around a change: the first fills the
// handlers, the second calls them on the new series, and the shared log shows whether they came
// along. The log has to be emptied between the two, because freeing the old series writes to it as
// well.
TEST_F(RegistryTest, NewSeriesFunctionsAndToolsAreNamedInTheirOwner) {
    TChartSeries* s1 = CreateNewSeries(Form, Chart, TRegSeries::StaticClass());
    TChartSeries* s2 = CreateNewSeries(Form, Chart, TRegLineSeries::StaticClass(), TRegCopyFunction::StaticClass());
    EXPECT_EQ(s1->Name(), "Series1");
    EXPECT_EQ(s2->Name(), "Series2");
    EXPECT_TRUE(s2->Is<TRegLineSeries>());
    EXPECT_EQ(SeriesOf(Chart), (std::vector<TChartSeries*>{s1, s2}));
    ASSERT_NE(s2->FunctionType(), nullptr);
    EXPECT_TRUE(s2->FunctionType()->Is<TRegCopyFunction>());
    EXPECT_EQ(s2->FunctionType()->Name(), "TeeFunction1");
    EXPECT_EQ(s2->FunctionType()->Owner(), Form);
    EXPECT_EQ(s2->FunctionType()->ParentSeries(), s2);
    // Series1 and Series2 are taken in the form, so the next free number is 3.
    EXPECT_EQ(GetNewSeriesName(Form), "Series3");

    auto* tool = new TRegTool(Form);
    tool->SetParentChart(Chart);
    tool->SetSeries(s1);
    tool->SetActive(false);
    // The source tool was given no name, so numbering starts at 1 for the first copy. That copy
    // stays in the form, which is why the second one below becomes ChartTool2.
    TTeeCustomTool* copy = CloneChartTool(tool, Form);
    EXPECT_EQ(copy->Name(), "ChartTool1");
    EXPECT_TRUE(copy->Is<TRegTool>());
    EXPECT_EQ(copy->Owner(), Form);
    EXPECT_FALSE(copy->GetActive());
    EXPECT_EQ(static_cast<TRegTool*>(copy)->GetSeries(), s1);
    EXPECT_EQ(CloneChartTool(tool, Form)->Name(), "ChartTool2");

    // Without an owner names need not be unique.
    TChartSeries* loose = CreateNewSeries(nullptr, nullptr, TRegSeries::StaticClass());
    EXPECT_EQ(loose->Name(), "Series1");
    EXPECT_EQ(loose->Owner(), nullptr);
    EXPECT_EQ(loose->ParentChart(), nullptr);
    // With neither owner nor chart nothing else would free this series.
    loose->Free();

    // A tool class is refused before anything joins the chart: the count stays at s1 and s2, as
    // the loose series never entered it.
    EXPECT_THROW(CreateNewSeries(Form, Chart, TRegTool::StaticClass()), EInvalidArgument);
    EXPECT_EQ(Chart->SeriesCount(), 2);
}

// The owner is the one given, or the chart; a chart that owns one of its series owns the new one.
TEST_F(RegistryTest, NewSeriesOwnerRule) {
    struct Case {
        const char* name;
        bool giveOwner;
        bool giveChart;
        bool chartOwnsASeries;
        enum { IsForm, IsChart, IsNone } expected;
    };
    // The last row is the exception to the first: the form is passed as owner in both, yet a
    // series owned by the chart makes the chart win.
    const Case cases[] = {
        {"owner and chart", true, true, false, Case::IsForm},
        {"chart only", false, true, false, Case::IsChart},
        {"owner only", true, false, false, Case::IsForm},
        {"neither", false, false, false, Case::IsNone},
        {"chart owns a series", true, true, true, Case::IsChart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty chart, since a chart-owned series left from one row would
        // decide the owner in the next.
        Chart->FreeAllSeries();
        // A form-owned series is present in each row, so a chart that merely holds a series must
        // not count as one that owns it.
        NewSeries();  // owned by the form
        if (c.chartOwnsASeries) (new TRegSeries(Chart))->SetParentChart(Chart);
        TChartSeries* s = CreateNewSeries(c.giveOwner ? Form : nullptr, c.giveChart ? Chart : nullptr,
                                          TRegSeries::StaticClass());
        TComponent* expected = c.expected == Case::IsForm ? static_cast<TComponent*>(Form)
                               : c.expected == Case::IsChart ? static_cast<TComponent*>(Chart)
                                                             : nullptr;
        EXPECT_EQ(s->Owner(), expected);
        EXPECT_EQ(s->ParentChart(), c.giveChart ? Chart : nullptr);
        // The "neither" row yields a series without owner, which has to be freed here.
        if (!s->Owner()) s->Free();
    }
}

TEST_F(RegistryTest, CloneCopiesValuesFormatsAndFunctionClass) {
    TRegSeries* s = NewSeries<TRegBarSeries>({3, 1, 4});
    s->SetName("Original");
    s->SetTitle("Prices");
    // The label sits on point 1 and the colour on point 2, so the checks below show that per-point
    // settings keep their index.
    s->SetXLabel(1, "one");
    s->SetValueColor(2, clRed);
    s->SetSeriesColor(clBlue);
    s->SetValueFormat("0.00");
    s->Marks()->SetVisible(true);
    TChartSeries* clone = CloneChartSeries(s);
    EXPECT_TRUE(clone->Is<TRegBarSeries>());
    // The name is not copied, as both series share the form as owner; the clone gets the first
    // free number instead.
    EXPECT_EQ(clone->Name(), "Series1");
    EXPECT_EQ(clone->ParentChart(), Chart);
    EXPECT_EQ(clone->Owner(), Form);
    EXPECT_EQ(YValuesOf(clone), (std::vector<double>{3, 1, 4}));
    EXPECT_EQ(clone->GetXLabel(1), "one");
    EXPECT_EQ(clone->GetValueColor(2), clRed);
    EXPECT_EQ(clone->GetColor(), clBlue);
    EXPECT_EQ(clone->GetValueFormat(), "0.00");
    EXPECT_TRUE(clone->Marks()->GetVisible());
    EXPECT_EQ(clone->GetTitle(), "Prices");
    EXPECT_EQ(Chart->SeriesCount(), 2);

    // Into another chart and owner; a function comes as a new one of the same class.
    auto* other = new TRegChart(Form);
    TChartSeries* withFunction = CreateNewSeries(Form, Chart, TRegSeries::StaticClass(), TRegCopyFunction::StaticClass());
    TChartSeries* elsewhere = CloneChartSeries(withFunction, other, other);
    EXPECT_EQ(elsewhere->Owner(), other);
    EXPECT_EQ(elsewhere->ParentChart(), other);
    ASSERT_NE(elsewhere->FunctionType(), nullptr);
    EXPECT_NE(elsewhere->FunctionType(), withFunction->FunctionType());
    EXPECT_TRUE(elsewhere->FunctionType()->Is<TRegCopyFunction>());
    // The source keeps its own function, so the clone did not take it over.
    EXPECT_EQ(withFunction->FunctionType()->ParentSeries(), withFunction);
}

TEST_F(RegistryTest, ChangeToItsOwnClassKeepsTheSeries) {
    // The variable is passed by reference and could be replaced, so a second pointer remembers the
    // object that must survive.
    TChartSeries* s = NewSeries({1, 2});
    TChartSeries* kept = s;
    EXPECT_EQ(ChangeSeriesType(s, TRegSeries::StaticClass()), kept);
    EXPECT_EQ(s, kept);
    EXPECT_EQ(Chart->SeriesCount(), 1);
    EXPECT_EQ(Form->ComponentCount(), 2);  // the chart and the series
}

namespace {

// Every handler the series carries, each recording its own mark.
void SetAllEvents(TChartSeries* s, std::vector<String>& log) {
    // The handlers hold a reference to the log, which must therefore outlive the series: handlers
    // also run while a series is being freed. The tests pass EventLog rather than a vector of
    // their own.
    s->AfterDrawValues = [&log](TObject*) { log.push_back("AfterDrawValues"); };
    s->BeforeDrawValues = [&log](TObject*) { log.push_back("BeforeDrawValues"); };
    s->OnAfterAdd = [&log](TChartSeries*, int) { log.push_back("OnAfterAdd"); };
    // This handler has to give an answer; with true, the point that a later test adds through
    // Add(4) is accepted.
    s->OnBeforeAdd = [&log](TChartSeries*) { log.push_back("OnBeforeAdd"); return true; };
    s->OnClearValues = [&log](TChartSeries*) { log.push_back("OnClearValues"); };
    s->OnClick = [&log](TChartSeries*, int, TMouseButton, TShiftState, int, int) { log.push_back("OnClick"); };
    s->OnDblClick = [&log](TChartSeries*, int, TMouseButton, TShiftState, int, int) { log.push_back("OnDblClick"); };
    s->OnGetMarkText = [&log](TChartSeries*, int, String&) { log.push_back("OnGetMarkText"); };
}

// Calls the handlers in the order of AllEvents, so the log can be compared as a whole. A handler
// moved into another one's slot would show as a wrong entry at that position.
void FireAllEvents(TChartSeries* s) {
    s->AfterDrawValues(s);
    s->BeforeDrawValues(s);
    s->OnAfterAdd(s, 0);
    s->OnBeforeAdd(s);
    s->OnClearValues(s);
    s->OnClick(s, 0, mbLeft, {}, 0, 0);
    s->OnDblClick(s, 0, mbLeft, {}, 0, 0);
    String text;
    s->OnGetMarkText(s, 0, text);
}

const std::vector<String> AllEvents{"AfterDrawValues", "BeforeDrawValues", "OnAfterAdd", "OnBeforeAdd",
                                    "OnClearValues",   "OnClick",          "OnDblClick", "OnGetMarkText"};

}  // namespace

// The new series stands where the old one stood: name, place, values, events, the series it
// feeds (at their place among several sources, still refilled) and the tools bound to it.
TEST_F(RegistryTest, ChangeToAnotherClassPutsTheNewSeriesInTheOldOnesPlace) {
    TChartSeries* first = NewSeries({9});
    TChartSeries* s = NewSeries({1, 2, 3});
    s->SetName("Prices");
    // A series on either side puts s at index 1, so a replacement appended at the end of the chart
    // would be noticed.
    TChartSeries* last = NewSeries({8});
    std::vector<String>& log = EventLog;
    SetAllEvents(s, log);

    TChartSeries* copy = NewSeries<TRegLineSeries>();
    copy->SetDataSource(s);
    TChartSeries* sum = NewSeries<TRegLineSeries>();
    sum->DataSources()->Add(first);
    // Here too s is the middle one of three sources; its successor must be found at index 1,
    // between first and last.
    sum->DataSources()->Add(s);
    sum->DataSources()->Add(last);
    auto* bound = new TRegTool(Form);
    bound->SetParentChart(Chart);
    bound->SetSeries(s);
    auto* elsewhere = new TRegTool(Form);
    elsewhere->SetParentChart(Chart);
    elsewhere->SetSeries(first);
    // Building the scene may have sent events too; the title check at the end must see just those
    // from the change onwards.
    Chart->Events.clear();

    // Kept for its address alone: the object is freed by the change, so this pointer may be
    // compared but not followed.
    TChartSeries* old = s;
    TChartSeries* result = ChangeSeriesType(s, TRegBarSeries::StaticClass());
    log.clear();  // the old series ran its own handlers while it was freed
    ASSERT_EQ(result, s);
    ASSERT_NE(s, old);
    EXPECT_TRUE(s->Is<TRegBarSeries>());
    EXPECT_EQ(s->Name(), "Prices");
    EXPECT_EQ(Form->FindComponent("Prices"), s);
    EXPECT_EQ(SeriesOf(Chart), (std::vector<TChartSeries*>{first, s, last, copy, sum}));
    EXPECT_EQ(YValuesOf(s), (std::vector<double>{1, 2, 3}));

    FireAllEvents(s);
    EXPECT_EQ(log, AllEvents);

    EXPECT_EQ(copy->DataSource(), s);
    ASSERT_EQ(sum->DataSources()->Count(), 3);
    EXPECT_EQ(sum->DataSources()->Get(0), first);
    EXPECT_EQ(sum->DataSources()->Get(1), s);
    EXPECT_EQ(sum->DataSources()->Get(2), last);
    EXPECT_GE(s->LinkedSeries()->IndexOf(copy), 0);
    EXPECT_GE(s->LinkedSeries()->IndexOf(sum), 0);
    // The links must work and not just be listed: adding 4 to the new series refills copy from 1,
    // 2, 3 to 1, 2, 3, 4.
    s->Add(4);
    EXPECT_EQ(YValuesOf(copy), (std::vector<double>{1, 2, 3, 4}));

    EXPECT_EQ(bound->GetSeries(), s);
    EXPECT_EQ(elsewhere->GetSeries(), first);

    bool titleChanged = false;
    for (const auto& e : Chart->Events) titleChanged |= e.Kind == seChangeTitle && e.Series == s;
    EXPECT_TRUE(titleChanged);
}

// Without a chart there are no tools, no place in a list and no broadcast; the rest happens.
TEST_F(RegistryTest, ChangeWithoutChartMovesNameEventsAndDependents) {
    // The second argument false keeps the series out of the chart, while the form still owns it.
    TChartSeries* s = NewSeries({5, 6}, false);
    s->SetName("Loose");
    std::vector<String>& log = EventLog;
    SetAllEvents(s, log);
    TChartSeries* copy = NewSeries<TRegLineSeries>({}, false);
    copy->SetDataSource(s);

    // The result is not needed, because s itself now points to the new series.
    ChangeSeriesType(s, TRegBarSeries::StaticClass());
    log.clear();
    ASSERT_TRUE(s->Is<TRegBarSeries>());
    EXPECT_EQ(s->Name(), "Loose");
    EXPECT_EQ(s->ParentChart(), nullptr);
    EXPECT_EQ(s->Owner(), Form);
    EXPECT_EQ(YValuesOf(s), (std::vector<double>{5, 6}));
    FireAllEvents(s);
    EXPECT_EQ(log, AllEvents);
    EXPECT_EQ(copy->DataSource(), s);
    EXPECT_GE(s->LinkedSeries()->IndexOf(copy), 0);
    EXPECT_EQ(Form->ComponentCount(), 3);  // chart, copy, new series
}

TEST_F(RegistryTest, AssignSeriesOfOneSeriesDoesNothing) {
    TChartSeries* s = NewSeries({1});
    TChartSeries* same = s;
    // Both variables hold one object, so putting one in the other's place must leave that object
    // alive, with its value.
    AssignSeries(s, same);
    EXPECT_EQ(s, same);
    EXPECT_EQ(Chart->SeriesCount(), 1);
    EXPECT_EQ(YValuesOf(s), (std::vector<double>{1}));
}

TEST_F(RegistryTest, ChangeAllSeriesKeepsOrderAndNames) {
    TChartSeries* a = NewSeries({1});
    a->SetName("A");
    // The middle series has another class than its neighbours, so the change starts from mixed
    // types.
    TChartSeries* b = NewSeries<TRegBarSeries>({2});
    b->SetName("B");
    TChartSeries* c = NewSeries({3});
    c->SetName("C");
    ChangeAllSeriesType(Chart, TRegLineSeries::StaticClass());
    ASSERT_EQ(Chart->SeriesCount(), 3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // The series are fetched again by index, since ChangeAllSeriesType gets the chart alone
        // and cannot update a, b and c. Values follow the position: index 0 is "A" with 1, index 2
        // is "C" with 3.
        TChartSeries* s = Chart->GetSeries(i);
        EXPECT_TRUE(s->Is<TRegLineSeries>());
        EXPECT_EQ(s->Name(), names[i]);
        EXPECT_EQ(YValuesOf(s), (std::vector<double>{double(i + 1)}));
    }
}
