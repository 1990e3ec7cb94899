// The series pointer: sizes, margins, canvas preparation and the thirteen styles.
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Pointer.h"
#include "Sources/ZeDovudu/Series.h"

// h and v are half sizes, so a shape is 2h wide and 2v high. Shape, shadow and gradient all take
// their outline from here, which keeps them aligned; callers use the empty result to choose
// another way of drawing.
std::vector<TPoint> PointerPolygon(TSeriesPointerStyle style, int x, int y, int h, int v) {
    switch (style) {
        case psTriangle: return {{x - h, y + v}, {x + h, y + v}, {x, y - v}};
        case psDownTriangle: return {{x - h, y - v}, {x + h, y - v}, {x, y + v}};
        case psLeftTriangle: return {{x - h, y}, {x + h, y - v}, {x + h, y + v}};
        case psRightTriangle: return {{x + h, y}, {x - h, y - v}, {x - h, y + v}};
        case psDiamond: return {{x - h, y}, {x, y - v}, {x + h, y}, {x, y + v}};
        case psHexagon: {
            // With v = 5 this is 2, so the corners lie at y - 5, y - 2, y + 2 and y + 5.
            const int half = v / 2;  // integer halving, as the hexagon has always been drawn
            return {{x, y - v}, {x + h, y - half}, {x + h, y + half}, {x, y + v}, {x - h, y + half}, {x - h, y - half}};
        }
        default: return {};
    }
}

