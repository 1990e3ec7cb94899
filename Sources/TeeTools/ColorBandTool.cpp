// The colour band tool: properties, edges, bounds, painting and mouse.
#include <algorithm>
#include <utility>

#include "Sources/TeeTools/ColorBandTool.h"
#include "Sources/TeeTools/ColorLineTool.h"

#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

// Paints a band between two values of an axis and lets its edges be dragged. The edges are two
// line tools the band owns. SetLines pushes the band's values to them, and TakeLineValues brings
// dragged values back. BoundsRect turns the values into pixels for both PaintBand and Clicked, so
// the band is hit where it is painted. SetAxis and SetParentChart have to pass axis and chart on,
// because the edges get their paint and mouse calls from the band.
TColorBandTool::TColorBandTool(TComponent* owner)
    : TTeeCustomToolAxis(owner),
      FGradient(std::make_unique<TTeeGradient>([this](TObject* s) { CanvasChanged(s); })) {
    // Both edges exist from here on, and the other methods use them without a null check.
    FStartLine.reset(NewColorLine());
    FEndLine.reset(NewColorLine());
}

TColorBandTool::~TColorBandTool() = default;

TColorLineTool* TColorBandTool::NewColorLine() {
    // Created without an owner component: the caller's smart pointer owns it. The callbacks below
    // capture this, which holds because the edges live inside the band.
    auto* line = new TColorLineTool(nullptr);
    line->SetActive(false);
    // With drag repaint on, DragLine takes over the value at each step rather than at the end of
    // the drag.
    line->SetDragRepaint(true);
    line->OnDragLine = [this](TColorLineTool* l) { DragLine(l); };
    line->OwnerEndDragLine = [this](TColorLineTool* l) { EndDragLine(l); };
    line->GetPen()->OnChange = [this](TObject* s) { CanvasChanged(s); };
    return line;
}

void TColorBandTool::DeclareProperties(TPropertyTable<TColorBandTool>& t) {
    using T = TColorBandTool;
    t.Publish("Active");
    t.Publish("Brush");
    t.Color("Color", &T::FColor, clWhite);
    t.NamedInt("Cursor", "TCursor", &T::FCursor, crDefault).Setter(&T::SetCursor);
    t.Bool("DrawBehind", &T::FDrawBehind, true);
    t.Bool("DrawBehindAxes", &T::FDrawBehindAxes, false);
    t.Object("EndLinePen", &T::GetEndLinePen, &T::SetEndLinePen);
    t.Float("EndValue", &T::FEndValue, 0.0).Setter(&T::SetEndValue);
    t.Object("Gradient", &T::FGradient);
    t.Publish("Pen");
    t.ObjectOnDemand("Picture", &T::FPicture, &T::GetPicture);
    // The edge tools' Active, copied with them.
    t.Bool("ResizeEnd", &T::GetResizeEnd, &T::SetResizeEnd, false);
    t.Bool("ResizeStart", &T::GetResizeStart, &T::SetResizeStart, false);
    t.Object("StartLinePen", &T::GetStartLinePen, &T::SetStartLinePen);
    t.Float("StartValue", &T::FStartValue, 0.0).Setter(&T::SetStartValue);
    t.Int("Transparency", &T::FTransparency, 0).Setter(&T::SetTransparency);
    t.Event("OnClick");
    t.Event("OnResized");
    t.Publish("ShowInEditor");
}

String TColorBandTool::Description() { return TeeMsg_ColorBandTool; }

String TColorBandTool::LongDescription() { return TeeMsg_ColorBandDesc; }

void TColorBandTool::Assign(TPersistent* source) {
    TTeeCustomToolAxis::Assign(source);
    auto* other = dynamic_cast<TColorBandTool*>(source);
    if (!other) return;
    // The edges have the band's axis already (SetAxis above), so copying keeps them out of its tools.
    FEndLine->Assign(other->FEndLine.get());
    FStartLine->Assign(other->FStartLine.get());
    // The copied edges carry the source's line values; this puts them back at the band's own
    // values.
    SetLines();
}

void TColorBandTool::Loaded() {
    TTeeCustomToolAxis::Loaded();
    SetLines();
}

// --- properties ---------------------------------------------------------------------------------

void TColorBandTool::SetStartValue(double v) {
    SetProperty(FStartValue, v);
    SetLines();
}

void TColorBandTool::SetEndValue(double v) {
    SetProperty(FEndValue, v);
    SetLines();
}

// Out-of-range input is pulled in rather than refused: -5 becomes 0 and 150 becomes 100.
void TColorBandTool::SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

