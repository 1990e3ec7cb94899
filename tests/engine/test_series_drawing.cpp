// Series drawing: positions through the axes, the visible range and pages, the drawing loop
// with its direction, entities and notifications, the marks loop, mark boxes, and a picture.
#include "AxisTestSupport.h"
#include "Sources/Teeconst.h"

namespace {

// A canvas that records the entity brackets around what is drawn.
class TEntityCanvas : public TTeeCanvas3D {
public:
    // The log is borrowed. A test hands in the same vector that the series writes to, so brackets
    // and points end up in one sequence and their order can be compared.
    explicit TEntityCanvas(std::vector<String>* log) : FLog(log) {}
    // This answer switches the brackets on: the drawing loop leaves them out on the plain canvas,
    // as the first half of the entity test shows.
    bool RecordsEntities() const override { return true; }
    void BeginEntity(const String& name) override { FLog->push_back("<" + name); }
    void EndEntity() override { FLog->push_back(">"); }

private:
    std::vector<String>* FLog;
};

// Logs the points it draws and the marks it is asked for; DrawValue fails at ThrowAt.
class TLogSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    // Null means the series draws silently; tests that don't look at the log leave it that way.
    std::vector<String>* Log = nullptr;
    // No point has index -1, so by default nothing fails.
    int ThrowAt = -1;
    void DrawValue(int i) override {
        // The throw comes before the logging, so a failing point leaves no entry of its own
        // between its brackets.
        if (i == ThrowAt) throw Exception("draw failed");
        if (Log) Log->push_back(IntToStr(i));
    }
    void DrawMark(int i, const String& text, TSeriesMarkPosition& position) override {
        // The mark is logged with the text it was handed, then passed on to the base class, so the
        // normal mark handling still takes place.
        if (Log) Log->push_back("mark " + IntToStr(i) + " " + text);
        TChartSeries::DrawMark(i, text, position);
    }
};

// Writes the tool's name and the kind of event to the shared log. Log is used without a null
// check, so it has to be set before the tool can receive an event.
class TLogTool : public TTeeCustomToolSeries {
public:
    using TTeeCustomToolSeries::TTeeCustomToolSeries;
    std::vector<String>* Log = nullptr;
    String Name;
    void SeriesEvent(TChartToolEvent e) override {
        // Any other event is logged too, so an unexpected notification would break the comparison
        // of the whole log.
        Log->push_back(Name + (e == cteBeforeDrawSeries ? " before" : e == cteAfterDrawSeries ? " after" : " other"));
    }
};

// Draws every point as a red 3 x 3 square and lifts its mark by the callout's length.
class TSquareSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int i) override {
        TCanvas3D* c = ParentChart()->Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        const int x = CalcXPos(i), y = CalcYPos(i);
        // Right and bottom are exclusive: a point at (120, 230) fills columns 119 to 121 and rows
        // 229 to 231.
        c->FillRect(TRect{x - 1, y - 1, x + 2, y + 2});
    }
    void DrawMark(int i, const String& text, TSeriesMarkPosition& position) override {
        // The lift has to come before the base call, which draws with the position it is given.
        // With a length of 8, a 13 pixel high box over a point at y 230 moves its top from 218 to
        // 210.
        Marks()->ApplyArrowLength(position);
        TChartSeries::DrawMark(i, text, position);
    }
};

// Fixture for the tests below. Series, tools and the recording canvas can all be pointed at its
// one Log, which is how a test checks the order of calls between them.
class SeriesDrawTest : public AxisTest {
protected:
    // Points (0, 0) .. (n-1, n-1).
    template <class S = TLogSeries> S* Diagonal(int n) {
        // X, Y and the index are the same number, so an expected index range can be read straight
        // off the axis limits, for a vertical and a horizontal series alike.
        auto* s = NewSeries<S>();
        for (int i = 0; i < n; ++i) s->AddXY(i, i);
        return s;
    }
    // Runs body inside a drawing pass on the 0..10 x 0..10 plot of the fixture's rectangle.
    void InPass(const std::function<void()>& body) {
        // Both axes are prepared inside the pass, before body runs, because body turns values into
        // pixels. The scale is 20 pixels per unit: x = 100 + 20 X and y = 250 - 20 Y.
        Paint([&](TAxisChart* c) {
            Prepare(c->BottomAxis(), 0, 10);
            Prepare(c->LeftAxis(), 0, 10);
            body();
        });
    }
    std::vector<String> Log;
};

}  // namespace

