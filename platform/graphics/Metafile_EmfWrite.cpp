// Writes the enhanced metafile form: the platform's 32-bit records after a header with bounds,
// frame (0.01 mm), signature and counts, ending with the end-of-file record.
#include <algorithm>

#include "platform/graphics/Metafile_Formats.h"
#include "platform/graphics/Metafile_EmfRecords.h"
#include "platform/graphics/Metafile_Writer.h"
#include "platform/rtl/Rounding.h"

namespace metafile_detail {

namespace {

using namespace emf;

// An empty list gives the inverted box 0,0,-1,-1, the same empty rectangle that Text and Path
// write, so PointsBox is not asked about zero points.
TRect BoundsOf(const std::vector<TPoint>& p) {
    return p.empty() ? TRect{0, 0, -1, -1} : PointsBox(p.data(), p.size());
}

// Turns drawing calls into records appended to one buffer. Run, inherited from the base, needs
// Header called before it and Finish after it, because the totals are patched at fixed offsets
// from the start of the buffer.
class TEmfWriter : public TGdiWriter {
public:
    TOut O;
    // Counted in End, so the header and the end-of-file record are both included in the total that
    // Finish stores.
    uint32_t Records = 0;

    // Opens a record with its type and a zero size. The returned position must be handed to End,
    // which fills in the size once the contents are known.
    size_t Begin(uint32_t type) {
        const size_t at = O.Pos();
        O.U32(type);
        O.U32(0);
        return at;
    }
    // Pads before measuring, so the stored size includes the padding and the next record starts on
    // a multiple of four. The size also covers the eight bytes from Begin: a LINETO with two
    // arguments is 16.
    void End(size_t at) {
        O.Pad4();
        O.PatchU32(at + 4, static_cast<uint32_t>(O.Pos() - at));
        ++Records;
    }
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

    // Expects w and h of at least 1, which EncodeEmf ensures. The bounds are inclusive, so a width
    // of 100 is stored as 0 to 99.
    void Header(int w, int h) {
        const size_t at = Begin(EMR_HEADER);
        Rect({0, 0, w - 1, h - 1});
        // An inch is 2540 hundredths of a millimetre and 96 pixels, so 192 pixels become 5080,
        // stored as 5079 because this edge is inclusive too.
        Rect({0, 0, MulDiv(w, 2540, 96) - 1, MulDiv(h, 2540, 96) - 1});
        O.U32(kSignature);
        O.U32(0x10000);
        // This field lies at byte 48 and the next at 52: 8 for type and size, 32 for the two
        // rectangles, 8 for signature and version. Finish relies on those offsets, so nothing may
        // be inserted above without changing it.
        O.U32(0);  // bytes, patched
        O.U32(0);  // records, patched
        O.U16(7);  // handles: the six object slots and the reserved 0
        O.U16(0);
        O.U32(0);  // no description
        O.U32(0);
        O.U32(0);  // palette entries
        O.I32(kDevW);
        O.I32(kDevH);
        // Whole millimetres lose the fraction, which is why the micrometre sizes are written again
        // at the end of the header.
        O.I32(kDevUmW / 1000);
        O.I32(kDevUmH / 1000);
        O.U32(0);  // pixel format
        O.U32(0);
        O.U32(0);  // not OpenGL
        O.I32(kDevUmW);
        O.I32(kDevUmH);
        End(at);
    }