void TColorBandTool::SetResizeStart(bool v) {
    // The edge's Active is the only store of this setting. An inactive edge is neither drawn nor
    // given mouse events by the band.
    FStartLine->SetActive(v);
    Repaint();
}

void TColorBandTool::SetResizeEnd(bool v) {
    FEndLine->SetActive(v);
    Repaint();
}

TTeePicture* TColorBandTool::GetPicture() {
    // Created at the first request, so merely reading the property leaves an empty picture behind.
    // PaintBand therefore tests for empty as well as for null.
    if (!FPicture) {
        FPicture = std::make_unique<TTeePicture>();
        FPicture->OnChange = [this](TObject*) { Repaint(); };
    }
    return FPicture.get();
}

void TColorBandTool::SetPicture(TTeePicture* v) { SetOnDemand(FPicture, v, [this] { return GetPicture(); }); }

// --- edges --------------------------------------------------------------------------------------

void TColorBandTool::SetLines() {
    FEndLine->SetValue(FEndValue);
    FStartLine->SetValue(FStartValue);
}

void TColorBandTool::AttachLines() {
    for (TColorLineTool* line : {FStartLine.get(), FEndLine.get()}) {
        line->SetAxis(GetAxis());
        // The order counts: the edge is taken off any chart after SetAxis, and only then given the
        // band's chart through SetParent.
        line->SetParentChart(nullptr);
        line->SetParent(ParentChart());
    }
}

void TColorBandTool::SetAxis(TChartAxis* axis) {
    TTeeCustomToolAxis::SetAxis(axis);
    AttachLines();
}

void TColorBandTool::SetParentChart(TCustomAxisPanel* chart) {
    TTeeCustomToolAxis::SetParentChart(chart);
    FStartLine->SetParent(chart);
    FEndLine->SetParent(chart);
}

void TColorBandTool::TakeLineValues() {
    // Both read first: each setter puts both edges back at the band's values.
    const double start = FStartLine->GetValue(), end = FEndLine->GetValue();
    // Take a band of 10 to 20 whose end was dragged to 25. This call runs SetLines, which puts the
    // end edge back at 20; reading it afterwards would lose the drag.
    SetStartValue(start);
    SetEndValue(end);
}

void TColorBandTool::DragLine(TColorLineTool* line) {
    if (line->GetDragRepaint()) TakeLineValues();
}

void TColorBandTool::EndDragLine(TColorLineTool* line) {
    // With drag repaint on, the values were taken during the drag already. OnResized comes once,
    // at the end, in both modes.
    if (!line->GetDragRepaint()) TakeLineValues();
    if (OnResized) OnResized(this);
}

// --- bounds -------------------------------------------------------------------------------------

TRect TColorBandTool::BoundsRect() const {
    const TChartAxis* axis = GetAxis();
    const TCustomAxisPanel* chart = ParentChart();
    if (!axis || !chart) return {0, 0, 0, 0};
    double lo = FStartValue, hi = FEndValue;
    if (axis->GetInverted()) {
        // From here lo is the value nearer the low end of the axis line as drawn. On an inverted
        // axis that is the larger one, so a band of 10 to 20 gets lo 20 and hi 10, and the range
        // test below is mirrored to match.
        if (lo < hi) std::swap(lo, hi);
        if (hi > axis->GetMaximum() || lo < axis->GetMinimum()) return {0, 0, 0, 0};
    } else {
        if (lo > hi) std::swap(lo, hi);
        if (lo > axis->GetMaximum() || hi < axis->GetMinimum()) return {0, 0, 0, 0};
    }
    // Across the axis the band fills the chart rectangle; the branches replace the sides along it.
    TRect r = chart->ChartRect;
    const bool pen = GetPen()->GetVisible();
    if (axis->GetHorizontal()) {
        // Cuts the band to the axis line: with an axis from 50 to 400 and edges at pixels 20 and
        // 200, it runs from 50 to 200.
        r.Left = std::max(axis->StartPixel, axis->CalcPosValue(lo));
        r.Right = std::min(axis->EndPixel, axis->CalcPosValue(hi));
        if (pen) r.Right = AddSat(r.Right, 1);
    } else {
        // Vertical pixels grow downwards, so hi gives the top and lo the bottom.
        r.Top = std::max(axis->StartPixel, axis->CalcPosValue(hi));
        r.Bottom = std::min(axis->EndPixel, axis->CalcPosValue(lo));
        // With left 50, right 400 and bottom 300, a visible pen gives 51, 400 and 301, and no pen
        // gives 51, 401 and 302.
        r.Left = AddSat(r.Left, 1);
        r.Bottom = AddSat(r.Bottom, pen ? 1 : 2);
        if (!pen) r.Right = AddSat(r.Right, 1);
    }
    return r;
}

