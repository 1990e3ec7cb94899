// The bubble series: radius list and defaults, sizes and depths from the radius, extents
// widened by the radius, the hit test by each bubble's own size, samples and the gallery.
#include "Series3DTestSupport.h"
#include "Sources/TeePoin3.h"

namespace {

class BubbleTest : public Series3DTest {
protected:
    TBubble3DSeries* NewBubbles() { return NewSurface<TBubble3DSeries>(); }
};

TEST_F(BubbleTest, Defaults) {
    auto* b = NewBubbles();
    EXPECT_EQ(b->RadiusValues()->GetName(), "Radius");
    EXPECT_EQ(b->GetPointer()->GetStyle(), psCircle);
    EXPECT_FALSE(b->GetLinePen()->GetVisible());
    EXPECT_TRUE(b->GetColorEachPoint());
    EXPECT_EQ(b->AddBubble(1, 2, 3, 4), 0);
    // The fourth argument is the radius, and it lands in the extra value list at the same index as
    // the point.
    EXPECT_EQ(b->RadiusValues()->Value[0], 4);
    EXPECT_TRUE(b->IsValidSourceOf(NewBubbles()));
    EXPECT_FALSE(b->IsValidSourceOf(NewSurface<TPoint3DSeries>()));

    std::vector<String> captions;
    b->CreateSubGallery([&](const String& s) { captions.push_back(s); });
    EXPECT_EQ(captions, (std::vector<String>{"Normal", "No Point", "Lines", "No Line", "Colors", "Marks", "Hollow",
                                             "No Border"}));
    b->Clear();
    b->PrepareForGallery(true);
    EXPECT_TRUE(b->GetPointer()->GetGradient()->GetVisible());
    // Without this the gallery's own points would remain and the count below would not be exactly
    // 12.
    b->Clear();
    b->AddSampleValues(12);
    EXPECT_EQ(b->Count(), 12);
    for (int i = 0; i < b->Count(); ++i) EXPECT_GT(b->RadiusValues()->Value[size_t(i)], 0);
}

TEST_F(BubbleTest, ExtentsReachEveryBubblesEdge) {
    auto* b = NewBubbles();
    b->AddBubble(0, 10, 5, 1);
    // The two bubbles share out the extremes. Y runs from 2 - 4 = -2 to 10 + 1 = 11, and Z from 5
    // - 1 = 4 to 8 + 4 = 12, so the lowest Y and the highest come from different points.
    b->AddBubble(1, 2, 8, 4);  // reaches below the lowest Y and beyond the deepest Z
    EXPECT_EQ(b->MinYValue(), -2);
    EXPECT_EQ(b->MaxYValue(), 11);
    EXPECT_EQ(b->MinZValue(), 4);
    EXPECT_EQ(b->MaxZValue(), 12);
    EXPECT_EQ(b->MinXValue(), 0) << "X as the points lie";
    EXPECT_EQ(b->MaxXValue(), 1);
}

// A canvas that turns real 3-D shapes: the bubble is centred on its depth there.
class TFullRotationCanvas : public TCellRecordingCanvas {
public:
    bool GetSupportsFullRotation() override { return true; }
};

TEST_F(BubbleTest, SizesAndDepthsFromTheRadius) {
    auto* b = NewBubbles();
    b->AddBubble(1, 1, 1, 2);
    b->AddBubble(2, 5, 9, 0);
    b->AddBubble(3, 9, 5, -3);
    SetView(345, 345, 15);
    // The axes must be laid out first, since the sizes below turn a radius in axis units into
    // pixels.
    Paint();
    b->SizePointer(0);
    EXPECT_EQ(b->GetPointer()->GetHorizSize(), Surface->LeftAxis()->CalcSizeValue(2));
    // Height and width both use the left axis, so a bubble stays round even where the bottom axis
    // has another scale.
    EXPECT_EQ(b->GetPointer()->GetVertSize(), Surface->LeftAxis()->CalcSizeValue(2));
    const int d = Surface->DepthAxis()->CalcSizeValue(2);
    // A depth of 1 is what the bubbles without a positive radius get below, so the check here
    // would prove nothing unless d were larger.
    ASSERT_GT(d, 1);
    b->CalcZPositions(0);
    EXPECT_EQ(b->StartZ, b->CalcZPos(0)) << "from the point's depth backwards";
    EXPECT_EQ(b->MiddleZ, b->StartZ + d);
    EXPECT_EQ(b->EndZ, b->MiddleZ + d);
    // Radius 0 and radius -3 behave alike: the pointer shrinks to nothing, yet each half of the
    // depth stays 1, so the three Z positions remain distinct.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        b->SizePointer(i);
        EXPECT_EQ(b->GetPointer()->GetHorizSize(), 0);
        b->CalcZPositions(i);
        EXPECT_EQ(b->MiddleZ - b->StartZ, 1);
        EXPECT_EQ(b->EndZ - b->MiddleZ, 1);
    }

