/*
 * Checks three areas around a series: reading and writing a value list's stream properties, the
 * per-point items and positions of marks, and the chart's handling of its series. The stream tests
 * turn component text into binary and load it into an existing holder. The chart tests change
 * activity, axes and order step by step, so each expectation depends on the calls before it.
 */
#include "EngineTestSupport.h"

#include "platform/classes/Filer.h"

namespace {

// Carries one value list's stream properties, as a series does.
class TListHolder : public TComponent {
    WT_CLASS(TListHolder, TComponent)
public:
    explicit TListHolder(TComponent* owner) : TComponent(owner) {}
    TChartValueList List{nullptr, "Y"};
    // Forwarding the filer makes the list's properties read and write as if they were the holder's
    // own.
    void DefineProperties(TFiler* filer) override {
        inherited::DefineProperties(filer);
        List.DefineProperties(filer);
    }
};

void ReadHolder(TListHolder* holder, const String& text) {
    TStringStream in(text);
    TMemoryStream bin;
    ObjectTextToBinary(&in, &bin);
    // Conversion leaves the stream at its end, so it must be rewound before the component can be
    // read.
    bin.SetPosition(0);
    bin.ReadComponent(holder);
}

}  // namespace

TEST_F(EngineTest, ObsoleteMultiplierIsReadAndReported) {
    TListHolder holder(nullptr);
    // A multiplier of 1.0 changes nothing, so it is read without a message.
    ReadHolder(&holder, "object H: TListHolder\n  Multiplier = 1.0\nend\n");
    EXPECT_TRUE(Application->MessageBoxLog.empty());
    // The answer is set beforehand because the box comes up in the middle of the next read.
    Application->PresetMessageBoxAnswer(IDOK);
    ReadHolder(&holder, "object H: TListHolder\n  Multiplier = 2.5\n  Tag = 4\nend\n");
    ASSERT_EQ(Application->MessageBoxLog.size(), 1u);
    EXPECT_EQ(Application->MessageBoxLog[0].Text,
              "Error: Multiplier property is obsolete.\rModify TeeDefs (enable Multiplier) and recompile.");
    EXPECT_EQ(Application->MessageBoxLog[0].Caption, "");
    EXPECT_NE(Application->MessageBoxLog[0].Flags & MB_ICONERROR, 0);
    EXPECT_EQ(holder.Tag(), 4);  // loading went on
    // Never written.
    TMemoryStream out;
    out.WriteComponent(&holder);
    const auto bytes = out.Bytes();
    // Binary component streams keep property names as plain characters, so a text search over the
    // raw bytes would find the name.
    const String text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("Multiplier"), String::npos);
}

TEST_F(EngineTest, MarksPerPointLists) {
    auto* s = NewSeries();
    for (int i = 0; i < 3; ++i) s->AddY(i);
    TSeriesMarks* m = s->Marks();
    // A point without an item of its own falls back to the marks object itself.
    EXPECT_EQ(m->MarkItem(0), m);
    // Asking for an item creates it and pads the list up to that index, so the count becomes 3
    // while slot 0 stays empty.
    TMarksItem* item = m->Items()->Get(2);
    EXPECT_EQ(m->Items()->Count(), 3);
    EXPECT_FALSE(m->Items()->Exists(0));
    EXPECT_EQ(item->GetColor(), static_cast<TColor>(0x80000018));
    EXPECT_EQ(m->MarkItem(2), item);
    TSeriesMarkPosition p;
    p.Width = 40;
    p.Height = 16;
    // The size must be set first, since the corner is worked out from it. Across, 100 - 40/2 = 80;
    // down, the 16 rows from 35 through 50 end at the given point.
    m->Positions()->MoveTo(p, 100, 50);
    EXPECT_EQ(p.LeftTop.X, 80);
    EXPECT_EQ(p.LeftTop.Y, 35);
    EXPECT_EQ(p.ArrowFrom.X, 100);
    EXPECT_EQ(p.ArrowTo.Y, 50);
    m->Positions()->Put(1, &p);
    EXPECT_TRUE(m->Positions()->Get(1)->Custom);
    // An unfilled slot and an index beyond the list both give null.
    EXPECT_EQ(m->Positions()->Get(0), nullptr);
    EXPECT_EQ(m->Positions()->Get(7), nullptr);
    EXPECT_TRUE(m->Positions()->ExistCustom());
    m->ResetPositions();
    EXPECT_FALSE(m->Positions()->ExistCustom());
    // Clearing the series empties the positions; items read from a stream stay.
    m->Items()->ILoadingCustom = true;
    s->Clear();
    EXPECT_EQ(m->Positions()->Count(), 0);
    EXPECT_EQ(m->Items()->Count(), 3);
    m->Items()->ILoadingCustom = false;
    m->Clear();
    EXPECT_EQ(m->Items()->Count(), 0);
}

