// The contour series' levels: made from the Y range, kept once the user edits one, their
// colours and pens, what a stream carries of them, and the legend of levels; the smoothing of
// a traced line.
#include "Series3DTestSupport.h"

#include <cmath>

#include "platform/classes/Filer.h"

namespace {

class ContourLevelsTest : public Series3DTest {
protected:
    // A 10 x 10 grid with Y = x - 1 (0 .. 9), in the chart.
    TContourSeries* NewContour() {
        auto* s = NewSurface<TContourSeries>();
        FillGrid(s, 10, 10, [](int x, int) { return double(x - 1); });
        return s;
    }
    static std::vector<double> Values(TContourSeries* s) {
        std::vector<double> v;
        for (int i = 0; i < s->Levels()->Count(); ++i) v.push_back(s->Levels()->Get(i)->GetUpToValue());
        return v;
    }
};

TEST_F(ContourLevelsTest, AutomaticLevelsSpanTheHeights) {
    auto* s = NewContour();
    Paint();
    EXPECT_EQ(Values(s), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    s->SetNumLevels(1);
    Paint();
    EXPECT_EQ(Values(s), std::vector<double>{0});
    s->SetNumLevels(0);
    Paint();
    EXPECT_EQ(s->Levels()->Count(), 0);
}

// Editing a level by hand turns automatic levels off; the next paints keep the edit. The
// series' own regeneration keeps the items (and a pen the user gave one) and leaves it on.
TEST_F(ContourLevelsTest, EditedLevelsSurviveRepaints) {
    auto* s = NewContour();
    Paint();
    TContourLevel* third = s->Levels()->Get(2);
    third->GetPen()->SetWidth(3);
    Paint();
    EXPECT_TRUE(s->GetAutomaticLevels()) << "reading the pen is not an edit";
    EXPECT_EQ(s->Levels()->Get(2), third);
    EXPECT_EQ(third->GetPen()->GetWidth(), 3);

    struct Edit {
        const char* name;
        std::function<void(TContourLevel*)> apply;
    };
    const Edit edits[] = {
        {"value", [](TContourLevel* l) { l->SetUpToValue(2.5); }},
        {"colour", [](TContourLevel* l) { l->SetColor(clRed); }},
        {"a new level", [](TContourLevel* l) { static_cast<TContourLevels*>(l->Collection())->AddLevel(20, clBlue); }},
        {"a level removed", [](TContourLevel* l) { l->Free(); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        s->SetAutomaticLevels(true);
        Paint();
        ASSERT_EQ(s->Levels()->Count(), 10);
        e.apply(s->Levels()->Get(2));
        EXPECT_FALSE(s->GetAutomaticLevels());
        const std::vector<double> edited = Values(s);
        Paint();
        EXPECT_EQ(Values(s), edited);
        EXPECT_EQ(s->GetNumLevels(), s->Levels()->Count());
    }
}

TEST_F(ContourLevelsTest, GeneratedColoursAndOnGetLevel) {
    auto* s = NewContour();
    s->SetColorEachPoint(false);
    s->OnGetLevel = [](TContourSeries*, int i, double& value, TColor& color) {
        if (i == 9) value = 100, color = clLime;
    };
    Paint();
    EXPECT_EQ(s->Levels()->Get(9)->GetUpToValue(), 100);
    EXPECT_EQ(s->Levels()->Get(9)->GetColor(), clLime);
    EXPECT_EQ(s->Levels()->Get(0)->GetColor(), s->GetValueColorValue(0));
    EXPECT_TRUE(s->GetAutomaticLevels());
    // Each point's own colour, else the chart's colour for the level's index.
    s->OnGetLevel = nullptr;
    s->SetColorEachPoint(true);
    s->SetValueColor(1, clFuchsia);
    Paint();
    EXPECT_EQ(s->Levels()->Get(1)->GetColor(), clFuchsia);
    EXPECT_EQ(s->Levels()->Get(0)->GetColor(), clDefault);
    EXPECT_EQ(s->Levels()->Get(0)->InternalColor(), Surface->GetDefaultColor(0));
    EXPECT_EQ(s->Levels()->Get(1)->InternalPen(), s->GetPen());
    EXPECT_EQ(s->Levels()->Get(1)->GetPen()->GetColor(), clFuchsia);
    EXPECT_EQ(s->Levels()->Get(1)->InternalPen(), s->Levels()->Get(1)->GetPen());
}

// Without a chart a default colour comes from the global palette, and the Y range is the
// series' own.
TEST_F(ContourLevelsTest, WithoutAChart) {
    TContourSeries s(nullptr);
    s.AddXYZ(1, 2, 7);
    s.AddXYZ(2, 4, 9);
    TContourLevel* level = s.Levels()->AddLevel(3, clDefault);
    EXPECT_EQ(level->InternalColor(), GetDefaultColor(0));
    EXPECT_EQ(s.MinYValue(), 2);
    EXPECT_EQ(s.MaxYValue(), 4);
    Surface->SetView3D(false);
    auto* flat = NewContour();
    EXPECT_EQ(flat->MinYValue(), 1) << "in 2-D the vertical axis shows Z";
    EXPECT_EQ(flat->MaxYValue(), 10);
}

TEST_F(ContourLevelsTest, LegendListsTheHighestLevelFirst) {
    auto* s = NewContour();
    Paint();
    s->SetLegendEvery(2);
    ASSERT_EQ(s->CountLegendItems(), 5);
    std::vector<String> texts;
    for (int i = 0; i < 5; ++i) texts.push_back(s->LegendString(i, ltsPlain));
    EXPECT_EQ(texts, (std::vector<String>{"9", "7", "5", "3", "1"}));
    EXPECT_EQ(s->LegendString(1, ltsXValue), "7");
    EXPECT_EQ(s->LegendString(1, ltsXAndValue), String("7") + TeeColumnSeparator + "7");
    s->Levels()->Get(7)->SetColor(clRed);
    EXPECT_EQ(s->LegendItemColor(1), clRed);
    EXPECT_EQ(s->LegendString(5, ltsPlain), "");
}

// A pen nobody read is not written; levels travel only when they are not made automatically.
TEST_F(ContourLevelsTest, StreamCarriesHandMadeLevelsOnly) {
    auto* s = NewContour();
    s->SetName("Contour1");
    Paint();
    (void)s->Levels()->Get(0)->InternalPen();
    String text = ComponentToText(s);
    EXPECT_EQ(text.find("Levels"), String::npos) << text;
    EXPECT_EQ(text.find("Pen"), String::npos) << text;

    s->Levels()->Get(3)->SetUpToValue(3.25);
    s->Levels()->Get(4)->GetPen()->SetWidth(2);
    text = ComponentToText(s);
    EXPECT_NE(text.find("AutomaticLevels = False"), String::npos) << text;
    EXPECT_NE(text.find("Levels = <"), String::npos) << text;
    EXPECT_EQ(text.find("Pen.Width = 2"), text.rfind("Pen.Width = 2")) << "one level's pen only: " << text;

    auto* copy = new TContourSeries(Form);
    TStringStream in(text);
    TMemoryStream bin;
    ObjectTextToBinary(&in, &bin);
    bin.SetPosition(0);
    bin.ReadComponent(copy);
    EXPECT_FALSE(copy->GetAutomaticLevels());
    ASSERT_EQ(copy->Levels()->Count(), 10);
    EXPECT_EQ(copy->Levels()->Get(3)->GetUpToValue(), 3.25);
    EXPECT_TRUE(copy->Levels()->Get(4)->HasPen());
    EXPECT_FALSE(copy->Levels()->Get(5)->HasPen());
}

// A copy of an automatic series stays automatic; hand-made levels come along as they are.
TEST_F(ContourLevelsTest, AssignKeepsHowLevelsAreMade) {
    auto* s = NewContour();
    Paint();
    auto* copy = new TContourSeries(Form);
    copy->Assign(s);
    EXPECT_TRUE(copy->GetAutomaticLevels());
    s->Levels()->Get(0)->SetUpToValue(-1);
    copy->Assign(s);
    EXPECT_FALSE(copy->GetAutomaticLevels());
    ASSERT_EQ(copy->Levels()->Count(), 10);
    EXPECT_EQ(copy->Levels()->Get(0)->GetUpToValue(), -1);
}

TEST_F(ContourLevelsTest, DefaultsAndMarks) {
    TContourSeries s(nullptr);
    EXPECT_TRUE(s.GetColorEachPoint());
    EXPECT_EQ(s.GetBrush()->GetStyle(), bsClear);
    EXPECT_TRUE(s.Marks()->GetTransparent());
    EXPECT_FALSE(s.Pointer()->GetVisible());
    EXPECT_FALSE(s.Pointer()->GetPen()->GetVisible());
    EXPECT_EQ(s.Pointer()->GetHorizSize(), 2);
    EXPECT_EQ(s.GetNumLevels(), 10);
    EXPECT_EQ(ComponentToText(&s).find("Pointer"), String::npos);
    s.ContourMarks()->SetDensity(0);
    EXPECT_EQ(s.ContourMarks()->GetDensity(), 1);
    s.ContourMarks()->SetVisible(true);
    EXPECT_TRUE(s.Marks()->GetVisible());
}

TEST(SmoothPoints, LinesOfScreenPoints) {
    TContourSeries owner(nullptr);
    TSmoothPoints smooth(&owner);
    std::vector<TPoint> out;
    smooth.Calculate({{10, 20}, {50, 60}}, out);
    ASSERT_EQ(out.size(), 9u);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], (TPoint{10 + 5 * int(i), 20 + 5 * int(i)}));
    std::vector<TPoint> longLine;
    for (int i = 0; i < 150; ++i) longLine.push_back({i * 3, (i * 7) % 40});
    smooth.SetInterpolate(true);
    smooth.Calculate(longLine, out);
    ASSERT_EQ(out.size(), 601u);
    EXPECT_EQ(out.front(), longLine.front());
    EXPECT_EQ(out.back(), longLine.back());
    smooth.Calculate({{3, 4}}, out);
    EXPECT_EQ(out, (std::vector<TPoint>{{3, 4}}));
    // A copy takes Active alone.
    TSmoothPoints other(&owner);
    smooth.SetActive(true);
    other.Assign(&smooth);
    EXPECT_TRUE(other.GetActive());
    EXPECT_FALSE(other.GetInterpolate());
}

}  // namespace
