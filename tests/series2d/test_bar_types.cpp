// The bar series as types: defaults, copying, the gallery's styles (the modes of several
// series bring a second one), sample values and the legend symbol.
#include "BarTestSupport.h"

TEST_F(BarTest, DefaultsOfTheTwoClasses) {
    auto* v = NewBar();
    auto* h = NewBar<THorizBarSeries>();
    for (TCustomBarSeries* s : {static_cast<TCustomBarSeries*>(v), static_cast<TCustomBarSeries*>(h)}) {
        EXPECT_TRUE(s->Marks()->GetVisible());
        EXPECT_EQ(s->Marks()->GetCallout()->GetLength(), 20);
        EXPECT_EQ(s->GetShadow()->GetColor(), TColor(0x808080));
        EXPECT_TRUE(s->GetGradient()->GetVisible());
        EXPECT_FALSE(s->GetTickLines()->GetVisible());
        EXPECT_EQ(s->MandatoryList()->GetName(), "Bar");
        EXPECT_EQ(s->GetEditorClass(), "TBarSeriesEditor");
    }
    EXPECT_EQ(v->GetGradient()->GetDirection(), gdTopBottom);
    EXPECT_EQ(h->GetGradient()->GetDirection(), gdLeftRight);
    EXPECT_FALSE(h->MandatoryIsY());
    EXPECT_EQ(h->YValues()->GetOrder(), loAscending);
    EXPECT_EQ(h->XValues()->GetOrder(), loNone);
    // YOrigin is written even at its default.
    EXPECT_NE(ComponentToText(v).find("YOrigin = 0"), String::npos);
}

TEST_F(BarTest, AssignCopiesTheBarSettingsButNotTheWayOfSizing) {
    auto* a = NewBar();
    a->SetAutoBarSize(true);
    a->SetCustomBarSize(14);
    a->SetBarStyle(bsCone);
    a->SetStackGroup(3);
    a->SetDarkPen(40);
    a->ConePercent = 30;
    a->GetGradient()->SetRelative(true);
    auto* b = NewBar<THorizBarSeries>();
    b->Assign(a);
    EXPECT_EQ(b->GetBarStyle(), bsCone);
    EXPECT_EQ(b->GetStackGroup(), 3);
    EXPECT_EQ(b->GetDarkPen(), 40);
    EXPECT_TRUE(b->GetGradient()->GetRelative());
    // The custom size crosses between the vertical width and the horizontal height.
    EXPECT_EQ(b->GetCustomBarHeight(), 14);
    EXPECT_FALSE(b->GetAutoBarSize());
    EXPECT_EQ(b->ConePercent, 0);
}

TEST_F(BarTest, GalleryModesOfSeveralSeriesBringASecondOne) {
    auto* s = NewBar({1, 2, 3});
    s->SetBarWidthPercent(55);
    s->SetSubGallery(7);
    ASSERT_EQ(Chart->SeriesCount(), 2);
    auto* other = dynamic_cast<TBarSeries*>(Chart->GetSeries(1));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(other->Count(), 2);
    EXPECT_EQ(other->GetBarWidthPercent(), 55);
    EXPECT_FALSE(s->Marks()->GetVisible());
    EXPECT_FALSE(other->Marks()->GetVisible());
    EXPECT_EQ(s->GetMultiBar(), mbStacked100);
    EXPECT_EQ(other->GetMultiBar(), mbStacked100);
    EXPECT_FALSE(other->Name().empty());
    // With two series in the chart the mode alone changes.
    s->SetSubGallery(10);
    EXPECT_EQ(Chart->SeriesCount(), 2);
    EXPECT_EQ(other->GetMultiBar(), mbSideAll);
    // The shapes do not.
    s->SetSubGallery(2);
    EXPECT_EQ(s->GetBarStyle(), bsPyramid);
    EXPECT_EQ(other->GetBarStyle(), bsRectangle);
}

namespace {

// A bar type that offers no stacking in the gallery.
class TUnstackedBars : public TBarSeries {
public:
    using TBarSeries::TBarSeries;
    bool SubGalleryStack() const override { return false; }
};

std::vector<String> Captions(TChartSeries* s) {
    std::vector<String> v;
    s->CreateSubGallery([&](const String& c) { v.push_back(c); });
    return v;
}

}  // namespace

TEST_F(BarTest, WithoutTheStackEntriesTheSideModesMoveUp) {
    auto* plain = NewBar();
    EXPECT_EQ(Captions(plain), (std::vector<String>{"Normal", "Colors", "Pyramid", "Ellipse", "Inv. Pyramid",
                                                    "Gradient", "Stack", "Stack 100%", "Self Stacked", "Sides",
                                                    "Side All"}));
    plain->Free();
    auto* s = NewBar<TUnstackedBars>();
    EXPECT_EQ(Captions(s).size(), 8u);
    EXPECT_EQ(Captions(s)[6], "Sides");
    s->SetSubGallery(7);
    EXPECT_EQ(s->GetMultiBar(), mbSideAll);
}

TEST_F(BarTest, SampleValuesFollowTheOtherBarSeries) {
    auto* a = NewBar();
    EXPECT_EQ(a->NumSampleValues(), 6);
    a->FillSampleValues(0);
    EXPECT_EQ(a->Count(), 6);
    // Plain categories: the new series gets as many at 0, 1, 2 ...
    auto* b = NewBar();
    EXPECT_EQ(b->NumSampleValues(), 6);
    b->FillSampleValues(4);
    EXPECT_EQ(Values(b->XValues()), (std::vector<double>{0, 1, 2, 3}));
    // Categories of their own: the new series spreads its points over them, as many as asked.
    a->Clear();
    for (double x : {10.0, 20.0, 30.0}) a->AddXY(x, 5);
    auto* c = NewBar();
    EXPECT_EQ(c->NumSampleValues(), 3);
    c->FillSampleValues(3);
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(c->XValues()->MinValue(), 10);
    EXPECT_EQ(c->XValues()->MaxValue(), 30);
}

TEST_F(BarTest, LegendSymbolTakesTheDarkenedPenAndTheBarBrush) {
    auto* s = NewBar({10, 20});
    s->SetValueColor(1, clRed);
    s->SetDarkPen(255);
    s->GetBarBrush()->SetStyle(bsCross);
    TColor back = clNone;
    TBrushStyle style = bsSolid;
    s->PrepareLegendCanvas(1, back, style);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetColor(), clRed);
    EXPECT_EQ(style, bsCross);
    EXPECT_EQ(back, Chart->GetColor());
    // The series as a whole keeps the pen's own colour.
    s->PrepareLegendCanvas(-1, back, style);
    EXPECT_EQ(Chart->Canvas()->Pen()->GetColor(), s->GetBarPen()->GetColor());
}