int TColorBandTool::ZPosition() const {
    const TCustomAxisPanel* chart = ParentChart();
    return FDrawBehind && chart ? chart->Width3D : 0;
}

bool TColorBandTool::Clicked(int x, int y) const {
    TCustomAxisPanel* chart = ParentChart();
    const TRect r = BoundsRect();
    // The empty rectangle of a band out of range must not catch the chart's corner.
    if (!chart || r.Right <= r.Left || r.Bottom <= r.Top) return false;
    TPoint corners[4];
    // The corners are projected at the depth the band is painted at, so a click is tested against
    // its place on screen in 3D too.
    chart->Canvas()->FourPointsFromRect(r, ZPosition(), corners);
    return PointInPolygon({x, y}, corners, 3);
}

// --- painting -----------------------------------------------------------------------------------

void TColorBandTool::PaintBand() {
    TCustomAxisPanel* chart = ParentChart();
    if (!GetAxis() || !chart) return;
    const TRect r = BoundsRect();
    // Leaves before the edges are drawn as well, so a band out of range shows none of them.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignBrush(GetBrush(), FColor);
    canvas->AssignVisiblePen(GetPen());
    const int z = ZPosition();
    const bool is3D = chart->GetView3D();
    const bool orthogonal = chart->GetView3DOptions()->GetOrthogonal();
    TBlendScope blend;
    // The blend needs the area on screen, which in 3D is the projected rectangle and not r itself.
    if (FTransparency != 0) blend.Begin(canvas, is3D ? canvas->RectFromRectZ(r, z) : r, FTransparency);
    if (FGradient->GetVisible() && orthogonal) {
        FGradient->Draw(canvas, canvas->CalcRect3D({r.Left, r.Top, r.Right - 1, r.Bottom - 1}, z));
        // The outline that follows must not cover the gradient.
        canvas->Brush()->SetStyle(bsClear);
    }
    // A picture takes the place of the rectangle, and with it of the outline.
    if (FPicture && !FPicture->Empty()) {
        if (is3D && !orthogonal) canvas->StretchDraw(r, FPicture->Filtered(), z, cpZ);
        else canvas->StretchDraw(canvas->CalcRect3D(r, z), FPicture->Filtered());
    } else if (is3D) {
        canvas->RectangleWithZ(r, z);
    } else {
        canvas->Rectangle(r);
    }
    // Ended before the edges are drawn, so the band's transparency does not apply to them.
    blend.End();
    // Each paint puts the edges where the band's values are.
    for (auto [line, value] : {std::pair{FEndLine.get(), FEndValue}, std::pair{FStartLine.get(), FStartValue}}) {
        if (!line->GetActive()) continue;
        line->SetValue(value);
        line->InternalDrawLine(FDrawBehind);
    }
}

void TColorBandTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolAxis::ChartEvent(event);
    // One phase is picked, so the band is painted once per chart drawing. DrawBehindAxes outranks
    // DrawBehind, which then still decides the depth.
    const TChartToolEvent phase = FDrawBehindAxes ? cteBeforeDrawAxes
                                  : FDrawBehind   ? cteBeforeDrawSeries
                                                  : cteAfterDraw;
    if (event == phase) PaintBand();
}

// --- mouse --------------------------------------------------------------------------------------

void TColorBandTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomToolAxis::ChartMouseEvent(event, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The start edge is asked first. If it claims the mouse, the end edge does not see the event,
    // so two edges on the same spot are not dragged together.
    if (FStartLine->GetActive()) FStartLine->ChartMouseEvent(event, button, shift, x, y);
    if (FEndLine->GetActive() && !chart->CancelMouse) FEndLine->ChartMouseEvent(event, button, shift, x, y);
    if (event == cmeDown) {
        // CancelMouse is not looked at here, so a press that an edge has claimed still counts as a
        // click when it lies inside the band.
        if (OnClick && Clicked(x, y)) OnClick(this, button, shift, x, y);
    } else if (event == cmeMove) {
        // If an edge or another tool has claimed the move, its cursor stays.
        if (FCursor == crDefault || chart->CancelMouse || !Clicked(x, y)) return;
        chart->SetCursor(FCursor);
        // While a zoom or a pan is under way the move is left unclaimed, so that it can carry on
        // across the band.
        if (!chart->GetZoom()->Active && !chart->ZoomPanning()->Active) chart->CancelMouse = true;
    }
}
