// The nearest point tool: the search, the mark and the mouse.
#include "Sources/TeeTools.h"

#include "Sources/Teeproco.h"
#include "Sources/VezUdivo.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

// Follows the mouse over a chart and marks the point of its series that lies closest on screen,
// with an optional line from the mouse to it. A mouse move stores the point and the mouse
// position, and PaintHint draws from these two. With FullRepaint the chart is redrawn and the mark
// is added after drawing; without it the mark is drawn in a mode where a second drawing erases the
// first. That works only if Point and Mouse are unchanged between the two drawings.
TNearestTool::TNearestTool(TComponent* owner) : TTeeCustomToolSeries(owner), FLinePen(CreateChartPen()) {
    TChartPen* pen = GetPen();
    pen->SetStyle(psDot);
    pen->SetColor(clWhite);
    // Comes after the style and colour, because the pen is taken as default in the state it has
    // here.
    pen->KeepAsDefaults();
    GetBrush()->SetStyle(bsClear);
    GetBrush()->KeepAsDefaults();
}

TNearestTool::~TNearestTool() = default;

void TNearestTool::DeclareProperties(TPropertyTable<TNearestTool>& t) {
    using N = TNearestTool;
    t.Publish("Active");
    t.Publish("Brush");
    t.Bool("DrawLine", &N::GetDrawLine, &N::SetDrawLine, true);
    t.Bool("FullRepaint", &N::FFullRepaint, true).Setter(&N::SetFullRepaint);
    t.Object("LinePen", &N::FLinePen);
    t.Publish("Pen");
    t.Publish("Series");
    t.Int("Size", &N::FSize, 20);
    t.Enum("Style", &N::FStyle, TNearestToolStyleInfo, hsCircle);
    t.Event("OnChange");
    t.Publish("ShowInEditor");
}

String TNearestTool::Description() { return TeeMsg_NearestTool; }

String TNearestTool::LongDescription() { return TeeMsg_NearestToolDesc; }

