// What the line family draws, call by call: the three null styles with the null first, in the
// middle and last; pointers after the segment that ends at them; a lone point; the line brought
// in from a point beyond the axis range; 3-D ribbons, the band and the area's side walls.
#include "Series2DTestSupport.h"

namespace {

using Log = std::vector<String>;

// Five points at X 1..5; the null one (if any) at index nullAt.
template <class S> void FillFive(S* s, int nullAt) {
    const double ys[] = {20, 60, 40, 80, 30};
    for (int i = 0; i < 5; ++i) {
        if (i == nullAt) s->AddNullXY(i + 1, ys[i]);
        else s->AddXY(i + 1, ys[i]);
    }
}

TEST_F(LineTest, NullStylesDecideSegmentsAndPointers) {
    // Expected calls, written with L(a, b) for the line from point a to b, P(i) for point i's
    // pointer, S(a, b) for a line from a's position to b's.
    struct Case {
        TTreatNullsStyle Style;
        int NullAt;
        std::vector<std::pair<char, std::pair<int, int>>> Calls;
    };
    const Case cases[] = {
        // Gaps: no segment into or out of the null point, and no pointer of its own.
        {tnDontPaint, 0, {{'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnDontPaint, 2, {{'L', {0, 1}}, {'P', {0, 0}}, {'P', {1, 1}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnDontPaint, 4, {{'L', {0, 1}}, {'P', {0, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'P', {3, 3}}}},
        // Skipped: the null point stands where the previous one did (the first non-null one
        // when it comes first); its pointer is drawn there in the next point's colour.
        {tnSkip, 0, {{'P', {1, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnSkip, 2, {{'L', {0, 1}}, {'P', {0, 0}}, {'P', {1, 1}}, {'S', {1, 3}}, {'P', {1, 2}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnSkip, 4, {{'L', {0, 1}}, {'P', {0, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'P', {3, 3}}}},
        // Ignored: joined like any other point.
        {tnIgnore, 0, {{'L', {0, 1}}, {'P', {0, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnIgnore, 2, {{'L', {0, 1}}, {'P', {0, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'L', {3, 4}}, {'P', {3, 3}}, {'P', {4, 4}}}},
        {tnIgnore, 4, {{'L', {0, 1}}, {'P', {0, 0}}, {'L', {1, 2}}, {'P', {1, 1}}, {'L', {2, 3}}, {'P', {2, 2}}, {'L', {3, 4}}, {'P', {3, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << ", null at " << c.NullAt);
        auto* s = New();
        s->GetPointer()->Show();
        s->SetTreatNulls(c.Style);
        FillFive(s, c.NullAt);
        Paint();
        Log expected;
        for (const auto& [kind, ab] : c.Calls) {
            if (kind == 'L') expected.push_back(LineOf(s, ab.first, ab.second));
            else if (kind == 'S') expected.push_back("line " + Pt(At(s, ab.first)) + " " + Pt(At(s, ab.second)));
            else if (kind == 'P' && ab.first == ab.second) expected.push_back(PointerOf(s, ab.first));
            else expected.push_back("pointer " + IntToStr(ab.second) + " " + Pt(At(s, ab.first)));
        }
        EXPECT_EQ(Canvas->Log, expected);
        s->Free();
    }
}

TEST_F(LineTest, ALonePointDrawsItsPointerOnly) {
    auto* s = New();
    s->GetPointer()->Show();
    s->AddXY(5, 50);
    Paint();
    EXPECT_EQ(Canvas->Log, (Log{PointerOf(s, 0)}));
    // A lone null point draws nothing at all.
    s->SetNull(0);
    Paint();
    EXPECT_TRUE(Canvas->Log.empty());
}

TEST_F(LineTest, LineIsBroughtInFromThePointBeyondTheAxis) {
    auto* s = New();
    s->AddXY(-10, 0);
    s->AddXY(5, 50);
    s->AddXY(7, 70);
    Paint();
    ASSERT_EQ(s->VisibleFirst, 1);
    const int left = Chart->ChartRect.Left;
    // On the straight line through both points at the chart's left edge.
    const double xEdge = s->XScreenToValue(left);
    const int yEdge = s->CalcYPosValue(50.0 * (xEdge + 10) / 15);
    EXPECT_EQ(Canvas->Log, (Log{"line " + Pt(left, yEdge) + " " + Pt(At(s, 1)), LineOf(s, 1, 2)}));

    // Backwards: the point beyond comes in at the right edge, after the other segment.
    Chart->BottomAxis()->SetInverted(true);
    Paint();
    const int right = Chart->ChartRect.Right;
    const double xRight = s->XScreenToValue(right);
    const int yRight = s->CalcYPosValue(50.0 * (xRight + 10) / 15);
    EXPECT_EQ(Canvas->Log, (Log{LineOf(s, 2, 1), "line " + Pt(right, yRight) + " " + Pt(At(s, 1))}));
}

TEST_F(LineTest, BringInOnALogarithmicAxisWithAValueNotAboveZeroGoesToValueZero) {
    Chart->LeftAxis()->SetLogarithmic(true);
    Chart->LeftAxis()->SetMinMax(1, 100);
    auto* s = New();
    s->AddXY(-10, 0);
    s->AddXY(5, 50);
    Paint();
    const int left = Chart->ChartRect.Left;
    EXPECT_EQ(Canvas->Log, (Log{"line " + Pt(left, s->CalcYPosValue(0)) + " " + Pt(At(s, 1))}));
    // Both above 0: interpolated on the logarithms.
    s->SetYValue(0, 10);
    Paint();
    const double t = (s->XScreenToValue(left) + 10) / 15;
    const int y = s->CalcYPosValue(std::exp(std::log(10.0) + t * (std::log(50.0) - std::log(10.0))));
    EXPECT_EQ(Canvas->Log, (Log{"line " + Pt(left, y) + " " + Pt(At(s, 1))}));
}

TEST_F(LineTest, StairsBothWays) {
    auto* s = New();
    s->SetStairs(true);
    s->AddXY(2, 20);
    s->AddXY(6, 80);
    Paint();
    const TPoint a = At(s, 0), b = At(s, 1);
    EXPECT_EQ(Canvas->Log, (Log{"hline " + Pt(a) + " " + Pt(b.X, a.Y), "to " + Pt(b)}));
    s->SetInvertedStairs(true);
    Paint();
    EXPECT_EQ(Canvas->Log, (Log{"vline " + Pt(a) + " " + Pt(a.X, b.Y), "to " + Pt(b)}));
}

// --- 3-D --------------------------------------------------------------------------------------------

class Line3DTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        Chart->SetView3D(true);
        Chart->GetView3DOptions()->SetOrthogonal(true);
    }
};

TEST_F(Line3DTest, OneRibbonPerSegmentOnlyTheSteepRisingFaceDarkened) {
    auto* s = New();
    s->SetSeriesColor(clRed);
    s->AddXY(1, 10);
    s->AddXY(2, 90);  // steep up
    s->AddXY(5, 95);  // gently up
    s->AddXY(6, 10);  // down
    Paint();
    const String z = IntToStr(s->StartZ) + ".." + IntToStr(s->EndZ);
    const String red = " #" + Hex(clRed), dark = " #" + Hex(ApplyDark(clRed, DarkColorQuantity));
    EXPECT_EQ(Canvas->Log, (Log{"plane3d " + Pt(At(s, 1)) + " " + Pt(At(s, 0)) + " " + z + dark,
                                "plane3d " + Pt(At(s, 2)) + " " + Pt(At(s, 1)) + " " + z + red,
                                "plane3d " + Pt(At(s, 3)) + " " + Pt(At(s, 2)) + " " + z + red}));
    // Without Dark3D no face is darkened.
    s->SetDark3D(false);
    Paint();
    for (const String& call : Canvas->Log) EXPECT_NE(call.find(red), String::npos) << call;
}

TEST_F(Line3DTest, LineHeightAddsAFlatBandAndAClosingSide) {
    auto* s = New();
    s->SetLineHeight(6);
    s->AddXY(2, 20);
    s->AddXY(6, 60);
    Paint();
    const TPoint a = At(s, 0), b = At(s, 1);
    const int z0 = s->StartZ, z1 = s->EndZ;
    ASSERT_EQ(Canvas->Log.size(), 3u);
    EXPECT_EQ(Canvas->Log[0], "four " + Pt(b) + " " + Pt(a) + " " + Pt(a.X, a.Y + 6) + " " + Pt(b.X, b.Y + 6) + " " +
                                  IntToStr(z0) + ".." + IntToStr(z0));
    EXPECT_EQ(Canvas->Log[1].substr(0, 6 + Pt(b).size()), "rectz " + Pt(b));
    EXPECT_NE(Canvas->Log[1].find(" " + IntToStr(b.Y + 6) + " " + IntToStr(z0) + ".." + IntToStr(z1)), String::npos);
    EXPECT_EQ(Canvas->Log[2].substr(0, 8), "plane3d ");
}

TEST_F(Line3DTest, StairsDrawTreadThenDarkRiser) {
    auto* s = New();
    s->SetSeriesColor(clBlue);
    s->SetStairs(true);
    s->AddXY(2, 20);
    s->AddXY(6, 60);
    Paint();
    const TPoint a = At(s, 0), b = At(s, 1);
    const String z = IntToStr(s->StartZ) + ".." + IntToStr(s->EndZ);
    EXPECT_EQ(Canvas->Log, (Log{"recty " + Pt(a) + " " + IntToStr(b.X) + " " + z + " #" + Hex(clBlue),
                                "rectz " + Pt(b) + " " + IntToStr(a.Y) + " " + z + " #" +
                                    Hex(ApplyDark(clBlue, DarkColorQuantity))}));
}

TEST_F(Line3DTest, AnAreaCutByANullGetsSideWallsOnBothSidesOfTheGap) {
    auto* s = New<TAreaSeries>();
    s->SetDark3D(false);
    FillFive(s, 2);
    Paint();
    std::vector<String> walls;
    for (const String& call : Canvas->Log)
        if (call.rfind("rectz", 0) == 0) walls.push_back(call.substr(0, call.find(' ', 6 + 1)));
    const String o = IntToStr(s->GetOriginPos(0));
    // Before the gap (point 1), after it (point 3) and at the last point.
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_EQ(walls[0], "rectz " + Pt(At(s, 1)));
    EXPECT_EQ(walls[1], "rectz " + Pt(At(s, 3)));
    EXPECT_EQ(walls[2], "rectz " + Pt(At(s, 4)));
    // No area face touches the null point.
    for (const String& call : Canvas->Log) EXPECT_EQ(call.find(Pt(At(s, 2))), String::npos) << call;
}

}  // namespace

namespace {

// Throws from its n-th point.
class TFailingLine : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
    int FailAt = -1;
    void DrawValue(int valueIndex) override {
        if (FailAt-- == 0) throw Exception("drawing failed");
        TLineSeries::DrawValue(valueIndex);
    }
};

TEST_F(LineTest, AFailingPassLeavesAxesPensColoursAndPointersAsTheyWere) {
    auto* s = NewSeries<TFailingLine>();
    s->SetSeriesColor(clRed);
    s->GetPointer()->Show();
    s->AddXY(2, 20);
    s->AddXY(6, 60);
    s->GetShadow()->SetHorizSize(5);
    s->GetShadow()->SetVertSize(5);
    s->GetOutLine()->Show();
    s->GetOutLine()->SetWidth(3);
    Paint();
    TChartAxis* h = Chart->BottomAxis();
    TChartAxis* v = Chart->LeftAxis();
    const std::vector<int> axes{h->StartPixel, h->EndPixel, v->StartPixel, v->EndPixel};
    // In the shadow pass, then in the outline pass.
    for (int failAt : {1, 3}) {
        SCOPED_TRACE(failAt);
        s->FailAt = failAt;
        EXPECT_THROW(s->DrawAllValues(), Exception);
        EXPECT_EQ((std::vector<int>{h->StartPixel, h->EndPixel, v->StartPixel, v->EndPixel}), axes);
        EXPECT_EQ(s->GetSeriesColor(), clRed);
        EXPECT_EQ(s->GetValueColor(0), clRed);
        EXPECT_EQ(s->ActiveLinePen(), s->GetLinePen());
        EXPECT_EQ(s->GetLinePen()->GetWidth(), 1);
        EXPECT_EQ(s->GetLinePen()->GetColor(), clBlack);
        EXPECT_TRUE(s->PointerShown());
    }
}

}  // namespace

namespace {

TEST_F(LineTest, AreasFillTowardsTheirMandatoryAxisOrigin) {
    struct Case {
        const char* Name;
        bool Horizontal, Stairs;
    } cases[] = {{"vertical", false, false}, {"horizontal", true, false}, {"vertical stairs", false, true},
                 {"horizontal stairs", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomSeries* s = c.Horizontal ? static_cast<TCustomSeries*>(New<THorizAreaSeries>()) : New<TAreaSeries>();
        s->GetLinePen()->Hide();
        s->SetStairs(c.Stairs);
        // Along the mandatory values 30 and 70, at the other coordinate 2 and 6.
        if (c.Horizontal) {
            s->AddXY(30, 2);
            s->AddXY(70, 6);
        } else {
            s->AddXY(2, 30);
            s->AddXY(6, 70);
        }
        Paint();
        const TPoint q = At(s, 0), p = At(s, 1);
        const int o = s->GetOriginPos(0);
        ASSERT_EQ(o, c.Horizontal ? Chart->BottomAxis()->StartPixel : Chart->LeftAxis()->EndPixel);
        String expected;
        if (!c.Stairs && !c.Horizontal) expected = "polygon " + Pt(q.X, o) + " " + Pt(q) + " " + Pt(p) + " " + Pt(p.X, o);
        if (!c.Stairs && c.Horizontal) expected = "polygon " + Pt(o, q.Y) + " " + Pt(q) + " " + Pt(p) + " " + Pt(o, p.Y);
        // One box per step, from the old height down to the origin, one pixel over the new X.
        if (c.Stairs && !c.Horizontal) expected = "rect " + Pt(q.X, o) + " " + Pt(p.X + 1, q.Y);
        if (c.Stairs && c.Horizontal) expected = "rect " + Pt(o, q.Y + 1) + " " + Pt(q.X + 1, p.Y);
        EXPECT_EQ(Canvas->Log, (Log{expected}));
        s->Free();
    }
}

}  // namespace
