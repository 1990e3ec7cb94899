/*
 * Stores a picture as a list of canvas operations, each with the complete drawing state it was
 * issued under, and plays them back at any size. A metafile canvas gathers records in a private
 * list through its recorder and hands them to the metafile in its destructor, so a recording
 * becomes visible when that canvas is destroyed. Drawing derives a scale and offset from the
 * target rectangle, replays each record through them and then restores the target's own state.
 * Loading accepts EMF, WMF or a tagged format of its own and replaces the picture after the whole
 * input has been decoded.
 */
#include "platform/graphics/Metafile.h"

#include <cmath>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/rtl/Rounding.h"

#include "platform/graphics/MetafileData.h"
#include "platform/graphics/Metafile_Formats.h"

namespace {

// Collects every attribute that ApplyState sets again; a field added to one must be added to the
// other. Pen position, clipping and open paths are not part of it, so Draw handles those itself.
TMetaState Snapshot(const TCanvas& c) {
    TMetaState s;
    const TPen& p = *c.Pen();
    s.PenColor = p.GetColor();
    s.PenWidth = p.GetWidth();
    s.PenStyle = p.GetStyle();
    s.PenMode = p.GetMode();
    s.PenCap = p.GetEndCap();
    s.PenUser = p.GetUserStyle();
    const TBrush& b = *c.Brush();
    s.BrushColor = b.GetColor();
    s.BrushStyle = b.GetStyle();
    // The state gets a bitmap object of its own, because the canvas's brush can change or go away
    // before the record is replayed.
    if (b.GetBitmap()) {
        s.BrushBitmap = std::make_shared<TBitmap>();
        s.BrushBitmap->Assign(b.GetBitmap());
    }
    const TFont& f = *c.Font();
    s.FontName = f.GetName();
    s.FontHeight = f.GetHeight();
    s.FontOrientation = f.GetOrientation();
    s.FontStyle = f.GetStyle().Bits();
    s.FontColor = f.GetColor();
    s.TextAlign = c.GetTextAlign();
    s.BkMode = c.GetBkMode();
    s.CharExtra = c.GetTextCharacterExtra();
    s.PolyFill = c.GetPolyFillMode();
    s.BkColor = c.GetBkColor();
    s.TextColor = c.GetTextColor();
    return s;
}

// Receives each operation from the canvas it is bound to. The data is borrowed, so it must outlive
// the binding.
class TMetaRecorder : public TCanvasRecorder {
public:
    explicit TMetaRecorder(TMetafileData* data) : FData(data) {}
    // The full state goes with every record, so replay does not have to track attribute changes
    // between records.
    void Record(const TCanvas& c, TCanvasOp op) override { FData->Records.push_back({std::move(op), Snapshot(c)}); }
private:
    TMetafileData* FData;
};

// Maps picture coordinates to the target as offset plus value times scale: with Dx = 10 and Sx =
// 0.5, X(30) is 25. X and Y are for positions; W and H leave the offset out and are for sizes.
struct TMapping {
    double Sx = 1, Sy = 1;
    double Dx = 0, Dy = 0;
    // Pens of width 1 scale too (logical units); only width 0 stays one pixel.
    bool ScaleThinPens = false;
    int X(int v) const { return RoundNearest(Dx + v * Sx); }
    int Y(int v) const { return RoundNearest(Dy + v * Sy); }
    int W(int v) const { return RoundNearest(v * Sx); }
    int H(int v) const { return RoundNearest(v * Sy); }
};

// Sets the attributes for one record, scaling pen width and font height. With the default mapping
// it restores a snapshot unchanged.
void ApplyState(TCanvas& c, const TMetaState& s, const TMapping& m) {
    TPen& p = *c.Pen();
    p.SetColor(s.PenColor);
    // Pen widths up to this value are passed on unscaled: a pen of width 1 stays 1 at triple size,
    // but becomes 3 when ScaleThinPens is set.
    const int thin = m.ScaleThinPens ? 0 : 1;
    // A pen has one width, so the mean of both scales is used: width 4 with Sx = 0.5 and Sy = 1
    // gives 4 * 1.5 / 2 = 3. The lower bound of 1 keeps a shrunken wide pen from turning into the
    // special width 0.
    p.SetWidth(s.PenWidth <= thin ? s.PenWidth : std::max(1, RoundNearest(s.PenWidth * (std::fabs(m.Sx) + std::fabs(m.Sy)) / 2)));
    p.SetStyle(static_cast<TPenStyle>(s.PenStyle));
    p.SetMode(static_cast<TPenMode>(s.PenMode));
    p.SetEndCap(static_cast<TPenEndCap>(s.PenCap));
    if (p.GetUserStyle() != s.PenUser) p.SetUserStyle(s.PenUser);
    TBrush& b = *c.Brush();
    b.SetBitmap(s.BrushBitmap.get());
    b.SetColor(s.BrushColor);
    b.SetStyle(static_cast<TBrushStyle>(s.BrushStyle));
    TFont& f = *c.Font();
    f.SetName(s.FontName);
    // The sign tells how the height is measured and has to survive scaling: -12 at 1.5 becomes
    // -18. Zero asks for the default height and stays zero, while other heights do not shrink
    // below 1.
    f.SetHeight(s.FontHeight == 0 ? 0 : (s.FontHeight < 0 ? -1 : 1) * std::max(1, RoundNearest(std::fabs(double(s.FontHeight)) * m.Sy)));
    f.SetOrientation(s.FontOrientation);
    f.SetStyle(TFontStyles::FromBits(s.FontStyle));
    f.SetColor(s.FontColor);
    c.SetTextAlign(s.TextAlign);
    c.SetBkMode(s.BkMode);
    c.SetBkColor(s.BkColor);
    c.SetTextColor(s.TextColor);
    c.SetTextCharacterExtra(s.CharExtra);
    c.SetPolyFillMode(s.PolyFill);
}

// Maps the edges of each rectangle instead of its size, so two rectangles that touch share the
// same rounded edge and no gap opens between them.
TRegion MapRegion(const TRegion& r, const TMapping& m) {
    TRegion out;
    for (const TRect& q : r.Rects())
        out = TRegion::Combine(out, TRegion::FromRect({m.X(q.Left), m.Y(q.Top), m.X(q.Right), m.Y(q.Bottom)}), RGN_OR);
    return out;
}

void Replay(TCanvas& c, const TMetaRecord& rec, const TMapping& m, const TRegion* baseClip) {
    ApplyState(c, rec.State, m);
    const auto& I = rec.Op.I;
    std::vector<TPoint> pts;
    for (const auto& p : rec.Op.P) pts.push_back({m.X(p.X), m.Y(p.Y)});
    // Reads four consecutive arguments from index k as left, top, right and bottom.
    auto rect = [&](size_t k) { return TRect{m.X(I[k]), m.Y(I[k + 1]), m.X(I[k + 2]), m.Y(I[k + 3])}; };
    switch (rec.Op.Code) {
        case TCanvasOpCode::MoveTo: c.MoveTo(m.X(I[0]), m.Y(I[1])); break;
        case TCanvasOpCode::LineTo: c.LineTo(m.X(I[0]), m.Y(I[1])); break;
        case TCanvasOpCode::Polyline: c.Polyline(pts); break;
        case TCanvasOpCode::PolyBezier: c.PolyBezier(pts); break;
        case TCanvasOpCode::Polygon: c.Polygon(pts); break;
        case TCanvasOpCode::Rectangle: c.Rectangle(rect(0)); break;
        case TCanvasOpCode::Ellipse: c.Ellipse(rect(0)); break;
        // The last two arguments are the corner's size, not a position, so they scale without the
        // offset.
        case TCanvasOpCode::RoundRect: c.RoundRect(m.X(I[0]), m.Y(I[1]), m.X(I[2]), m.Y(I[3]), m.W(I[4]), m.H(I[5])); break;
        case TCanvasOpCode::Arc:
        case TCanvasOpCode::Pie:
        case TCanvasOpCode::Chord: {
            TRect r = rect(0);
            // These two points fix where the curve starts and ends; they are positions and take
            // the offset too.
            const int x3 = m.X(I[4]), y3 = m.Y(I[5]), x4 = m.X(I[6]), y4 = m.Y(I[7]);
            if (rec.Op.Code == TCanvasOpCode::Arc) c.Arc(r.Left, r.Top, r.Right, r.Bottom, x3, y3, x4, y4);
            else if (rec.Op.Code == TCanvasOpCode::Pie) c.Pie(r.Left, r.Top, r.Right, r.Bottom, x3, y3, x4, y4);
            else c.Chord(r.Left, r.Top, r.Right, r.Bottom, x3, y3, x4, y4);
            break;
        }
        case TCanvasOpCode::FillRect: c.FillRect(rect(0)); break;
        case TCanvasOpCode::FrameRect: c.FrameRect(rect(0)); break;
        case TCanvasOpCode::DrawFocusRect: c.DrawFocusRect(rect(0)); break;
        case TCanvasOpCode::InvertRect: c.InvertRect(rect(0)); break;
        case TCanvasOpCode::SetPixel: c.SetPixel(m.X(I[0]), m.Y(I[1]), static_cast<TColor>(I[2])); break;
        // Just the anchor point is mapped here; the size of the letters follows from the font
        // height set in ApplyState.
        case TCanvasOpCode::TextOut: c.TextOut(m.X(I[0]), m.Y(I[1]), rec.Op.Text); break;
        case TCanvasOpCode::TextRect: c.TextRect(rect(0), m.X(I[4]), m.Y(I[5]), rec.Op.Text); break;
        case TCanvasOpCode::StretchDraw:
            if (rec.Op.Image) {
                // Set before every draw because the image is held by a shared pointer and copies
                // of the record may use it too. Records with just four arguments draw opaque.
                rec.Op.Image->SetTransparent(I.size() > 4 && I[4] != 0);
                if (I.size() > 5) rec.Op.Image->SetTransparentColor(static_cast<TColor>(I[5]));
                c.StretchDraw(rect(0), rec.Op.Image.get());
            }
            break;
        case TCanvasOpCode::PatBlt: c.PatBlt(m.X(I[0]), m.Y(I[1]), m.W(I[2]), m.H(I[3]), static_cast<TCopyMode>(I[4])); break;
        case TCanvasOpCode::SelectClipRgn:
            // Clipping of the picture stays inside the clipping of the place it is drawn to.
            if (I[0] == 0) c.SelectClipRgn(baseClip);
            else {
                TRegion r = MapRegion(rec.Op.Rgn, m);
                if (baseClip) r = TRegion::Combine(r, *baseClip, RGN_AND);
                c.SelectClipRgn(&r);
            }
            break;
        case TCanvasOpCode::ExtSelectClipRgn: {
            TRegion r = MapRegion(rec.Op.Rgn, m);
            // RGN_COPY replaces the current clip as a whole and would lose the target's limits, so
            // they are cut in again.
            if (I[0] == RGN_COPY && baseClip) r = TRegion::Combine(r, *baseClip, RGN_AND);
            c.ExtSelectClipRgn(r, I[0]);
            break;
        }
        case TCanvasOpCode::BeginPath: c.BeginPath(); break;
        case TCanvasOpCode::EndPath: c.EndPath(); break;
        case TCanvasOpCode::AbortPath: c.AbortPath(); break;
        case TCanvasOpCode::CloseFigure: c.CloseFigure(); break;
        case TCanvasOpCode::FillPath: c.FillPath(); break;
        case TCanvasOpCode::StrokePath: c.StrokePath(); break;
        case TCanvasOpCode::StrokeAndFillPath: c.StrokeAndFillPath(); break;
        case TCanvasOpCode::WidenPath: c.WidenPath(); break;
        case TCanvasOpCode::SelectClipPath: c.SelectClipPath(I[0]); break;
    }
}

// ---- byte form ------------------------------------------------------------------------------

constexpr char kMagic[4] = {'W', 'T', 'M', 'F'};
// LoadFromBytes accepts exactly this number and rejects any other.
constexpr uint32_t kVersion = 1;

struct Writer {
    TBytes B;
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) B.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    void Str(const String& s) {
        U32(static_cast<uint32_t>(s.size()));
        B.insert(B.end(), s.begin(), s.end());
    }
    void Bmp(const TBitmap* b) {
        if (!b || b->GetEmpty()) {
            U32(0);
            U32(0);
            return;
        }
        U32(static_cast<uint32_t>(b->GetWidth()));
        U32(static_cast<uint32_t>(b->GetHeight()));
        for (int y = 0; y < b->GetHeight(); ++y) {
            // Three bytes a pixel in the stream, as ever.
            const uint8_t* r = b->ScanLine(y);
            for (int x = 0; x < b->GetWidth(); ++x, r += kPixelBytes) B.insert(B.end(), r, r + 3);
        }
    }
};

