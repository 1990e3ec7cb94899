// The pie: slice angles, several pies sharing the chart, the biggest slice exploded, what the
// flat pie looks like (slice colours, a half pie, the hole, hatches), the back-to-front order and
// cut faces in 3-D, the hit test, the slice lists and the data that keeps them aligned.
#include "PieTestSupport.h"

namespace {

constexpr double Pi = std::numbers::pi;

TEST_F(PieTest, SliceAnglesFollowTheAbsoluteValues) {
    struct Case {
        const char* Name;
        std::vector<double> Values;
        int AngleSize;
        std::vector<double> Spans;  // degrees
        double LastEnd;             // radians, compared exactly
    };
    const Case cases[] = {
        {"shares", {10, 20, 30, 40}, 360, {36, 72, 108, 144}, 2 * Pi},
        {"negative by size", {-10, 30}, 360, {90, 270}, 2 * Pi},
        {"all zero: the first takes the whole", {0, 0, 0}, 360, {360, 0, 0}, 2 * Pi},
        {"half pie", {1, 1}, 180, {90, 90}, Pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = NewPie();
        for (double v : c.Values) s->Add(v);
        s->SetAngleSize(c.AngleSize);
        s->CalcAngles();
        ASSERT_EQ(s->Angles.size(), c.Values.size());
        double start = 0;
        for (size_t i = 0; i < c.Spans.size(); ++i) {
            const TPieAngle& a = s->Angles[i];
            EXPECT_NEAR(a.StartAngle, start, 1e-12);
            EXPECT_NEAR(Deg(a.EndAngle - a.StartAngle), c.Spans[i], 1e-9);
            EXPECT_NEAR(a.MidAngle, (a.StartAngle + a.EndAngle) / 2, 1e-12);
            start = a.EndAngle;
        }
        EXPECT_EQ(s->Angles.back().EndAngle, c.LastEnd);
        s->Free();
    }
}

TEST_F(PieTest, AnglesAreRecomputedOnEveryDrawAndCleared) {
    auto* s = NewPie({1, 1});
    Paint();
    ASSERT_EQ(s->Angles.size(), 2u);
    s->Add(2);
    Paint();
    ASSERT_EQ(s->Angles.size(), 3u);
    EXPECT_NEAR(Deg(s->Angles[2].StartAngle), 180, 1e-9);
    s->Clear();
    EXPECT_TRUE(s->Angles.empty());
}

TEST_F(PieTest, PiesShareTheChartInAGrid) {
    auto* a = NewPie({1});
    auto* b = NewPie({1});
    auto* c = NewPie({1});
    Paint();
    const TRect r = Chart->ChartRect;
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    // Three pies: two columns and two rows; the third alone in the lower left cell.
    EXPECT_LT(a->CircleXCenter, midX);
    EXPECT_LT(a->CircleYCenter, midY);
    EXPECT_GT(b->CircleXCenter, midX);
    EXPECT_LT(b->CircleYCenter, midY);
    EXPECT_LT(c->CircleXCenter, midX);
    EXPECT_GT(c->CircleYCenter, midY);
    EXPECT_LE(c->CircleRect.Right, midX);
    EXPECT_GE(c->CircleRect.Top, midY);
    // The chart's rectangle is the whole again after each pie.
    EXPECT_EQ(Chart->ChartRect, r);
    // An inactive pie takes no cell: two pies stand one above the other; a disabled one takes
    // the whole chart.
    b->SetActive(false);
    Paint();
    EXPECT_GT(c->CircleYCenter, midY);
    EXPECT_EQ(c->CircleXCenter, midX);
    EXPECT_LT(a->CircleYCenter, midY);
    c->SetMultiPie(mpDisabled);
    Paint();
    EXPECT_EQ(c->CircleXCenter, (r.Left + r.Right) / 2);
}

TEST_F(PieTest, ExplodeBiggestTakesTheFirstOfTiedValues) {
    auto* s = NewPie({30, 50, 50, 10});
    s->SetExplodeBiggest(30);
    EXPECT_EQ(s->ExplodedSlice()[1], 30);
    EXPECT_EQ(s->ExplodedSlice()[2], 0);
    // An empty pie has no biggest slice and writes nowhere.
    auto* empty = NewPie();
    empty->SetExplodeBiggest(30);
    EXPECT_EQ(empty->ExplodedSlice().Count(), 0);
    Paint();
}

TEST_F(PieTest, FlatSlicesInTheirColoursAtTheirMiddles) {
    auto* s = NewPie();
    const TColor colours[] = {clRed, clGreen, clBlue, clYellow};
    for (int i = 0; i < 4; ++i) s->Add(10 * (i + 1), "", colours[i]);
    s->SetRotationAngle(30);
    auto picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int x, y;
        s->AngleToPos(s->Angles[size_t(i)].MidAngle, s->XRadius * 0.6, s->YRadius * 0.6, x, y);
        EXPECT_EQ(PixelAt(picture, x, y), colours[i]);
    }
    // Outside the circle the chart shows.
    EXPECT_EQ(PixelAt(picture, s->CircleRect.Left - 2, s->CircleYCenter), clWhite);
}

TEST_F(PieTest, HalfPieFillsTheUpperHalf) {
    auto* s = NewPie();
    s->Add(1, "", clRed);
    s->SetAngleSize(180);
    s->GetPiePen()->Hide();
    auto picture = Paint();
    const int cx = s->CircleXCenter, cy = s->CircleYCenter, ry = s->YRadius;
    EXPECT_EQ(PixelAt(picture, cx, cy - ry / 2), clRed);
    EXPECT_EQ(PixelAt(picture, cx - s->XRadius / 2, cy - 3), clRed);
    EXPECT_EQ(PixelAt(picture, cx, cy + ry / 2), clWhite);
}

TEST_F(PieTest, DonutLeavesTheHoleOpen) {
    auto* s = NewPie();
    s->Add(1, "", clRed);
    s->Add(1, "", clBlue);
    s->SetDonutPercent(50);
    auto picture = Paint();
    EXPECT_EQ(PixelAt(picture, s->CircleXCenter, s->CircleYCenter), clWhite);
    EXPECT_EQ(PixelAt(picture, s->CircleXCenter, s->CircleYCenter - s->YRadius * 3 / 4), clRed);
    EXPECT_EQ(PixelAt(picture, s->CircleXCenter, s->CircleYCenter + s->YRadius * 3 / 4), clBlue);
    // Each slice is one flat ring piece.
    ASSERT_EQ(PieCanvas->Log.size(), 2u);
    EXPECT_EQ(PieCanvas->Log[0].rfind("donut ", 0), 0u);
}

TEST_F(PieTest, PatternsHatchSlices) {
    auto* s = NewPie();
    s->Add(1, "", clRed);
    s->SetUsePatterns(true);
    // Counts the colours in a small square inside the slice.
    auto count = [&](const std::unique_ptr<TBitmap>& picture, TColor colour) {
        int n = 0;
        for (int y = -6; y < 6; ++y)
            for (int x = -6; x < 6; ++x)
                n += PixelAt(picture, s->CircleXCenter + x, s->CircleYCenter - s->YRadius / 2 + y) == colour;
        return n;
    };
    auto picture = Paint();
    EXPECT_GT(count(picture, clRed), 0);
    EXPECT_GT(count(picture, clWhite), 0);
    // Over the circle's back colour; a hatch in that colour would vanish: it is drawn black.
    s->SetCircleBackColor(clYellow);
    picture = Paint();
    EXPECT_GT(count(picture, clRed), 0);
    EXPECT_GT(count(picture, clYellow), 0);
    s->SetCircleBackColor(clRed);
    picture = Paint();
    EXPECT_EQ(count(picture, clYellow), 0);
    EXPECT_GT(count(picture, clRed), 0);
    EXPECT_GT(count(picture, clBlack), 0);
    s->SetCircleBackColor(clYellow);
    // The series' own brush keeps its style: the hatch is the slice's alone.
    EXPECT_EQ(s->GetBrush()->GetStyle(), bsSolid);
    TColor back = clNone;
    TBrushStyle style = bsSolid;
    s->PrepareLegendCanvas(1, back, style);
    EXPECT_EQ(style, GetDefaultPattern(1));
    EXPECT_EQ(back, clYellow);
}

TEST_F(PieTest, NoSlicesInACircleUnderFivePixels) {
    auto* s = NewPie({1, 2});
    s->SetCustomXRadius(2);
    Paint();
    EXPECT_EQ(s->CircleWidth, 4);
    EXPECT_TRUE(PieCanvas->Log.empty());
    s->SetCustomXRadius(3);
    Paint();
    EXPECT_EQ(PieCanvas->Log.size(), 2u);
}

TEST_F(PieTest, FlatExplodedSliceMovesOutAndTheCircleShrinks) {
    auto* s = NewPie({1, 1, 1, 1});
    Paint();
    const int full = s->XRadius;
    s->ExplodedSlice().Set(0, 40);
    Paint();
    int dx, dy;
    s->CalcExplodedOffset(0, dx, dy);
    // Slice 0's middle is at 45 degrees: up and to the right, and only slice 0 moves.
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    EXPECT_EQ(s->XRadius, full - RoundNearest(full * 0.4 * std::cos(Pi / 4)) / 2);
    const TRect& c = s->CircleRect;
    EXPECT_EQ(PieCanvas->Log[0].rfind("pie " + Pt(c.Left + dx, c.Top - dy) + " " + Pt(c.Right + dx, c.Bottom - dy), 0), 0u);
    EXPECT_EQ(PieCanvas->Log[1].rfind("pie " + Pt(c.Left, c.Top) + " " + Pt(c.Right, c.Bottom), 0), 0u);
}

TEST_F(PieTest, ClickedFindsTheSliceUnderThePoint) {
    auto* s = NewPie({1, 1, 1, 1});
    EXPECT_EQ(s->Clicked(0, 0), -1);  // no angles before a draw
    Paint();
    for (int i = 0; i < 4; ++i) {
        int x, y;
        s->AngleToPos(s->Angles[size_t(i)].MidAngle, s->XRadius / 2, s->YRadius / 2, x, y);
        EXPECT_EQ(s->Clicked(x, y), i) << i;
    }
    EXPECT_EQ(s->Clicked(s->CircleRect.Right + 5, s->CircleYCenter), -1);
    // An exploded slice is hit where it was moved to, beyond the circle.
    s->ExplodedSlice().Set(2, 50);
    Paint();
    int x, y;
    s->AngleToPos(s->Angles[2].MidAngle, s->XRadius * 1.3, s->YRadius * 1.3, x, y);
    EXPECT_EQ(s->Clicked(x, y), 2);
    s->AngleToPos(s->Angles[0].MidAngle, s->XRadius * 1.3, s->YRadius * 1.3, x, y);
    EXPECT_EQ(s->Clicked(x, y), -1);
    // The selection point of a slice is its middle on its exploded radius.
    s->CalcSelectionPos(2, x, y);
    int ex, ey;
    s->AngleToPos(s->Angles[2].MidAngle, RoundNearest(s->XRadius * 1.5), RoundNearest(s->YRadius * 1.5), ex, ey);
    EXPECT_EQ(Pt(x, y), Pt(ex, ey));
}

// The slice indexes of the logged 3-D slices, by their start angles.
std::vector<int> DrawnSlices(TPieSeries* s, const std::vector<String>& log, std::vector<bool>* sides = nullptr) {
    std::vector<int> order;
    for (const String& line : log) {
        if (line.rfind("pie3d ", 0) != 0) continue;
        for (int i = 0; i < s->Count(); ++i) {
            const String from = " " + TPieLogCanvas::Degrees(s->Angles[size_t(i)].StartAngle + s->Rotation()) + "..";
            if (line.find(from) != String::npos) {
                order.push_back(i);
                if (sides) sides->push_back(line.find(" sides") != String::npos);
                break;
            }
        }
    }
    return order;
}

TEST_F(PieTest, ThreeDSlicesBackToFrontAndTheDonutsCutFaces) {
    Chart->SetView3D(true);
    auto* s = NewPie({1, 2, 3, 4, 5, 6});
    // A whole pie without exploded slices: index order, no sides.
    Paint();
    std::vector<bool> sides;
    EXPECT_EQ(DrawnSlices(s, PieCanvas->Log, &sides), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(sides, std::vector<bool>(6, false));
    // A donut: back to front, the first and last slices alone with their cut faces.
    s->SetDonutPercent(40);
    Paint();
    sides.clear();
    const std::vector<int> order = DrawnSlices(s, PieCanvas->Log, &sides);
    ASSERT_EQ(order.size(), 6u);
    for (size_t k = 1; k < order.size(); ++k) EXPECT_LE(s->SliceSortKey(order[k - 1]), s->SliceSortKey(order[k]));
    for (size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(sides[k], order[k] == 0 || order[k] == 5) << "slice " << order[k];
    EXPECT_NE(PieCanvas->Log[0].find(" hole 40"), String::npos);
    // The slice facing the viewer (its middle nearest the bottom) is drawn last.
    EXPECT_EQ(order.back(), 5);
    // Slice depths: every slice with its sides, each to its own depth.
    s->SetDonutPercent(0);
    s->SliceHeight().Set(1, 50);
    Paint();
    sides.clear();
    EXPECT_EQ(DrawnSlices(s, PieCanvas->Log, &sides).size(), 6u);
    EXPECT_EQ(sides, std::vector<bool>(6, true));
    EXPECT_EQ(s->SliceEndZ(1), s->StartZ + RoundNearest((s->EndZ - s->StartZ) * 0.5));
    EXPECT_EQ(s->SliceEndZ(2), s->EndZ);
}

TEST_F(PieTest, SliceListsReadZeroBeyondAndPadOnWrite) {
    auto* s = NewPie({1, 2, 3, 4});
    TSliceValueList& list = s->ExplodedSlice();
    EXPECT_EQ(list[7], 0);
    list.Set(2, 20);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[2], 20);
    list.Set(-1, 5);  // ignored
    EXPECT_EQ(list.Count(), 3);
    // Swapping pads the list to the points first, and moves the entries with their points.
    s->SwapValueIndex(2, 3);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], 20);
    EXPECT_EQ(list[2], 0);
    EXPECT_EQ(s->YValues()->GetValue(3), 3);
    // An empty list stays empty.
    EXPECT_EQ(s->SliceHeight().Count(), 0);
    // Deleting a point deletes its entry where the list reaches it.
    s->Delete(1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], 20);
    s->Delete(0);
    s->Delete(0);
    EXPECT_EQ(list[0], 20);
    s->ClearLists();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PieTest, AssignCopiesThePieButTheHoleAndBrightness) {
    auto* a = NewPie({1, 2});
    a->SetAngleSize(200);
    a->SetDonutPercent(30);
    a->SetGradientBright(20);
    a->ExplodedSlice().Set(1, 15);
    a->GetOtherSlice()->SetStyle(poBelowValue);
    a->GetPieMarks()->SetLegSize(7);
    a->SetColorEachPoint(false);
    a->SetRotationAngle(45);
    auto* b = NewPie();
    b->Assign(a);
    EXPECT_EQ(b->GetAngleSize(), 200);
    EXPECT_EQ(b->GetRotationAngle(), 45);
    EXPECT_EQ(b->ExplodedSlice()[1], 15);
    EXPECT_EQ(b->GetOtherSlice()->GetStyle(), poBelowValue);
    EXPECT_EQ(b->GetPieMarks()->GetLegSize(), 7);
    EXPECT_EQ(b->GetDonutPercent(), 0);
    EXPECT_EQ(b->GetGradientBright(), 0);
    EXPECT_TRUE(b->GetColorEachPoint());
}

