// The drawing pass of the axis-less panel.
#include "Sources/TeeDraw3D.h"
#include "Sources/VezUdivo.h"

namespace {

constexpr int DepthOfBox = 100;

}  // namespace

TDraw3D::TDraw3D(TComponent* owner) : TCustomTeePanelExtended(owner) {}

void TDraw3D::DeclareProperties(TPropertyTable<TDraw3D>& t) {
    t.Publish("BufferedDisplay");
    t.Publish("PrintResolution");
    t.Event("OnPaint");
}

void TDraw3D::InternalDraw(const TRect& rect) {
    const TAutoRepaintOff repaintOff(this);
    TCanvas3D* canvas = Canvas();
    // A canvas that turns the whole scene draws the background inside the projection.
    const bool fullRotation = canvas->SupportsFullRotation();
    if (!fullRotation) PanelPaint(rect);
    ReCalcWidthHeight();
    Width3D = DepthOfBox;
    canvas->Projection(DepthOfBox, ChartBounds, ChartRect);
    if (fullRotation) {
        const TSavedValue plot(ChartRect, rect);
        PanelPaint(rect);
    }
    canvas->ResetState();
    if (OnPaint) OnPaint(this, rect);
    if (GetZoom()->Active) DrawZoomRectangle();
    canvas->ResetState();
    if (OnAfterDraw) OnAfterDraw(this);
}
