// Text output: alignment flags, text colour, back mode, character extra and rotation by
// the font's escapement (in advanced graphics mode each character may turn by its own
// angle); glyphs unantialiased so pixels are the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/CanvasImpl.h"
#include "platform/graphics/TextEngine.h"
#include "platform/rtl/ScopeExit.h"

using namespace canvas_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TTextPlacement {
    double X = 0, Y = 0;    // device reference point
    double Ox = 0, Oy = 0;  // offset of the cell's top-left from it, in text space
    double Cos = 1, Sin = 0;
    int Width = 0, Height = 0;
    bool Rotated = false;
    // Text space (u right along the text, v down) to device.
    TPointF ToDevice(double u, double v) const {
        const double U = u + Ox, V = v + Oy;
        return {X + U * Cos + V * Sin, Y - U * Sin + V * Cos};
    }
};

// Turns p by an angle in tenths of a degree, counter-clockwise; quarter turns are exact.
void SetAngle(TTextPlacement& p, int tenths) {
    tenths %= 3600;
    p.Rotated = tenths != 0;
    p.Cos = 1;
    p.Sin = 0;
    if (!p.Rotated) return;
    const double a = tenths * kPi / 1800.0;
    p.Cos = std::cos(a);
    p.Sin = std::sin(a);
    if (tenths % 900 == 0) {
        p.Cos = std::round(p.Cos);
        p.Sin = std::round(p.Sin);
    }
}

TTextPlacement Place(const TCanvas& c, int x, int y, int width, const TTextMetric& tm) {
    TTextPlacement p;
    p.X = DevX(c, x);
    p.Y = DevY(c, y);
    p.Width = width;
    p.Height = tm.tmHeight;
    const int align = c.GetTextAlign();
    if ((align & TA_CENTER) == TA_CENTER) p.Ox = -(width / 2);
    else if (align & TA_RIGHT) p.Ox = -double(width);
    if ((align & TA_BASELINE) == TA_BASELINE) p.Oy = -double(tm.tmAscent);
    else if (align & TA_BOTTOM) p.Oy = -double(tm.tmHeight);
    SetAngle(p, c.Font()->GetOrientation());
    return p;
}

// Only advanced graphics mode separates the characters' angle from the line's.
bool TurnsCharacters(const TCanvas& c) {
    return c.GetGraphicsMode() == GM_ADVANCED &&
           (static_cast<int64_t>(c.Font()->GetCharOrientation()) - c.Font()->GetOrientation()) % 3600 != 0;
}

// The cell of one character, turned by its own angle about its start on the line's baseline.
TTextPlacement PlaceChar(const TTextPlacement& line, int cellX, int width, const TTextMetric& tm, int tenths) {
    TTextPlacement p;
    const TPointF origin = line.ToDevice(cellX, tm.tmAscent);
    p.X = origin.X;
    p.Y = origin.Y;
    p.Oy = -tm.tmAscent;
    p.Width = width;
    p.Height = tm.tmHeight;
    SetAngle(p, tenths);
    return p;
}

// The bounds of the four corners of the box from (x0, y0) to (x1, y1) once map has taken them
// to the other side: the device for a cell's corners, the cell for a device box's.
struct TCornerBounds {
    double MinX = 1e300, MinY = 1e300, MaxX = -1e300, MaxY = -1e300;
};
template <class Map> TCornerBounds CornerBounds(int x0, int y0, int x1, int y1, const Map& map) {
    TCornerBounds b;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const TPointF d = map(x, y);
        b.MinX = std::min(b.MinX, d.X);
        b.MaxX = std::max(b.MaxX, d.X);
        b.MinY = std::min(b.MinY, d.Y);
        b.MaxY = std::max(b.MaxY, d.Y);
    }
    return b;
}

// The device pixels a turned or upright cell's corners span, cut to the surface (empty when
// the cell lies beside it).
TRect CellBoxOn(const TTextPlacement& p, const TSurface& s) {
    const TCornerBounds b = CornerBounds(0, 0, p.Width, p.Height, [&](int u, int v) { return p.ToDevice(u, v); });
    return {std::max(0, RoundCoord(std::floor(b.MinX))), std::max(0, RoundCoord(std::floor(b.MinY))),
            std::min(s.Width, RoundCoord(std::ceil(b.MaxX))), std::min(s.Height, RoundCoord(std::ceil(b.MaxY)))};
}

// Calls fn(x, y, u, v) for every device pixel whose centre falls in the text cell.
template <class Fn> void ForCellPixels(const TTextPlacement& p, const TSurface& s, Fn&& fn) {
    if (!p.Rotated) {
        const int x0 = RoundCoord(p.X + p.Ox), y0 = RoundCoord(p.Y + p.Oy);
        for (int v = std::max(0, -y0); v < p.Height && y0 + v < s.Height; ++v)
            for (int u = std::max(0, -x0); u < p.Width && x0 + u < s.Width; ++u) fn(x0 + u, y0 + v, u, v);
        return;
    }
    const auto [x0, y0, x1, y1] = CellBoxOn(p, s);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double ex = x + 0.5 - p.X, ey = y + 0.5 - p.Y;
            const double U = ex * p.Cos - ey * p.Sin, V = ex * p.Sin + ey * p.Cos;
            const double u = U - p.Ox, v = V - p.Oy;
            if (u < 0 || v < 0 || u >= p.Width || v >= p.Height) continue;
            fn(x, y, static_cast<int>(u), static_cast<int>(v));
        }
}

