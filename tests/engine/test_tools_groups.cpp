// Tool bases and the panel's tool list; series groups; unit start-up.
#include "EngineTestSupport.h"
#include "platform/classes/Filer.h"

namespace {

// Records what the panel and its series tell it; may keep mouse events from later tools.
class TRecordingTool : public TTeeCustomToolSeries {
    WT_CLASS(TRecordingTool, TTeeCustomToolSeries)
public:
    explicit TRecordingTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}
    // Not owned, and several tools can share one vector, which is how the order of calls across
    // tools becomes visible. While it is null, nothing is recorded.
    std::vector<String>* Log = nullptr;
    bool Cancel = false;
    void ChartEvent(TChartToolEvent e) override { Note("chart " + IntToStr(e)); }
    void SeriesEvent(TChartToolEvent e) override { Note("series " + IntToStr(e)); }
    // The entry is written before the cancel flag is set, so a cancelling tool still appears in
    // the log. Without a parent chart there is nothing to cancel.
    void ChartMouseEvent(TChartMouseEvent e, TMouseButton, TShiftState, int, int) override {
        Note("mouse " + IntToStr(e));
        if (Cancel && ParentChart()) ParentChart()->CancelMouse = true;
    }

private:
    // Entries are the tool's name, a space, then the kind and the event's number, such as "A
    // series 1". The expected logs below compare this text exactly.
    void Note(const String& what) {
        if (Log) Log->push_back(Name() + " " + what);
    }
};

// Adds no behaviour of its own, so what the tests see through it is the base class's handling of
// the axis.
class TAxisTool : public TTeeCustomToolAxis {
    WT_CLASS(TAxisTool, TTeeCustomToolAxis)
public:
    explicit TAxisTool(TComponent* owner) : TTeeCustomToolAxis(owner) {}
};

// Counts invalidations.
class TCountingChart : public TTestChart {
public:
    using TTestChart::TTestChart;
    int Invalidations = 0;
    // Counts first and then forwards, so the chart still repaints as it normally would.
    void Invalidate() override {
        ++Invalidations;
        TTestChart::Invalidate();
    }
};

}  // namespace

// Membership has two sides, the chart's tool list and the tool's parent chart, and a change made
// on either must show on the other. Adding to the list sets the parent, and setting the parent
// appends to the list.
TEST_F(EngineTest, ToolsJoinLeaveAndMoveBetweenCharts) {
    auto* t = new TRecordingTool(Form);
    Chart->Tools()->Add(t);
    Chart->Tools()->Add(t);  // same chart: not appended twice
    EXPECT_EQ(Chart->Tools()->Count(), 1);
    EXPECT_EQ(t->ParentChart(), Chart);
    auto* u = new TRecordingTool(Form);
    u->SetParentChart(Chart);
    EXPECT_EQ(Chart->Tools()->IndexOf(u), 1);  // runs after the tools attached before it

    auto* other = new TCountingChart(Form);
    other->SetParent(Form);
    auto* third = new TCountingChart(Form);
    t->SetParentChart(other);
    EXPECT_EQ(Chart->Tools()->IndexOf(t), -1);
    EXPECT_EQ(other->Tools()->IndexOf(t), 0);
    // Moving on repaints nothing of the chart left; leaving for no chart repaints it.
    other->Invalidations = 0;
    t->SetParentChart(third);
    EXPECT_EQ(other->Invalidations, 0);
    EXPECT_EQ(third->Tools()->IndexOf(t), 0);
    t->SetParentChart(nullptr);
    // This counter is never reset, so the single repaint covers both joining and leaving this
    // chart: joining adds none and leaving adds one.
    EXPECT_EQ(third->Invalidations, 1);
    EXPECT_EQ(third->Tools()->Count(), 0);
    t->Free();

    // Freed tools leave the list; Clear ends.
    auto* v = new TRecordingTool(Form);
    Chart->Tools()->Add(v);
    // Given a class instead of an object, the list creates the tool itself. The count is then 3:
    // u, v and the new one, since t has moved away.
    Chart->Tools()->Add(TRecordingTool::StaticClass());
    EXPECT_EQ(Chart->Tools()->Count(), 3);
    Chart->Tools()->SetActive(false);
    EXPECT_FALSE(u->GetActive());
    Chart->Tools()->Clear();
    EXPECT_EQ(Chart->Tools()->Count(), 0);
    // A series class is not a tool class, so it is refused with an exception and not added.
    EXPECT_THROW(Chart->Tools()->Add(TChartSeries::StaticClass()), Exception);
}

