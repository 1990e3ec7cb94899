// The enhanced metafile form: the platform's 32-bit records after a header with bounds,
// frame (0.01 mm), signature and counts, ending with the end-of-file record.
#include <algorithm>
#include <map>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_Writer.h"
#include "platform/rtl/Rounding.h"

namespace metafile_detail {

namespace {

// Turns a metafile's recorded canvas operations into EMF bytes and parses such bytes back into
// operations. EncodeEmf has TEmfWriter write the header, lets Run drive the overrides that write
// the records, and calls Finish, which adds the end record and fills in the totals the header left
// at zero; that order is required. DecodeEmf walks the records by their sizes and hands each to
// TEmfReader::Record. State records change the reader's current state S, create records fill its
// Objects table until a select copies one into S, and drawing records append an operation together
// with a copy of S.
enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_EOF = 14, EMR_SETPIXELV = 15,
    EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_ARC = 45, EMR_CHORD = 46,
    EMR_PIE = 47, EMR_LINETO = 54, EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63, EMR_STROKEPATH = 64, EMR_WIDENPATH = 66, EMR_SELECTCLIPPATH = 67, EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
    EMR_CREATEDIBPATTERNBRUSHPT = 94, EMR_EXTCREATEPEN = 95,
};
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// Set in a handle, this bit marks a stock object that no create record made; Select then takes the
// low byte as its number instead of looking in Objects.
constexpr uint32_t kStock = 0x80000000u;
// The reference device: 1024 x 768 pixels at 96 per inch.
constexpr int kDevW = 1024, kDevH = 768, kDevUmW = 270933, kDevUmH = 203200;

// The smallest box around the points, with right and bottom lying on the outermost points because
// EMF bounds are inclusive: (3,5) and (1,9) give 1,5,3,9. No points give right and bottom of -1,
// an empty box.
TRect BoundsOf(const std::vector<TPoint>& p) {
    if (p.empty()) return {0, 0, -1, -1};
    TRect r{p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const auto& q : p) {
        r.Left = std::min(r.Left, q.X);
        r.Top = std::min(r.Top, q.Y);
        r.Right = std::max(r.Right, q.X);
        r.Bottom = std::max(r.Bottom, q.Y);
    }
    return r;
}

// Supplies the record encoding for the walk over the metafile that TGdiWriter does. An instance
// serves one picture, since the slots in use, the record count and the header offsets all belong
// to a single output.
class TEmfWriter : public TGdiWriter {
public:
    TOut O;
    // Raised by End, so the header and the end record are counted too, as the header's total
    // requires.
    uint32_t Records = 0;

    // Starts a record with its type and a size of 0. The returned offset must go to the matching
    // End, which fills in the size once the body is known.
    size_t Begin(uint32_t type) {
        const size_t at = O.Pos();
        O.U32(type);
        O.U32(0);
        return at;
    }
    // Padding comes before measuring, so the stored size includes it and the next record starts on
    // a four-byte boundary; the reader rejects sizes that are not multiples of 4. The size also
    // covers the type and size fields: a line-to with two integers takes 16 bytes.
    void End(size_t at) {
        O.Pad4();
        O.PatchU32(at + 4, static_cast<uint32_t>(O.Pos() - at));
        ++Records;
    }
    // For records whose body is nothing but 32-bit integers. An empty list gives the bare 8-byte
    // record that most path calls use.
    void Simple(uint32_t type, std::initializer_list<int> args) {
        const size_t at = Begin(type);
        for (int v : args) O.I32(v);
        End(at);
    }
    void Rect(const TRect& r) {
        O.I32(r.Left);
        O.I32(r.Top);
        O.I32(r.Right);
        O.I32(r.Bottom);
    }

    // Must be the first thing written, as Finish patches the totals at offsets counted from the
    // start of the buffer. Expects w and h of at least 1, which EncodeEmf ensures.
    void Header(int w, int h) {
        const size_t at = Begin(EMR_HEADER);
        // Inclusive pixel bounds: a width of 96 is stored as 0 to 95, and DecodeEmf gets 96 back
        // as 95 - 0 + 1.
        Rect({0, 0, w - 1, h - 1});
        // The same area in 0.01 mm, also inclusive: 96 pixels are one inch, 2540 units, so the
        // right edge is 2539.
        Rect({0, 0, MulDiv(w, 2540, 96) - 1, MulDiv(h, 2540, 96) - 1});
        O.U32(kSignature);
        O.U32(0x10000);
        O.U32(0);  // bytes, patched
        O.U32(0);  // records, patched
        O.U16(7);  // handles: the six object slots and the reserved 0
        O.U16(0);
        O.U32(0);  // no description
        O.U32(0);
        O.U32(0);  // palette entries
        O.I32(kDevW);
        O.I32(kDevH);
        // Whole millimetres, cut down to 270 by 203; the micrometre fields at the end of the
        // header carry the finer size.
        O.I32(kDevUmW / 1000);
        O.I32(kDevUmH / 1000);
        O.U32(0);  // pixel format
        O.U32(0);
        O.U32(0);  // not OpenGL
        O.I32(kDevUmW);
        O.I32(kDevUmH);
        End(at);
    }

