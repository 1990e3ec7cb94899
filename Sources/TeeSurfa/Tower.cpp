// The tower series: cell geometry, the visiting orders, drawing each shape, the hit test and
// the gallery styles.
#include <algorithm>
#include <memory>
#include <utility>

#include "Sources/ReZadozu.h"
#include "Sources/TeeSurfa/Tower.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"

// Draws and hit-tests one solid for each occupied grid position. Painting and clicking both take
// their positions from Cells, with the rows in opposite depth order, and their box from CalcCell,
// so both work on the same geometry. That box is always ordered top above bottom, so the code that
// needs to know which end is the value computes value and base again. DrawAllValues assigns pen
// and brush once, then changes only the brush colour per tower, and wraps each tower or the whole
// paint in blending when transparency is set.
TTowerSeries::TTowerSeries(TComponent* owner) : TCustom3DGridSeries(owner) {}

void TTowerSeries::DeclareProperties(TPropertyTable<TTowerSeries>& t) {
    using S = TTowerSeries;
    t.Bool("Dark3D", &S::FDark3D, true);
    // Read only while UseOrigin is true; otherwise the towers stand on the lowest Y value.
    t.Float("Origin", &S::FOrigin).NoDefault();
    t.Int("PercentDepth", &S::FPercentDepth, 100);
    t.Int("PercentWidth", &S::FPercentWidth, 100);
    t.Enum("TowerStyle", &S::FTowerStyle, TTowerStyleInfo, tsCube);
    t.Int("Transparency", &S::FTransparency, 0);
    t.Bool("UseOrigin", &S::FUseOrigin, false);
}

void TTowerSeries::CalcCell(int valueIndex, TRect& r, int& z0, int& z1) {
    const double x = XValues()->GetValue(valueIndex), z = ZValues()->GetValue(valueIndex);
    // Percentages count against one axis unit: 100 gives 0.5 to each side, so towers at x = 1 and
    // x = 2 touch at 1.5, while 50 gives 0.25 and leaves a gap of half a unit.
    const double halfWidth = HalfWidth(), halfDepth = HalfDepth();
    r.Left = CalcXPosValue(x - halfWidth);
    r.Right = CalcXPosValue(x + halfWidth);
    r.Top = CalcYPos(valueIndex);
    r.Bottom = CalcYPosValue(FUseOrigin ? FOrigin : YValues()->MinValue());
    // A value on the far side of the base arrives upside down: with the value at pixel 260 and the
    // base at 200, Top and Bottom become 200 and 260. After the swap the rectangle no longer tells
    // which edge is the value.
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    TChartAxis* depth = FParent->DepthAxis();
    z0 = depth->CalcPosValue(z - halfDepth);
    z1 = depth->CalcPosValue(z + halfDepth);
}

// The cells that hold a point, columns in the drawing direction; rows far to near when
// drawing, near to far when hitting. Built from the points, so a sparse grid costs what its
// points do, not what its size does.
std::vector<TTowerSeries::TCell> TTowerSeries::Cells(bool hit) {
    const int nx = FNumXValues, nz = FNumZValues;
    const bool forward = DrawValuesForward();
    // Drawing from the usual side walks Z downwards and hitting walks it upwards; a back-faced
    // view reverses both.
    const bool zUp = BackFaced() != hit;
    std::vector<TCell> cells;
    cells.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) {
        int x, z;
        // A position some later point took is visited once, for that point.
        if (GridPositionOf(i, x, z) && x >= 1 && x <= nx && z >= 1 && z <= nz && GridIndex(x, z) == i)
            cells.push_back({x, z});
    }
    // The column decides first and the row only within a column. Forward with falling Z, a two by
    // two grid gives (1,2), (1,1), (2,2), (2,1). No position occurs twice, so the order is fully
    // determined even though std::sort is not stable.
    std::sort(cells.begin(), cells.end(), [forward, zUp](const TCell& a, const TCell& b) {
        if (a.X != b.X) return forward ? a.X < b.X : a.X > b.X;
        return zUp ? a.Z < b.Z : a.Z > b.Z;
    });
    return cells;
}

