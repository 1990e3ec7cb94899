/*
 * Exercises a list of chart values on its own, without an owning series: ordered insertion,
 * storage growth, statistics, deletion, searching, copying of settings and sorting. The two
 * helpers build a list from literal values and read it back as a vector, so whole contents can be
 * compared at once. Statistics are read between changes, because a stale total or extreme would
 * show only there. Failing calls are followed by a look at the contents or the count, which must
 * remain usable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Sources/ZeDovudu.h"
#include "Sources/ZeDovudu/Assert.h"

namespace {

std::vector<double> ValuesOf(const TChartValueList& v) {
    std::vector<double> r;
    for (int i = 0; i < v.Count(); ++i) r.push_back(v.GetValue(i));
    return r;
}

// Each value is inserted at the current count, so the list holds them exactly as given. The order
// is set only afterwards, so it plays no part in placing them.
std::unique_ptr<TChartValueList> MakeList(TChartListOrder order, std::initializer_list<double> values) {
    auto v = std::make_unique<TChartValueList>(nullptr, "X");
    for (double d : values) v->InsertChartValue(v->Count(), d);
    v->SetOrder(order);
    return v;
}

}  // namespace

TEST(ValueList, OrderedInsertion) {
    struct Case {
        const char* name;
        TChartListOrder order;
        std::initializer_list<double> start;
        double added;
        int index;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"ascending after equals", loAscending, {1, 2, 2, 3}, 2, 3, {1, 2, 2, 2, 3}},
        {"descending after equals", loDescending, {3, 2, 2, 1}, 2, 3, {3, 2, 2, 2, 1}},
        {"ascending below all", loAscending, {1, 2, 3}, 0, 0, {0, 1, 2, 3}},
        {"descending above all", loDescending, {3, 2, 1}, 4, 0, {4, 3, 2, 1}},
        {"ascending in order appends", loAscending, {1, 2, 3}, 3, 3, {1, 2, 3, 3}},
        {"none appends", loNone, {5, 1, 9}, 0, 3, {5, 1, 9, 0}},
        {"empty", loAscending, {}, 7, 0, {7}},
        {"nan appends", loAscending, {1, 2}, NAN, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChartValueList v(nullptr, "X");
        for (double d : c.start) v.InsertChartValue(v.Count(), d);
        v.SetOrder(c.order);
        // The returned index is where the value landed. Adding 2 to an ascending 1, 2, 2, 3 gives
        // 3: behind its equals, so values that tie keep their order of arrival.
        EXPECT_EQ(v.AddChartValue(c.added), c.index);
        EXPECT_EQ(v.Count(), static_cast<int>(c.start.size()) + 1);
        // An empty expectation skips the comparison of contents. The NaN case needs this, since
        // NaN never compares equal, even to itself.
        if (!c.after.empty()) {
            EXPECT_EQ(ValuesOf(v), c.after);
        }
    }
}

TEST(ValueList, CapacityGrowsInStepsAndShrinksOnlyOnClear) {
    TChartValueList v(nullptr, "Y");
    EXPECT_EQ(v.Capacity(), 0);
    for (int i = 0; i < 1000; ++i) v.AddChartValue(i);
    // Exactly 1000 values fill the first step; the next one makes the storage grow by another
    // 1000.
    EXPECT_EQ(v.Capacity(), 1000);
    v.AddChartValue(1000);
    EXPECT_EQ(v.Capacity(), 2000);
    v.Delete(0);
    // The values were 0 to 1000. The first delete drops 0 and this one drops 1 to 500, which
    // leaves 501 to 1000.
    v.Delete(0, 500);
    EXPECT_EQ(v.Count(), 500);
    EXPECT_EQ(v.Capacity(), 2000);
    EXPECT_EQ(v.First(), 501);
    EXPECT_EQ(v.Last(), 1000);
    v.ClearValues();
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Capacity(), 0);
}

TEST(ValueList, Statistics) {
    TChartValueList v(nullptr, "Y");
    // An empty list answers 0 for its statistics and does not raise.
    EXPECT_EQ(v.MinValue(), 0);
    EXPECT_EQ(v.MaxValue(), 0);
    EXPECT_EQ(v.Total(), 0);
    EXPECT_EQ(v.TotalABS(), 0);
    v.AddChartValue(-4);
    EXPECT_EQ(v.MinValue(), -4);
    EXPECT_EQ(v.MaxValue(), -4);
    EXPECT_EQ(v.Total(), -4);
    EXPECT_EQ(v.TotalABS(), 4);
    // Every change is seen by the next read.
    v.AddChartValue(6);
    EXPECT_EQ(v.MaxValue(), 6);
    EXPECT_EQ(v.Range(), 10);
    v.SetValue(0, 1);
    EXPECT_EQ(v.MinValue(), 1);
    EXPECT_EQ(v.TotalABS(), 7);
    v.Delete(1);
    EXPECT_EQ(v.MaxValue(), 1);
    // Extending from an index keeps what was counted before it.
    v.AddChartValue(-3);
    // The values are now 1 and -3. Counting resumes at index 1 on top of the earlier total of 1,
    // which gives -2.
    v.RecalcStats(1);
    EXPECT_EQ(v.MinValue(), -3);
    EXPECT_EQ(v.Total(), -2);
}

TEST(ValueList, DeletesOutsideTheListRaiseAndChangeNothing) {
    auto pv = MakeList(loNone, {1, 2, 3});
    TChartValueList& v = *pv;
    EXPECT_THROW(v.Delete(3), EListError);
    EXPECT_THROW(v.Delete(-1), EListError);
    try {
        // The start is valid but the second value would be index 3, past the end. This raises an
        // assertion, unlike the list error for a bad single index.
        v.Delete(2, 2);
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(String(e.Message).find("Quantity of data to delete must be less than Count."), String::npos);
        EXPECT_NE(String(e.Message).find("ZeDovudu"), String::npos);
    }
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{1, 2, 3}));
    v.Delete(0, 2);
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{3}));
}

TEST(ValueList, CountChecks) {
    TChartValueList v(nullptr, "Y");
    try {
        v.SetCount(-1);
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(String(e.Message).find("ValueList Count must be greater than zero."), String::npos);
    }
    v.SetCount(0);
    // Setting a count beyond the storage is accepted; the mismatch is reported only when the count
    // is read.
    v.SetCount(5);
    try {
        (void)v.Count();
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(String(e.Message).find("ValueList Count (5) greater than array length (0)."), String::npos);
    }
    // The statistics cut the count back to the storage.
    EXPECT_EQ(v.MaxValue(), 0);
    EXPECT_EQ(v.Count(), 0);
    EXPECT_THROW(v.GetValue(0), EListError);
}

TEST(ValueList, LocateScrollAndExchange) {
    auto pv = MakeList(loNone, {1, 2, 3, 2});
    TChartValueList& v = *pv;
    EXPECT_EQ(v.Locate(2), 1);
    // The search is limited to indexes 2 to 3, so the match at 1 is passed over. A range whose
    // start lies after its end finds nothing.
    EXPECT_EQ(v.Locate(2, 2, 3), 3);
    // Values are compared exactly, with no tolerance.
    EXPECT_EQ(v.Locate(2.0000001), -1);
    EXPECT_EQ(v.Locate(1, 3, 2), -1);
    // The first value moves to the end and the others step down by one, so nothing is lost.
    v.Scroll();
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{2, 3, 2, 1}));
    v.Exchange(0, 3);
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{1, 3, 2, 2}));
    EXPECT_EQ(v.MinValue(), 1);
    TChartValueList empty(nullptr, "E");
    EXPECT_EQ(empty.Locate(0), -1);
    empty.Scroll();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(v.ValueToString(2), "2");
}

TEST(ValueList, AssignCopiesSettingsOnly) {
    auto pa = MakeList(loDescending, {1});
    TChartValueList& a = *pa;
    a.SetValueSource("Close");
    a.SetDateTime(true);
    auto pb = MakeList(loNone, {5, 6});
    TChartValueList& b = *pb;
    b.SetName("B");
    b.Assign(&a);
    EXPECT_EQ(b.GetOrder(), loDescending);
    EXPECT_TRUE(b.GetDateTime());
    EXPECT_EQ(b.GetValueSource(), "Close");
    EXPECT_EQ(b.GetName(), "B");
    EXPECT_EQ(ValuesOf(b), (std::vector<double>{5, 6}));
    // Sets the value and its default together, so there is nothing to store until the value
    // differs from that default.
    b.InitDateTime(true);
    EXPECT_FALSE(b.IsDateStored());
    b.SetDateTime(false);
    EXPECT_TRUE(b.IsDateStored());
}

TEST(ValueList, SortWithoutOwnerAndWithoutOrder) {
    auto pv = MakeList(loNone, {3, 1, 2});
    TChartValueList& v = *pv;
    v.Sort();
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{3, 1, 2}));
    v.SetOrder(loDescending);
    v.Sort();
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{3, 2, 1}));
    // The list is 3, 2, 1 in descending order. The sign follows that order and not the size of the
    // numbers: 3 comes before 2, hence -1.
    EXPECT_EQ(v.CompareValueIndex(0, 1), -1);
}