int TNearestTool::GetNearestPoint(TChartSeries* series, int x, int y, bool includeNulls) {
    if (!series) return -1;
    // A point the series itself reports as hit wins at once, without measuring distances;
    // includeNulls plays no part in it.
    if (const int own = series->Clicked(x, y); own != -1) return own;
    int first = 0, last = 0;
    TCustomAxisPanel* chart = series->ParentChart();
    if (!chart || !TeeToolSearchRange(series, first, last)) return -1;
    const TChartValueList* zs = series->HasZValues() ? series->GetYValueList("Z") : nullptr;
    TChartAxis* depth = chart->DepthAxis();
    TCanvas3D* canvas = chart->Canvas();
    // This is also the reach of the search: a point 10000 pixels away or more is not found, and
    // the result stays -1.
    int best = 10000, result = -1;
    for (int i = first; i <= last; ++i) {
        if (!includeNulls && series->IsNull(i)) continue;
        int px = 0, py = 0;
        series->CalcSelectionPos(i, px, py);
        if (zs) {
            // A point with a Z value is measured where it appears after projection. The others
            // count only when they lie inside the chart rectangle.
            const TPoint p = canvas->Calculate3DPosition(px, py, depth->CalcPosValue(zs->GetValue(i)));
            px = p.X;
            py = p.Y;
        } else if (!PointInRect(chart->ChartRect, px, py)) {
            continue;
        }
        // Widened to double before subtracting, so that extreme pixel values cannot overflow an
        // int.
        const double dx = double(x) - px, dy = double(y) - py;
        // At or beyond best before rounding it stays there after: no root needed.
        if (!(dx * dx + dy * dy < double(best) * best)) continue;
        const int d = RoundNearest(TeeDistance(dx, dy));
        // Distances are compared as whole pixels and the earlier point keeps a tie. With best at
        // 5, a distance of 4.8 passes the test above but rounds to 5 and changes nothing; 4.4
        // rounds to 4 and wins.
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int TNearestTool::ZAxisCalc(double value) const {
    TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->DepthAxis()->CalcPosValue(value) : 0;
}

void TNearestTool::PaintHint() {
    TChartSeries* series = GetSeries();
    TCustomAxisPanel* chart = ParentChart();
    // Point is kept between events, so it may lie beyond the end once points have been removed
    // from the series.
    if (!series || !chart || !series->GetActive() || Point == -1 || Point >= series->Count()) return;
    TCanvas3D* canvas = chart->Canvas();
    const bool xorMode = !FFullRepaint;
    // Without a repaint to clear it, the mark is drawn so that drawing it again erases it,
    // showing the pen's colour over the background.
    TPenModeScope notXor;
    if (xorMode) {
        canvas->AssignVisiblePenColor(GetPen(), TeeToolXorPenColor(GetPen()->GetColor(), TeeToolBackColor(chart), pmNotXor));
        notXor.Begin(canvas, pmNotXor, true);
    } else {
        canvas->AssignVisiblePen(GetPen());
    }

    int x = 0, y = 0;
    series->CalcSelectionPos(Point, x, y);
    const TChartValueList* zs = series->HasZValues() ? series->GetYValueList("Z") : nullptr;
    // A series without Z values is marked at its own front depth in the chart.
    const int z = zs ? ZAxisCalc(zs->GetValue(Point)) : series->StartZ;
    if (FStyle == hsSeries) {
        DrawPointAgain(series);
    } else if (FStyle != hsNone) {
        canvas->AssignBrush(GetBrush(), clBlack);
        canvas->SetBackMode(cbmTransparent);
        DrawShape(canvas, x, y, z);
    }
    if (FLinePen->GetVisible()) {
        canvas->AssignVisiblePen(FLinePen.get());
        // The line has a pen of its own, so the erasing mode is set again after that pen is
        // assigned.
        if (xorMode) canvas->Pen()->SetMode(pmNotXor);
        canvas->MoveTo(Mouse.X, Mouse.Y);
        if (chart->GetView3D()) canvas->LineTo3D(x, y, z);
        else canvas->LineTo(x, y);
    }
}

void TNearestTool::DrawShape(TCanvas3D* canvas, int x, int y, int z) {
    const bool is3D = ParentChart()->GetView3D();
    const int s = FSize;
    // Size is the distance from the centre to the edge: 20 at 100, 100 gives a box from 80 to 120,
    // 40 pixels wide.
    const TRect box{SubSat(x, s), SubSat(y, s), AddSat(x, s), AddSat(y, s)};
    switch (FStyle) {
    case hsCircle:
        if (is3D) canvas->EllipseWithZ(box, z);
        else canvas->Ellipse(box);
        break;
    case hsRectangle:
        if (is3D) canvas->RectangleWithZ(box, z);
        else canvas->Rectangle(box);
        break;
    case hsDiamond: {
        const TPoint p[4] = {{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}};
        canvas->PolygonWithZ(p, 3, z);
        break;
    }
    case hsNone:
    case hsSeries: break;
    }
}

void TNearestTool::DrawPointAgain(TChartSeries* series) {
    TChartPen* seriesPen = series->GetPen();
    // The series' pen is borrowed to draw the point in the mark's pen, and this copy holds its
    // settings meanwhile. The guards below unwind in reverse: the pen is restored first, while
    // repainting is still off, and the copy outlives both.
    TChartPen saved;
    saved.Assign(seriesPen);
    // Lending the pen must not ask for the repaint its change normally does (the mark may be
    // drawn by a repaint).
    TCustomAxisPanel* chart = ParentChart();
    const TAutoRepaintOff quiet(chart);
    const TScopeExit restore([seriesPen, &saved] { seriesPen->Assign(&saved); });
    seriesPen->Assign(GetPen());
    series->DrawValue(Point);
}

void TNearestTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolSeries::ChartMouseEvent(event, button, shift, x, y);
    if (event != cmeMove || !GetSeries()) return;
    // This first call erases the old mark, so it has to run before Point and Mouse change; the
    // second one draws the new mark.
    if (!FFullRepaint) PaintHint();
    Point = GetNearestPoint(GetSeries(), x, y);
    Mouse = TPoint{x, y};
    if (!FFullRepaint) PaintHint();
    // Runs on each move over the chart with a series set, also when the nearest point is still the
    // same or is -1.
    if (OnChange) OnChange(this);
    if (FFullRepaint) Repaint();
}

void TNearestTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    if (event == cteAfterDraw) {
        PaintHint();
    } else if (event == cteMouseLeave) {
        // The mark is erased while Point still names it; once Point is -1, PaintHint returns
        // without drawing.
        if (!FFullRepaint) PaintHint();
        Point = -1;
        if (FFullRepaint) Repaint();
    }
}