TEST_F(PieTest, PieLeavesTheAxesAlone) {
    auto* s = NewPie({500, -300});
    EXPECT_EQ(s->MaxYValue(), 100);
    EXPECT_EQ(s->MinYValue(), 0);
    EXPECT_EQ(s->MaxXValue(), 10);
    EXPECT_EQ(s->MinXValue(), 0);
    EXPECT_FALSE(s->UseAxis());
}

TEST_F(PieTest, GradientBrightnessSetsTheStartColour) {
    Chart->SetView3D(true);
    auto* s = NewPie();
    s->Add(1, "", 0x404040);
    s->GetCircleGradient()->SetVisible(true);
    s->SetGradientBright(16);
    Paint();
    EXPECT_NE(PieCanvas->Log[0].find(" gradient"), String::npos);
    // Drawing leaves the published gradient as it was.
    EXPECT_EQ(s->GetCircleGradient()->GetStartColor(), clWhite);
    s->SetGradientBright(0);
    EXPECT_EQ(s->GetCircleGradient()->GetStartColor(), clWhite);
    s->GetCircleGradient()->SetStartColor(clRed);
    s->SetGradientBright(-5);
    s->SetGradientBright(0);
    EXPECT_EQ(s->GetCircleGradient()->GetStartColor(), clWhite);
}

