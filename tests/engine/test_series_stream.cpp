/*
 * Checks that the binary data block of a chart series and the text form of series and chart
 * components survive being written and read back, and that damaged input ends in EReadError. Block
 * tests go through DataOf and ReadDataInto, which call WriteData and ReadData directly, and
 * compare against bytes that Block assembles by hand. Property tests go through StreamText and
 * ReadText, so they also cover names, data sources and axis indexes. Most round trips write the
 * result a second time or compare it with the live source series, so the reader and writer check
 * each other.
 */
#include "EngineTestSupport.h"

#include <cstring>

#include "platform/classes/Filer.h"

namespace {

// A series with a third value list, as 3-D series have.
class TThreeListSeries : public TChartSeries {
public:
    explicit TThreeListSeries(TComponent* owner) : TChartSeries(owner) { Z = new TChartValueList(this, "Z"); }
    TChartValueList* Z;
};

std::vector<uint8_t> DataOf(TChartSeries* s) {
    TMemoryStream m;
    s->WriteData(&m);
    return m.Bytes();
}

void ReadDataInto(TChartSeries* s, const std::vector<uint8_t>& bytes) {
    TMemoryStream m;
    m.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Writing leaves the position at the end of the stream, so without this rewind ReadData would
    // find nothing to read.
    m.SetPosition(0);
    s->ReadData(&m);
}

// Little-endian bytes of a block, built by hand.
struct Block {
    std::vector<uint8_t> b;
    Block& U8(uint8_t v) { b.push_back(v); return *this; }
    Block& I32(int32_t v) {
        // The cast to unsigned keeps the shifts on the plain bit pattern: 3 becomes 03 00 00 00
        // and -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Block& F64(double v) {
        uint64_t u;
        // Copies the bit pattern rather than converting the number; the loop then emits it lowest
        // byte first, so 1.5 (0x3FF8000000000000) ends in F8 3F.
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
};

String StreamText(TComponent* c) { return ComponentToText(c); }

void ReadText(TComponent* into, const String& text) {
    TStringStream in(text);
    TMemoryStream bin;
    // ReadComponent takes the binary form, so the text is converted first and the binary stream
    // rewound before it is read into the existing component.
    ObjectTextToBinary(&in, &bin);
    bin.SetPosition(0);
    bin.ReadComponent(into);
}

String Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    String s;
    for (uint8_t v : bytes) {
        // High half of the byte first, so 0x1F gives "1F", the order a Data = {...} property is
        // read in.
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

}  // namespace

TEST_F(EngineTest, DataBlockOfAPlainSeries) {
    auto* s = NewSeries();
    s->AddXY(0, 1.5);
    s->AddXY(1, -2);
    s->AddXY(2, 1e300);
    // X runs 0, 1, 2, which a reader can rebuild, so the flag byte is 0 and only Y is stored: 1
    // flag byte + 4 count bytes + 3 * 8 = 29.
    EXPECT_EQ(DataOf(s), Block().U8(0).I32(3).F64(1.5).F64(-2).F64(1e300).b);
    EXPECT_EQ(DataOf(s).size(), 29u);
    EXPECT_TRUE(SeriesGuessContents(s).Empty());
}

TEST_F(EngineTest, DataBlockRoundTrips) {
    struct Case {
        const char* name;
        std::function<void(TChartSeries*)> fill;
        TeeFormatFlag flags;
    };
    TSeriesMarkPosition custom;
    custom.ArrowFrom = {-3, 4};
    custom.ArrowFix = true;
    custom.ArrowTo = {5, -6};
    custom.Height = 17;
    // Too large for 16 bits, so a coordinate stored in a narrower field would not come back.
    custom.LeftTop = {100000, -7};
    custom.Width = 23;
    const Case cases[] = {
        {"colours", [](TChartSeries* s) { s->AddXY(0, 1, "", clRed); s->AddXY(1, 2); s->AddXY(2, 3, "", clNone); },
         TeeFormatFlag{tfColor}},
        {"labels", [](TChartSeries* s) { s->AddXY(0, 1, "one"); s->AddXY(1, 2, ""); s->AddXY(2, 3, "dr\xC3\xA9i"); },
         TeeFormatFlag{tfLabel}},
        {"X values", [](TChartSeries* s) { s->AddXY(-1, 1); s->AddXY(0.5, 2); s->AddXY(7, 3); },
         TeeFormatFlag{tfNoMandatory}},
        {"mark positions",
         [&](TChartSeries* s) {
             for (int i = 0; i < 3; ++i) s->AddXY(i, i);
             // custom is captured by reference, so it has to outlive the cases that use it.
             s->Marks()->Positions()->Put(1, &custom);
         },
         TeeFormatFlag{tfMarkPosition}},
        {"horizontal",
         [](TChartSeries* s) {
             s->SetHorizontal();
             s->AddXY(5, 0);
             s->AddXY(6, 1);
             // On a horizontal series X is the mandatory list and Y the implied one; 2.5 in place
             // of 2 breaks the 0, 1, 2 sequence and forces Y to be stored.
             s->AddXY(4, 2.5);
         },
         TeeFormatFlag{tfNoMandatory}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = NewSeries();
        c.fill(from);
        // Compared for equality, so each case must raise its own flag and no other.
        EXPECT_EQ(SeriesGuessContents(from).Bits(), c.flags.Bits());
        const std::vector<uint8_t> bytes = DataOf(from);
        auto* to = NewSeries();
        // The reader has to be given the orientation beforehand: the same block fills X on a
        // horizontal series and Y on a vertical one.
        if (!from->MandatoryIsY()) to->SetHorizontal();
        to->AddXY(40, 40, "old", clBlue);  // replaced
        ReadDataInto(to, bytes);
        EXPECT_TRUE(to->DataLoaded);
        EXPECT_EQ(Values(to->XValues()), Values(from->XValues()));
        EXPECT_EQ(Values(to->YValues()), Values(from->YValues()));
        EXPECT_EQ(LabelsOf(to), LabelsOf(from));
        for (int i = 0; i < from->Count(); ++i) EXPECT_EQ(to->InternalColor(i), from->InternalColor(i)) << i;
        // Writing the copy again must give identical bytes, which also covers what the checks
        // above leave out, such as mark positions.
        EXPECT_EQ(DataOf(to), bytes);
    }
    // Mark positions: the custom one comes back field by field, the others as empty records.
    auto* from = NewSeries();
    for (int i = 0; i < 3; ++i) from->AddXY(i, i);
    from->Marks()->Positions()->Put(1, &custom);
    auto* to = NewSeries();
    ReadDataInto(to, DataOf(from));
    TSeriesMarkPosition* p = to->Marks()->Positions()->Get(1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Custom);
    EXPECT_TRUE(p->ArrowFix);
    EXPECT_EQ(p->ArrowFrom.X, -3);
    EXPECT_EQ(p->ArrowTo.Y, -6);
    EXPECT_EQ(p->LeftTop.X, 100000);
    EXPECT_EQ(p->Width, 23);
    EXPECT_EQ(p->Height, 17);
    // Once the mark position flag is set the block holds a record for every point, so point 0 gets
    // one too, though only point 1 was given a position.
    ASSERT_NE(to->Marks()->Positions()->Get(0), nullptr);
    EXPECT_FALSE(to->Marks()->Positions()->Get(0)->Custom);
    // The record layout: flags, count, then per point X? no: Y and the 34 bytes.
    EXPECT_EQ(DataOf(from).size(), 5u + 3 * (8 + 34));
}

TEST_F(EngineTest, DataBlockDetails) {
    // Colour flag with no colour stored: clDefault comes back.
    auto* s = NewSeries();
    // Flag value 2 puts a 4-byte colour after each Y. X is absent and comes back as 0, 1.
    ReadDataInto(s, Block().U8(2).I32(2).F64(1).I32(int32_t(clDefault)).F64(2).I32(int32_t(clRed)).b);
    EXPECT_EQ(s->InternalColor(0), clDefault);
    EXPECT_EQ(s->InternalColor(1), clRed);
    EXPECT_EQ(Values(s->XValues()), (std::vector<double>{0, 1}));
    // An empty label is one zero byte.
    auto* l = NewSeries();
    l->AddXY(0, 1, "");
    l->AddXY(1, 2, "ab");
    // Flag value 4 puts a length byte and then the characters after each Y, so "ab" is stored as
    // 2, 'a', 'b'.
    EXPECT_EQ(DataOf(l), Block().U8(4).I32(2).F64(1).U8(0).F64(2).U8(2).U8('a').U8('b').b);
    // Without the non-mandatory values a horizontal series gets Y = 0, 1, 2.
    auto* h = NewSeries();
    h->SetHorizontal();
    ReadDataInto(h, Block().U8(0).I32(3).F64(7).F64(8).F64(9).b);
    EXPECT_EQ(Values(h->YValues()), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(Values(h->XValues()), (std::vector<double>{7, 8, 9}));
    // A third value list rides along after the label.
    auto* t = NewSeries<TThreeListSeries>();
    // The staged value is taken up by the next AddXY, so it has to be set before each point is
    // added.
    t->Z->StagedValue = 30;
    t->AddXY(0, 1);
    t->Z->StagedValue = 31;
    t->AddXY(1, 2);
    EXPECT_EQ(DataOf(t), Block().U8(0).I32(2).F64(1).F64(30).F64(2).F64(31).b);
    auto* t2 = NewSeries<TThreeListSeries>();
    // The flag byte is 0 even though Z is stored, so nothing in the block announces the third
    // list; the reading series must have the same lists as the writing one.
    ReadDataInto(t2, DataOf(t));
    EXPECT_EQ(Values(t2->Z), (std::vector<double>{30, 31}));
}

// What only shows far into a series must still be stored.
TEST_F(EngineTest, DataBlockKeepsLateDetails) {
    struct Case {
        const char* name;
        int points;
        std::function<void(TChartSeries*, int)> add;
        TeeFormatFlags flag;
    };
    const Case cases[] = {
        {"label at 150", 200, [](TChartSeries* s, int i) { s->AddXY(i, i, i == 150 ? "late" : ""); }, tfLabel},
        {"colour at 10500", 11000, [](TChartSeries* s, int i) { s->AddXY(i, i, "", i == 10500 ? clRed : clDefault); }, tfColor},
        {"X off the sequence after 10001", 10100, [](TChartSeries* s, int i) { s->AddXY(i > 10001 ? i + 0.5 : i, i); },
         tfNoMandatory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = NewSeries();
        from->BeginUpdate();
        for (int i = 0; i < c.points; ++i) c.add(from, i);
        from->EndUpdate();
        EXPECT_TRUE(SeriesGuessContents(from).Contains(c.flag));
        auto* to = NewSeries();
        ReadDataInto(to, DataOf(from));
        EXPECT_EQ(Values(to->XValues()), Values(from->XValues()));
        EXPECT_EQ(LabelsOf(to), LabelsOf(from));
        EXPECT_EQ(to->InternalColor(10500), from->InternalColor(10500));
    }
    // A 300-byte label with a two-byte character across byte 255 is cut before that character.
    auto* from = NewSeries();
    // The two-byte character fills bytes 254 and 255, counted from 0. A plain cut to 255 bytes,
    // the most a length byte can state, would keep only its first half, so 254 remain.
    String label = String(254, 'a') + "\xC3\xA9" + String(44, 'b');
    ASSERT_EQ(label.size(), 300u);
    from->AddXY(0, 1, label);
    auto* to = NewSeries();
    ReadDataInto(to, DataOf(from));
    EXPECT_EQ(to->GetXLabel(0), String(254, 'a'));
}

TEST_F(EngineTest, HostileDataBlocks) {
    // A block cut inside the second label: the error passes on, the first point stays and the
    // series still tells its chart and dependents.
    auto* s = NewSeries();
    auto* dependent = NewSeries();
    dependent->SetDataSource(s);
    // The second label claims 200 characters and one follows. Two points need at least 2 * (8 + 1)
    // = 18 bytes and 20 follow the header, so the count is accepted and the read fails only in the
    // middle of point two.
    std::vector<uint8_t> bytes = Block().U8(4).I32(2).F64(1).U8(1).U8('x').F64(2).U8(200).U8('y').b;
    // Drops the events caused by the setup, so that the count of exactly one below belongs to the
    // failed read.
    Chart->Events.clear();
    EXPECT_THROW(ReadDataInto(s, bytes), EReadError);
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(s->GetXLabel(0), "x");
    // The exception must not leave the update bracket open, or later changes would be held back
    // from the dependents.
    EXPECT_FALSE(s->IsUpdating());
    EXPECT_EQ(Chart->CountEvents(seDataChanged, s), 1);
    EXPECT_EQ(dependent->Count(), 1);
    s->AddXY(5, 5);  // the bracket was ended: this reaches the dependent at once
    EXPECT_EQ(dependent->Count(), 2);

    // Counts that are negative or more than the block holds are refused before anything changes.
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    // In 32-bit arithmetic 0x7FFFFFFF * 8 would wrap to -8 and slip under a size limit. In "one
    // more than held" flag value 1 makes a point 16 bytes, so two need 32 and only 24 are there.
    const Case cases[] = {
        {"negative", Block().U8(0).I32(-1).F64(1).b},
        {"huge", Block().U8(0).I32(0x7FFFFFFF).F64(1).b},
        {"one more than held", Block().U8(1).I32(2).F64(0).F64(1).F64(1).b},
        {"no count", Block().U8(0).b},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = NewSeries();
        t->AddXY(3, 3);
        EXPECT_THROW(ReadDataInto(t, c.bytes), EReadError);
        // The point added beforehand is still there, so the count is checked before the old points
        // are cleared.
        EXPECT_EQ(t->Count(), 1);
        EXPECT_FALSE(t->IsUpdating());
    }
}

TEST_F(EngineTest, DataIsStoredOnlyWhenItCameFromAStream) {
    auto* s = NewSeries();
    s->SetName("Filled");
    for (int i = 0; i < 3; ++i) s->AddXY(i, i);
    // Searching for the bare word also rules out DataSources, which this series has no reason to
    // store.
    EXPECT_EQ(StreamText(s).find("Data"), String::npos);
    s->AlwaysSaveData = true;
    EXPECT_NE(StreamText(s).find("Data = {"), String::npos);
    s->AlwaysSaveData = false;

    auto* r = NewSeries();
    ReadText(r, "object Read: TChartSeries\n  Data = {\n    " + Hex(Block().U8(0).I32(2).F64(4).F64(5).b) + "}\nend\n");
    EXPECT_EQ(Values(r->YValues()), (std::vector<double>{4, 5}));
    EXPECT_TRUE(r->DataLoaded);
    const String text = StreamText(r);
    EXPECT_NE(text.find("Data = {"), String::npos);
    // Takes precedence over DataLoaded, which is still true here.
    r->NeverSaveLoadedData = true;
    EXPECT_EQ(StreamText(r).find("Data"), String::npos);
}

TEST_F(EngineTest, SeriesStreamPropertiesRoundTrip) {
    RegisterClass(TChartSeries::StaticClass());
    auto* axes = Chart->CustomAxes();
    axes->Add();
    axes->Add();
    auto* s1 = NewSeries();
    s1->SetName("S1");
    auto* s2 = NewSeries();
    s2->SetName("S2");
    for (int i = 0; i < 4; ++i) s1->AddXY(i, i), s2->AddXY(i, 10 * i);
    auto* dest = NewSeries();
    dest->SetName("Dest");
    dest->SetDataSource(s1);
    dest->DataSources()->Add(s2);
    // Horizontal gets index 1 and vertical index 0, so swapped or defaulted indexes would show.
    dest->SetCustomHorizAxis(axes->Get(1));
    dest->SetCustomVertAxis(axes->Get(0));
    dest->Identifier = "Main series";
    dest->Style = TChartSeriesStyle::FromBits(0x3F);
    const String text = StreamText(dest);
    EXPECT_NE(text.find("DataSources = (\n    S1\n    S2)"), String::npos) << text;
    EXPECT_NE(text.find("CustomHorizAxis = 1"), String::npos) << text;
    EXPECT_NE(text.find("Style = 63"), String::npos) << text;
    // Gives up the name "Dest" before the next series takes it; s1 and s2 stay alive because the
    // text refers to them by name.
    dest->Free();

    auto* back = NewSeries();
    back->SetName("Dest");
    ReadText(back, text);
    ASSERT_EQ(back->DataSources()->Count(), 2);
    EXPECT_EQ(back->DataSources()->Get(0), s1);
    EXPECT_EQ(back->DataSources()->Get(1), s2);
    EXPECT_EQ(back->GetCustomHorizAxis(), axes->Get(1));
    EXPECT_EQ(back->GetHorizAxisKind(), aCustomHorizAxis);
    EXPECT_EQ(back->GetCustomVertAxis(), axes->Get(0));
    EXPECT_EQ(back->Identifier, "Main series");
    EXPECT_EQ(back->Style.Bits(), 0x3Fu);
    // Loaded refilled it from its sources.
    EXPECT_EQ(back->Count(), 4);
    EXPECT_EQ(StreamText(back), text);
}

TEST_F(EngineTest, HostileSeriesStreams) {
    RegisterClass(TChartSeries::StaticClass());
    Chart->CustomAxes()->Add();
    auto* a = NewSeries();
    a->SetName("A");
    auto* b = NewSeries();
    b->SetName("B");
    b->SetDataSource(a);
    struct Case { const char* name; String text; bool fails; int sources; };
    const Case cases[] = {
        {"axis index past the custom axes", "object X: TChartSeries\n  CustomHorizAxis = 1\nend\n", true, 0},
        {"negative axis index", "object X: TChartSeries\n  CustomVertAxis = -1\nend\n", true, 0},
        {"a source cycle", "object A: TChartSeries\n  DataSources = (\n    B\n    Nobody)\nend\n", true, 0},
        {"itself as source", "object X: TChartSeries\n  DataSources = (\n    X\n    B)\nend\n", true, 0},
        {"unknown names are skipped", "object X: TChartSeries\n  DataSources = (\n    Nobody\n    B)\nend\n", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChartSeries* into = a;
        if (c.text.find("object A:") == String::npos) {
            into = NewSeries();
            into->SetName("X");
        }
        bool failed = false;
        try {
            ReadText(into, c.text);
        } catch (const EReadError&) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails);
        if (!c.fails) {
            EXPECT_EQ(into->DataSources()->Count(), c.sources);
        }
        // Frees the name "X" for the next case.
        if (into != a) into->Free();
    }
    // The refused cycle must leave no source behind on a.
    EXPECT_EQ(a->DataSources()->Count(), 0);
}

// The chart's custom axes are read before its series, so a series finds the axes it is bound to.
TEST_F(EngineTest, ChartRoundTripKeepsCustomAxesOfItsSeries) {
    // The series inside the chart is created by the reader, which finds its class by the
    // registered name.
    RegisterClass(TChartSeries::StaticClass());
    Chart->CustomAxes()->Add();
    Chart->CustomAxes()->Add();
    auto* s = NewSeries();
    s->SetName("Bound");
    s->SetCustomHorizAxis(Chart->CustomAxes()->Get(1));
    s->SetCustomVertAxis(Chart->CustomAxes()->Get(0));
    const String text = StreamText(Chart);
    s->Free();

    auto* copy = new TTestChart(Form);
    ReadText(copy, text);
    ASSERT_EQ(copy->CustomAxes()->Count(), 2);
    ASSERT_EQ(copy->SeriesCount(), 1);
    TChartSeries* back = copy->GetSeries(0);
    // Compared with the axes of copy, not of Chart: the stored index must be resolved in the chart
    // being read.
    EXPECT_EQ(back->GetCustomHorizAxis(), copy->CustomAxes()->Get(1));
    EXPECT_EQ(back->GetCustomVertAxis(), copy->CustomAxes()->Get(0));
    EXPECT_EQ(back->GetHorizAxis(), copy->CustomAxes()->Get(1));
    EXPECT_EQ(back->GetVertAxisKind(), aCustomVertAxis);
}