TEST_F(EngineTest, ToolsAreCalledInOrder) {
    std::vector<String> log;
    auto* s = NewSeries();
    auto* s2 = NewSeries();
    // Tools join the chart in the order of these calls, and the expected logs rely on that order.
    // Name and log are set first, so whatever is recorded carries the right name.
    auto tool = [&](const char* name, TChartSeries* series, bool active) {
        auto* t = new TRecordingTool(Form);
        t->SetName(name);
        t->Log = &log;
        t->SetSeries(series);
        t->SetActive(active);
        Chart->Tools()->Add(t);
        return t;
    };
    auto* a = tool("A", s, true);
    tool("B", s, false);
    tool("C", s2, true);
    auto* d = tool("D", s, true);
    // Reaches only active tools linked to this very series: B is inactive and C belongs to the
    // other series, which leaves A and D.
    s->BroadcastEvent(cteBeforeDrawSeries);
    EXPECT_EQ(log, (std::vector<String>{"A series 1", "D series 1"}));
    log.clear();
    // Chart events ignore the series link, so C is called as well. Only the inactive B stays
    // silent.
    Chart->Tools()->BroadcastToolEvent(cteAfterDraw);
    EXPECT_EQ(log, (std::vector<String>{"A chart 0", "C chart 0", "D chart 0"}));
    log.clear();
    a->Cancel = true;
    // A is first in the list and cancels, so the broadcast ends there and C and D never hear of
    // the press.
    Chart->Tools()->BroadcastMouseEvent(cmeDown, mbLeft, {}, 1, 1);
    EXPECT_EQ(log, (std::vector<String>{"A mouse 0"}));
    a->Cancel = false;
    log.clear();
    // The test does not reset CancelMouse, so three entries also show that the earlier cancel does
    // not carry over into the next broadcast.
    Chart->Tools()->BroadcastMouseEvent(cmeMove, mbLeft, {}, 1, 1);
    EXPECT_EQ(log.size(), 3u);
    // A series without chart tells no one.
    log.clear();
    auto* loose = NewSeries(false);
    // The tool stays on its chart, but its series has none, so the series has no tool list to send
    // the event through.
    d->SetSeries(loose);
    loose->BroadcastEvent(cteAfterDrawSeries);
    EXPECT_TRUE(log.empty());
    // A freed series is forgotten.
    loose->Free();
    // The link is cleared when the series goes, so the tool is not left holding a dangling
    // pointer.
    EXPECT_EQ(d->GetSeries(), nullptr);
}

// Axes are looked up in three stages: the tool's own series, then an active series of the chart,
// then the chart's bottom and left axes.
TEST_F(EngineTest, SeriesToolAxisFallbacks) {
    auto* t = new TRecordingTool(Form);
    Chart->Tools()->Add(t);
    EXPECT_EQ(t->GetHorizAxis(), Chart->BottomAxis());
    EXPECT_EQ(t->GetVertAxis(), Chart->LeftAxis());
    auto* s = NewSeries();
    s->SetHorizAxis(aTopAxis);
    s->SetVertAxis(aRightAxis);
    EXPECT_EQ(t->GetHorizAxis(), Chart->TopAxis());
    EXPECT_EQ(t->GetVertAxis(), Chart->RightAxis());
    // The tool is not linked yet, so an inactive series no longer counts and the lookup falls
    // through to the defaults.
    s->SetActive(false);
    EXPECT_EQ(t->GetHorizAxis(), Chart->BottomAxis());
    // The series is still inactive here: an explicit link is followed whatever the series' state.
    t->SetSeries(s);
    EXPECT_EQ(t->GetHorizAxis(), Chart->TopAxis());
    EXPECT_EQ(t->GetEditorClass(), "TSeriesToolEditor");
}

