// What bars draw, call by call: the thirteen shapes flat and in 3-D, vertical and horizontal,
// the gradient, the bevel and the tick lines over them; where marks go; which bar a click hits.
#include "BarTestSupport.h"

namespace {

using Log = std::vector<String>;
// The three channel bytes differ, so a test that compares colours also notices swapped channels.
constexpr TColor kBar = 0x3060C0;

// The kind and two corners, joined by single spaces. The tests compare whole strings, so this text
// has to match the canvas log character for character.
String Rect(const char* kind, int l, int t, int r, int b) { return String(kind) + " " + Pt(l, t) + " " + Pt(r, b); }

// Keeps the mark positions the series settles on, and those it started from.
struct Placed {
    TPoint ArrowFrom, ArrowTo, LeftTop;
    int Width, Height;
    // Copies the values because S::DrawMark changes the same position object through its
    // reference; a kept reference would show the final place in both lists.
    explicit Placed(const TSeriesMarkPosition& p)
        : ArrowFrom(p.ArrowFrom), ArrowTo(p.ArrowTo), LeftTop(p.LeftTop), Width(p.Width), Height(p.Height) {}
};
// Stands in for a series class S in NewBar and records each mark around the inherited drawing, so
// a test can check the shift that the series adds.
template <class S> class TMarkSpy : public S {
public:
    using S::S;
    std::vector<Placed> Before, After;
    // Both lists grow by one entry per drawn mark and are not emptied between paints. Their index
    // is the drawing order, not valueIndex, and a test that paints twice has to clear what it
    // reads again.
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override {
        Before.emplace_back(position);
        S::DrawMark(valueIndex, text, position);
        After.emplace_back(position);
    }
};

class BarCallTest : public BarTest {
protected:
    // One bar of 50 at the category 5 (or of -50 downwards), marks hidden.
    template <class S = TBarSeries> S* One(double value = 50) {
        auto* s = NewBar<S>();
        // A horizontal bar has its value on X and its category on Y, so the two arguments change
        // places.
        if constexpr (std::is_same_v<S, THorizBarSeries>) s->AddXY(value, 5);
        else s->AddXY(5, value);
        s->Marks()->Hide();
        s->SetSeriesColor(kBar);
        // A fixed thickness keeps the bar's size independent of the axis length and the number of
        // points.
        s->SetCustomBarSize(20);
        // With these ranges the horizontal bar of 50 ends halfway along the value axis and stands
        // in the middle of the categories. A vertical bar keeps the axes as they are.
        if constexpr (std::is_same_v<S, THorizBarSeries>) Chart->BottomAxis()->SetMinMax(0, 100);
        if constexpr (std::is_same_v<S, THorizBarSeries>) Chart->LeftAxis()->SetMinMax(0, 10);
        return s;
    }
    // The first call each style draws, its bar's rectangle known.
    void ExpectStyles(TCustomBarSeries* s, const std::vector<std::pair<TBarStyle, Log>>& cases, size_t calls) {
        // Compares only as many leading calls as a case expects, so later calls in the log do not
        // matter. The expected text comes from bounds taken before the loop, which therefore
        // relies on a change of style leaving the bounds as they were.
        for (const auto& [style, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "style " << GetEnumName(TBarStyleInfo, style));
            s->SetBarStyle(style);
            Paint();
            // Needs the smaller of the two counts: with calls 1 and a slant cube's two entries,
            // one logged call passes here, and the comparison below then fails and prints both
            // logs. A failed ASSERT leaves only this helper, not the calling test.
            ASSERT_GE(Canvas->Log.size(), std::min(calls, expected.size()));
            // The min keeps the end iterator within a log that is shorter than expected.
            EXPECT_EQ(Log(Canvas->Log.begin(), Canvas->Log.begin() + std::min(Canvas->Log.size(), expected.size())),
                      expected);
        }
    }
};

}  // namespace

