// Slice marks: the arrow out along the slice's middle, the box outward of its end in each
// quadrant, the arrow meeting the box's side with VertCenter, the bend of a leg, nothing for a
// grouped slice.
#include "PieTestSupport.h"

#include <climits>
#include <functional>

namespace {

// Expected mark places are worked out from the pie's own angles and radii instead of fixed pixels.
// Those exist only after a draw, so each test calls Paint before At or OnCircle, and again after
// changing a setting.
class PieMarksTest : public PieTest {
protected:
    // Four equal slices whose middles are at 45, 135, 225 and 315 degrees.
    TPieSeries* FourQuarters() {
        auto* s = NewPie({1, 1, 1, 1});
        s->Marks()->SetVisible(true);
        s->SetAutoMarkPosition(false);
        return s;
    }
    // A missing mark records a failure but does not stop the test, so an empty position stands in
    // to keep the returned reference valid.
    static const TSeriesMarkPosition& At(TPieSeries* s, int i) {
        const TSeriesMarkPosition* p = s->Marks()->Positions()->Get(i);
        EXPECT_NE(p, nullptr) << i;
        static const TSeriesMarkPosition none;
        return p ? *p : none;
    }
    // Goes through the series' own AngleToPos, so its rounding matches and points can be compared
    // exactly; grow widens both radii alike.
    static TPoint OnCircle(TPieSeries* s, int i, int grow) {
        TPoint p;
        s->AngleToPos(s->Angles[size_t(i)].MidAngle, s->XRadius + grow, s->YRadius + grow, p.X, p.Y);
        return p;
    }
};

TEST_F(PieMarksTest, BoxesStandOutwardOfTheArrowInEachQuadrant) {
    auto* s = FourQuarters();
    Paint();
    const int length = s->Marks()->GetCallout()->GetLength();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TSeriesMarkPosition& p = At(s, i);
        EXPECT_TRUE(p.ArrowFix);
        EXPECT_FALSE(p.HasMid);
        EXPECT_EQ(Pt(p.ArrowFrom), Pt(OnCircle(s, i, 0)));
        EXPECT_EQ(Pt(p.ArrowTo), Pt(OnCircle(s, i, length)));
        // Y grows downward. Slice 1, at 135 degrees, is left and above, so its box lies a full
        // Width and Height back from the arrow's end and touches it with its bottom right corner.
        const bool right = i == 0 || i == 3, above = i < 2;
        EXPECT_EQ(p.LeftTop.X, right ? p.ArrowTo.X : p.ArrowTo.X - p.Width);
        EXPECT_EQ(p.LeftTop.Y, above ? p.ArrowTo.Y - p.Height : p.ArrowTo.Y);
    }
    // The callout's distance moves both ends out.
    s->Marks()->GetCallout()->SetDistance(6);
    Paint();
    EXPECT_EQ(Pt(At(s, 0).ArrowFrom), Pt(OnCircle(s, 0, 6)));
    EXPECT_EQ(Pt(At(s, 0).ArrowTo), Pt(OnCircle(s, 0, 6 + length)));
}

TEST_F(PieMarksTest, VertCenterMeetsTheMiddleOfTheBoxSide) {
    auto* s = FourQuarters();
    s->GetPieMarks()->SetVertCenter(true);
    Paint();
    const int length = s->Marks()->GetCallout()->GetLength();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TSeriesMarkPosition& p = At(s, i);
        const TPoint end = OnCircle(s, i, length);
        const bool above = i < 2;
        // Only the arrow's end shifts, by half the height in whole pixels: with a height of 15
        // above the centre it goes up 7, while the box's top stays 15 above the old end.
        EXPECT_EQ(p.ArrowTo.Y, above ? end.Y - p.Height / 2 : end.Y + p.Height / 2);
        // The box has not moved.
        EXPECT_EQ(p.LeftTop.Y, above ? end.Y - p.Height : end.Y);
    }
}

