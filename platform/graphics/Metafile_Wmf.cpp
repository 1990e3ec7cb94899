// The placeable metafile form: the 22-byte placeable header (key, box, 96 units per inch,
// checksum), the metafile header and 16-bit records. Text goes in code page 1252, clipping
// as rectangles and regions; paths, which the form lacks, are drawn as their figures and
// clip by their bounding box.
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_Writer.h"
#include "platform/rtl/Rounding.h"

namespace metafile_detail {

namespace {

// The writer and the reader share this table. The reader also takes META_TEXTOUT, META_POLYPOLYGON
// and META_EXCLUDECLIPRECT, which the writer does not produce.
enum : uint16_t {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106, META_RESTOREDC = 0x0127, META_SELECTCLIPREGION = 0x012C, META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E, META_DIBCREATEPATTERNBRUSH = 0x0142, META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
    META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC,
    META_LINETO = 0x0213, META_MOVETO = 0x0214, META_POLYGON = 0x0324, META_POLYLINE = 0x0325,
    META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F, META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D, META_CREATEREGION = 0x06FF, META_ARC = 0x0817, META_PIE = 0x081A, META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32, META_STRETCHDIB = 0x0F43,
};
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int MM_ANISOTROPIC_ = 8;

// Takes a start point followed by groups of three (control, control, end) and gives 16 chords per
// group, so 7 points become 33. Points left over after the last full group are dropped, and empty
// input gives empty output.
std::vector<TPoint> FlattenBezier(const std::vector<TPoint>& p) {
    std::vector<TPoint> out;
    if (p.empty()) return out;
    out.push_back(p[0]);
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        for (int k = 1; k <= 16; ++k) {
            // Cubic Bernstein weights. For (0,0), (0,16), (16,16), (16,0) the middle step, k = 8,
            // gives (8,12). At k = 16 u is 0, so the last chord ends exactly on p[i + 3], where
            // the next group starts without a doubled point.
            const double t = k / 16.0, u = 1 - t;
            const double x = u * u * u * p[i].X + 3 * u * u * t * p[i + 1].X + 3 * u * t * t * p[i + 2].X + t * t * t * p[i + 3].X;
            const double y = u * u * u * p[i].Y + 3 * u * u * t * p[i + 1].Y + 3 * u * t * t * p[i + 2].Y + t * t * t * p[i + 3].Y;
            out.push_back({RoundNearest(x), RoundNearest(y)});
        }
    }
    return out;
}

// Turns the drawing calls made by Run into 16-bit records appended to O. The order is Start, Run,
// Finish: Start reserves the header fields and saves the unclipped state, Finish closes that state
// and fills the fields in. Objects are known only by the order of their creation, so the slots
// kept here must match what a player would assign.
class TWmfWriter : public TGdiWriter {
public:
    TOut O;
    // Longest record so far, in 16-bit words; End keeps it and Finish writes it into the header.
    uint32_t MaxRecord = 0;
    int Width = 1, Height = 1;

    // Opens a record with an empty size field. The returned position has to go to End, which fills
    // the size in once the parameters are written.
    size_t Begin(uint16_t fn) {
        const size_t at = O.Pos();
        O.U32(0);
        O.U16(fn);
        return at;
    }
    void End(size_t at) {
        // Sizes are counted in 16-bit words, so an odd byte count is padded first. The count
        // includes the six bytes of size and function: a MoveTo is 4 + 2 + 4 = 10 bytes, or 5
        // words.
        if ((O.Pos() - at) % 2) O.U8(0);
        const uint32_t words = static_cast<uint32_t>((O.Pos() - at) / 2);
        O.PatchU32(at, words);
        MaxRecord = std::max(MaxRecord, words);
    }
    // The words go out in file order, which is the reverse of the usual argument order: y before
    // x, and bottom, right, top, left for a box. I16 saturates, so a coordinate of 40000 is
    // written as 32767.
    void Simple(uint16_t fn, std::initializer_list<int> words) {
        const size_t at = Begin(fn);
        for (int v : words) O.I16(v);
        End(at);
    }
    void Color(uint16_t fn, uint32_t c) {
        const size_t at = Begin(fn);
        O.U32(c & 0xFFFFFF);
        End(at);
    }

