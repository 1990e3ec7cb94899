/*
 * Runs series functions against small in-memory sources and compares the exact X and Y lists they
 * leave in a parent series. Two summing functions are used because sums make it plain which points
 * fell into which group. A parent gets its function first and its source second, and binding the
 * source is what fills it, so everything that shapes the grouping is set before that. Later tests
 * cover several sources, when refills happen, which periods are refused, and the gallery setup.
 */
#include "EngineTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Sums the mandatory values of its group; records every group it was asked for.
class TSumFunction : public TTeeFunction {
public:
    using TTeeFunction::TTeeFunction;
    // A first index of -1 asks for the whole source, so both bounds are replaced before the group
    // is recorded. An empty source then gives the bounds 0 and -1, the loop does not run and the
    // sum is 0.
    double Calculate(TChartSeries* s, int first, int last) override {
        if (first == -1) first = 0, last = s->Count() - 1;
        Groups.push_back({first, last});
        double t = 0;
        for (int i = first; i <= last; ++i) t += s->MandatoryList()->GetValue(i);
        return t;
    }
    // Sources may differ in length and need not be series. The cast drops other components, and
    // the length check lets a shorter series add nothing instead of being read past its end.
    double CalculateMany(TDataSourcesList* sources, int index) override {
        double t = 0;
        for (int i = 0; i < sources->Count(); ++i)
            if (auto* s = dynamic_cast<TChartSeries*>(sources->Get(i)); s && index < s->Count())
                t += s->MandatoryList()->GetValue(index);
        return t;
    }
    std::vector<std::pair<int, int>> Groups;
};

// Unlike the sum above, this one uses the bounds as given, with no case for -1, so it relies on
// being called with real indexes even when the period is 0.
class TMovingSum : public TTeeMovingFunction {
public:
    using TTeeMovingFunction::TTeeMovingFunction;
    double Calculate(TChartSeries* s, int first, int last) override {
        double t = 0;
        for (int i = first; i <= last; ++i) t += s->GetyValue(i);
        return t;
    }
};

// The result counts days, which is why the tests can add 30 to a date to get the day 30 days
// later.
double Date(int y, int m, int d) { return EncodeDate(static_cast<unsigned short>(y), static_cast<unsigned short>(m), static_cast<unsigned short>(d)); }

}  // namespace