TEST_F(BarCallTest, FlatShapesOfAVerticalBar) {
    auto* s = One();
    // The first paint lays the bar out; the bounds and MiddleZ read below depend on it.
    Paint();
    const TRect b = s->CalcBarBounds(0);
    const int L = b.Left, R = b.Right, T = b.Top, B = b.Bottom, mid = (L + R) / 2, c = (T + B) / 2, w = R - L;
    // An arrow's text ends with the bar's thickness, half of it in whole pixels and the middle
    // depth; a thickness of 19 gives 19 and 9.
    const String arrowSize = " " + IntToStr(w) + " " + IntToStr(w / 2) + " " + IntToStr(s->MiddleZ);
    ExpectStyles(s,
                 {{bsRectangle, {Rect("rect", L, T, R, B)}},
                  {bsCilinder, {Rect("rect", L, T, R, B)}},
                  {bsPyramid, {"polygon " + Pt(L, B) + " " + Pt(mid, T) + " " + Pt(R, B)}},
                  {bsCone, {"polygon " + Pt(L, B) + " " + Pt(mid, T) + " " + Pt(R, B)}},
                  {bsInvPyramid, {"polygon " + Pt(L, T) + " " + Pt(mid, B) + " " + Pt(R, T)}},
                  {bsInvCone, {"polygon " + Pt(L, T) + " " + Pt(mid, B) + " " + Pt(R, T)}},
                  {bsEllipse, {Rect("ellipse", L, T, R, B)}},
                  {bsArrow, {"arrow " + Pt(mid, B) + " " + Pt(mid, T) + arrowSize}},
                  {bsInvArrow, {"arrow " + Pt(mid, T) + " " + Pt(mid, B) + arrowSize}},
                  {bsSlantCube, {Rect("rect", L, T, R, B), "vline " + Pt(mid, T) + " " + Pt(mid, B)}},
                  {bsDiamond, {"polygon " + Pt(mid, T) + " " + Pt(R, c) + " " + Pt(mid, B) + " " + Pt(L, c)}}},
                 1);
    // OnGetBarStyle decides per point.
    s->OnGetBarStyle = [](TCustomBarSeries*, int, TBarStyle& style) { style = bsEllipse; };
    // The handler has to win over this rectangle. It is attached only after the table above, since
    // it would turn every style there into an ellipse.
    s->SetBarStyle(bsRectangle);
    Paint();
    // Compares the whole log, so this also shows that a single call is made and that nothing of
    // the rectangle is drawn.
    EXPECT_EQ(Canvas->Log, (Log{Rect("ellipse", L, T, R, B)}));
}

TEST_F(BarCallTest, FlatShapesOfAHorizontalBarAreTurned) {
    auto* s = One<THorizBarSeries>();
    Paint();
    const TRect b = s->CalcBarBounds(0);
    const int L = b.Left, R = b.Right, T = b.Top, B = b.Bottom, mid = (T + B) / 2, c = (L + R) / 2, h = B - T;
    // Growing rightwards from the origin, as thick as the bar.
    ASSERT_EQ(L, s->CalcXPosValue(0));
    ASSERT_EQ(R, s->CalcXPosValue(50));
    // The bounds span one pixel less than BarWidth: a bar size of 20 gives a difference of 19.
    ASSERT_EQ(B - T, s->BarWidth - 1);
    const String arrowSize = " " + IntToStr(h) + " " + IntToStr(h / 2) + " " + IntToStr(s->MiddleZ);
    // The value end is now R instead of T, so a pyramid has its base on the left edge and its apex
    // at (R, mid), and the slant cube's middle line is horizontal.
    ExpectStyles(s,
                 {{bsRectangle, {Rect("rect", L, T, R, B)}},
                  {bsPyramid, {"polygon " + Pt(L, T) + " " + Pt(R, mid) + " " + Pt(L, B)}},
                  {bsInvPyramid, {"polygon " + Pt(R, T) + " " + Pt(L, mid) + " " + Pt(R, B)}},
                  {bsEllipse, {Rect("ellipse", L, T, R, B)}},
                  {bsArrow, {"arrow " + Pt(L, mid) + " " + Pt(R, mid) + arrowSize}},
                  {bsInvArrow, {"arrow " + Pt(R, mid) + " " + Pt(L, mid) + arrowSize}},
                  {bsSlantCube, {Rect("rect", L, T, R, B), "hline " + Pt(L, mid) + " " + Pt(R, mid)}},
                  {bsDiamond, {"polygon " + Pt(L, mid) + " " + Pt(c, T) + " " + Pt(R, mid) + " " + Pt(c, B)}}},
                 1);
}