    void Start(int w, int h) {
        Width = w;
        Height = h;
        // Placeable header.
        O.U32(kPlaceableKey);
        O.U16(0);
        O.I16(0);
        O.I16(0);
        O.I16(w);
        O.I16(h);
        // At 96 units per inch the box is in pixels, and DecodeWmf gets the same width and height
        // back from its scaling.
        O.U16(96);
        O.U32(0);
        uint16_t sum = 0;
        // The checksum is the exclusive or of the ten little-endian words before it. DecodeWmf
        // computes it the same way and rejects a file where it differs, so it must be taken after
        // the box is written.
        for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(O.B[i] | (O.B[i + 1] << 8));
        O.U16(sum);
        // Metafile header; size, objects and largest record patched at the end.
        O.U16(1);
        // Header length in words: 9 words are the 18 bytes that DecodeWmf skips to reach the first
        // record.
        O.U16(9);
        O.U16(0x0300);
        O.U32(0);
        O.U16(0);
        O.U32(0);
        O.U16(0);
        Simple(META_SETMAPMODE, {MM_ANISOTROPIC_});
        Simple(META_SETWINDOWORG, {0, 0});
        // Height comes first, and DecodeWmf reads it in that order when a file has no placeable
        // box.
        Simple(META_SETWINDOWEXT, {h, w});
        // Saves the mapping with no clipping set. ApplyClip goes back to this state for each
        // change of clip, so the mapping records must come before it and no clip may be written
        // earlier.
        Simple(META_SAVEDC, {});
    }

    void Finish() {
        // Balances the one state that Start, or the latest ApplyClip, left saved.
        Simple(META_RESTOREDC, {-1});
        Simple(META_EOF, {});
        // Offsets count from the metafile header, which begins after the 22 placeable bytes; the
        // size leaves those bytes out. This is done after the end record so that it is included.
        O.PatchU32(22 + 6, static_cast<uint32_t>((O.B.size() - 22) / 2));
        // Freed slots stay in the list and are reused, so its length is the largest number of
        // slots needed at once, not the number of objects created.
        O.PatchU16(22 + 10, static_cast<uint16_t>(FObjects.size()));
        O.PatchU32(22 + 12, MaxRecord);
    }

private:
    // Objects take the lowest free index, as players number them.
    std::vector<bool> FObjects;
    // Slot of the selected pen, brush and font, in that order; -1 while none has been made.
    int FCurrent[3] = {-1, -1, -1};
    // The number is not stored in the creation record, so this must be called once for each
    // created object and in the same order as the records. With slots 0 to 2 in use a new pen gets
    // 3; once the old pen in 0 is deleted, the next object gets 0. TWmfReader::Create follows the
    // same rule.
    int NewIndex() {
        for (size_t i = 0; i < FObjects.size(); ++i)
            if (!FObjects[i]) {
                FObjects[i] = true;
                return static_cast<int>(i);
            }
        FObjects.push_back(true);
        return static_cast<int>(FObjects.size() - 1);
    }
    void Delete(int index) {
        Simple(META_DELETEOBJECT, {index});
        FObjects[static_cast<size_t>(index)] = false;
    }
    // Selects the new object before deleting the old one, so the object being deleted is no longer
    // in use. This is why a replacement briefly needs one slot more than the objects that stay
    // selected.
    void Swap(int kind, int index) {
        Simple(META_SELECTOBJECT, {index});
        if (FCurrent[kind] >= 0) Delete(FCurrent[kind]);
        FCurrent[kind] = index;
    }

