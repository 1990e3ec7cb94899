// Joining the previous point to the current one: the 3-D ribbon or stairs, the flat band, the
// 2-D line or stairs, the area under it, and the pointers one point late so that no line
// covers them.

#include "Sources/ReZadozu.h"
#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/PointMapper.h"
#include "platform/rtl/Rounding.h"

namespace {

// PolygonBounds takes the highest index, not the count, hence n - 1. The widening saturates, so
// coordinates near the int limits stop there instead of wrapping round.
TRect BoundsOf(const TPoint* p, int n, int widen) {
    const TRect r = PolygonBounds(p, n - 1);
    return {SubSat(r.Left, widen), SubSat(r.Top, widen),
            AddSat(r.Right, widen), AddSat(r.Bottom, widen)};
}

// A copy drawn in another start colour: the series' own gradient stays as stored.
void DrawGradientFrom(TTeeGradient* gradient, TColor start, TCanvas3D* canvas, const TRect& r) {
    TTeeGradient copy;
    copy.Assign(gradient);
    copy.SetStartColor(start);
    copy.Draw(canvas, r);
}

}  // namespace

// Draws the tread and the riser of one step between StartZ and EndZ. The caller must have set the
// brush colour: both shades derive from it, and it is put back at the end. With mandatory Y, (10,
// 50) to (30, 20) gives a tread at y 50 and a riser at x 30; inverted, the riser stands at x 10
// and the tread lies at y 20.
void TCustomSeries::DrawStairFaces(TCanvas3D* canvas, int x, int y) {
    const TColor face = canvas->Brush()->GetColor();
    auto dark = [&](bool on) {
        if (FDark3D) canvas->Brush()->SetColor(on ? ApplyDark(face, DarkColorQuantity) : face);
    };
    if (MandatoryIsY()) {
        if (!FInvertedStairs) {
            canvas->RectangleY(PrevX, PrevY, x, StartZ, EndZ);
            dark(true);
            canvas->RectangleZ(x, y, PrevY, StartZ, EndZ);
        } else {
            dark(true);
            canvas->RectangleZ(PrevX, PrevY, y, StartZ, EndZ);
            dark(false);
            canvas->RectangleY(x, y, PrevX, StartZ, EndZ);
        }
    } else if (!FInvertedStairs) {
        canvas->RectangleZ(PrevX, PrevY, y, StartZ, EndZ);
        dark(true);
        canvas->RectangleY(PrevX, y, x, StartZ, EndZ);
    } else {
        dark(true);
        canvas->RectangleY(x, y, PrevX, StartZ, EndZ);
        dark(false);
        canvas->RectangleZ(x, PrevY, y, StartZ, EndZ);
    }
    canvas->Brush()->SetColor(face);
}

// Draws the sloping strip from the previous point to this one through the series' depth. The
// parameter face is the unshaded colour, and the brush returns to it on exit.
void TCustomSeries::DrawRibbon(TCanvas3D* canvas, int x, int y, TColor face) {
    // A strip rising steeply to the right is shaded. Screen y grows downwards, so (10, 50) to (30,
    // 20) has slope 30 / 20 = 1.5, shaded if that exceeds SlopeDarkRatio. A vertical segment would
    // divide by zero and is left out; the doubles keep the differences from overflowing.
    if (FDark3D && !canvas->SupportsFullRotation() && x != PrevX && SlopeDarkRatio != 0 &&
        (double(PrevY) - y) / (double(x) - PrevX) > SlopeDarkRatio)
        canvas->Brush()->SetColor(ApplyDark(face, DarkColorQuantity));
    if (canvas->Monochrome()) canvas->Brush()->SetColor(clWhite);
    const TPoint p{x, y}, q{PrevX, PrevY};
    const int w = canvas->Pen()->GetWidth();
    const TPoint corners[4] = {canvas->Calculate3DPosition(x, y, StartZ), canvas->Calculate3DPosition(PrevX, PrevY, StartZ),
                               canvas->Calculate3DPosition(PrevX, PrevY, EndZ), canvas->Calculate3DPosition(x, y, EndZ)};
    TBlendScope blend;
    if (GetTransparency() > 0) {
        // The depth is widened by the pen width before projecting, so that the blended area also
        // takes in the outline.
        const TPoint widened[4] = {canvas->Calculate3DPosition(x, y, SubSat(StartZ, w)),
                                   canvas->Calculate3DPosition(PrevX, PrevY, SubSat(StartZ, w)),
                                   canvas->Calculate3DPosition(PrevX, PrevY, AddSat(EndZ, w)),
                                   canvas->Calculate3DPosition(x, y, AddSat(EndZ, w))};
        blend.Begin(canvas, BoundsOf(widened, 4, 0), GetTransparency());
    }
    if (!GetGradient()->GetVisible()) {
        canvas->Plane3D(p, q, StartZ, EndZ);
    } else {
        {
            // The gradient fills a bounding rectangle, so the projected corners must clip it to
            // the strip. It starts from the brush colour, which carries any shading chosen above.
            canvas->ClipPolygon(corners, 3, 4, false);
            TClipScope clip(canvas);
            DrawGradientFrom(GetGradient(), canvas->Brush()->GetColor(), canvas, BoundsOf(corners, 4, 0));
        }
        if (canvas->Pen()->GetStyle() != psClear) {
            // With a clear brush, drawing the plane again adds its outline without covering the
            // gradient.
            canvas->Brush()->SetStyle(bsClear);
            canvas->Plane3D(p, q, StartZ, EndZ);
        }
    }
    blend.End();
    canvas->Brush()->SetColor(face);
}

