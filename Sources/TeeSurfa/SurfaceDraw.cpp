// Drawing the surface: canvas preparation, the whole pass, and one cell in its colour.
#include "Sources/TeeSurfa/SurfaceSeries.h"

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/Utils.h"
#include "platform/rtl/Rounding.h"

void TSurfaceSeries::PrepareCanvas() {
    TCanvas3D* c = FCanvas;
    if (!GetPen()->GetVisible() && !FWireFrame && !FDotFrame)
        c->Pen()->SetStyle(psClear);
    else
        c->AssignVisiblePen(GetPen());
    c->AssignBrush(GetBrush(), GetSeriesColor());
    FSingleColor = (!GetUseColorRange() && !GetUsePalette()) || GetBrush()->HasImage();
    if (FWireFrame || FDotFrame) c->Brush()->SetStyle(bsClear);
    c->SetBackMode(cbmTransparent);
}

bool TSurfaceSeries::ShouldDrawFast() { return FCanvas && FCanvas->SupportsFullRotation(); }

bool TSurfaceSeries::ShouldDrawSides() { return FSideBrush->GetStyle() != bsClear || FSideLines->GetVisible(); }

void TSurfaceSeries::DrawAllValues() {
    if (Count() == 0 || !FParent) return;
    FCanvas = FParent->Canvas();
    FFullRotation = FCanvas->SupportsFullRotation();
    PrepareCanvas();
    PrepareCalcPos();
    FillScreenCache();
    const bool sides = ShouldDrawSides();
    // Per-pass state ends with the pass, also when a step throws.
    const TScopeExit passEnd([this] {
        FUseScreenCache = false;
        FEffectiveFastBrush = false;
        FBlend.reset();
    });
    if (ShouldDrawFast()) {
        const TTeeCanvasSurfaceStyle style = FWireFrame || GetBrush()->GetStyle() == bsClear ? tcsWire
                                           : FDotFrame                                        ? tcsDot
                                                                                              : tcsSolid;
        TBlendScope blend;
        if (FTransparency > 0) blend.Begin(FCanvas, TRect{}, FTransparency);
        FCanvas->Surface3D(style, FSingleColor, GetNumXValues(), GetNumZValues(),
                           [this](int x, int z, TPoint3D& p0, TPoint3D& p1, TColor& c0, TColor& c1) {
                               return FastCalcPoints(x, z, p0, p1, c0, c1);
                           });
    } else {
        if (sides) {
            DrawSides(true);
            PrepareCanvas();
        }
        if (FTransparency > 0) FBlend.reset(FCanvas->BeginBlending(TRect{}, FTransparency));
        FEffectiveFastBrush = FFastBrush && !FWireFrame && GetBrush()->GetStyle() == bsSolid && TeeSetDCBrushColor;
        DrawCellsInOrder();
        if (FBlend && FFullRotation) FCanvas->EndBlending(FBlend.release());
    }
    if (sides) DrawSides(false);
}

void TSurfaceSeries::SetBrushColor(TColor color) {
    if (FEffectiveFastBrush)
        TeeSetDCBrushColor(FCanvas->GetHandle(), color);
    else if (FCanvas->Brush()->GetStyle() != bsClear)
        FCanvas->Brush()->SetColor(color);
}

namespace {
// The corner with the lower X position and the higher Z position.
int ColorCorner(int cellXStep, int cellZStep) {
    if (cellXStep == 1) return cellZStep == 1 ? 3 : 0;
    return cellZStep == 1 ? 2 : 1;
}
}  // namespace