TSeriesPointer::TSeriesPointer(TChartSeries* series)
    : FParentSeries(series),
      FGradient(std::make_unique<TTeeGradient>(ChangeHandler())),
      FShadow(std::make_unique<TTeeShadow>(ChangeHandler())) {
    FShadow->InitValues(FShadow->GetColor(), 3);
    FShadow->InitVisible(false);
    // Without a series no chart is bound here, and Prepare and Draw do nothing while there is no
    // parent.
    if (series) SetParent(series->ParentChart());
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::CheckPointerSize(int v) {
    if (v < 1) throw ChartException(TeeMsg_CheckPointerSize);
}

void TSeriesPointer::SetHorizSize(int v) {
    CheckPointerSize(v);
    SetField(FHorizSize, v);
}

void TSeriesPointer::SetVertSize(int v) {
    CheckPointerSize(v);
    SetField(FVertSize, v);
}

// Both setters apply the same check, so a bad value throws in the first one before either size has
// changed.
void TSeriesPointer::SetSize(int v) {
    SetHorizSize(v);
    SetVertSize(v);
}

// The margins are raised, never lowered, so values already gathered from elsewhere survive. With a
// size of 4, a margin of 3 becomes 5 and one of 8 stays.
void TSeriesPointer::CalcHorizMargins(int& left, int& right) const {
    if (!GetVisible() || !FInflateMargins) return;
    left = std::max(left, AddSat(FHorizSize, 1));
    right = std::max(right, AddSat(FHorizSize, 1));
}

void TSeriesPointer::CalcVerticalMargins(int& top, int& bottom) const {
    if (!GetVisible() || !FInflateMargins) return;
    top = std::max(top, AddSat(FVertSize, 1));
    bottom = std::max(bottom, AddSat(FVertSize, 1));
}

// The depths belong to the series; a pointer without one is drawn at depth 0.
int TSeriesPointer::StartZ() const { return FParentSeries ? FParentSeries->StartZ : 0; }
int TSeriesPointer::MiddleZ() const { return FParentSeries ? FParentSeries->MiddleZ : 0; }
int TSeriesPointer::EndZ() const { return FParentSeries ? FParentSeries->EndZ : 0; }

void TSeriesPointer::Prepare() {
    if (FParent) PrepareCanvas(FParent->Canvas(), GetColor());
}

// Sets up the pen and brush that DrawShape later draws with. clDefault in either means that the
// colour follows the point, so this has to be repeated when the point colour changes.
void TSeriesPointer::PrepareCanvas(TCanvas3D* canvas, TColor colour) {
    TChartPen* pen = GetPen();
    // A hidden pen must be cleared explicitly, or the outline would be drawn with whatever pen was
    // on the canvas before.
    if (!pen->GetVisible()) canvas->Pen()->SetStyle(psClear);
    else if (pen->GetColor() == clDefault) canvas->AssignVisiblePenColor(pen, colour);
    else canvas->AssignVisiblePen(pen);
    TChartBrush* brush = GetBrush();
    TColor fill = brush->GetColor();
    // With a default colour, a solid brush takes the point colour, while any other brush style
    // takes the brush's own back colour.
    if (fill == clDefault) fill = brush->GetStyle() != bsSolid ? brush->GetBackColor() : colour;
    canvas->AssignBrush(brush, fill);
}

// Does not touch pen or brush: the canvas must have been prepared before. The colour passed here
// reaches only the small dot and the gradient.
void TSeriesPointer::Draw(int x, int y, TColor colour, TSeriesPointerStyle style) {
    if (!FParent) return;
    DrawPointer(FParent->Canvas(), FParent->GetView3D(), x, y, FHorizSize, FVertSize, colour, style);
}

// Draws shadows for rectangles, circles and hexagons; other styles get none. Pen and brush are
// saved and put back because DrawShape runs next and relies on the ones the caller prepared.
void TSeriesPointer::DrawShadow(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TSeriesPointerStyle style) {
    const int z = is3D ? StartZ() : 0;
    const TRect box{x - h, y - v, x + h, y + v};
    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());
    if (style == psRectangle) {
        // One pixel more to the right and bottom, to match the rectangle that DrawShape draws.
        FShadow->Draw(canvas, TRect{box.Left, box.Top, box.Right + 1, box.Bottom + 1}, z);
    } else if (style == psCircle) {
        FShadow->DrawEllipse(canvas, box, z);
    } else if (style == psHexagon) {
        const auto poly = PointerPolygon(style, x, y, h, v);
        if (is3D) {
            std::vector<TPoint> projected;
            // The shadow call for a point list takes no depth, so the points are projected first.
            // The count passed is the last index, 5 for the six corners.
            canvas->Calc3DPoints(poly.data(), static_cast<int>(poly.size()) - 1, projected, z);
            FShadow->Draw(canvas, projected.data(), static_cast<int>(projected.size()) - 1);
        } else {
            FShadow->Draw(canvas, poly.data(), static_cast<int>(poly.size()) - 1);
        }
    }
    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

void TSeriesPointer::DrawPointer(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TColor colour,
                                 TSeriesPointerStyle style) {
    if (style == psNothing) return;
    constexpr int kFar = kFarCentre;
    // Centres are held to 2^29 and half sizes to 2^28, so the farthest corner, centre + size + 1,
    // is 805306369 and still fits an int. The order of work below also matters: shadow first,
    // shape over it, gradient on top.
    x = std::clamp(x, -kFar, kFar);
    y = std::clamp(y, -kFar, kFar);
    h = std::clamp(h, -kFar / 2, kFar / 2);
    v = std::clamp(v, -kFar / 2, kFar / 2);
    if (style == psSmallDot) {
        // Sizes do not matter: one pixel in the point colour.
        if (is3D) canvas->SetPixel3D(x, y, StartZ(), colour);
        else canvas->SetPixel(x, y, colour);
        return;
    }
    // Declared at function level so that it lives until the return and covers shadow, shape and
    // gradient together. Inside the if it would end before anything was drawn.
    TBlendScope blend;
    if (FTransparency > 0) {
        // One pixel wider at right and bottom because the shapes reach x + h + 1 and y + v + 1.
        TRect r{x - h, y - v, x + h + 1, y + v + 1};
        if (is3D) {
            r = canvas->CalcRect3D(r, StartZ());
            if (style == psRectangle && FDraw3D) {
                // The cube reaches back to EndZ: widen by what the depth shifts.
                const TRect back = canvas->CalcRect3D(TRect{x - h, y - v, x + h + 1, y + v + 1}, EndZ());
                r = TRect{std::min(r.Left, back.Left), std::min(r.Top, back.Top), std::max(r.Right, back.Right),
                          std::max(r.Bottom, back.Bottom)};
            }
        }
        blend.Begin(canvas, r, FTransparency);
    }
    if (FShadow->GetVisible() && FShadow->GetSize() != 0) DrawShadow(canvas, is3D, x, y, h, v, style);
    DrawShape(canvas, is3D, x, y, h, v, style);
    if (FGradient->GetVisible()) DrawGradient(canvas, is3D, x, y, h, v, colour, style);
}

// Styles with a canvas call of their own return from the switch; those that break out are drawn as
// a polygon at the end.
void TSeriesPointer::DrawShape(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TSeriesPointerStyle style) {
    const int z = StartZ();
    const TRect box{x - h, y - v, x + h, y + v};
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (is3D) canvas->LineWithZ(x0, y0, x1, y1, z);
        else canvas->Line(x0, y0, x1, y1);
    };
    switch (style) {
        case psRectangle:
            if (is3D && FDraw3D) canvas->Cube(box.Left, box.Right, box.Top, box.Bottom, z, EndZ(), FDark3D);
            else if (is3D) canvas->RectangleWithZ(TRect{x - h, y - v, x + h + 1, y + v + 1}, z);
            else canvas->Rectangle(x - h, y - v, x + h + 1, y + v + 1);
            return;
        case psCircle:
            // The sphere takes h as its only size, so v has no effect here, unlike in the two
            // ellipse calls.
            if (is3D && FDraw3D && canvas->SupportsFullRotation()) canvas->Sphere(x, y, MiddleZ(), h);
            else if (is3D) canvas->EllipseWithZ(box, z);
            else canvas->Ellipse(box);
            return;
        case psTriangle:
        case psDownTriangle:
            if (is3D && FDraw3D) {
                // Down triangles use the same solid with top and bottom exchanged, which turns it
                // over. Without 3-D drawing both kinds fall through to the polygon.
                if (style == psTriangle) canvas->Pyramid(true, box.Left, box.Top, box.Right, box.Bottom, z, EndZ(), FDark3D);
                else canvas->Pyramid(true, box.Left, box.Bottom, box.Right, box.Top, z, EndZ(), FDark3D);
                return;
            }
            break;
        case psCross:
            // Lines run one pixel past the box: with x = 10 and h = 4 from 6 to 15.
            line(box.Left, y, box.Right + 1, y);
            line(x, box.Top, x, box.Bottom + 1);
            return;
        case psDiagCross:
            line(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
            // This diagonal rises, so one pixel further means Top - 1: with centre (10, 10) and
            // sizes of 4 it goes from (6, 14) to (15, 5).
            line(box.Left, box.Bottom, box.Right + 1, box.Top - 1);
            return;
        case psStar:
            line(box.Left, y, box.Right + 1, y);
            line(x, box.Top, x, box.Bottom + 1);
            line(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
            line(box.Left, box.Bottom, box.Right + 1, box.Top - 1);
            return;
        default: break;
    }
    const auto poly = PointerPolygon(style, x, y, h, v);
    if (poly.empty()) return;
    if (is3D) canvas->PolygonWithZ(poly.data(), static_cast<int>(poly.size()) - 1, z);
    else canvas->Polygon(poly);
}

// Fills over the shape already drawn. The diamond and hexagon are filled along their outline, the
// triangles over their bounding rectangle and the remaining styles over the whole box.
void TSeriesPointer::DrawGradient(TCanvas3D* canvas, bool is3D, int x, int y, int h, int v, TColor colour,
                                  TSeriesPointerStyle style) {
    // The legend's own symbols keep the gradient's end colour.
    auto* panel = dynamic_cast<TCustomAxisPanel*>(GetParent());
    // Changes the gradient object itself, so the end colour of the last point drawn stays in it.
    if (!panel || !panel->DrawingLegend) FGradient->SetEndColor(colour);
    const int z = is3D ? StartZ() : 0;
    auto rectFill = [&](const TRect& r) {
        if (is3D) {
            // The corners go round the rectangle in order; the gradient receives them unprojected
            // together with the depth.
            TPoint plane[4] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
            FGradient->Draw(canvas, plane, z);
        } else {
            FGradient->Draw(canvas, r, 0);
        }
    };
    const auto poly = PointerPolygon(style, x, y, h, v);
    if ((style == psDiamond || style == psHexagon) && !poly.empty()) {
        // The copy serves the flat case as it is; in 3-D it is replaced by the projected points,
        // while poly remains the source.
        std::vector<TPoint> pts = poly;
        if (is3D) canvas->Calc3DPoints(poly.data(), static_cast<int>(poly.size()) - 1, pts, z);
        canvas->PolygonGradient(pts.data(), static_cast<int>(pts.size()) - 1, FGradient.get());
    } else if (!poly.empty()) {
        rectFill(PolygonBounds(poly.data(), static_cast<int>(poly.size()) - 1));
    } else {
        rectFill(TRect{x - h, y - v, x + h, y + v});
    }
}

void TSeriesPointer::DeclareProperties(TPropertyTable<TSeriesPointer>& t) {
    using P = TSeriesPointer;
    t.Publish("Brush");
    t.Bool("Dark3D", &P::FDark3D, true);
    t.Bool("Draw3D", &P::FDraw3D, true);
    t.Object("Gradient", &P::FGradient);
    // The setter puts assigned values through the size check. DefaultIn names a member that holds
    // the default for this object, so a series type can preset another size without having it
    // stored.
    t.Int("HorizSize", &P::FHorizSize, 4).Setter(&P::SetHorizSize).DefaultIn(&P::DefaultSize);
    t.Bool("InflateMargins", &P::FInflateMargins, true);
    t.Publish("Pen");
    t.Object("Shadow", &P::FShadow);
    t.Enum("Style", &P::FStyle, TSeriesPointerStyleInfo, psRectangle).DefaultIn(&P::DefaultStyle);
    // Going through the setter keeps the value within 0 to 100.
    t.Int("Transparency", &P::FTransparency, 0).Setter(&P::SetTransparency);
    t.Int("VertSize", &P::FVertSize, 4).Setter(&P::SetVertSize).DefaultIn(&P::DefaultSize);
    // Each series type says whether its pointer shows by default.
    t.Publish("Visible").DefaultIn(&P::FDefaultVisible);
}
