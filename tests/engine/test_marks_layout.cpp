// Marks: margins, placements, hit-testing, de-overlapping, the callout's length and "Items".
#include "DrawTestSupport.h"
#include "platform/classes/Filer.h"

namespace {

// The arrow ends in the middle of the bottom edge and starts at the same point, so it has no
// length yet: Box(p, 10, 50, 40, 16) gives ArrowTo (30, 66). HasMid, ArrowFix and Custom are not
// touched.
void Box(TSeriesMarkPosition& p, int x, int y, int w, int h) {
    p.LeftTop = {x, y};
    p.Width = w;
    p.Height = h;
    p.ArrowTo = {x + w / 2, y + h};
    p.ArrowFrom = p.ArrowTo;
}

}  // namespace

TEST(MarksMargins, PerUnit) {
    struct Case {
        TMarginUnits Units;
        int Left, Top, Width, Height, FontHeight;
        int SizeLeft, SizeTop;
    };
    // In the font rows a setting is a percentage of twice the font height: 10 * 2 * 13 / 100 =
    // 2.6. In the size row the left margin is taken from the width and the top one from the
    // height; pixels pass through unchanged.
    const Case cases[] = {
        {maPercentFont, 10, 5, 100, 40, 13, 3, 1},   // 2.6 -> 3, 1.3 -> 1
        {maPercentFont, 25, 25, 100, 40, 10, 5, 5},  // 25 * 0.2 = 5
        {maPercentSize, 10, 5, 100, 40, 13, 10, 2},  // 10 % of 100, 5 % of 40
        {maPixels, 7, 9, 100, 40, 13, 7, 9},
    };
    for (const Case& c : cases) {
        TMargins m;
        m.SetUnits(c.Units);
        m.SetLeft(c.Left);
        m.SetTop(c.Top);
        // Opposite sides get the same setting, so the sums below are twice the rounded side: 3 + 3
        // = 6 for 2.6 a side, not 5.2 rounded to 5.
        m.SetRight(c.Left);
        m.SetBottom(c.Top);
        m.Calculate(c.Width, c.Height, c.FontHeight);
        EXPECT_EQ(m.SizeLeft, c.SizeLeft) << int(c.Units);
        EXPECT_EQ(m.SizeTop, c.SizeTop) << int(c.Units);
        EXPECT_EQ(m.HorizSize(), 2 * c.SizeLeft);
        EXPECT_EQ(m.VertSize(), 2 * c.SizeTop);
    }
    // Marks' margins default to 20 horizontally; only other values are stored.
    TSeriesMarks marks(nullptr);
    EXPECT_EQ(marks.GetMargins()->GetLeft(), 20);
    EXPECT_EQ(marks.GetMargins()->GetTop(), 5);
    EXPECT_FALSE(marks.GetMargins()->LeftStored());
    marks.GetMargins()->SetLeft(10);
    EXPECT_TRUE(marks.GetMargins()->LeftStored());
}

TEST_F(EngineTest, MarksDefaultsAndParts) {
    auto* s = NewSeries();
    TSeriesMarks* m = s->Marks();
    EXPECT_FALSE(m->GetVisible());
    EXPECT_EQ(m->GetColor(), static_cast<TColor>(0x80000018));
    EXPECT_EQ(m->GetStyle(), smsLabel);
    EXPECT_EQ(m->GetTextAlign(), taCenter);
    EXPECT_EQ(m->GetShadow()->GetColor(), static_cast<TColor>(0x808080));
    EXPECT_EQ(m->GetShadow()->GetSize(), 3);
    // HasCallout and HasSymbol answer without creating the part, so they must be asked before the
    // getters below. Even GetArrowLength is enough to create the callout.
    EXPECT_FALSE(m->HasCallout());
    EXPECT_FALSE(m->HasSymbol());
    EXPECT_EQ(m->GetArrowLength(), 8);
    ASSERT_TRUE(m->HasCallout());
    EXPECT_FALSE(m->GetCallout()->GetVisible());
    EXPECT_EQ(m->GetCallout()->GetArrow()->GetColor(), clWhite);
    EXPECT_EQ(m->GetCallout()->GetParent(), Chart);
    auto* g = dynamic_cast<TSeriesMarksGradient*>(m->GetGradient());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetDirection(), gdRightLeft);
    EXPECT_EQ(g->GetStartColor(), clSilver);
    EXPECT_EQ(g->GetEndColor(), clWhite);
    EXPECT_FALSE(m->GetSymbol()->ShouldDraw());
    EXPECT_EQ(m->GetSymbol()->GetShadow()->GetSize(), 1);
    m->SetSymbol(nullptr);
    EXPECT_FALSE(m->HasSymbol());
    // DrawEvery divides point indexes: never below 1.
    m->SetDrawEvery(0);
    EXPECT_EQ(m->GetDrawEvery(), 1);
    m->SetDrawEvery(-3);
    EXPECT_EQ(m->GetDrawEvery(), 1);
}