TEST_F(PieMarksTest, LegBendsTowardTheBox) {
    auto* s = FourQuarters();
    // Short legs fit between the arrow's ends; long ones start at the arrow's start.
    struct Case {
        int Leg;
        bool Fits;
    };
    for (const Case c : {Case{2, true}, Case{40, false}}) {
        SCOPED_TRACE(c.Leg);
        s->GetPieMarks()->SetLegSize(c.Leg);
        Paint();
        const int length = s->Marks()->GetCallout()->GetLength();
        for (int i : {0, 1}) {
            SCOPED_TRACE(i);
            const TSeriesMarkPosition& p = At(s, i);
            const TPoint end = OnCircle(s, i, length), start = OnCircle(s, i, 0);
            const bool right = i == 0;
            EXPECT_TRUE(p.HasMid);
            // The bend lies level with the arrow's end, so the last stretch is horizontal.
            EXPECT_EQ(p.MidPoint.Y, p.ArrowTo.Y);
            if (c.Fits) {
                // With a leg of 2 and an end at X 100, the right-hand bend is at 98 and the end
                // stays put.
                EXPECT_EQ(p.MidPoint.X, right ? end.X - c.Leg : end.X + c.Leg);
                EXPECT_EQ(p.ArrowTo.X, end.X);
            } else {
                EXPECT_EQ(p.MidPoint.X, start.X);
                EXPECT_EQ(p.ArrowTo.X, right ? end.X + c.Leg : start.X - c.Leg);
            }
            // The box hangs on the moved arrow end, so a long leg carries it along.
            EXPECT_EQ(p.LeftTop.X, right ? p.ArrowTo.X : p.ArrowTo.X - p.Width);
        }
    }
    s->GetPieMarks()->SetLegSize(0);
    Paint();
    // The bend left by the leg of 40 must not linger in the position.
    EXPECT_FALSE(At(s, 0).HasMid);
    EXPECT_EQ(Pt(At(s, 0).MidPoint), Pt(0, 0));
}

TEST_F(PieMarksTest, ExplodedSlicesMarkBeyondTheirRadius) {
    auto* s = FourQuarters();
    s->ExplodedSlice().Set(0, 50);
    Paint();
    int rx, ry;
    // Asked for after Paint, because exploding a slice also shrinks the circle; 50 puts the
    // arrow's start at one and a half times the new radius.
    s->CalcExplodedRadius(0, rx, ry);
    TPoint from;
    s->AngleToPos(s->Angles[0].MidAngle, rx, ry, from.X, from.Y);
    EXPECT_EQ(Pt(At(s, 0).ArrowFrom), Pt(from));
}

// Sizes a user may type at the integer's edge: the arrows and boxes saturate instead of wrapping
// round, so each mark still stands in its slice's quadrant, outward of the circle.
TEST_F(PieMarksTest, MarksOfHugeSizesStayInTheirQuadrants) {
    struct Case {
        const char* Name;
        std::function<void(TPieSeries*)> Set;
    };
    const Case cases[] = {
        {"explode", [](TPieSeries* s) { s->ExplodedSlice().Set(0, INT_MAX); }},
        {"explode at radius 1000", [](TPieSeries* s) {
             s->SetCustomXRadius(1000);
             s->SetCustomYRadius(1000);
             s->ExplodedSlice().Set(0, INT_MAX);
         }},
        {"callout", [](TPieSeries* s) { s->Marks()->GetCallout()->SetLength(INT_MAX); }},
        {"distance", [](TPieSeries* s) { s->Marks()->GetCallout()->SetDistance(INT_MAX); }},
        {"leg", [](TPieSeries* s) {
             // Length is already within 5 of the limit, so adding the radius or the leg would
             // overflow.
             s->Marks()->GetCallout()->SetLength(INT_MAX - 5);
             s->GetPieMarks()->SetLegSize(INT_MAX);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = FourQuarters();
        c.Set(s);
        Paint();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const TSeriesMarkPosition& p = At(s, i);
            const bool right = i == 0 || i == 3, above = i < 2;
            // A sum that wrapped would turn negative and land on the opposite side of the centre;
            // comparing the two truth values catches that in either direction.
            EXPECT_EQ(p.ArrowTo.X > s->CircleXCenter, right) << p.ArrowTo.X;
            EXPECT_EQ(p.ArrowTo.Y < s->CircleYCenter, above) << p.ArrowTo.Y;
            // Width is taken from the centre, not added to LeftTop.X, as that sum could itself
            // overflow near INT_MAX.
            EXPECT_EQ(p.LeftTop.X >= s->CircleXCenter - p.Width, right) << p.LeftTop.X;
        }
        // A pie left in the chart would share its space with the next case's pie.
        s->Free();
    }
}

TEST_F(PieMarksTest, GroupedSlicesHaveNoMark) {
    auto* s = NewPie({50, 30, 10, 6, 4});
    s->Marks()->SetVisible(true);
    s->GetOtherSlice()->SetStyle(poBelowPercent);
    s->GetOtherSlice()->SetValue(10);
    Paint();
    // Of a total of 100, the 10 is not below 10 percent and keeps its mark; 6 and 4 are grouped,
    // and index 5 is the added "Other" slice, marked like the rest.
    EXPECT_NE(s->Marks()->Positions()->Get(2), nullptr);
    EXPECT_EQ(s->Marks()->Positions()->Get(3), nullptr);
    EXPECT_EQ(s->Marks()->Positions()->Get(4), nullptr);
    EXPECT_NE(s->Marks()->Positions()->Get(5), nullptr);
}

}  // namespace
