// Every series class a stream can name, with the methods that take a point's index asked about
// points that are not there, and with points whose values are at the edges of a double. Built
// with the sanitizers, a read past the values or undefined behaviour on the way ends the program.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "Sources/Chart.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/QuietDraw.h"
#include "tests/support/RegisteredSeries.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A chart holding one series of the class with three sample points.
struct Scene : TFormChart<> {
    explicit Scene(TClass cls) : TFormChart({.Form = {440, 340}, .Chart = {400, 300}}) {
        Series = static_cast<TChartSeries*>(cls->CreateComponent(Form));
        Chart->AddSeries(Series);
        Series->Marks()->SetVisible(true);
        Series->FillSampleValues(3);
    }
    TChartSeries* Series = nullptr;
};

// Outside its points a series has no value to colour by: every class answers as a series does,
// with its own colour, and none calls such a point null.
TEST(SeriesDataEdges, IndexesOutsideThePoints) {
    for (TClass cls : KnownSeriesClasses()) {
        Scene scene(cls);
        TChartSeries* s = scene.Series;
        for (const bool eachPoint : {false, true}) {
            s->SetColorEachPoint(eachPoint);
            for (const int i : {-1, s->Count(), s->Count() + 1, INT_MAX, INT_MIN}) {
                SCOPED_TRACE(testing::Message() << cls->Name << " index " << i << (eachPoint ? ", each point" : ""));
                EXPECT_EQ(s->GetValueColor(i), s->TChartSeries::GetValueColor(i));
                EXPECT_FALSE(s->IsNull(i));
            }
        }
        // Nor a mark, whatever its style would show.
        for (int style = smsValue; style <= smsPercentRelative; ++style) {
            s->Marks()->SetStyle(TSeriesMarksStyle(style));
            for (const int i : {-1, s->Count(), INT_MAX, INT_MIN})
                EXPECT_EQ(s->GetMarkText(i), "") << cls->Name << " style " << style << " index " << i;
        }
        s->Marks()->SetStyle(smsPointIndex);
        EXPECT_EQ(s->GetMarkText(s->Count() - 1), IntToStr(s->Count() - 1)) << "the last point has its mark";
    }
}

// A point with one value at an edge, among ordinary ones, in each of its places.
TEST(SeriesDataEdges, PointsAtTheEdgesOfADouble) {
    const double values[] = {NaN, Inf, -Inf, 1e308, -1e308};
    for (TClass cls : KnownSeriesClasses()) {
        const int places = cls->InheritsFrom(TCustom3DSeries::StaticClass()) ? 3 : 2;
        for (const double v : values)
            for (int place = 0; place < places; ++place) {
                SCOPED_TRACE(testing::Message() << cls->Name << ": " << v << " as " << "XYZ"[place]);
                Scene scene(cls);
                TChartSeries* s = scene.Series;
                const double x = place == 0 ? v : 2, y = place == 1 ? v : 2, z = place == 2 ? v : 2;
                if (auto* s3 = dynamic_cast<TCustom3DSeries*>(s)) s3->AddXYZ(x, y, z);
                else s->AddXY(x, y);
                EXPECT_TRUE(DrawsQuietly(scene));
                s->Marks()->SetVisible(false);
                EXPECT_TRUE(DrawsQuietly(scene));
            }
    }
}

}  // namespace