TEST_F(BarCallTest, SolidsOfEachStyleIn3D) {
    Chart->SetView3D(true);
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        // The cast gives both branches a common pointer type; the two series classes do not
        // convert to each other.
        TCustomBarSeries* s = horizontal ? static_cast<TCustomBarSeries*>(One<THorizBarSeries>()) : One();
        Paint();
        const TRect b = s->CalcBarBounds(0);
        const int L = b.Left, R = b.Right, T = b.Top, B = b.Bottom;
        const String z = " " + IntToStr(s->StartZ) + ".." + IntToStr(s->EndZ) + " dark";
        const String v = horizontal ? "h " : "v ";
        // The bar's own corners; a pyramid's apex at the value end (the top of vertical bars,
        // the right of horizontal ones), turned for the inverted shapes.
        const String upright = Pt(L, T) + " " + Pt(R, B), pointed = upright;
        // Swapping the coordinates along the value axis puts the apex at the origin. A vertical
        // bar with top 40 and bottom 90 is passed as 90 to 40 with left and right unchanged; a
        // horizontal one swaps left and right.
        const String turned = horizontal ? Pt(R, T) + " " + Pt(L, B) : Pt(L, B) + " " + Pt(R, T);
        const int mid = horizontal ? (T + B) / 2 : (L + R) / 2, c = horizontal ? (L + R) / 2 : (T + B) / 2;
        const String diamond = horizontal ? Pt(L, mid) + " " + Pt(c, T) + " " + Pt(R, mid) + " " + Pt(c, B)
                                          : Pt(mid, T) + " " + Pt(R, c) + " " + Pt(mid, B) + " " + Pt(L, c);
        // A slant cube goes through the same cylinder call with 4 sides instead of 16, and a bevel
        // style draws a plain cube.
        ExpectStyles(s,
                     {{bsRectangle, {"cube " + upright + z}},
                      {bsBevel, {"cube " + upright + z}},
                      {bsPyramid, {"pyramid " + v + pointed + z}},
                      {bsInvPyramid, {"pyramid " + v + turned + z}},
                      {bsCone, {"cone " + v + pointed + z + " 0"}},
                      {bsInvCone, {"cone " + v + turned + z + " 0"}},
                      {bsCilinder, {"cylinder " + v + Pt(L, T) + " " + Pt(R, B) + z + " sides 16"}},
                      {bsSlantCube, {"cylinder " + v + Pt(L, T) + " " + Pt(R, B) + z + " sides 4"}},
                      {bsEllipse, {Rect("ellipsez", L, T, R, B) + " " + IntToStr(s->MiddleZ)}},
                      {bsDiamond, {"polygonz " + diamond + " " + IntToStr(s->MiddleZ)}}},
                     1);
        // The slant cube was drawn earlier in the table, so this shows that its side count did not
        // stay in the global.
        EXPECT_EQ(TeeNumCylinderSides, 16);
        // Removes the series before the next orientation; otherwise its calls would come into the
        // log that the next round compares from the start.
        s->Free();
    }
}

TEST_F(BarCallTest, ASlantCubeOrAShadowGivesBackWhatItChangedWhenDrawingFails) {
    Chart->SetView3D(true);
    auto* s = One();
    s->SetBarStyle(bsSlantCube);
    s->GetShadow()->SetSize(4);
    s->GetBarPen()->SetColor(clRed);
    // One undisturbed paint first, so that the layout is ready when DrawValue is called on its own
    // below.
    Paint();
    Bars->ThrowInCylinder = true;
    EXPECT_THROW(s->DrawValue(0), Exception);
    // The side count is a global: left at 4, it would turn later cylinders into four-sided ones,
    // in other series as well. The pen and bar colours are checked because they too must come
    // through the exception unchanged.
    EXPECT_EQ(TeeNumCylinderSides, 16);
    EXPECT_EQ(s->GetBarPen()->GetColor(), clRed);
    EXPECT_EQ(s->NormalBarColor, kBar);
}

