/*
 * Stores a series and loads it again: its published properties, its links to sources and custom
 * axes, and its points as one binary block. The first byte of the block says which optional fields
 * the records carry. WriteData and ReadData go through those fields in the same order, so a change
 * to one needs the same change in the other. Names of several data sources are only collected
 * while reading; Loaded later turns them into components, checks them and adds them.
 */
#include <cstring>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesStream.h"
#include "platform/classes/Filer.h"

namespace {

// Little-endian bytes of one "Data" block, written in one go.
class BlockWriter {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U32(uint32_t v) {
        // Shifting gives the same bytes on every machine: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F64(double v) {
        uint64_t u;
        // Copies the bits of the double unchanged, so that they can be shifted out as an integer.
        std::memcpy(&u, &v, sizeof u);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Text(const String& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    std::vector<uint8_t> bytes;
};

// At most TeeMaxStoredLabel bytes, never ending inside a UTF-8 character.
String StoredLabel(const String& label) {
    if (label.size() <= TeeMaxStoredLabel) return label;
    // label[cut] is the first byte left out. If it is a continuation byte, the cut lies inside a
    // character and moves back to that character's start. With a two-byte character at 254 and
    // 255, the cut goes from 255 to 254 and the whole character is dropped.
    size_t cut = TeeMaxStoredLabel;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
    return label.substr(0, cut);
}

void WritePoint(BlockWriter& w, const TPoint& p) {
    w.I32(p.X);
    w.I32(p.Y);
}

TPoint ReadPoint(TStream* s) {
    TPoint p{};
    p.X = s->ReadInt32();
    p.Y = s->ReadInt32();
    return p;
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "Series1" passes, while
// "1st" and an empty text do not.
bool IsIdentifierText(const String& s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!(alpha || (i > 0 && c >= '0' && c <= '9'))) return false;
    }
    return true;
}

constexpr uint64_t kStyleBits = 0x3F;  // the six TChartSeriesStyleItem bits

}  // namespace

void TChartSeries::DeclareProperties(TPropertyTable<TChartSeries>& t) {
    using S = TChartSeries;
    t.Publish("Active");
    t.Publish("Brush");
    t.Bool("ColorEachPoint", &S::FColorEachPoint, false).Setter(&S::SetColorEachPoint);
    t.Str("ColorSource", &S::FColorSource).Setter(&S::SetColorSource);
    t.NamedInt("Cursor", "TCursor", &S::Cursor, crDefault);
    // More than one source goes as "DataSources".
    t.Component("DataSource", &S::DataSource, &S::SetDataSource).Stored<S>([](S* s) {
        return s->FDataSources->Count() == 1;
    });
    t.Int("Depth", &S::FDepth, -1);
    t.Enum("HorizAxis", &S::FHorizAxis, THorizAxisInfo, aBottomAxis).Setter(&S::SetHorizAxis);
    t.Object("Marks", &S::FMarks);
    t.Component("ParentChart", &S::ParentChart, [](S* s, TCustomAxisPanel* c) { s->SetParentChart(c); })
        .Stored(false);
    // The format texts' defaults are the catalogue's, in the language in force.
    t.Str("PercentFormat", &S::FPercentFormat).NoDefault().Stored<S>([](S* s) {
        return s->FPercentFormat != String(TeeMsg_DefPercentFormat);
    });
    t.Publish("Pen");
    // Read as the colour in use; set through the virtual setter.
    t.Color("SeriesColor", &S::FColor, clDefault)
        .Accessors(&S::GetSeriesColor, [](S* s, TColor c) { s->SetSeriesColor(c); })
        .Stored<S>([](S* s) { return s->FColor != clDefault; });
    t.Publish("ShowInLegend");
    t.Publish("Title");
    t.Str("ValueFormat", &S::FValueFormat).Setter(&S::SetValueFormat).NoDefault().Stored<S>([](S* s) {
        return s->FValueFormat != String(TeeMsg_DefValueFormat);
    });
    t.Enum("VertAxis", &S::FVertAxis, TVertAxisInfo, aLeftAxis).Setter(&S::SetVertAxis);
    t.Str("XLabelsSource", &S::FLabelsSource).Setter(&S::SetLabelsSource);
    t.Object("XValues", &S::XValues);
    t.Object("YValues", &S::YValues);
    t.Publish("ShowInEditor");
    for (const char* event : {"AfterDrawValues", "BeforeDrawValues", "OnAfterAdd", "OnBeforeAdd", "OnClearValues",
                              "OnClick", "OnDblClick", "OnGetMarkText", "OnMouseEnter", "OnMouseLeave"})
        t.Event(event);
}

// The flags hold for the whole block, not for one point: once a field is needed, every record
// carries it.
TeeFormatFlag SeriesGuessContents(TChartSeries* series) {
    TeeFormatFlag flags;
    if (HasNoMandatoryValues(series)) flags.Include(tfNoMandatory);
    if (HasColors(series)) flags.Include(tfColor);
    if (HasLabels(series)) flags.Include(tfLabel);
    if (series->Marks()->Positions()->ExistCustom()) flags.Include(tfMarkPosition);
    return flags;
}

void TCustomChartSeries::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // The reader looks at the kind of the next value, so it takes both forms the writer can
    // produce. An empty identifier is not stored.
    filer->DefineProperty(
        "Identifier",
        [this](TReader* r) { Identifier = r->NextValue() == vaIdent ? r->ReadIdent() : r->ReadString(); },
        // A text the identifier form cannot carry goes as a string, so the text form still reads.
        [this](TWriter* w) {
            if (IsIdentifierText(Identifier)) w->WriteIdent(Identifier);
            else w->WriteString(Identifier);
        },
        !Identifier.empty());
    // The mask is applied in both directions, so bits beyond the six known ones are neither
    // written nor taken in.
    filer->DefineProperty(
        "Style", [this](TReader* r) { Style = TChartSeriesStyle::FromBits(static_cast<uint64_t>(r->ReadInt64()) & kStyleBits); },
        [this](TWriter* w) { w->WriteInteger(static_cast<int64_t>(Style.Bits() & kStyleBits)); }, !Style.Empty());
}