// The cell's pixels the surface can show, in cell coordinates (a pixel beyond on each side for
// a turned cell).
TRect VisiblePartOfCell(const TTextPlacement& p, const TSurface& s) {
    if (!p.Rotated) {
        const int x0 = RoundCoord(p.X + p.Ox), y0 = RoundCoord(p.Y + p.Oy);
        return {static_cast<int>(std::clamp<int64_t>(-int64_t(x0), 0, p.Width)),
                static_cast<int>(std::clamp<int64_t>(-int64_t(y0), 0, p.Height)),
                static_cast<int>(std::clamp<int64_t>(int64_t(s.Width) - x0, 0, p.Width)),
                static_cast<int>(std::clamp<int64_t>(int64_t(s.Height) - y0, 0, p.Height))};
    }
    const TRect box = CellBoxOn(p, s);
    if (box.IsEmpty()) return {};
    const TCornerBounds b = CornerBounds(box.Left, box.Top, box.Right, box.Bottom, [&](int x, int y) {
        const double ex = x - p.X, ey = y - p.Y;
        return TPointF{ex * p.Cos - ey * p.Sin - p.Ox, ex * p.Sin + ey * p.Cos - p.Oy};
    });
    auto within = [](double a, int size) { return static_cast<int>(std::clamp(a, 0.0, double(size))); };
    return {within(std::floor(b.MinX) - 1, p.Width), within(std::floor(b.MinY) - 1, p.Height),
            within(std::ceil(b.MaxX) + 1, p.Width), within(std::ceil(b.MaxY) + 1, p.Height)};
}

// The mask of a text in its cell: the kept whole one, or for a huge cell only the part the
// surface shows (a line in a huge font is a hundred megabytes of mask).
template <class Draw>
void WithMask(const TFont& font, const String& text, int extra, const TTextPlacement& p, const TSurface& s,
              const Draw& draw) {
    constexpr int64_t kLargestWholeMask = int64_t{1} << 20;
    if (int64_t(p.Width) * p.Height <= kLargestWholeMask) draw(TextMask(font, text, extra));
    else draw(TextMaskPart(font, text, extra, VisiblePartOfCell(p, s)));
}

// An upright cell as spans: the ink runs of a mask from TextMask, and the gaps between them
// when back is given.
void BlitRows(const TTextPlacement& p, const TSurface& s, const TGlyphMask& mask, TSpanWriter& wr, const TPaint& ink,
              const TPaint* back) {
    const int x0 = RoundCoord(p.X + p.Ox), y0 = RoundCoord(p.Y + p.Oy);
    const int u0 = std::max(0, -x0), u1 = static_cast<int>(std::min<int64_t>(p.Width, int64_t(s.Width) - x0));
    for (int v = std::max(0, -y0); v < p.Height && y0 + v < s.Height; ++v) {
        int u = u0;
        if (const int r = v - mask.Top; r >= 0 && r < mask.Height) {
            for (int i = mask.RowRuns[static_cast<size_t>(r)]; i < mask.RowRuns[static_cast<size_t>(r) + 1]; i += 2) {
                const int a = std::max(mask.Runs[static_cast<size_t>(i)], u);
                const int b = std::min(mask.Runs[static_cast<size_t>(i) + 1], u1);
                if (a >= u1) break;
                if (b <= a) continue;
                if (back && a > u) wr.Span(y0 + v, x0 + u, x0 + a, *back);
                wr.Span(y0 + v, x0 + a, x0 + b, ink);
                u = b;
            }
        }
        if (back && u < u1) wr.Span(y0 + v, x0 + u, x0 + u1, *back);
    }
}

