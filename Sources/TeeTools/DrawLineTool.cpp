// The draw line tool: properties, the mapping between axis values and the screen, hit tests and
// drawing.
#include "Sources/TeeTools/CursorTool.h"
#include "Sources/TeeTools/DrawLineTool.h"

#include "Sources/Teeproco.h"

// Keeps a list of figures in axis values, finds the one under a point and paints them all over the
// finished chart. AxisPoint turns values into pixels for drawing, and ScreenPoint turns mouse
// pixels back into values. Painting runs from ChartEvent through DrawClipped, which sets the clip
// region, to RedrawLine, which sets up the pen, and DrawLine, which issues the canvas calls.
// FSelected points into the list without owning the line, so it has to be cleared whenever that
// line goes. FStartPoint and FEndPoint hold the unfinished figure in pixels until it becomes a
// line.
TDrawLineTool::TDrawLineTool(TComponent* owner) : TTeeCustomToolSeries(owner), FLines(new TDrawLines(this)) {}

TDrawLineTool::~TDrawLineTool() {
    FSelected = nullptr;
    // The lines are freed here in the body, while the tool's other members still exist, since a
    // dying line reaches back to the tool to drop itself as the selection.
    FLines.reset();
}

void TDrawLineTool::DeclareProperties(TPropertyTable<TDrawLineTool>& t) {
    using T = TDrawLineTool;
    t.Publish("Active");
    t.Enum("Button", &T::FButton, TeeMouseButtonInfo, mbLeft);
    t.Int("ClickTolerance", &T::FClickTolerance, 0);
    t.Bool("EnableDraw", &T::FEnableDraw, true);
    t.Bool("EnableSelect", &T::FEnableSelect, true).Setter(&T::SetEnableSelect);
    t.Object("Lines", &T::FLines);
    t.Publish("Pen");
    t.Bool("SelectNewLines", &T::FSelectNewLines, true);
    t.Publish("Series");
    t.Publish("ShowInEditor");
    t.Enum("Style", &T::FStyle, TDrawLineStyleInfo, dlLine);
    t.Event("OnDraggedLine");
    t.Event("OnDragLine");
    t.Event("OnNewLine");
    t.Event("OnSelect");
    t.Event("OnSelecting");
}

String TDrawLineTool::Description() { return TeeMsg_DrawLineTool; }

String TDrawLineTool::LongDescription() { return TeeMsg_DrawLineDesc; }

void TDrawLineTool::SetEnableSelect(bool v) {
    if (v == FEnableSelect) return;
    FEnableSelect = v;
    if (!v) {
        FSelected = nullptr;
        // A handle left set would make the next mouse move carry on a drag that no longer has a
        // line.
        FHandle = chNone;
    }
    Repaint();
}

void TDrawLineTool::SetSelected(TDrawLine* line) {
    if (line == FSelected) return;
    FSelected = line;
    // A drag in progress belongs to the line it started on.
    FHandle = chNone;
    Repaint();
}

void TDrawLineTool::DeleteSelected() {
    if (!FSelected) return;
    FDrawing = false;
    FHandle = chNone;
    // The field is cleared before Free, so nothing that runs during the destruction finds the
    // dying line as the selection.
    TDrawLine* line = FSelected;
    FSelected = nullptr;
    line->Free();
    Repaint();
}

// --- axis values and the screen ---------------------------------------------------------------

TPoint TDrawLineTool::AxisPoint(const TFloatPoint& p) const {
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v) return {};
    // Pixels are whole numbers, so a value that falls between two of them does not come back
    // exactly through ScreenPoint. Code that must keep a value should not send it through both.
    return {h->CalcPosValue(p.X), v->CalcPosValue(p.Y)};
}

TFloatPoint TDrawLineTool::ScreenPoint(const TPoint& p) const {
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v) return {};
    return {h->CalcPosPoint(p.X), v->CalcPosPoint(p.Y)};
}

// --- hit tests ----------------------------------------------------------------------------------

TDrawLine* TDrawLineTool::InternalClicked(int x, int y, TDrawLineHandle handle, int tolerance) const {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return nullptr;
    // Rewrites the local x and y for a 3-D view; the caller's coordinates stay as they were.
    chart->Canvas()->Calculate2DPosition(x, y, 0);
    // Where figures overlap, the selected one wins even if another lies above it. The rest are
    // tried from index 0, so the earliest drawn comes next.
    if (FSelected && FSelected->Clicked(x, y, handle, tolerance)) return FSelected;
    for (int i = 0; i < FLines->Count(); ++i)
        if (TDrawLine* line = FLines->Get(i); line->Clicked(x, y, handle, tolerance)) return line;
    return nullptr;
}