TEST_F(SeriesDrawTest, PositionsGoThroughTheResolvedAxes) {
    auto* s = NewSeries();
    s->AddXY(2, 4);
    s->AddXY(20, 5);
    s->SetVertAxis(aRightAxis);
    Prepare(Chart->BottomAxis(), 0, 10);  // 20 pixels per unit from x 100
    Prepare(Chart->RightAxis(), 0, 100);  // 2 pixels per unit up from y 250
    Prepare(Chart->LeftAxis(), 0, 10);    // not the series' axis
    // 100 + 2 * 20 = 140 across, and 250 - 4 * 2 = 242 up the right axis. Had the left axis been
    // used, with its 20 pixels per unit, y would be 170.
    EXPECT_EQ(s->CalcXPos(0), 140);
    EXPECT_EQ(s->CalcYPos(0), 242);
    EXPECT_EQ(s->CalcXPosValue(5), 200);
    EXPECT_EQ(s->CalcYPosValue(50), 150);
    EXPECT_EQ(s->CalcPosValue(50), 150);  // mandatory Y
    EXPECT_DOUBLE_EQ(s->XScreenToValue(200), 5);
    EXPECT_DOUBLE_EQ(s->YScreenToValue(150), 50);
    // Sizes are distances, so the axis origin plays no part: 2 * 20 = 40 pixels across and 10 * 2
    // = 20 pixels up.
    EXPECT_EQ(s->CalcXSizeValue(2), 40);
    EXPECT_EQ(s->CalcYSizeValue(10), 20);
    EXPECT_EQ(s->XValueToText(12.25), "12.25");
    int x = 0, y = 0;
    s->CalcSelectionPos(0, x, y);
    EXPECT_EQ((TPoint{x, y}), (TPoint{140, 242}));
    EXPECT_TRUE(s->IsPointInChartRect(0));
    EXPECT_FALSE(s->IsPointInChartRect(1));  // x 20 lies right of the plot

    // From here X is the mandatory list, so the same call goes through the bottom axis: 100 + 5 *
    // 20 = 200.
    s->SetHorizontal();
    EXPECT_EQ(s->CalcPosValue(5), 200);  // mandatory X: the horizontal axis

    // A series outside any chart has no axes: positions are 0, texts empty.
    auto* loose = NewSeries(false);
    loose->AddXY(1, 1);
    EXPECT_EQ(loose->CalcXPos(0), 0);
    EXPECT_EQ(loose->CalcYPos(0), 0);
    EXPECT_EQ(loose->XValueToText(1), "");
    EXPECT_FALSE(loose->IsPointInChartRect(0));
}