void DrawText(TCanvas& c, int x, int y, const String& text, bool moveCurrent) {
    if (text.empty()) return;
    const int extra = c.GetTextCharacterExtra();
    const TTextMetric tm = FontMetrics(*c.Font());
    const int width = TextAdvance(*c.Font(), text, extra);
    const bool updateCp = (c.GetTextAlign() & TA_UPDATECP) != 0;
    if (updateCp) {
        x = c.GetPenPos().X;
        y = c.GetPenPos().Y;
    }
    const TTextPlacement p = Place(c, x, y, width, tm);
    const TFont& font = *c.Font();
    std::vector<TCharCell> cells;
    // A line wider than any screen (a huge character spacing) is drawn a character at a time:
    // one mask of its whole width would not fit in memory.
    constexpr int kWidestMask = 1 << 15;
    if (TurnsCharacters(c) || width > kWidestMask) cells = TextCells(font, text, extra);
    auto& st = TCanvasAccess::State(c);
    if (st.PathRecording) {
        if (cells.empty()) {
            for (auto& fig : TextOutline(font, text, extra)) {
                for (auto& pt : fig) pt = p.ToDevice(pt.X, pt.Y);
                AddToPath(c, std::move(fig), true);
            }
        }
        for (const TCharCell& cell : cells) {
            const TTextPlacement cp = PlaceChar(p, cell.X, 0, tm, font.GetCharOrientation());
            for (auto& fig : TextOutline(font, cell.Text, 0)) {
                for (auto& pt : fig) pt = cp.ToDevice(pt.X, pt.Y);
                AddToPath(c, std::move(fig), true);
            }
        }
    } else {
        TSurface s = TCanvasAccess::SurfaceOf(c);
        if (s.Valid() && width > 0) {
            c.Changing();
            TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
            TPaint ink, back;
            ink.Color = c.GetTextColor();
            back.Color = c.GetBkColor();
            const bool opaque = c.GetBkMode() == OPAQUE;
            if (cells.empty()) {
                WithMask(font, text, extra, p, s, [&](const TGlyphMask& mask) {
                    if (!p.Rotated) {
                        BlitRows(p, s, mask, wr, ink, opaque ? &back : nullptr);
                    } else {
                        ForCellPixels(p, s, [&](int px, int py, int u, int v) {
                            if (mask.At(u, v)) wr.Span(py, px, px + 1, ink);
                            else if (opaque) wr.Span(py, px, px + 1, back);
                        });
                    }
                });
            }
            // Turned characters: every background first, so that no cell covers the ink of
            // a neighbour it overlaps. Only those that reach the surface are rendered: a long
            // line in a huge font would hold gigabytes of masks the surface never shows.
            std::vector<std::pair<TGlyphMask, TTextPlacement>> glyphs;
            for (const TCharCell& cell : cells) {
                const int advance = std::max(0, TextAdvance(font, cell.Text, 0));
                const TTextPlacement cp = PlaceChar(p, cell.X, advance, tm, font.GetCharOrientation());
                if (CellBoxOn(cp, s).IsEmpty()) continue;
                WithMask(font, cell.Text, 0, cp, s, [&](const TGlyphMask& mask) { glyphs.emplace_back(mask, cp); });
            }
            if (opaque)
                for (const auto& [mask, cp] : glyphs)
                    ForCellPixels(cp, s, [&](int px, int py, int, int) { wr.Span(py, px, px + 1, back); });
            for (const auto& glyph : glyphs) {
                const TGlyphMask& mask = glyph.first;
                ForCellPixels(glyph.second, s, [&](int px, int py, int u, int v) {
                    if (mask.At(u, v)) wr.Span(py, px, px + 1, ink);
                });
            }
            c.Changed();
        }
    }
    if (updateCp || moveCurrent) {
        // The next text starts where this one ended (along the text's direction).
        const double dx = ((c.GetTextAlign() & TA_CENTER) == TA_CENTER) ? 0
                          : (c.GetTextAlign() & TA_RIGHT)                ? -double(width)
                                                                         : width;
        c.SetPenPos({RoundCoord(x + dx * p.Cos), RoundCoord(y - dx * p.Sin)});
    }
}

}  // namespace

void TCanvas::TextOut(int x, int y, const String& text) {
    TCanvasOp op{TCanvasOpCode::TextOut, {x, y}};
    op.Text = text;
    if (Record(*this, std::move(op))) return;
    DrawText(*this, x, y, text, true);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    TCanvasOp op{TCanvasOpCode::TextRect, {r.Left, r.Top, r.Right, r.Bottom, x, y}};
    op.Text = text;
    if (Record(*this, std::move(op))) return;
    Impl& st = *FImpl;
    // The clip comes back as it was, also when the text fails.
    const TSavedValue clip(st.Clip);
    const TSavedValue hasClip(st.HasClip);
    IntersectClipRect(r);
    if (Brush()->GetStyle() != bsClear && !r.IsEmpty()) {
        TSurface s = TCanvasAccess::SurfaceOf(*this);
        if (s.Valid()) {
            TSpanWriter wr(s, TCanvasAccess::ClipOf(*this));
            TPaint back;
            back.Color = GetBkColor();
            const TRect d{DevX(*this, r.Left), DevY(*this, r.Top), DevX(*this, r.Right), DevY(*this, r.Bottom)};
            for (int yy = std::max(0, d.Top); yy < std::min(s.Height, d.Bottom); ++yy) wr.Span(yy, d.Left, d.Right, back);
        }
    }
    DrawText(*this, x, y, text, false);
}

int TCanvas::SetGraphicsMode(int mode) {
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
    const int previous = FGraphicsMode;
    FGraphicsMode = mode;
    return previous;
}

int TCanvas::TextWidth(const String& text) const { return TextAdvance(*FFont, text, FCharExtra); }

int TCanvas::TextHeight(const String& /*text*/) const { return FontMetrics(*FFont).tmHeight; }

TSize TCanvas::TextExtent(const String& text) const { return {TextWidth(text), TextHeight(text)}; }

TTextMetric TCanvas::GetTextMetrics() const { return FontMetrics(*FFont); }
