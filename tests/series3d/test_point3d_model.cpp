// The 3-D point series' settings: defaults, copying, the pointer's chart, margins, the stored
// properties, the gallery styles, sample points and the gallery registration.
#include <cmath>

#include "test_point3d_support.h"
#include "Sources/Chart.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"
#include "platform/classes/TypInfo.h"

namespace {

TEST_F(Point3DTest, Defaults) {
    auto* s = NewPoints();
    EXPECT_FALSE(s->GetBaseLine()->GetVisible());
    EXPECT_EQ(s->GetDepthSize(), 0);
    // GetLinePen and GetPen return one and the same pen object, so a change made through either
    // shows through the other.
    EXPECT_EQ(s->GetLinePen(), s->GetPen());
    EXPECT_TRUE(s->GetLinePen()->GetVisible());
    TSeriesPointer* p = s->GetPointer();
    EXPECT_EQ(p->GetHorizSize(), 4);
    EXPECT_EQ(p->GetVertSize(), 4);
    EXPECT_EQ(p->GetStyle(), psRectangle);
    EXPECT_TRUE(p->GetDraw3D() && p->GetDark3D() && p->GetInflateMargins() && p->GetVisible());
    // The pointer's parent is the chart, not the series that holds it.
    EXPECT_EQ(p->GetParent(), Chart);
    EXPECT_EQ(s->GetTimesZOrder(), 3);
    EXPECT_EQ(s->XValues()->GetOrder(), loNone);
    EXPECT_EQ(s->GetEditorClass(), "TPoint3DSeriesEditor");
    EXPECT_TRUE(s->SubGalleryStyles());
    // DepthSize is stored even at 0; the parts by their own properties.
    const TPropInfo* depth = TPoint3DSeries::StaticClass()->FindProperty("DepthSize");
    ASSERT_NE(depth, nullptr);
    EXPECT_FALSE(depth->IsDefault(s));
    for (const char* name : {"BaseLine", "LinePen", "Pointer"})
        EXPECT_NE(TPoint3DSeries::StaticClass()->FindProperty(name), nullptr) << name;
}

// Each setting on a is moved off its default first, for example the horizontal size from 4 to 7
// and TimesZOrder from 3 to 5, so a value that Assign skipped would show up in b as the default.
TEST_F(Point3DTest, AssignCopiesPointerDepthAndBaseLineWithThe3DSettings) {
    auto* a = NewPoints();
    a->GetPointer()->SetStyle(psStar);
    a->GetPointer()->SetHorizSize(7);
    a->SetDepthSize(3);
    a->GetBaseLine()->SetVisible(true);
    a->GetBaseLine()->SetColor(clRed);
    a->SetTimesZOrder(5);
    a->GetLinePen()->SetColor(clGreen);
    auto* b = NewPoints();
    b->Assign(a);
    EXPECT_EQ(b->GetPointer()->GetStyle(), psStar);
    EXPECT_EQ(b->GetPointer()->GetHorizSize(), 7);
    EXPECT_EQ(b->GetDepthSize(), 3);
    EXPECT_TRUE(b->GetBaseLine()->GetVisible());
    EXPECT_EQ(b->GetBaseLine()->GetColor(), clRed);
    EXPECT_EQ(b->GetTimesZOrder(), 5);
    EXPECT_EQ(b->GetLinePen()->GetColor(), clGreen);
    // The copy keeps parts of its own.
    EXPECT_NE(b->GetPointer(), a->GetPointer());
    // Setters copy into the parts.
    TChartPen pen;
    // After Assign the line pen is green and the base line red, so blue in both shows that each
    // setter overwrote its own part. The pen is a local that dies with the test, so the parts must
    // not keep a pointer to it.
    pen.SetColor(clBlue);
    b->SetLinePen(&pen);
    b->SetBaseLine(&pen);
    EXPECT_EQ(b->GetLinePen()->GetColor(), clBlue);
    EXPECT_EQ(b->GetBaseLine()->GetColor(), clBlue);
    b->SetPointer(a->GetPointer());
    EXPECT_EQ(b->GetPointer()->GetHorizSize(), 7);
}

TEST_F(Point3DTest, ThePointerFollowsTheSeriesChart) {
    // Passing false leaves the series without a chart, so its pointer starts with no parent
    // either.
    auto* s = NewSeries<TPoint3DSeries>(false);
    EXPECT_EQ(s->GetPointer()->GetParent(), nullptr);
    s->SetParentChart(Chart);
    EXPECT_EQ(s->GetPointer()->GetParent(), Chart);
    auto* other = new TPointChart(Form);
    s->SetParentChart(other);
    EXPECT_EQ(s->GetPointer()->GetParent(), other);
    // Taken out by the chart, the series leaves its pointer bound to nothing, so that the
    // chart may be freed after.
    other->RemoveSeries(s);
    EXPECT_EQ(s->ParentChart(), nullptr);
    EXPECT_EQ(s->GetPointer()->GetParent(), nullptr);
    other->Free();
    // Nothing is checked after this line. It has to run without touching the freed chart, which a
    // pointer still holding its old parent could do when a style change asks for a repaint.
    s->GetPointer()->SetStyle(psCircle);
}

TEST_F(Point3DTest, MarginsWidenForAnInflatingPointer) {
    auto* s = NewPoints();
    s->GetPointer()->SetHorizSize(6);
    s->GetPointer()->SetVertSize(2);
    int left = 0, right = 0, top = 0, bottom = 0;
    s->CalcHorizMargins(left, right);
    s->CalcVerticalMargins(top, bottom);
    // The margin is the pointer's half size plus one pixel on both sides: 6 gives 7 left and
    // right, 2 gives 3 top and bottom.
    EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({7, 7, 3, 3}));
    s->GetPointer()->SetInflate(false);
    // The variables still hold 7, 7, 3 and 3 here, so the zeros below show that the calls write
    // their results and neither add to nor keep what was passed in.
    s->CalcHorizMargins(left, right);
    s->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({0, 0, 0, 0}));
}