void TSurfaceSeries::DrawCell(int x, int z) {
    if (!FCanvas) return;
    if (FWaterFall) {
        const int a = GridIndex(x, z);
        const int b = GridIndex(x + CellXStep, z);
        if (a == -1 || b == -1) return;
        CellCorners = {a, b, b, a};
        CalcPointPos(a, CellPoints[0]);
        CalcPointPos(b, CellPoints[1]);
    } else if (!FourGridIndex(x, z)) {
        return;
    }
    TColor color = GetValueColor(CellCorners[size_t(ColorCorner(CellXStep, CellZStep))]);
    if (color == clNone) return;
    const int z0 = CalcZPos(CellCorners[0]);
    if (!FSingleColor) {
        if (FSmoothPalette) {
            const double* y = YValues()->Value.data();
            const double mean = FWaterFall ? (y[CellCorners[0]] + y[CellCorners[1]]) / 2
                                           : (y[CellCorners[0]] + y[CellCorners[1]] + y[CellCorners[2]] + y[CellCorners[3]]) / 4;
            color = GetValueColorValue(mean);
        }
        if (FWireFrame)
            FCanvas->Pen()->SetColor(color);
        else
            SetBrushColor(color);
    }
    if (FWaterFall)
        DrawWaterFallGeometry(z0);
    else
        DrawSurfaceGeometry(z0);
}

void TSurfaceSeries::DrawSurfaceGeometry(int z0) {
    const int z1 = CalcZPos(CellCorners[2]);
    if (FDotFrame) {
        for (int k = 0; k < 4; ++k)
            FCanvas->SetPixel3D(CellPoints[k].X, CellPoints[k].Y, k < 2 ? z0 : z1, GetValueColor(CellCorners[size_t(k)]));
    } else if (FTransparency == 0) {
        FCanvas->PlaneFour3D(CellPoints, z0, z1);
    } else {
        TPoint p[4];
        PointsTo2D(z0, z1, p);
        DrawBlendedPolygon(p);
    }
}

void TSurfaceSeries::DrawBlendedPolygon(const TPoint* points) {
    const bool blendHere = !FFullRotation && FBlend;
    if (blendHere) FBlend->SetRectangle(RectFromPolygon(points, 3, 4));
    FCanvas->Polygon(points, 3);
    if (blendHere) FBlend->DoBlend(FTransparency);
}

void TSurfaceSeries::DrawWaterFallGeometry(int z0) {
    const TPoint p0 = CellPoints[0];
    const TPoint p1 = CellPoints[1];
    const int bottom = GetVertAxis() ? GetVertAxis()->EndPixel : p0.Y;
    if (FDotFrame) {
        FCanvas->SetPixel3D(p0.X, p0.Y, z0, GetValueColor(CellCorners[0]));
        FCanvas->SetPixel3D(p1.X, p1.Y, z0, GetValueColor(CellCorners[1]));
    } else {
        if (!FWireFrame) {
            FCanvas->Pen()->SetStyle(psClear);
            const TPoint b1{p1.X, bottom}, b0{p0.X, bottom};
            if (FTransparency == 0) {
                FCanvas->PlaneWithZ(p0, p1, b1, b0, z0);
            } else {
                const TPoint p[4] = {FCanvas->Calculate3DPosition(p0, z0), FCanvas->Calculate3DPosition(p1, z0),
                                     FCanvas->Calculate3DPosition(b1, z0), FCanvas->Calculate3DPosition(b0, z0)};
                DrawBlendedPolygon(p);
            }
        }
        FCanvas->AssignVisiblePen(GetPen());
        FCanvas->LineWithZ(p0, p1, z0);
    }
    if (FWaterLines->GetVisible()) {
        FCanvas->AssignVisiblePen(FWaterLines);
        FCanvas->VertLine3D(p0.X, p0.Y, bottom, z0);
        FCanvas->VertLine3D(p1.X, p1.Y, bottom, z0);
    }
}

void TSurfaceSeries::DrawValue(int valueIndex) {
    int x, z;
    if (!FParent || !GridPositionOf(valueIndex, x, z)) return;
    FCanvas = FParent->Canvas();
    FFullRotation = FCanvas->SupportsFullRotation();
    PrepareCalcPos();
    DrawCell(x, z);
}