// Each row gives the axis limits and settings and the first and last index expected for ten points
// at 0 to 9. Limits 2.5 to 6.5 leave points 3 to 6, and drawing beyond the end adds one more, 7.
// With clipping off or an unordered list the range is the whole series.
TEST_F(SeriesDrawTest, VisibleRangeTable) {
    struct Case {
        const char* Name;
        bool Vertical;  // a horizontal series: the range runs along the left axis
        double Min, Max;
        // Pixels taken off each end of the axis. At 20 pixels per unit, 50 and 30 are 2.5 and 1.5
        // units, so 0 to 10 shrinks to 2.5 to 8.5 and points 3 to 8 remain. Inverting the axis
        // must not swap the two ends.
        int MinOffset, MaxOffset;
        bool Inverted, Beyond, Clip;
        TChartListOrder Order;
        int First, Last;
    };
    const Case cases[] = {
        {"inside", false, 2.5, 6.5, 0, 0, false, false, true, loAscending, 3, 6},
        {"draw beyond", false, 2.5, 6.5, 0, 0, false, true, true, loAscending, 3, 7},
        {"exact ends", false, 3, 6, 0, 0, false, false, true, loAscending, 3, 6},
        {"inverted", false, 2.5, 6.5, 0, 0, true, false, true, loAscending, 3, 6},
        {"offsets", false, 0, 10, 50, 30, false, false, true, loAscending, 3, 8},
        {"offsets inverted", false, 0, 10, 50, 30, true, false, true, loAscending, 3, 8},
        {"range over all", false, -5, 20, 0, 0, false, false, true, loAscending, 0, 9},
        {"all above the maximum", false, -30, -20, 0, 0, false, false, true, loAscending, -1, -1},
        {"all above, draw beyond", false, -30, -20, 0, 0, false, true, true, loAscending, 0, 0},
        {"all below the minimum", false, 20, 30, 0, 0, false, false, true, loAscending, -1, -1},
        {"clip off", false, 2.5, 6.5, 0, 0, false, false, false, loAscending, 0, 9},
        {"unordered", false, 2.5, 6.5, 0, 0, false, false, true, loNone, 0, 9},
        {"vertical", true, 2.5, 6.5, 0, 0, false, false, true, loAscending, 3, 6},
        {"vertical offsets", true, 0, 10, 50, 30, false, false, true, loAscending, 3, 8},
        {"vertical offsets inverted", true, 0, 10, 50, 30, true, false, true, loAscending, 3, 8},
    };
    for (const Case& c : cases) {
        auto* s = Diagonal(10);
        // This has to come before the order is set, because it changes which list is the
        // non-mandatory one and so which list the next line reaches.
        if (c.Vertical) s->SetHorizontal();
        s->NotMandatoryList()->SetOrder(c.Order);
        s->ClipToAxis = c.Clip;
        s->DrawBeyondEnd = c.Beyond;
        TChartAxis* axis = c.Vertical ? Chart->LeftAxis() : Chart->BottomAxis();
        axis->SetInverted(c.Inverted);
        axis->SetMinimumOffset(c.MinOffset);
        axis->SetMaximumOffset(c.MaxOffset);
        Prepare(axis, c.Min, c.Max);
        s->CalcFirstLastVisibleIndex();
        EXPECT_EQ(s->VisibleFirst, c.First) << c.Name;
        EXPECT_EQ(s->VisibleLast, c.Last) << c.Name;
        // The -1 case needs its own branch: last - first + 1 would give 1 for the pair -1, -1,
        // where the count must be 0.
        EXPECT_EQ(s->VisibleCount(), c.First == -1 ? 0 : c.Last - c.First + 1) << c.Name;
        s->Free();
        // The axes outlive the row's series, so the inversion is taken back here and doesn't reach
        // later code that uses the same axis.
        axis->SetInverted(false);
    }
    auto* empty = NewSeries();
    // A leftover value is planted first, so the check proves that an empty series resets the range
    // and doesn't merely keep its initial -1.
    empty->VisibleFirst = 2;
    empty->CalcFirstLastVisibleIndex();
    EXPECT_EQ(empty->VisibleFirst, -1);
    EXPECT_EQ(empty->VisibleLast, -1);
}

// Pages count from 1, so page 3 of 10 points starts at (3 - 1) * 10 = 20. The end is cut to the
// points there are, 24 out of 25. With 0 points per page there is no paging and the range is the
// whole series; an empty series gives -1 for both ends.
TEST_F(SeriesDrawTest, PageRangeTable) {
    struct Case {
        int Count, PerPage, Page, First, Last;
    };
    const Case cases[] = {
        {25, 10, 3, 20, 24}, {25, 10, 1, 0, 9}, {25, 10, 0, 0, 9},  // page 0 lands on page 1
        {30, 10, 3, 20, 29}, {25, 0, 1, 0, 24}, {0, 10, 1, -1, -1},
    };
    for (const Case& c : cases) {
        auto* s = Diagonal(c.Count);
        Chart->SetPointsPerPage(c.PerPage);
        Chart->SetPage(c.Page);
        // Neither 7 is an expected result in the table, so an output the call left untouched would
        // show up.
        int first = 7, last = 7;
        s->CalcFirstLastPage(first, last);
        EXPECT_EQ(first, c.First) << c.Count << " " << c.PerPage << " " << c.Page;
        EXPECT_EQ(last, c.Last) << c.Count << " " << c.PerPage << " " << c.Page;
        Chart->SetPage(1);
        s->Free();
    }
    // A page left beyond the end when points go away: the last full page but one.
    auto* s = Diagonal(25);
    Chart->SetPointsPerPage(10);
    Chart->SetPage(3);
    // 15 points remain while the chart still stands on page 3, which would start at index 20. The
    // expected answer is the full page 0 to 9, not the partial page 10 to 14.
    s->Delete(0, 10);
    int first = 0, last = 0;
    s->CalcFirstLastPage(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 9);
}

