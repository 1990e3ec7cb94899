// The five series types: what their constructors set, what Assign carries between them, the
// area's stacking view and groups, horizontal marks, the gallery styles and the hatch cycle.
#include "Series2DTestSupport.h"
#include "Sources/Teeconst.h"

namespace {

// Sets up series, changes or copies them, and reads the outcome back through their getters,
// painting first where an origin or a depth slot depends on the layout. The constructor test
// builds series outside any chart. The LineTest cases that use NewSeries work with several series
// in one shared chart, so a stacking change made on one can reach the others, and the order of
// creation, change and check matters. The last test reads the canvas log instead of pixels.
struct Defaults {
    // Made and the expected rows fill this struct by position. The five flags share one type, so a
    // swapped pair would still compile and compare the wrong settings.
    bool Connect, Pointer, Area, Clickable, Horizontal;
    TChartListOrder XOrder, YOrder;
};

// Builds an S with no owner, copies its settings out and frees it on return. Horizontal is
// derived: a series is horizontal when its mandatory values are not the Y values.
template <class S> Defaults Made(LineTest*) {
    TOwnedPtr<S> s(new S(nullptr));
    return {s->ConnectPoints, s->GetPointer()->GetVisible(), s->GetDrawArea(), s->GetClickableLine(),
            !s->MandatoryIsY(), s->XValues()->GetOrder(), s->YValues()->GetOrder()};
}

// The Got column is filled while the table is built, so all five series are already gone when the
// first comparison runs. In the expected rows the horizontal types differ from their vertical
// partners in two ways: the flag, and the ascending order, which moves from X to Y.
TEST_F(LineTest, ConstructorsSetTheirTypesDefaults) {
    struct Case {
        const char* Name;
        Defaults Got;
        Defaults Want;
    } cases[] = {
        {"line", Made<TLineSeries>(this), {true, false, false, true, false, loAscending, loNone}},
        {"horizontal line", Made<THorizLineSeries>(this), {true, false, false, true, true, loNone, loAscending}},
        {"point", Made<TPointSeries>(this), {false, true, false, false, false, loAscending, loNone}},
        {"area", Made<TAreaSeries>(this), {true, false, true, true, false, loAscending, loNone}},
        {"horizontal area", Made<THorizAreaSeries>(this), {true, false, true, true, true, loNone, loAscending}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Got.Connect, c.Want.Connect);
        EXPECT_EQ(c.Got.Pointer, c.Want.Pointer);
        EXPECT_EQ(c.Got.Area, c.Want.Area);
        EXPECT_EQ(c.Got.Clickable, c.Want.Clickable);
        EXPECT_EQ(c.Got.Horizontal, c.Want.Horizontal);
        EXPECT_EQ(c.Got.XOrder, c.Want.XOrder);
        EXPECT_EQ(c.Got.YOrder, c.Want.YOrder);
    }
    // Settings the table has no column for. These series have no owner either, so the owning
    // pointers free them.
    TOwnedPtr<TLineSeries> line(new TLineSeries(nullptr));
    EXPECT_TRUE(line->DrawBeyondEnd);
    EXPECT_FALSE(line->SingleFunctionResult);
    TOwnedPtr<THorizLineSeries> hline(new THorizLineSeries(nullptr));
    EXPECT_FALSE(hline->ClipToAxis);
    TOwnedPtr<THorizAreaSeries> harea(new THorizAreaSeries(nullptr));
    EXPECT_EQ(harea->GetGradient()->GetDirection(), gdRightLeft);
    EXPECT_EQ(harea->NumSampleValues(), 10);
    TOwnedPtr<TPointSeries> points(new TPointSeries(nullptr));
    EXPECT_EQ(points->Marks()->GetCallout()->GetLength(), 0);
    EXPECT_EQ(points->GetEditorClass(), "TSeriesPointerEditor");
    // The temporary area lives until the comparison has been evaluated, so its class name is read
    // while the series still exists.
    EXPECT_EQ(TOwnedPtr<TAreaSeries>(new TAreaSeries(nullptr))->GetEditorClass(), "TAreaSeriesEditor");
    EXPECT_EQ(line->GetEditorClass(), "TCustomSeriesEditor");
    TOwnedPtr<TFastLineSeries> fast(new TFastLineSeries(nullptr));
    // A fast line and a line start from different null treatments, so a default moved into shared
    // code would break one of these two checks.
    EXPECT_EQ(fast->GetTreatNulls(), tnIgnore);
    EXPECT_EQ(line->GetTreatNulls(), tnDontPaint);
}

// Runs Assign in several directions over the same objects, so the order counts: line first takes
// everything from source and is then overwritten from points. The values set on source differ from
// a new line's defaults, otherwise a copy that did nothing could pass.
TEST_F(LineTest, AssignAcrossTheTypes) {
    auto* source = NewSeries<TLineSeries>();
    source->GetPointer()->Show();
    source->SetStairs(true);
    source->SetLineHeight(4);
    source->AddXY(1, 2);
    // Line from line: the pointer comes along; from a point series: hidden again.
    auto* line = NewSeries<TLineSeries>();
    line->Assign(source);
    EXPECT_TRUE(line->GetPointer()->GetVisible());
    EXPECT_TRUE(line->GetStairs());
    EXPECT_EQ(line->GetLineHeight(), 4);
    // The data travels with the settings: the one point of source arrives too.
    EXPECT_EQ(line->Count(), 1);
    auto* points = NewSeries<TPointSeries>();
    line->Assign(points);
    EXPECT_FALSE(line->GetPointer()->GetVisible());
    // The point series has ConnectPoints off, so this fails if Assign copies that flag into a
    // line.
    EXPECT_TRUE(line->ConnectPoints);
    EXPECT_FALSE(line->GetDrawArea());
    // A point series stays a point series whatever it copies.
    points->Assign(source);
    EXPECT_TRUE(points->GetPointer()->GetVisible());
    // source has both this flag and the clickable line on, so these two checks show that the point
    // series put its own values back. The pointer check above cannot show it, as source's pointer
    // is visible as well.
    EXPECT_FALSE(points->ConnectPoints);
    EXPECT_FALSE(points->GetClickableLine());
    // An area keeps drawing its area; its own settings travel only between related classes.
    auto* area = NewSeries<TAreaSeries>();
    // All three values differ from what a new area holds, so finding them in the horizontal area
    // proves they were copied.
    area->SetYOrigin(5);
    area->SetUseYOrigin(true);
    area->SetStackGroup(2);
    auto* horizontal = NewSeries<THorizAreaSeries>();
    horizontal->Assign(area);
    EXPECT_EQ(horizontal->GetYOrigin(), 5);
    EXPECT_TRUE(horizontal->GetUseYOrigin());
    EXPECT_EQ(horizontal->GetStackGroup(), 2);
    auto* fromLine = NewSeries<TAreaSeries>();
    fromLine->Assign(source);
    EXPECT_TRUE(fromLine->GetDrawArea());
    EXPECT_TRUE(fromLine->ConnectPoints);
    EXPECT_FALSE(fromLine->GetPointer()->GetVisible());
    // A plain line has no Y origin to hand over, so the area keeps its initial 0.
    EXPECT_EQ(fromLine->GetYOrigin(), 0);
    // Events stay behind.
    source->OnClickPointer = [](TCustomSeries*, int, int, int) {};
    auto* copy = NewSeries<TLineSeries>();
    copy->Assign(source);
    EXPECT_FALSE(copy->OnClickPointer);
}

// Writes on one area and reads on the other, which shows that the setting spreads through the
// chart and that both properties read the same state. Overlap has no counterpart among the area
// modes, so it reads as maNone.
TEST_F(LineTest, MultiAreaIsAViewOfStacked) {
    auto* a = NewSeries<TAreaSeries>();
    auto* b = NewSeries<TAreaSeries>();
    struct Case {
        TMultiArea Multi;
        TCustomSeriesStack Stacked;
    } cases[] = {{maStacked, cssStack}, {maStacked100, cssStack100}, {maNone, cssNone}};
    for (const Case& c : cases) {
        a->SetMultiArea(c.Multi);
        EXPECT_EQ(a->GetStacked(), c.Stacked);
        EXPECT_EQ(b->GetMultiArea(), c.Multi);
    }
    a->SetStacked(cssOverlap);
    EXPECT_EQ(a->GetMultiArea(), maNone);
    // Setting the current reading does nothing, not even a repaint.
    const int before = Lines->Invalidations;
    a->SetMultiArea(maNone);
    // The early exit matters here: writing maNone through would turn the overlap into cssNone and
    // lose it.
    EXPECT_EQ(a->GetStacked(), cssOverlap);
    EXPECT_EQ(Lines->Invalidations, before);
}

// Four areas with the value 10 at the same X, two in each group. Within a group the second stands
// on the first, so the origins are 0, 10, 0, 10. If groups were ignored, c would start at 20 and d
// at 30.
TEST_F(LineTest, StackGroupsStackApartInSlotsOfTheirOwn) {
    Chart->SetView3D(true);
    auto* a = NewSeries<TAreaSeries>();
    auto* b = NewSeries<TAreaSeries>();
    auto* c = NewSeries<TAreaSeries>();
    auto* d = NewSeries<TAreaSeries>();
    c->SetStackGroup(1);
    d->SetStackGroup(1);
    for (auto* s : {a, b, c, d}) s->AddXY(1, 10);
    // One call is enough for both groups: the mode spreads to c and d too, and the group only
    // decides who stands on whom.
    a->SetMultiArea(maStacked);
    // The depth slots compared below are assigned during painting.
    Paint();
    EXPECT_EQ(b->PointOrigin(0, false), 10);
    EXPECT_EQ(c->PointOrigin(0, false), 0);
    EXPECT_EQ(d->PointOrigin(0, false), 10);
    EXPECT_EQ(a->StartZ, b->StartZ);
    EXPECT_EQ(c->StartZ, d->StartZ);
    EXPECT_NE(a->StartZ, c->StartZ);
    // Stacked areas are drawn in the axis' direction.
    EXPECT_TRUE(a->DrawSeriesForward(0));
    // Inverting the axis turns the drawing order round without any repaint in between.
    Chart->LeftAxis()->SetInverted(true);
    EXPECT_FALSE(a->DrawSeriesForward(0));
}

// The points span 20 to 40. An origin of 90 lifts only the maximum and one of -5 lowers only the
// minimum, so the range grows to take in the origin and never shrinks. While no origin is in use,
// the area starts at the end of the axis.
TEST_F(LineTest, YOriginMovesTheOriginAndWidensTheRange) {
    auto* s = NewSeries<TAreaSeries>();
    s->AddXY(1, 20);
    s->AddXY(2, 40);
    Paint();
    EXPECT_EQ(s->GetOriginPos(0), Chart->LeftAxis()->EndPixel);
    s->SetYOrigin(90);
    s->SetUseYOrigin(true);
    // No Paint runs after the change, so the new origin has to take effect at once.
    EXPECT_EQ(s->GetOriginPos(0), s->CalcYPosValue(90));
    EXPECT_EQ(s->MaxYValue(), 90);
    EXPECT_EQ(s->MinYValue(), 20);
    s->SetYOrigin(-5);
    EXPECT_EQ(s->MinYValue(), -5);
    EXPECT_EQ(s->MaxYValue(), 40);
}

// Hands DrawMark a made-up position and checks how it is moved. Length 6 plus distance 2 gives the
// shift of 8, and half the mark's 40 by 10 size gives the 20 and the 5. For a line mark on the
// right, the left edge goes from 100 to 100 + 20 + 8 = 128, and the arrow starts 2 further out.
TEST_F(LineTest, HorizontalMarksStandBesideThePoints) {
    auto* line = NewSeries<THorizLineSeries>();
    auto* area = NewSeries<THorizAreaSeries>();
    line->Marks()->GetCallout()->SetLength(6);
    line->Marks()->GetCallout()->SetDistance(2);
    area->Marks()->GetCallout()->SetLength(6);
    area->Marks()->GetCallout()->SetDistance(2);
    line->AddXY(5, 50);
    area->AddXY(5, 50);
    Paint();
    // The cases are placed relative to the line's origin, since the side is chosen by comparing
    // the arrow's X with it.
    const int origin = line->GetOriginPos(0);
    struct Case {
        const char* Name;
        TCustomSeries* Series;
        // ArrowX is the input; the fields after it are the expected results.
        int ArrowX;
        int LeftX, ArrowToX, FromX, LeftY, FromY;
    } cases[] = {
        // Right of the origin: to the right.
        {"line right", line, origin + 100, 100 + 20 + 8, 200 + 8, origin + 100 + 2, 50 + 5, 70},
        // Left of it: to the left, by the length and the mark's width.
        {"line left", line, origin - 10, 100 + 20 - 8 - 40, 200 - 8 - 40, origin - 10 - 2, 50 + 5, 70},
        // An area's marks always go right, centred on the arrow's end.
        {"area", area, origin - 10, 100 + 20 + 8, 200 + 8, origin - 10 + 2, 300 - 5, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // DrawMark changes the position in place, so each case starts from a new one.
        TSeriesMarkPosition p;
        p.Width = 40;
        p.Height = 10;
        p.LeftTop = {100, 50};
        p.ArrowTo = {200, 300};
        p.ArrowFrom = {c.ArrowX, 70};
        c.Series->Marks()->SetVisible(true);
        c.Series->DrawMark(0, "m", p);
        EXPECT_EQ(p.LeftTop.X, c.LeftX);
        EXPECT_EQ(p.ArrowTo.X, c.ArrowToX);
        EXPECT_EQ(p.ArrowFrom.X, c.FromX);
        EXPECT_EQ(p.LeftTop.Y, c.LeftY);
        EXPECT_EQ(p.ArrowFrom.Y, c.FromY);
    }
}

// Checks the captions in order, then what each entry does. Every check list leaves out "Normal",
// so check i belongs to entry i + 1: for a line, check 0 is "Stairs", entry 1. Adding or moving an
// entry means changing the caption list and the check list together.
TEST_F(LineTest, EverySubGalleryEntry) {
    auto captions = [](TChartSeries* s) {
        std::vector<String> v;
        s->CreateSubGallery([&](const String& caption) { v.push_back(caption); });
        return v;
    };
    using V = std::vector<String>;
    EXPECT_EQ(captions(NewSeries<TLineSeries>()),
              (V{"Normal", "Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border", "Outline"}));
    EXPECT_EQ(captions(NewSeries<TPointSeries>()),
              (V{"Normal", "Colors", "Marks", "Hollow", "No Border", "Gradient", "Point 2D", "Triangle", "Star", "Circle",
                 "Down Tri.", "Cross", "Diamond", "Hexagon"}));
    EXPECT_EQ(captions(NewSeries<TAreaSeries>()),
              (V{"Normal", "Stairs", "Marks", "Colors", "Hollow", "No Lines", "Stack", "Stack 100%", "Points", "Gradient"}));
    EXPECT_EQ(captions(NewSeries<TFastLineSeries>()), (V{"Normal", "Marks", "Dotted", "Stairs"}));

    // Each entry applied to a fresh preview series.
    using Check = std::function<bool(TChartSeries*)>;
    // These helpers cast without testing the type, so each may be used only in the list of its own
    // series type.
    auto line = [](TChartSeries* s) { return static_cast<TLineSeries*>(s); };
    auto point = [](TChartSeries* s) { return static_cast<TPointSeries*>(s)->GetPointer(); };
    auto area = [](TChartSeries* s) { return static_cast<TAreaSeries*>(s); };
    const std::vector<Check> lineChecks{
        [&](auto* s) { return line(s)->GetStairs(); },
        [&](auto* s) { return line(s)->GetPointer()->GetVisible(); },
        [&](auto* s) { return line(s)->GetLineHeight() == 5; },
        [&](auto* s) { return line(s)->GetLineBrush() == bsClear; },
        [&](auto* s) { return s->GetColorEachPoint(); },
        [&](auto* s) { return s->Marks()->GetVisible(); },
        [&](auto* s) { return !line(s)->GetLinePen()->GetVisible(); },
        [&](auto* s) { return line(s)->GetOutLine()->GetVisible(); }};
    const std::vector<Check> pointChecks{
        [&](auto* s) { return s->GetColorEachPoint() && point(s)->GetColor() == clDefault; },
        [&](auto* s) { return s->Marks()->GetVisible(); },
        [&](auto* s) { return point(s)->GetBrush()->GetStyle() == bsClear; },
        [&](auto* s) { return !point(s)->GetPen()->GetVisible(); },
        [&](auto* s) { return point(s)->GetGradient()->GetVisible(); },
        [&](auto* s) { return !point(s)->GetDraw3D(); },
        [&](auto* s) { return point(s)->GetStyle() == psTriangle; },
        [&](auto* s) { return point(s)->GetStyle() == psStar; },
        [&](auto* s) { return point(s)->GetStyle() == psCircle && point(s)->GetHorizSize() == 8 && point(s)->GetVertSize() == 8; },
        [&](auto* s) { return point(s)->GetStyle() == psDownTriangle; },
        [&](auto* s) { return point(s)->GetStyle() == psCross; },
        [&](auto* s) { return point(s)->GetStyle() == psDiamond; },
        [&](auto* s) { return point(s)->GetStyle() == psHexagon; }};
    const std::vector<Check> areaChecks{
        [&](auto* s) { return area(s)->GetStairs(); },
        [&](auto* s) { return s->Marks()->GetVisible(); },
        [&](auto* s) { return s->GetColorEachPoint(); },
        [&](auto* s) { return area(s)->GetAreaBrush() == bsClear; },
        [&](auto* s) { return !area(s)->GetAreaLinesPen()->GetVisible(); },
        [&](auto* s) { return area(s)->GetMultiArea() == maStacked; },
        [&](auto* s) { return area(s)->GetMultiArea() == maStacked100; },
        [&](auto* s) { return area(s)->GetPointer()->GetVisible(); },
        [&](auto* s) { return area(s)->GetGradient()->GetVisible(); }};
    const std::vector<Check> fastChecks{
        [&](auto* s) { return s->Marks()->GetVisible(); },
        [&](auto* s) { return static_cast<TFastLineSeries*>(s)->GetLinePen()->GetSmallDots(); },
        [&](auto* s) { return static_cast<TFastLineSeries*>(s)->GetStairs(); }};
    // The check lists are held by pointer and outlive the table, so they are not copied.
    struct Table {
        std::function<TChartSeries*()> Make;
        const std::vector<Check>* Checks;
    } tables[] = {{[&] { return NewSeries<TLineSeries>(); }, &lineChecks},
                  {[&] { return NewSeries<TPointSeries>(); }, &pointChecks},
                  {[&] { return NewSeries<TAreaSeries>(); }, &areaChecks},
                  {[&] { return NewSeries<TFastLineSeries>(); }, &fastChecks}};
    for (const Table& t : tables)
        for (size_t i = 0; i < t.Checks->size(); ++i) {
            TChartSeries* fresh = t.Make();
            TChartSeries* preview = t.Make();
            // The untouched series must fail the check, otherwise the look would be a default and
            // the check after SetSubGallery would prove nothing. It has to run before that call,
            // because the stacking entries spread to the other areas in the chart, fresh included.
            EXPECT_FALSE((*t.Checks)[i](fresh)) << fresh->ClassName() << " " << i + 1;
            preview->SetSubGallery(int(i) + 1);
            EXPECT_TRUE((*t.Checks)[i](preview)) << preview->ClassName() << " " << i + 1;
        }
}

// The pointer's size follows the chart's size and its style follows the series' place in the
// chart. The second series gets 4 and a triangle in a 40 by 40 chart, the first gets 6 and a
// rectangle in a 400 by 300 one.
TEST_F(LineTest, GalleryLooks) {
    auto* first = NewSeries<TPointSeries>();
    auto* second = NewSeries<TPointSeries>();
    // The bounds must be set before PrepareForGallery, which reads them when called.
    Chart->SetBounds(0, 0, 40, 40);
    second->PrepareForGallery(true);
    EXPECT_EQ(second->GetPointer()->GetHorizSize(), 4);
    EXPECT_EQ(second->GetPointer()->GetStyle(), psTriangle);
    Chart->SetBounds(0, 0, 400, 300);
    first->PrepareForGallery(true);
    EXPECT_EQ(first->GetPointer()->GetVertSize(), 6);
    EXPECT_EQ(first->GetPointer()->GetStyle(), psRectangle);

    auto* area = NewSeries<TAreaSeries>();
    area->PrepareForGallery(true);
    EXPECT_TRUE(area->GetGradient()->GetVisible());
    EXPECT_EQ(area->GetSeriesColor(), Chart->GetDefaultColor(3));
    EXPECT_EQ(area->GetGradient()->GetStartColor(), Chart->GetDefaultColor(3));
    EXPECT_EQ(area->GetGradient()->GetEndColor(), Chart->GetDefaultColor(0));

    // Colours each point: the pointer takes each point's colour.
    first->GetPointer()->SetColor(clRed);
    first->SetColorEachPoint(true);
    EXPECT_EQ(first->GetPointer()->GetColor(), clDefault);
    // A point series' transparency is its pointer's.
    first->SetTransparency(40);
    EXPECT_EQ(first->GetPointer()->GetTransparency(), 40);
}

// The last table entry repeats the first, so n = 6 tests the wrap upwards. For -1 the C++
// remainder would be negative, so the expected last hatch shows that the cycle also runs
// backwards.
TEST(HatchPattern, CyclesThroughTheSixHatches) {
    const TBrushStyle cycle[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross, bsHorizontal};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(GetDefaultPattern(n), cycle[n]) << n;
    EXPECT_EQ(GetDefaultPattern(-1), bsDiagCross);
}

}  // namespace

namespace {

// Compares the drawing calls logged for a legend box 30 wide and 12 high. The flat line runs
// across the middle, at y = (20 + 32) / 2 = 26.
TEST_F(LineTest, LegendSymbols) {
    const TRect r{10, 20, 40, 32};
    const String line = "hline " + Pt(10, 26) + " " + Pt(40, 26);
    // Logging is on only during the one call, so creating or changing a series leaves no entries.
    // The log is returned as a copy, since the next call clears it.
    auto symbol = [&](TChartSeries* s) {
        Canvas->Log.clear();
        Canvas->Logging = true;
        s->DrawLegendShape(-1, r);
        Canvas->Logging = false;
        return Canvas->Log;
    };
    auto* l = NewSeries<TLineSeries>();
    EXPECT_EQ(symbol(l), (std::vector<String>{line}));
    // A pointer after the line, as a flat rectangle of a third of the box.
    l->GetPointer()->Show();
    // The centre is (25, 26) and the half size 12 / 3 = 4; the right and bottom edges get one
    // more.
    EXPECT_EQ(symbol(l), (std::vector<String>{line, "rect " + Pt(25 - 4, 26 - 4) + " " + Pt(25 + 4 + 1, 26 + 4 + 1)}));
    EXPECT_EQ(symbol(NewSeries<TFastLineSeries>()), (std::vector<String>{line}));
    // An area's gradient is its whole symbol: no box over it.
    auto* area = NewSeries<TAreaSeries>();
    const std::vector<String> box = symbol(area);
    // Without this check, the empty log expected once the gradient is on could also come from an
    // area that never draws a box.
    ASSERT_FALSE(box.empty());
    area->GetGradient()->SetVisible(true);
    EXPECT_TRUE(symbol(area).empty());
    Chart->SetView3D(true);
    // Hidden again so that the log holds the line's own symbol alone, which in 3-D is a rectangle
    // filling the box.
    l->GetPointer()->Hide();
    EXPECT_EQ(symbol(l), (std::vector<String>{"rect " + Pt(10, 20) + " " + Pt(40, 32)}));
}

}  // namespace