    // Call once, after the last drawing record.
    void Finish() {
        // No palette entries, the offset where they would start, and the record's own size again
        // as its last field: 8 bytes of type and size plus three integers make 20.
        Simple(EMR_EOF, {0, 16, 20});
        // Patched after the end record is written, otherwise both totals would leave it out.
        // Offset 48 holds the byte count and 52 the record count.
        O.PatchU32(48, static_cast<uint32_t>(O.B.size()));
        O.PatchU32(52, Records);
    }

private:
    // Two alternating slots per kind: the new object is made and selected, then the old one goes.
    int FSlot[3] = {0, 0, 0};
    // Kinds 0, 1 and 2 are pen, brush and font, with slots 1-2, 3-4 and 5-6. A brush gets 3 first,
    // then 4, then 3 again, so a new object does not land in the slot still selected.
    int NextSlot(int kind) {
        const int base = 1 + 2 * kind;
        return FSlot[kind] == base ? base + 1 : base;
    }
    // Selecting comes before deleting because GDI does not delete an object that is still
    // selected. The first object of a kind has no predecessor, so nothing is deleted then.
    void Swap(int kind, int slot) {
        Simple(EMR_SELECTOBJECT, {slot});
        if (FSlot[kind]) Simple(EMR_DELETEOBJECT, {FSlot[kind]});
        FSlot[kind] = slot;
    }

protected:
    void EmitPen(const TGdiPen& p) override {
        const int slot = NextSlot(0);
        // The plain pen record has no field for dash lengths and keeps round caps, so other caps,
        // user dashes and PS_ALTERNATE, a style of cosmetic extended pens, need the extended
        // record.
        if (p.User.empty() && p.Cap == PS_ENDCAP_ROUND && p.Style != PS_ALTERNATE) {
            Simple(EMR_CREATEPEN, {slot, p.Style, p.Width, 0, static_cast<int>(p.Color)});
        } else {
            const size_t at = Begin(EMR_EXTCREATEPEN);
            O.I32(slot);
            for (int i = 0; i < 4; ++i) O.U32(0);  // no brush bitmap
            const bool cosmetic = p.Style == PS_ALTERNATE;
            // Type, cap and dash style share one word, which the reader masks apart again. A
            // dashed pen with flat caps gives 0x10000 | 0x200 | 1 = 0x10201.
            O.U32(cosmetic ? PS_ALTERNATE : static_cast<uint32_t>(PS_GEOMETRIC | p.Cap | p.Style));
            // A cosmetic extended pen must have width 1; a geometric width of 0 is raised to 1.
            O.U32(cosmetic ? 1 : static_cast<uint32_t>(std::max(1, p.Width)));
            O.U32(BS_SOLID);
            O.U32(p.Color);
            O.U32(0);
            O.U32(static_cast<uint32_t>(p.User.size()));
            // A negative length would become a huge one when cast to unsigned, so it is written as
            // 0.
            for (int v : p.User) O.U32(static_cast<uint32_t>(std::max(0, v)));
            // Readers expect room for one style entry even when there is none.
            if (p.User.empty()) O.U32(0);
            End(at);
        }
        Swap(0, slot);
    }
    void EmitBrush(const TGdiBrush& b) override {
        const int slot = NextSlot(1);
        // Only a bitmap pattern needs the larger record with an embedded DIB; the other brushes
        // fit into style, colour and hatch.
        if (b.Style == BS_DIBPATTERNPT && b.Pattern) {
            TBytes bmi, bits;
            DibOf(*b.Pattern, bmi, bits);
            const size_t at = Begin(EMR_CREATEDIBPATTERNBRUSHPT);
            O.I32(slot);
            O.U32(0);
            // Offsets count from the start of the record: 8 bytes of type and size plus six 4-byte
            // fields put the bitmap header at 32, with the pixels straight after it.
            O.U32(32);
            O.U32(static_cast<uint32_t>(bmi.size()));
            O.U32(static_cast<uint32_t>(32 + bmi.size()));
            O.U32(static_cast<uint32_t>(bits.size()));
            O.Bytes(bmi.data(), bmi.size());
            O.Bytes(bits.data(), bits.size());
            End(at);
        } else {
            Simple(EMR_CREATEBRUSHINDIRECT, {slot, b.Style, static_cast<int>(b.Color), b.Hatch});
        }
        Swap(1, slot);
    }
    void EmitFont(const TGdiFont& f) override {
        const int slot = NextSlot(2);
        const size_t at = Begin(EMR_EXTCREATEFONTINDIRECTW);
        O.I32(slot);
        O.I32(f.Height);
        O.I32(0);
        // Written as both escapement and orientation, so the characters turn together with the
        // baseline.
        O.I32(f.Escapement);
        O.I32(f.Escapement);
        O.I32(f.Weight);
        O.U8(f.Italic);
        O.U8(f.Underline);
        O.U8(f.StrikeOut);
        O.U8(1);  // default character set
        O.U8(0);
        O.U8(0);
        O.U8(3);  // not antialiased, like the canvas
        O.U8(0);
        // The face field is exactly 32 UTF-16 units. Cutting the name at 31 before filling up with
        // zeros guarantees a terminator.
        std::u16string face = Utf16Of(f.Name).substr(0, 31);
        face.resize(32, u'\0');
        for (char16_t c : face) O.U16(c);
        // The rest of the extended form (full name, style, script, panose) left empty.
        for (int i = 0; i < 320 - 92; ++i) O.U8(0);
        End(at);
        Swap(2, slot);
    }
    void EmitRop2(int r) override { Simple(EMR_SETROP2, {r}); }
    void EmitBkMode(int m) override { Simple(EMR_SETBKMODE, {m}); }
    void EmitBkColor(uint32_t c) override { Simple(EMR_SETBKCOLOR, {static_cast<int>(c)}); }
    void EmitTextColor(uint32_t c) override { Simple(EMR_SETTEXTCOLOR, {static_cast<int>(c)}); }
    void EmitTextAlign(int f) override { Simple(EMR_SETTEXTALIGN, {f}); }
    void EmitPolyFill(int m) override { Simple(EMR_SETPOLYFILLMODE, {m}); }
    void MoveTo(int x, int y) override { Simple(EMR_MOVETOEX, {x, y}); }
    void LineTo(int x, int y) override { Simple(EMR_LINETO, {x, y}); }
    void Poly(TPolyKind kind, const std::vector<TPoint>& p) override {
        // An empty list writes no record at all.
        if (p.empty()) return;
        const size_t at = Begin(kind == TPolyKind::Polyline ? EMR_POLYLINE : kind == TPolyKind::PolyBezier ? EMR_POLYBEZIER : EMR_POLYGON);
        // Bounds fill bytes 8 to 23, which puts the point count at 24 and the points at 28, where
        // Points reads them.
        Rect(BoundsOf(p));
        O.U32(static_cast<uint32_t>(p.size()));
        for (const auto& q : p) {
            O.I32(q.X);
            O.I32(q.Y);
        }
        End(at);
    }
    void Shape(TShapeKind kind, const TRect& r) override {
        Simple(kind == TShapeKind::Rectangle ? EMR_RECTANGLE : EMR_ELLIPSE, {r.Left, r.Top, r.Right, r.Bottom});
    }
    void RoundRect(const TRect& r, int cw, int ch) override { Simple(EMR_ROUNDRECT, {r.Left, r.Top, r.Right, r.Bottom, cw, ch}); }
    void ArcShape(TArcKind3 kind, const TRect& r, TPoint a, TPoint b) override {
        Simple(kind == TArcKind3::Arc ? EMR_ARC : kind == TArcKind3::Pie ? EMR_PIE : EMR_CHORD,
               {r.Left, r.Top, r.Right, r.Bottom, a.X, a.Y, b.X, b.Y});
    }
    void Pixel(int x, int y, uint32_t c) override { Simple(EMR_SETPIXELV, {x, y, static_cast<int>(c)}); }
    // Writes the string in UTF-16 followed by the advance of each unit. The advances fix the
    // spacing for whoever plays the record, and TEmfReader::Text works the character extra out of
    // them.
    void Text(int x, int y, const String& text, int options, const TRect& r, const TMetaState& s) override {
        const std::u16string u = Utf16Of(text);
        const std::vector<int> dx = Advances(s, u);
        int width = 0;
        for (int v : dx) width += v;
        // The font height may be negative, so its absolute value is used, with 4 pixels to spare.
        const int height = std::abs(s.FontHeight) + 4;
        const size_t at = Begin(EMR_EXTTEXTOUTW);
        Rect({x - width, y - height, x + width, y + height});  // bounds: a box around every alignment
        O.U32(1);  // compatible graphics mode
        O.F32(1.0f);
        O.F32(1.0f);
        O.I32(x);
        O.I32(y);
        O.U32(static_cast<uint32_t>(u.size()));
        const uint32_t offString = 76;
        // The advances must start on a four-byte boundary: 3 characters take 6 bytes, rounded up
        // to 8, so they begin at 76 + 8 = 84. The Pad4 after the string has to agree with this
        // sum.
        const uint32_t offDx = offString + static_cast<uint32_t>((u.size() * 2 + 3) & ~size_t(3));
        O.U32(offString);
        O.U32(static_cast<uint32_t>(options));
        // Without options the rectangle has no meaning, so an empty one is stored.
        Rect(options ? r : TRect{0, 0, -1, -1});
        O.U32(offDx);
        for (char16_t c : u) O.U16(c);
        O.Pad4();
        for (int v : dx) O.I32(v);
        End(at);
    }
    void Image(const TRect& r, const TBitmap& b) override {
        TBytes bmi, bits;
        DibOf(b, bmi, bits);
        const size_t at = Begin(EMR_STRETCHDIBITS);
        // The corners are put in order here because a mirrored target has right below left, while
        // bounds must run from low to high; the 1 taken off makes them inclusive.
        Rect({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right) - 1, std::max(r.Top, r.Bottom) - 1});
        O.I32(r.Left);
        O.I32(r.Top);
        O.I32(0);
        O.I32(0);
        O.I32(b.GetWidth());
        O.I32(b.GetHeight());
        // The fixed part of this record is 80 bytes; the bitmap header follows it, then the
        // pixels.
        O.U32(80);
        O.U32(static_cast<uint32_t>(bmi.size()));
        O.U32(static_cast<uint32_t>(80 + bmi.size()));
        O.U32(static_cast<uint32_t>(bits.size()));
        O.U32(0);           // RGB colours
        O.U32(0x00CC0020);  // source copy
        // Extent, not corner, and it may be negative: a target from 50 to 20 is stored as -30,
        // which keeps the mirroring.
        O.I32(r.Right - r.Left);
        O.I32(r.Bottom - r.Top);
        O.Bytes(bmi.data(), bmi.size());
        O.Bytes(bits.data(), bits.size());
        End(at);
    }
    // A pattern fill is a bit-block transfer without a source. The zero bitmap offset at byte 84
    // is what the reader recognises it by.
    void PatBlt(int x, int y, int w, int h, uint32_t rop) override {
        const size_t at = Begin(EMR_BITBLT);
        Rect({x, y, x + w - 1, y + h - 1});
        O.I32(x);
        O.I32(y);
        O.I32(w);
        O.I32(h);
        O.U32(rop);
        O.I32(0);
        O.I32(0);
        O.F32(1);  // identity source transform
        O.F32(0);
        O.F32(0);
        O.F32(1);
        O.F32(0);
        O.F32(0);
        O.U32(0);
        O.U32(0);
        for (int i = 0; i < 4; ++i) O.U32(0);  // no source bitmap
        End(at);
    }
    void Clip(const TRegion* rgn, int mode) override {
        const size_t at = Begin(EMR_EXTSELECTCLIPRGN);
        // No region means clipping is lifted, stored as zero bytes of region data with RGN_COPY.
        // An empty region is different: it still has its 32-byte header, and clips everything
        // away.
        if (!rgn) {
            O.U32(0);
            O.U32(RGN_COPY);
        } else {
            const auto rects = rgn->Rects();
            // A 32-byte region header plus 16 bytes for each rectangle, so two rectangles give 64.
            O.U32(static_cast<uint32_t>(32 + 16 * rects.size()));
            O.U32(static_cast<uint32_t>(mode));
            O.U32(32);
            O.U32(1);
            O.U32(static_cast<uint32_t>(rects.size()));
            O.U32(static_cast<uint32_t>(16 * rects.size()));
            Rect(rgn->Bounds());
            for (const auto& q : rects) Rect(q);
        }
        End(at);
    }
    void ClipPath(int mode) override { Simple(EMR_SELECTCLIPPATH, {mode}); }
    void Path(TPathCall call) override {
        switch (call) {
            case TPathCall::Begin: Simple(EMR_BEGINPATH, {}); break;
            case TPathCall::End: Simple(EMR_ENDPATH, {}); break;
            case TPathCall::Abort: Simple(EMR_ABORTPATH, {}); break;
            case TPathCall::CloseFigure: Simple(EMR_CLOSEFIGURE, {}); break;
            case TPathCall::Widen: Simple(EMR_WIDENPATH, {}); break;
            // The painting path calls carry bounds, left empty here; the other path calls have no
            // body.
            case TPathCall::Fill: Simple(EMR_FILLPATH, {0, 0, -1, -1}); break;
            case TPathCall::Stroke: Simple(EMR_STROKEPATH, {0, 0, -1, -1}); break;
            case TPathCall::StrokeAndFill: Simple(EMR_STROKEANDFILLPATH, {0, 0, -1, -1}); break;
        }
    }
};

