// Reads the enhanced metafile form back into canvas operations; unknown records are skipped.
#include <algorithm>
#include <map>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_EmfRecords.h"
#include "platform/graphics/Metafile_Gdi.h"

namespace metafile_detail {

namespace {

using namespace emf;

// Parses EMF bytes into canvas operations, each stored with the drawing state it needs. DecodeEmf
// checks the header, takes the picture size from it and passes the records in file order to
// TEmfReader::Record. Create records put a TEmfObject into the Objects table under the handle they
// name, a select record copies its attributes into the running state S, and drawing records append
// an operation with a copy of S to D. The caller's metafile is replaced only once the end record
// has been reached.
struct TEmfObject {
    enum { Pen, Brush, Font } Kind = Pen;
    TGdiPen P;
    TGdiBrush B;
    TGdiFont F;
};

// Holds a reference to the metafile it fills, which must outlive it. One reader serves one
// picture, as S and Objects carry over from record to record.
class TEmfReader {
public:
    TMetafileData& D;
    TMetaState S;
    std::map<uint32_t, TEmfObject> Objects;

    // Colours a picture starts with if it draws before setting any: black pen and text, white
    // brush and background.
    explicit TEmfReader(TMetafileData& d) : D(d) {
        S.PenColor = 0;
        S.BrushColor = 0xFFFFFF;
        S.BkColor = 0xFFFFFF;
        S.TextColor = 0;
        S.FontColor = 0;
    }

    // For operations made of integers alone. Those with points, text, an image or a region build
    // their TCanvasOp themselves and push it with S in the same way.
    void Add(TCanvasOpCode code, std::vector<int> args = {}) { D.Records.push_back({TCanvasOp(code, std::move(args)), S}); }

    std::vector<TPoint> Points(const TIn& r, size_t countAt, bool wide) {
        const uint32_t n = r.U32(countAt);
        const size_t each = wide ? 8 : 4;
        // The multiplication is done in size_t, and the check precedes reserve, so a false count
        // is caught before the allocation.
        r.Need(countAt + 4, static_cast<size_t>(n) * each);
        std::vector<TPoint> p;
        p.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const size_t at = countAt + 4 + i * each;
            p.push_back(wide ? TPoint{r.I32(at), r.I32(at + 4)} : TPoint{r.I16(at), r.I16(at + 2)});
        }
        return p;
    }

    // The rectangle count is at byte 8 of the region data and the rectangles follow its 32-byte
    // header, so the second one starts at 48. Overlapping rectangles are harmless, as they are
    // joined by union.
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

    // With the high bit set the low byte names a stock object: 0 to 5 are brushes, 6 to 8 pens.
    // Stock fonts and other numbers change nothing.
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
        // Looked up with find rather than the index operator, which would create a default pen
        // under an unknown handle.
        auto it = Objects.find(ih);
        if (it == Objects.end()) return;
        const TEmfObject& o = it->second;
        if (o.Kind == TEmfObject::Pen) PenInto(o.P, S);
        else if (o.Kind == TEmfObject::Brush) BrushInto(o.B, S);
        else FontInto(o.F, S);
    }

