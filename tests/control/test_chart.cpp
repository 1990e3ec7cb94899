// The chart control: defaults, series helpers, colours, clearing, saved scales, axis names,
// walls rectangle and streaming.
#include <climits>

#include "ControlTestSupport.h"
#include "Sources/Teeconst.h"
#include "tests/support/StreamText.h"

// Other tests lean on these values: ClearChart has to bring the scroll button back to mbRight, and
// the hidden right wall is why its size counts as zero.
TEST_F(ControlTest, NewChartDefaults) {
    EXPECT_EQ(Chart->GetScrollMouseButton(), mbRight);
    EXPECT_EQ(Chart->GetTitle()->GetText()->Count(), 0);
    EXPECT_TRUE(Chart->NoSavedScales);
    EXPECT_EQ(Chart->GetColorPaletteIndex(), 0);
    EXPECT_TRUE(Chart->GetBackWall()->GetVisible());
    EXPECT_TRUE(Chart->GetLeftWall()->GetVisible());
    EXPECT_TRUE(Chart->GetBottomWall()->GetVisible());
    EXPECT_FALSE(Chart->GetRightWall()->GetVisible());
    // The frame is the back wall's own pen, compared by address, so a change made through either
    // one shows in both.
    EXPECT_EQ(Chart->GetFrame(), Chart->GetBackWall()->GetPen());
    EXPECT_TRUE(Chart->GetAutoRepaint());
}

// An empty chart answers true. Otherwise one active series that uses axes is enough, even behind
// an active one that does not.
TEST_F(ControlTest, ActiveSeriesUseAxis) {
    EXPECT_TRUE(Chart->ActiveSeriesUseAxis());
    TPlainSeries* pie = AddSeries(false);
    EXPECT_FALSE(Chart->ActiveSeriesUseAxis());
    // An inactive series is not counted, so the chart answers as if it were empty.
    pie->SetActive(false);
    EXPECT_TRUE(Chart->ActiveSeriesUseAxis());
    pie->SetActive(true);
    AddSeries(true);
    EXPECT_TRUE(Chart->ActiveSeriesUseAxis());
    // GetASeries returns the first active series by index: pie at 0, then the series at 1 once pie
    // is switched off.
    EXPECT_EQ(Chart->GetASeries(), pie);
    pie->SetActive(false);
    EXPECT_EQ(Chart->GetASeries(), Chart->GetSeries(1));
}

// SeriesUp moves a series towards index 0 and SeriesDown away from it. At either end the call
// leaves the order alone.
TEST_F(ControlTest, SeriesUpAndDownStopAtTheEnds) {
    TPlainSeries* a = AddSeries();
    TPlainSeries* b = AddSeries();
    Chart->SeriesUp(a);
    Chart->SeriesDown(b);
    EXPECT_EQ(Chart->GetSeries(0), a);
    EXPECT_EQ(Chart->GetSeries(1), b);
    Chart->SeriesDown(a);
    EXPECT_EQ(Chart->GetSeries(0), b);
    Chart->SeriesUp(a);
    EXPECT_EQ(Chart->GetSeries(0), a);
}

// Removal detaches the series without freeing them, so both pointers stay valid and each series
// loses its parent chart.
TEST_F(ControlTest, RemoveAllSeriesKeepsThem) {
    TPlainSeries* a = AddSeries();
    TPlainSeries* b = AddSeries();
    Chart->RemoveAllSeries();
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(a->ParentChart(), nullptr);
    // They outlive the chart safely.
    Chart->Free();
    // Free has destroyed the object this fixture member points to, so the pointer is cleared
    // before anything can use it again.
    Chart = nullptr;
    a->Clear();
    b->Free();
}

// The second argument decides whether the back wall's and the panel's colours count as taken; the
// third names a series whose own colour is ignored.
TEST_F(ControlTest, FreeSeriesColours) {
    const TColor wall = Chart->GetBackWall()->GetColor();
    EXPECT_FALSE(Chart->IsFreeSeriesColor(wall, true, nullptr));
    EXPECT_TRUE(Chart->IsFreeSeriesColor(wall, false, nullptr));
    EXPECT_FALSE(Chart->IsFreeSeriesColor(Chart->GetColor(), true, nullptr));
    TPlainSeries* s = AddSeries();
    s->SetSeriesColor(clRed);
    EXPECT_FALSE(Chart->IsFreeSeriesColor(clRed, false, nullptr));
    // Passing s leaves its own clRed out of the search, so a series may keep the colour it already
    // has.
    EXPECT_TRUE(Chart->IsFreeSeriesColor(clRed, false, s));
}

