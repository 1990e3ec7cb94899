// The axis model: streaming defaults, setters that normalise, copying, freeing a custom axis,
// the standard axes of a panel and the axis lists.
#include "AxisTestSupport.h"
#include "Sources/Teeconst.h"

namespace {
// The plain published properties that would be written (sub-objects aside).
std::vector<String> StoredPlain(TChartAxis* a) {
    // The names come out in the order GetPropList yields them, and the tests compare whole
    // vectors, so a change in that order fails them just as an extra stored property does.
    std::vector<String> names;
    for (const auto& p : GetPropList(a))
        if (p->Kind != TPropKind::Object && p->Kind != TPropKind::Event && p->IsStored(a) && !p->IsDefault(a))
            names.push_back(p->Name);
    return names;
}
}  // namespace

TEST_F(AxisTest, NewAxesStreamNothingButTheSideOfCustomOnes) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(StoredPlain(Chart->AxesList()->Get(i)), std::vector<String>{}) << i;
    auto* custom = new TChartAxis(Chart);
    EXPECT_EQ(StoredPlain(custom), (std::vector<String>{"Horizontal", "OtherSide"}));
    // The count stays at two, so this text is what a new axis already counts as its default
    // format.
    custom->SetAxisValuesFormat("#,##0.###");
    EXPECT_EQ(StoredPlain(custom).size(), 2u);
    TChartAxis* bottom = Chart->BottomAxis();
    // Zero is not kept: it reads back as 0.01, which also counts as the default, so nothing is
    // stored for it.
    bottom->SetZPosition(0);
    EXPECT_DOUBLE_EQ(bottom->GetZPosition(), 0.01);
    EXPECT_TRUE(StoredPlain(bottom).empty());
    // Label angles wrap by whole turns, 450 - 360 = 90, while a title keeps a negative angle as
    // given.
    bottom->SetLabelsAngle(450);
    EXPECT_EQ(bottom->GetLabelsAngle(), 90);
    bottom->GetTitle()->SetAngle(-90);
    EXPECT_EQ(bottom->GetTitle()->GetAngle(), -90);
    // The left title's angle 90 is its default; a fixed maximum is stored.
    EXPECT_TRUE(StoredPlain(Chart->LeftAxis()).empty());
    // Fixing both ends turns off the three automatic flags as well, so five properties leave their
    // defaults in one call.
    Chart->LeftAxis()->SetMinMax(0, 5);
    EXPECT_EQ(StoredPlain(Chart->LeftAxis()),
              (std::vector<String>{"Automatic", "AutomaticMaximum", "AutomaticMinimum", "Maximum", "Minimum"}));
}

TEST_F(AxisTest, StandardAxesInFixedOrderOutsideTheCollection) {
    TChartAxes* list = Chart->AxesList();
    // Asserted, not just expected, since the lines below rely on the six standard axes taking
    // indexes 0 to 5.
    ASSERT_EQ(list->Count(), 6);
    EXPECT_EQ(list->BottomAxis(), Chart->BottomAxis());
    EXPECT_EQ(list->DepthTopAxis(), Chart->DepthTopAxis());
    EXPECT_EQ(Chart->CustomAxes()->Count(), 0);
    EXPECT_TRUE(Chart->TopAxis()->GetHorizontal() && Chart->TopAxis()->GetOtherSide());
    EXPECT_DOUBLE_EQ(Chart->RightAxis()->GetZPosition(), 100);
    EXPECT_DOUBLE_EQ(Chart->RightAxis()->GetGrid()->GetZPosition(), 100);
    EXPECT_EQ(Chart->LeftAxis()->GetTitle()->GetAngle(), 90);
    EXPECT_FALSE(Chart->DepthAxis()->GetVisible());
    EXPECT_TRUE(Chart->DepthAxis()->GetOtherSide());
    EXPECT_FALSE(Chart->DepthTopAxis()->GetOtherSide());
    auto* custom = new TChartAxis(Chart);
    EXPECT_EQ(Chart->CustomAxes()->Count(), 1);
    // Custom axes follow the standard six in this list, so the first one has index 6 here though
    // it is the only entry in CustomAxes.
    EXPECT_EQ(list->Get(6), custom);
    EXPECT_TRUE(custom->IsCustom());
    EXPECT_FALSE(Chart->DepthTopAxis()->IsCustom());
    // Set on one depth axis, the flag reads back on the other as well.
    Chart->DepthAxis()->SetInverted(true);
    EXPECT_TRUE(Chart->DepthTopAxis()->GetInverted());
}

