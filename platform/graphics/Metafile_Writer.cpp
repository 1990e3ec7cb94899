/*
 * Replays recorded canvas operations as calls to the virtual drawing hooks of TGdiWriter, one
 * record at a time in recorded order. Before a record is drawn, Do works out the pen, brush, font
 * and modes it depends on and compares them with the cached optionals, emitting just those that
 * differ. The cache carries over from record to record and describes what the target has selected
 * now. It must therefore match the target: a derived writer that restores an earlier state has to
 * call ForgetState, or later selections are wrongly skipped.
 */
#include "platform/graphics/Metafile_Writer.h"

namespace metafile_detail {

void TGdiWriter::Run(const TMetafileData& d) {
    for (const auto& rec : d.Records) Do(rec);
}

// An empty optional compares unequal to any value, so after this the next use of each object or
// mode emits it again, even if the value is the same as before.
void TGdiWriter::ForgetState() {
    FPen.reset();
    FBrush.reset();
    FFont.reset();
    FRop2.reset();
    FBkMode.reset();
    FTextAlign.reset();
    FPolyFill.reset();
    FBkColor.reset();
    FTextColor.reset();
}

void TGdiWriter::UsePen(const TGdiPen& p) {
    if (FPen && *FPen == p) return;
    // The cache is updated after the emit, so a hook that throws leaves the old entry and the next
    // use tries again.
    EmitPen(p);
    FPen = p;
}

void TGdiWriter::UseBrush(const TGdiBrush& b) {
    if (FBrush && *FBrush == b) return;
    EmitBrush(b);
    FBrush = b;
}

void TGdiWriter::UseRop2(int r) {
    if (FRop2 == r) return;
    EmitRop2(r);
    FRop2 = r;
}

void TGdiWriter::UseBack(const TMetaState& s) {
    if (FBkMode != s.BkMode) {
        EmitBkMode(s.BkMode);
        FBkMode = s.BkMode;
    }
    // The colour is cached after conversion, so two different colour values that convert to the
    // same RGB cause no second record.
    const uint32_t bk = ColorToRGB(s.BkColor);
    if (FBkColor != bk) {
        EmitBkColor(bk);
        FBkColor = bk;
    }
}

void TGdiWriter::UseShape(const TMetaState& s) {
    UsePen(PenOf(s));
    UseBrush(BrushOf(s));
    UseRop2(Rop2OfPenMode(s.PenMode));
    UseBack(s);
    if (FPolyFill != s.PolyFill) {
        EmitPolyFill(s.PolyFill);
        FPolyFill = s.PolyFill;
    }
}

void TGdiWriter::Do(const TMetaRecord& rec) {
    const TMetaState& s = rec.State;
    const auto& I = rec.Op.I;
    auto rect = [&](size_t k) { return TRect{I[k], I[k + 1], I[k + 2], I[k + 3]}; };
    // Fixed values, so a run of fills compares equal to the cached pen and selects it once.
    const TGdiPen nullPen{PS_NULL, 1, 0, PS_ENDCAP_ROUND, {}};
    // A rectangle without outline fills one pixel less each way: one more gives the box.
    auto fill = [&](const TRect& r) {
        // A box with columns 10 to 20 is passed as 10 to 21 and paints columns 10 to 19. Empty and
        // inverted boxes are dropped here, before the extra pixel is added.
        if (r.Right > r.Left && r.Bottom > r.Top) Shape(TShapeKind::Rectangle, {r.Left, r.Top, AddSat(r.Right, 1), AddSat(r.Bottom, 1)});
    };
    switch (rec.Op.Code) {
        case TCanvasOpCode::MoveTo: MoveTo(I[0], I[1]); break;
        case TCanvasOpCode::LineTo:
            // An open line has no interior, so the brush and the fill mode are left as they are.
            // The back mode and colour still matter for the gaps of a styled pen.
            UsePen(PenOf(s));
            UseRop2(Rop2OfPenMode(s.PenMode));
            UseBack(s);
            LineTo(I[0], I[1]);
            break;
        case TCanvasOpCode::Polyline:
        case TCanvasOpCode::PolyBezier:
            UsePen(PenOf(s));
            UseRop2(Rop2OfPenMode(s.PenMode));
            UseBack(s);
            Poly(rec.Op.Code == TCanvasOpCode::Polyline ? TPolyKind::Polyline : TPolyKind::PolyBezier, rec.Op.P);
            break;
        case TCanvasOpCode::Polygon:
            UseShape(s);
            Poly(TPolyKind::Polygon, rec.Op.P);
            break;
        case TCanvasOpCode::Rectangle:
        case TCanvasOpCode::Ellipse:
            UseShape(s);
            Shape(rec.Op.Code == TCanvasOpCode::Rectangle ? TShapeKind::Rectangle : TShapeKind::Ellipse, rect(0));
            break;
        case TCanvasOpCode::RoundRect:
            UseShape(s);
            RoundRect(rect(0), I[4], I[5]);
            break;
        case TCanvasOpCode::Arc:
        case TCanvasOpCode::Pie:
        case TCanvasOpCode::Chord:
            UseShape(s);
            ArcShape(rec.Op.Code == TCanvasOpCode::Arc ? TArcKind3::Arc : rec.Op.Code == TCanvasOpCode::Pie ? TArcKind3::Pie : TArcKind3::Chord,
                     rect(0), {I[4], I[5]}, {I[6], I[7]});
            break;
        case TCanvasOpCode::FillRect:
            UsePen(nullPen);
            UseBrush(BrushOf(s));
            // Fills ignore the recorded pen mode and always copy the brush.
            UseRop2(R2_COPYPEN);
            UseBack(s);
            fill(rect(0));
            break;
        case TCanvasOpCode::FrameRect: {
            const TRect r = rect(0);
            if (r.Right <= r.Left || r.Bottom <= r.Top) break;
            UsePen(nullPen);
            UseBrush(BrushOf(s));
            UseRop2(R2_COPYPEN);
            UseBack(s);
            // The frame is four strips one pixel thick that never overlap. For the box 0, 0, 10, 5
            // they are row 0, row 4, then columns 0 and 9 over rows 1 to 3. The tests drop the
            // strips that would repeat one already drawn when the box is one or two rows high or
            // one column wide.
            fill({r.Left, r.Top, r.Right, r.Top + 1});
            if (r.Bottom - r.Top > 1) fill({r.Left, r.Bottom - 1, r.Right, r.Bottom});
            if (r.Bottom - r.Top > 2) {
                fill({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
                if (r.Right - r.Left > 1) fill({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
            }
            break;
        }
        case TCanvasOpCode::InvertRect:
            UsePen(nullPen);
            UseBrush(TGdiBrush{});
            // R2_NOT inverts the destination whatever the brush colour is, so the recorded brush
            // is not needed.
            UseRop2(R2_NOT);
            fill(rect(0));
            break;
        case TCanvasOpCode::DrawFocusRect: {
            UsePen(TGdiPen{PS_ALTERNATE, 1, 0, PS_ENDCAP_ROUND, {}});
            // The null brush keeps the interior untouched and only the outline is inverted, so
            // drawing the same rectangle twice restores the pixels.
            UseBrush(TGdiBrush{BS_NULL, 0, 0, nullptr});
            UseRop2(R2_NOT);
            Shape(TShapeKind::Rectangle, rect(0));
            break;
        }
        case TCanvasOpCode::SetPixel: Pixel(I[0], I[1], ColorToRGB(static_cast<TColor>(I[2]))); break;
        case TCanvasOpCode::TextOut:
        case TCanvasOpCode::TextRect: {
            const TGdiFont f = FontOf(s);
            if (!FFont || !(*FFont == f)) {
                EmitFont(f);
                FFont = f;
            }
            const uint32_t tc = ColorToRGB(s.TextColor);
            if (FTextColor != tc) {
                EmitTextColor(tc);
                FTextColor = tc;
            }
            if (FTextAlign != s.TextAlign) {
                EmitTextAlign(s.TextAlign);
                FTextAlign = s.TextAlign;
            }
            UseBack(s);
            // TextOut keeps its position in I[0] and I[1]. TextRect keeps the clipping box in I[0]
            // to I[3] and the position after it, and also fills the box with the back colour
            // unless the brush style is clear.
            if (rec.Op.Code == TCanvasOpCode::TextOut) Text(I[0], I[1], rec.Op.Text, 0, {}, s);
            else Text(I[4], I[5], rec.Op.Text, ETO_CLIPPED | (s.BrushStyle != bsClear ? ETO_OPAQUE : 0), rect(0), s);
            break;
        }
        case TCanvasOpCode::StretchDraw:
            if (rec.Op.Image && !rec.Op.Image->GetEmpty()) Image(rect(0), *rec.Op.Image);
            break;
        case TCanvasOpCode::PatBlt:
            UseBrush(BrushOf(s));
            UseBack(s);
            PatBlt(I[0], I[1], I[2], I[3], static_cast<uint32_t>(I[4]));
            break;
        case TCanvasOpCode::SelectClipRgn:
            Clip(I[0] ? &rec.Op.Rgn : nullptr, RGN_COPY);
            break;
        case TCanvasOpCode::ExtSelectClipRgn: Clip(&rec.Op.Rgn, I[0]); break;
        case TCanvasOpCode::SelectClipPath: ClipPath(I[0]); break;
        case TCanvasOpCode::BeginPath: Path(TPathCall::Begin); break;
        case TCanvasOpCode::EndPath: Path(TPathCall::End); break;
        case TCanvasOpCode::AbortPath: Path(TPathCall::Abort); break;
        case TCanvasOpCode::CloseFigure: Path(TPathCall::CloseFigure); break;
        case TCanvasOpCode::FillPath:
            // The path calls carry no attributes of their own, so pen, brush and modes must be
            // selected before the call.
            UseShape(s);
            Path(TPathCall::Fill);
            break;
        case TCanvasOpCode::StrokePath:
            UseShape(s);
            Path(TPathCall::Stroke);
            break;
        case TCanvasOpCode::StrokeAndFillPath:
            UseShape(s);
            Path(TPathCall::StrokeAndFill);
            break;
        case TCanvasOpCode::WidenPath:
            UsePen(PenOf(s));
            Path(TPathCall::Widen);
            break;
    }
}

}  // namespace metafile_detail
