// What bars draw, call by call: the thirteen shapes flat and in 3-D, vertical and horizontal,
// the gradient, the bevel and the tick lines over them; where marks go; which bar a click hits.
#include "BarTestSupport.h"

namespace {

using Log = std::vector<String>;
constexpr TColor kBar = 0x3060C0;

String Rect(const char* kind, int l, int t, int r, int b) { return String(kind) + " " + Pt(l, t) + " " + Pt(r, b); }

// Keeps the mark positions the series settles on, and those it started from.
template <class S> class TMarkSpy : public S {
public:
    using S::S;
    std::vector<TSeriesMarkPosition> Before, After;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override {
        TSeriesMarkPosition before;
        before.Assign(&position);
        Before.push_back(before);
        S::DrawMark(valueIndex, text, position);
        TSeriesMarkPosition after;
        after.Assign(&position);
        After.push_back(after);
    }
};

class BarCallTest : public BarTest {
protected:
    // One bar of 50 at the category 5 (or of -50 downwards), marks hidden.
    template <class S = TBarSeries> S* One(double value = 50) {
        auto* s = NewBar<S>();
        if constexpr (std::is_same_v<S, THorizBarSeries>) s->AddXY(value, 5);
        else s->AddXY(5, value);
        s->Marks()->Hide();
        s->SetSeriesColor(kBar);
        s->SetCustomBarSize(20);
        if constexpr (std::is_same_v<S, THorizBarSeries>) Chart->BottomAxis()->SetMinMax(0, 100);
        if constexpr (std::is_same_v<S, THorizBarSeries>) Chart->LeftAxis()->SetMinMax(0, 10);
        return s;
    }
    // The first call each style draws, its bar's rectangle known.
    void ExpectStyles(TCustomBarSeries* s, const std::vector<std::pair<TBarStyle, Log>>& cases, size_t calls) {
        for (const auto& [style, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "style " << GetEnumName(TBarStyleInfo, style));
            s->SetBarStyle(style);
            Paint();
            ASSERT_GE(Canvas->Log.size(), std::min(calls, expected.size()));
            EXPECT_EQ(Log(Canvas->Log.begin(), Canvas->Log.begin() + std::min(Canvas->Log.size(), expected.size())),
                      expected);
        }
    }
};

}  // namespace

TEST_F(BarCallTest, FlatShapesOfAVerticalBar) {
    auto* s = One();
    Paint();
    const TRect b = s->CalcBarBounds(0);
    const int L = b.Left, R = b.Right, T = b.Top, B = b.Bottom, mid = (L + R) / 2, c = (T + B) / 2, w = R - L;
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
    s->SetBarStyle(bsRectangle);
    Paint();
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
    ASSERT_EQ(B - T, s->BarWidth - 1);
    const String arrowSize = " " + IntToStr(h) + " " + IntToStr(h / 2) + " " + IntToStr(s->MiddleZ);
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
        TCustomBarSeries* s = horizontal ? static_cast<TCustomBarSeries*>(One<THorizBarSeries>()) : One();
        Paint();
        const TRect b = s->CalcBarBounds(0);
        const int L = b.Left, R = b.Right, T = b.Top, B = b.Bottom;
        const String z = " " + IntToStr(s->StartZ) + ".." + IntToStr(s->EndZ) + " dark";
        const String v = horizontal ? "h " : "v ";
        // The bar's own corners; a pyramid's apex at the value end (the top of vertical bars,
        // the right of horizontal ones), turned for the inverted shapes.
        const String upright = Pt(L, T) + " " + Pt(R, B), pointed = upright;
        const String turned = horizontal ? Pt(R, T) + " " + Pt(L, B) : Pt(L, B) + " " + Pt(R, T);
        const int mid = horizontal ? (T + B) / 2 : (L + R) / 2, c = horizontal ? (L + R) / 2 : (T + B) / 2;
        const String diamond = horizontal ? Pt(L, mid) + " " + Pt(c, T) + " " + Pt(R, mid) + " " + Pt(c, B)
                                          : Pt(mid, T) + " " + Pt(R, c) + " " + Pt(mid, B) + " " + Pt(L, c);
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
        EXPECT_EQ(TeeNumCylinderSides, 16);
        s->Free();
    }
}