void TChartSeries::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineProperty(
        "DataSources",
        [this](TReader* r) {
            // The names wait in FTempDataSources because a source may come later in the stream
            // than this series. Clearing first drops names left from an earlier read.
            FTempDataSources.clear();
            r->ReadListBegin();
            while (!r->EndOfList()) FTempDataSources.push_back(r->ReadIdent());
            r->ReadListEnd();
        },
        [this](TWriter* w) {
            // Sources are stored by name alone, so one without a name is left out: Loaded could
            // not find it again.
            w->WriteListBegin();
            for (int i = 0; i < FDataSources->Count(); ++i)
                if (TComponent* c = FDataSources->Get(i); c && !c->Name().empty()) w->WriteIdent(c->Name());
            w->WriteListEnd();
        },
        FDataSources->Count() > 1);

    // A custom axis is stored as its place among the chart's custom axes.
    auto readAxis = [this](TReader* r) -> TChartAxis* {
        const int index = r->ReadInteger();
        TChartCustomAxes* axes = FParent ? FParent->CustomAxes() : nullptr;
        // The chart must be set, and its custom axes must exist, before this property is read. The
        // code after the check relies on Error not returning, since axes may be null there.
        if (!axes || index < 0 || index >= axes->Count())
            r->Error(Format("Series %s: custom axis %d does not exist", Name(), index));
        return axes->Get(index);
    };
    filer->DefineProperty(
        "CustomHorizAxis", [this, readAxis](TReader* r) { SetCustomHorizAxis(readAxis(r)); },
        [this](TWriter* w) { w->WriteInteger(FCustomHorizAxis->Index()); }, FCustomHorizAxis != nullptr);
    filer->DefineProperty(
        "CustomVertAxis", [this, readAxis](TReader* r) { SetCustomVertAxis(readAxis(r)); },
        [this](TWriter* w) { w->WriteInteger(FCustomVertAxis->Index()); }, FCustomVertAxis != nullptr);

    // AlwaysSaveData wins over the rest. Without it, points are written only if they came from a
    // stream themselves and NeverSaveLoadedData is off.
    filer->DefineBinaryProperty("Data", [this](TStream* s) { ReadData(s); }, [this](TStream* s) { WriteData(s); },
                                AlwaysSaveData || (DataLoaded && !NeverSaveLoadedData));
}

void TChartSeries::Loaded() {
    inherited::Loaded();
    if (!FTempDataSources.empty()) {
        std::vector<String> names;
        // The swap empties the member before any check can throw, so a later Loaded does not go
        // through the same names again.
        names.swap(FTempDataSources);
        FDataSources->Clear();
        for (const String& name : names) {
            TComponent* source = Owner() ? Owner()->FindComponent(name) : nullptr;
            // A name that finds no component, or one that is already in the list, is passed over
            // without an error. An invalid source or a circle, in contrast, stops the load.
            if (!source || FDataSources->IndexOf(source) >= 0) continue;
            // The checks a source set by hand passes.
            const bool valid = FParent ? FParent->IsValidDataSource(this, source) : IsValidDataSource(source);
            if (!valid) throw EReadError(Format(TeeMsg_SeriesInvDataSource, name));
            // If this series can be reached from the source, adding it would close a circle, as
            // when A takes its points from B and B from A.
            if (auto* s = dynamic_cast<TChartSeries*>(source); s && SeriesReachable(s, this))
                throw EReadError(TeeMsg_CircularSeries);
            InternalAddDataSource(source);
        }
    }
    CheckDataSource();
}

