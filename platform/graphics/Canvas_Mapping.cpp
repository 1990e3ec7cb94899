// Mapping modes. While a mapping other than the identity is set, the canvas hands each
// drawing call to a recorder of its own, which draws it again with the coordinates, pen
// widths and font heights scaled, and puts the caller's state back.
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/graphics/MetafileData.h"
#include "platform/graphics/RasterShapes.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Draws in logical coordinates by catching each recorded operation and replaying it scaled and
// shifted on the same canvas, with the next recorder down, if there is one, bound in the meantime.
// The setters change the mapping and then call Rebind, which puts the recorder in or takes it out
// as the mapping stops or starts being the identity. LPtoDP and DPtoLP need no recorder and
// compute from the same factors.
class TMappingRecorder : public TCanvasRecorder {
public:
    explicit TMappingRecorder(TCanvasMapping& m) : FMapping(m) {}
    void Record(const TCanvas& c, TCanvasOp op) override;
private:
    TCanvasMapping& FMapping;
};

}  // namespace

// Recorder keeps a reference to the struct it sits in, so a copied or moved mapping would still
// point at the old one; the canvas holds it by shared pointer at a fixed address.
struct TCanvasMapping {
    int Mode = MM_TEXT;
    TSize WindowExt{1, 1};
    TSize ViewportExt{1, 1};
    TPoint WindowOrg;
    TMappingRecorder Recorder{*this};
    TCanvasRecorder* Outer = nullptr;  // a metafile's recorder underneath
    bool Busy = false;

    // Scale factors (isotropic: the smaller one both ways, signs kept).
    double Sx() const {
        if (Mode == MM_TEXT) return 1.0;
        double sx = static_cast<double>(ViewportExt.cx) / WindowExt.cx;
        if (Mode == MM_ISOTROPIC) {
            const double sy = static_cast<double>(ViewportExt.cy) / WindowExt.cy;
            // Window 100 x 100 on viewport 200 x -50 gives 2 and -0.5; isotropic makes them 0.5
            // and -0.5, so the flipped y axis stays flipped.
            sx = std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
        }
        return sx;
    }
    double Sy() const {
        if (Mode == MM_TEXT) return 1.0;
        double sy = static_cast<double>(ViewportExt.cy) / WindowExt.cy;
        if (Mode == MM_ISOTROPIC) {
            const double sx = static_cast<double>(ViewportExt.cx) / WindowExt.cx;
            sy = std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
        }
        return sy;
    }
    bool Identity() const { return Mode == MM_TEXT || (Sx() == 1.0 && Sy() == 1.0 && WindowOrg == TPoint{}); }
};

namespace {

void TMappingRecorder::Record(const TCanvas& cc, TCanvasOp op) {
    auto& c = const_cast<TCanvas&>(cc);
    if (FMapping.Busy) return;
    const TSavedValue busy(FMapping.Busy, true);
    const TMetaState saved = metafile_detail::SnapshotState(c);
    // Without this the replayed calls would come back to this recorder, and Busy would drop them.
    c.BindRecorder(FMapping.Outer);
    // Declared after busy, so it runs first: Busy is still set while the state is put back, and
    // this recorder returns last.
    const TScopeExit restore([&] {
        metafile_detail::RestoreState(c, saved);
        c.BindRecorder(this);
    });
    const double sx = FMapping.Sx(), sy = FMapping.Sy();
    // (x - org) * s written as scale plus offset: with origin 10 and factor 2, x = 15 gives 30 -
    // 20 = 10.
    metafile_detail::ReplayScaled(c, TMetaRecord{std::move(op), saved}, sx, sy, -FMapping.WindowOrg.X * sx, -FMapping.WindowOrg.Y * sy);
}

}  // namespace

