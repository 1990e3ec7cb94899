// Clipping with the unit's one saved region: a clip remembers the clipping in force before
// it, and one unclip restores exactly that.
#include <array>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {

struct TClipState {
    TRegion Saved;
    bool HasSaved = false;
};

TClipState& ClipState() {
    static TClipState state;
    return state;
}

TRect ToDevice(TCanvas* canvas, const TRect& r) {
    const TPoint o = canvas->GetViewportOrg();
    return {r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y};
}

TRect Moved(const TRect& r, TPoint by) {
    return {AddSat(r.Left, by.X), AddSat(r.Top, by.Y), AddSat(r.Right, by.X), AddSat(r.Bottom, by.Y)};
}

void ApplyRegion(TCanvas* canvas, const TRegion& region, int mode) {
    TClipState& s = ClipState();
    s.HasSaved = canvas->GetClipRgn(s.Saved);
    canvas->ExtSelectClipRgn(region, mode);
}

// Every series of a 3-D chart clips to the same cube within the same clip: the polygon's
// region and its meet with that clip are made once and reused while both stay the same.
// Without a clip the canvas meets the polygon with its surface, which the clip box then tells.
struct TPolygonClipMemo {
    std::vector<TPoint> Device;
    TRect Reach;
    bool HadClip = false;
    TRegion Before;
    TRect Box;
    TRegion After;
    bool Valid = false;
};

// The clip narrowed to the device polygon, as ApplyRegion does with RGN_AND; false (nothing
// done) on a recording canvas, which must record the narrowing itself.
bool ApplyPolygonClip(TCanvas* canvas, const std::vector<TPoint>& device, const TRect& reach) {
    if (canvas->GetRecorder()) return false;
    TClipState& s = ClipState();
    s.HasSaved = canvas->GetClipRgn(s.Saved);
    const TRect box = s.HasSaved ? TRect{} : canvas->GetClipBox();
    thread_local TPolygonClipMemo memo;
    if (memo.Valid && memo.HadClip == s.HasSaved && memo.Device == device && memo.Reach == reach &&
        (s.HasSaved ? memo.Before == s.Saved : memo.Box == box)) {
        canvas->SelectClipRgn(&memo.After);
        return true;
    }
    memo.Valid = false;
    canvas->ExtSelectClipRgn(TRegion::FromPolygon(device, ALTERNATE, reach), RGN_AND);
    memo.Device = device;
    memo.Reach = reach;
    memo.HadClip = s.HasSaved;
    memo.Before = s.Saved;
    memo.Box = box;
    memo.Valid = canvas->GetClipRgn(memo.After);
    return true;
}

}  // namespace

void ClipCanvas(TCanvas* canvas, const TRect& rect) {
    ApplyRegion(canvas, TRegion::FromRect(ToDevice(canvas, rect)), RGN_AND);
}

void UnClipCanvas(TCanvas* canvas) {
    TClipState& s = ClipState();
    canvas->SelectClipRgn(s.HasSaved ? &s.Saved : nullptr);
    s.HasSaved = false;
}

void TTeeCanvas::ApplyClipRegion(const TRegion& region, int mode) { ApplyRegion(FCanvas, region, mode); }

TPoint TTeeCanvas::DeviceOffset() const { return FCanvas->GetViewportOrg(); }

TRect TTeeCanvas::DeviceReach() const {
    if (const TBitmap* b = FCanvas ? FCanvas->GetBitmap() : nullptr; b && !b->GetEmpty())
        return {0, 0, b->GetWidth(), b->GetHeight()};
    if (FCanvas && !FBounds.IsEmpty()) return Moved(FBounds, DeviceOffset());
    return TRegion::kWholeRange;
}

TRect TTeeCanvas::Reach() const {
    const TPoint o = FCanvas ? DeviceOffset() : TPoint{};
    return Moved(DeviceReach(), {-o.X, -o.Y});
}

void TTeeCanvas::ClipRectangle(const TRect& rect, int roundSize) {
    ApplyClipRegion(TRegion::FromRoundRect(ToDevice(FCanvas, rect), roundSize, roundSize, DeviceReach()), RGN_AND);
}

void TTeeCanvas::ClipEllipse(const TRect& rect, bool inverted) {
    const TRegion ellipse = TRegion::FromEllipse(ToDevice(FCanvas, rect), DeviceReach());
    if (inverted) FCanvas->ExtSelectClipRgn(ellipse, RGN_XOR);  // the saved region stays as it is
    else ApplyClipRegion(ellipse, RGN_AND);
}

void TTeeCanvas::ClipPolygon(const TPoint* points, int high, int numPoints, bool inverted) {
    (void)high;
    if (numPoints <= 0) return;
    const TPoint o = DeviceOffset();
    std::vector<TPoint> device(points, points + numPoints);
    for (TPoint& p : device) p = {AddSat(p.X, o.X), AddSat(p.Y, o.Y)};
    const TRect reach = DeviceReach();
    if (!inverted && ApplyPolygonClip(FCanvas, device, reach)) return;
    ApplyClipRegion(TRegion::FromPolygon(device, ALTERNATE, reach), inverted ? RGN_DIFF : RGN_AND);
}

void TTeeCanvas3D::ClipRectangle(const TRect& rect) { ClipCanvas(FCanvas, rect); }

void TTeeCanvas3D::UnClipRectangle() { UnClipCanvas(FCanvas); }

void TTeeCanvas3D::ClipCube(const TRect& rect, int z0, int z1) {
    if (!FProjection.Is3D()) {
        ClipRectangle(TRect{AddSat(rect.Left, 1), AddSat(rect.Top, 1), rect.Right, SubSat(rect.Bottom, 1)});
        return;
    }
    std::array<TPoint, 8> corners;
    size_t k = 0;
    for (int z : {z0, z1})
        for (int y : {rect.Top, rect.Bottom})
            for (int x : {rect.Left, rect.Right}) corners[k++] = Calculate3DPosition(x, y, z);
    // Every series of a 3-D chart clips to the same cube: its outline is found once.
    struct TOutline {
        std::array<TPoint, 8> Corners;
        std::vector<TPoint> Hull;
    };
    thread_local TOutline outline;
    if (outline.Hull.empty() || outline.Corners != corners) {
        outline.Hull.assign(corners.begin(), corners.end());
        TeeConvexHull(outline.Hull);
        outline.Corners = corners;
    }
    const std::vector<TPoint>& hull = outline.Hull;
    ClipPolygon(hull.data(), static_cast<int>(hull.size()) - 1, static_cast<int>(hull.size()), false);
}

void ClipEllipse(TTeeCanvas* canvas, const TRect& rect) { canvas->ClipEllipse(rect, false); }

void ClipRoundRectangle(TTeeCanvas* canvas, const TRect& rect, int size) { canvas->ClipRectangle(rect, size); }

void ClipPolygon(TTeeCanvas* canvas, const TPoint* points, int high, int num) {
    canvas->ClipPolygon(points, high, num, false);
}