TEST_F(BarCallTest, GradientRunsFromItsStartToTheBarColour) {
    auto* s = One();
    s->SetBarStyle(bsRectGradient);
    // The picture is kept because this test reads pixels, not the log of calls.
    auto picture = Paint();
    const TRect b = s->CalcBarBounds(0);
    const int x = (b.Left + b.Right) / 2;
    auto pixel = [&](int y) { return picture->Canvas()->GetPixel(x, y); };
    // Inside the pen: the bar's colour (the gradient's end) at the top, its start at the bottom.
    EXPECT_EQ(pixel(b.Top + 1), kBar);
    EXPECT_EQ(pixel(b.Bottom - 2), clWhite);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), kBar);

    // Relative: each bar's end colour as far from the start as its value from the origin.
    s->AddXY(6, 100);
    s->GetGradient()->SetRelative(true);
    // CalcGradientColor runs here without a paint, so the colour that the gradient ends in is set
    // by hand first.
    s->NormalBarColor = kBar;
    s->CalcGradientColor(0);
    // Each channel of the bar colour is an odd distance from 255, for example 255 - 192 = 63, so
    // half of it is a tie at 31.5. The test has to round with RoundNearest on the signed
    // difference, as another rounding could be one off.
    auto half = [](int from, int to) { return from + RoundNearest((to - from) * 0.5); };
    EXPECT_EQ(s->GetGradient()->GetEndColor(), RGB(half(255, GetRValue(kBar)), half(255, GetGValue(kBar)),
                                                   half(255, GetBValue(kBar))));
    // The value 100 is the largest, so its share is 1 and it gets the full bar colour; the bar of
    // 50 above got half.
    s->CalcGradientColor(1);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), kBar);
    // From the smallest value when the origin is not used; all bars alike stay at the start.
    s->SetUseYOrigin(false);
    // The range is now 50 to 100, so the bar of 50 has a share of 0 and ends in the start colour.
    s->CalcGradientColor(0);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), clWhite);
    // Both values are 50 now, so the range is zero and there is nothing to divide by; the end
    // colour has to stay at the start.
    s->SetYValue(1, 50);
    s->CalcGradientColor(1);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), clWhite);
}

TEST_F(BarCallTest, BevelFramesTheBarInsideItsPen) {
    auto* s = One();
    s->SetBarStyle(bsBevel);
    s->SetBevelSize(3);
    s->GetBarPen()->SetWidth(2);
    Paint();
    const TRect b = s->CalcBarBounds(0);
    // The frame comes after the rectangle and is inset by the pen width of 2 on each side. The
    // bevel size of 3 is the last number, after the lighter and the darker colour.
    EXPECT_EQ(Canvas->Log,
              (Log{Rect("rect", b.Left, b.Top, b.Right, b.Bottom),
                   Rect("frame", b.Left + 2, b.Top + 2, b.Right - 2, b.Bottom - 2) + " #" +
                       Hex(ApplyBright(kBar, DarkerColorQuantity)) + " #" + Hex(ApplyDark(kBar, DarkColorQuantity)) +
                       " 3"}));
    // None on a freely turned 3-D view.
    Chart->SetView3D(true);
    Paint();
    // The one call left is the bar's cube.
    EXPECT_EQ(Canvas->Log.size(), 1u);
}