// In these rows a series with mandatory Y runs forward when the horizontal inversion and the
// inverted rotation are equal, so the two together cancel out. A horizontal series runs backward
// when the left axis is inverted; the bottom axis and the rotation alone don't turn it.
TEST_F(SeriesDrawTest, DirectionTable) {
    struct Case {
        bool MandatoryY, HorizInverted, VertInverted, InvertedRotation, Forward;
    };
    const Case cases[] = {
        {true, false, false, false, true},  {true, true, false, false, false}, {true, false, false, true, false},
        {true, true, false, true, true},    {true, false, true, false, true},  {false, false, false, false, true},
        {false, false, true, false, false}, {false, false, false, true, true}, {false, true, false, false, true},
    };
    for (const Case& c : cases) {
        auto* s = Diagonal(5);
        s->Log = &Log;
        if (!c.MandatoryY) s->SetHorizontal();
        Chart->BottomAxis()->SetInverted(c.HorizInverted);
        Chart->LeftAxis()->SetInverted(c.VertInverted);
        Chart->InvertedRotation = c.InvertedRotation;
        const String name = IntToStr(c.MandatoryY) + IntToStr(c.HorizInverted) + IntToStr(c.VertInverted) +
                            IntToStr(c.InvertedRotation);
        EXPECT_EQ(s->DrawValuesForward(), c.Forward) << name;
        // The order of whole series follows the rotation alone in these rows, unlike the order of
        // the points within one.
        EXPECT_EQ(s->DrawSeriesForward(0), !c.InvertedRotation) << name;
        // The range is set by hand and leaves out points 0 and 4, so a loop that ran over the
        // whole series would be noticed.
        s->VisibleFirst = 1;
        s->VisibleLast = 3;
        EXPECT_EQ(s->FirstDisplayedIndex(), c.Forward ? 1 : 3) << name;
        EXPECT_EQ(s->LastDisplayedIndex(), c.Forward ? 3 : 1) << name;
        Log.clear();
        s->DrawAllValues();
        EXPECT_EQ(Log, c.Forward ? (std::vector<String>{"1", "2", "3"}) : (std::vector<String>{"3", "2", "1"})) << name;
        s->Free();
    }
}

TEST_F(SeriesDrawTest, DrawAllValuesSkipsEmptyRanges) {
    auto* s = Diagonal(5);
    s->Log = &Log;
    // Two shapes of an empty range: the -1 pair for nothing visible, and a last index below the
    // first. Both must count as 0 points and draw none.
    for (auto [first, last] : {std::pair{-1, -1}, std::pair{3, 2}}) {
        s->VisibleFirst = first;
        s->VisibleLast = last;
        s->DrawAllValues();
        EXPECT_EQ(s->VisibleCount(), 0);
    }
    EXPECT_TRUE(Log.empty());
}

TEST_F(SeriesDrawTest, EachPointIsAnEntityOnARecordingCanvas) {
    auto* s = Diagonal(5);
    s->Log = &Log;
    s->VisibleFirst = 2;
    s->VisibleLast = 3;
    // The plain canvas records nothing: no brackets.
    s->DrawAllValues();
    EXPECT_EQ(Log, (std::vector<String>{"2", "3"}));

    Chart->SetInternalCanvas(new TEntityCanvas(&Log));
    Log.clear();
    s->DrawAllValues();
    EXPECT_EQ(Log, (std::vector<String>{"<2", "2", ">", "<3", "3", ">"}));

    // A failing point still closes its entity.
    Log.clear();
    // Point 2 is drawn in full. Point 3 opens its entity and fails, and the log must still end
    // with the closing bracket while the exception travels on to the caller.
    s->ThrowAt = 3;
    EXPECT_THROW(s->DrawAllValues(), Exception);
    EXPECT_EQ(Log, (std::vector<String>{"<2", "2", ">", "<3", ">"}));
}