TEST_F(ControlTest, BackColorFollowsTheBackWall) {
    Chart->SetColor(clAqua);
    EXPECT_EQ(Chart->GetBackColor(), clAqua);  // transparent back wall
    // The clear brush gives SetBackColor something to undo: it has to store the colour and also
    // make the brush solid, or the wall would not be filled.
    Chart->GetBackWall()->GetBrush()->SetStyle(bsClear);
    Chart->SetBackColor(clRed);
    EXPECT_EQ(Chart->GetBackWall()->GetColor(), clRed);
    EXPECT_EQ(Chart->GetBackWall()->GetBrush()->GetStyle(), bsSolid);
    // With transparency off, the getter answers with the wall's clRed instead of the panel's
    // clAqua.
    Chart->GetBackWall()->SetTransparent(false);
    EXPECT_EQ(Chart->GetBackColor(), clRed);
}

// Each setting is first moved off its default, so a step that ClearChart skipped would show. The
// same chart object is used afterwards, still on its form.
TEST_F(ControlTest, ClearChartResetsEverythingInTheSameParent) {
    TPlainSeries* source = AddSeries();
    TPlainSeries* dependent = AddSeries();
    // The link makes one series depend on the other, so clearing has to cope with a data source
    // that goes away too.
    dependent->SetDataSource(source);
    Chart->Tools()->Add(new TTeeCustomToolAxis(Form));
    Chart->GetTitle()->SetCaption("Title");
    Chart->GetWalls()->SetVisible(false);
    Chart->GetLeftWall()->SetSize(7);
    Chart->SetScrollMouseButton(mbLeft);
    Chart->ClearChart();
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(Chart->Tools()->Count(), 0);
    EXPECT_EQ(Chart->GetTitle()->GetText()->Count(), 0);
    EXPECT_TRUE(Chart->GetView3DWalls());
    EXPECT_EQ(Chart->GetLeftWall()->GetSize(), 0);
    EXPECT_EQ(Chart->GetScrollMouseButton(), mbRight);
    EXPECT_EQ(Chart->GetParent(), Form);
}

TEST_F(ControlTest, SavedScalesComeBackOnlyForAxesStillThere) {
    TChartAxis* left = Chart->LeftAxis();
    left->SetMinMax(0, 10);
    // A custom axis joins the chart's axes through its collection, so the saved list has an entry
    // for it as well as for the standard axes.
    auto* early = new TChartAxis(Chart->CustomAxes());
    early->SetMinMax(1, 2);
    Chart->SavedScales = Chart->SaveScales();
    ASSERT_EQ(Chart->SavedScales.size(), size_t(Chart->AxesList()->Count()));
    left->SetMinMax(3, 4);
    // Both the range and the automatic flag now differ from what was saved, so restoring has to
    // bring back 0 to 10 and switch automatic off.
    left->SetAutomatic(true);
    // One axis goes, another arrives (possibly where the first one lived) between saving and
    // restoring.
    early->Free();
    auto* late = new TChartAxis(Chart->CustomAxes());
    // If the saved entry were matched to an axis by address alone, this one could receive the
    // freed axis's range of 1 to 2 instead of keeping 5 to 6.
    late->SetMinMax(5, 6);
    Chart->RestoreScales(Chart->SavedScales);
    // RestoreScales empties the list it is given, here the chart's own member, so the same scales
    // are not applied twice.
    EXPECT_TRUE(Chart->SavedScales.empty());
    EXPECT_FALSE(left->GetAutomatic());
    EXPECT_DOUBLE_EQ(left->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(left->GetMaximum(), 10);
    EXPECT_DOUBLE_EQ(late->GetMinimum(), 5);
    EXPECT_DOUBLE_EQ(late->GetMaximum(), 6);
}

TEST_F(ControlTest, AxisTitleOrName) {
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->LeftAxis()), TeeMsg_LeftAxis);
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->RightAxis()), TeeMsg_RightAxis);
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->TopAxis()), TeeMsg_TopAxis);
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->BottomAxis()), TeeMsg_BottomAxis);
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->DepthAxis()), TeeMsg_DepthAxis);
    EXPECT_EQ(Chart->AxisTitleOrName(Chart->DepthTopAxis()), TeeMsg_DepthTopAxis);
    // A custom axis is none of the six standard ones, so its name comes from the side it stands
    // on, until a title caption takes precedence.
    auto* custom = new TChartAxis(Chart->CustomAxes());
    custom->SetOtherSide(true);
    EXPECT_EQ(Chart->AxisTitleOrName(custom), TeeMsg_RightAxis);
    custom->GetTitle()->SetCaption("Speed");
    EXPECT_EQ(Chart->AxisTitleOrName(custom), "Speed");
}