TEST_F(BarCallTest, TickLinesOnlyInsideTheBar) {
    Chart->SetAxisVisible(true);
    auto* s = One(45);
    s->GetTickLines()->Show();
    Paint();
    const TRect b = s->CalcBarBounds(0);
    const std::vector<int> ticks = Chart->LeftAxis()->Ticks();
    std::vector<int> inside;
    // Strict comparisons leave out a tick exactly on the top or bottom edge, where a line would
    // fall on the bar's own outline.
    for (int t : ticks)
        if (t > b.Top && t < b.Bottom) inside.push_back(t);
    // The ticks at the bar's ends and beyond it are left out.
    ASSERT_GE(inside.size(), 2u);
    // Makes sure that some ticks really are left out; otherwise the test would pass without trying
    // the limits.
    ASSERT_GT(ticks.size(), inside.size());
    Log expected{Rect("rect", b.Left, b.Top, b.Right, b.Bottom)};
    // The last number is the depth: 0 for this flat rectangle, MiddleZ for the arrow below.
    for (int t : inside) expected.push_back("hline3d " + Pt(b.Left, t) + " " + Pt(b.Right, t) + " 0");
    EXPECT_EQ(Canvas->Log, expected);
    // An arrow's lines are inset by a quarter of its width, at its middle depth; a pyramid
    // has none.
    s->SetBarStyle(bsArrow);
    Paint();
    // Whole pixels: a width of 22 gives an inset of 5 on both sides.
    const int q = (b.Right - b.Left) / 4;
    // Stops before the loop indexes past a short log. Entry 0 is the arrow itself, so tick k is at
    // k + 1.
    ASSERT_EQ(Canvas->Log.size(), inside.size() + 1);
    for (size_t k = 0; k < inside.size(); ++k)
        EXPECT_EQ(Canvas->Log[k + 1], "hline3d " + Pt(b.Left + q, inside[k]) + " " + Pt(b.Right - q, inside[k]) + " " +
                                          IntToStr(s->MiddleZ));
    s->SetBarStyle(bsPyramid);
    Paint();
    EXPECT_EQ(Canvas->Log.size(), 1u);
}

TEST_F(BarCallTest, TickLinesIn3DRunAlongTheFaceThatShows) {
    Chart->SetAxisVisible(true);
    Chart->SetView3D(true);
    Chart->GetView3DOptions()->SetOrthogonal(true);
    // The orthogonal view looks from the right and above: the right face of a vertical bar,
    // the top face of a horizontal one.
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        TCustomBarSeries* s = horizontal ? static_cast<TCustomBarSeries*>(One<THorizBarSeries>(45)) : One(45);
        s->GetTickLines()->Show();
        Paint();
        const TRect b = s->CalcBarBounds(0);
        const String z = IntToStr(s->StartZ) + ".." + IntToStr(s->EndZ);
        Log expected{"cube " + Pt(b.Left, b.Top) + " " + Pt(b.Right, b.Bottom) + " " + z + " dark"};
        TChartAxis* axis = horizontal ? Chart->BottomAxis() : Chart->LeftAxis();
        // The limits along the value axis. Pixel Y grows downwards, so the lower limit of a
        // vertical bar is its top.
        const int lo = horizontal ? b.Left : b.Top, hi = horizontal ? b.Right : b.Bottom;
        for (int t : axis->Ticks()) {
            // Each tick kept here gives two calls in this order: a line across the front face at
            // StartZ, then one along the depth from StartZ to EndZ on the side face.
            if (t <= lo || t >= hi) continue;
            if (horizontal) {
                expected.push_back("vline3d " + Pt(t, b.Top) + " " + Pt(t, b.Bottom) + " " + IntToStr(s->StartZ));
                expected.push_back("zline " + Pt(t, b.Top) + " " + z);
            } else {
                expected.push_back("hline3d " + Pt(b.Left, t) + " " + Pt(b.Right, t) + " " + IntToStr(s->StartZ));
                expected.push_back("zline " + Pt(b.Right, t) + " " + z);
            }
        }
        // The cube and two calls for each of at least two ticks: 1 + 2 * 2 = 5.
        ASSERT_GE(expected.size(), 5u);
        EXPECT_EQ(Canvas->Log, expected);
        s->Free();
    }
}