TEST_F(SeriesDrawTest, ToolsHearFirstThenTheEvents) {
    auto* s = Diagonal(3);
    auto* other = Diagonal(3);
    auto tool = [&](const char* name, TChartSeries* series, bool active) {
        auto* t = new TLogTool(Form);
        // Log and name are filled in before the tool is attached to the chart and series, since
        // its event handler needs both.
        t->Log = &Log;
        t->Name = name;
        t->SetParentChart(Chart);
        t->SetSeries(series);
        t->SetActive(active);
    };
    tool("mine", s, true);
    // This tool and the next must stay silent for different reasons: one is switched off, the
    // other is active but belongs to another series.
    tool("inactive", s, false);
    tool("other's", other, true);
    // The handler also checks that the sender is the series itself; anything else would put a
    // question mark in the log.
    s->BeforeDrawValues = [&](TObject* sender) { Log.push_back(sender == s ? "event before" : "?"); };
    s->AfterDrawValues = [&](TObject* sender) { Log.push_back(sender == s ? "event after" : "?"); };
    s->DoBeforeDrawValues();
    s->DoAfterDrawValues();
    EXPECT_EQ(Log, (std::vector<String>{"mine before", "event before", "mine after", "event after"}));
}

TEST_F(SeriesDrawTest, MarksOfDrawnPointsOnly) {
    auto* s = Diagonal(8);
    s->Log = &Log;
    TSeriesMarks* m = s->Marks();
    m->SetVisible(true);
    // With this style the text is the point's index, so a log entry such as "mark 6 6" shows both
    // the index and the text that arrived.
    m->SetStyle(smsPointIndex);
    // Every second mark leaves 0, 2, 4 and 6. The settings below then rule out 0, 2 and 4 in three
    // different ways, so 6 is the one left.
    m->SetDrawEvery(2);
    m->Items()->Get(0)->SetVisible(false);                       // hidden mark
    s->SetNull(2);                                               // null point
    s->OnGetMarkText = [](TChartSeries*, int i, String& text) {  // no text
        if (i == 4) text.clear();
    };
    InPass([&] {
        s->VisibleFirst = 0;
        s->VisibleLast = 7;
        s->DrawMarks();
    });
    EXPECT_EQ(Log, (std::vector<String>{"mark 6 6"}));
    // Positions exist for drawn marks alone; a skipped point must read as null, not as an empty
    // box.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->Positions()->Get(i) != nullptr, i == 6) << i;

    // Only the visible range is looked at; nothing at all without one.
    Log.clear();
    // Neither 5 nor 6 is touched by the exclusions above, so both are drawn now. The second call,
    // with the range at -1, must add nothing to the log.
    m->SetDrawEvery(1);
    InPass([&] {
        s->VisibleFirst = 5;
        s->VisibleLast = 6;
        s->DrawMarks();
        s->VisibleFirst = s->VisibleLast = -1;
        s->DrawMarks();
    });
    EXPECT_EQ(Log, (std::vector<String>{"mark 5 5", "mark 6 6"}));
}

TEST_F(SeriesDrawTest, ADraggedMarkStaysItsOwn) {
    auto* s = Diagonal(3);
    TSeriesMarks* m = s->Marks();
    m->SetVisible(true);
    // Custom is not set here, yet the stored mark is expected to have it after Put and the drawing
    // pass.
    TSeriesMarkPosition dragged;
    dragged.LeftTop = {10, 20};
    dragged.Width = 30;
    dragged.Height = 15;
    dragged.ArrowFix = true;
    m->Positions()->Put(1, &dragged);
    InPass([&] {
        s->VisibleFirst = 0;
        s->VisibleLast = 2;
        s->DrawMarks();
    });
    EXPECT_TRUE(m->Positions()->Get(1)->Custom);
    EXPECT_EQ(m->Positions()->Get(1)->LeftTop, (TPoint{10, 20}));
    // The point after it is placed automatically, at its own point.
    const TSeriesMarkPosition* next = m->Positions()->Get(2);
    ASSERT_NE(next, nullptr);
    // The flags of point 1 must not carry over to the next mark in the loop. Its arrow ends at its
    // own point: 100 + 2 * 20 = 140 and 250 - 2 * 20 = 210.
    EXPECT_FALSE(next->Custom);
    EXPECT_FALSE(next->ArrowFix);
    EXPECT_EQ(next->ArrowTo, (TPoint{140, 210}));
}