TEST_F(EngineTest, AxisToolStreamsItsAxisByPosition) {
    auto* custom = new TChartAxis(Chart->CustomAxes());
    (void)custom;
    struct Case {
        TChartAxis* Axis;
        int Id;
    };
    // The number is the axis's index in the chart's axes list. The first custom axis gets 6,
    // behind the six entries that precede it.
    const Case cases[] = {{Chart->LeftAxis(), 2}, {Chart->BottomAxis(), 0}, {custom, 6}};
    for (const Case& c : cases) {
        auto* t = new TAxisTool(Form);
        // Choosing an axis also attaches the tool to that axis's chart, at the end of its list, so
        // no separate Add is needed.
        t->SetAxis(c.Axis);
        EXPECT_EQ(t->ParentChart(), Chart);
        EXPECT_EQ(Chart->Tools()->IndexOf(t), Chart->Tools()->Count() - 1);
        TMemoryStream bin;
        {
            TWriter w(&bin);
            w.WriteProperties(t);
            w.WriteListEnd();
        }
        bin.SetPosition(0);
        auto* back = new TAxisTool(Form);
        // Needed before reading: the stream holds only a position, which means nothing until the
        // tool has a chart whose axes can be indexed.
        back->SetParentChart(Chart);
        TReader r(&bin);
        r.ReadProperty(back);
        EXPECT_EQ(back->GetAxis(), c.Axis) << c.Id;
        EXPECT_EQ(Chart->AxesList()->IndexOf(back->GetAxis()), c.Id);
        t->Free();
        back->Free();
    }
    // Outside the list, or without a chart: read errors naming the property.
    for (int id : {7, -1, 2}) {
        TMemoryStream bin;
        {
            TWriter w(&bin);
            // Written by hand, because a tool set up through SetAxis could not produce these
            // positions.
            w.WritePropName("AxisID");
            w.WriteInteger(id);
        }
        bin.SetPosition(0);
        auto* t = new TAxisTool(Form);
        // Position 2 is valid on a chart, so leaving this tool without one makes the missing chart
        // the only cause of the error.
        if (id != 2) t->SetParentChart(Chart);
        TReader r(&bin);
        try {
            r.ReadProperty(t);
            ADD_FAILURE() << id;
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message.find("AxisID"), String::npos) << e.Message;
        }
        t->Free();
    }
    // Setting no axis leaves the chart.
    auto* t = new TAxisTool(Form);
    t->SetAxis(Chart->TopAxis());
    t->SetAxis(nullptr);
    EXPECT_EQ(t->ParentChart(), nullptr);
    t->Free();
}

TEST_F(EngineTest, SeriesGroups) {
    TChartSeriesList* list = Chart->SeriesList();
    EXPECT_TRUE(list->GetAllActive());
    auto* g1 = static_cast<TSeriesGroup*>(list->Groups()->Add());
    auto* g2 = static_cast<TSeriesGroup*>(list->Groups()->Add());
    EXPECT_EQ(g1->GetName(), "Group1");
    EXPECT_EQ(g2->GetName(), "Group2");
    // A group with no series has none that is inactive, so it reports yes and not no.
    EXPECT_EQ(g1->GetActive(), gaYes);  // empty
    auto* a = NewSeries();
    auto* b = NewSeries();
    auto* c = NewSeries();
    for (auto* s : {a, b, c}) g1->Add(s);
    b->SetActive(false);
    c->SetActive(false);
    EXPECT_EQ(g1->GetActive(), gaSome);
    // Asking for "some" does not say which series to change, so it leaves them all as they are.
    g1->SetActive(gaSome);
    EXPECT_FALSE(b->GetActive());
    g1->Show();
    EXPECT_TRUE(b->GetActive() && c->GetActive());
    EXPECT_EQ(g1->GetActive(), gaYes);
    g1->Hide();
    EXPECT_EQ(g1->GetActive(), gaNo);
    EXPECT_FALSE(list->GetAllActive());
    list->SetAllActive(true);
    EXPECT_TRUE(list->GetAllActive());

    // The second argument asks for an exact match of case: "group1" finds "Group1" only when it is
    // false.
    EXPECT_EQ(list->Groups()->FindByName("group1", false), g1);
    EXPECT_EQ(list->Groups()->FindByName("group1", true), nullptr);
    EXPECT_EQ(list->Groups()->FindByName("Group2", true), g2);
    EXPECT_EQ(list->Groups()->Contains(b), 0);
    TSeriesGroup* named = list->AddGroup("Lines");
    EXPECT_EQ(named->GetName(), "Lines");
    // A series may belong to several groups at once; joining this one does not take it out of the
    // first.
    named->Add(c);
    // The result is the index of the first group that holds the series, so 0 is found before the
    // later group "Lines". A result of -1 means no group does.
    EXPECT_EQ(list->Groups()->Contains(c), 0);
    // A freed series leaves every group.
    c->Free();
    EXPECT_EQ(g1->Series()->Count(), 2);
    EXPECT_EQ(named->Series()->Count(), 0);
    EXPECT_EQ(list->Groups()->Contains(a), 0);
    EXPECT_EQ(list->Groups()->Contains(nullptr), -1);
}