TEST_F(EngineTest, SeriesListsOfThePanel) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    // A list with no series counts as all active.
    EXPECT_TRUE(TChartSeriesList(nullptr).GetAllActive());
    EXPECT_TRUE(Chart->SeriesList()->GetAllActive());
    b->SetActive(false);
    EXPECT_FALSE(Chart->SeriesList()->GetAllActive());
    EXPECT_EQ(Chart->CountActiveSeries(), 1);
    // Inactive series are filled too.
    Chart->SeriesList()->FillSampleValues(5);
    EXPECT_EQ(a->Count(), 5);
    EXPECT_EQ(b->Count(), 5);
    EXPECT_EQ(Chart->GetMaxValuesCount(), 5);
    // This index counts active series only, whereas the next call, passed false, counts inactive
    // ones as well.
    EXPECT_EQ(Chart->ActiveSeriesLegend(0), a);
    EXPECT_EQ(Chart->SeriesLegend(1, false), b);
    EXPECT_EQ(Chart->ActiveSeriesLegend(1), nullptr);
    EXPECT_EQ(Chart->GetAxisSeries(Chart->LeftAxis()), a);
    EXPECT_EQ(Chart->GetAxisSeries(Chart->RightAxis()), nullptr);
    // Ranges of an axis no active series uses take the inactive ones.
    a->SetVertAxis(aRightAxis);
    EXPECT_EQ(Chart->MinYValue(Chart->LeftAxis()), b->MinYValue());
    // Five sample points sit at X 0 to 4.
    EXPECT_EQ(Chart->MaxXValue(Chart->BottomAxis()), 4);
    EXPECT_EQ(Chart->MaxYValue(Chart->DepthAxis()), Chart->MaxZOrder + 0.5);
    Chart->SeriesList()->ClearValues();
    EXPECT_EQ(a->Count() + b->Count(), 0);
    Chart->ExchangeSeries(0, 1);
    EXPECT_EQ(Chart->GetSeries(0), b);
    EXPECT_EQ(Chart->CountEvents(seSwap), 1);
    std::vector<TComponent*> children;
    // A series hidden from the design list is left out of the children reported.
    b->HideInDesignList = true;
    Chart->GetChildren([&](TComponent* c) { children.push_back(c); }, Form);
    EXPECT_EQ(children, (std::vector<TComponent*>{a}));
    EXPECT_EQ(a->GetParentComponent(), Chart);
    EXPECT_TRUE(a->HasParent());
    int removed = 0;
    Chart->OnRemoveSeries = [&](TCustomAxisPanel*, TCustomChartSeries*) { ++removed; };
    Chart->FreeAllSeries(TTeeMovingFunction::StaticClass());  // no series of that class
    EXPECT_EQ(Chart->SeriesCount(), 2);
    Chart->FreeAllSeries();
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(removed, 2);
    Chart->OnRemoveSeries = nullptr;  // removed ends with this body; the form removes the next series later
    auto* added = Chart->AddSeries(TChartSeries::StaticClass());
    EXPECT_EQ(added->ParentChart(), Chart);
    EXPECT_EQ(added->Owner(), Form);
}

// The owner's list follows an exchange, so the series keep their new order when the owner is
// written and read back; other components stay where they were.
TEST_F(EngineTest, ExchangeSeriesSwapsTheirPlacesInTheOwner) {
    auto* a = NewSeries();
    auto* spacer = new TComponent(Form);
    NewSeries();
    auto* c = NewSeries();
    // Places are noted before any exchange, so later checks compare with the starting order.
    const int ia = a->ComponentIndex(), is = spacer->ComponentIndex(), ic = c->ComponentIndex();
    ASSERT_LT(ia, is);
    Chart->ExchangeSeries(2, 0);
    EXPECT_EQ(Chart->GetSeries(0), c);
    EXPECT_EQ(c->ComponentIndex(), ia);
    EXPECT_EQ(a->ComponentIndex(), ic);
    EXPECT_EQ(spacer->ComponentIndex(), is);
    // Exchanging by pointer undoes the exchange made by index and restores both places in the
    // owner.
    Chart->ExchangeSeries(a, c);
    EXPECT_EQ(a->ComponentIndex(), ia);
    EXPECT_EQ(c->ComponentIndex(), ic);
    auto* other = NewSeries<TChartSeries>(false);  // owned elsewhere: only the chart's list changes
    Form->RemoveComponent(other);
    other->SetParentChart(Chart);
    // The new series joined the chart last, at index 3, and now trades places with the first.
    Chart->ExchangeSeries(0, 3);
    EXPECT_EQ(Chart->GetSeries(0), other);
    EXPECT_EQ(a->ComponentIndex(), ia);
    // It was taken out of the form's components, so the form will not free it.
    other->Free();
}