std::vector<TTowerSeries::TCell> TTowerSeries::DrawOrder() { return Cells(false); }
std::vector<TTowerSeries::TCell> TTowerSeries::HitOrder() { return Cells(true); }

void TTowerSeries::DrawAllValues() {
    if (!FParent || Count() == 0) return;
    TCanvas3D* c = FParent->Canvas();
    const bool hollow = GetBrush()->GetStyle() == bsClear;
    const bool fullRotation = c->SupportsFullRotation();
    c->AssignVisiblePen(GetPen());
    c->AssignBrush(GetBrush(), GetSeriesColor());
    std::unique_ptr<TTeeBlend> blend;
    // The rectangle starts empty because it is set per tower below; a fully rotating canvas leaves
    // it empty and blends the whole paint as one.
    if (FTransparency > 0) blend.reset(c->BeginBlending(TRect{}, FTransparency));
    for (const TCell& cell : DrawOrder()) {
        const int i = GridIndex(cell.X, cell.Z);
        if (i == -1) continue;
        const TColor color = GetValueColor(i);
        // A point coloured clNone leaves a gap, and Clicked skips such points too.
        if (color == clNone) continue;
        if (!hollow) c->Brush()->SetColor(color);
        TRect r;
        int z0, z1;
        CalcCell(i, r, z0, z1);
        const bool blendHere = blend && !fullRotation;
        if (blendHere) {
            TRect area;
            if (FTowerStyle == tsCover) {
                // The cover is a flat plate at the value, which is r.Bottom rather than r.Top when
                // the value lies below the base, so the height is taken from the point itself.
                const int top = CalcYPos(i);
                const TPoint p[4] = {c->Calculate3DPosition(r.Left, top, z0), c->Calculate3DPosition(r.Right, top, z0),
                                     c->Calculate3DPosition(r.Right, top, z1), c->Calculate3DPosition(r.Left, top, z1)};
                area = RectFromPolygon(p, 3, 4);
            } else {
                // The front and back rectangles are projected separately and joined, so the area
                // also spans the sides and top between the two depths.
                const TRect a = c->RectFromRectZ(r, z0), b = c->RectFromRectZ(r, z1);
                area = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                        std::max(a.Bottom, b.Bottom)};
            }
            // The area has to be set before the tower is drawn and blended straight after, so that
            // each tower is blended over those already painted behind it.
            blend->SetRectangle(area);
        }
        DrawTower(c, i, r, z0, z1);
        if (blendHere) blend->DoBlend(FTransparency);
    }
    // release() gives up ownership, so the unique_ptr does not destroy the blend a second time
    // after EndBlending.
    if (blend && fullRotation) c->EndBlending(blend.release());
}

void TTowerSeries::DrawTower(TCanvas3D* c, int valueIndex, const TRect& r, int z0, int z1) {
    // The sums are made in 64 bits because two large coordinates can overflow an int:
    // 2,000,000,000 twice is 4,000,000,000, yet their midpoint fits again.
    const int midZ = int((int64_t(z0) + z1) / 2), midX = int((int64_t(r.Left) + r.Right) / 2);
    const int value = CalcYPos(valueIndex);
    const int base = CalcYPosValue(FUseOrigin ? FOrigin : YValues()->MinValue());
    switch (FTowerStyle) {
        case tsCube: c->Cube(r, z0, z1, FDark3D); break;
        case tsRectangle: c->RectangleWithZ(r, midZ); break;
        case tsCover: c->RectangleY(r.Left, value, r.Right, z0, z1); break;
        case tsCylinder: c->Cylinder(true, r.Left, r.Top, r.Right, r.Bottom, z0, z1, FDark3D); break;
        case tsArrow:
            // Runs from base to value instead of using r.Top and r.Bottom, so the arrow points
            // down when the value lies below the base.
            c->Arrow(true, TPoint{midX, base}, TPoint{midX, value}, r.Right - r.Left, (r.Right - r.Left) / 2, midZ);
            break;
        // From the value to the base as they lie: a value below the base points down.
        case tsCone: c->Cone(true, r.Left, value, r.Right, base, z0, z1, FDark3D, 0); break;
        case tsPyramid: c->Pyramid(true, r.Left, value, r.Right, base, z0, z1, FDark3D); break;
        case tsSlantCube: {
            // The slanted cube is a cylinder of four sides; the change is held by this case's own
            // scope so that it does not reach other cylinders.
            const TSavedValue sides(TeeNumCylinderSides, 4);
            c->Cylinder(true, r.Left, r.Top, r.Right, r.Bottom, z0, z1, FDark3D);
            break;
        }
    }
}

