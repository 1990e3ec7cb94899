// Writes the placeable metafile form: the 22-byte placeable header (key, box, 96 units per inch,
// checksum), the metafile header and 16-bit records. Text goes in code page 1252, clipping as
// rectangles and regions; paths, which the form lacks, are drawn as their figures and clip by
// their bounding box.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_WmfRecords.h"
#include "platform/graphics/Metafile_Writer.h"
#include "platform/rtl/Rounding.h"

namespace metafile_detail {

namespace {

using namespace wmf;

// Writes canvas records as a 16-bit metafile held in memory. EncodeWmf checks the size, then calls
// Start, Run and Finish in that order: Start writes headers with blanks, Run of the base class is
// given the picture's records, and Finish fills the blanks in. Records are framed by Begin and
// End, and pens, brushes, fonts and regions share one table of object numbers that must match the
// player's. Figures inside a path are held back as calls and replayed when the path is drawn, with
// curves turned into 16 straight pieces per segment.
std::vector<TPoint> FlattenBezier(const std::vector<TPoint>& p) {
    std::vector<TPoint> out;
    if (p.empty()) return out;
    out.push_back(p[0]);
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1 - t;
            const double x = u * u * u * p[i].X + 3 * u * u * t * p[i + 1].X + 3 * u * t * t * p[i + 2].X + t * t * t * p[i + 3].X;
            const double y = u * u * u * p[i].Y + 3 * u * u * t * p[i + 1].Y + 3 * u * t * t * p[i + 2].Y + t * t * t * p[i + 3].Y;
            out.push_back({RoundNearest(x), RoundNearest(y)});
        }
    }
    return out;
}

class TWmfWriter : public TGdiWriter {
public:
    TOut O;
    // Length in words of the longest record so far, which the metafile header has to state.
    uint32_t MaxRecord = 0;
    int Width = 1, Height = 1;

    // Leaves the size blank and returns where the record starts; End needs that position to fill
    // it in.
    size_t Begin(uint16_t fn) {
        const size_t at = O.Pos();
        O.U32(0);
        O.U16(fn);
        return at;
    }
    void End(size_t at) {
        // Sizes are in 16-bit words, so an odd record gets a zero byte. 6 bytes of header and 7 of
        // data are padded to 14 and stored as 7 words.
        if ((O.Pos() - at) % 2) O.U8(0);
        const uint32_t words = static_cast<uint32_t>((O.Pos() - at) / 2);
        O.PatchU32(at, words);
        MaxRecord = std::max(MaxRecord, words);
    }
    // Writes the words in the order given. The format wants parameters last first, which is why
    // callers pass y before x and bottom before left.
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

    // Must run on an empty buffer: the checksum reads bytes 0 to 19 and Finish patches at fixed
    // offsets. The size must fit in 16 signed bits, which EncodeWmf sees to.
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
        O.U16(96);
        O.U32(0);
        uint16_t sum = 0;
        // Exclusive or of the ten words just written, low byte first, the same sum DecodeWmf
        // compares.
        for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(O.B[i] | (O.B[i + 1] << 8));
        O.U16(sum);
        // Metafile header; size, objects and largest record patched at the end.
        O.U16(1);
        O.U16(9);
        O.U16(0x0300);
        O.U32(0);
        O.U16(0);
        O.U32(0);
        O.U16(0);
        Simple(META_SETMAPMODE, {MM_ANISOTROPIC_});
        Simple(META_SETWINDOWORG, {0, 0});
        Simple(META_SETWINDOWEXT, {h, w});
        // Saves a state with no clipping, to which ApplyClip returns each time and Finish at the
        // end.
        Simple(META_SAVEDC, {});
    }

    void Finish() {
        Simple(META_RESTOREDC, {-1});
        Simple(META_EOF, {});
        // The size leaves out the 22-byte placeable header and is in words. The object count is
        // the length of the table, which never shrinks and so shows the most slots needed at once.
        O.PatchU32(22 + 6, static_cast<uint32_t>((O.B.size() - 22) / 2));
        O.PatchU16(22 + 10, static_cast<uint16_t>(FObjects.size()));
        O.PatchU32(22 + 12, MaxRecord);
    }