// Layout: one flag byte, a four-byte count, then the records. Three points of a series with just
// two value lists and no flags take 1 + 4 + 3 * 8 = 29 bytes. The block is built in memory first
// and reaches the stream in one write.
void TChartSeries::WriteData(TStream* stream) {
    const TeeFormatFlag flags = SeriesGuessContents(this);
    const int n = Count();
    BlockWriter w;
    w.U8(static_cast<uint8_t>(flags.Bits()));
    w.I32(n);
    for (int i = 0; i < n; ++i) {
        // Left out when the flag is off; ReadData then uses the point's index in its place.
        if (flags.Contains(tfNoMandatory)) w.F64(FOptional->GetValue(i));
        w.F64(FMandatory->GetValue(i));
        if (flags.Contains(tfColor)) w.U32(static_cast<uint32_t>(InternalColor(i)));
        if (flags.Contains(tfLabel)) {
            const String label = StoredLabel(GetXLabel(i));
            // The length fits its single byte because StoredLabel has cut the label to at most 255
            // bytes.
            w.U8(static_cast<uint8_t>(label.size()));
            w.Text(label);
        }
        // Starts at 2 because the first two lists are the ones written as the optional and
        // mandatory values.
        for (int l = 2; l < AllValueLists->Count(); ++l) w.F64(AllValueLists->Get(l)->GetValue(i));
        if (flags.Contains(tfMarkPosition)) {
            // The fields take 8 + 1 + 8 + 1 + 4 + 8 + 4 = 34 bytes, the TeeMarkPositionRecordSize
            // that ReadData counts with. A new field must change that constant too.
            const TSeriesMarkPosition* p = FMarks->Positions()->Ensure(i);
            WritePoint(w, p->ArrowFrom);
            w.U8(p->ArrowFix ? 1 : 0);
            WritePoint(w, p->ArrowTo);
            w.U8(p->Custom ? 1 : 0);
            w.I32(p->Height);
            WritePoint(w, p->LeftTop);
            w.I32(p->Width);
        }
    }
    stream->WriteBuffer(w.bytes.data(), static_cast<int64_t>(w.bytes.size()));
}

void TChartSeries::ReadData(TStream* stream) {
    // Only the four known flags are kept, so other bits in the byte have no effect.
    const TeeFormatFlag flags = TeeFormatFlag::FromBits(stream->ReadUInt8() & 0x0F);
    const int32_t n = stream->ReadInt32();
    const int further = AllValueLists->Count() - 2;
    // The smallest record: a count the block cannot hold is refused before anything changes.
    const int64_t smallest = (flags.Contains(tfNoMandatory) ? 8 : 0) + 8 + (flags.Contains(tfColor) ? 4 : 0) +
                             (flags.Contains(tfLabel) ? 1 : 0) + 8 * int64_t{further} +
                             (flags.Contains(tfMarkPosition) ? TeeMarkPositionRecordSize : 0);
    // The product is taken in 64 bits, so a huge count cannot wrap round and pass. With labels
    // alone a record takes at least 8 + 1 = 9 bytes, so 1000 points need 9000. This is a lower
    // bound, as the text of the labels comes on top.
    if (n < 0 || int64_t{n} * smallest > stream->Remaining())
        throw EReadError(Format("Series data holds %d points in %d bytes", n, static_cast<int>(stream->Remaining())));

    Clear();
    // A horizontal series stores Y before X.
    const bool horizontal = !FMandatoryIsY;
    // Stays false until the last point is in. After a failed read, DefineProperties therefore does
    // not write the partial points back unless AlwaysSaveData is set.
    DataLoaded = false;
    // On a failure the points read so far stay, and the series and its dependents hear of them.
    TUpdateScope update(this);
    for (int i = 0; i < n; ++i) {
        // Without stored optional values the points are numbered 0, 1, 2 and so on.
        double first = flags.Contains(tfNoMandatory) ? stream->ReadDouble() : i;
        double second = stream->ReadDouble();
        const TColor color = flags.Contains(tfColor) ? static_cast<TColor>(stream->ReadUInt32()) : clDefault;
        String label;
        if (flags.Contains(tfLabel)) {
            label.resize(stream->ReadUInt8());
            if (!label.empty()) stream->ReadBuffer(label.data(), static_cast<int64_t>(label.size()));
        }
        // Set before the AddXY below, whose arguments have no place for values of further lists.
        for (int l = 2; l < AllValueLists->Count(); ++l) AllValueLists->Get(l)->StagedValue = stream->ReadDouble();
        TSeriesMarkPosition position;
        if (flags.Contains(tfMarkPosition)) {
            position.ArrowFrom = ReadPoint(stream);
            position.ArrowFix = stream->ReadUInt8() != 0;
            position.ArrowTo = ReadPoint(stream);
            position.Custom = stream->ReadUInt8() != 0;
            position.Height = stream->ReadInt32();
            position.LeftTop = ReadPoint(stream);
            position.Width = stream->ReadInt32();
        }
        // The first number read is the optional value and the second the mandatory one. For a
        // horizontal series the mandatory one is X, so the two change places: 3 then 40 becomes X
        // 40, Y 3.
        const int added = horizontal ? AddXY(second, first, label, color) : AddXY(first, second, label, color);
        // A negative result means that no point was added, so the position read for it is dropped
        // as well. Its bytes have been read by then, which keeps the stream at the start of the
        // next record.
        if (flags.Contains(tfMarkPosition) && added >= 0)
            FMarks->Positions()->Ensure(FMarks->Positions()->Count())->Assign(&position);
    }
    update.End();
    DataLoaded = true;
}