TEST_F(PieTest, DarkPenOutlinesInTheDarkenedSliceColour) {
    struct Case {
        int DarkPen;
        TColor Expected;
    };
    // 0 keeps the pen's own colour; 255 darkens by nothing, 1 by 254, 192 by 63.
    const Case cases[] = {{0, clBlack}, {255, 0x8080C0}, {1, 0x000000}, {192, 0x414181}, {256 + 192, 0x414181}};
    auto* s = NewPie();
    s->Add(1, "", 0x8080C0);
    s->GetPiePen()->SetColor(clBlack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DarkPen);
        s->SetDarkPen(c.DarkPen);
        s->PreparePiePen(0);
        EXPECT_EQ(Chart->Canvas()->Pen()->GetColor(), c.Expected);
    }
    // The series as a whole keeps its own pen.
    s->SetDarkPen(255);
    s->PreparePiePen(-1);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetColor(), s->GetPiePen()->GetColor());
}

}  // namespace

namespace {

TEST_F(PieTest, GalleryStylesAndSamples) {
    auto* s = NewPie();
    std::vector<String> captions;
    s->CreateSubGallery([&](const String& c) { captions.push_back(c); });
    EXPECT_EQ(captions, (std::vector<String>{"Normal", "Patterns", "Exploded", "Shadow", "Marks", "Semi Pie", "No Border",
                                             "Dark Border"}));
    s->SetSubGallery(2);
    EXPECT_EQ(s->GetExplodeBiggest(), 30);
    s->SetSubGallery(4);
    EXPECT_EQ(Values(s->YValues()), (std::vector<double>{30, 70}));
    EXPECT_EQ(s->GetXLabel(1), "B");
    s->SetSubGallery(5);
    EXPECT_EQ(s->GetAngleSize(), 180);
    // Samples: eight by default, the labels cycling through the eight names.
    s->Clear();
    s->FillSampleValues();
    ASSERT_EQ(s->Count(), 8);
    EXPECT_EQ(s->GetXLabel(0), "Cars");
    EXPECT_EQ(s->GetXLabel(7), "Chairs");
    for (int i = 0; i < 8; ++i) EXPECT_GE(s->YValues()->GetValue(i), 1);
    s->GalleryChanged3D(false);
    EXPECT_EQ(Chart->GetView3DOptions()->GetElevation(), 305);
    EXPECT_EQ(Chart->GetView3DOptions()->GetRotation(), 0);
    EXPECT_TRUE(s->GetCircled());
}

TEST_F(PieTest, ALonePieTakesTheWholeDepth) {
    Chart->SetView3D(true);
    auto* s = NewPie({1, 2});
    Paint();
    EXPECT_EQ(s->StartZ, 0);
    EXPECT_EQ(s->EndZ, Chart->SeriesWidth3D);
    EXPECT_FALSE(s->MoreSameZOrder());
}

TEST_F(PieTest, LegendSymbolWithTheGradientInTheSliceColour) {
    auto* s = NewPie();
    s->Add(1, "", clRed);
    s->GetCircleGradient()->SetVisible(true);
    s->GetCircleGradient()->SetStartColor(clRed);
    Paint();
    PieCanvas->Log.clear();
    PieCanvas->Logging = true;
    s->DrawLegendShape(0, {10, 10, 30, 20});
    PieCanvas->Logging = false;
    // The gradient, then the outline with a clear brush.
    ASSERT_FALSE(PieCanvas->Log.empty());
    EXPECT_EQ(PieCanvas->Log.back(), "rect 10,10 30,20");
    EXPECT_EQ(Chart->Canvas()->Brush()->GetStyle(), bsClear);
}

}  // namespace