TEST_F(BarCallTest, MarksStandBeyondTheBarsEnd) {
    Chart->LeftAxis()->SetMinMax(-100, 100);
    auto* s = NewBar<TMarkSpy<TBarSeries>>();
    s->AddXY(3, 50);
    s->AddXY(7, -50);
    s->SetCustomBarSize(20);
    Paint();
    ASSERT_EQ(s->After.size(), 2u);
    TMarksCallout* callout = s->Marks()->GetCallout();
    // The whole way from the bar's end to the mark; a length of 10 and a distance of 2 would give
    // 12. The arrow's start moves by the distance alone.
    const int up = callout->GetLength() + callout->GetDistance(), distance = callout->GetDistance();
    // Above the bar that grows upwards: the arrow from just above its top, centred across it.
    const Placed &b0 = s->Before[0], &a0 = s->After[0];
    // The 10 here and below is half the custom size of 20, which brings the mark from the bar's
    // left edge to its middle.
    EXPECT_EQ(Pt(a0.ArrowFrom), Pt(s->CalcXPos(0) + 10, s->CalcYPos(0) - distance));
    EXPECT_EQ(Pt(a0.ArrowTo), Pt(b0.ArrowTo.X + 10, b0.ArrowTo.Y - up));
    EXPECT_EQ(Pt(a0.LeftTop), Pt(b0.LeftTop.X + 10, b0.LeftTop.Y - up));
    // Below the one that grows downwards, by its own height more.
    const Placed &b1 = s->Before[1], &a1 = s->After[1];
    EXPECT_EQ(Pt(a1.ArrowFrom), Pt(s->CalcXPos(1) + 10, s->CalcYPos(1) + distance));
    // The mark hangs below the bar, so its own height is added to the way: 12 and a height of 15
    // would give 27.
    EXPECT_EQ(Pt(a1.ArrowTo), Pt(b1.ArrowTo.X + 10, b1.ArrowTo.Y + up + a1.Height));
    EXPECT_EQ(Pt(a1.LeftTop), Pt(b1.LeftTop.X + 10, b1.LeftTop.Y + up + a1.Height));
}

TEST_F(BarCallTest, OverlappingMarksMoveApartUnlessToldNotTo) {
    auto* s = NewBar<TMarkSpy<TBarSeries>>();
    s->AddXY(5, 50);
    // Only a tenth of a category away and equally high, so the two marks would cover each other.
    s->AddXY(5.1, 50);
    Paint();
    ASSERT_EQ(s->After.size(), 2u);
    const int moved = s->After[1].LeftTop.Y;
    s->SetAutoMarkPosition(false);
    // The spy appends, so without this After[1] would still be the mark of the first paint.
    s->After.clear();
    Paint();
    EXPECT_NE(s->After[1].LeftTop.Y, moved);
    // Bars of equal value have their marks at the same height once nothing moves them.
    EXPECT_EQ(s->After[1].LeftTop.Y, s->After[0].LeftTop.Y);
}

TEST_F(BarCallTest, HorizontalMarksStandBesideTheBarsEnd) {
    Chart->BottomAxis()->SetMinMax(-100, 100);
    auto* s = NewBar<TMarkSpy<THorizBarSeries>>();
    s->AddXY(50, 3);
    s->AddXY(-50, 7);
    s->SetCustomBarHeight(20);
    Paint();
    ASSERT_EQ(s->After.size(), 2u);
    TMarksCallout* callout = s->Marks()->GetCallout();
    const int out = callout->GetLength() + callout->GetDistance(), distance = callout->GetDistance();
    const Placed &b0 = s->Before[0], &a0 = s->After[0];
    EXPECT_EQ(Pt(a0.ArrowFrom), Pt(b0.ArrowFrom.X + distance, b0.ArrowFrom.Y + 10));
    EXPECT_EQ(Pt(a0.ArrowTo), Pt(b0.ArrowTo.X + out, b0.ArrowTo.Y + 10));
    // The corner also moves by half the mark's own size: a width of 30, a height of 14 and a way
    // of 12 would give 27 to the right and 17 down.
    EXPECT_EQ(Pt(a0.LeftTop), Pt(b0.LeftTop.X + a0.Width / 2 + out, b0.LeftTop.Y + a0.Height / 2 + 10));
    // Left of a bar that grows leftwards, by its own width more.
    const Placed &b1 = s->Before[1], &a1 = s->After[1];
    EXPECT_EQ(Pt(a1.ArrowFrom), Pt(b1.ArrowFrom.X - distance, b1.ArrowFrom.Y + 10));
    EXPECT_EQ(Pt(a1.ArrowTo), Pt(b1.ArrowTo.X - out - a1.Width, b1.ArrowTo.Y + 10));
}

