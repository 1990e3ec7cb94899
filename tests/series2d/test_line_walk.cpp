// The line family's own classes walk their points through the pass's maps and, on the plain
// canvas, hand their plain 2-D lines over in runs with each pixel column's lines folded; a class
// derived from one draws point by point through DrawValue. Each road must set the pixels of the
// others.
#include <cmath>
#include <functional>

#include "Series2DTestSupport.h"

namespace {

// Nothing of its own but its class: drawn point by point.
template <class S> class TPointByPoint : public S {
public:
    using S::S;
};

// A wave of many points to a pixel column, null points, points off the plot and a NaN.
void Fill(TCustomSeries* s, bool horizontal) {
    constexpr int n = 2000;
    for (int i = 0; i < n; ++i) {
        double v = 50 + 40 * std::sin(i * 0.013) + 8 * std::sin(i * 0.9);
        if (i % 401 == 200) v = i % 2 ? 160 : -60;
        if (i == 777) v = NAN;
        const double along = 10.0 * i / n;
        if (horizontal) s->AddXY(v / 10, along * 10);
        else s->AddXY(along, v);
        if (i % 97 == 50) s->SetNull(i);
    }
}

TEST_F(LineTest, WalkedPointsAndFoldedRunsSetThePixelsOfPointByPoint) {
    struct Case {
        const char* Name;
        bool Horizontal = false;
        std::function<void(TCustomSeries*)> Set{};
        std::function<void()> SetChart{};
    };
    const Case cases[] = {
        {"plain"},
        {"stairs", false, [](TCustomSeries* s) { s->SetStairs(true); }},
        {"inverted stairs", false, [](TCustomSeries* s) {
             s->SetStairs(true);
             s->SetInvertedStairs(true);
         }},
        {"a colour each point", false, [](TCustomSeries* s) { s->SetColorEachPoint(true); }},
        {"nulls skipped", false, [](TCustomSeries* s) { s->SetTreatNulls(tnSkip); }},
        {"nulls joined", false, [](TCustomSeries* s) { s->SetTreatNulls(tnIgnore); }},
        {"pointers", false, [](TCustomSeries* s) { s->GetPointer()->Show(); }},
        {"dotted", false, [](TCustomSeries* s) { s->GetLinePen()->SetStyle(psDot); }},
        {"exclusive or", false, [](TCustomSeries* s) { s->GetLinePen()->SetMode(pmXor); }},
        {"shadow and outline", false, [](TCustomSeries* s) {
             s->GetShadow()->SetHorizSize(4);
             s->GetShadow()->SetVertSize(3);
             s->GetOutLine()->Show();
         }},
        {"half transparent", false, [](TCustomSeries* s) { s->SetTransparency(50); }},
        {"area", false, [](TCustomSeries* s) { s->SetDrawArea(true); }},
        {"cut and drawn backwards", false, {}, [this] {
             Chart->BottomAxis()->SetMinMax(2.5, 7.5);
             Chart->BottomAxis()->SetInverted(true);
         }},
        {"3-D", false, {}, [this] { Chart->SetView3D(true); }},
        {"horizontal", true},
        {"horizontal stairs drawn backwards", true, [](TCustomSeries* s) { s->SetStairs(true); },
         [this] { Chart->LeftAxis()->SetInverted(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Chart->BottomAxis()->SetMinMax(0, 10);
        Chart->BottomAxis()->SetInverted(false);
        Chart->LeftAxis()->SetMinMax(0, 100);
        Chart->LeftAxis()->SetInverted(false);
        Chart->SetView3D(false);
        if (c.SetChart) c.SetChart();
        auto make = [&](bool own) -> TCustomSeries* {
            TCustomSeries* s;
            if (c.Horizontal) s = own ? NewSeries<THorizLineSeries>() : NewSeries<TPointByPoint<THorizLineSeries>>();
            else s = own ? NewSeries<TLineSeries>() : NewSeries<TPointByPoint<TLineSeries>>();
            s->SetSeriesColor(clRed);
            Fill(s, c.Horizontal);
            if (c.Set) c.Set(s);
            return s;
        };
        TCustomSeries* own = make(true);
        Chart->SetInternalCanvas(new TTeeCanvas3D);
        const auto walked = Paint();
        Chart->SetInternalCanvas(new TLineByLineCanvas);
        const auto lineByLine = Paint();
        own->SetActive(false);
        TCustomSeries* derived = make(false);
        Chart->SetInternalCanvas(new TTeeCanvas3D);
        const auto pointByPoint = Paint();
        derived->SetActive(false);
        const auto empty = Paint();
        TPoint first;
        EXPECT_EQ(CountDifferentPixels(*walked, *lineByLine, &first), 0) << "line by line, first at " << Pt(first);
        EXPECT_EQ(CountDifferentPixels(*walked, *pointByPoint, &first), 0) << "point by point, first at " << Pt(first);
        EXPECT_GT(CountDifferentPixels(*walked, *empty), 1000);
        own->Free();
        derived->Free();
    }
}

}  // namespace