// ---- reading ----------------------------------------------------------------------------

struct TEmfObject {
    enum { Pen, Brush, Font } Kind = Pen;
    TGdiPen P;
    TGdiBrush B;
    TGdiFont F;
};

// Plays the records without drawing: S stands for the device context's state and D receives the
// operations. Records must arrive in file order, as each one relies on the state left by those
// before it.
class TEmfReader {
public:
    TMetafileData& D;
    TMetaState S;
    std::map<uint32_t, TEmfObject> Objects;

    // State before the first select: black pen and text on a white brush and background. The other
    // fields start from the defaults of TMetaState.
    explicit TEmfReader(TMetafileData& d) : D(d) {
        S.PenColor = 0;
        S.BrushColor = 0xFFFFFF;
        S.BkColor = 0xFFFFFF;
        S.TextColor = 0;
        S.FontColor = 0;
    }

    // S is copied into the record, so later state changes leave operations already added
    // untouched.
    void Add(TCanvasOpCode code, std::vector<int> args = {}) { D.Records.push_back({TCanvasOp(code, std::move(args)), S}); }

    // Reads a 32-bit count at countAt and the points right after it, 8 bytes each when wide, else
    // 4 bytes of signed 16-bit coordinates.
    std::vector<TPoint> Points(const TIn& r, size_t countAt, bool wide) {
        const uint32_t n = r.U32(countAt);
        const size_t each = wide ? 8 : 4;
        // Checked before reserve, so that a damaged count is measured against the record's bytes
        // before memory is taken for it.
        r.Need(countAt + 4, static_cast<size_t>(n) * each);
        std::vector<TPoint> p;
        p.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const size_t at = countAt + 4 + i * each;
            p.push_back(wide ? TPoint{r.I32(at), r.I32(at + 4)} : TPoint{r.I16(at), r.I16(at + 2)});
        }
        return p;
    }

    // Rebuilds a region as the union of its rectangles, which start 32 bytes into the data. Data
    // too short for that header gives an empty region.
    TRegion Region(const TIn& r, size_t at, size_t len) {
        TRegion out;
        if (len < 32) return out;
        const TIn d = r.Sub(at, len);
        const uint32_t n = d.U32(8);
        d.Need(32, static_cast<size_t>(n) * 16);
        for (uint32_t i = 0; i < n; ++i) {
            const size_t q = 32 + 16 * static_cast<size_t>(i);
            out = TRegion::Combine(out, TRegion::FromRect({d.I32(q), d.I32(q + 4), d.I32(q + 8), d.I32(q + 12)}), RGN_OR);
        }
        return out;
    }

    // Copies an object's attributes into S. For instance 0x80000005 is a stock handle with number
    // 5, the brush that paints nothing. Stock numbers beyond the pens and brushes leave S
    // unchanged.
    void Select(uint32_t ih) {
        if (ih & kStock) {
            switch (ih & 0xFF) {
                case 0: BrushInto({BS_SOLID, 0xFFFFFF, 0, nullptr}, S); break;
                case 1: BrushInto({BS_SOLID, 0xC0C0C0, 0, nullptr}, S); break;
                case 2: BrushInto({BS_SOLID, 0x808080, 0, nullptr}, S); break;
                case 3: BrushInto({BS_SOLID, 0x404040, 0, nullptr}, S); break;
                case 4: BrushInto({BS_SOLID, 0, 0, nullptr}, S); break;
                case 5: BrushInto({BS_NULL, 0, 0, nullptr}, S); break;
                case 6: PenInto({PS_SOLID, 1, 0xFFFFFF, PS_ENDCAP_ROUND, {}}, S); break;
                case 7: PenInto({PS_SOLID, 1, 0, PS_ENDCAP_ROUND, {}}, S); break;
                case 8: PenInto({PS_NULL, 1, 0, PS_ENDCAP_ROUND, {}}, S); break;
                default: break;
            }
            return;
        }
        auto it = Objects.find(ih);
        // A handle that nothing was created under is ignored and the current object stays.
        if (it == Objects.end()) return;
        const TEmfObject& o = it->second;
        if (o.Kind == TEmfObject::Pen) PenInto(o.P, S);
        else if (o.Kind == TEmfObject::Brush) BrushInto(o.B, S);
        else FontInto(o.F, S);
    }

    void Text(const TIn& r) {
        const int x = r.I32(36), y = r.I32(40);
        const uint32_t n = r.U32(44), off = r.U32(48), options = r.U32(52);
        const TRect rc{r.I32(56), r.I32(60), r.I32(64), r.I32(68)};
        const uint32_t offDx = r.U32(72);
        r.Need(off, static_cast<size_t>(n) * 2);
        std::u16string u;
        for (uint32_t i = 0; i < n; ++i) u.push_back(static_cast<char16_t>(r.U16(off + 2 * i)));
        // The character extra is what the advances give beyond the font's own.
        TMetaState s = S;
        // Cleared in the local copy so that Advances below gives the font's own widths, without
        // any extra.
        s.CharExtra = 0;
        // offDx is compared with the size first, as the unsigned subtraction after it would wrap
        // around otherwise. Advances that are absent or do not fit leave the extra at 0.
        if (offDx && n > 0 && offDx <= r.N && static_cast<size_t>(n) * 4 <= r.N - offDx) {
            const std::vector<int> own = Advances(s, u);
            long long diff = 0;
            for (uint32_t i = 0; i < n; ++i) diff += static_cast<long long>(r.I32(offDx + 4 * i)) - own[i];
            // The mean surplus per character: stored advances adding up to 48 against the font's
            // 40 over 4 characters give 2.
            s.CharExtra = static_cast<int>(std::clamp<long long>(diff / static_cast<long long>(n), -1024, 1024));
        }
        // Font records carry no colour, so the text takes the text colour in force.
        s.FontColor = s.TextColor;
        TCanvasOp op;
        op.Text = Utf8Of(u);
        if (options & ETO_CLIPPED) {
            op.Code = TCanvasOpCode::TextRect;
            op.I = {rc.Left, rc.Top, rc.Right, rc.Bottom, x, y};
            // The brush says whether the rectangle is painted behind the text. Only the local copy
            // changes, so later shapes keep their brush.
            s.BrushStyle = (options & ETO_OPAQUE) ? bsSolid : bsClear;
            s.BrushBitmap = nullptr;
        } else {
            op.Code = TCanvasOpCode::TextOut;
            op.I = {x, y};
        }
        D.Records.push_back({std::move(op), s});
    }

    void Image(const TIn& r) {
        const int xd = r.I32(24), yd = r.I32(28), xs = r.I32(32), ys = r.I32(36), cxs = r.I32(40), cys = r.I32(44);
        const uint32_t offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        const int cxd = r.I32(72), cyd = r.I32(76);
        auto b = BitmapOfDib(r.Sub(offBmi, cbBmi), r.Sub(offBits, cbBits));
        // A bitmap that cannot be made drops this one record; the rest of the picture still loads.
        if (!b) return;
        if (xs != 0 || ys != 0 || cxs != b->GetWidth() || cys != b->GetHeight()) {
            // Only a part of the source: cut it out (the source rows count from the top here).
            if (cxs <= 0 || cys <= 0 || xs < 0 || ys < 0 || xs + cxs > b->GetWidth() || ys + cys > b->GetHeight()) return;
            auto part = std::make_shared<TBitmap>(cxs, cys);
            // Source y counts from the bottom row, ScanLine from the top. With height 10, ys 2 and
            // cys 3 the copy starts at row 10 - 2 - 3 = 5 and takes rows 5 to 7.
            for (int y = 0; y < cys; ++y)
                std::memcpy(part->ScanLine(y), b->ScanLine(b->GetHeight() - ys - cys + y) + 3 * xs, static_cast<size_t>(cxs) * 3);
            b = part;
        }
        TCanvasOp op(TCanvasOpCode::StretchDraw, {xd, yd, xd + cxd, yd + cyd, 0});
        op.Image = b;
        D.Records.push_back({std::move(op), S});
    }

    // Offsets count from the start of the record, so the first field after type and size is at 8.
    void Record(uint32_t type, const TIn& r) {
        auto i32 = [&](size_t at) { return r.I32(at); };
        switch (type) {
            case EMR_SETBKMODE: S.BkMode = i32(8) == OPAQUE ? OPAQUE : TRANSPARENT; break;
            case EMR_SETPOLYFILLMODE: S.PolyFill = i32(8) == WINDING ? WINDING : ALTERNATE; break;
            case EMR_SETROP2: S.PenMode = PenModeOfRop2(i32(8)); break;
            case EMR_SETTEXTALIGN: S.TextAlign = i32(8); break;
            // Colours keep their low 24 bits; the top byte of a colour value holds flags, not
            // colour.
            case EMR_SETTEXTCOLOR: S.TextColor = S.FontColor = r.U32(8) & 0xFFFFFF; break;
            case EMR_SETBKCOLOR: S.BkColor = r.U32(8) & 0xFFFFFF; break;
            case EMR_MOVETOEX: Add(TCanvasOpCode::MoveTo, {i32(8), i32(12)}); break;
            case EMR_LINETO: Add(TCanvasOpCode::LineTo, {i32(8), i32(12)}); break;
            case EMR_SELECTOBJECT: Select(r.U32(8)); break;
            // S is not affected, as Select copied the attributes. The writer depends on this when
            // it deletes the old object after selecting the new one.
            case EMR_DELETEOBJECT: Objects.erase(r.U32(8)); break;
            case EMR_CREATEPEN: {
                TEmfObject o;
                o.Kind = TEmfObject::Pen;
                const uint32_t style = r.U32(12);
                o.P = {static_cast<int>(style & 0xF), i32(16), r.U32(24) & 0xFFFFFF, static_cast<int>(style & 0xF00), {}};
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_EXTCREATEPEN: {
                TEmfObject o;
                o.Kind = TEmfObject::Pen;
                const uint32_t style = r.U32(28);
                // The low four bits are the dash style and bits 8 to 11 the cap: 0x10201 gives
                // style 1 and cap 0x200. The type and join bits are not kept.
                o.P.Style = static_cast<int>(style & 0xF);
                o.P.Cap = static_cast<int>(style & 0xF00);
                o.P.Width = i32(32);
                o.P.Color = r.U32(40) & 0xFFFFFF;
                const uint32_t n = r.U32(48);
                r.Need(52, static_cast<size_t>(n) * 4);
                // All n entries must be present in the record, but no more than 16 are kept, the
                // limit GDI sets for user styles.
                for (uint32_t k = 0; k < n && k < 16; ++k) o.P.User.push_back(i32(52 + 4 * k));
                if (o.P.Style != PS_USERSTYLE) o.P.User.clear();
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_CREATEBRUSHINDIRECT: {
                TEmfObject o;
                o.Kind = TEmfObject::Brush;
                o.B = {i32(12), r.U32(16) & 0xFFFFFF, i32(20), nullptr};
                // Styles other than null and hatched are taken as solid, so a pattern that this
                // record cannot hold still paints a colour.
                if (o.B.Style != BS_NULL && o.B.Style != BS_HATCHED) o.B.Style = BS_SOLID;
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_CREATEDIBPATTERNBRUSHPT: {
                TEmfObject o;
                o.Kind = TEmfObject::Brush;
                o.B.Style = BS_DIBPATTERNPT;
                o.B.Pattern = BitmapOfDib(r.Sub(r.U32(16), r.U32(20)), r.Sub(r.U32(24), r.U32(28)));
                if (!o.B.Pattern) o.B.Style = BS_SOLID;
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_EXTCREATEFONTINDIRECTW: {
                TEmfObject o;
                o.Kind = TEmfObject::Font;
                o.F.Height = i32(12);
                o.F.Escapement = i32(20);
                o.F.Weight = i32(28);
                o.F.Italic = r.U8(32) != 0;
                o.F.Underline = r.U8(33) != 0;
                o.F.StrikeOut = r.U8(34) != 0;
                std::u16string face;
                // The name ends at the first zero, or after 32 units when there is none.
                for (int k = 0; k < 32; ++k) {
                    const char16_t c = r.U16(40 + 2 * k);
                    if (!c) break;
                    face.push_back(c);
                }
                o.F.Name = Utf8Of(face);
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_POLYLINE:
            case EMR_POLYLINE16:
            case EMR_POLYBEZIER:
            case EMR_POLYBEZIER16:
            case EMR_POLYGON:
            case EMR_POLYGON16: {
                const bool wide = type == EMR_POLYLINE || type == EMR_POLYBEZIER || type == EMR_POLYGON;
                TCanvasOp op(type == EMR_POLYLINE || type == EMR_POLYLINE16 ? TCanvasOpCode::Polyline
                             : type == EMR_POLYGON || type == EMR_POLYGON16 ? TCanvasOpCode::Polygon : TCanvasOpCode::PolyBezier);
                op.P = Points(r, 24, wide);
                D.Records.push_back({std::move(op), S});
                break;
            }
            // GDI's rectangle without a pen stops one pixel short at the right and bottom, so
            // 10,10,31,21 covers the same pixels as a fill of 10,10,30,20.
            case EMR_RECTANGLE: {
                const int l = i32(8), t = i32(12), rr = i32(16), b = i32(20);
                // The writer's fills: a box without outline, one pixel larger.
                if (S.PenStyle == psClear && S.PenMode == pmCopy) Add(TCanvasOpCode::FillRect, {l, t, rr - 1, b - 1});
                else if (S.PenStyle == psClear && S.PenMode == pmNot) Add(TCanvasOpCode::InvertRect, {l, t, rr - 1, b - 1});
                else Add(TCanvasOpCode::Rectangle, {l, t, rr, b});
                break;
            }
            case EMR_ELLIPSE: Add(TCanvasOpCode::Ellipse, {i32(8), i32(12), i32(16), i32(20)}); break;
            case EMR_ROUNDRECT: Add(TCanvasOpCode::RoundRect, {i32(8), i32(12), i32(16), i32(20), i32(24), i32(28)}); break;
            case EMR_ARC:
            case EMR_PIE:
            case EMR_CHORD:
                Add(type == EMR_ARC ? TCanvasOpCode::Arc : type == EMR_PIE ? TCanvasOpCode::Pie : TCanvasOpCode::Chord,
                    {i32(8), i32(12), i32(16), i32(20), i32(24), i32(28), i32(32), i32(36)});
                break;
            case EMR_SETPIXELV: Add(TCanvasOpCode::SetPixel, {i32(8), i32(12), static_cast<int>(r.U32(16) & 0xFFFFFF)}); break;
            case EMR_EXTTEXTOUTW: Text(r); break;
            case EMR_STRETCHDIBITS: Image(r); break;
            case EMR_BITBLT:
                // Without a bitmap offset this is a pattern fill; transfers that bring their own
                // bitmap are skipped.
                if (r.U32(84) == 0) Add(TCanvasOpCode::PatBlt, {i32(24), i32(28), i32(32), i32(36), static_cast<int>(r.U32(40))});
                break;
            case EMR_EXTSELECTCLIPRGN: {
                const uint32_t cb = r.U32(8);
                const int mode = std::clamp(i32(12), RGN_AND, RGN_COPY);
                // Zero bytes with RGN_COPY lift the clipping. With another mode, or with data, the
                // region is kept, even an empty one.
                if (cb == 0 && mode == RGN_COPY) {
                    Add(TCanvasOpCode::SelectClipRgn, {0});
                } else {
                    TCanvasOp op(mode == RGN_COPY ? TCanvasOpCode::SelectClipRgn : TCanvasOpCode::ExtSelectClipRgn, {mode == RGN_COPY ? 1 : mode});
                    op.Rgn = Region(r, 16, cb);
                    D.Records.push_back({std::move(op), S});
                }
                break;
            }
            case EMR_SELECTCLIPPATH: Add(TCanvasOpCode::SelectClipPath, {std::clamp(i32(8), RGN_AND, RGN_COPY)}); break;
            case EMR_BEGINPATH: Add(TCanvasOpCode::BeginPath); break;
            case EMR_ENDPATH: Add(TCanvasOpCode::EndPath); break;
            case EMR_ABORTPATH: Add(TCanvasOpCode::AbortPath); break;
            case EMR_CLOSEFIGURE: Add(TCanvasOpCode::CloseFigure); break;
            case EMR_FILLPATH: Add(TCanvasOpCode::FillPath); break;
            case EMR_STROKEPATH: Add(TCanvasOpCode::StrokePath); break;
            case EMR_STROKEANDFILLPATH: Add(TCanvasOpCode::StrokeAndFillPath); break;
            case EMR_WIDENPATH: Add(TCanvasOpCode::WidenPath); break;
            default: break;  // not drawn by this platform
        }
    }
};

}  // namespace

TBytes EncodeEmf(const TMetafileData& d, int width, int height) {
    TEmfWriter w;
    // An empty metafile still gets a 1 x 1 header, since a size of 0 would give a right edge of
    // -1.
    w.Header(std::max(1, width), std::max(1, height));
    w.Run(d);
    w.Finish();
    // A member of a local object is not moved by itself on return; without the move the whole
    // buffer would be copied.
    return std::move(w.O.B);
}

// The size test comes first so that both reads lie inside the data. 88 bytes is the smallest EMF
// header.
bool IsEmf(const TBytes& b) {
    const TIn in{b.data(), b.size()};
    return b.size() >= 88 && in.U32(0) == EMR_HEADER && in.U32(40) == kSignature;
}

// Reads into a local and assigns the results last, so bad data leaves d, width and height as they
// were. The checks count on TIn::Bad not returning.
void DecodeEmf(const TBytes& b, TMetafileData& d, int& width, int& height) {
    const TIn in{b.data(), b.size()};
    if (!IsEmf(b)) TIn::Bad();
    const uint32_t headerSize = in.U32(4);
    if (headerSize < 88 || headerSize % 4 || headerSize > b.size()) TIn::Bad();
    // The size comes from the pixel bounds, in 64 bits because the difference of two 32-bit edges
    // may overflow. Bounds of 0 to -1 give 0, which is accepted.
    const int64_t w = int64_t(in.I32(16)) - in.I32(8) + 1, h = int64_t(in.I32(20)) - in.I32(12) + 1;
    if (w < 0 || h < 0 || w > (1 << 20) || h > (1 << 20)) TIn::Bad();
    TMetafileData out;
    TEmfReader reader(out);
    size_t pos = headerSize;
    for (;;) {  // up to the end record: a picture without one was cut short
        const uint32_t type = in.U32(pos), size = in.U32(pos + 4);
        // pos never passes the end of the data, so the subtraction cannot wrap. The minimum of 8
        // makes the loop advance on every turn.
        if (size < 8 || size % 4 || size > b.size() - pos) TIn::Bad();
        if (type == EMR_EOF) break;
        reader.Record(type, in.Sub(pos, size));
        pos += size;
    }
    d = std::move(out);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

}  // namespace metafile_detail