    // Rebuilds the text and its character extra, then leaves the choice of operation to
    // AddTextRecord. Works on a copy of the state, so the extra does not carry over to later text.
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
        s.CharExtra = 0;
        // The stored advances are used only if all n of them lie inside the record; otherwise the
        // text keeps an extra of 0.
        if (offDx && n > 0 && offDx <= r.N && static_cast<size_t>(n) * 4 <= r.N - offDx) {
            const std::vector<int> own = Advances(s, u);
            long long diff = 0;
            for (uint32_t i = 0; i < n; ++i) diff += static_cast<long long>(r.I32(offDx + 4 * i)) - own[i];
            // The surplus is spread evenly, with the fraction dropped: 7 units over 3 characters
            // give 2. The clamp keeps odd advances from producing a huge spacing.
            s.CharExtra = static_cast<int>(std::clamp<long long>(diff / static_cast<long long>(n), -1024, 1024));
        }
        AddTextRecord(D, s, Utf8Of(u), options, rc, x, y);
    }

    void Image(const TIn& r) {
        const int xd = r.I32(24), yd = r.I32(28), xs = r.I32(32), ys = r.I32(36), cxs = r.I32(40), cys = r.I32(44);
        const uint32_t offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        const int cxd = r.I32(72), cyd = r.I32(76);
        auto b = BitmapOfDib(r.Sub(offBmi, cbBmi), r.Sub(offBits, cbBits));
        if (!b) return;
        // When the source rectangle covers the whole bitmap it is used as it is; anything smaller
        // is copied out below.
        if (xs != 0 || ys != 0 || cxs != b->GetWidth() || cys != b->GetHeight()) {
            // Only a part of the source: cut it out (the source rows count from the top here).
            if (cxs <= 0 || cys <= 0 || xs < 0 || ys < 0 || int64_t(xs) + cxs > b->GetWidth() || int64_t(ys) + cys > b->GetHeight()) return;
            auto part = std::make_shared<TBitmap>(cxs, cys);
            // Converts the bottom-up source y to ScanLine's top-down rows: with height 8, ys 0 and
            // cys 2 the lowest two rows, 6 and 7, are copied.
            for (int y = 0; y < cys; ++y)
                std::memcpy(part->ScanLine(y), b->ScanLine(b->GetHeight() - ys - cys + y) + kPixelBytes * xs, static_cast<size_t>(cxs) * kPixelBytes);
            b = part;
        }
        // The record stores an extent and the operation needs corners: 100 with an extent of -40
        // ends at 60, a mirrored image. The saturating sums keep extreme values from overflowing.
        TCanvasOp op(TCanvasOpCode::StretchDraw, {xd, yd, AddSat(xd, cxd), AddSat(yd, cyd), 0});
        op.Image = b;
        D.Records.push_back({std::move(op), S});
    }

    // State and object records add nothing to D; their effect shows in the copies of S that later
    // drawing records take.
    void Record(uint32_t type, const TIn& r) {
        auto i32 = [&](size_t at) { return r.I32(at); };
        switch (type) {
            case EMR_SETBKMODE: S.BkMode = i32(8) == OPAQUE ? OPAQUE : TRANSPARENT; break;
            case EMR_SETPOLYFILLMODE: S.PolyFill = i32(8) == WINDING ? WINDING : ALTERNATE; break;
            case EMR_SETROP2: S.PenMode = PenModeOfRop2(i32(8)); break;
            case EMR_SETTEXTALIGN: S.TextAlign = i32(8); break;
            case EMR_SETTEXTCOLOR: S.TextColor = S.FontColor = r.U32(8) & 0xFFFFFF; break;
            case EMR_SETBKCOLOR: S.BkColor = r.U32(8) & 0xFFFFFF; break;
            case EMR_MOVETOEX: Add(TCanvasOpCode::MoveTo, {i32(8), i32(12)}); break;
            case EMR_LINETO: Add(TCanvasOpCode::LineTo, {i32(8), i32(12)}); break;
            case EMR_SELECTOBJECT: Select(r.U32(8)); break;
            // A deleted object that was selected stays in effect, because S holds its attributes
            // and not its handle.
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
                o.P.Style = static_cast<int>(style & 0xF);
                o.P.Cap = static_cast<int>(style & 0xF00);
                o.P.Width = i32(32);
                o.P.Color = r.U32(40) & 0xFFFFFF;
                const uint32_t n = r.U32(48);
                r.Need(52, static_cast<size_t>(n) * 4);
                for (uint32_t k = 0; k < n && k < 16; ++k) o.P.User.push_back(i32(52 + 4 * k));
                // Dash lengths count only for user-styled pens; entries stored with another style
                // are dropped.
                if (o.P.Style != PS_USERSTYLE) o.P.User.clear();
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_CREATEBRUSHINDIRECT: {
                TEmfObject o;
                o.Kind = TEmfObject::Brush;
                o.B = {i32(12), r.U32(16) & 0xFFFFFF, i32(20), nullptr};
                // Any style this record cannot fully describe is reduced to a solid brush of the
                // stored colour.
                if (o.B.Style != BS_NULL && o.B.Style != BS_HATCHED) o.B.Style = BS_SOLID;
                Objects[r.U32(8)] = o;
                break;
            }
            case EMR_CREATEDIBPATTERNBRUSHPT: {
                TEmfObject o;
                o.Kind = TEmfObject::Brush;
                o.B.Style = BS_DIBPATTERNPT;
                o.B.Pattern = BitmapOfDib(r.Sub(r.U32(16), r.U32(20)), r.Sub(r.U32(24), r.U32(28)));
                // Without a usable bitmap the object is still created, as a solid brush, so a
                // later select finds it.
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
                // The 16-bit variants differ only in the size of a point; count and bounds have
                // the same place in both.
                const bool wide = type == EMR_POLYLINE || type == EMR_POLYBEZIER || type == EMR_POLYGON;
                TCanvasOp op(type == EMR_POLYLINE || type == EMR_POLYLINE16 ? TCanvasOpCode::Polyline
                             : type == EMR_POLYGON || type == EMR_POLYGON16 ? TCanvasOpCode::Polygon : TCanvasOpCode::PolyBezier);
                op.P = Points(r, 24, wide);
                D.Records.push_back({std::move(op), S});
                break;
            }
            // Only the state tells a fill from a box: without a pen, copy mode means a fill and
            // pmNot an inversion, both one pixel smaller at the right and bottom than the record.
            // With a pen it stays a rectangle.
            case EMR_RECTANGLE: {
                const int l = i32(8), t = i32(12), rr = i32(16), b = i32(20);
                // The writer's fills: a box without outline, one pixel larger.
                if (S.PenStyle == psClear && S.PenMode == pmCopy) Add(TCanvasOpCode::FillRect, {l, t, SubSat(rr, 1), SubSat(b, 1)});
                else if (S.PenStyle == psClear && S.PenMode == pmNot) Add(TCanvasOpCode::InvertRect, {l, t, SubSat(rr, 1), SubSat(b, 1)});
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
                // Byte 84 is the offset of the source bitmap; only records without one, which
                // paint with the brush, are taken.
                if (r.U32(84) == 0) Add(TCanvasOpCode::PatBlt, {i32(24), i32(28), i32(32), i32(36), static_cast<int>(r.U32(40))});
                break;
            case EMR_EXTSELECTCLIPRGN: {
                const uint32_t cb = r.U32(8);
                const int mode = std::clamp(i32(12), RGN_AND, RGN_COPY);
                // The argument 0 stands for no region and 1 for the region in op.Rgn, so lifting
                // the clip and clipping to an empty region stay distinct.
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

using namespace emf;

// A cheap test on the header alone: type 1 at the start and the signature at byte 40. It says
// nothing about the records that follow.
bool IsEmf(const TBytes& b) {
    const TIn in{b.data(), b.size()};
    return b.size() >= 88 && in.U32(0) == EMR_HEADER && in.U32(40) == kSignature;
}

// Works on a local metafile and moves it to d at the end, so a failure halfway leaves the caller's
// data and size unchanged.
void DecodeEmf(const TBytes& b, TMetafileData& d, int& width, int& height) {
    const TIn in{b.data(), b.size()};
    if (!IsEmf(b)) TIn::Bad();
    const uint32_t headerSize = in.U32(4);
    if (headerSize < 88 || headerSize % 4 || headerSize > b.size()) TIn::Bad();
    // Bounds are inclusive, hence the 1 added: 0 to 199 is 200 wide. Anything above 1048576 is
    // rejected, which also makes the casts to int below lossless.
    const int64_t w = int64_t(in.I32(16)) - in.I32(8) + 1, h = int64_t(in.I32(20)) - in.I32(12) + 1;
    if (w < 0 || h < 0 || w > (1 << 20) || h > (1 << 20)) TIn::Bad();
    TMetafileData out;
    TEmfReader reader(out);
    size_t pos = headerSize;
    for (;;) {  // up to the end record: a picture without one was cut short
        const uint32_t type = in.U32(pos), size = in.U32(pos + 4);
        // Each size must cover its own 8-byte prefix and end within the data, so pos moves forward
        // and stays in range.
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