TEST_F(SeriesDrawTest, MarkBoxSizesWithTheTestFont) {
    // Test font: size 8 is 11 pixels high, 5 wide per character. Margins 20 % and 5 % of the
    // font height: 4 left and right, 1 top and bottom.
    struct Case {
        const char* Name;
        String Text;
        bool PenVisible;
        int PenWidth;
        bool Symbol;
        TTextFormat Format;
        int Width, Height;
    };
    // One line: 3 * 5 + 8 = 23 wide and 11 + 2 = 13 high. Two lines take the longer one, 5 * 5 + 8
    // = 33, and 2 * 11 + 2 = 24. Against a frame of width 1, a hidden frame adds 1 both ways and a
    // width of 3 adds 2. The symbol adds 7 to the width only.
    const Case cases[] = {
        {"one line", "abc", true, 1, false, ttfNormal, 23, 13},
        {"two lines", String("abc") + TeeLineSeparator + "defgh", true, 1, false, ttfNormal, 33, 24},
        {"no frame", "abc", false, 1, false, ttfNormal, 24, 14},
        {"wide frame", "abc", true, 3, false, ttfNormal, 25, 15},
        {"symbol", "abc", true, 1, true, ttfNormal, 30, 13},
        // Tags take no room; the break starts a second line.
        {"html", "<b>ab</b><br>abcd", true, 1, false, ttfHtml, 28, 24},
    };
    TTestFontScope font;
    auto* s = Diagonal(1);
    TSeriesMarks* m = s->Marks();
    for (const Case& c : cases) {
        // The marks object is shared by the rows, so each row writes all four settings and depends
        // on none left by the row before.
        m->GetPen()->SetVisible(c.PenVisible);
        m->GetPen()->SetWidth(c.PenWidth);
        m->GetSymbol()->SetVisible(c.Symbol);
        m->SetTextFormat(c.Format);
        TSeriesMarkPosition p;
        InPass([&] { s->CalculateMarkPosition(m, c.Text, 100, 50, p); });
        EXPECT_EQ(p.Width, c.Width) << c.Name;
        EXPECT_EQ(p.Height, c.Height) << c.Name;
        // Arrow at the point, box centred above it.
        EXPECT_EQ(p.ArrowTo, (TPoint{100, 50})) << c.Name;
        // Halving rounds down: a width of 23 starts at 100 - 11 = 89. The + 1 puts the bottom row
        // of the box on the point's own row, 38 to 50 for a height of 13.
        EXPECT_EQ(p.LeftTop, (TPoint{100 - c.Width / 2, 50 - c.Height + 1})) << c.Name;
        // The symbol's square is checked in each row, including those where it is hidden; its side
        // equals the font height of 11.
        const TRect symbol = m->GetSymbol()->ShapeBounds;
        EXPECT_EQ(symbol.Right - symbol.Left, 11) << c.Name;
        EXPECT_EQ(symbol.Bottom - symbol.Top, 11) << c.Name;
    }
}

TEST_F(SeriesDrawTest, MarkFontFollowsTheZoomOfAFlat3DView) {
    TTestFontScope font;
    auto* s = Diagonal(1);
    TSeriesMarks* m = s->Marks();
    // Set while the view is still 2-D, so the first measurement shows that the zoom is there and
    // ignored.
    Chart->GetView3DOptions()->SetZoom(200);
    TSeriesMarkPosition p;
    auto measure = [&] { InPass([&] { s->CalculateMarkPosition(m, "abc", 100, 50, p); }); };
    // 2-D: the zoom does not apply.
    measure();
    EXPECT_EQ(p.Width, 23);
    // 3-D on a canvas without 3-D text: size 16, 21 pixels high, 10 wide per character;
    // margins 8 and 2.
    Chart->SetView3D(true);
    measure();
    EXPECT_EQ(p.Width, 46);
    EXPECT_EQ(p.Height, 25);
    // Zoomed text off: no change.
    Chart->GetView3DOptions()->SetZoomText(false);
    measure();
    EXPECT_EQ(p.Width, 23);
}