TDrawLine* TDrawLineTool::Clicked(int x, int y, int tolerance) const {
    // Each pass covers all lines before the next begins, so any line's figure beats any handle. A
    // point in the handle square of one line but off its figure, and on the figure of a second
    // line, gives the second.
    for (TDrawLineHandle handle : {chNone, chStart, chEnd})
        if (TDrawLine* line = InternalClicked(x, y, handle, tolerance)) return line;
    return nullptr;
}

// The start is tried first, so on a figure so short that its two handle squares overlap, the start
// is grabbed.
TDrawLineHandle TDrawLineTool::SelectedHandleAt(int x, int y) const {
    // Another line's handle at the same place is no handle of the selection.
    for (TDrawLineHandle handle : {chStart, chEnd})
        if (FSelected && InternalClicked(x, y, handle) == FSelected) return handle;
    return chNone;
}

// --- drawing ------------------------------------------------------------------------------------

bool TDrawLineTool::Smoothing() const {
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->Canvas()->AntiAliasing();
}

void TDrawLineTool::DrawLine(const TPoint& from, const TPoint& to, TDrawLineStyle style) const {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->GetView3D();
    const auto segment = [canvas, is3D](int x0, int y0, int x1, int y1) {
        if (is3D) {
            canvas->MoveTo3D(x0, y0, 0);
            canvas->LineTo3D(x1, y1, 0);
        } else {
            canvas->Line(x0, y0, x1, y1);
        }
    };
    const TRect box = TeeRect(from.X, from.Y, to.X, to.Y);
    switch (style) {
    case dlLine: segment(from.X, from.Y, to.X, to.Y); break;
    // From (10, 20) to (50, 60) this draws two lines across x 10 to 50, one at y 20 and one at y
    // 60; dlVertParallel draws them down y 20 to 60, at x 10 and x 50.
    case dlHorizParallel:
        segment(from.X, from.Y, to.X, from.Y);
        segment(from.X, to.Y, to.X, to.Y);
        break;
    case dlVertParallel:
        segment(from.X, from.Y, from.X, to.Y);
        segment(to.X, from.Y, to.X, to.Y);
        break;
    case dlRectangle:
        if (is3D) canvas->RectangleWithZ(box, 0);
        else canvas->Rectangle(box);
        break;
    case dlEllipse:
        if (is3D) canvas->EllipseWithZ(box.Left, box.Top, box.Right, box.Bottom, 0);
        else canvas->Ellipse(box);
        break;
    }
}

void TDrawLineTool::RedrawLine(TDrawLine* line) const {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    TChartPen* pen = line ? line->DrawingPen() : GetPen();
    // Without a fill, rectangles and ellipses are outlines and the chart stays visible inside
    // them.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    // Copy mode again afterwards, also where the line's own pen brings another mode.
    const TPenModeScope mode(canvas, pmCopy);
    if (Smoothing()) {
        canvas->AssignVisiblePen(pen);
    } else {
        // The colour is converted for the mode set on the next line; the pen's plain colour would
        // show as a different one over the chart's background.
        canvas->AssignVisiblePenColor(pen, TeeToolXorPenColor(pen->GetColor(), chart->GetBackColor(), pmNotXor));
        canvas->Pen()->SetMode(pmNotXor);
    }
    // A stored line is converted from axis values at each call, so it follows the axes; the
    // unfinished figure is already in pixels and takes the tool's own style.
    if (line) DrawLine(AxisPoint(line->StartPos()), AxisPoint(line->EndPos()), line->GetStyle());
    else DrawLine(FStartPoint, FEndPoint, FStyle);
}

void TDrawLineTool::ClipDrawingRegion() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TRect r = chart->ChartRect;
    if (GetSeries()) {
        const TChartAxis* h = GetHorizAxis();
        const TChartAxis* v = GetVertAxis();
        r = TeeRect(h->StartPixel, v->StartPixel, h->EndPixel, v->EndPixel);
    }
    if (chart->CanClip()) chart->Canvas()->ClipCube(r, 0, chart->Width3D);
}

void TDrawLineTool::DrawClipped(const std::function<void()>& draw) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    // This call is virtual, so an override changes the clipping of paints and of mouse feedback
    // alike.
    ClipDrawingRegion();
    TClipScope clip(canvas);
    draw();
    clip.End();
}

void TDrawLineTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    if (event != cteAfterDraw || !ParentChart()) return;
    ParentChart()->Canvas()->SetBackMode(cbmTransparent);
    DrawClipped([this] {
        for (int i = 0; i < FLines->Count(); ++i) RedrawLine(FLines->Get(i));
        if (FSelected) FSelected->DrawHandles();
        // The unfinished figure is not in FLines yet. A repaint in the middle of drawing has to
        // put it back, or the next mouse move, which draws it again to erase it, would leave a
        // stray copy instead.
        if (FDrawing) RedrawLine(nullptr);
    });
}