private:
    // Objects take the lowest free index, as players number them.
    std::vector<bool> FObjects;
    // Number of the selected pen, brush and font, in that order; -1 until one has been written.
    int FCurrent[3] = {-1, -1, -1};
    // Call it once for each object record written and in the same order, or the numbers part from
    // those the player gives out.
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
    // Selects the new object before deleting the old, since GDI does not delete an object still in
    // use. The old number is free only afterwards: with pen 0, brush 1 and font 2, a second pen
    // gets 3 and the third gets 0.
    void Swap(int kind, int index) {
        Simple(META_SELECTOBJECT, {index});
        if (FCurrent[kind] >= 0) Delete(FCurrent[kind]);
        FCurrent[kind] = index;
    }

    // No value means unclipped; a region without rectangles means that nothing shows.
    std::optional<TRegion> FClip;
    bool FInPath = false;
    std::vector<std::function<void()>> FPathCalls;
    TRect FPathBox{0, 0, 0, 0};
    bool FPathBoxSet = false;
    void AddToBox(const TRect& r) {
        // Puts the sides in order first, as a figure may be given from right to left or from
        // bottom to top.
        const TRect n{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
        if (!FPathBoxSet) FPathBox = n;
        else FPathBox = {std::min(FPathBox.Left, n.Left), std::min(FPathBox.Top, n.Top), std::max(FPathBox.Right, n.Right), std::max(FPathBox.Bottom, n.Bottom)};
        FPathBoxSet = true;
    }
    // In a path the figure is kept for the call that uses the path.
    bool Defer(const std::function<void()>& fn, const TRect& box) {
        if (!FInPath) return false;
        FPathCalls.push_back(fn);
        AddToBox(box);
        return true;
    }

    void ApplyClip(std::optional<TRegion> clip) {
        FClip = std::move(clip);
        // The state saved at the start has no clipping: back to it, then clip again.
        Simple(META_RESTOREDC, {-1});
        // Saving again at once keeps exactly one state on the stack, so the next restore and the
        // one in Finish find it.
        Simple(META_SAVEDC, {});
        // The restore also brought back the first pen, brush, font and modes in the player, so
        // what was last written no longer holds.
        ForgetState();
        if (!FClip) return;
        const auto rects = FClip->Rects();
        if (rects.size() <= 1) {
            // A region with no rectangles becomes an empty box, and intersecting with that hides
            // everything drawn later.
            const TRect r = rects.empty() ? TRect{0, 0, 0, 0} : rects[0];
            Simple(META_INTERSECTCLIPRECT, {r.Bottom, r.Right, r.Top, r.Left});
            return;
        }
        const int index = NewIndex();
        WriteRegion(*FClip);
        Simple(META_SELECTCLIPREGION, {index});
        // The region can go at once, because selecting it for clipping makes a copy. Its number is
        // free for the next object.
        Delete(index);
    }

    void WriteRegion(const TRegion& rgn) {
        // Scans: runs of rectangles with the same top and bottom.
        const auto rects = rgn.Rects();
        std::vector<std::pair<TRect, std::vector<std::pair<int, int>>>> scans;
        for (const auto& r : rects) {
            // Only the last scan is compared, so rectangles of one band must come one after
            // another. Spans 0-10 and 20-30 at the same height make one scan with a count of 4.
            if (scans.empty() || scans.back().first.Top != r.Top || scans.back().first.Bottom != r.Bottom)
                scans.push_back({TRect{0, r.Top, 0, r.Bottom}, {}});
            scans.back().second.push_back({r.Left, r.Right});
        }
        const TRect b = rgn.Bounds();
        const size_t at = Begin(META_CREATEREGION);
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
            O.U16(static_cast<uint16_t>(s.second.size() * 2));
            O.I16(s.first.Top);
            O.I16(s.first.Bottom);
            for (const auto& [l, r] : s.second) {
                O.I16(l);
                O.I16(r);
            }
            // The count is written again after the coordinates; ReadRegion steps over it.
            O.U16(static_cast<uint16_t>(s.second.size() * 2));
        }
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
        // The end cap shares the word with the style and is added only for pens wider than 1.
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
            // The bitmap has to start right after these two words, 10 bytes into the record, where
            // the reader looks for it.
            O.U16(0);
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
        // The angle goes in twice, for the line of text and for the single characters.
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
        // Cut to 31 bytes so that the 32-byte field has at least one closing zero.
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
    void Poly(TPolyKind kind, const std::vector<TPoint>& p0) override {
        if (p0.empty()) return;
        std::vector<TPoint> p = kind == TPolyKind::PolyBezier ? FlattenBezier(p0) : p0;
        // Curves are already flattened at this point, so they are kept as polylines; replayed as
        // curves, their points would be taken for control points. The box thus covers the points
        // drawn.
        if (FInPath) {
            for (const auto& q : p) AddToBox({q.X, q.Y, q.X, q.Y});
            FPathCalls.push_back([=, this] { Poly(kind == TPolyKind::PolyBezier ? TPolyKind::Polyline : kind, p); });
            return;
        }
        // Caps the number of points so that the count fits its 16-bit field.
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
        // Empty text is still written when there are options, as they may ask for the rectangle to
        // be filled.
        if (bytes.empty() && !options) return;
        // Measured on the text after its trip through code page 1252, so the advances belong to
        // the characters really written, including any that were replaced.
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
        // The padding keeps the advances on an even offset; 5 characters take 6 bytes.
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
        // The source is the whole bitmap. With the 6-byte record header these parameters make 28
        // bytes, and the bitmap header follows there.
        O.I16(b.GetHeight());
        O.I16(b.GetWidth());
        O.I16(0);
        O.I16(0);
        O.I16(r.Height());
        O.I16(r.Width());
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
    void Clip(const TRegion* rgn, int mode) override {
        // Stands in for a missing clip when a region is combined. On a picture 100 wide, taking
        // away the left 50 leaves the right 50.
        const TRegion whole = TRegion::FromRect({0, 0, Width, Height});
        std::optional<TRegion> next;
        if (mode == RGN_COPY) {
            if (rgn) next = *rgn;
        } else if (rgn) {
            // Adding to an unlimited area leaves it unlimited, so no clip is set.
            if (mode == RGN_OR && !FClip) next.reset();
            else next = TRegion::Combine(FClip ? *FClip : whole, *rgn, mode);
        }
        ApplyClip(std::move(next));
    }
    void ClipPath(int mode) override {
        // Regions leave out their right and bottom edges, so one is added: points from 10 to 20
        // give a box from 10 to 21. A path without points gives an empty box.
        const TRegion box = TRegion::FromRect(FPathBoxSet ? TRect{FPathBox.Left, FPathBox.Top, AddSat(FPathBox.Right, 1), AddSat(FPathBox.Bottom, 1)} : TRect{});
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
            // Nothing is written yet; the figures wait for the call that fills, strokes or clips
            // by the path.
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
                // Must come before the replay, or each call would be put off again instead of
                // written.
                FInPath = false;
                // The list is moved out first, so the member is free for the next path.
                auto calls = std::move(FPathCalls);
                FPathCalls.clear();
                for (auto& c : calls) c();
                break;
            }
        }
    }
};

}  // namespace

TBytes EncodeWmf(const TMetafileData& d, int width, int height) {
    // Its coordinates are 16-bit: a larger picture would be cut without a word.
    constexpr int kMaxSide = 32767;
    if (width > kMaxSide || height > kMaxSide)
        throw EInvalidGraphicOperation("A plain metafile is at most " + std::to_string(kMaxSide) + " units wide and high, not " +
                                       std::to_string(width) + " x " + std::to_string(height) +
                                       ": save it as an enhanced metafile or smaller");
    TWmfWriter w;
    // A side of zero or less becomes 1, so the box in the header is never empty.
    w.Start(std::max(width, 1), std::max(height, 1));
    w.Run(d);
    w.Finish();
    // O.B is a member, so without the move it would be copied.
    return std::move(w.O.B);
}

}  // namespace metafile_detail
