// Depth slots and the order in which series and their points are drawn.
#include "PipelineTestSupport.h"

namespace {

struct SlotCase {
    const char* Name;
    bool View3D;
    bool ApplyZOrder;
    bool InvertedDepth;
    // The expected DepthSlot of A, B and C, in the order they were added.
    std::vector<int> Slots;
    int MaxZOrder;
};

TEST_F(PipelineTest, DepthSlotsOfAutomaticAndExplicitSeries) {
    // A and B are numbered 0 and 1, and C has its explicit 5. With the depth axis not inverted the
    // slot is the highest number minus the series' own: 5 - 0, 5 - 1 and 5 - 5 give 5, 4, 0.
    // Inverted, the numbers themselves are the slots.
    const SlotCase cases[] = {
        // The first automatic series stands at the back; the explicit 5 is the deepest number.
        {"numbered back to front", true, true, false, {5, 4, 0}, 5},
        {"inverted depth axis keeps the numbering", true, true, true, {0, 1, 5}, 5},
        {"no Z ordering", true, false, false, {0, 0, 0}, 0},
        {"no Z ordering, inverted", true, false, true, {0, 0, 0}, 0},
        {"2-D", false, true, false, {0, 0, 0}, 0},
    };
    TLogSeries* s[] = {AddSeries("A", 2), AddSeries("B", 2), AddSeries("C", 2)};
    s[2]->SetZOrder(5);
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Slots of an earlier pass must not survive into this one.
        Chart->SetView3D(true);
        // This first pass leaves the slots 0, 1, 5 and a MaxZOrder of 5, so a case that expects
        // zeros fails if the second pass does not reset them.
        Chart->ApplyZOrder = true;
        Chart->DepthAxis()->SetInverted(true);
        DrawPass();
        Chart->SetView3D(c.View3D);
        Chart->ApplyZOrder = c.ApplyZOrder;
        Chart->DepthAxis()->SetInverted(c.InvertedDepth);
        DrawPass();
        EXPECT_EQ((std::vector<int>{s[0]->DepthSlot, s[1]->DepthSlot, s[2]->DepthSlot}), c.Slots);
        EXPECT_EQ(Chart->MaxZOrder, c.MaxZOrder);
    }
}

TEST_F(PipelineTest, InactiveSeriesTakeNoSlotAndAreNotDrawn) {
    Chart->SetView3D(true);
    AddSeries("A", 2);
    TLogSeries* off = AddSeries("B", 2);
    off->SetActive(false);
    AddSeries("C", 2);
    DrawPass();
    // A and C take the numbers 0 and 1. Had the inactive B been counted, the highest would be 2.
    EXPECT_EQ(Chart->MaxZOrder, 1);
    EXPECT_TRUE(Only({"B:"}).empty());
}

// Two (or more) series of one depth in 3-D: the first draws the group point by point.
class SharedDepth : public PipelineTest {
protected:
    void SetUp() override {
        PipelineTest::SetUp();
        Chart->SetView3D(true);
        Chart->SeriesSameZOrder = true;
    }
    TLogSeries* Member(const String& name, int points) {
        TLogSeries* s = AddSeries(name, points);
        // An explicit depth of 0 for each member puts them all in one slot, which is what makes
        // them a group.
        s->SetZOrder(0);
        // Hidden marks keep entries such as "P:Marks" out of the expected logs; a test that wants
        // them switches them on again.
        s->Marks()->SetVisible(false);
        return s;
    }
};

TEST_F(SharedDepth, FirstSeriesInterleavesThePointsOfTheGroup) {
    Member("P", 3);
    Member("Q", 3);
    DrawPass();
    // Clipping is set once for the whole group, between the BeforeValues of P and that of Q.
    // "begin:P" and "begin:Q" are asked for but not expected, so the test fails if a member opens
    // its own entity here.
    EXPECT_EQ(OnlyWhileDrawingSeries({"P:", "Q:", "clip", "unclip", "begin:P", "begin:Q"}),
              (TLog{"P:BeforeValues", "clip", "Q:BeforeValues", "P:0", "Q:0", "P:1", "Q:1", "P:2", "Q:2", "unclip",
                    "P:AfterValues", "Q:AfterValues"}));
}

TEST_F(SharedDepth, GroupDrawsTheUnionOfTheMembersRanges) {
    TLogSeries* p = Member("P", 8);
    TLogSeries* q = Member("Q", 3);  // fewer points than the range asks for
    // The ranges 2 to 5 and 0 to 2 join into 0 to 5, and each member is walked over all of it. P
    // therefore draws points 0 and 1 outside its own range, while Q drops out after point 2
    // because it has only three.
    p->UseFixedRange = q->UseFixedRange = true;
    p->FixedFirst = 2, p->FixedLast = 5;
    q->FixedFirst = 0, q->FixedLast = 2;
    DrawPass();
    EXPECT_EQ(OnlyWhileDrawingSeries({"P:", "Q:"}),
              (TLog{"P:BeforeValues", "Q:BeforeValues", "P:0", "Q:0", "P:1", "Q:1", "P:2", "Q:2", "P:3", "P:4", "P:5",
                    "P:AfterValues", "Q:AfterValues"}));
}