    void Finish() {
        // No palette entries, their offset, and the record's own size repeated as its last field:
        // 8 bytes of type and size plus three arguments make 20.
        Simple(EMR_EOF, {0, 16, 20});
        // Patched only after the end-of-file record is in the buffer, so both totals include it.
        O.PatchU32(48, static_cast<uint32_t>(O.B.size()));
        O.PatchU32(52, Records);
    }

private:
    // Two alternating slots per kind: the new object is made and selected, then the old one goes.
    int FSlot[3] = {0, 0, 0};
    // Kinds 0, 1 and 2 (pen, brush, font) own slots 1-2, 3-4 and 5-6. Brushes thus go 3, 4, 3 and
    // so on. The choice is not stored here; Swap does that once the creating record is written.
    int NextSlot(int kind) {
        const int base = 1 + 2 * kind;
        return FSlot[kind] == base ? base + 1 : base;
    }
    // Selecting comes first because an object should not be deleted while it is still selected. A
    // stored slot of 0 means that no object of this kind exists yet, so there is nothing to
    // delete.
    void Swap(int kind, int slot) {
        Simple(EMR_SELECTOBJECT, {slot});
        if (FSlot[kind]) Simple(EMR_DELETEOBJECT, {FSlot[kind]});
        FSlot[kind] = slot;
    }

protected:
    void EmitPen(const TGdiPen& p) override {
        const int slot = NextSlot(0);
        // The short record has no place for a cap or for dash lengths, so it serves only
        // round-capped pens without user dashes; the rest need the extended form.
        if (p.User.empty() && p.Cap == PS_ENDCAP_ROUND && p.Style != PS_ALTERNATE) {
            // The width is stored as a point, of which only x counts; the 0 after it is y.
            Simple(EMR_CREATEPEN, {slot, p.Style, p.Width, 0, static_cast<int>(p.Color)});
        } else {
            const size_t at = Begin(EMR_EXTCREATEPEN);
            O.I32(slot);
            for (int i = 0; i < 4; ++i) O.U32(0);  // no brush bitmap
            const bool cosmetic = p.Style == PS_ALTERNATE;
            // The alternate style exists only for cosmetic pens, which are one unit wide, so the
            // cap and the geometric flag are left out for it. Other pens are geometric and get a
            // width of at least 1.
            O.U32(cosmetic ? PS_ALTERNATE : static_cast<uint32_t>(PS_GEOMETRIC | p.Cap | p.Style));
            O.U32(cosmetic ? 1 : static_cast<uint32_t>(std::max(1, p.Width)));
            O.U32(BS_SOLID);
            O.U32(p.Color);
            O.U32(0);
            O.U32(static_cast<uint32_t>(p.User.size()));
            for (int v : p.User) O.U32(static_cast<uint32_t>(std::max(0, v)));
            // Readers expect room for one style entry even when there is none.
            if (p.User.empty()) O.U32(0);
            End(at);
        }
        Swap(0, slot);
    }
    void EmitBrush(const TGdiBrush& b) override {
        const int slot = NextSlot(1);
        if (b.Style == BS_DIBPATTERNPT && b.Pattern) {
            TBytes bmi, bits;
            DibOf(*b.Pattern, bmi, bits);
            const size_t at = Begin(EMR_CREATEDIBPATTERNBRUSHPT);
            O.I32(slot);
            O.U32(0);
            // The bitmap header starts at 32: type and size take 8 bytes and six 32-bit fields
            // take 24. With the 40-byte header from DibOf the pixels start at 72.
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
        O.I32(f.Escapement);
        // Escapement is written twice, for the text line and for the single glyphs, so letters
        // turn together with their baseline.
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
        // The field is exactly 32 units and must end in a zero, so a longer name is cut to 31 and
        // a shorter one filled with zeros.
        std::u16string face = Utf16Of(f.Name).substr(0, 31);
        face.resize(32, u'\0');
        for (char16_t c : face) O.U16(c);
        // The rest of the extended form (full name, style, script, panose) left empty.
        for (int i = 0; i < 320 - 92; ++i) O.U8(0);
        // The fields up to the face name take 92 bytes, so 228 zero bytes complete the 320-byte
        // extended form whatever the name's length.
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
        // A polyline, Bezier or polygon without points leaves no record at all.
        if (p.empty()) return;
        const size_t at = Begin(kind == TPolyKind::Polyline ? EMR_POLYLINE : kind == TPolyKind::PolyBezier ? EMR_POLYBEZIER : EMR_POLYGON);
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
    void Text(int x, int y, const String& text, int options, const TRect& r, const TMetaState& s) override {
        const std::u16string u = Utf16Of(text);
        // Advances returns one entry per UTF-16 unit, which the record needs: a single count
        // describes both the string and the spacing array.
        const std::vector<int> dx = Advances(s, u);
        int width = 0;
        for (int v : dx) width = AddSat(width, v);
        const int height = AddSat(AbsSat(s.FontHeight), 4);
        const size_t at = Begin(EMR_EXTTEXTOUTW);
        Rect({SubSat(x, width), SubSat(y, height), AddSat(x, width), AddSat(y, height)});  // a box around every alignment
        O.U32(1);  // compatible graphics mode
        O.F32(1.0f);
        O.F32(1.0f);
        O.I32(x);
        O.I32(y);
        O.U32(static_cast<uint32_t>(u.size()));
        // The fixed part of the record is 76 bytes, so the string follows it directly. The spacing
        // array must start on a multiple of four: three characters take 6 bytes, rounded up to 8,
        // giving 84. Pad4 below produces the same gap because the record itself starts aligned.
        const uint32_t offString = 76;
        const uint32_t offDx = offString + static_cast<uint32_t>((u.size() * 2 + 3) & ~size_t(3));
        O.U32(offString);
        O.U32(static_cast<uint32_t>(options));
        // Without options the rectangle has no meaning, so an empty one is written instead of
        // whatever r holds.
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
        // The corners may be reversed for a mirrored image, so the bounds sort them, and the far
        // edges are inclusive: Left 10 and Right 4 give 4 to 9. The destination fields below keep
        // the unsorted corner.
        Rect({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), SubSat(std::max(r.Left, r.Right), 1), SubSat(std::max(r.Top, r.Bottom), 1)});
        O.I32(r.Left);
        O.I32(r.Top);
        O.I32(0);
        O.I32(0);
        O.I32(b.GetWidth());
        O.I32(b.GetHeight());
        // The fixed part is 80 bytes, so the bitmap header begins there and the pixels right after
        // it.
        O.U32(80);
        O.U32(static_cast<uint32_t>(bmi.size()));
        O.U32(static_cast<uint32_t>(80 + bmi.size()));
        O.U32(static_cast<uint32_t>(bits.size()));
        O.U32(0);           // RGB colours
        O.U32(0x00CC0020);  // source copy
        O.I32(r.Width());
        O.I32(r.Height());
        O.Bytes(bmi.data(), bmi.size());
        O.Bytes(bits.data(), bits.size());
        End(at);
    }
    // A pattern fill is stored as a BITBLT whose source offsets and sizes are all zero, so rop
    // must be an operation that uses no source.
    void PatBlt(int x, int y, int w, int h, uint32_t rop) override {
        const size_t at = Begin(EMR_BITBLT);
        Rect({x, y, SubSat(AddSat(x, w), 1), SubSat(AddSat(y, h), 1)});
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
    // A null region is written with zero region bytes and RGN_COPY, which removes the clipping;
    // mode is ignored then.
    void Clip(const TRegion* rgn, int mode) override {
        const size_t at = Begin(EMR_EXTSELECTCLIPRGN);
        if (!rgn) {
            O.U32(0);
            O.U32(RGN_COPY);
        } else {
            const auto rects = rgn->Rects();
            // The region data is a 32-byte header plus 16 bytes per rectangle, so two rectangles
            // make 64. The later size field counts the rectangles alone, 32 here.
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
            // The painting calls carry a bounds rectangle, left empty here because the extent of
            // the path is not tracked.
            case TPathCall::Fill: Simple(EMR_FILLPATH, {0, 0, -1, -1}); break;
            case TPathCall::Stroke: Simple(EMR_STROKEPATH, {0, 0, -1, -1}); break;
            case TPathCall::StrokeAndFill: Simple(EMR_STROKEANDFILLPATH, {0, 0, -1, -1}); break;
        }
    }
};

}  // namespace

TBytes EncodeEmf(const TMetafileData& d, int width, int height) {
    TEmfWriter w;
    // Zero or negative sizes become 1, as the inclusive edges in the header would otherwise fall
    // below zero.
    w.Header(std::max(1, width), std::max(1, height));
    w.Run(d);
    w.Finish();
    return std::move(w.O.B);
}

}  // namespace metafile_detail