TEST_F(BarCallTest, ASlantCubeOrAShadowGivesBackWhatItChangedWhenDrawingFails) {
    Chart->SetView3D(true);
    auto* s = One();
    s->SetBarStyle(bsSlantCube);
    s->GetShadow()->SetSize(4);
    s->GetBarPen()->SetColor(clRed);
    Paint();
    Bars->ThrowInCylinder = true;
    EXPECT_THROW(s->DrawValue(0), Exception);
    EXPECT_EQ(TeeNumCylinderSides, 16);
    EXPECT_EQ(s->GetBarPen()->GetColor(), clRed);
    EXPECT_EQ(s->NormalBarColor, kBar);
}

TEST_F(BarCallTest, GradientRunsFromItsStartToTheBarColour) {
    auto* s = One();
    s->SetBarStyle(bsRectGradient);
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
    s->NormalBarColor = kBar;
    s->CalcGradientColor(0);
    auto half = [](int from, int to) { return from + RoundNearest((to - from) * 0.5); };
    EXPECT_EQ(s->GetGradient()->GetEndColor(), RGB(half(255, GetRValue(kBar)), half(255, GetGValue(kBar)),
                                                   half(255, GetBValue(kBar))));
    s->CalcGradientColor(1);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), kBar);
    // From the smallest value when the origin is not used; all bars alike stay at the start.
    s->SetUseYOrigin(false);
    s->CalcGradientColor(0);
    EXPECT_EQ(s->GetGradient()->GetEndColor(), clWhite);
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
    EXPECT_EQ(Canvas->Log,
              (Log{Rect("rect", b.Left, b.Top, b.Right, b.Bottom),
                   Rect("frame", b.Left + 2, b.Top + 2, b.Right - 2, b.Bottom - 2) + " #" +
                       Hex(ApplyBright(kBar, DarkerColorQuantity)) + " #" + Hex(ApplyDark(kBar, DarkColorQuantity)) +
                       " 3"}));
    // None on a freely turned 3-D view.
    Chart->SetView3D(true);
    Paint();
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
    for (int t : ticks)
        if (t > b.Top && t < b.Bottom) inside.push_back(t);
    // The ticks at the bar's ends and beyond it are left out.
    ASSERT_GE(inside.size(), 2u);
    ASSERT_GT(ticks.size(), inside.size());
    Log expected{Rect("rect", b.Left, b.Top, b.Right, b.Bottom)};
    for (int t : inside) expected.push_back("hline3d " + Pt(b.Left, t) + " " + Pt(b.Right, t) + " 0");
    EXPECT_EQ(Canvas->Log, expected);
    // An arrow's lines are inset by a quarter of its width, at its middle depth; a pyramid
    // has none.
    s->SetBarStyle(bsArrow);
    Paint();
    const int q = (b.Right - b.Left) / 4;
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
        const int lo = horizontal ? b.Left : b.Top, hi = horizontal ? b.Right : b.Bottom;
        for (int t : axis->Ticks()) {
            if (t <= lo || t >= hi) continue;
            if (horizontal) {
                expected.push_back("vline3d " + Pt(t, b.Top) + " " + Pt(t, b.Bottom) + " " + IntToStr(s->StartZ));
                expected.push_back("zline " + Pt(t, b.Top) + " " + z);
            } else {
                expected.push_back("hline3d " + Pt(b.Left, t) + " " + Pt(b.Right, t) + " " + IntToStr(s->StartZ));
                expected.push_back("zline " + Pt(b.Right, t) + " " + z);
            }
        }
        ASSERT_GE(expected.size(), 5u);
        EXPECT_EQ(Canvas->Log, expected);
        s->Free();
    }
}
