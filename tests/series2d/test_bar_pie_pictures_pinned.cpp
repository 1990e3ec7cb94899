// Whole pictures of bar and pie charts, flat and 3-D, pinned by checksums: bars overlapping one
// another, bars cut by the chart's edge, slices of every size, a donut. Marks and axes stay
// hidden so that no font enters the picture.
#include "BarTestSupport.h"
#include "PieTestSupport.h"
#include "tests/graphics/PixelHelpers.h"

namespace {

std::string Listed(uint64_t v) {
    char buf[32];
    snprintf(buf, sizeof buf, "0x%016llxull", static_cast<unsigned long long>(v));
    return buf;
}

class BarPictures : public BarTest {};
class PiePictures : public PieTest {};

}  // namespace

TEST_F(BarPictures, FlatAnd3DBarsKeepTheirPixels) {
    struct TCase {
        bool View3D;
        int Count;
        int Width;  // percent of the room a bar may take
        uint64_t Pinned;
    };
    const TCase cases[] = {
        {false, 12, 70, 0xcad2b779646cb4ccull},
        {false, 400, 300, 0x1d15b2d069f55b33ull},  // wider than their room: each covers its neighbours
        {true, 12, 70, 0xf1135d156c5b2cbbull},
        {true, 60, 100, 0xa361a3c992af954full},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Count);
        Chart->SetView3D(c.View3D);
        Chart->BottomAxis()->SetMinMax(-0.5, c.Count - 0.5);
        auto* s = NewBar();
        s->Marks()->Hide();
        s->SetBarWidthPercent(c.Width);
        s->SetColorEachPoint(true);
        // Some bars below the origin, some beyond the top of the chart.
        for (int i = 0; i < c.Count; ++i) s->Add(((i * 37) % 130) - 15);
        const uint64_t got = PictureChecksum(*Paint());
        EXPECT_EQ(got, c.Pinned) << Listed(got);
        s->Free();
    }
}

TEST_F(PiePictures, FlatAnd3DPiesKeepTheirPixels) {
    struct TCase {
        bool View3D;
        int Donut;
        uint64_t Pinned;
    };
    const TCase cases[] = {
        {false, 0, 0x755b3ebb951e3ec6ull},
        {false, 40, 0x4cb082f037302baaull},
        {true, 0, 0x7e2e5dfa0667337eull},
        {true, 30, 0xbf39dd0aab140874ull},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Donut);
        Chart->SetView3D(c.View3D);
        auto* s = NewPie();
        s->SetDonutPercent(c.Donut);
        // Twelve slices, from a sliver to a third of the pie.
        for (int i = 0; i < 12; ++i) s->Add(i == 5 ? 0.2 : 1 + (i * 7) % 12);
        const uint64_t got = PictureChecksum(*Paint());
        EXPECT_EQ(got, c.Pinned) << Listed(got);
        s->Free();
    }
}