    // The clip in force; no value means no clipping, which differs from an empty region, where
    // nothing shows.
    std::optional<TRegion> FClip;
    bool FInPath = false;
    // Figures of the open path, kept as calls to this writer's own methods. They hold the writer's
    // address, so the writer must stay where it is until they have run.
    std::vector<std::function<void()>> FPathCalls;
    TRect FPathBox{0, 0, 0, 0};
    bool FPathBoxSet = false;
    // Puts the corners in order first, so a box drawn from right to left still counts. FPathBoxSet
    // keeps the initial zero box from pulling the origin into the result.
    void AddToBox(const TRect& r) {
        const TRect n{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
        if (!FPathBoxSet) FPathBox = n;
        else FPathBox = {std::min(FPathBox.Left, n.Left), std::min(FPathBox.Top, n.Top), std::max(FPathBox.Right, n.Right), std::max(FPathBox.Bottom, n.Bottom)};
        FPathBoxSet = true;
    }
    // In a path the figure is kept for the call that uses the path.
    bool Defer(const std::function<void()>& fn, const TRect& box) {
        // Returning false tells the caller to write its record now. The same method therefore
        // serves both passes: the first call is stored, and the replay, made after FInPath is
        // cleared, gets past this test and writes.
        if (!FInPath) return false;
        FPathCalls.push_back(fn);
        AddToBox(box);
        return true;
    }

    void ApplyClip(std::optional<TRegion> clip) {
        FClip = std::move(clip);
        // The state saved at the start has no clipping: back to it, then clip again.
        Simple(META_RESTOREDC, {-1});
        Simple(META_SAVEDC, {});
        ForgetState();
        if (!FClip) return;
        const auto rects = FClip->Rects();
        if (rects.size() <= 1) {
            // An empty region becomes an empty rectangle, so that everything is clipped away;
            // writing nothing would leave the picture unclipped.
            const TRect r = rects.empty() ? TRect{0, 0, 0, 0} : rects[0];
            Simple(META_INTERSECTCLIPRECT, {r.Bottom, r.Right, r.Top, r.Left});
            return;
        }
        // More than one rectangle needs a region object. The slot is taken just before the
        // creation record and given back as soon as the region is selected; on reading, SetClip
        // takes a copy, so the deletion does not disturb the clip.
        const int index = NewIndex();
        WriteRegion(*FClip);
        Simple(META_SELECTCLIPREGION, {index});
        Delete(index);
    }

    void WriteRegion(const TRegion& rgn) {
        // Scans: runs of rectangles with the same top and bottom.
        const auto rects = rgn.Rects();
        std::vector<std::pair<TRect, std::vector<std::pair<int, int>>>> scans;
        for (const auto& r : rects) {
            // A new scan starts when top or bottom changes. Rectangles (0,0,10,5), (20,0,30,5) and
            // (0,5,30,9) give two scans, the first with the spans 0-10 and 20-30. The grouping
            // looks only at the last scan, so rectangles of one band must be neighbours to share
            // it.
            if (scans.empty() || scans.back().first.Top != r.Top || scans.back().first.Bottom != r.Bottom)
                scans.push_back({TRect{0, r.Top, 0, r.Bottom}, {}});
            scans.back().second.push_back({r.Left, r.Right});
        }
        const TRect b = rgn.Bounds();
        const size_t at = Begin(META_CREATEREGION);
        // The region's own size counts from here, after the record's six bytes, and its field lies
        // 8 bytes further on.
        const size_t start = O.Pos();
        O.U16(0);
        O.U16(6);
        O.U32(0);
        O.U16(0);  // size, patched
        O.U16(static_cast<uint16_t>(scans.size()));
        size_t maxScan = 0;
        for (const auto& s : scans) maxScan = std::max(maxScan, s.second.size());
        O.U16(static_cast<uint16_t>(maxScan));
        O.I16(b.Left);
        O.I16(b.Top);
        O.I16(b.Right);
        O.I16(b.Bottom);
        for (const auto& s : scans) {
            // Counts edges, not spans: two spans give 4. The same count is repeated after the
            // edges, and ReadRegion steps over that second copy.
            O.U16(static_cast<uint16_t>(s.second.size() * 2));
            O.I16(s.first.Top);
            O.I16(s.first.Bottom);
            for (const auto& [l, r] : s.second) {
                O.I16(l);
                O.I16(r);
            }
            O.U16(static_cast<uint16_t>(s.second.size() * 2));
        }
        // A region too large for the 16-bit field gets 0xFFFF. ReadRegion does not use this field;
        // it goes by the scan and edge counts.
        O.PatchU16(start + 8, static_cast<uint16_t>(std::min<size_t>(O.Pos() - start, 0xFFFF)));
        End(at);
    }

protected:
    void EmitPen(const TGdiPen& p) override {
        const int index = NewIndex();
        const size_t at = Begin(META_CREATEPENINDIRECT);
        int style = p.Style;
        if (style == PS_USERSTYLE) style = 1;           // the form has no user styles: dashed
        if (style == PS_ALTERNATE) style = 2;           // nor alternate pixels: dotted
        // Cap bits are added only for pens wider than one unit. They share the word with the
        // style, and the reader separates them again with the masks 0xF and 0xF00.
        O.U16(static_cast<uint16_t>(style | (p.Width > 1 ? p.Cap : 0)));
        O.I16(p.Width);
        O.I16(0);
        O.U32(p.Color);
        End(at);
        Swap(0, index);
    }
    void EmitBrush(const TGdiBrush& b) override {
        const int index = NewIndex();
        if (b.Style == BS_DIBPATTERNPT && b.Pattern) {
            TBytes bmi, bits;
            DibOf(*b.Pattern, bmi, bits);
            const size_t at = Begin(META_DIBCREATEPATTERNBRUSH);
            O.U16(5);  // a device-independent pattern
            O.U16(0);
            // DibOf gives 24-bit bitmaps, which have no palette, so the bits directly follow the
            // header. The reader relies on this layout to work out where they start.
            O.Bytes(bmi.data(), bmi.size());
            O.Bytes(bits.data(), bits.size());
            End(at);
        } else {
            const size_t at = Begin(META_CREATEBRUSHINDIRECT);
            O.U16(static_cast<uint16_t>(b.Style));
            O.U32(b.Color);
            O.U16(static_cast<uint16_t>(b.Hatch));
            End(at);
        }
        Swap(1, index);
    }
    void EmitFont(const TGdiFont& f) override {
        const int index = NewIndex();
        const size_t at = Begin(META_CREATEFONTINDIRECT);
        O.I16(f.Height);
        O.I16(0);
        O.I16(f.Escapement);
        // The angle is written twice, for the line of text and for the characters, so that both
        // turn together.
        O.I16(f.Escapement);
        O.I16(f.Weight);
        O.U8(f.Italic);
        O.U8(f.Underline);
        O.U8(f.StrikeOut);
        O.U8(0);  // ANSI character set
        O.U8(0);
        O.U8(0);
        O.U8(3);  // not antialiased
        O.U8(0);
        // The name field is 32 bytes with a closing zero, so at most 31 characters are kept. The
        // reader stops at that zero.
        std::string face = Cp1252Of(f.Name).substr(0, 31);
        face.resize(32, '\0');
        O.Bytes(face.data(), 32);
        End(at);
        Swap(2, index);
    }
    void EmitRop2(int r) override { Simple(META_SETROP2, {r, 0}); }
    void EmitBkMode(int m) override { Simple(META_SETBKMODE, {m, 0}); }
    void EmitBkColor(uint32_t c) override { Color(META_SETBKCOLOR, c); }
    void EmitTextColor(uint32_t c) override { Color(META_SETTEXTCOLOR, c); }
    void EmitTextAlign(int f) override { Simple(META_SETTEXTALIGN, {f, 0}); }
    void EmitPolyFill(int m) override { Simple(META_SETPOLYFILLMODE, {m, 0}); }
    void MoveTo(int x, int y) override {
        if (Defer([=, this] { MoveTo(x, y); }, {x, y, x, y})) return;
        Simple(META_MOVETO, {y, x});
    }
    void LineTo(int x, int y) override {
        if (Defer([=, this] { LineTo(x, y); }, {x, y, x, y})) return;
        Simple(META_LINETO, {y, x});
    }
    // Curves are written as polylines. Within a path the points are flattened before they are
    // stored and the kind is changed to Polyline, so that the replay does not flatten them a
    // second time.
    void Poly(TPolyKind kind, const std::vector<TPoint>& p0) override {
        if (p0.empty()) return;
        std::vector<TPoint> p = kind == TPolyKind::PolyBezier ? FlattenBezier(p0) : p0;
        if (FInPath) {
            // The flattened points are added one by one, so the box fits the curve itself and not
            // its control points, which may lie well outside.
            for (const auto& q : p) AddToBox({q.X, q.Y, q.X, q.Y});
            FPathCalls.push_back([=, this] { Poly(kind == TPolyKind::PolyBezier ? TPolyKind::Polyline : kind, p); });
            return;
        }
        // The point count is a 16-bit field; longer figures are cut at 32752 points.
        p.resize(std::min<size_t>(p.size(), 0x7FF0));
        const size_t at = Begin(kind == TPolyKind::Polygon ? META_POLYGON : META_POLYLINE);
        O.U16(static_cast<uint16_t>(p.size()));
        for (const auto& q : p) {
            O.I16(q.X);
            O.I16(q.Y);
        }
        End(at);
    }
    void Shape(TShapeKind kind, const TRect& r) override {
        if (Defer([=, this] { Shape(kind, r); }, r)) return;
        Simple(kind == TShapeKind::Rectangle ? META_RECTANGLE : META_ELLIPSE, {r.Bottom, r.Right, r.Top, r.Left});
    }
    void RoundRect(const TRect& r, int cw, int ch) override {
        if (Defer([=, this] { RoundRect(r, cw, ch); }, r)) return;
        Simple(META_ROUNDRECT, {ch, cw, r.Bottom, r.Right, r.Top, r.Left});
    }
    void ArcShape(TArcKind3 kind, const TRect& r, TPoint a, TPoint b) override {
        if (Defer([=, this] { ArcShape(kind, r, a, b); }, r)) return;
        // The end point goes before the start point and the box comes last, the reverse of the
        // argument order. Inside a path the whole box of the ellipse counts towards the path box,
        // even for a short arc.
        Simple(kind == TArcKind3::Arc ? META_ARC : kind == TArcKind3::Pie ? META_PIE : META_CHORD,
               {b.Y, b.X, a.Y, a.X, r.Bottom, r.Right, r.Top, r.Left});
    }
    void Pixel(int x, int y, uint32_t c) override {
        const size_t at = Begin(META_SETPIXEL);
        O.U32(c);
        O.I16(y);
        O.I16(x);
        End(at);
    }
    void Text(int x, int y, const String& text, int options, const TRect& r, const TMetaState& s) override {
        const std::string bytes = Cp1252Of(text).substr(0, 0x7FF0);
        // Empty text is still written when options are set, since an opaque record fills its
        // rectangle even without characters.
        if (bytes.empty() && !options) return;
        // Measures the text as it reads after conversion, not the original, so that the advances
        // belong to the bytes written: a character replaced by '?' gets the width of '?'.
        const std::vector<int> dx = Advances(s, Utf16Of(Utf8OfCp1252(bytes)));
        const size_t at = Begin(META_EXTTEXTOUT);
        O.I16(y);
        O.I16(x);
        O.U16(static_cast<uint16_t>(bytes.size()));
        O.U16(static_cast<uint16_t>(options));
        if (options) {
            O.I16(r.Left);
            O.I16(r.Top);
            O.I16(r.Right);
            O.I16(r.Bottom);
        }
        O.Bytes(bytes.data(), bytes.size());
        // The advances must start on a word boundary, so odd text is padded here; the padding in
        // End would come only after them.
        if (bytes.size() % 2) O.U8(0);
        for (size_t i = 0; i < bytes.size(); ++i) O.I16(i < dx.size() ? dx[i] : 0);
        End(at);
    }
    void Image(const TRect& r, const TBitmap& b) override {
        TBytes bmi, bits;
        DibOf(b, bmi, bits);
        const size_t at = Begin(META_STRETCHDIB);
        O.U32(0x00CC0020);
        O.U16(0);
        O.I16(b.GetHeight());
        O.I16(b.GetWidth());
        O.I16(0);
        O.I16(0);
        // The target is given as height and width, not as a second corner; the reader adds them to
        // the top left again.
        O.I16(r.Bottom - r.Top);
        O.I16(r.Right - r.Left);
        O.I16(r.Top);
        O.I16(r.Left);
        O.Bytes(bmi.data(), bmi.size());
        O.Bytes(bits.data(), bits.size());
        End(at);
    }
    void PatBlt(int x, int y, int w, int h, uint32_t rop) override {
        const size_t at = Begin(META_PATBLT);
        O.U32(rop);
        O.I16(h);
        O.I16(w);
        O.I16(y);
        O.I16(x);
        End(at);
    }
    // Without a clip the whole picture stands in for it, so excluding a box from an unclipped
    // picture leaves the rest of the picture. A null region removes the clip, whatever the mode.
    void Clip(const TRegion* rgn, int mode) override {
        const TRegion whole = TRegion::FromRect({0, 0, Width, Height});
        std::optional<TRegion> next;
        if (mode == RGN_COPY) {
            if (rgn) next = *rgn;
        } else if (rgn) {
            // Adding to an unclipped picture leaves it unclipped. Combining with the whole picture
            // instead would introduce a clip at its edges.
            if (mode == RGN_OR && !FClip) next.reset();
            else next = TRegion::Combine(FClip ? *FClip : whole, *rgn, mode);
        }
        ApplyClip(std::move(next));
    }
    void ClipPath(int mode) override {
        // The box holds the outermost points themselves, while a region leaves out its right and
        // bottom edges, hence the added 1: points from 0 to 10 give 0 to 11.
        const TRegion box = TRegion::FromRect(FPathBoxSet ? TRect{FPathBox.Left, FPathBox.Top, FPathBox.Right + 1, FPathBox.Bottom + 1} : TRect{});
        // The path is used up here without being drawn. Its state is cleared before Clip is
        // called.
        FInPath = false;
        FPathCalls.clear();
        Clip(&box, mode);
    }
    void Path(TPathCall call) override {
        switch (call) {
            case TPathCall::Begin:
                FInPath = true;
                FPathCalls.clear();
                FPathBoxSet = false;
                break;
            // Ending the path does not end the storing: FInPath stays set until the path is
            // filled, stroked, used as a clip or aborted.
            case TPathCall::End: break;
            case TPathCall::Abort:
                FInPath = false;
                FPathCalls.clear();
                break;
            case TPathCall::CloseFigure:
            case TPathCall::Widen: break;
            case TPathCall::Fill:
            case TPathCall::Stroke:
            case TPathCall::StrokeAndFill: {
                // Must be cleared before the replay; otherwise each call would store itself again
                // and nothing would be written. The three kinds of call replay the same figures,
                // with the pen and brush selected at that moment.
                FInPath = false;
                auto calls = std::move(FPathCalls);
                FPathCalls.clear();
                for (auto& c : calls) c();
                break;
            }
        }
    }
};

// ---- reading ----------------------------------------------------------------------------

struct TWmfObject {
    // Kind tells which one of the four members below is filled in; the others keep their defaults.
    enum { Pen, Brush, Font, Region } Kind = Pen;
    TGdiPen P;
    TGdiBrush B;
    TGdiFont F;
    TRegion R;
};

// Plays the records against a drawing state, an object table and a clip, and appends to D one
// operation for each drawing, together with a copy of the state at that moment. Records that
// select or set something change S, and those that alter the clip also append an operation. D is
// held by reference and must outlive the reader.
class TWmfReader {
public:
    TMetafileData& D;
    TMetaState S;
    // The position is the object's number in the file. An empty entry is a deleted object whose
    // number is free to be used again.
    std::vector<std::optional<TWmfObject>> Objects;
    std::optional<TRegion> ClipNow;
    std::vector<std::pair<TMetaState, std::optional<TRegion>>> Saved;