namespace {
// Installs or removes the mapping's recorder after a change.
void Rebind(TCanvas& c, TCanvasMapping& m) {
    const bool bound = c.GetRecorder() == &m.Recorder;
    if (m.Identity()) {
        if (bound) c.BindRecorder(m.Outer);
        return;
    }
    if (!bound) {
        // Noted only on installing; a later change of extents must not store this very recorder as
        // its own Outer.
        m.Outer = c.GetRecorder();
        c.BindRecorder(&m.Recorder);
    }
}
}  // namespace

int TCanvas::GetMapMode() const { return FMapping ? FMapping->Mode : MM_TEXT; }

int TCanvas::SetMapMode(int mode) {
    const int old = GetMapMode();
    // 0 reports an unsupported mode, and the mapping stays as it was.
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    if (!FMapping) FMapping = std::make_shared<TCanvasMapping>();
    FMapping->Mode = mode;
    // Changing to MM_TEXT gives back the unit extents, as the platform does.
    if (mode == MM_TEXT) {
        FMapping->WindowExt = {1, 1};
        FMapping->ViewportExt = {1, 1};
    }
    Rebind(*this, *FMapping);
    return old;
}

TSize TCanvas::GetWindowExt() const { return FMapping ? FMapping->WindowExt : TSize{1, 1}; }

TSize TCanvas::SetWindowExt(TSize ext) {
    const TSize old = GetWindowExt();
    // Zero would be divided by in Sx and Sy. A mode other than MM_TEXT also proves that FMapping
    // exists, so it is used unchecked below.
    if (ext.cx == 0 || ext.cy == 0 || GetMapMode() == MM_TEXT) return old;
    FMapping->WindowExt = ext;
    Rebind(*this, *FMapping);
    return old;
}

TSize TCanvas::GetViewportExt() const { return FMapping ? FMapping->ViewportExt : TSize{1, 1}; }

TSize TCanvas::SetViewportExt(TSize ext) {
    const TSize old = GetViewportExt();
    // A zero here would make a factor 0, by which DPtoLP divides.
    if (ext.cx == 0 || ext.cy == 0 || GetMapMode() == MM_TEXT) return old;
    FMapping->ViewportExt = ext;
    Rebind(*this, *FMapping);
    return old;
}

TPoint TCanvas::GetWindowOrg() const { return FMapping ? FMapping->WindowOrg : TPoint{}; }

TPoint TCanvas::SetWindowOrg(TPoint org) {
    const TPoint old = GetWindowOrg();
    // Unlike the extents, the origin may be set in MM_TEXT, so the mapping may have to be made
    // here.
    if (!FMapping) FMapping = std::make_shared<TCanvasMapping>();
    FMapping->WindowOrg = org;
    Rebind(*this, *FMapping);
    return old;
}

TPoint TCanvas::LPtoDP(TPoint p) const {
    // Added in 64 bits and then clamped, so a large point plus the origin cannot overflow.
    if (!FMapping) return {ClampCoord(static_cast<int64_t>(p.X) + FOrigin.X), ClampCoord(static_cast<int64_t>(p.Y) + FOrigin.Y)};
    // With factor 2, window origin 10 and canvas origin 5, logical 20 gives (20 - 10) * 2 + 5 =
    // 25.
    const double x = (static_cast<double>(p.X) - FMapping->WindowOrg.X) * FMapping->Sx() + FOrigin.X;
    const double y = (static_cast<double>(p.Y) - FMapping->WindowOrg.Y) * FMapping->Sy() + FOrigin.Y;
    return {RoundNearest(x), RoundNearest(y)};
}

TPoint TCanvas::DPtoLP(TPoint p) const {
    if (!FMapping) return {p.X - FOrigin.X, p.Y - FOrigin.Y};
    const double x = (static_cast<double>(p.X) - FOrigin.X) / FMapping->Sx() + FMapping->WindowOrg.X;
    const double y = (static_cast<double>(p.Y) - FOrigin.Y) / FMapping->Sy() + FMapping->WindowOrg.Y;
    return {RoundNearest(x), RoundNearest(y)};
}