    auto* full = new TFullRotationCanvas;
    Surface->SetInternalCanvas(full);
    Recorder = full;
    // Painted again on the new canvas before the depths are recalculated. The data, plot and depth
    // are unchanged, so d still holds: the bubble now spans its position - d to + d, where before
    // it ran from its position to + 2d.
    Paint();
    b->CalcZPositions(0);
    EXPECT_EQ(b->MiddleZ, b->CalcZPos(0)) << "centred";
    EXPECT_EQ(b->StartZ, b->MiddleZ - d);
    EXPECT_EQ(b->EndZ, b->MiddleZ + d);
}

// Drawn last, the small bubble must not shrink the big one's target.
TEST_F(BubbleTest, ClickNearTheRimOfABigBubble) {
    auto* b = NewBubbles();
    Surface->SetView3D(false);
    b->AddBubble(2, 5, 1, 2);
    b->AddBubble(8, 5, 1, 0.2);
    // Together with the next point this stretches both axes to 0..10. The big bubble, spanning 3
    // to 7 in Y, then lies well inside the plot, with a radius of about 48 of the 240 pixels.
    b->AddBubble(0, 0, 1, 0);  // axis ranges only
    b->AddBubble(10, 10, 1, 0);
    Paint();
    const int size = Surface->LeftAxis()->CalcSizeValue(2);
    // Two pixels inside the rim must hit and two outside must miss, a margin that absorbs
    // rounding. Staying at the centre's height makes the distance purely horizontal.
    const int x = b->CalcXPos(0) + size - 2, y = b->CalcYPos(0);
    EXPECT_EQ(b->Clicked(x, y), 0);
    EXPECT_EQ(b->Clicked(b->CalcXPos(0) + size + 2, y), -1);
}

TEST_F(BubbleTest, RegisteredAfterThePointSeries) {
    TeePoin3Unit.StartUp();
    std::vector<TClass> order;
    for (int i = 0; i < TeeSeriesTypes->Count(); ++i) {
        const TClass c = TeeSeriesTypes->Get(i)->SeriesClass;
        // Entries of other series are passed over, so the comparison below tests the relative
        // order of these two and that each appears exactly once.
        if (c == TPoint3DSeries::StaticClass() || c == TBubble3DSeries::StaticClass()) order.push_back(c);
    }
    EXPECT_EQ(order, (std::vector<TClass>{TPoint3DSeries::StaticClass(), TBubble3DSeries::StaticClass()}));
    const TTeeSeriesType* bubble = TeeSeriesTypes->Find(TBubble3DSeries::StaticClass());
    ASSERT_TRUE(bubble);
    EXPECT_EQ(*bubble->Description, "Bubble 3D");
    EXPECT_EQ(*bubble->GalleryTab, "3D");
    // Ends what StartUp began, as the series list is shared with other tests.
    TeePoin3Unit.ShutDown();
}

}  // namespace