// Reads the tagged format from front to back and throws EInvalidGraphic when the data runs out.
// Pos never passes the end of B, which keeps the subtraction in Need from wrapping. B is a
// reference, so the bytes must outlive the reader.
struct Reader {
    const TBytes& B;
    size_t Pos = 0;
    [[noreturn]] static void Bad() { throw EInvalidGraphic("Metafile is not valid"); }
    void Need(uint64_t n) const {
        if (n > B.size() - Pos) Bad();
    }
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // Low byte first, whatever the machine's own order: the bytes 1, 2, 0, 0 give 1 + 2 * 256
        // = 513.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(B[Pos + i]) << (8 * i);
        Pos += 4;
        return v;
    }
    int I32() { return static_cast<int>(U32()); }
    uint64_t U64() {
        // Read in its own statement so that the low half is taken from the stream before the high
        // half.
        uint64_t lo = U32();
        return lo | (static_cast<uint64_t>(U32()) << 32);
    }
    // A count whose items take at least `each` bytes.
    uint32_t Count(uint32_t each) {
        // Checking the count against the bytes left stops a false count before any loop or
        // allocation relies on it: 1000 items of 4 bytes need 4000 more bytes. The 64-bit product
        // cannot overflow.
        uint32_t n = U32();
        Need(static_cast<uint64_t>(n) * each);
        return n;
    }
    String Str() {
        uint32_t n = Count(1);
        String s(B.begin() + static_cast<std::ptrdiff_t>(Pos), B.begin() + static_cast<std::ptrdiff_t>(Pos + n));
        Pos += n;
        return s;
    }
    std::shared_ptr<TBitmap> Bmp() {
        uint32_t w = U32(), h = U32();
        // A zero width or height stands for "no bitmap"; no pixel bytes follow it.
        if (w == 0 || h == 0) return nullptr;
        if (w > (1u << 15) || h > (1u << 15)) Bad();
        // Checked before the bitmap is allocated, so a short input cannot demand a large image. A
        // 2 x 2 bitmap needs 12 bytes.
        Need(static_cast<uint64_t>(w) * h * 3);
        auto b = std::make_shared<TBitmap>(static_cast<int>(w), static_cast<int>(h));
        for (uint32_t y = 0; y < h; ++y) {
            uint8_t* px = b->ScanLine(static_cast<int>(y));
            // Three bytes are taken from the stream while the pointer moves by a whole bitmap
            // pixel.
            for (uint32_t x = 0; x < w; ++x, px += kPixelBytes, Pos += 3) std::memcpy(px, B.data() + Pos, 3);
        }
        return b;
    }
};

}  // namespace