TEST_F(EngineTest, SeriesGroupsTravelByName) {
    auto* a = NewSeries();
    a->SetName("Alpha");
    auto* b = NewSeries();
    b->SetName("Beta");
    TSeriesGroup* g = Chart->SeriesList()->AddGroup("Pair");
    // Added against the order of creation, so the check at the end can tell the group's own order
    // from that of the chart's series.
    g->Add(b);
    g->Add(a);
    TMemoryStream bin;
    {
        TWriter w(&bin);
        w.WriteProperties(g);
        // Ends the property list; the reading loop below stops at this mark.
        w.WriteListEnd();
    }
    // Read into a group of another chart before its series exist; resolved once they do.
    auto* other = new TTestChart(Form);
    auto* read = static_cast<TSeriesGroup*>(other->SeriesGroups()->Add());
    bin.SetPosition(0);
    TReader r(&bin);
    while (!r.EndOfList()) r.ReadProperty(read);
    EXPECT_EQ(read->GetName(), "Pair");
    EXPECT_EQ(read->Series()->Count(), 0);
    // Joined as Alpha, then Beta, while the group must still come out as Beta, Alpha: the order is
    // taken from the stream.
    a->SetParentChart(other);
    b->SetParentChart(other);
    // Joining a chart is not relied on to fill the group; the names read earlier are matched to
    // series by this call, so it has to follow both joins.
    other->SeriesList()->ResolveGroups();
    ASSERT_EQ(read->Series()->Count(), 2);
    EXPECT_EQ(read->Series()->Get(0), b);
    EXPECT_EQ(read->Series()->Get(1), a);
}

TEST(ZeDovuduStartUp, RegistersAndGroupsOnce) {
    EXPECT_EQ(GetClass("TSeriesMarks"), TSeriesMarks::StaticClass());
    EXPECT_EQ(GetClass("TChartAxis"), TChartAxis::StaticClass());
    EXPECT_EQ(GetClass("TChartDepthAxis"), TChartDepthAxis::StaticClass());
    EXPECT_EQ(GetClass("TChartAxisTitle"), TChartAxisTitle::StaticClass());
    EXPECT_EQ(TeeAxisCoordinateClamp, IsWindowsNT ? 0x3FFFFFF : 32767);
    EXPECT_EQ(ClassGroupOf(TChartSeries::StaticClass()), TControl::StaticClass());
    EXPECT_EQ(ClassGroupOf(TTeeFunction::StaticClass()), TControl::StaticClass());
    EXPECT_EQ(ClassGroupOf(TTeeSeriesSource::StaticClass()), TControl::StaticClass());
    // A class that start-up does not place in a group gives null, which shows that the results
    // above are not a default answer.
    EXPECT_EQ(ClassGroupOf(TStringList::StaticClass()), nullptr);
    EXPECT_EQ(ActiveClassGroup(), TControl::StaticClass());
    // Counted: an extra start-up needs an extra shut-down before anything is unregistered.
    ZeDovuduUnit.StartUp();
    ZeDovuduUnit.ShutDown();
    EXPECT_EQ(GetClass("TSeriesMarks"), TSeriesMarks::StaticClass());
}
