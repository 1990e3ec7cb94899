// Mark de-overlapping meets only the boxes near a mark, yet places every mark where a walk over
// all earlier marks places it: crowded, empty, far-off and huge boxes, gaps among the placed
// marks, frames and shadows of either sign, flat and 3-D charts, and placements changed half-way.
#include "DrawTestSupport.h"
#include "tests/support/TestRandom.h"

namespace {

void RandomPlace(TLcg& r, TSeriesMarkPosition& p) {
    int x = 0, y = 0, w = 0, h = 0;
    switch (r.Next(0, 9)) {
        case 0: x = r.Next(-5000, 5000), y = r.Next(-5000, 5000), w = r.Next(0, 4000), h = r.Next(0, 3000); break;
        case 1: x = r.Next(0, 300), y = r.Next(0, 200), w = 0, h = r.Next(0, 20); break;  // empty
        case 2: x = r.Next(-40, -1), y = r.Next(-40, -1), w = r.Next(1, 50), h = r.Next(1, 30); break;
        default: x = r.Next(0, 300), y = r.Next(0, 200), w = r.Next(1, 40), h = r.Next(1, 20); break;  // crowded
    }
    p.LeftTop = {x, y};
    p.Width = w;
    p.Height = h;
    p.ArrowTo = {x + w / 2, y + h};
    p.ArrowFrom = p.ArrowTo;
    p.HasMid = r.Next(0, 1) == 1;
    p.MidPoint = {x, y + h + 3};
}

// The rule as a walk over every earlier mark, the box grown by frame and shadow.
void Walk(TSeriesMarks* m, int first, int index, TSeriesMarkPosition& p) {
    auto box = [m](const TSeriesMarkPosition& q) {
        TRect r = q.Bounds();
        if (m->GetPen()->GetVisible()) {
            r.Right += m->GetPen()->GetWidth();
            r.Bottom += m->GetPen()->GetWidth();
        }
        const int sx = m->GetShadow()->GetHorizSize(), sy = m->GetShadow()->GetVertSize();
        (sx > 0 ? r.Right : r.Left) += sx;
        (sy > 0 ? r.Bottom : r.Top) += sy;
        const TPoint moved = m->ConvertTo2D(q.ArrowTo, {r.Left, r.Top});
        OffsetRect(r, moved.X - r.Left, moved.Y - r.Top);
        return r;
    };
    const TRect b = box(p);
    for (int j = std::max(first, 0); j < index; ++j) {
        const TSeriesMarkPosition* q = m->Positions()->Get(j);
        if (!q) continue;
        const TRect bj = box(*q);
        TRect common;
        if (!IntersectRect(common, bj, b)) continue;
        const int d = bj.Top > b.Top ? b.Bottom - bj.Top : b.Top - bj.Bottom;
        p.LeftTop.Y -= d;
        p.ArrowTo.Y -= d;
        if (p.HasMid) p.MidPoint.Y -= d;
    }
}

}  // namespace

TEST_F(EngineTest, MarksOverlapAsTheWalkOverAllEarlierMarks) {
    struct TCase {
        bool View3D;
        bool Frame;
        int FrameWidth, ShadowX, ShadowY;
        int First;
    };
    const TCase cases[] = {
        {false, false, 1, 0, 0, 0},
        {false, true, 2, 3, -2, 0},
        {false, true, 1, -4, 5, 17},
        {true, true, 1, 2, 2, 0},
    };
    constexpr int kMarks = 1500;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.First);
        Chart->SetView3D(c.View3D);
        auto* s = NewSeries();
        TSeriesMarks* m = s->Marks();
        m->GetPen()->SetVisible(c.Frame);
        m->GetPen()->SetWidth(c.FrameWidth);
        m->GetShadow()->SetHorizSize(c.ShadowX);
        m->GetShadow()->SetVertSize(c.ShadowY);
        m->ZPosition = 7;
        TLcg r{static_cast<uint32_t>(c.First * 31 + c.ShadowX + 100)};
        // Two drawing passes; in the second some marks are skipped (their last placement stays)
        // and an earlier placement is dragged elsewhere half-way.
        for (int pass = 0; pass < 2; ++pass) {
            m->ForgetOverlaps();  // as a drawing pass of the marks begins
            for (int i = c.First; i < kMarks; ++i) {
                if (r.Next(0, 9) == 0) continue;  // no mark at this point
                if (pass == 1 && i == kMarks / 2) {
                    TSeriesMarkPosition dragged;
                    RandomPlace(r, dragged);
                    m->Positions()->Put(c.First + 3, &dragged);
                }
                TSeriesMarkPosition start, want, got;
                RandomPlace(r, start);
                want.Assign(&start);
                Walk(m, c.First, i, want);
                got.Assign(&start);
                m->AntiOverlap(c.First, i, got);
                ASSERT_EQ(got.LeftTop.Y, want.LeftTop.Y) << "mark " << i << " pass " << pass;
                ASSERT_EQ(got.ArrowTo.Y, want.ArrowTo.Y) << "mark " << i;
                ASSERT_EQ(got.MidPoint.Y, want.MidPoint.Y) << "mark " << i;
                ASSERT_EQ(got.LeftTop.X, start.LeftTop.X);
                m->UsePosition(i, got);
            }
        }
        s->Free();
    }
}

// The look of the marks changes between two placements of one pass: the boxes follow it.
TEST_F(EngineTest, MarksOverlapFollowsAChangedFrame) {
    Chart->SetView3D(false);
    TSeriesMarks* m = NewSeries()->Marks();
    m->GetShadow()->SetSize(0);
    m->GetPen()->SetVisible(false);
    TSeriesMarkPosition placed;
    placed.LeftTop = {10, 50};
    placed.Width = 40;
    placed.Height = 16;
    m->UsePosition(0, placed);
    // Just below the first box: untouched until the frame widens the first box over it.
    TSeriesMarkPosition below;
    below.Assign(&placed);
    below.LeftTop.Y = 66;
    m->AntiOverlap(0, 1, below);
    EXPECT_EQ(below.LeftTop.Y, 66);
    m->GetPen()->SetVisible(true);
    m->GetPen()->SetWidth(2);
    below.LeftTop.Y = 66;
    m->AntiOverlap(0, 1, below);
    EXPECT_EQ(below.LeftTop.Y, 66 + 2);
}
