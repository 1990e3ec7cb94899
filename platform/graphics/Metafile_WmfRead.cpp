// Reads the placeable (or plain) metafile form back into canvas operations; unknown records
// are skipped.
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_WmfRecords.h"
#include "platform/graphics/Metafile_Gdi.h"

namespace metafile_detail {

namespace {

using namespace wmf;

// Turns the bytes of a 16-bit metafile into canvas operations, each stored with a copy of the
// drawing state in force at that moment. DecodeWmf checks the headers, settles the picture size
// and walks the records, handing those before the end record to TWmfReader::Record as bounded
// views. State records change S, object records fill or empty numbered slots, and drawing records
// append to D. Selecting an object applies it to S or, for a region, sets the clip, so the order
// of the records decides how later figures look. IsWmf recognises the format from its header
// fields.
struct TWmfObject {
    enum { Pen, Brush, Font, Region } Kind = Pen;
    TGdiPen P;
    TGdiBrush B;
    TGdiFont F;
    TRegion R;
};

class TWmfReader {
public:
    TMetafileData& D;
    TMetaState S;
    // Slots are addressed by their position, as the records refer to objects by number. A deleted
    // object leaves an empty slot, so the numbers of the others stay valid.
    std::vector<std::optional<TWmfObject>> Objects;
    // No value means no clipping, which is not the same as an empty region, where nothing shows.
    std::optional<TRegion> ClipNow;
    // The clip is saved beside the state because S does not hold it.
    std::vector<std::pair<TMetaState, std::optional<TRegion>>> Saved;

