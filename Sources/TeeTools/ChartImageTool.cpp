// The image tool.
#include "Sources/TeeTools/ChartImageTool.h"

#include "Sources/Teeproco.h"

// Stretches a picture over a rectangle worked out in axis values and draws it just before the
// series. ChartEvent takes the filtered graphic, asks PictureRect for the area, clips to the chart
// where that is possible, and then draws the picture and an optional frame. The rectangle is
// computed afresh at each paint, which is how the picture keeps up with a changed axis range.
TChartImageTool::TChartImageTool(TComponent* owner)
    : TTeeCustomToolSeries(owner), FPicture(std::make_unique<TTeePicture>()) {
    FPicture->OnChange = [this](TObject* sender) { CanvasChanged(sender); };
    GetPen()->SetVisible(false);
    // Comes after the pen is hidden, so that the hidden state is what counts as its default.
    GetPen()->KeepAsDefaults();
}

void TChartImageTool::DeclareProperties(TPropertyTable<TChartImageTool>& t) {
    using I = TChartImageTool;
    t.Publish("Active");
    t.Publish("Pen");
    t.Object("Picture", &I::FPicture);
    t.Publish("Series");
    t.Publish("ShowInEditor");
}

String TChartImageTool::Description() { return TeeMsg_ImageTool; }

String TChartImageTool::LongDescription() { return TeeMsg_ImageToolDesc; }

void TChartImageTool::SetSeries(TChartSeries* series) {
    TTeeCustomToolSeries::SetSeries(series);
    Repaint();
}

TRect TChartImageTool::PictureRect() const {
    // Pixels grow downwards, so the maximum Y value gives the top and the minimum the bottom. The
    // series' own extent comes first; the axis ranges serve when there is no series.
    if (TChartSeries* s = GetSeries())
        return {s->CalcXPosValue(s->MinXValue()), s->CalcYPosValue(s->MaxYValue()), s->CalcXPosValue(s->MaxXValue()),
                s->CalcYPosValue(s->MinYValue())};
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v) return {};
    return {h->CalcXPosValue(h->Minimum()), v->CalcYPosValue(v->Maximum()), h->CalcXPosValue(h->Maximum()),
            v->CalcYPosValue(v->Minimum())};
}

void TChartImageTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomToolSeries::ChartEvent(event);
    TCustomAxisPanel* chart = ParentChart();
    if (event != cteBeforeDrawSeries || !chart) return;
    TGraphic* graphic = FPicture->Filtered();
    if (!graphic) return;
    const TRect r = PictureRect();
    TCanvas3D* canvas = chart->Canvas();
    // Declared outside the if so that it lives until the method ends and covers both the picture
    // and the frame. A zoomed axis can push the rectangle well beyond ChartRect.
    TClipScope clip;
    if (chart->CanClip()) {
        canvas->ClipCube(chart->ChartRect, 0, chart->Width3D);
        clip.Hold(canvas);
    }
    const bool is3D = chart->GetView3D();
    // In a 3D view that is not orthogonal the picture is stretched onto the plane at the back
    // depth. Otherwise the rectangle is projected first and filled flat.
    if (is3D && !chart->GetView3DOptions()->GetOrthogonal()) canvas->StretchDraw(r, graphic, chart->Width3D, cpZ);
    else canvas->StretchDraw(canvas->CalcRect3D(r, chart->Width3D), graphic);
    if (GetPen()->GetVisible()) {
        canvas->AssignVisiblePen(GetPen());
        // A filled rectangle would cover the picture just drawn.
        canvas->Brush()->SetStyle(bsClear);
        if (is3D) canvas->RectangleWithZ(r, chart->Width3D);
        else canvas->Rectangle(r);
    }
}