TEST_F(EngineTest, MarkPositionsMoveUseAndStayCustom) {
    auto* s = NewSeries();
    TSeriesMarks* m = s->Marks();
    TSeriesMarkPosition p;
    p.Width = 40;
    p.Height = 16;
    m->Positions()->MoveTo(p, 100, 50);
    // MoveTo needs Width and Height set beforehand. It centres the box on X, 100 - 40 / 2 = 80,
    // and puts its last row on the point, 50 - 16 + 1 = 35; both arrow ends land on the point
    // itself.
    EXPECT_EQ(p.LeftTop, (TPoint{80, 35}));
    EXPECT_EQ(p.ArrowFrom, (TPoint{100, 50}));
    EXPECT_EQ(p.ArrowTo, (TPoint{100, 50}));

    // The callout's length lifts box and arrow end; the arrow start stays Distance above the point.
    m->GetCallout()->SetDistance(2);
    // The default length 8 and the distance 2 lift the box by 10, from 35 to 25, and the arrow end
    // from 50 to 40. The start moves by the distance alone, from 50 to 48.
    m->ApplyArrowLength(p);
    EXPECT_EQ(p.ArrowFrom.Y, 48);
    EXPECT_EQ(p.ArrowTo.Y, 40);
    EXPECT_EQ(p.LeftTop.Y, 25);

    // The symbol's box travels with the mark.
    m->GetSymbol()->ShapeBounds = {0, 0, 8, 8};
    m->Positions()->MoveTo(p, 10, 20);
    // The mark's new corner is (10 - 20, 20 - 15) = (-10, 5). The symbol keeps its 8 x 8 size and
    // lies two pixels right of and below that corner.
    EXPECT_EQ(m->GetSymbol()->ShapeBounds, (TRect{-8, 7, 0, 15}));

    // Automatic placements are remembered; custom ones win, except a fixed arrow start.
    TSeriesMarkPosition automatic;
    Box(automatic, 0, 0, 10, 10);
    m->UsePosition(3, automatic);
    ASSERT_NE(m->Positions()->Get(3), nullptr);
    EXPECT_FALSE(m->Positions()->Get(3)->Custom);
    EXPECT_EQ(m->Positions()->Get(3)->LeftTop, (TPoint{0, 0}));
    TSeriesMarkPosition dragged;
    Box(dragged, 50, 60, 10, 10);
    // Put marks the stored entry as custom by itself; the test never sets dragged.Custom.
    m->Positions()->Put(3, &dragged);
    EXPECT_TRUE(m->Positions()->Get(3)->Custom);
    TSeriesMarkPosition next;
    Box(next, 1, 1, 10, 10);
    next.ArrowFrom = {7, 7};
    next.ArrowFix = true;
    // UsePosition also writes into its argument: the stored custom box replaces next's own (1, 1).
    // With ArrowFix set, the start stays (7, 7) instead of becoming the dragged (55, 70).
    m->UsePosition(3, next);
    EXPECT_EQ(next.LeftTop, (TPoint{50, 60}));
    EXPECT_TRUE(next.Custom);
    EXPECT_EQ(next.ArrowFrom, (TPoint{7, 7}));
    m->Positions()->Automatic(3);
    TSeriesMarkPosition again;
    Box(again, 2, 2, 10, 10);
    m->UsePosition(3, again);
    EXPECT_EQ(again.LeftTop, (TPoint{2, 2}));
    EXPECT_EQ(m->Positions()->Get(3)->LeftTop, (TPoint{2, 2}));
}