TEST_F(AxisTest, AssignCopiesTheKindAndMapsAsItsFlagsSay) {
    TChartAxis* left = Chart->LeftAxis();
    left->SetLogarithmic(true);
    auto* custom = new TChartAxis(Chart);
    custom->SetHorizontal(true);
    custom->SetZPosition(40);
    custom->Assign(left);
    // The horizontal custom axis has taken over the left axis's direction and side, but the depth
    // position of 40 set before Assign stays its own.
    EXPECT_FALSE(custom->GetHorizontal());
    EXPECT_FALSE(custom->GetOtherSide());
    EXPECT_TRUE(custom->GetLogarithmic());
    EXPECT_DOUBLE_EQ(custom->GetZPosition(), 40);
    SetRect({0, 0, 300, 300});
    Prepare(custom, 1, 1000);
    EXPECT_TRUE(custom->Map().Logarithmic());
    // 1 to 1000 is three decades over 300 pixels, 100 a decade. A vertical axis counts up from the
    // bottom, so 10 lies at 300 - 100 = 200; a map still horizontal would give 100.
    EXPECT_EQ(custom->CalcPosValue(10), 200);
}

TEST_F(AxisTest, FreeingACustomAxisReturnsItsSeriesAndForgetsItAsMaster) {
    auto* custom = new TChartAxis(Chart);
    auto* follower = new TChartAxis(Chart);
    follower->MasterAxis = custom;
    // The range set on the master is passed on to the follower, which was never given one itself.
    custom->SetMinMax(3, 7);
    EXPECT_DOUBLE_EQ(follower->GetMinimum(), 3);
    EXPECT_DOUBLE_EQ(follower->GetMaximum(), 7);
    auto* s = NewSeries();
    s->SetCustomHorizAxis(custom);
    // The same axis serves both directions, so freeing it has to undo two separate links of the
    // series.
    s->SetCustomVertAxis(custom);
    EXPECT_EQ(s->GetHorizAxis(), custom);
    auto* tool = new TTeeCustomToolAxis(Form);
    tool->SetAxis(custom);
    ASSERT_EQ(Chart->Tools()->Count(), 1);
    // From here the pointer dangles. The checks below look only at what used to refer to the axis:
    // the tool, the series, the follower and the axis list.
    custom->Free();
    EXPECT_EQ(tool->GetAxis(), nullptr);
    EXPECT_EQ(Chart->Tools()->Count(), 0);
    EXPECT_EQ(s->GetHorizAxisKind(), aBottomAxis);
    EXPECT_EQ(s->GetHorizAxis(), Chart->BottomAxis());
    EXPECT_EQ(s->GetVertAxisKind(), aLeftAxis);
    EXPECT_EQ(s->GetCustomVertAxis(), nullptr);
    EXPECT_EQ(follower->MasterAxis, nullptr);
    // The six standard axes and the follower remain.
    EXPECT_EQ(Chart->AxesList()->Count(), 7);
    // Masters naming each other pass a range on once.
    auto* other = new TChartAxis(Chart);
    other->MasterAxis = follower;
    follower->MasterAxis = other;
    // Each axis is now the other's master, so this range would go round without end if it were
    // handed on every time.
    other->SetMinMax(1, 2);
    EXPECT_DOUBLE_EQ(follower->GetMaximum(), 2);
}

TEST_F(AxisTest, AxisListOperations) {
    TChartAxes* list = Chart->AxesList();
    Prepare(Chart->BottomAxis(), 0, 10);
    // Fast calculation and clamping are opposites: the axis's map drops its clamp while this is on
    // and has it again once it is off.
    list->SetFastCalc(true);
    EXPECT_FALSE(Chart->BottomAxis()->Map().Clamps());
    list->SetFastCalc(false);
    EXPECT_TRUE(Chart->BottomAxis()->Map().Clamps());
    list->SetBehind(false);
    EXPECT_FALSE(Chart->GetAxisBehind());
    list->Hide();
    EXPECT_FALSE(list->GetVisible());
    // A fixed range turns the automatic flags off, which gives Reset something to restore.
    Chart->LeftAxis()->SetMinMax(0, 1);
    list->Reset();
    EXPECT_TRUE(Chart->LeftAxis()->GetAutomatic() && Chart->LeftAxis()->GetAutomaticMinimum());
    new TChartAxis(Chart);
    // Clear empties the whole list, standard axes included, so this comes last and no axis is used
    // after it.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(Chart->CustomAxes()->Count(), 0);
}

TEST_F(AxisTest, GridPenAndItems) {
    TAxisGridPen* g = Chart->TopAxis()->GetGrid();
    EXPECT_EQ(g->GetDrawEvery(), 1);
    const TPropInfo* z = GetPropInfo(g, "ZPosition");
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->IsStored(g));
    // The grid's depth position is streamed only once it has been set; until then IsStored answers
    // false.
    g->SetZ(50);
    EXPECT_TRUE(z->IsStored(g));
    TAxisItems* items = Chart->BottomAxis()->Items();
    EXPECT_TRUE(items->Automatic);
    EXPECT_TRUE(items->Format()->GetTransparent());
    // Adding an item by hand ends automatic labelling, and Assign below has to carry that flag
    // along with the item.
    TAxisItem* item = items->Add(5, "five");
    EXPECT_FALSE(items->Automatic);
    EXPECT_TRUE(item->GetTransparent());
    auto* custom = new TChartAxis(Chart);
    custom->Assign(Chart->BottomAxis());
    ASSERT_EQ(custom->Items()->Count(), 1);
    EXPECT_EQ(custom->Items()->Get(0)->GetText(), "five");
    EXPECT_FALSE(custom->Items()->Automatic);
}

