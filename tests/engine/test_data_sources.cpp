#include <functional>

#include "EngineTestSupport.h"

namespace {

// A source component that loads a fixed set of points.
class TFixedSource : public TTeeSeriesSource {
public:
    using TTeeSeriesSource::TTeeSeriesSource;
    int Loads = 0;
    void Load() override {
        ++Loads;
        if (!GetSeries()) return;
        GetSeries()->Clear();
        for (int i = 0; i < 3; ++i) GetSeries()->AddXY(i, 10 + i);
    }
};

// Averages the points of its source: one point per group.
class TAverage : public TTeeFunction {
    WT_CLASS(TAverage, TTeeFunction)
public:
    using TTeeFunction::TTeeFunction;
    double Calculate(TChartSeries* source, int first, int last) override {
        if (first < 0) {
            first = 0;
            last = source->Count() - 1;
        }
        double t = 0;
        for (int i = first; i <= last; ++i) t += ValueList(source)->GetValue(i);
        return t / (last - first + 1);
    }
    double CalculateMany(TDataSourcesList* sources, int index) override {
        double t = 0;
        for (int i = 0; i < sources->Count(); ++i) {
            auto* s = static_cast<TChartSeries*>(sources->Get(i));
            if (index < s->Count()) t += s->GetyValue(index);
        }
        return t;
    }
};

// Series owned by a contour series copy points even from a series fed by sources.
class TContourSeries : public TComponent {
    WT_CLASS(TContourSeries, TComponent)
public:
    using TComponent::TComponent;
};

}  // namespace

TEST_F(EngineTest, DataSourceValidation) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    a->AddXY(1, 1);
    b->SetDataSource(a);
    b->DataSources()->Add(a);
    b->SetDataSource(a);
    EXPECT_EQ(b->DataSources()->Count(), 1);
    EXPECT_EQ(a->LinkedSeries()->Count(), 1);
    EXPECT_EQ(b->Count(), 1);
    try {
        a->SetDataSource(a);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "No valid DataSource: TChartSeries");
    }
    a->SetName("A");
    auto* c = NewSeries();
    // A cycle through a second source of a series: a <- c, where c takes a at index 1.
    auto* d = NewSeries();
    c->SetDataSource(d);
    c->DataSources()->Add(b);
    EXPECT_EQ(c->DataSources()->Count(), 2);
    try {
        a->SetDataSource(c);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "Circular Series dependences are not allowed");
    }
    EXPECT_EQ(a->DataSources()->Count(), 0);
    EXPECT_EQ(c->LinkedSeries()->Count(), 0);
    // The same without a chart.
    auto* x = NewSeries(false);
    auto* y = NewSeries(false);
    y->SetDataSource(x);
    EXPECT_THROW(x->SetDataSource(y), ChartException);
    EXPECT_THROW(x->SetDataSource(x), ChartException);
    auto* source = new TFixedSource(Form);
    try {
        x->SetDataSource(source);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "No ParentChart to validate DataSource");
    }
    EXPECT_EQ(x->DataSources()->Count(), 0);
}

TEST_F(EngineTest, DataSourcesListClearAndRemoval) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    auto* dep = NewSeries();
    a->AddXY(1, 1);
    dep->SetDataSource(a);
    dep->DataSources()->Add(b);
    EXPECT_EQ(dep->Count(), 1);
    dep->DataSources()->Clear();
    EXPECT_EQ(dep->Count(), 0);
    EXPECT_EQ(a->LinkedSeries()->Count(), 0);
    EXPECT_EQ(b->LinkedSeries()->Count(), 0);
    // Data read from a stream stays.
    dep->SetDataSource(a);
    dep->DataLoaded = true;
    dep->DataSources()->Clear();
    EXPECT_EQ(dep->Count(), 1);
    // Removing by any means unlinks.
    dep->SetDataSource(a);
    dep->DataSources()->Add(b);
    dep->RemoveDataSource(b);
    EXPECT_EQ(b->LinkedSeries()->Count(), 0);
    EXPECT_EQ(a->LinkedSeries()->Count(), 1);
    dep->SetDataSource(nullptr);
    EXPECT_EQ(dep->DataSources()->Count(), 0);
    EXPECT_EQ(a->LinkedSeries()->Count(), 0);
}