// Draws the front of a line that has height: a band at StartZ reaching FLineHeight pixels below
// the line. The caller rules out only a zero height, so negative ones are turned away here, as are
// areas.
void TCustomSeries::DrawLineBand(int valueIndex, int x, int y) {
    if (FLineHeight <= 0 || FDrawArea || !FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    const int w = canvas->Pen()->GetWidth();
    const int yBand = AddSat(y, FLineHeight), prevBand = AddSat(PrevY, FLineHeight);
    const TPoint band[4] = {{x, y}, {PrevX, PrevY}, {PrevX, prevBand}, {x, yBand}};
    auto blendOver = [&](TBlendScope& blend, const TPoint* p, int n) {
        if (GetTransparency() <= 0) return;
        TPoint projected[4];
        for (int i = 0; i < n; ++i) projected[i] = canvas->Calculate3DPosition(p[i].X, p[i].Y, StartZ);
        blend.Begin(canvas, BoundsOf(projected, n, w), GetTransparency());
    };
    {
        TBlendScope blend;
        blendOver(blend, band, 4);
        canvas->PlaneFour3D(band, StartZ, StartZ);
    }
    // Between points the next band continues this one. The last displayed point leaves an open
    // end, which this side face closes.
    if (valueIndex == LastDisplayedIndex()) {
        TBlendScope blend;
        const TPoint side[2] = {{x, y}, {x, yBand}};
        blendOver(blend, side, 2);
        canvas->RectangleZ(x, y, yBand, StartZ, EndZ);
    }
}

// Draws what joins the previous point to this one: the 3-D ribbon or stairs, then the area or the
// 2-D line, and last the previous point's pointer. PrevX, PrevY, PrevColor and PrevOriginPos must
// still describe that earlier point.
void TCustomSeries::DrawSegment(int valueIndex, int x, int y, TColor colour, bool drawPrevPointer) {
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->GetView3D();
    // A segment of no length joins nothing, nor does one to a null point unless nulls are ignored.
    // The pointers at the end are handled even then.
    const bool join = !(x == PrevX && y == PrevY) && !(colour == clNone && FTreatNulls != tnIgnore);
    if (join && is3D && (FDrawArea || ConnectPoints)) {
        const TColor face = FColorEachLine || FDrawArea ? GetAreaBrushColor(colour) : LineColor();
        if (GetBrush()->HasImage()) {
            FParent->SetBrushCanvas(face, GetBrush(), clWhite);
        } else {
            canvas->Brush()->SetColor(face);
            canvas->Brush()->SetStyle(GetLineBrush());
        }
        canvas->AssignVisiblePen(ActiveLinePen());
        if (FStairs) {
            DrawStairFaces(canvas, x, y);
        } else {
            if (FLineHeight != 0) DrawLineBand(valueIndex, x, y);
            DrawRibbon(canvas, x, y, face);
        }
    }
    if (join && FDrawArea) {
        const TColor brushColour = GetAreaBrushColor(colour);
        canvas->Brush()->SetColor(brushColour);
        if (FAreaLinesPen->GetColor() == clDefault || !FAreaLinesPen->GetVisible())
            canvas->AssignVisiblePenColor(FAreaLinesPen.get(), colour);
        else
            canvas->AssignVisiblePen(FAreaLinesPen.get());
        DrawAreaSegment(valueIndex, x, y, brushColour);
    } else if (join && !is3D && ConnectPoints) {
        // Shown pointers carry the point colours, so the line keeps the series colour unless each
        // line is to be coloured.
        const TColor lineColour = PointerShown() && !FColorEachLine ? LineColor() : colour;
        LinePrepareCanvas(canvas, lineColour);
        TBlendScope blend;
        if (GetTransparency() > 0) {
            const int w = ActiveLinePen()->GetWidth();
            const TPoint ends[2] = {{PrevX, PrevY}, {x, y}};
            blend.Begin(canvas, BoundsOf(ends, 2, w), GetTransparency());
        }
        // A stairs corner: across then up, or (inverted) up then across.
        const TPoint steps[2] = {FInvertedStairs ? TPoint{PrevX, y} : TPoint{x, PrevY}, {x, y}};
        // From (10, 50) to (30, 20) the corner is (30, 50), or (10, 20) when inverted. Without
        // stairs, steps + 1 skips the corner and passes the end point alone.
        if (FLines && FLines->Lines({PrevX, PrevY}, FStairs ? steps : steps + 1, FStairs ? 2 : 1)) {
            // Held for the run's polyline.
        } else if (!FStairs) {
            canvas->Line(PrevX, PrevY, x, y);
        } else {
            if (FInvertedStairs) canvas->DoVertLine(PrevX, PrevY, y);
            else canvas->DoHorizLine(PrevX, x, PrevY);
            canvas->LineTo(x, y);
        }
    }
    if (PointerShown() && drawPrevPointer) {
        // The point drawn before, in drawing direction.
        const int prevIndex = DrawValuesForward() ? valueIndex - 1 : valueIndex + 1;
        // A PrevColor of clNone marks the earlier point as null. It then takes this point's
        // colour, or gets no pointer under tnDontPaint.
        if (PrevColor != clNone) DrawPointer(PrevX, PrevY, PrevColor, prevIndex);
        else if (FTreatNulls != tnDontPaint) DrawPointer(PrevX, PrevY, colour, prevIndex);
        // No later segment follows the last point to draw its pointer, so it is drawn here.
        if (valueIndex == LastDisplayedIndex() && colour != clNone) DrawPointer(x, y, colour, valueIndex);
    }
}

// --- the area under a segment --------------------------------------------------------------------

void TCustomSeries::SetAreaBrushCanvas(TColor brushColour) {
    TColor back = FAreaBrush->GetColor() == clDefault ? LineColor() : FAreaBrush->GetColor();
    // An image brush with two equal colours would show no pattern, so the background turns white.
    if (FAreaBrush->HasImage() && back == brushColour) back = clWhite;
    FParent->SetBrushCanvas(brushColour, FAreaBrush.get(), back);
}

// Fills one step of the area as a rectangle from the origin, then draws the line along its edges.
// With mandatory Y a plain step keeps the previous value and origin, an inverted one the current:
// (10, 50) to (30, 20) over origin 100 fills up to y 50, or to y 20 inverted. The extra pixel
// takes in column x itself.
void TCustomSeries::DrawStairBox(TCanvas3D* canvas, int valueIndex, int x, int y) {
    const bool vertical = MandatoryIsY(), is3D = FParent->GetView3D();
    const int edge = FInvertedStairs ? (vertical ? y : x) : (vertical ? PrevY : PrevX);
    const int base = FInvertedStairs ? OriginPos : PrevOriginPos;
    const TRect box = vertical ? TRect{PrevX, base, AddSat(x, 1), edge}
                               : TRect{base, AddSat(PrevY, 1), AddSat(edge, 1), y};
    {
        TBlendScope blend;
        if (GetTransparency() > 0) blend.Begin(canvas, is3D ? canvas->RectFromRectZ(box, StartZ) : box, GetTransparency());
        if (is3D) {
            canvas->RectangleWithZ(box, StartZ);
            if (canvas->SupportsFullRotation()) canvas->RectangleWithZ(box, EndZ);
        } else if (GetGradient()->GetVisible()) {
            GetGradient()->Draw(canvas, box);
            if (canvas->Pen()->GetStyle() != psClear) {
                canvas->Brush()->SetStyle(bsClear);
                canvas->Rectangle(box);
            }
        } else {
            canvas->Rectangle(box);
        }
    }
    TChartPen* pen = ActiveLinePen();
    if (!pen->GetVisible()) return;
    canvas->AssignVisiblePen(pen);
    auto line = [&](int x0, int y0, int x1, int y1) { canvas->LineWithZ(x0, y0, x1, y1, StartZ); };
    const bool afterSecond = valueIndex > VisibleFirst + 1, beforeLast = valueIndex < VisibleLast;
    // Guards the reads of valueIndex - 2 below: if the first displayed index is 0, index 2 is the
    // first to look back, at point 0.
    const bool afterSecondShown = valueIndex > FirstDisplayedIndex() + 1;
    if (vertical && FInvertedStairs) {
        line(PrevX, y, x, y);
        if (afterSecond) line(PrevX, PrevY, PrevX, y);
    } else if (vertical) {
        line(PrevX, PrevY, x, PrevY);
        if (beforeLast) line(x, PrevY, x, y);
        if (afterSecondShown) line(PrevX, PrevY, PrevX, CalcYPos(valueIndex - 2));
    } else if (FInvertedStairs) {
        line(x, PrevY, x, y);
        if (afterSecond) line(PrevX, PrevY, x, PrevY);
    } else {
        line(PrevX, PrevY, PrevX, y);
        if (beforeLast) line(PrevX, y, x, y);
        if (afterSecondShown) line(PrevX, PrevY, CalcXPos(valueIndex - 2), PrevY);
    }
}

// Fills the area under a straight segment. The corners must run round the shape or its edges would
// cross: (10, 50) to (30, 20) over origin 100 gives (10, 100), (10, 50), (30, 20), (30, 100).
void TCustomSeries::DrawAreaQuad(TCanvas3D* canvas, int x, int y) {
    const bool vertical = MandatoryIsY(), is3D = FParent->GetView3D();
    const TPoint quad[4] = {vertical ? TPoint{PrevX, PrevOriginPos} : TPoint{PrevOriginPos, PrevY}, {PrevX, PrevY}, {x, y},
                            vertical ? TPoint{x, OriginPos} : TPoint{OriginPos, y}};
    TTeeGradient* gradient = GetGradient();
    {
        TBlendScope blend;
        if (GetTransparency() > 0) {
            TPoint projected[4];
            for (int i = 0; i < 4; ++i)
                projected[i] = is3D ? canvas->Calculate3DPosition(quad[i].X, quad[i].Y, StartZ) : quad[i];
            blend.Begin(canvas, BoundsOf(projected, 4, 0), GetTransparency());
        }
        if (is3D) {
            const int rotation = FParent->GetView3DOptions()->GetRotation();
            // Between 90 and 270 degrees the chart is seen from behind, so the face nearest the
            // viewer is the one at EndZ.
            const int z = rotation > 90 && rotation < 270 ? EndZ : StartZ;
            if (gradient->GetVisible()) gradient->Draw(canvas, quad, z);
            else canvas->PlaneWithZ(quad, z);
        } else if (gradient->GetVisible()) {
            {
                // The ramp is a rectangle reaching up to the largest value; without the clip it
                // would also paint above the segment.
                canvas->ClipPolygon(quad, 3, 4, false);
                TClipScope clip(canvas);
                // One ramp for the whole series: from the largest value down to the origin.
                const int top = CalcPosValue(MandatoryList()->MaxValue());
                gradient->Draw(canvas, vertical ? TRect{PrevX, top, x, OriginPos} : TRect{OriginPos, PrevY, top, y});
            }
            canvas->Brush()->SetStyle(bsClear);
            if (canvas->Pen()->GetStyle() != psClear) {
                if (vertical) canvas->DoVertLine(PrevX, PrevY, PrevOriginPos);
                else canvas->DoHorizLine(PrevOriginPos, PrevX, PrevY);
            }
        } else {
            canvas->Polygon(quad, 3);
        }
    }
    if (canvas->SupportsFullRotation()) canvas->PlaneWithZ(quad, EndZ);
}

// Draws the end walls first, then the front face and last the line, so that the area does not
// cover the line. Stairs return early because DrawStairBox draws its own line.
void TCustomSeries::DrawAreaSegment(int valueIndex, int x, int y, TColor brushColour) {
    TCanvas3D* canvas = FParent->Canvas();
    SetAreaBrushCanvas(brushColour);
    const bool gapAfter = IsNullAt(valueIndex + 1) && FTreatNulls == tnDontPaint;
    // The point before this segment's start closes the gap behind it: its own segment in was
    // never drawn, so its wall is drawn with the segment out of it.
    const bool gapBefore = valueIndex >= 2 && IsNullAt(valueIndex - 2) && FTreatNulls == tnDontPaint;
    // Under tnDontPaint a null at index 3 makes segment 2 draw a wall at point 2, and segment 5
    // draw one at point 4.
    if (FParent->GetView3D() && (valueIndex == LastDisplayedIndex() || gapAfter || gapBefore)) {
        if (FDark3D) canvas->Brush()->SetColor(ApplyDark(canvas->Brush()->GetColor(), DarkColorQuantity));
        auto wall = [&](int wx, int wy, int origin) {
            if (MandatoryIsY()) canvas->RectangleZ(wx, wy, origin, StartZ, EndZ);
            else canvas->RectangleY(wx, wy, origin, StartZ, EndZ);
        };
        if (gapBefore) wall(PrevX, PrevY, PrevOriginPos);
        if (valueIndex == LastDisplayedIndex() || gapAfter) wall(x, y, OriginPos);
        // The walls darkened the brush; the front face needs the plain colour again.
        if (FDark3D) SetAreaBrushCanvas(brushColour);
    }
    if (FStairs) {
        DrawStairBox(canvas, valueIndex, x, y);
        return;
    }
    DrawAreaQuad(canvas, x, y);
    if (ActiveLinePen()->GetVisible()) {
        canvas->AssignVisiblePen(ActiveLinePen());
        canvas->LineWithZ(PrevX, PrevY, x, y, StartZ);
    }
}