namespace metafile_detail {
// Gives code outside this file access to the state and replay helpers above, which are local to
// it.
TMetaState SnapshotState(const TCanvas& c) { return Snapshot(c); }
void RestoreState(TCanvas& c, const TMetaState& s) { ApplyState(c, s, TMapping{}); }
// Replays one record with an explicit scale and offset, and with pens of width 1 scaled as well.
void ReplayScaled(TCanvas& c, const TMetaRecord& rec, double sx, double sy, double dx, double dy) {
    const TMapping m{sx, sy, dx, dy, true};
    // Clip regions are handed over exactly as recorded, without mapping, and the record's state is
    // not applied for them.
    if (rec.Op.Code == TCanvasOpCode::SelectClipRgn || rec.Op.Code == TCanvasOpCode::ExtSelectClipRgn) {
        if (rec.Op.Code == TCanvasOpCode::ExtSelectClipRgn) c.ExtSelectClipRgn(rec.Op.Rgn, rec.Op.I[0]);
        else c.SelectClipRgn(rec.Op.I[0] ? &rec.Op.Rgn : nullptr);
        return;
    }
    Replay(c, rec, m, nullptr);
}
}  // namespace metafile_detail

TMetafile::TMetafile() : FData(std::make_unique<TMetafileData>()) {}
TMetafile::~TMetafile() = default;