// Left, bottom and right axes take the size of their own wall; the top and depth axes take the
// back wall's, hence 6 for both.
TEST_F(ControlTest, WallSizes) {
    Chart->GetLeftWall()->SetSize(4);
    Chart->GetBottomWall()->SetSize(5);
    Chart->GetBackWall()->SetSize(6);
    Chart->GetRightWall()->SetSize(7);
    EXPECT_EQ(Chart->CalcWallSize(Chart->LeftAxis()), 4);
    EXPECT_EQ(Chart->CalcWallSize(Chart->BottomAxis()), 5);
    EXPECT_EQ(Chart->CalcWallSize(Chart->RightAxis()), 0);  // hidden
    EXPECT_EQ(Chart->CalcWallSize(Chart->TopAxis()), 6);
    EXPECT_EQ(Chart->CalcWallSize(Chart->DepthAxis()), 6);
    // Setting the size on the walls as a group reaches the hidden right wall too, replacing its 7
    // with 2.
    Chart->GetWalls()->SetSize(2);
    EXPECT_EQ(Chart->GetRightWall()->GetSize(), 2);
    // Without 3-D a wall takes no room, although the left wall still has a size of 2.
    Chart->SetView3D(false);
    EXPECT_EQ(Chart->CalcWallSize(Chart->LeftAxis()), 0);
}