    // Starts from the defaults of a GDI device context: black pen and text on a white brush and
    // background. A picture that sets no colours relies on them.
    explicit TWmfReader(TMetafileData& d) : D(d) {
        S.PenColor = 0;
        S.BrushColor = 0xFFFFFF;
        S.BkColor = 0xFFFFFF;
        S.TextColor = S.FontColor = 0;
    }
    void Add(TCanvasOpCode code, std::vector<int> args = {}) { D.Records.push_back({TCanvasOp(code, std::move(args)), S}); }
    // Takes the lowest empty slot, the numbering a player uses, so the indices in later select and
    // delete records match. With slots 0 to 2 in use and 1 deleted, the next object becomes 1.
    // Beyond 0xFFFF slots the object is dropped, since a 16-bit index could not name it.
    void Create(TWmfObject o) {
        for (auto& slot : Objects)
            if (!slot) {
                slot = std::move(o);
                return;
            }
        if (Objects.size() < 0xFFFF) Objects.push_back(std::move(o));
    }
    // Replaces the whole clip and records that as an operation. The argument 1 or 0 tells whether
    // a region comes with it; 0 stands for clipping removed.
    void SetClip(std::optional<TRegion> r) {
        ClipNow = std::move(r);
        TCanvasOp op(TCanvasOpCode::SelectClipRgn, {ClipNow ? 1 : 0});
        if (ClipNow) op.Rgn = *ClipNow;
        D.Records.push_back({std::move(op), S});
    }
    std::vector<TPoint> Points(const TIn& r, size_t at, size_t n) {
        // The whole list is checked before the loop, at four bytes a point, so a false count is
        // met before the vector grows.
        r.Need(at, n * 4);
        std::vector<TPoint> p;
        for (size_t i = 0; i < n; ++i) p.push_back({r.I16(at + 4 * i), r.I16(at + 4 * i + 2)});
        return p;
    }
    // Handles both text records. The extended one has position, count and options first, then an
    // optional rectangle, the string and optional advances; the plain one has the count and string
    // first and the position after them.
    void Text(const TIn& r, bool ext) {
        int x, y;
        size_t n, at;
        int options = 0;
        TRect rc;
        if (ext) {
            y = r.I16(6);
            x = r.I16(8);
            n = r.U16(10);
            options = r.U16(12);
            at = 14;
            if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
                rc = {r.I16(14), r.I16(16), r.I16(18), r.I16(20)};
                at = 22;
            }
        } else {
            n = r.U16(6);
            at = 8;
            // The string is padded to an even length: 5 bytes take 6, so the position starts at 8
            // + 6 = 14.
            const size_t after = at + ((n + 1) & ~size_t(1));
            y = r.I16(after);
            x = r.I16(after + 2);
        }
        r.Need(at, n);
        const std::string bytes(reinterpret_cast<const char*>(r.P + at), n);
        TMetaState s = S;
        // Cleared so that the advances measured below are the font's own, without spacing left
        // from the state.
        s.CharExtra = 0;
        const size_t dxAt = at + ((n + 1) & ~size_t(1));
        const std::u16string u = Utf16Of(Utf8OfCp1252(bytes));
        // Advances are used only if all n of them lie within the record and each byte became one
        // UTF-16 unit, so that index i means the same character in both lists.
        if (ext && n > 0 && dxAt + 2 * n <= r.N && u.size() == n) {
            const std::vector<int> own = Advances(s, u);
            long long diff = 0;
            for (size_t i = 0; i < n; ++i) diff += r.I16(dxAt + 2 * i) - own[i];
            // The state has a single spacing for the whole text, so the differences are averaged,
            // dropping any fraction. Four characters, each 2 wider than the font gives, make diff
            // 8 and a CharExtra of 2.
            s.CharExtra = static_cast<int>(diff / static_cast<long long>(n));
        }
        AddTextRecord(D, s, Utf8OfCp1252(bytes), options, rc, x, y);
    }
    // Builds the region by uniting one rectangle for each left and right pair of each scan. The
    // scan count is 10 bytes into the region data, and the scans begin after its 22-byte header.
    TRegion ReadRegion(const TIn& r) {
        TRegion out;
        const size_t base = 6;
        const int scans = r.U16(base + 10);
        size_t at = base + 22;
        for (int i = 0; i < scans; ++i) {
            const int count = r.U16(at);
            const int top = r.I16(at + 2), bottom = r.I16(at + 4);
            // The count is of coordinates, not pairs: 4 means two spans. A last odd value has no
            // partner and is ignored.
            for (int k = 0; k + 1 < count; k += 2)
                out = TRegion::Combine(out, TRegion::FromRect({r.I16(at + 6 + 2 * k), top, r.I16(at + 8 + 2 * k), bottom}), RGN_OR);
            // Steps over count, top and bottom (6 bytes), the coordinates, and the count repeated
            // at the end of the scan. A count of 4 moves on by 6 + 8 + 2 = 16 bytes.
            at += 6 + 2 * static_cast<size_t>(count) + 2;
        }
        return out;
    }
    void Record(uint16_t fn, const TIn& r) {
        // Reads parameter word k after the 6-byte size and function header. Parameters are stored
        // last first, so y comes before x and the left edge of a box after its other sides.
        auto w = [&](int k) { return r.I16(6 + 2 * k); };
        switch (fn) {
            case META_SETBKMODE: S.BkMode = w(0) == OPAQUE ? OPAQUE : TRANSPARENT; break;
            case META_SETPOLYFILLMODE: S.PolyFill = w(0) == WINDING ? WINDING : ALTERNATE; break;
            case META_SETROP2: S.PenMode = PenModeOfRop2(w(0)); break;
            case META_SETTEXTALIGN: S.TextAlign = r.U16(6); break;
            case META_SETBKCOLOR: S.BkColor = r.U32(6) & 0xFFFFFF; break;
            case META_SETTEXTCOLOR: S.TextColor = S.FontColor = r.U32(6) & 0xFFFFFF; break;
            case META_MOVETO: Add(TCanvasOpCode::MoveTo, {w(1), w(0)}); break;
            case META_LINETO: Add(TCanvasOpCode::LineTo, {w(1), w(0)}); break;
            case META_POLYLINE:
            case META_POLYGON: {
                TCanvasOp op(fn == META_POLYGON ? TCanvasOpCode::Polygon : TCanvasOpCode::Polyline);
                op.P = Points(r, 8, r.U16(6));
                D.Records.push_back({std::move(op), S});
                break;
            }
            case META_POLYPOLYGON: {
                const size_t n = r.U16(6);
                // All the point counts come first, then the points of every polygon in one run.
                // For two polygons the counts are at 8 and 10 and the points start at 12.
                size_t at = 8 + 2 * n;
                for (size_t i = 0; i < n; ++i) {
                    const size_t k = r.U16(8 + 2 * i);
                    TCanvasOp op(TCanvasOpCode::Polygon);
                    op.P = Points(r, at, k);
                    at += 4 * k;
                    D.Records.push_back({std::move(op), S});
                }
                break;
            }
            case META_RECTANGLE: {
                const int l = w(3), t = w(2), rr = w(1), b = w(0);
                // Without an outline, GDI fills a rectangle one unit short on the right and
                // bottom, so it becomes a plain fill or inversion of that smaller box. A record of
                // 0, 0, 11, 11 gives 0, 0, 10, 10.
                if (S.PenStyle == psClear && S.PenMode == pmCopy) Add(TCanvasOpCode::FillRect, {l, t, rr - 1, b - 1});
                else if (S.PenStyle == psClear && S.PenMode == pmNot) Add(TCanvasOpCode::InvertRect, {l, t, rr - 1, b - 1});
                else Add(TCanvasOpCode::Rectangle, {l, t, rr, b});
                break;
            }
            case META_ELLIPSE: Add(TCanvasOpCode::Ellipse, {w(3), w(2), w(1), w(0)}); break;
            case META_ROUNDRECT: Add(TCanvasOpCode::RoundRect, {w(5), w(4), w(3), w(2), w(1), w(0)}); break;
            case META_ARC:
            case META_PIE:
            case META_CHORD:
                Add(fn == META_ARC ? TCanvasOpCode::Arc : fn == META_PIE ? TCanvasOpCode::Pie : TCanvasOpCode::Chord,
                    {w(7), w(6), w(5), w(4), w(3), w(2), w(1), w(0)});
                break;
            case META_SETPIXEL: Add(TCanvasOpCode::SetPixel, {w(3), w(2), static_cast<int>(r.U32(6) & 0xFFFFFF)}); break;
            case META_TEXTOUT: Text(r, false); break;
            case META_EXTTEXTOUT: Text(r, true); break;
            case META_STRETCHDIB: {
                // The bits follow the header and palette.
                const TIn dib = r.Sub(28, r.N - 28);
                const uint32_t hs = dib.U32(0);
                const int bpp = dib.U16(14);
                uint32_t used = dib.U32(32);
                // At 8 bits or fewer a colour count of zero means a full palette, and one too
                // large is cut to that. With 4 bits and a count of 0, 16 entries take 64 bytes, so
                // after a 40-byte header the bits start at 104.
                if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
                const size_t bitsAt = hs + (bpp <= 8 ? 4 * static_cast<size_t>(used) : 0);
                auto b = BitmapOfDib(dib, dib.Sub(bitsAt, dib.N - std::min(dib.N, bitsAt)));
                // A bitmap that can't be built drops this one record; reading goes on with the
                // next.
                if (!b) break;
                const int x = w(10), y = w(9), dw = w(8), dh = w(7);
                TCanvasOp op(TCanvasOpCode::StretchDraw, {x, y, x + dw, y + dh, 0});
                op.Image = b;
                D.Records.push_back({std::move(op), S});
                break;
            }
            case META_PATBLT: Add(TCanvasOpCode::PatBlt, {w(5), w(4), w(3), w(2), static_cast<int>(r.U32(6))}); break;
            case META_CREATEPENINDIRECT: {
                TWmfObject o;
                o.Kind = TWmfObject::Pen;
                const int style = r.U16(6);
                // One word holds both the line style, in the low four bits, and the end cap, in
                // bits 8 to 11.
                o.P = {style & 0xF, w(1), r.U32(12) & 0xFFFFFF, style & 0xF00, {}};
                Create(std::move(o));
                break;
            }
            case META_CREATEBRUSHINDIRECT: {
                TWmfObject o;
                o.Kind = TWmfObject::Brush;
                o.B = {r.U16(6), r.U32(8) & 0xFFFFFF, r.U16(12), nullptr};
                if (o.B.Style != BS_NULL && o.B.Style != BS_HATCHED) o.B.Style = BS_SOLID;
                Create(std::move(o));
                break;
            }
            case META_DIBCREATEPATTERNBRUSH: {
                TWmfObject o;
                o.Kind = TWmfObject::Brush;
                const TIn dib = r.Sub(10, r.N - 10);
                const uint32_t hs = dib.U32(0);
                const int bpp = dib.U16(14);
                uint32_t used = dib.U32(32);
                if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
                const size_t bitsAt = hs + (bpp <= 8 ? 4 * static_cast<size_t>(used) : 0);
                o.B.Style = BS_DIBPATTERNPT;
                o.B.Pattern = BitmapOfDib(dib, dib.Sub(bitsAt, dib.N - std::min(dib.N, bitsAt)));
                // The brush is still created when its bitmap fails, because leaving it out would
                // shift the numbers of the objects after it.
                if (!o.B.Pattern) o.B.Style = BS_SOLID;
                Create(std::move(o));
                break;
            }
            case META_CREATEFONTINDIRECT: {
                TWmfObject o;
                o.Kind = TWmfObject::Font;
                o.F.Height = w(0);
                o.F.Escapement = w(2);
                o.F.Weight = w(4);
                o.F.Italic = r.U8(16) != 0;
                o.F.Underline = r.U8(17) != 0;
                o.F.StrikeOut = r.U8(18) != 0;
                std::string face;
                // The face name fills at most 32 bytes and ends at the first zero, or at the end
                // of a record cut shorter.
                for (size_t k = 24; k < r.N && k < 24 + 32 && r.P[k]; ++k) face += static_cast<char>(r.P[k]);
                o.F.Name = Utf8OfCp1252(face);
                Create(std::move(o));
                break;
            }
            case META_CREATEREGION: {
                TWmfObject o;
                o.Kind = TWmfObject::Region;
                o.R = ReadRegion(r);
                Create(std::move(o));
                break;
            }
            case META_SELECTOBJECT: {
                const size_t i = r.U16(6);
                // A number outside the table or an emptied slot leaves the state as it was.
                if (i >= Objects.size() || !Objects[i]) break;
                const TWmfObject& o = *Objects[i];
                if (o.Kind == TWmfObject::Pen) PenInto(o.P, S);
                else if (o.Kind == TWmfObject::Brush) BrushInto(o.B, S);
                else if (o.Kind == TWmfObject::Font) FontInto(o.F, S);
                else SetClip(o.R);
                break;
            }
            case META_SELECTCLIPREGION: {
                const size_t i = r.U16(6);
                // Any index that does not name a live region removes the clipping.
                if (i < Objects.size() && Objects[i] && Objects[i]->Kind == TWmfObject::Region) SetClip(Objects[i]->R);
                else SetClip(std::nullopt);
                break;
            }
            case META_DELETEOBJECT: {
                const size_t i = r.U16(6);
                if (i < Objects.size()) Objects[i].reset();
                break;
            }
            case META_INTERSECTCLIPRECT:
            case META_EXCLUDECLIPRECT: {
                const TRegion rr = TRegion::FromRect({w(3), w(2), w(1), w(0)});
                TCanvasOp op(TCanvasOpCode::ExtSelectClipRgn, {fn == META_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF});
                op.Rgn = rr;
                D.Records.push_back({std::move(op), S});
                // The operation above carries just the rectangle, so the combined result is kept
                // here for a later META_SAVEDC. Intersecting when no clip is set gives the
                // rectangle itself.
                ClipNow = fn == META_INTERSECTCLIPRECT ? (ClipNow ? TRegion::Combine(*ClipNow, rr, RGN_AND) : rr)
                                                       : (ClipNow ? TRegion::Combine(*ClipNow, rr, RGN_DIFF) : ClipNow);
                break;
            }
            case META_SAVEDC:
                // The limit keeps a file full of save records from growing the stack without end.
                if (Saved.size() < 4096) Saved.push_back({S, ClipNow});
                break;
            case META_RESTOREDC: {
                const int k = w(0);
                // A negative number counts back from the newest state, a positive one names a
                // state from the oldest. With three saved, -1 and 3 both give 1, the newest, while
                // 1 gives 3, the oldest. Zero or a number out of range is ignored.
                size_t back = k < 0 ? static_cast<size_t>(-k) : (k > 0 && static_cast<size_t>(k) <= Saved.size() ? Saved.size() - k + 1 : 0);
                if (back == 0 || back > Saved.size()) break;
                auto [state, clip] = Saved[Saved.size() - back];
                // The restored state and those saved after it leave the stack, hence the copy
                // taken first.
                Saved.resize(Saved.size() - back);
                S = state;
                SetClip(clip);
                break;
            }
            default: break;
        }
    }
};

}  // namespace