int TTowerSeries::Clicked(int x, int y) {
    if (Count() == 0 || !FParent) return -1;
    const TPassScope pass(this);
    TCanvas3D* c = FParent->Canvas();
    const TPoint p{x, y};
    // The first match wins, so where towers of different columns overlap on screen the column
    // order decides before depth does.
    for (const TCell& cell : HitOrder()) {
        const int i = GridIndex(cell.X, cell.Z);
        if (i == -1 || InternalColor(i) == clNone) continue;
        TRect r;
        int z0, z1;
        CalcCell(i, r, z0, z1);
        const int value = CalcYPos(i);
        const int base = CalcYPosValue(FUseOrigin ? FOrigin : YValues()->MinValue());
        const TPoint top[4] = {c->Calculate3DPosition(r.Left, value, z0), c->Calculate3DPosition(r.Right, value, z0),
                               c->Calculate3DPosition(r.Right, value, z1), c->Calculate3DPosition(r.Left, value, z1)};
        // Every style but the cover is tested by its box, not its outline: a click in an upper
        // corner of a cone's front rectangle still counts as a hit.
        if (FTowerStyle != tsCover) {
            const TPoint front[4] = {c->Calculate3DPosition(r.Left, value, z0), c->Calculate3DPosition(r.Right, value, z0),
                                     c->Calculate3DPosition(r.Right, base, z0), c->Calculate3DPosition(r.Left, base, z0)};
            if (PointInPolygon(p, front, 3)) return i;
        }
        if (PointInPolygon(p, top, 3)) return i;
    }
    return -1;
}

void TTowerSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    // The arrow length must be in the position before the base class draws the mark from it.
    Marks()->ApplyArrowLength(position);
    TCustom3DGridSeries::DrawMark(valueIndex, text, position);
}

void TTowerSeries::PrepareForGallery(bool enabled) {
    TCustom3DGridSeries::PrepareForGallery(enabled);
    FSampling = true;
    CreateValues(5, 5);
}

void TTowerSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DGridSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // The ten captions match cases 2 to 11 of SetSubGallery in order; tsCube and tsSlantCube have
    // no entry here.
    for (const String* caption : {&TeeMsg_NoBorder, &TeeMsg_SingleColor, &TeeMsg_Marks, &TeeMsg_Hollow, &TeeMsg_Rectangle,
                                  &TeeMsg_Cover, &TeeMsg_Circle, &TeeMsg_GalleryArrow, &TeeMsg_Cone, &TeeMsg_Pyramid})
        addSubChart(*caption);
}

void TTowerSeries::SetSubGallery(int index) {
    switch (index) {
        case 2: GetPen()->Hide(); break;
        case 3: SetUsePalette(false); break;
        case 4: Marks()->SetVisible(true); break;
        case 5: GetBrush()->SetStyle(bsClear); break;
        case 6: SetTowerStyle(tsRectangle); break;
        case 7: SetTowerStyle(tsCover); break;
        case 8: SetTowerStyle(tsCylinder); break;
        case 9: SetTowerStyle(tsArrow); break;
        case 10: SetTowerStyle(tsCone); break;
        case 11: SetTowerStyle(tsPyramid); break;
        default: TCustom3DGridSeries::SetSubGallery(index); break;
    }
}