TEST_F(EngineTest, MarksClickedHonoursDrawEveryAndOrder) {
    Chart->SetView3D(false);
    auto* s = NewSeries();
    TSeriesMarks* m = s->Marks();
    // Boxes 0, 1 and 2 overlap at (25, 25); 3 lies elsewhere.
    TSeriesMarkPosition b0, b1, b2, b3;
    Box(b0, 10, 10, 30, 30);
    Box(b1, 20, 20, 30, 30);
    Box(b2, 15, 15, 30, 30);
    Box(b3, 100, 100, 10, 10);
    m->UsePosition(0, b0);
    m->UsePosition(1, b1);
    m->UsePosition(2, b2);
    m->UsePosition(3, b3);
    EXPECT_EQ(m->Clicked(25, 25), 2);  // the higher index wins
    // Box 0 ends at 40 and box 2 at 45, so of the three just box 1, which reaches 50, holds this
    // point.
    EXPECT_EQ(m->Clicked(48, 48), 1);
    EXPECT_EQ(m->Clicked(105, 105), 3);
    EXPECT_EQ(m->Clicked(5, 5), -1);
    m->SetDrawEvery(2);
    EXPECT_EQ(m->Clicked(48, 48), -1);  // 1 is not drawn
    EXPECT_EQ(m->Clicked(25, 25), 2);
    EXPECT_EQ(m->Clicked(105, 105), -1);
    // A box turned by 45 degrees no longer holds its old corner.
    m->SetDrawEvery(1);
    EXPECT_EQ(m->Clicked(101, 101), 3);
    m->SetAngle(45);
    // Measured along the turned box's axes, (101, 101) is 4 * 1.41 = 5.7 from the centre (105,
    // 105), past the half side of 5. The centre stays put and still hits.
    EXPECT_EQ(m->Clicked(101, 101), -1);
    EXPECT_EQ(m->Clicked(105, 105), 3);
}

TEST_F(EngineTest, MarksAntiOverlap) {
    Chart->SetView3D(false);
    auto* s = NewSeries();
    TSeriesMarks* m = s->Marks();
    // Frame and shadow count towards a mark's box; without them the first results come from Width
    // and Height alone.
    m->GetShadow()->SetSize(0);
    m->GetPen()->SetVisible(false);
    TSeriesMarkPosition first;
    Box(first, 10, 50, 40, 16);
    m->UsePosition(0, first);
    // Same place: moved down by the whole height.
    TSeriesMarkPosition same;
    Box(same, 10, 50, 40, 16);
    same.HasMid = true;
    same.MidPoint = {30, 60};
    // The new mark is compared with the stored marks from first up to index - 1, here mark 0
    // alone. The shift is 66 - 50 = 16, and MidPoint follows because HasMid is set.
    m->AntiOverlap(0, 1, same);
    EXPECT_EQ(same.LeftTop.Y, 66);
    EXPECT_EQ(same.ArrowTo.Y, 66 + 16);
    EXPECT_EQ(same.MidPoint.Y, 76);
    // An earlier mark lower down pushes the new one up by the overlap.
    TSeriesMarkPosition above;
    Box(above, 20, 40, 40, 16);
    m->AntiOverlap(0, 1, above);
    // The new box ends at 40 + 16 = 56 and mark 0 starts at 50, so it rises by 6 to 34 and then
    // just touches mark 0.
    EXPECT_EQ(above.LeftTop.Y, 40 - (56 - 50));
    // Frame and shadow widen the boxes.
    m->GetPen()->SetVisible(true);
    m->GetShadow()->SetSize(3);
    TSeriesMarkPosition framed;
    Box(framed, 10, 50, 40, 16);
    m->AntiOverlap(0, 1, framed);
    EXPECT_EQ(framed.LeftTop.Y, 50 + 16 + 1 + 3);
    // Marks before first are not looked at.
    TSeriesMarkPosition skipped;
    Box(skipped, 10, 50, 40, 16);
    // The range from 1 to before 1 is empty, so the box stays even though it covers mark 0
    // exactly.
    m->AntiOverlap(1, 1, skipped);
    EXPECT_EQ(skipped.LeftTop.Y, 50);
}