using namespace wmf;

bool IsWmf(const TBytes& b) {
    const TIn in{b.data(), b.size()};
    // 22 bytes of placeable header and 18 of metafile header must both fit before the key counts.
    if (b.size() >= 22 + 18 && in.U32(0) == kPlaceableKey) return true;
    return b.size() >= 18 && (in.U16(0) == 1 || in.U16(0) == 2) && in.U16(2) == 9;
}

void DecodeWmf(const TBytes& b, TMetafileData& d, int& width, int& height) {
    const TIn in{b.data(), b.size()};
    if (!IsWmf(b)) TIn::Bad();
    size_t pos = 0;
    int w = 0, h = 0;
    if (in.U32(0) == kPlaceableKey) {
        uint16_t sum = 0;
        // The checksum is the exclusive or of the ten 16-bit words before it.
        for (size_t i = 0; i < 20; i += 2) sum ^= in.U16(i);
        if (sum != in.U16(20)) TIn::Bad();
        // Units per inch, also the divisor below, so zero is refused. A box 2880 units wide at
        // 1440 per inch becomes 2880 * 96 / 1440 = 192 pixels; the product is formed in 64 bits.
        const int inch = in.U16(14);
        if (inch <= 0) TIn::Bad();
        // The box in pixels at 96 per inch.
        w = static_cast<int>((static_cast<int64_t>(in.I16(10)) - in.I16(6)) * 96 / inch);
        h = static_cast<int>((static_cast<int64_t>(in.I16(12)) - in.I16(8)) * 96 / inch);
        if (w < 0 || h < 0) TIn::Bad();
        pos = 22;
    }
    if ((in.U16(pos) != 1 && in.U16(pos) != 2) || in.U16(pos + 2) != 9) TIn::Bad();
    pos += 18;
    TMetafileData out;
    TWmfReader reader(out);
    for (;;) {  // up to the end record: a picture without one was cut short
        // Sizes count 16-bit words. Doubling in 64 bits keeps a huge count from wrapping round to
        // a small one that would pass the check below.
        const uint64_t size = static_cast<uint64_t>(in.U32(pos)) * 2;
        const uint16_t fn = in.U16(pos + 4);
        // Less than the 6-byte record header is refused; a size of zero would also keep the loop
        // at the same place forever.
        if (size < 6 || size > b.size() - pos) TIn::Bad();
        if (fn == META_EOF) break;
        // The window extent gives the size only while none is known, so a placeable box with a
        // size wins, and so does the first extent that is not empty.
        if (fn == META_SETWINDOWEXT && w == 0 && h == 0) {
            h = std::max(0, in.I16(pos + 6));
            w = std::max(0, in.I16(pos + 8));
        }
        reader.Record(fn, in.Sub(pos, static_cast<size_t>(size)));
        pos += static_cast<size_t>(size);
    }
    // The results are handed over only once the end record is reached, so the caller never gets
    // half a picture from here.
    d = std::move(out);
    width = w;
    height = h;
}

}  // namespace metafile_detail