// The cases share one axis and run in order, so a setter that changed the value before raising
// would show in the checks after the loop.
TEST_F(AxisTest, ValidatingSettersRaiseAndKeepTheOldValue) {
    TChartAxis* a = Chart->LeftAxis();
    struct Case { std::function<void()> set; const char* message; };
    const Case cases[] = {
        {[&] { a->SetIncrement(-1); }, "Axis increment must be >= 0"},
        {[&] { a->SetLogarithmicBase(1); }, "Axis Logarithmic Base should be <> 1 and > 0"},
        {[&] { a->SetLogarithmicBase(-2); }, "Axis Logarithmic Base should be <> 1 and > 0"},
        {[&] { a->SetLabelsSeparation(-1); }, "Labels Separation % must be greater than 0"},
        {[&] { a->SetMinimum(20); }, "Axis Minimum Value must be <= Maximum"},
        {[&] { a->SetMaximum(-20); }, "Axis Maximum Value must be >= Minimum"},
    };
    for (const Case& c : cases) {
        try {
            c.set();
            // Reached only when the setter accepts the bad value; the loop then goes on to the
            // next case.
            ADD_FAILURE() << c.message;
        } catch (const AxisException& e) {
            EXPECT_EQ(String(e.what()), c.message);
        }
    }
    EXPECT_EQ(a->GetIncrement(), 0);
    EXPECT_EQ(a->GetLogarithmicBase(), 10);
    EXPECT_EQ(a->GetLabelsSeparation(), 10);
    // The log refusal at an automatic minimum of -1.
    auto* s = NewSeries();
    s->AddXY(0, -1);
    s->AddXY(1, 5);
    // Caught by hand rather than with EXPECT_THROW because the message is compared too.
    try {
        a->SetLogarithmic(true);
        ADD_FAILURE();
    } catch (const AxisException& e) {
        EXPECT_EQ(String(e.what()), "Logarithmic Axis Min and Max values should be >= 0");
    }
    EXPECT_FALSE(a->GetLogarithmic());
    EXPECT_THROW(Chart->Set3DPercent(0), Exception);
    EXPECT_EQ(Chart->Chart3DPercent, 15);
    EXPECT_THROW(Chart->Pages()->SetPointsPerPage(-1), ChartException);
}

TEST_F(AxisTest, AutomaticFlags) {
    TChartAxis* a = Chart->BottomAxis();
    // GetAutomatic holds only while both ends are automatic, so fixing one end clears it and
    // releasing that end brings it back.
    a->SetAutomaticMinimum(false);
    EXPECT_FALSE(a->GetAutomatic());
    a->SetAutomaticMinimum(true);
    EXPECT_TRUE(a->GetAutomatic());
    a->SetAutomatic(false);
    EXPECT_FALSE(a->GetAutomaticMaximum());
    // While loading, the streamed flags survive Automatic.
    a->SetAutomaticMaximum(true);
    // Outside loading, SetAutomatic(false) cleared the maximum's flag a few lines up; in this
    // state the same call must leave it alone.
    Chart->SetState(csLoading, true);
    a->SetAutomatic(false);
    EXPECT_TRUE(a->GetAutomaticMaximum());
    Chart->SetState(csLoading, false);
}

namespace {
class TEventTool : public TTeeCustomTool {
public:
    using TTeeCustomTool::TTeeCustomTool;
    std::vector<TChartToolEvent> Events;
    // Keeps each event in order of arrival, so a test can check both what came and that nothing
    // else did.
    void ChartEvent(TChartToolEvent event) override { Events.push_back(event); }
};
}  // namespace

TEST_F(AxisTest, ExchangeKeepsGroupsInOrderAndMouseLeaveReachesTools) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    auto* c = NewSeries();
    TSeriesGroup* both = Chart->SeriesList()->AddGroup("both");
    both->Add(a);
    both->Add(b);
    TSeriesGroup* one = Chart->SeriesList()->AddGroup("one");
    one->Add(a);
    one->Add(c);
    // The series order a, b, c becomes b, a, c. The first group follows and turns from a, b into
    // b, a; the second keeps a before c, because their relative order has not changed.
    Chart->ExchangeSeries(0, 1);
    EXPECT_EQ(Chart->GetSeries(0), b);
    EXPECT_EQ(both->Series()->Get(0), b);
    EXPECT_EQ(both->Series()->Get(1), a);
    EXPECT_EQ(one->Series()->Get(0), a);
    // A single exchange is announced once, however many groups it touches.
    EXPECT_EQ(Chart->CountEvents(seSwap), 1);

    auto* tool = new TEventTool(Form);
    tool->SetParentChart(Chart);
    auto* idle = new TEventTool(Form);
    idle->SetParentChart(Chart);
    // Attached to the chart like the other tool but switched off, so only its inactive state can
    // keep the event from it.
    idle->SetActive(false);
    Chart->DispatchMouseLeave();
    EXPECT_EQ(tool->Events, (std::vector<TChartToolEvent>{cteMouseLeave}));
    EXPECT_TRUE(idle->Events.empty());
}