TEST_F(EngineTest, FunctionPeriodsTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;  // source X, Y
        std::function<TTeeFunction*(TComponent*)> make;
        // Runs before points, function or source are in place, so flags such as date-time or
        // horizontal already hold when the parent is filled.
        std::function<void(TChartSeries* parent, TChartSeries* source)> setUp;
        std::vector<double> xs, ys;
    };
    const std::vector<std::pair<double, double>> five{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    // The factories capture by value because the inner lambda outlives the parameters it uses. The
    // setters run while the function has no series, so none of them causes a refill.
    auto sum = [](double period, TFunctionPeriodAlign align = paCenter, TFunctionPeriodStyle style = psNumPoints) {
        return [=](TComponent* owner) -> TTeeFunction* {
            auto* f = new TSumFunction(owner);
            f->InternalSetPeriod(period);
            f->SetPeriodAlign(align);
            f->SetPeriodStyle(style);
            return f;
        };
    };
    auto moving = [](double period) {
        return [=](TComponent* owner) -> TTeeFunction* {
            auto* f = new TMovingSum(owner);
            f->InternalSetPeriod(period);
            return f;
        };
    };
    auto none = [](TChartSeries*, TChartSeries*) {};
    const double jan5 = Date(2024, 1, 5), jan20 = Date(2024, 1, 20), mar10 = Date(2024, 3, 10);
    // With Period 2 the five points group as 1+2=3 and 3+4=7, and the fifth is dropped because its
    // group is incomplete. A range of 2 starting at 0 keeps empty steps: 0 to 2 holds 1+2+3=6, 2
    // to 4 gives 0, and 4 to 6 holds 4. Near 1e17 neighbouring doubles are 16 apart, so adding
    // 1e-3 would not move the range on, and the expected result is no points at all.
    const Case cases[] = {
        {"Period 0, single result", five, sum(0), none, {2}, {15}},
        {"Period 0, two results", five, sum(0), [](TChartSeries* p, TChartSeries*) { p->SingleFunctionResult = false; },
         {0, 4}, {15, 15}},
        {"Period 2 over 5 points, centre", five, sum(2), none, {0.5, 2.5}, {3, 7}},
        {"Period 2, first", five, sum(2, paFirst), none, {0, 2}, {3, 7}},
        {"Period 2, last", five, sum(2, paLast), none, {1, 3}, {3, 7}},
        {"Period 0.3 still groups one point", {{0, 1}, {1, 2}}, sum(0.3), none, {0, 1}, {1, 2}},
        {"moving Period 3", five, moving(3), none, {2, 3, 4}, {6, 9, 12}},
        {"moving Period 0 is a window of one", {{0, 1}, {1, 2}}, moving(0), none, {0, 1}, {1, 2}},
        {"range of 2, plain", {{0, 1}, {0.5, 2}, {1, 3}, {5, 4}}, sum(2, paFirst, psRange), none, {0, 2, 4}, {6, 0, 4}},
        {"range by months on dates", {{jan5, 1}, {jan20, 2}, {mar10, 4}}, sum(30, paFirst, psRange),
         [](TChartSeries* p, TChartSeries* s) {
             p->XValues()->SetDateTime(true);
             s->XValues()->SetDateTime(true);
         },
         {jan5, Date(2024, 2, 1), Date(2024, 3, 1)}, {3, 0, 4}},
        {"range step too small for X", {{1e17, 1}, {1e17 + 64, 2}}, sum(1e-3, paFirst, psRange), none, {}, {}},
        {"horizontal source", {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, sum(2),
         [](TChartSeries* p, TChartSeries* s) {
             // Horizontal series keep their values in X and positions in Y, so the sums 3 and 7
             // are expected in the X list and the centres 0.5 and 2.5 in Y.
             s->SetHorizontal();
             p->SetHorizontal();
         },
         {3, 7}, {0.5, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* source = NewSeries();
        auto* parent = NewSeries();
        c.setUp(parent, source);
        for (auto [x, y] : c.points) source->AddXY(x, y);
        parent->SetFunction(c.make(Form));
        parent->SetDataSource(source);
        EXPECT_EQ(Values(parent->XValues()), c.xs);
        EXPECT_EQ(Values(parent->YValues()), c.ys);
        // The bottom axis follows the first series on it: leave none behind for the next case.
        parent->Free();
        source->Free();
    }
}

// A range steps the way the parent's horizontal axis does: calendar months only on a date-time
// axis with exact stepping, whatever the parent's own X list says.
TEST_F(EngineTest, FunctionRangeStepsThroughTheAxis) {
    const double jan5 = Date(2024, 1, 5), jan20 = Date(2024, 1, 20), mar10 = Date(2024, 3, 10);
    struct Case {
        const char* name;
        bool sourceDates, parentDates, exact;
        std::vector<double> xs;
    };
    // January 5 plus 30 days is February 4 and plus 60 is March 5, while calendar stepping lands
    // on the first of each month. In the first case the parent's own list has no dates, yet months
    // are expected.
    const Case cases[] = {
        {"axis shows dates through the source", true, false, true, {jan5, Date(2024, 2, 1), Date(2024, 3, 1)}},
        {"exact stepping off adds the period", true, true, false, {jan5, jan5 + 30, jan5 + 60}},
        {"no dates adds the period", false, false, true, {jan5, jan5 + 30, jan5 + 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The axis belongs to the chart and outlives each pass, so every case has to set this
        // again.
        Chart->BottomAxis()->SetExactDateTime(c.exact);
        auto* source = NewSeries();
        auto* parent = NewSeries();
        source->XValues()->SetDateTime(c.sourceDates);
        parent->XValues()->SetDateTime(c.parentDates);
        source->AddXY(jan5, 1);
        source->AddXY(jan20, 2);
        source->AddXY(mar10, 4);
        auto* f = new TSumFunction(Form);
        f->InternalSetPeriod(30);
        f->SetPeriodAlign(paFirst);
        f->SetPeriodStyle(psRange);
        parent->SetFunction(f);
        parent->SetDataSource(source);
        EXPECT_EQ(Values(parent->XValues()), c.xs);
        // Both ways of stepping put the first two points together, leave the middle range empty
        // and place the last point alone, so only the X values tell them apart.
        EXPECT_EQ(Values(parent->YValues()), (std::vector<double>{3, 0, 4}));
        parent->Free();
        source->Free();
    }
}

TEST_F(EngineTest, FunctionOverTwoSources) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    for (int i = 0; i < 3; ++i) a->AddXY(i, 1, "a" + IntToStr(i));
    // The X values and labels differ from those of the first source, so the result shows which
    // source supplied them.
    for (int i = 0; i < 4; ++i) b->AddXY(10 + i, 10, "b" + IntToStr(i));
    auto* parent = NewSeries();
    parent->SetFunction(new TSumFunction(Form));
    parent->SetDataSource(a);
    parent->DataSources()->Add(b);
    // One point per index of the longer source, at its X with its label.
    EXPECT_EQ(Values(parent->XValues()), (std::vector<double>{10, 11, 12, 13}));
    // The first three indexes add 1+10=11. Index 3 exists only in the longer source, which leaves
    // 10.
    EXPECT_EQ(Values(parent->YValues()), (std::vector<double>{11, 11, 11, 10}));
    EXPECT_EQ(LabelsOf(parent), (std::vector<String>{"b0", "b1", "b2", "b3"}));
}

TEST_F(EngineTest, FunctionRefillsAndPeriodChecks) {
    auto* source = NewSeries();
    for (int i = 0; i < 4; ++i) source->AddXY(i, i);
    auto* parent = NewSeries();
    auto* f = new TSumFunction(Form);
    parent->SetFunction(f);
    parent->SetDataSource(source);
    int refills = 0;
    // A refill clears the parent first, so counting clears counts refills.
    parent->OnClearValues = [&](TChartSeries*) { ++refills; };
    f->BeginUpdate();
    f->SetPeriod(2);
    f->SetPeriodStyle(psRange);
    f->SetPeriodAlign(paLast);
    EXPECT_EQ(refills, 0);
    f->EndUpdate();
    EXPECT_EQ(refills, 1);
    // Setting the value already held must not refill again.
    f->SetPeriod(2);
    EXPECT_EQ(refills, 1);
    // The tiny negative shows that the sign decides, with no tolerance around zero. NaN needs its
    // own entry because it compares false with everything, so a plain test for less than zero
    // would let it through.
    for (double bad : {-1.0, -1e-300, std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(f->SetPeriod(bad), ChartException);
        // A refused period leaves the old one in force, and the count checked after the loop shows
        // that it causes no refill either.
        EXPECT_EQ(f->GetPeriod(), 2);
    }
    EXPECT_EQ(refills, 1);
    // Detaching leaves the series without a function, the function without a series; nothing freed.
    f->SetParentSeries(nullptr);
    EXPECT_EQ(parent->FunctionType(), nullptr);
    EXPECT_EQ(f->ParentSeries(), nullptr);
    f->Free();
}

TEST_F(EngineTest, FunctionPreparesTheGallery) {
    auto* a = NewSeries();
    auto* b = NewSeries();
    // Each series in the chart ends up with four points.
    TTeeFunction::PrepareForGallery(Chart);
    EXPECT_EQ(a->Count(), 4);
    EXPECT_EQ(b->Count(), 4);
    EXPECT_FALSE(a->Marks()->GetVisible());
    // A null chart is accepted, and the test passes if the call simply returns.
    TTeeFunction::PrepareForGallery(nullptr);
}