// A metafile that has a size but no records counts as not empty, although Draw paints nothing for
// it.
bool TMetafile::GetEmpty() const { return FData->Records.empty() && (FWidth == 0 || FHeight == 0); }
void TMetafile::SetWidth(int v) { FWidth = std::max(0, v); }
void TMetafile::SetHeight(int v) { FHeight = std::max(0, v); }
// 0.01 mm at 96 pixels per inch.
int TMetafile::GetMMWidth() const { return MulDiv(FWidth, 2540, 96); }
// 96 pixels are one inch, or 2540 units. The setters invert this with rounding: 1 pixel reads as
// 26 units, and 26 units set 1 pixel again.
int TMetafile::GetMMHeight() const { return MulDiv(FHeight, 2540, 96); }
void TMetafile::SetMMWidth(int v) { FWidth = std::max(0, MulDiv(v, 96, 2540)); }
void TMetafile::SetMMHeight(int v) { FHeight = std::max(0, MulDiv(v, 96, 2540)); }
int TMetafile::RecordCount() const { return static_cast<int>(FData->Records.size()); }

// The choice between EMF and WMF for saving is kept.
void TMetafile::Clear() {
    FData->Records.clear();
    FWidth = FHeight = 0;
    Changed();
}

void TMetafile::Assign(TPersistent* source) {
    if (source == this) return;
    if (auto* m = dynamic_cast<TMetafile*>(source)) {
        *FData = *m->FData;
        // The record list has just been copied, but bitmaps inside the records are held by shared
        // pointers and are now used by both metafiles.
        FWidth = m->FWidth;
        FHeight = m->FHeight;
        FEnhanced = m->FEnhanced;
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        FData->Records.clear();
        // Set before recording, so that the canvas's destructor finds a size and does not measure
        // one.
        FWidth = g->Width();
        FHeight = g->Height();
        {
            // The inner block matters: the recording reaches this metafile in the canvas's
            // destructor, which has to run before Changed is called.
            TMetafileCanvas c(this);
            c.StretchDraw({0, 0, FWidth, FHeight}, g);
        }
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TMetafile::Draw(TCanvas* canvas, const TRect& r) const {
    if (!canvas || FData->Records.empty()) return;
    TMapping m;
    m.Dx = r.Left;
    m.Dy = r.Top;
    // A metafile 200 wide drawn into 100 pixels gets Sx = 0.5. Without a size there is nothing to
    // divide by and the scale stays 1.
    if (FWidth > 0) m.Sx = static_cast<double>(r.Right - r.Left) / FWidth;
    if (FHeight > 0) m.Sy = static_cast<double>(r.Bottom - r.Top) / FHeight;
    // The target's state comes back as it was.
    TRegion base;
    // Taken before the first record, since replay changes the clip and also needs the original to
    // stay within it.
    const bool hadClip = canvas->GetClipRgn(base);
    const TMetaState saved = Snapshot(*canvas);
    const TPoint pos = canvas->GetPenPos();
    for (const auto& rec : FData->Records) Replay(*canvas, rec, m, hadClip ? &base : nullptr);
    // A recording may end with a path still open, which would otherwise swallow the target's next
    // drawing calls.
    if (canvas->InPath()) canvas->AbortPath();
    canvas->SelectClipRgn(hadClip ? &base : nullptr);
    // The default mapping has scale 1, so the pen and font sizes come back exactly as saved. The
    // pen position is not in the state and follows separately.
    ApplyState(*canvas, saved, TMapping{});
    canvas->SetPenPos(pos);
}

std::unique_ptr<TBitmap> TMetafile::ToBitmap() const {
    auto b = std::make_unique<TBitmap>(FWidth, FHeight);
    Draw(b->Canvas(), {0, 0, FWidth, FHeight});
    return b;
}

TBytes TMetafile::SaveToBytes() const {
    return FEnhanced ? metafile_detail::EncodeEmf(*FData, FWidth, FHeight) : metafile_detail::EncodeWmf(*FData, FWidth, FHeight);
}

// Tries EMF and WMF first, then the tagged format. Both branches decode into a local TMetafileData
// and assign at the end, so invalid data throws and leaves the current picture intact.
void TMetafile::LoadFromBytes(const TBytes& data) {
    using namespace metafile_detail;
    if (IsEmf(data) || IsWmf(data)) {
        const bool enhanced = IsEmf(data);
        TMetafileData d;
        int w = 0, h = 0;
        if (enhanced) DecodeEmf(data, d, w, h);
        else DecodeWmf(data, d, w, h);
        *FData = std::move(d);
        FWidth = w;
        FHeight = h;
        FEnhanced = enhanced;
        Changed();
        return;
    }
    Reader r{data};
    // Makes sure that the four bytes compared next exist, even for empty input.
    r.Need(4);
    if (std::memcmp(data.data(), kMagic, 4) != 0) Reader::Bad();
    r.Pos = 4;
    if (r.U32() != kVersion) Reader::Bad();
    const int w = r.I32(), h = r.I32();
    if (w < 0 || h < 0) Reader::Bad();
    const bool enhanced = r.U32() != 0;
    TMetafileData d;
    // Every record takes at least 8 bytes, so a count that cannot fit in the rest of the data is
    // refused at once.
    const uint32_t n = r.Count(8);
    for (uint32_t i = 0; i < n; ++i) {
        TMetaRecord rec;
        const uint32_t code = r.U32();
        // Has to come before the cast and before the code is used as an index into kArgs below.
        if (code > static_cast<uint32_t>(TCanvasOpCode::Last)) Reader::Bad();
        rec.Op.Code = static_cast<TCanvasOpCode>(code);
        TMetaState& s = rec.State;
        s.PenColor = r.U32();
        // Out-of-range numbers are pulled into range instead of being refused. The style fields
        // need this because ApplyState later casts them to enums.
        s.PenWidth = std::clamp(r.I32(), 0, 1 << 16);
        s.PenStyle = std::clamp(r.I32(), 0, static_cast<int>(psAlternate));
        s.PenMode = std::clamp(r.I32(), 0, static_cast<int>(pmNotXor));
        s.PenCap = std::clamp(r.I32(), 0, static_cast<int>(pecFlat));
        for (uint32_t k = 0, m = r.Count(4); k < m; ++k) s.PenUser.push_back(r.I32());
        s.BrushColor = r.U32();
        s.BrushStyle = std::clamp(r.I32(), 0, static_cast<int>(bsDiagCross));
        s.BrushBitmap = r.Bmp();
        s.FontName = r.Str();
        s.FontHeight = std::clamp(r.I32(), -4096, 4096);
        s.FontOrientation = r.I32();
        // Keeps the four lowest style bits and drops the rest.
        s.FontStyle = r.U64() & 0xF;
        s.FontColor = r.U32();
        s.TextAlign = r.I32();
        s.BkMode = r.I32();
        s.CharExtra = std::clamp(r.I32(), -1024, 1024);
        s.PolyFill = r.I32();
        s.BkColor = r.U32();
        s.TextColor = r.U32();
        for (uint32_t k = 0, m = r.Count(4); k < m; ++k) rec.Op.I.push_back(r.I32());
        for (uint32_t k = 0, m = r.Count(8); k < m; ++k) {
            const int x = r.I32();
            rec.Op.P.push_back({x, r.I32()});
        }
        rec.Op.Text = r.Str();
        rec.Op.Image = r.Bmp();
        for (uint32_t k = 0, m = r.Count(16); k < m; ++k) {
            TRect q;
            q.Left = r.I32();
            q.Top = r.I32();
            q.Right = r.I32();
            q.Bottom = r.I32();
            // The region is stored as plain rectangles of 16 bytes each and rebuilt as their
            // union, so overlapping ones do no harm.
            rec.Op.Rgn = TRegion::Combine(rec.Op.Rgn, TRegion::FromRect(q), RGN_OR);
        }
        // Arguments every operation needs.
        static constexpr int kArgs[] = {2, 2, 0, 0, 0, 4, 4, 6, 8, 8, 8, 4, 4, 4, 4, 3, 2, 6, 4, 5, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // Replay indexes the arguments without checking, so a record with too few is refused here.
        // A new operation code needs its entry in the table, at the position of its value.
        if (static_cast<int>(rec.Op.I.size()) < kArgs[code]) Reader::Bad();
        d.Records.push_back(std::move(rec));
    }
    *FData = std::move(d);
    FWidth = w;
    FHeight = h;
    FEnhanced = enhanced;
    Changed();
}

// ---- TMetafileCanvas ------------------------------------------------------------------------

TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, TCanvas* reference) : FMetafile(metafile) {
    // Recording goes to a separate list, so the metafile keeps its old content and can still be
    // drawn while this canvas is in use.
    FRecording = std::make_unique<TMetafileData>();
    FOwnRecorder = std::make_unique<TMetaRecorder>(FRecording.get());
    BindRecorder(FOwnRecorder.get());
    if (reference) {
        // The reference canvas supplies just the starting font and is not kept.
        Font()->Assign(reference->Font());
    }
}

// Completes the recording, so the metafile has to outlive this canvas. What was recorded replaces
// the earlier records instead of being added to them.
TMetafileCanvas::~TMetafileCanvas() {
    // Unbound first, so that nothing can be recorded into the list once it has been moved away.
    BindRecorder(nullptr);
    if (!FMetafile) return;
    FMetafile->Data() = std::move(*FRecording);
    if (FMetafile->GetWidth() == 0 || FMetafile->GetHeight() == 0) {
        // Without a size the picture takes the extent of what was drawn.
        int w = 0, h = 0;
        for (const auto& rec : FMetafile->Data().Records) {
            const auto& I = rec.Op.I;
            // With four or more arguments the first four are taken as a rectangle. PatBlt is left
            // out because its third and fourth are a width and a height, SetPixel because its
            // third is a colour.
            if (I.size() >= 4 && rec.Op.Code != TCanvasOpCode::SetPixel && rec.Op.Code != TCanvasOpCode::PatBlt) {
                w = std::max({w, I[0], I[2]});
                h = std::max({h, I[1], I[3]});
            }
            for (const auto& p : rec.Op.P) {
                // A point names a pixel, so x = 99 needs a width of 100. The rectangles' right and
                // bottom edges already lie one past the last pixel and need no addition.
                w = std::max(w, p.X + 1);
                h = std::max(h, p.Y + 1);
            }
        }
        // Each dimension is filled in on its own, so a width set beforehand survives when just the
        // height was missing.
        if (FMetafile->GetWidth() == 0) FMetafile->SetWidth(w);
        if (FMetafile->GetHeight() == 0) FMetafile->SetHeight(h);
    }
}