TEST_F(EngineTest, MarksItemsStreamRoundTrip) {
    auto* s = NewSeries();
    s->SetName("S1");
    for (int i = 0; i < 3; ++i) s->AddY(i);
    TSeriesMarks* m = s->Marks();
    // Get creates a missing entry, so touching 0 and 1 leaves two items for three points.
    m->Items()->Get(0)->SetColor(clRed);
    m->Items()->Get(0)->GetText()->Add("hello");
    m->Items()->Get(1);  // never touched
    TMemoryStream bin;
    {
        TWriter w(&bin);
        w.WriteListBegin();
        w.WriteProperties(m);
        w.WriteListEnd();
    }
    const auto& bytes = bin.Bytes();
    const String all(bytes.begin(), bytes.end());
    ASSERT_NE(all.find("Items"), String::npos);

    auto* t = NewSeries();
    TSeriesMarks* n = t->Marks();
    bin.SetPosition(0);
    {
        TReader r(&bin);
        r.ReadListBegin();
        while (!r.EndOfList()) r.ReadProperty(n);
        r.ReadListEnd();
    }
    // The count comes from the stream: t has no points of its own, and n still gets both entries.
    ASSERT_EQ(n->Items()->Count(), 2);
    EXPECT_TRUE(n->Items()->ILoadingCustom);
    EXPECT_EQ(n->Items()->Get(0)->GetColor(), clRed);
    ASSERT_EQ(n->Items()->Get(0)->GetText()->Count(), 1);
    EXPECT_EQ(n->Items()->Get(0)->GetText()->Get(0), "hello");
    EXPECT_EQ(n->Items()->Get(1)->GetColor(), static_cast<TColor>(0x80000018));
    EXPECT_FALSE(n->Items()->Get(1)->HasText());
    // Items read from a stream survive clearing the series; positions do not.
    TSeriesMarkPosition p;
    Box(p, 0, 0, 5, 5);
    n->UsePosition(0, p);
    t->Clear();
    EXPECT_EQ(n->Positions()->Count(), 0);
    EXPECT_EQ(n->Items()->Count(), 2);
}

TEST_F(EngineTest, MarksItemsBadCountsAreReadErrors) {
    auto* s = NewSeries();
    TSeriesMarks* m = s->Marks();
    // Writes a property list with a single Items property holding the payload, and rewinds it.
    // Going through the writer leaves the payload as the one thing wrong with the stream.
    auto itemsStream = [](std::vector<uint8_t> payload) {
        auto bin = std::make_unique<TMemoryStream>();
        TWriter w(bin.get());
        w.WriteListBegin();
        w.WritePropName("Items");
        w.WriteBinaryBlock(payload.data(), static_cast<int64_t>(payload.size()));
        w.WriteListEnd();
        bin->SetPosition(0);
        return bin;
    };
    // A payload opens with its count in four bytes, lowest first: 05 00 00 00 is 5.
    const std::vector<std::vector<uint8_t>> bad = {
        {0xFF, 0xFF, 0xFF, 0xFF},              // -1
        {0x05, 0x00, 0x00, 0x00, 0x01, 0x00},  // 5 entries, room for 1
        {0x01, 0x00},                          // no whole count
    };
    for (const auto& payload : bad) {
        auto bin = itemsStream(payload);
        TReader r(bin.get());
        r.ReadListBegin();
        try {
            r.ReadProperty(m);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message.find("Items"), String::npos) << e.Message;
        }
    }
    // The payloads all went to the same marks, and a refused count must leave no entries behind.
    EXPECT_EQ(m->Items()->Count(), 0);
}
