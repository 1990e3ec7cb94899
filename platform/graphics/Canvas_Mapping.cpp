#include "platform/graphics/Canvas.h"

struct TCanvasMapping {
    int Mode = MM_TEXT;
    TSize WindowExt{1, 1};
    TSize ViewportExt{1, 1};
    TPoint WindowOrg;
};

namespace {
const TCanvasMapping kIdentity;
}

int TCanvas::GetMapMode() const { return FMapping ? FMapping->Mode : MM_TEXT; }
int TCanvas::SetMapMode(int mode) {
    const int old = GetMapMode();
    if (!FMapping) FMapping = std::make_shared<TCanvasMapping>();
    FMapping->Mode = mode;
    return old;
}
TSize TCanvas::GetWindowExt() const { return FMapping ? FMapping->WindowExt : kIdentity.WindowExt; }
TSize TCanvas::SetWindowExt(TSize ext) { return GetWindowExt(); }
TSize TCanvas::GetViewportExt() const { return FMapping ? FMapping->ViewportExt : kIdentity.ViewportExt; }
TSize TCanvas::SetViewportExt(TSize ext) { return GetViewportExt(); }
TPoint TCanvas::GetWindowOrg() const { return FMapping ? FMapping->WindowOrg : TPoint{}; }
TPoint TCanvas::SetWindowOrg(TPoint org) { return GetWindowOrg(); }
TPoint TCanvas::LPtoDP(TPoint p) const { return p; }
TPoint TCanvas::DPtoLP(TPoint p) const { return p; }