    explicit TWmfReader(TMetafileData& d) : D(d) {
        S.PenColor = 0;
        S.BrushColor = 0xFFFFFF;
        S.BkColor = 0xFFFFFF;
        S.TextColor = S.FontColor = 0;
    }
    void Add(TCanvasOpCode code, std::vector<int> args = {}) { D.Records.push_back({TCanvasOp(code, std::move(args)), S}); }
    // The object takes the first free slot, the rule that later select and delete records count
    // on. Numbers are 16-bit, so objects beyond 0xFFFF slots are dropped.
    void Create(TWmfObject o) {
        for (auto& slot : Objects)
            if (!slot) {
                slot = std::move(o);
                return;
            }
        if (Objects.size() < 0xFFFF) Objects.push_back(std::move(o));
    }
    // Records the clip even when there is none, with a first argument of 0, so that later drawings
    // are freed from the clip before.
    void SetClip(std::optional<TRegion> r) {
        ClipNow = std::move(r);
        TCanvasOp op(TCanvasOpCode::SelectClipRgn, {ClipNow ? 1 : 0});
        if (ClipNow) op.Rgn = *ClipNow;
        D.Records.push_back({std::move(op), S});
    }
    std::vector<TPoint> Points(const TIn& r, size_t at, size_t n) {
        // Checks the whole run at once, so a count larger than the record raises before any point
        // is stored.
        r.Need(at, n * 4);
        std::vector<TPoint> p;
        for (size_t i = 0; i < n; ++i) p.push_back({r.I16(at + 4 * i), r.I16(at + 4 * i + 2)});
        return p;
    }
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
            // The rectangle is present only with one of these two flags, and it moves the text
            // from offset 14 to 22.
            if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
                rc = {r.I16(14), r.I16(16), r.I16(18), r.I16(20)};
                at = 22;
            }
        } else {
            n = r.U16(6);
            at = 8;
            // In the plain record the position follows the text, which is padded to an even
            // length: 5 bytes from offset 8 put y at 14 and x at 16.
            const size_t after = at + ((n + 1) & ~size_t(1));
            y = r.I16(after);
            x = r.I16(after + 2);
        }
        r.Need(at, n);
        const std::string bytes(reinterpret_cast<const char*>(r.P + at), n);
        // Works on a copy, so the colour, spacing and brush set for this text do not reach later
        // records.
        TMetaState s = S;
        s.FontColor = s.TextColor;
        s.CharExtra = 0;
        const size_t dxAt = at + ((n + 1) & ~size_t(1));
        const std::u16string u = Utf16Of(Utf8OfCp1252(bytes));
        // The advances are optional. They are used only when all of them fit in the record and
        // each byte became one UTF-16 unit, as otherwise they could not be paired with the
        // measured ones.
        if (ext && n > 0 && dxAt + 2 * n <= r.N && u.size() == n) {
            const std::vector<int> own = Advances(s, u);
            long long diff = 0;
            for (size_t i = 0; i < n; ++i) diff += r.I16(dxAt + 2 * i) - own[i];
            // The spacing is the average difference from the font's own advances: stored 8, 9, 10
            // against 7, 8, 9 gives 3 / 3 = 1. The count is made signed so that tighter text gives
            // a negative result, and fractions are dropped towards zero.
            s.CharExtra = static_cast<int>(diff / static_cast<long long>(n));
        }
        TCanvasOp op;
        op.Text = Utf8OfCp1252(bytes);
        if (options & ETO_CLIPPED) {
            op.Code = TCanvasOpCode::TextRect;
            op.I = {rc.Left, rc.Top, rc.Right, rc.Bottom, x, y};
            // The brush decides what lies behind clipped text: solid for an opaque record, clear
            // otherwise. The bitmap is removed so that a pattern selected earlier does not fill
            // the rectangle.
            s.BrushStyle = (options & ETO_OPAQUE) ? bsSolid : bsClear;
            s.BrushBitmap = nullptr;
        } else {
            op.Code = TCanvasOpCode::TextOut;
            op.I = {x, y};
        }
        D.Records.push_back({std::move(op), s});
    }
    TRegion ReadRegion(const TIn& r) {
        TRegion out;
        const size_t base = 6;
        const int scans = r.U16(base + 10);
        size_t at = base + 22;
        for (int i = 0; i < scans; ++i) {
            const int count = r.U16(at);
            const int top = r.I16(at + 2), bottom = r.I16(at + 4);
            // Edges come in left and right pairs; an odd one at the end is ignored.
            for (int k = 0; k + 1 < count; k += 2)
                out = TRegion::Combine(out, TRegion::FromRect({r.I16(at + 6 + 2 * k), top, r.I16(at + 8 + 2 * k), bottom}), RGN_OR);
            // Top, bottom and the first count take 6 bytes, the edges 2 each and the repeated
            // count 2 more, so a scan with 4 edges is 16 bytes long.
            at += 6 + 2 * static_cast<size_t>(count) + 2;
        }
        return out;
    }
    void Record(uint16_t fn, const TIn& r) {
        // Parameter k as a signed word, counted after the six bytes of size and function. As
        // parameters are stored last to first, w(1) is x and w(0) is y for a point.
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
                // All the counts come before all the points. With two polygons of 3 and 4 points,
                // the points start at 12 and 24.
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
                // Without an outline a rectangle covers one unit less on the right and at the
                // bottom, so it becomes a fill or an inversion of the smaller box: 0, 0, 11, 11
                // gives 0, 0, 10, 10.
                const int l = w(3), t = w(2), rr = w(1), b = w(0);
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
                // A palette count of zero, or one too large for the depth, means a full palette.
                // For 8 bits that is 256 entries of 4 bytes, so after a 40-byte header the bits
                // start at 1064.
                if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
                const size_t bitsAt = hs + (bpp <= 8 ? 4 * static_cast<size_t>(used) : 0);
                // If the bits would start past the end, the length becomes 0 and Sub still raises,
                // because the start itself is out of range.
                auto b = BitmapOfDib(dib, dib.Sub(bitsAt, dib.N - std::min(dib.N, bitsAt)));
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
                // The width is stored as a pair of words of which only the first is used, so the
                // colour is found at 12.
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
                // A pattern that cannot be read still takes its slot, as a solid brush; skipping
                // it would shift the numbers of the objects created after it.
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
                // The name ends at a zero, after 32 bytes or at the end of the record, so a record
                // cut short after the fixed fields is still accepted.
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
                // A number that does not belong to a region removes the clipping.
                if (i < Objects.size() && Objects[i] && Objects[i]->Kind == TWmfObject::Region) SetClip(Objects[i]->R);
                else SetClip(std::nullopt);
                break;
            }
            case META_DELETEOBJECT: {
                const size_t i = r.U16(6);
                // Only the slot is emptied; the current state and clip stay as they are.
                if (i < Objects.size()) Objects[i].reset();
                break;
            }
            case META_INTERSECTCLIPRECT:
            case META_EXCLUDECLIPRECT: {
                const TRegion rr = TRegion::FromRect({w(3), w(2), w(1), w(0)});
                TCanvasOp op(TCanvasOpCode::ExtSelectClipRgn, {fn == META_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF});
                op.Rgn = rr;
                D.Records.push_back({std::move(op), S});
                // ClipNow follows the recorded operation, so that a later save and restore brings
                // back the right region. Intersecting while unclipped makes the rectangle itself
                // the clip.
                ClipNow = fn == META_INTERSECTCLIPRECT ? (ClipNow ? TRegion::Combine(*ClipNow, rr, RGN_AND) : rr)
                                                       : (ClipNow ? TRegion::Combine(*ClipNow, rr, RGN_DIFF) : ClipNow);
                break;
            }
            case META_SAVEDC:
                if (Saved.size() < 4096) Saved.push_back({S, ClipNow});
                break;
            case META_RESTOREDC: {
                const int k = w(0);
                // A negative number counts back from the latest save, a positive one is the save's
                // own number from 1. With three saved, -1 and 3 both mean the last, and 1 means
                // the first. Zero or a number out of range gives no match and the record is
                // ignored.
                size_t back = k < 0 ? static_cast<size_t>(-k) : (k > 0 && static_cast<size_t>(k) <= Saved.size() ? Saved.size() - k + 1 : 0);
                if (back == 0 || back > Saved.size()) break;
                // Copied before the list is shortened, as that removes this entry along with the
                // later ones.
                auto [state, clip] = Saved[Saved.size() - back];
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

TBytes EncodeWmf(const TMetafileData& d, int width, int height) {
    TWmfWriter w;
    // The box fields are signed 16-bit, and a size of at least 1 keeps the window extent from
    // being zero.
    w.Start(std::clamp(width, 1, 32767), std::clamp(height, 1, 32767));
    w.Run(d);
    w.Finish();
    return std::move(w.O.B);
}

bool IsWmf(const TBytes& b) {
    const TIn in{b.data(), b.size()};
    // The length is tested before each read, so short input gives false and does not raise.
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
        for (size_t i = 0; i < 20; i += 2) sum ^= in.U16(i);
        if (sum != in.U16(20)) TIn::Bad();
        // A box 2880 units wide at 1440 per inch becomes 192 pixels. Zero units per inch is
        // refused, as it is the divisor.
        const int inch = in.U16(14);
        if (inch <= 0) TIn::Bad();
        // The box in pixels at 96 per inch.
        w = static_cast<int>((static_cast<int64_t>(in.I16(10)) - in.I16(6)) * 96 / inch);
        h = static_cast<int>((static_cast<int64_t>(in.I16(12)) - in.I16(8)) * 96 / inch);
        if (w < 0 || h < 0) TIn::Bad();
        pos = 22;
    }
    // For a placeable file IsWmf has looked only at the key, so the metafile header behind it is
    // checked here.
    if ((in.U16(pos) != 1 && in.U16(pos) != 2) || in.U16(pos + 2) != 9) TIn::Bad();
    pos += 18;
    TMetafileData out;
    TWmfReader reader(out);
    for (;;) {  // up to the end record: a picture without one was cut short
        // Widened to 64 bits before doubling, so a huge word count cannot wrap round to a small
        // size and pass the test below.
        const uint64_t size = static_cast<uint64_t>(in.U32(pos)) * 2;
        const uint16_t fn = in.U16(pos + 4);
        // Three words are the least a record can have; a size of 0 would keep the loop on the same
        // spot for ever.
        if (size < 6 || size > b.size() - pos) TIn::Bad();
        if (fn == META_EOF) break;
        // Without a placeable box the size comes from the first window extent that is not zero in
        // both directions; a negative extent counts as 0.
        if (fn == META_SETWINDOWEXT && w == 0 && h == 0) {
            h = std::max(0, in.I16(pos + 6));
            w = std::max(0, in.I16(pos + 8));
        }
        // The reader sees only this record's bytes, so a wrong count inside it raises and does not
        // run on into the next record.
        reader.Record(fn, in.Sub(pos, static_cast<size_t>(size)));
        pos += static_cast<size_t>(size);
    }
    // The results are handed over only after the end record was reached, so when decoding raises,
    // the caller's data and sizes are unchanged.
    d = std::move(out);
    width = w;
    height = h;
}

}  // namespace metafile_detail
