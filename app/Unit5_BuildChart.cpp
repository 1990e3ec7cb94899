// The 3-D chart of |psi|^2: its look, the surface series and the rotate tool.
#include "Sources/Chart.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeTools.h"
#include "app/Unit5.h"
#include "platform/rtl/Rounding.h"

namespace {
// The view's zoom in the designed window (1032 x 948), whose plot rectangle is 562 x 612
// pixels: there it keeps the whole surface, its axes and labels inside the chart.
constexpr double kDesignedZoom = 80;
constexpr double kDesignedPlotRatio = 562.0 / 612.0;

// Turned as it is, the surface's floor rises towards the back by most of the plot's width, so
// its picture grows taller with that width while the room above and below grows only with the
// height. A plot wider for its height than the designed one zooms out by as much. Its axis
// labels then keep their own size rather than shrink with the zoom out of legibility, and
// stand further apart along the axes, which the zoom draws shorter.
void FitZoomToPlot(TChart* chart) {
    const double w = chart->ChartRect.Width(), h = chart->ChartRect.Height();
    const double ratio = w > 0 && h > 0 ? w / h : 0;
    const bool wider = ratio > kDesignedPlotRatio;
    const double zoom = wider ? kDesignedZoom * kDesignedPlotRatio / ratio : kDesignedZoom;
    TView3DOptions* view = chart->GetView3DOptions();
    view->SetZoom(zoom);
    view->SetZoomText(!wider);
    // The axes' own 10 % between labels, as it would look at full zoom.
    const int separation = wider ? RoundNearest((110.0 / zoom - 1) * 100) : 10;
    chart->BottomAxis()->SetLabelsSeparation(separation);
    chart->DepthAxis()->SetLabelsSeparation(separation);
}

void SetUpChart(TChart* chart) {
    chart->SetColor(clWhite);
    chart->SetView3DWalls(false);
    TChartLegend* legend = chart->GetLegend();
    legend->SetTransparent(true);
    legend->GetPen()->SetVisible(false);
    chart->GetGradient()->SetVisible(true);
    TChartTitle* title = chart->GetTitle();
    for (int i = 0; i < 3; ++i) title->GetText()->Add("Waiting...");
    title->SetVisible(false);
    chart->LeftAxis()->SetVisible(false);
    chart->RightAxis()->SetVisible(false);
    chart->TopAxis()->SetVisible(false);
    chart->BottomAxis()->GetTitle()->SetCaption("X");
    chart->DepthAxis()->SetVisible(true);
    chart->DepthAxis()->GetTitle()->SetCaption("Z");
    chart->Set3DPercent(100);
    TView3DOptions* view = chart->GetView3DOptions();
    view->SetElevation(304);
    view->SetRotation(334);
    view->SetZoom(kDesignedZoom);
    view->SetOrthogonal(false);
    chart->SetColorPaletteIndex(5);
    chart->SetMarginTop(5);
    chart->SetMarginBottom(25);
    chart->PrintMargins = TRect{15, 8, 15, 8};
}

void SetUpSurface(TSurfaceSeries* s) {
    s->Marks()->SetVisible(false);
    s->SetPaletteStyle(psCustom);
    s->SetPaletteSteps(50);
    // The legend's levels are made from the surface shown at its next paint.
    s->ClearPalette();
    s->SetStartColor(clMaroon);
    s->SetMidColor(clRed);
    s->SetEndColor(clLime);
    s->GetPen()->SetColor(clSilver);
    s->GetSideBrush()->SetColor(clWhite);
    s->GetSideBrush()->SetStyle(bsClear);
    const char* names[] = {"X", "Y", "Z"};
    TChartValueList* lists[] = {s->XValues(), s->YValues(), s->ZValues()};
    for (int i = 0; i < 3; ++i) {
        lists[i]->SetName(names[i]);
        lists[i]->SetOrder(loNone);
    }
    s->SetNumXValues(26);
    s->SetNumZValues(26);
}
}  // namespace

void TForm5::BuildChart() {
    Chart1 = new TChart(this);
    Chart1->SetParent(this);
    Chart1->SetAlign(alClient);
    SetUpChart(Chart1);
    // Set inside the drawing pass, which drops the repaint a new zoom asks for.
    Chart1->OnBeforeProjection = [chart = Chart1](TObject*) { FitZoomToPlot(chart); };

    Series1 = new TSurfaceSeries(this);
    Series1->SetParentChart(Chart1);
    SetUpSurface(Series1);

    ChartTool1 = new TRotateTool(this);
    ChartTool1->SetParentChart(Chart1);
}
