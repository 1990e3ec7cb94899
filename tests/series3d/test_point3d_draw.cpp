// The order of what a 3-D point series draws for its points: pointer, base line, connecting
// line; skipped points, depth spans, the base line's bound and the drawing direction.
#include "test_point3d_support.h"

namespace {

using Log = std::vector<String>;

// The log lists the calls in the order they were made, so one comparison covers both what was
// drawn and its sequence. The base line starts 4 pixels below the centre, at the pointer's lower
// edge, and runs at the point's middle depth.
TEST_F(Point3DTest, OnePointDrawsPointerAndBaseLineButNoLine) {
    auto* s = NewPoints();
    s->GetBaseLine()->SetVisible(true);
    s->AddXYZ(5, 5, 5);
    Paint();
    const TPoint p = At(s, 0);
    const int z = s->CalcZPos(0), bottom = Chart->LeftAxis()->EndPixel;
    EXPECT_EQ(Canvas->Log, (Log{CubeOf(s, 0), "move " + TPointLogCanvas::Xyz(p.X, p.Y + 4, z),
                                "line " + TPointLogCanvas::Xyz(p.X, bottom, z)}));
}

// Point 1 gets no pointer and does not break the line either: the next drawn point joins to the
// last one that was drawn, so the single line runs from point 0 to point 2.
TEST_F(Point3DTest, NullPointIsBridgedAndLinesJoinMiddleDepths) {
    auto* s = NewPoints();
    s->GetLinePen()->SetColor(clBlue);
    s->AddXYZ(1, 2, 3);
    s->AddXYZ(5, 5, 5, "", clNone);
    s->AddXYZ(8, 7, 9);
    Paint();
    EXPECT_EQ(Canvas->Log, (Log{CubeOf(s, 0), CubeOf(s, 2), Move(s, 0), Line(s, 2)}));
    EXPECT_EQ(Canvas->LinePens, (std::vector<TColor>{clBlue}));
}

TEST_F(Point3DTest, ColoursFromNoneUpAreSkippedSystemColoursDrawn) {
    // A stored clDefault (clNone + 1) is the series colour, so it never reaches the rule.
    struct Case {
        TColor Colour;
        // 0x80000005 has the top bit set and is negative as a signed 32-bit number, so it lies
        // below clNone and is drawn. An unsigned comparison would skip it along with 0x7FFFFFFF.
        bool Drawn;
    } cases[] = {{clNone, false}, {clDefault + 1, false}, {0x7FFFFFFF, false}, {clRed, true},
                 {static_cast<TColor>(0x80000005), true}, {clDefault, true}};
    for (const Case& c : cases) {
        auto* s = NewPoints();
        s->AddXYZ(5, 5, 5, "", c.Colour);
        Paint();
        EXPECT_EQ(Canvas->Log.size(), c.Drawn ? 1u : 0u) << std::hex << c.Colour;
        // The series goes before the next case, so that each log holds the output of one point
        // only.
        s->Free();
    }
}

TEST_F(Point3DTest, DepthSpanIsHalfTheDepthSizeAtLeastOnePixel) {
    auto* s = NewPoints();
    s->AddXYZ(5, 5, 5);
    // Painted first because the conversion from axis units to pixels depends on the scales a paint
    // sets up.
    const int axisSize = [&] {
        Paint();
        return Chart->DepthAxis()->CalcSizeValue(4);
    }();
    // Half of a size above 4 is at least 2, which tells the real half from the one pixel minimum.
    ASSERT_GT(axisSize, 4);
    struct Case {
        double DepthSize;
        int Half;
    } cases[] = {{0, 1}, {-1, 1}, {4, axisSize / 2}};
    for (const Case& c : cases) {
        s->SetDepthSize(c.DepthSize);
        Paint();
        const int z = s->CalcZPos(0);
        // For sizes of 0 and below GetDepthSize itself says 0. The one pixel minimum applies only
        // to the span that is drawn.
        EXPECT_EQ(s->GetDepthSize(0), std::max(0, c.DepthSize > 0 ? axisSize / 2 : 0)) << c.DepthSize;
        EXPECT_EQ(s->StartZ, z - c.Half) << c.DepthSize;
        EXPECT_EQ(s->MiddleZ, z) << c.DepthSize;
        EXPECT_EQ(s->EndZ, z + c.Half) << c.DepthSize;
        ASSERT_EQ(Canvas->Log.size(), 1u);
        EXPECT_NE(Canvas->Log[0].find("," + IntToStr(z - c.Half) + " "), String::npos) << Canvas->Log[0];
    }
    s->SetDepthSize(2.5);
    // The whole depth size is added to the largest depth, 5 + 2.5 = 7.5, while the smallest stays
    // at the point's own value.
    EXPECT_EQ(s->MaxZValue(), 7.5);
    EXPECT_EQ(s->MinZValue(), 5);
}

TEST_F(Point3DTest, BaseLineOnlyWhenThePointersLowerEdgeIsAboveTheAxisEnd) {
    auto* s = NewPoints();
    s->GetBaseLine()->SetVisible(true);
    // Sizes must not move the axes between passes.
    s->GetPointer()->SetInflate(false);
    s->GetPointer()->Hide();
    s->AddXYZ(5, 5, 5);
    Paint();
    const int y = At(s, 0).Y, bottom = Chart->LeftAxis()->EndPixel;
    // Keeps the pointer size set below positive: the largest gap of 1 still leaves at least 2
    // pixels.
    ASSERT_GT(bottom - y, 2);
    for (int gap : {1, 0, -1}) {
        // Puts the lower edge at y + size = bottom - gap. A gap of 1 leaves a line one pixel long,
        // while at 0 the edge touches the axis end and at -1 it passes it, and neither draws a
        // line.
        s->GetPointer()->SetVertSize(bottom - y - gap);
        Paint();
        if (gap > 0) {
            // From the lower edge of the hidden pointer.
            EXPECT_EQ(Canvas->Log, (Log{"move " + TPointLogCanvas::Xyz(At(s, 0).X, bottom - 1, s->CalcZPos(0)),
                                        "line " + TPointLogCanvas::Xyz(At(s, 0).X, bottom, s->CalcZPos(0))}));
        } else {
            EXPECT_TRUE(Canvas->Log.empty()) << gap;
        }
    }
}

// The inverted axis makes the points come in the order 2, 1, 0. Point 2 is then the first one
// drawn and has nothing to join to, so the lines run 2 to 1 and 1 to 0.
TEST_F(Point3DTest, BackwardDrawingDropsTheLastIndexsLine) {
    auto* s = NewPoints();
    s->GetPointer()->Hide();
    s->AddXYZ(1, 1, 1);
    s->AddXYZ(5, 5, 5);
    s->AddXYZ(9, 2, 8);
    Chart->BottomAxis()->SetInverted(true);
    Paint();
    ASSERT_FALSE(s->DrawValuesForward());
    EXPECT_EQ(Canvas->Log, (Log{Move(s, 2), Line(s, 1), Move(s, 1), Line(s, 0)}));
}

// The start of a line depends on the first point actually drawn, not on the first index. That
// memory has to be reset for each pass, which the second paint checks.
TEST_F(Point3DTest, SkippedFirstPointStartsNoLineInAnyPass) {
    auto* s = NewPoints();
    s->GetPointer()->Hide();
    s->AddXYZ(1, 1, 1, "", clNone);
    s->AddXYZ(5, 5, 5);
    s->AddXYZ(9, 2, 8);
    for (int pass = 0; pass < 2; ++pass) {
        Paint();
        // Not from (0, 0) before the first pass, nor from the last point of the pass before.
        EXPECT_EQ(Canvas->Log, (Log{Move(s, 1), Line(s, 2)})) << pass;
    }
}

TEST_F(Point3DTest, SeriesSharingADepthStartTheirLinesAfreshToo) {
    Chart->SeriesSameZOrder = true;
    auto* s = NewPoints();
    s->GetPointer()->Hide();
    s->AddXYZ(1, 1, 1, "", clNone);
    s->AddXYZ(5, 5, 5);
    s->AddXYZ(9, 2, 8);
    // Draws nothing itself; only there to share the depth.
    auto* other = NewSeries<TPoint3DSeries>();
    other->GetPointer()->Hide();
    other->GetLinePen()->Hide();
    other->AddXYZ(2, 2, 2);
    s->SetZOrder(0);
    other->SetZOrder(0);
    for (int pass = 0; pass < 2; ++pass) {
        Paint();
        // Makes sure the two series really share a depth; otherwise this would only repeat the
        // test above.
        ASSERT_TRUE(s->MoreSameZOrder());
        EXPECT_EQ(Canvas->Log, (Log{Move(s, 1), Line(s, 2)})) << pass;
    }
}

// The line joins points of one pass: a point drawn on its own afterwards (outside any pass)
// starts from nothing the last pass drew.
TEST_F(Point3DTest, APointDrawnOutsideAPassJoinsNothing) {
    auto* s = NewPoints();
    s->GetPointer()->Hide();
    s->AddXYZ(1, 1, 1);
    s->AddXYZ(5, 5, 5);
    s->AddXYZ(9, 2, 8);
    Paint();
    ASSERT_EQ(Canvas->Log, (Log{Move(s, 0), Line(s, 1), Move(s, 1), Line(s, 2)}));
    Canvas->Log.clear();
    // Logging is switched on by hand because this call is made outside Paint. With the pointer
    // hidden, a connecting line is all that could show up in the log.
    Canvas->Logging = true;
    s->DrawValue(1);
    Canvas->Logging = false;
    EXPECT_EQ(Canvas->Log, Log{});
}

TEST_F(Point3DTest, PointerStyleEventAndHiddenParts) {
    auto* s = NewPoints();
    s->AddXYZ(1, 1, 1);
    s->AddXYZ(5, 5, 5);
    std::vector<int> asked;
    s->OnGetPointerStyle = [&](TChartSeries* sender, int i) {
        EXPECT_EQ(sender, s);
        asked.push_back(i);
        return i == 1 ? psSmallDot : psRectangle;
    };
    s->GetLinePen()->Hide();
    Paint();
    // The event is asked once for each point, in drawing order. Its answer for point 1 turns the
    // cube into a single pixel at the front of the span, one pixel before the middle depth.
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(Canvas->Log, (Log{CubeOf(s, 0), "pixel " + TPointLogCanvas::Xyz(At(s, 1).X, At(s, 1).Y, s->CalcZPos(1) - 1)}));
    s->GetPointer()->Hide();
    asked.clear();
    Paint();
    EXPECT_TRUE(Canvas->Log.empty());
    // With the pointer hidden the event is not asked at all, so a handler cannot bring it back.
    EXPECT_TRUE(asked.empty());
}

// Records where each mark ends up and at which depth.
class TMarkProbe : public TPoint3DSeries {
public:
    using TPoint3DSeries::TPoint3DSeries;
    struct Mark {
        int Index, Top, Z, StartZ;
    };
    std::vector<Mark> Drawn;
    void DrawMark(int i, const String& text, TSeriesMarkPosition& p) override {
        TPoint3DSeries::DrawMark(i, text, p);
        // Read after the base class has drawn, so that the position and depth include what it set
        // for this mark.
        Drawn.push_back({i, p.LeftTop.Y, Marks()->ZPosition, StartZ});
    }
};

TEST_F(Point3DTest, MarksStandAtThePointsDepthLiftedByTheArrow) {
    auto* s = NewSeries<TMarkProbe>();
    s->AddXYZ(2, 2, 1);
    s->AddXYZ(8, 8, 9);
    s->SetDepthSize(4);
    s->Marks()->SetVisible(true);
    // Perspective would scale the lift by the depth.
    Chart->GetView3DOptions()->SetOrthogonal(true);
    std::vector<int> tops[2];
    for (int length : {0, 6}) {
        s->Marks()->GetCallout()->SetLength(length);
        // The list grows with every mark drawn, so the first paint's entries would otherwise be
        // counted again.
        s->Drawn.clear();
        Paint();
        ASSERT_EQ(s->Drawn.size(), 2u);
        for (const auto& m : s->Drawn) {
            tops[length > 0].push_back(m.Top);
            EXPECT_EQ(m.Z, s->CalcZPos(m.Index)) << m.Index;
            EXPECT_EQ(m.StartZ, s->CalcZPos(m.Index) - s->GetDepthSize(m.Index)) << m.Index;
        }
    }
    // Top grows downwards, so an arrow 6 pixels longer makes the value 6 smaller. The lift is the
    // same for the near and the far point.
    EXPECT_EQ(tops[0][0] - tops[1][0], 6);
    EXPECT_EQ(tops[0][1] - tops[1][1], 6);
}

// Without a chart there are no axes to turn a depth size into pixels, so it is 0, and DrawValue
// has to return before it uses a canvas.
TEST_F(Point3DTest, WithoutAChartNothingIsDrawn) {
    auto* s = NewSeries<TPoint3DSeries>(false);
    s->AddXYZ(1, 1, 1);
    s->DrawValue(0);
    EXPECT_EQ(s->GetDepthSize(0), 0);
}

}  // namespace