TEST_F(EngineTest, FreeingSeriesAndSources) {
    // A series in a chart leaves it whole: seRemove sees its points.
    auto* s = NewSeries();
    for (int i = 0; i < 4; ++i) s->AddY(i);
    Chart->Events.clear();
    s->Free();
    ASSERT_EQ(Chart->Events.size(), 1u);
    EXPECT_EQ(Chart->Events[0].Kind, seRemove);
    EXPECT_EQ(Chart->Events[0].SeriesCountThen, 4);
    EXPECT_EQ(Chart->SeriesCount(), 0);
    // A source at index 1 leaves the list when freed.
    auto* a = NewSeries();
    auto* b = NewSeries();
    auto* dep = NewSeries();
    a->AddXY(1, 1);
    dep->SetDataSource(a);
    dep->DataSources()->Add(b);
    b->Free();
    ASSERT_EQ(dep->DataSources()->Count(), 1);
    EXPECT_EQ(dep->DataSource(), a);
    // A freed first source: the dependent keeps going without it.
    a->Free();
    EXPECT_EQ(dep->DataSources()->Count(), 0);
    dep->AddXY(5, 5);
    // A freed dependent leaves its source's linked list.
    auto* src = NewSeries();
    auto* d2 = NewSeries();
    d2->SetDataSource(src);
    d2->Free();
    EXPECT_EQ(src->LinkedSeries()->Count(), 0);
    src->AddXY(1, 1);
    // A source component at index 1, freed.
    auto* fixed = new TFixedSource(Form);
    dep->SetDataSource(src);
    dep->DataSources()->Add(fixed);
    fixed->Free();
    EXPECT_EQ(dep->DataSources()->Count(), 1);
    dep->Free();
    EXPECT_EQ(src->LinkedSeries()->Count(), 0);
    src->AddXY(2, 2);
}

TEST_F(EngineTest, SeriesSourceComponent) {
    auto* s = NewSeries();
    auto* source = new TFixedSource(Form);
    source->SetSeries(s);
    EXPECT_EQ(s->DataSource(), source);
    EXPECT_EQ(source->GetSeries(), s);
    EXPECT_EQ(source->Loads, 0);
    source->Open();
    EXPECT_EQ(source->Loads, 1);
    EXPECT_EQ(s->Count(), 3);
    EXPECT_TRUE(source->HasSeries(s));
    source->KeepData = true;
    source->Close();
    EXPECT_EQ(s->Count(), 3);
    source->KeepData = false;
    source->Open();
    source->Close();
    EXPECT_EQ(s->Count(), 0);
    // Moving the source to another series takes it from the first, with its ownership.
    source->Open();
    auto* other = NewSeries();
    auto* owned = new TFixedSource(s);
    owned->SetSeries(s);
    owned->Open();
    other->SetDataSource(owned);
    EXPECT_EQ(owned->GetSeries(), other);
    EXPECT_EQ(owned->Owner(), other);
    EXPECT_EQ(s->DataSources()->IndexOf(owned), -1);
    EXPECT_EQ(other->Count(), 3);
    EXPECT_TRUE(owned->GetActive());
    // Unbinding removes it from the series.
    owned->SetSeries(nullptr);
    EXPECT_EQ(other->DataSources()->Count(), 0);
    // A freed series: the source forgets it.
    source->SetSeries(s);
    s->Free();
    EXPECT_EQ(source->GetSeries(), nullptr);
    // A freed series that owns its first source frees it.
    auto* third = NewSeries();
    auto* mine = new TFixedSource(third);
    mine->SetSeries(third);
    third->Free();
    EXPECT_EQ(Form->FindComponent("mine"), nullptr);
    EXPECT_EQ(TeeSources().size(), 0u);
}

TEST_F(EngineTest, FunctionsMoveAndRefill) {
    auto* source = NewSeries();
    for (int i = 0; i < 5; ++i) source->AddXY(i, i * 2);
    auto* avg = NewSeries();
    auto* f = new TAverage(Form);
    avg->SetFunction(f);
    avg->SetDataSource(source);
    ASSERT_EQ(avg->Count(), 1);
    EXPECT_EQ(avg->GetxValue(0), 2);
    EXPECT_EQ(avg->GetyValue(0), 4);
    f->SetPeriod(2);
    EXPECT_EQ(Values(avg->XValues()), (std::vector<double>{0.5, 2.5}));
    EXPECT_EQ(Values(avg->YValues()), (std::vector<double>{1, 5}));
    try {
        f->SetPeriod(-1);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message, "Function Period should be >= 0");
    }
    EXPECT_EQ(f->GetPeriod(), 2);
    // One refill per update bracket.
    int refills = 0;
    avg->OnClearValues = [&](TChartSeries*) { ++refills; };
    f->BeginUpdate();
    f->SetPeriodAlign(paFirst);
    f->SetPeriod(1);
    f->SetPeriod(1);
    f->EndUpdate();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(avg->Count(), 5);
    // A function given to another series leaves the first.
    auto* other = NewSeries();
    other->SetFunction(f);
    EXPECT_EQ(avg->FunctionType(), nullptr);
    EXPECT_EQ(f->ParentSeries(), other);
    other->SetFunction(nullptr);  // frees it
    EXPECT_EQ(other->FunctionType(), nullptr);
    // A function freed by its owner is forgotten by its series.
    auto* g = new TAverage(Form);
    g->SetParentSeries(avg);
    EXPECT_EQ(avg->FunctionType(), g);
    g->Free();
    EXPECT_EQ(avg->FunctionType(), nullptr);
    // Several sources: one point per index of the longest.
    auto* second = NewSeries();
    for (int i = 0; i < 7; ++i) second->AddXY(i, 1);
    auto* sum = NewSeries();
    sum->SetFunction(new TAverage(Form));
    sum->SetDataSource(source);
    sum->DataSources()->Add(second);
    EXPECT_EQ(sum->Count(), 7);
    EXPECT_EQ(sum->GetyValue(4), 9);
    EXPECT_EQ(sum->GetyValue(6), 1);
}