// The depth and the back wall's thickness come off the side the depth leans to and off the top,
// while the bottom and the opposite side stay put.
TEST_F(ControlTest, WallsRectangleLeavesRoomForTheDepth) {
    struct Case {
        const char* Name;
        int OrthoAngle;
        bool RightVisible;
        int BackSize;
    };
    const Case cases[] = {{"depth to the right", 45, false, 0},
                          {"with a visible right wall and a thick back wall", 45, true, 3},
                          {"depth to the left", 135, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The chart is kept from case to case, so each round sets everything the result depends
        // on.
        Chart->GetView3DOptions()->SetOrthoAngle(c.OrthoAngle);
        Chart->GetRightWall()->SetVisible(c.RightVisible);
        Chart->GetRightWall()->SetSize(2);
        Chart->GetLeftWall()->SetSize(2);
        Chart->GetBackWall()->SetSize(c.BackSize);
        TRect before, after;
        int w3 = 0, h3 = 0;
        // The rectangle and the depth are taken inside the pass, where they are computed, and
        // copied out for the checks that follow.
        DrawWith([&](TControlChart* chart) {
            before = chart->ChartRect;
            chart->CalcWallsRect();
            after = chart->ChartRect;
            w3 = chart->Width3D;
            h3 = chart->Height3D;
        });
        // With no depth, the shifts by w3 would vanish and the checks below would prove little.
        ASSERT_GT(w3, 0);
        const int d = w3 + c.BackSize;
        if (c.OrthoAngle < 91) {
            // In the second case d is w3 + 3 and the visible right wall takes 3 more, one above
            // its size of 2, so the right edge moves in by w3 + 6.
            EXPECT_EQ(after.Right, before.Right - d - (c.RightVisible ? 3 : 0));
            EXPECT_EQ(after.Left, before.Left);
        } else {
            EXPECT_EQ(after.Left, before.Left + d + 3);  // the left wall is visible
            EXPECT_EQ(after.Right, before.Right);
        }
        EXPECT_EQ(after.Top, before.Top + c.BackSize + h3);
        EXPECT_EQ(after.Bottom, before.Bottom);
    }
}

// The room a step takes saturates at the edge of the int range: a legend margin beyond any
// chart leaves the plot no room on the legend's side, instead of wrapping round to a plot
// over the whole chart.
TEST_F(ControlTest, HugeLegendMarginLeavesThePlotNoRoom) {
    AddSeries()->SetTitle("series");
    const TLegendAlignment alignments[] = {laLeft, laRight, laTop, laBottom};
    for (TLegendAlignment a : alignments) {
        SCOPED_TRACE(int(a));
        Chart->GetLegend()->SetAlignment(a);
        // Both margins are set because the one that matters depends on the side the legend is on.
        Chart->GetLegend()->SetHorizMargin(INT_MAX);
        Chart->GetLegend()->SetVertMargin(INT_MAX);
        TRect plot;
        DrawWith([&](TControlChart* chart) {
            chart->DrawTitlesAndLegend(true);
            plot = chart->ChartRect;
        });
        if (a == laLeft || a == laRight) {
            // The edges can lie near the limits of int, so the difference is taken in 64 bits. A
            // negative width passes as well, since it also means no room.
            EXPECT_LE(int64_t(plot.Right) - plot.Left, 1);
            // A legend on the left pushes the plot's left edge to the chart's width or beyond; one
            // on the right must not pull it below 0.
            EXPECT_GE(plot.Left, a == laLeft ? Chart->GetWidth() : 0);
        } else {
            EXPECT_LE(int64_t(plot.Bottom) - plot.Top, 1);
            EXPECT_GE(plot.Top, a == laTop ? Chart->GetHeight() : 0);
        }
        Snapshot();  // and the rest of a pass copes with a plot off the chart
    }
}

// The values differ from a new chart's, such as mbMiddle against mbRight and palette 3 against 0,
// so a setting left uncopied would be noticed.
TEST_F(ControlTest, AssignCopiesTitlesWallsAndSettings) {
    TOwnedPtr<TChart> other(new TChart(nullptr));
    other->GetTitle()->SetCaption("Other");
    other->GetFoot()->SetCaption("Foot");
    other->GetLeftWall()->SetColor(clRed);
    other->GetBackWall()->SetTransparent(false);
    other->SetScrollMouseButton(mbMiddle);
    other->SetColorPaletteIndex(3);
    Chart->Assign(other.get());
    EXPECT_EQ(Chart->GetTitle()->GetCaption(), "Other");
    EXPECT_EQ(Chart->GetFoot()->GetCaption(), "Foot");
    EXPECT_EQ(Chart->GetLeftWall()->GetColor(), clRed);
    EXPECT_FALSE(Chart->GetBackWall()->GetTransparent());
    EXPECT_EQ(Chart->GetScrollMouseButton(), mbMiddle);
    EXPECT_EQ(Chart->GetColorPaletteIndex(), 3);
}

TEST_F(ControlTest, ValueSourceItemsNameTheSourcesLists) {
    TPlainSeries* source = AddSeries();
    TPlainSeries* dependent = AddSeries();
    std::vector<String> names;
    Chart->FillValueSourceItems(dependent->YValues(), [&](const String& s) { names.push_back(s); });
    // Without a data source the callback is not called. This also shows that the names collected
    // next come from the second call alone.
    EXPECT_TRUE(names.empty());
    dependent->SetDataSource(source);
    Chart->FillValueSourceItems(dependent->YValues(), [&](const String& s) { names.push_back(s); });
    EXPECT_EQ(names, (std::vector<String>{"X", "Y"}));
}

// Index 0 is the default and stays out of the text; 1 is the smallest value tested as written.
TEST_F(ControlTest, ColorPaletteIndexIsWrittenFromOneUp) {
    EXPECT_EQ(ComponentAsText(Chart).find("ColorPaletteIndex"), String::npos);
    Chart->SetColorPaletteIndex(1);
    const String text = ComponentAsText(Chart);
    EXPECT_NE(text.find("ColorPaletteIndex = 1"), String::npos) << text;
    TOwnedPtr<TChart> read(new TChart(nullptr));
    ReadText(read.get(), "object C: TChart\n  ColorPaletteIndex = 4\nend\n");
    EXPECT_EQ(read->GetColorPaletteIndex(), 4);
}

// Parts whose owner gives them another default (a blue title font, the back wall's grey
// shadow, the panel's flat border ends, a yellow left wall) must still write a value that
// equals the class's default, or it comes back as the owner's.
TEST_F(ControlTest, ValuesEqualToTheClassDefaultSurviveAnOwnersDefault) {
    // Each case pairs the line expected in the text with a setter and a check that is run on the
    // chart read back.
    struct Case {
        const char* line;
        std::function<void(TChart*)> set;
        std::function<bool(TChart*)> holds;
    };
    const Case cases[] = {
        {"Title.Font.Color = clBlack", [](TChart* c) { c->GetTitle()->GetFont()->SetColor(clBlack); },
         [](TChart* c) { return c->GetTitle()->GetFont()->GetColor() == clBlack; }},
        {"BackWall.Shadow.Color = clSilver", [](TChart* c) { c->GetBackWall()->GetShadow()->SetColor(clSilver); },
         [](TChart* c) { return c->GetBackWall()->GetShadow()->GetColor() == clSilver; }},
        {"Border.EndStyle = esRound", [](TChart* c) { c->GetBorder()->SetEndStyle(esRound); },
         [](TChart* c) { return c->GetBorder()->GetEndStyle() == esRound; }},
        {"LeftWall.Color = clDefault", [](TChart* c) { c->GetLeftWall()->SetColor(clDefault); },
         [](TChart* c) { return c->GetLeftWall()->GetColor() == clDefault; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TOwnedPtr<TChart> source(new TChart(nullptr));
        source->SetName("C");
        c.set(source.get());
        const String text = WriteText(source.get());
        EXPECT_NE(text.find(c.line), String::npos) << text;
        // The second chart starts with the owner's defaults, so a line missing from the text would
        // leave, say, the title font blue and fail the check.
        TOwnedPtr<TChart> read(new TChart(nullptr));
        ReadText(read.get(), text);
        EXPECT_TRUE(c.holds(read.get()));
    }
}

// Assign copies what a part's class declares, also where a base class does the copying
// (the font gradient's Outline, the zoom band's colours).
TEST_F(ControlTest, AssignedChartStreamsAsItsSource) {
    TOwnedPtr<TChart> source(new TChart(nullptr));
    source->SetName("C");
    source->GetTitle()->GetFont()->GetGradient()->SetOutline(true);
    source->GetTitle()->GetText()->Add("t");
    source->GetZoom()->GetBrush()->SetColor(clRed);
    source->GetZoom()->GetPen()->SetColor(clBlue);
    source->GetLegend()->GetSymbol()->SetWidth(7);
    source->GetBackWall()->SetSize(4);
    TOwnedPtr<TChart> copy(new TChart(nullptr));
    // Both charts get the same name, so a difference between the two texts points to something
    // Assign did not carry over.
    copy->SetName("C");
    copy->Assign(source.get());
    EXPECT_EQ(WriteText(copy.get()), WriteText(source.get()));
}

TEST_F(ControlTest, BackColorIsReadAsIdentifierOrIntegerAndNeverWritten) {
    TOwnedPtr<TChart> read(new TChart(nullptr));
    ReadText(read.get(), "object C: TChart\n  BackColor = clRed\nend\n");
    EXPECT_EQ(read->GetBackWall()->GetColor(), clRed);
    // Reading again into the same chart replaces clRed, so the integer form is shown to take
    // effect by itself.
    ReadText(read.get(), "object C: TChart\n  BackColor = 65280\nend\n");
    EXPECT_EQ(read->GetBackWall()->GetColor(), TColor(65280));
    // The colour now belongs to the back wall, and writing the chart does not bring BackColor back
    // as a property of its own.
    EXPECT_EQ(ComponentAsText(read.get()).find("BackColor"), String::npos);
}

TEST_F(ControlTest, ResizedChartIsDrawnAgain) {
    Form->Show();
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(Chart->Canvas());
    ASSERT_NE(canvas, nullptr);
    Chart->Draw();
    // Drawing must leave the canvas clean first, or the last check would pass without the resize
    // having done anything.
    ASSERT_FALSE(canvas->Dirty());
    // The kept picture has the old size; showing it again would leave the rest unpainted.
    Chart->SetBounds(0, 0, 450, 320);
    EXPECT_TRUE(canvas->Dirty());
}
