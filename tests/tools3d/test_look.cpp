// A chart with a surface, a rotate tool with inertia and a nearest-cell tool shown on the
// display for WT_TOOLS3D_LOOK seconds, to be dragged and hovered by hand or by a pointer tool;
// the window caption shows the cell under the mouse. Skipped unless the variable is set.
#include <cmath>
#include <cstdlib>

#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "ToolsTestSupport.h"

TEST(ToolsLook, ChartOnTheDisplay) {
    const char* seconds = std::getenv("WT_TOOLS3D_LOOK");
    if (!seconds) GTEST_SKIP() << "set WT_TOOLS3D_LOOK to a number of seconds to look";
    const TFormChart<TMouseChart> scene({.Form = {800, 700}});
    TForm* form = scene.Form;
    TMouseChart* chart = scene.Chart;
    chart->SetAlign(alClient);
    chart->GetView3DOptions()->SetOrthogonal(false);
    chart->GetView3DOptions()->SetElevation(320);
    chart->GetView3DOptions()->SetRotation(334);
    chart->Set3DPercent(100);
    auto* surface = new TSurfaceSeries(form);
    surface->SetParentChart(chart);
    const int n = 20;
    surface->SetNumXValues(n);
    surface->SetNumZValues(n);
    for (int x = 1; x <= n; ++x)
        for (int z = 1; z <= n; ++z) {
            const double u = (x - n / 2.0) / n;
            surface->AddXYZ(x, std::pow(std::cos(12 * u), 2) * std::exp(-4 * u * u) * (1 + double(z) / n), z);
        }
    auto* rotate = new TRotateTool(form);
    rotate->SetInertia(50);
    rotate->SetParentChart(chart);
    auto* nearest = new TSurfaceNearestTool(form);
    nearest->SetParentChart(chart);
    nearest->SetSeries(surface);
    nearest->OnSelectCell = [&](TObject*) {
        double row = 0, col = 0;
        nearest->GetRowCol(row, col);
        form->SetCaption(Format("cell %.0f, %.0f", row, col));
    };
    form->Show();
    PumpFor(std::atoi(seconds) * 1000);
}