TEST_F(BarCallTest, HitsFollowTheShape) {
    // Whether a click hits at the centre, at a corner by the value end and at a corner by the
    // origin. In the table the pointed shapes miss at their apex end, while the arrow and the
    // diamond are hit at both corners, outside what they draw.
    struct Case {
        TBarStyle Style;
        bool Centre, TopCorner, BottomCorner;
    };
    // Flat and 3-D alike; beside the bar nothing hits.
    const Case cases[] = {
        {bsRectangle, true, true, true}, {bsPyramid, true, false, true},  {bsCone, true, false, true},
        {bsInvPyramid, true, true, false}, {bsInvCone, true, true, false}, {bsEllipse, true, false, false},
        {bsArrow, true, true, true},     {bsDiamond, true, true, true},   {bsCilinder, true, true, true},
    };
    for (bool view3D : {false, true}) {
        Chart->SetView3D(view3D);
        for (bool horizontal : {false, true}) {
            TCustomBarSeries* s = horizontal ? static_cast<TCustomBarSeries*>(One<THorizBarSeries>()) : One();
            Paint();
            const TRect b = s->CalcBarBounds(0);
            TCanvas3D* canvas = Chart->Canvas();
            // Clicked takes screen pixels, so in 3-D a point of the bar is first projected at the
            // depth of its front face.
            auto at = [&](int x, int y) { return view3D ? canvas->Calculate3DPosition(x, y, s->StartZ) : TPoint{x, y}; };
            const TPoint centre = at((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
            // Near the value end (top, right) and near the origin (bottom, left), at one side.
            const TPoint tip = horizontal ? at(b.Right - 2, b.Top + 1) : at(b.Left + 1, b.Top + 2);
            const TPoint base = horizontal ? at(b.Left + 2, b.Top + 1) : at(b.Left + 1, b.Bottom - 2);
            const TPoint beside = horizontal ? at((b.Left + b.Right) / 2, b.Bottom + 6) : at(b.Right + 6, (b.Top + b.Bottom) / 2);
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << (view3D ? "3-D " : "flat ") << (horizontal ? "horizontal " : "vertical ")
                                                << GetEnumName(TBarStyleInfo, c.Style));
                // No paint follows: the hit test has to use the new style with the layout of the
                // paint above.
                s->SetBarStyle(c.Style);
                // The series has a single bar, so a hit returns its index 0 and a miss -1.
                EXPECT_EQ(s->Clicked(centre), c.Centre ? 0 : -1);
                EXPECT_EQ(s->Clicked(tip), c.TopCorner ? 0 : -1);
                EXPECT_EQ(s->Clicked(base), c.BottomCorner ? 0 : -1);
                EXPECT_EQ(s->Clicked(beside), -1);
            }
            s->Free();
        }
    }
}

TEST_F(BarCallTest, TouchingBarsShareTheirEdges) {
    auto* s = NewBar({30, 60, 90});
    // The bars fill their categories completely, so neighbours touch.
    s->SetBarWidthPercent(100);
    Paint();
    const TRect r0 = s->CalcBarBounds(0), r1 = s->CalcBarBounds(1), r2 = s->CalcBarBounds(2);
    // A one-pixel pen: each bar ends one pixel into the next, so their frames coincide.
    EXPECT_EQ(r0.Right, r1.Left + 1);
    EXPECT_EQ(r1.Right, r2.Left + 1);
    // The last bar has no neighbour to reach to, so its own width counts: a left edge at 100 and a
    // BarWidth of 40 give 141.
    EXPECT_EQ(r2.Right, r2.Left + s->BarWidth + 1);
    // Reversed: each bar reaches to the one before it.
    Chart->BottomAxis()->SetInverted(true);
    // Paints again before reading the bounds, so that they follow the inverted axis.
    Paint();
    // On the inverted axis bar 0 stands to the right of bar 1, and the edge is exactly its left
    // one, without the extra pixel.
    EXPECT_EQ(s->CalcBarBounds(1).Right, s->CalcXPos(0));
    // Bar 0 is now the rightmost, so it is the one that falls back on its own width.
    EXPECT_EQ(s->CalcBarBounds(0).Right, s->CalcXPos(0) + s->BarWidth + 1);
}