TEST_F(Point3DTest, SettersRepaintOnlyOnChange) {
    auto* s = NewPoints();
    auto* chart = static_cast<TPointChart*>(Chart);
    // The count is taken once the series is in place, because setting it up may invalidate the
    // chart as well. The cast holds since the fixture's SetUp places a TPointChart.
    const int before = chart->Invalidations;
    s->SetDepthSize(0);
    EXPECT_EQ(chart->Invalidations, before);
    s->SetDepthSize(1);
    EXPECT_EQ(chart->Invalidations, before + 1);
    // The base line is hidden by default, yet a change of its colour still asks for exactly one
    // repaint.
    s->GetBaseLine()->SetColor(clRed);
    EXPECT_EQ(chart->Invalidations, before + 2);
}

TEST_F(Point3DTest, SubGalleryCaptionsAndStyles) {
    auto* s = NewPoints();
    std::vector<String> captions;
    // The callback receives the captions in gallery order, and a caption's position is the index
    // SetSubGallery takes: "Lines" is third, so index 2 shows the base line. Inserting a caption
    // shifts the indexes of all that follow.
    s->CreateSubGallery([&](const String& c) { captions.push_back(c); });
    EXPECT_EQ(captions, (std::vector<String>{"Normal", "No Point", "Lines", "No Line", "Colors", "Marks", "Hollow",
                                              "No Border", "Point 2D", "Triangle", "Star", "Circle", "Down Tri.",
                                              "Cross", "Diamond", "Hexagon"}));
    // Pairs a gallery index with a test for the one setting it changes. Index 0, "Normal", has no
    // entry because it leaves the defaults alone and so has no before and after to compare.
    struct Case {
        int Index;
        std::function<bool(TPoint3DSeries*)> Applied;
    } cases[] = {
        {1, [](TPoint3DSeries* p) { return !p->GetPointer()->GetVisible(); }},
        {2, [](TPoint3DSeries* p) { return p->GetBaseLine()->GetVisible(); }},
        {3, [](TPoint3DSeries* p) { return !p->GetLinePen()->GetVisible(); }},
        {4, [](TPoint3DSeries* p) { return p->GetColorEachPoint(); }},
        {5, [](TPoint3DSeries* p) { return p->Marks()->GetVisible(); }},
        {6, [](TPoint3DSeries* p) { return p->GetPointer()->GetBrush()->GetStyle() == bsClear; }},
        {7, [](TPoint3DSeries* p) { return !p->GetPointer()->GetPen()->GetVisible(); }},
        {8, [](TPoint3DSeries* p) { return !p->GetPointer()->GetDraw3D(); }},
        {9, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psTriangle; }},
        {10, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psStar; }},
        {11, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psCircle; }},
        {12, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psDownTriangle; }},
        {13, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psCross; }},
        {14, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psDiamond; }},
        {15, [](TPoint3DSeries* p) { return p->GetPointer()->GetStyle() == psHexagon; }},
    };
    for (const Case& c : cases) {
        // A new series for each case keeps one style from carrying over into the next. The check
        // before SetSubGallery proves that the setting was not already there, so the call must
        // have made it.
        auto* preview = NewPoints();
        ASSERT_FALSE(c.Applied(preview)) << c.Index;
        preview->SetSubGallery(c.Index);
        EXPECT_TRUE(c.Applied(preview)) << c.Index;
    }
    // Indexes beyond the table change nothing.
    auto* plain = NewPoints();
    // The captions run from 0 to 15, so 16 is the first index past the end.
    plain->SetSubGallery(16);
    plain->SetSubGallery(0);
    EXPECT_TRUE(plain->GetPointer()->GetVisible());
    EXPECT_EQ(plain->GetPointer()->GetStyle(), psRectangle);
}