TEST_F(SeriesDrawTest, PictureShowsInsidePointsAndTheirMarks) {
    TTestFontScope font;
    auto* s = NewSeries<TSquareSeries>();
    // With X at -2 and 12 the first and last points fall at x 60 and 340, outside the plot's 100
    // to 300, though their Y is within range.
    const double xs[] = {-2, 1, 5, 8, 12}, ys[] = {5, 1, 5, 3, 5};
    for (int i = 0; i < 5; ++i) s->AddXY(xs[i], ys[i]);
    TSeriesMarks* m = s->Marks();
    m->SetVisible(true);
    m->SetStyle(smsValue);
    m->SetColor(clYellow);
    m->GetPen()->SetColor(clBlue);
    m->GetShadow()->SetVisible(false);
    m->SetArrowLength(8);
    // Hiding the arrow removes its line but not its length: the boxes are still lifted by 8. With
    // the shadow off as well, the pixel checks meet just the frame and the fill.
    m->GetArrow()->SetVisible(false);
    std::unique_ptr<TBitmap> b = Paint([&](TAxisChart* c) {
        Prepare(c->BottomAxis(), 0, 10);
        Prepare(c->LeftAxis(), 0, 10);
        // The range comes first because both loops below read it, and it needs the axes prepared
        // above.
        s->CalcFirstLastVisibleIndex();
        s->DrawAllValues();
        s->DrawMarks();
    });
    EXPECT_EQ(s->VisibleFirst, 1);
    EXPECT_EQ(s->VisibleLast, 3);
    TCanvas* canvas = b->Canvas();
    // Inside points at x = 100 + 20 X, y = 250 - 20 Y, each a 3 x 3 square.
    for (const TPoint& p : {TPoint{120, 230}, TPoint{200, 150}, TPoint{260, 190}})
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(canvas->GetPixel(p.X + dx, p.Y + dy), clRed) << p.X;
    // Each mark: one character, 13 x 13, centred above its point and lifted by the arrow's 8.
    const int values[] = {1, 5, 8};
    const TPoint points[] = {{120, 230}, {200, 150}, {260, 190}};
    for (int k = 0; k < 3; ++k) {
        const TSeriesMarkPosition* p = m->Positions()->Get(k + 1);
        ASSERT_NE(p, nullptr);
        const TRect box = p->Bounds();
        // For the point at (120, 230) the box runs from 114 to 127 and from 210 to 223, which is 5
        // + 8 = 13 wide and 13 high.
        EXPECT_EQ(box, (TRect{points[k].X - 6, points[k].Y - 20, points[k].X + 7, points[k].Y - 7})) << values[k];
        EXPECT_EQ(canvas->GetPixel(box.Left, box.Top + 6), clBlue) << values[k];
        EXPECT_EQ(canvas->GetPixel(box.Right - 1, box.Top + 6), clBlue) << values[k];
        // One pixel inside the frame and left of the text, which starts after a margin of 4, so
        // the pixel shows the fill colour.
        EXPECT_EQ(canvas->GetPixel(box.Left + 1, box.Top + 1), clYellow) << values[k];
    }
    // Nothing of the outside points (-2, 5) and (12, 5), nor of their marks.
    EXPECT_EQ(m->Positions()->Get(0), nullptr);
    EXPECT_EQ(m->Positions()->Get(4), nullptr);
    // The strip around y 150 covers where the point's square (149 to 151) and its lifted mark (130
    // to 142) would have been drawn.
    for (int x : {60, 340})
        for (int dx = -8; dx <= 8; ++dx)
            for (int y = 125; y <= 152; ++y) EXPECT_EQ(canvas->GetPixel(x + dx, y), clWhite) << x + dx << "," << y;
    // Setting this variable to a file path saves the picture for viewing; the checks are the same
    // either way.
    if (const char* path = std::getenv("WT_SERIES_PICTURE")) b->SaveToFile(path);
}
