// The 3-D series base: the Z list and adding, depth of a point, back-facing, axes, copying.
#include "Series3DTestSupport.h"

namespace {

// Adds nothing but the inherited constructors, so the tests exercise the behaviour of
// TCustom3DSeries itself.
class T3DSeries : public TCustom3DSeries {
public:
    using TCustom3DSeries::TCustom3DSeries;
};

using Base3DTest = Series3DTest;

TEST_F(Base3DTest, AddXYZKeepsInsertionOrderAndStagesZ) {
    auto* s = NewSeries<T3DSeries>();
    // With loNone the X values stay as added, 5, 2, 4. A sorted X list would move the points and
    // the returned indexes would no longer be 0, 1, 2.
    EXPECT_EQ(s->XValues()->GetOrder(), loNone);
    EXPECT_EQ(s->AddXYZ(5, 1, 7), 0);
    EXPECT_EQ(s->AddXYZ(2, 3, -1, "b", clRed), 1);
    EXPECT_EQ(s->AddXYZ(4, 2, 9), 2);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{5, 2, 4}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{1, 3, 2}));
    EXPECT_EQ(Values(s->ZValues()), (std::vector<double>{7, -1, 9}));
    EXPECT_EQ(s->GetXLabel(1), "b");
    EXPECT_EQ(s->GetValueColor(1), clRed);
    EXPECT_EQ(s->MinZValue(), -1);
    EXPECT_EQ(s->MaxZValue(), 9);
    EXPECT_EQ(s->ZValues()->GetName(), "Z");
    EXPECT_TRUE(s->HasZValues());

    // A handler returning false vetoes the point: AddXYZ answers -1 instead of an index and none
    // of the lists grows.
    s->OnBeforeAdd = [](TChartSeries*) { return false; };
    EXPECT_EQ(s->AddXYZ(1, 1, 1), -1);
    EXPECT_EQ(s->Count(), 3);
}

TEST_F(Base3DTest, AddArrayVariesZFastest) {
    auto* s = NewSeries<T3DSeries>();
    int notified = 0;
    s->OnAfterAdd = [&](TChartSeries*, int) { ++notified; };
    // The row number becomes X, the position in the row Z and the number itself Y, so 21 lands at
    // X 1, Z 1.
    s->AddArray(std::vector<std::vector<double>>{{10, 11, 12}, {20, 21, 22}});
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Values(s->ZValues()), (std::vector<double>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{10, 11, 12, 20, 21, 22}));
    EXPECT_EQ(notified, 0) << "one update bracket";
    // Ragged rows take their own length.
    s->Clear();
    // The empty row adds no point but still uses up X 1, which is why the last row gets X 2.
    s->AddArray(std::vector<std::vector<double>>{{1}, {}, {3, 4}});
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 2, 2}));
    EXPECT_EQ(Values(s->ZValues()), (std::vector<double>{0, 0, 1}));
}

TEST_F(Base3DTest, ZValueAccessWithoutRepaintAndRangeChecked) {
    auto* s = NewSeries<T3DSeries>();
    s->AddXYZ(1, 1, 4);
    s->SetZValue(0, 8);
    EXPECT_EQ(s->GetZValue(0), 8);
    EXPECT_EQ(s->MaxZValue(), 8) << "statistics follow the change";
    // The series has one point, so 1 is the first index past the end.
    EXPECT_THROW(s->SetZValue(1, 0), EListError);
    EXPECT_THROW(s->SetZValue(-1, 0), EListError);
}

TEST_F(Base3DTest, BackFacedByRotationAndInvertedDepthAxis) {
    auto* s = NewSeries<T3DSeries>();
    struct Case {
        double rotation;
        bool expected;
    };
    // A series is back-faced strictly between 90 and 270 degrees, with the angle taken to the
    // nearest whole degree: 90.4 counts as 90 and 90.6 as 91.
    for (const Case c : {Case{90, false}, Case{91, true}, Case{269.4, true}, Case{270, false}, Case{345, false},
                         Case{90.4, false}, Case{90.6, true}}) {
        Chart->GetView3DOptions()->SetRotation(c.rotation);
        // Reset on each pass, because the previous one left the axis inverted.
        Chart->DepthAxis()->SetInverted(false);
        EXPECT_EQ(s->BackFaced(), c.expected) << c.rotation;
        Chart->DepthAxis()->SetInverted(true);
        EXPECT_EQ(s->BackFaced(), !c.expected) << c.rotation << " inverted";
    }
}

TEST_F(Base3DTest, DepthAxisBelongsToEvery3DSeries) {
    auto* s = NewSeries<T3DSeries>();
    EXPECT_TRUE(s->AssociatedToAxis(Chart->DepthAxis()));
    EXPECT_EQ(s->ValueListOfAxis(Chart->DepthAxis()), s->ZValues());
    EXPECT_EQ(s->ValueListOfAxis(Chart->BottomAxis()), s->XValues());
    EXPECT_EQ(s->ValueListOfAxis(Chart->LeftAxis()), s->YValues());
    EXPECT_FALSE(s->AssociatedToAxis(Chart->TopAxis()));
}

TEST_F(Base3DTest, CalcZOrderClaimsTimesZOrderSlots) {
    auto* s = NewSeries<T3DSeries>();
    // A left-over value that CalcZOrder must replace: the result is the series' own TimesZOrder, 3
    // by default, neither the larger of the two nor their sum.
    Chart->MaxZOrder = 7;
    s->CalcZOrder();
    EXPECT_EQ(Chart->MaxZOrder, 3);
    s->SetTimesZOrder(5);
    s->CalcZOrder();
    EXPECT_EQ(Chart->MaxZOrder, 5);
}

TEST_F(Base3DTest, CalcZPosThroughTheDepthAxis) {
    auto* s = NewSurface<TSurfaceSeries>();
    s->AddXYZ(1, 0, 0);
    s->AddXYZ(1, 0, 10);
    s->AddXYZ(1, 0, 5);
    // The depth axis gets its range and pixel size during the drawing pass, so CalcZPos is asked
    // only afterwards. Z runs from 0 to 10 here, which puts 5 at half the depth.
    Paint();
    EXPECT_EQ(s->CalcZPos(0), 0);
    EXPECT_EQ(s->CalcZPos(1), Surface->Depth);
    EXPECT_EQ(s->CalcZPos(2), Surface->Depth / 2);
}

TEST_F(Base3DTest, SourcesAndAssign) {
    auto* a = NewSeries<T3DSeries>();
    auto* b = NewSeries<T3DSeries>();
    auto* plain = NewSeries<TChartSeries>();
    // The check is directional: a 3-D series can feed another 3-D series, but not a plain one,
    // which has no Z list to fill.
    EXPECT_TRUE(a->IsValidSourceOf(b));
    EXPECT_FALSE(a->IsValidSourceOf(plain));

    b->SetTimesZOrder(6);
    b->ZValues()->SetDateTime(true);
    a->Assign(b);
    EXPECT_EQ(a->GetTimesZOrder(), 6);
    EXPECT_TRUE(a->ZValues()->GetDateTime());

    auto* list = new TChartValueList(nullptr, "Other");
    list->SetOrder(loDescending);
    // The setter copies the list's settings into the series' own Z list, which keeps its name. The
    // caller still owns the list passed in and deletes it below.
    a->SetZValues(list);
    EXPECT_EQ(a->ZValues()->GetOrder(), loDescending);
    EXPECT_EQ(a->ZValues()->GetName(), "Z");
    delete list;
}

}  // namespace