TEST_F(SharedDepth, MemberWithNothingVisibleGetsNoAfterStepAndNoMarks) {
    TLogSeries* p = Member("P", 2);
    TLogSeries* q = Member("Q", 2);
    q->UseFixedRange = true;  // -1, -1
    p->Marks()->SetVisible(true);
    // Marks are on for both members, so a missing "Q:Marks" comes from the empty range and not
    // from hidden marks. Q's points are still drawn, since P's range 0 to 1 holds for the group.
    q->Marks()->SetVisible(true);
    DrawPass();
    EXPECT_EQ(OnlyWhileDrawingSeries({"P:", "Q:"}), (TLog{"P:BeforeValues", "Q:BeforeValues", "P:0", "Q:0", "P:1", "Q:1", "P:Marks",
                                        "P:AfterValues"}));
}

TEST_F(SharedDepth, DirectionsComeFromTheFirstSeries) {
    struct Case {
        // A ValuesForward of 0 reverses the points, a SeriesForward of 0 the members within each
        // point. With 1 and 0 the points still run from 0 to 1, but Q comes before P at each.
        int ValuesForward, SeriesForward;
        TLog Points;
    };
    const Case cases[] = {
        {1, 1, {"P:0", "Q:0", "P:1", "Q:1"}},
        {0, 1, {"P:1", "Q:1", "P:0", "Q:0"}},
        {1, 0, {"Q:0", "P:0", "Q:1", "P:1"}},
        {0, 0, {"Q:1", "P:1", "Q:0", "P:0"}},
    };
    TLogSeries* p = Member("P", 2);
    TLogSeries* q = Member("Q", 2);
    q->ValuesForward = q->SeriesForward = 1;  // never asked
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ValuesForward << c.SeriesForward);
        p->ValuesForward = c.ValuesForward;
        p->SeriesForward = c.SeriesForward;
        DrawPass();
        EXPECT_EQ(Only({"P:0", "P:1", "Q:0", "Q:1"}), c.Points);
    }
}

TEST_F(SharedDepth, WithoutZOrderingEachSeriesIsDrawnWhole) {
    Member("P", 2);
    Member("Q", 2);
    Chart->ApplyZOrder = false;
    DrawPass();
    TLog points = Only({"P:0", "P:1", "Q:0", "Q:1"});
    // Either series may come first; what counts is that the points of one are not mixed with those
    // of the other.
    EXPECT_TRUE(points == (TLog{"P:0", "P:1", "Q:0", "Q:1"}) || points == (TLog{"Q:0", "Q:1", "P:0", "P:1"}))
        << testing::PrintToString(points);
    // Drawn on its own, each series opens its own entity, unlike the members of a group.
    EXPECT_EQ(Only({"begin:P", "begin:Q"}).size(), 2u);
}

// Case B: list order, turned around by an inverted depth axis and again by a back face that
// looks at the viewer.
TEST_F(PipelineTest, SeriesOrderFollowsDepthAxisAndBackWall) {
    AddSeries("A", 1)->Marks()->SetVisible(false);
    AddSeries("B", 1)->Marks()->SetVisible(false);
    Chart->SetView3D(true);
    TView3DOptions* view = Chart->GetView3DOptions();
    struct Case {
        bool Inverted;
        bool FromBehind;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "inverted " << c.Inverted << " from behind " << c.FromBehind);
        Chart->DepthAxis()->SetInverted(c.Inverted);
        view->SetOrthogonal(false);
        // With the orthogonal view off, a rotation of 160 turns the back wall towards the viewer
        // and 345 does not.
        view->SetRotation(c.FromBehind ? 160 : 345);
        DrawPass();
        const bool facing = Chart->DrawBackWallAfter(Chart->Width3D);
        // The expected order below is built from this value, so a view that does not face as the
        // case intends must stop the test here.
        ASSERT_EQ(facing, c.FromBehind);
        // Each of the two conditions turns the list order around, so both together cancel out:
        // inverted and seen from behind gives A before B again.
        const TLog expected = c.Inverted != facing ? TLog{"B:0", "A:0"} : TLog{"A:0", "B:0"};
        EXPECT_EQ(Only({"A:0", "B:0"}), expected);
    }
}

}  // namespace