// A point series whose pointer keeps its shape in the gallery.
class TPlainShapes : public TPoint3DSeries {
public:
    using TPoint3DSeries::TPoint3DSeries;
    // CreateSubGallery asks this before offering the pointer shapes. Returning false ends the list
    // after index 7.
    bool SubGalleryStyles() const override { return false; }
};

TEST_F(Point3DTest, WithoutShapeStylesTheGalleryStopsAfterTheGeneralOnes) {
    auto* s = NewSeries<TPlainShapes>();
    std::vector<String> captions;
    s->CreateSubGallery([&](const String& c) { captions.push_back(c); });
    // Of the 16 captions the eight from "Point 2D" on drop out. The size is asserted because
    // back() on an empty vector is undefined.
    ASSERT_EQ(captions.size(), 8u);
    EXPECT_EQ(captions.back(), "No Border");
}

TEST_F(Point3DTest, SampleValuesAndGalleryPreparation) {
    auto* s = NewPoints();
    s->AddSampleValues(50);
    // Asserted, since the loop below reads indexes up to 49.
    ASSERT_EQ(s->Count(), 50);
    for (TChartValueList* list : {s->XValues(), s->YValues(), s->ZValues()})
        for (int i = 0; i < 50; ++i) {
            const double v = list->GetValue(i);
            EXPECT_TRUE(v >= 0 && v <= 99 && v == std::floor(v)) << i << " " << v;
        }
    // Fifty equal values would pass the range check above, so this demands at least two different
    // X values.
    EXPECT_LT(s->XValues()->MinValue(), s->XValues()->MaxValue());
    // Emptied first, so that the four points counted below can only come from PrepareForGallery.
    s->Clear();
    s->PrepareForGallery(true);
    EXPECT_EQ(s->GetLinePen()->GetColor(), clNavy);
    // Preparing the series also changes its chart: the zoom belongs to the chart's 3-D view.
    EXPECT_EQ(Chart->GetView3DOptions()->GetZoom(), 60);
    EXPECT_EQ(s->Count(), 4);
}

TEST(Point3DRegistration, RegisteredOnceOnTheThreeDPage) {
    // Start-ups are counted, so the two here need the two ShutDown calls at the end to restore the
    // count for other tests in the same program.
    TeePoin3Unit.StartUp();
    TeePoin3Unit.StartUp();
    ASSERT_NE(TeeSeriesTypes, nullptr);
    int entries = 0;
    // The whole registry is walked because a lookup with Find yields one entry and could not
    // reveal a duplicate.
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypes->Get(i);
        if (t->SeriesClass != TPoint3DSeries::StaticClass()) continue;
        ++entries;
        EXPECT_EQ(t->DescriptionText(), "Point 3D");
        EXPECT_EQ(t->GalleryTabText(), "3D");
        EXPECT_EQ(t->GallerySeriesCount, 1);
        EXPECT_EQ(t->FunctionClass, nullptr);
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(GetClass("TPoint3DSeries"), TPoint3DSeries::StaticClass());
    TeePoin3Unit.ShutDown();
    TeePoin3Unit.ShutDown();
    // The unit's own start-up keeps it registered until the program ends.
    EXPECT_NE(TeeSeriesTypes->Find(TPoint3DSeries::StaticClass()), nullptr);
}

}  // namespace