TEST_F(EngineTest, MovingFunction) {
    auto* source = NewSeries();
    for (int i = 0; i < 5; ++i) source->AddXY(i * 10, i);
    struct TMovingSum : TTeeMovingFunction {
        using TTeeMovingFunction::TTeeMovingFunction;
        double Calculate(TChartSeries* s, int first, int last) override {
            double t = 0;
            for (int i = first; i <= last; ++i) t += s->GetyValue(i);
            return t;
        }
    };
    auto* m = NewSeries();
    auto* f = new TMovingSum(Form);
    EXPECT_EQ(f->GetPeriodAlign(), paLast);
    f->InternalSetPeriod(3);
    m->SetFunction(f);
    m->SetDataSource(source);
    EXPECT_EQ(Values(m->XValues()), (std::vector<double>{20, 30, 40}));
    EXPECT_EQ(Values(m->YValues()), (std::vector<double>{3, 6, 9}));
}

TEST_F(EngineTest, AssignBranches) {
    auto* source = NewSeries();
    for (int i = 0; i < 3; ++i) source->AddXY(i, i + 1, "s" + IntToStr(i), i == 1 ? clRed : clDefault);
    source->SetTitle("Src");
    source->SetValueFormat("0.0");
    source->SetVertAxis(aRightAxis);
    // Plain copy: colours, labels, values and format.
    auto* copy = NewSeries();
    copy->Assign(source);
    EXPECT_EQ(copy->GetTitle(), "Src");
    EXPECT_EQ(copy->GetValueFormat(), "0.0");
    EXPECT_EQ(copy->GetVertAxis(), Chart->RightAxis());
    EXPECT_EQ(Values(copy->YValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(LabelsOf(copy), (std::vector<String>{"s0", "s1", "s2"}));
    EXPECT_EQ(copy->InternalColor(1), clRed);
    // A source fed by another series: the copy takes the same sources.
    auto* fed = NewSeries();
    fed->SetDataSource(source);
    auto* copyOfFed = NewSeries();
    copyOfFed->Assign(fed);
    EXPECT_EQ(copyOfFed->DataSource(), source);
    EXPECT_EQ(copyOfFed->Count(), 3);
    auto* contour = new TContourSeries(Form);
    auto* level = new TChartSeries(contour);
    level->SetParentChart(Chart);
    level->Assign(fed);
    EXPECT_EQ(level->DataSources()->Count(), 0);
    EXPECT_EQ(level->Count(), 3);
    // Data read from a stream is copied as points, not as sources.
    fed->DataLoaded = true;
    auto* copyOfLoaded = NewSeries();
    copyOfLoaded->Assign(fed);
    EXPECT_EQ(copyOfLoaded->DataSources()->Count(), 0);
    EXPECT_EQ(copyOfLoaded->Count(), 3);
    // In design state without stream data: only a refill (here: none).
    auto* designed = NewSeries();
    designed->SetDesigning(true);
    designed->AddXY(1, 1);
    auto* copyOfDesigned = NewSeries();
    copyOfDesigned->Assign(designed);
    EXPECT_EQ(copyOfDesigned->Count(), 0);
    // A target without a function takes a copy of the source's; the source keeps its own.
    auto* withFunction = NewSeries();
    auto* f = new TAverage(Form);
    f->SetPeriod(2);
    withFunction->SetFunction(f);
    auto* target = NewSeries();
    target->Assign(withFunction);
    EXPECT_EQ(withFunction->FunctionType(), f);
    EXPECT_EQ(f->ParentSeries(), withFunction);
    ASSERT_NE(target->FunctionType(), nullptr);
    EXPECT_NE(target->FunctionType(), f);
    EXPECT_TRUE(target->FunctionType()->Is<TAverage>());
    EXPECT_EQ(target->FunctionType()->GetPeriod(), 2);
    EXPECT_EQ(target->FunctionType()->ParentSeries(), target);
    // Anything else: the custom series' part only.
    auto* plain = NewSeries();
    plain->SetTitle("P");
    TCustomChartSeries* asCustom = plain;
    copy->TCustomChartSeries::Assign(asCustom);
    EXPECT_EQ(copy->GetTitle(), "P");
}

// Copies never take from their source: neither its function nor a data source bound to it.
// A copy made by every route (Assign, a clone, a change of series class) leaves the original
// as it was.
TEST_F(EngineTest, CopiesLeaveTheSourceItsFunctionAndSources) {
    auto* feed = NewSeries();
    for (int i = 0; i < 4; ++i) feed->AddXY(i, i);
    auto* bound = new TFixedSource(Form);
    struct Case {
        const char* what;
        std::function<TChartSeries*(TChartSeries*)> copy;
    };
    const Case cases[] = {
        {"assign", [this](TChartSeries* s) {
             auto* t = NewSeries();
             t->Assign(s);
             return t;
         }},
        {"clone", [](TChartSeries* s) { return CloneChartSeries(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* withFunction = NewSeries();
        auto* f = new TAverage(Form);
        withFunction->SetFunction(f);
        withFunction->SetDataSource(feed);
        TChartSeries* copy = c.copy(withFunction);
        EXPECT_EQ(withFunction->FunctionType(), f);
        EXPECT_EQ(withFunction->DataSource(), feed);
        ASSERT_NE(copy->FunctionType(), nullptr);
        EXPECT_NE(copy->FunctionType(), f);
        EXPECT_EQ(copy->DataSource(), feed) << "a series feeds any number of series";

        auto* fedByBound = NewSeries();
        bound->SetSeries(fedByBound);
        if (!bound->GetActive()) bound->Open();
        ASSERT_EQ(fedByBound->Count(), 3);
        TChartSeries* boundCopy = c.copy(fedByBound);
        EXPECT_EQ(fedByBound->DataSource(), bound);
        EXPECT_EQ(bound->GetSeries(), fedByBound);
        EXPECT_EQ(boundCopy->DataSources()->Count(), 0);
        EXPECT_EQ(Values(boundCopy->YValues()), Values(fedByBound->YValues()));
    }
}

TEST_F(EngineTest, LabelsList) {
    auto* s = NewSeries();
    TLabelsList* l = s->Labels();
    l->SetLabel(5, "a");
    EXPECT_EQ(l->Count(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l->GetLabel(i), "");
    EXPECT_EQ(l->GetLabel(5), "a");
    EXPECT_EQ(l->GetLabel(99), "");
    l->SetLabel(5, "");
    EXPECT_EQ(l->Count(), 6);
    EXPECT_EQ(l->Get(5), nullptr);
    l->Clear();
    l->InsertLabel(0, "");
    EXPECT_EQ(l->Count(), 0);
    l->InsertLabel(2, "x");
    l->InsertLabel(0, "");
    EXPECT_EQ(l->Count(), 4);
    EXPECT_EQ(l->GetLabel(3), "x");
    l->SetLabel(0, "ABC");
    EXPECT_EQ(l->IndexOfLabel("abc", false), 0);
    EXPECT_EQ(l->IndexOfLabel("abc", true), -1);
    EXPECT_EQ(l->IndexOfLabel("x"), 3);
    // Only ASCII letters fold.
    l->SetLabel(1, "\xC3\xA9");
    EXPECT_EQ(l->IndexOfLabel("\xC3\x89", false), -1);
    l->DeleteLabel(0);
    EXPECT_EQ(l->GetLabel(2), "x");
    TLabelsList copy(nullptr);
    copy.Assign(l);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetLabel(2), "x");
}

TEST_F(EngineTest, StoredDataHelpersLookAtEveryPoint) {
    auto* s = NewSeries();
    const int n = 10010;
    s->BeginUpdate();
    for (int i = 0; i < n; ++i) s->AddXY(i, i);
    s->EndUpdate();
    EXPECT_FALSE(HasNoMandatoryValues(s));
    EXPECT_FALSE(HasColors(s));
    EXPECT_FALSE(HasLabels(s));
    s->SetXLabel(n - 2, "late");
    s->SetValueColor(n - 3, s->GetSeriesColor());
    EXPECT_FALSE(HasColors(s));  // the series' own colour is not a colour of its own
    s->SetValueColor(n - 3, static_cast<TColor>(0x123456));
    s->XValues()->Value[n - 4] = n + 100;
    EXPECT_TRUE(HasNoMandatoryValues(s));
    EXPECT_TRUE(HasColors(s));
    EXPECT_TRUE(HasLabels(s));
    s->NotMandatoryStored = false;
    EXPECT_FALSE(HasNoMandatoryValues(s));
    auto* spaced = NewSeries();
    for (int i = 0; i < 3; ++i) spaced->AddXY(i * 2, 1);
    EXPECT_TRUE(HasNoMandatoryValues(spaced));
}
