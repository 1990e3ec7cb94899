// Drawing the surface: canvas preparation, the whole pass, and one cell in its colour.
#include "Sources/TeeSurfa/SurfacePass.h"

#include "Sources/ReZadozu.h"
#include "platform/rtl/Rounding.h"

void TSurfaceSeries::PrepareCanvas(TCanvas3D* c) {
    // An invisible pen removes the outlines of filled cells only. Wire and dot frames have no
    // fill, so they take the series' pen settings in either case.
    if (!GetPen()->GetVisible() && !FWireFrame && !FDotFrame)
        c->Pen()->SetStyle(psClear);
    else
        c->AssignVisiblePen(GetPen());
    c->AssignBrush(GetBrush(), GetSeriesColor());
    // This must follow AssignBrush, which sets the brush up from the series and would undo an
    // earlier clear style.
    if (FWireFrame || FDotFrame) c->Brush()->SetStyle(bsClear);
    c->SetBackMode(cbmTransparent);
}

bool TSurfaceSeries::ShouldDrawFast() { return FParent && FParent->Canvas()->SupportsFullRotation(); }

bool TSurfaceSeries::ShouldDrawSides() { return FSideBrush->GetStyle() != bsClear || FSideLines->GetVisible(); }

void TSurfaceSeries::DrawAllValues() {
    if (Count() == 0 || !FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    PrepareCanvas(canvas);
    TCellLoops loops;
    CellsOrientation(loops);
    TSurfacePass pass(*this, loops);
    PlacePoints(pass);
    const bool sides = ShouldDrawSides();
    if (ShouldDrawFast()) {
        // Wire wins when both frame flags are set, and a clear brush also gives wire, since there
        // is no fill to show.
        const TTeeCanvasSurfaceStyle style = FWireFrame || GetBrush()->GetStyle() == bsClear ? tcsWire
                                           : FDotFrame                                        ? tcsDot
                                                                                              : tcsSolid;
        TBlendScope blend;
        if (FTransparency > 0) blend.Begin(canvas, TRect{}, FTransparency);
        canvas->Surface3D(style, pass.SingleColor, GetNumXValues(), GetNumZValues(),
                          [this, &pass](int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& c0, TColor& c1) {
                              return FastCalcPoints(pass, x, z, p0, p1, c0, c1);
                          });
    } else {
        if (sides) {
            DrawSides(pass, true);
            // Drawing the sides uses the same canvas, so the pen and brush are set up again before
            // the cells.
            PrepareCanvas(canvas);
        }
        if (FTransparency > 0) pass.Blend.reset(canvas->BeginBlending(TRect{}, FTransparency));
        pass.FastBrush = FFastBrush && !FWireFrame && GetBrush()->GetStyle() == bsSolid && TeeSetDCBrushColor;
        if (CellsUseScreenPlaces()) pass.ProjectAllPoints();
        // Batching delays the drawing, so it is kept to plain opaque faces. Blending, frames and
        // the device context brush need work on the canvas cell by cell.
        pass.BatchCells = CellsAreFacesOnly() && !FWaterFall && !FDotFrame && !FWireFrame && FTransparency == 0 &&
                          !pass.FastBrush;
        pass.CellColours = !pass.SingleColor && canvas->Brush()->GetStyle() != bsClear;
        DrawCellsInOrder(pass);
        // Faces still waiting must reach the canvas before the blending ends and before the last
        // sides are drawn over them.
        pass.FlushCells();
        // With full rotation one blend covers the whole pass and is handed over here. Otherwise
        // DrawBlendedPolygon blends each face by itself.
        if (pass.Blend && pass.FullRotation) canvas->EndBlending(pass.Blend.release());
    }
    if (sides) DrawSides(pass, false);
}

void TSurfaceSeries::PlacePoints(TSurfacePass& pass) const { pass.PlaceAllPoints(); }

std::unique_ptr<TSurfacePassState> TSurfaceSeries::NewPassState() const { return nullptr; }

void TSurfaceSeries::SetBrushColor(const TSurfacePass& pass, TColor color) {
    if (pass.FastBrush)
        TeeSetDCBrushColor(pass.Canvas->GetHandle(), color);
    else if (pass.Canvas->Brush()->GetStyle() != bsClear)
        pass.Canvas->Brush()->SetColor(color);
}

namespace {
// The corner with the lower X position and the higher Z position.
int ColorCorner(int cellXStep, int cellZStep) {
    // Corners 0 and 3 lie at x, 1 and 2 one step further; 2 and 3 lie one Z step on. With both
    // steps 1, corner 3 is therefore the one with low X and high Z.
    if (cellXStep == 1) return cellZStep == 1 ? 3 : 0;
    return cellZStep == 1 ? 2 : 1;
}
}  // namespace

void TSurfaceSeries::DrawCell(TSurfacePass& pass, int x, int z) {
    TCellCorners& corners = pass.CellCorners;
    if (FWaterFall) {
        const int a = GridIndex(x, z);
        const int b = GridIndex(x + pass.CellXStep, z);
        if (a == -1 || b == -1) return;
        // A waterfall cell is a strip within one row, so its two points fill all four corner
        // slots. Whichever corner ColorCorner picks is then a real point.
        corners = {a, b, b, a};
        pass.CellPoints[0] = pass.PointPos(a);
        pass.CellPoints[1] = pass.PointPos(b);
    } else if (!pass.FourGridIndex(x, z)) {
        return;
    }
    TColor color = GetValueColor(corners[size_t(ColorCorner(pass.CellXStep, pass.CellZStep))]);
    // Tested before the smoothing, so a cell whose colour corner is clNone stays a hole whatever
    // its mean would give.
    if (color == clNone) return;
    const int z0 = pass.Depth(corners[0]);
    if (!pass.SingleColor && FSmoothPalette) {
        const double* y = YValues()->Value.data();
        // Corner heights 1, 2, 3 and 6 give 3, and the palette is asked for the colour of that
        // value. A waterfall averages its two points.
        const double mean = FWaterFall ? (y[corners[0]] + y[corners[1]]) / 2
                                       : (y[corners[0]] + y[corners[1]] + y[corners[2]] + y[corners[3]]) / 4;
        color = GetValueColorValue(mean);
    }
    if (pass.BatchCells) {
        TPoint p[4];
        if (pass.ProjectedCell(z0, pass.Depth(corners[2]), p)) {
            pass.QueueCell(p, color);
            return;
        }
        // This cell has no stored projection and is drawn directly below. The faces queued earlier
        // go first, or they would be painted over it.
        pass.FlushCells();
    }
    if (!pass.SingleColor) {
        if (FWireFrame)
            pass.Canvas->Pen()->SetColor(color);
        else
            SetBrushColor(pass, color);
    }
    if (FWaterFall)
        DrawWaterFallGeometry(pass, z0);
    else
        DrawSurfaceGeometry(pass, z0);
}

void TSurfaceSeries::DrawSurfaceGeometry(TSurfacePass& pass, int z0) {
    TCanvas3D* canvas = pass.Canvas;
    const int z1 = pass.Depth(pass.CellCorners[2]);
    if (FDotFrame) {
        // Each dot takes its own point's colour rather than the cell's. Corners 0 and 1 stand at
        // z0, 2 and 3 at z1.
        for (size_t k = 0; k < 4; ++k)
            canvas->SetPixel3D(pass.CellPoints[k].X, pass.CellPoints[k].Y, k < 2 ? z0 : z1,
                               GetValueColor(pass.CellCorners[k]));
    } else if (FTransparency == 0) {
        // The face the canvas would project, from the points projected once for the pass.
        TPoint p[4];
        // The stored projection is missing when ProjectAllPoints was not run, as in DrawValue; the
        // canvas then projects the face itself.
        if (pass.ProjectedCell(z0, z1, p))
            canvas->Polygon(p, 3);
        else
            canvas->PlaneFour3D(pass.CellPoints, z0, z1);
    } else {
        TPoint p[4];
        pass.PointsTo2D(z0, z1, p);
        DrawBlendedPolygon(pass, p);
    }
}

void TSurfaceSeries::DrawBlendedPolygon(TSurfacePass& pass, const TPoint* points) {
    const bool blendHere = !pass.FullRotation && pass.Blend;
    // The rectangle is set before the polygon is drawn and blended after it, so each face mixes
    // with what already lies behind it.
    if (blendHere) pass.Blend->SetRectangle(RectFromPolygon(points, 3, 4));
    pass.Canvas->Polygon(points, 3);
    if (blendHere) pass.Blend->DoBlend(FTransparency);
}

void TSurfaceSeries::DrawWaterFallGeometry(TSurfacePass& pass, int z0) {
    TCanvas3D* canvas = pass.Canvas;
    const TPoint p0 = pass.CellPoints[0];
    const TPoint p1 = pass.CellPoints[1];
    // The strip reaches down to the end of the vertical axis. Without that axis it ends at the
    // first point's height.
    const int bottom = GetVertAxis() ? GetVertAxis()->EndPixel : p0.Y;
    if (FDotFrame) {
        canvas->SetPixel3D(p0.X, p0.Y, z0, GetValueColor(pass.CellCorners[0]));
        canvas->SetPixel3D(p1.X, p1.Y, z0, GetValueColor(pass.CellCorners[1]));
    } else {
        if (!FWireFrame) {
            // The fill is drawn without an outline, so its vertical edges and base stay unlined.
            // The series' pen is assigned again below for the top line alone.
            canvas->Pen()->SetStyle(psClear);
            const TPoint b1{p1.X, bottom}, b0{p0.X, bottom};
            if (FTransparency == 0) {
                canvas->PlaneWithZ(p0, p1, b1, b0, z0);
            } else {
                const TPoint p[4] = {canvas->Calculate3DPosition(p0, z0), canvas->Calculate3DPosition(p1, z0),
                                     canvas->Calculate3DPosition(b1, z0), canvas->Calculate3DPosition(b0, z0)};
                DrawBlendedPolygon(pass, p);
            }
        }
        canvas->AssignVisiblePen(GetPen());
        canvas->LineWithZ(p0, p1, z0);
    }
    if (FWaterLines->GetVisible()) {
        canvas->AssignVisiblePen(FWaterLines);
        canvas->VertLine3D(p0.X, p0.Y, bottom, z0);
        canvas->VertLine3D(p1.X, p1.Y, bottom, z0);
    }
}

// Draws one cell outside a whole pass. Nothing is placed or projected beforehand, so the pass
// works out each point when asked. BatchCells stays false, and the flush serves what the series'
// own pass state may hold back.
void TSurfaceSeries::DrawValue(int valueIndex) {
    int x, z;
    if (!FParent || !GridPositionOf(valueIndex, x, z)) return;
    TCellLoops loops;
    CellsOrientation(loops);
    TSurfacePass pass(*this, loops);
    DrawCell(pass, x, z);
    pass.FlushCells();
}
