// How a gradient draws itself: which rectangles, colours and directions go to the canvas's
// GradientFill, plus the radial and rotated forms and the polygon fill of the canvas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/CanvasScopes.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/GradientFill.h"
#include "Sources/ReZadozu/Utils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {

// ColorToRGB comes first because a system colour holds an index, not channels. The result is the
// plain mean, cut to a whole number: RGB(255, 128, 0) gives 383 / 3 = 127 in each channel.
TColor Grey(TColor colour) {
    const TColor c = ColorToRGB(colour);
    const uint8_t g = static_cast<uint8_t>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
    return RGB(g, g, g);
}

int Half(int a, int b) { return static_cast<int>((int64_t(a) + b) / 2); }

}  // namespace

void TCustomTeeGradient::Draw(TTeeCanvas* canvas, const TRect& r, int roundSize) {
    // DrawRotated comes back here with the angle at 0 to paint the picture it turns, so a visible
    // sub-gradient is painted into that picture and not a second time on this path.
    if (FAngle != 0) {
        DrawRotated(canvas, r);
        return;
    }
    if (OrientRectangle(r).IsEmpty()) return;
    TColor start = FStartColor, end = FEndColor, mid = GetMidColor();
    if (canvas->Monochrome()) {
        start = Grey(start);
        end = Grey(end);
        // clNone has to pass through untouched: greyed, it would become a real colour and send the
        // fill to FillMiddle.
        if (mid != clNone) mid = Grey(mid);
    }
    TClipScope clip;
    if (roundSize > 0) {
        canvas->ClipRectangle(r, roundSize);
        clip.Hold(canvas);
    }
    // Radial is tested first because it alone uses the centre offsets. It and the diagonals take
    // two colours even when a middle colour is set.
    if (FDirection == gdRadial)
        canvas->GradientFill(r, start, end, gdRadial, FBalance, FRadialX, FRadialY);
    else if (mid == clNone || FDirection == gdDiagonalUp || FDirection == gdDiagonalDown)
        canvas->GradientFill(r, start, end, FDirection, FBalance, 0, 0);
    else
        FillMiddle(canvas, r, start, mid, end);
    // Released before the sub-gradient, whose own Draw is handed roundSize and sets its own clip.
    clip.End();
    if (FSubGradient && FSubGradient->GetVisible()) DrawSubGradient(canvas, r, roundSize);
}

// Three colours: two fills of half the rectangle each, meeting in the middle colour.
void TCustomTeeGradient::FillMiddle(TTeeCanvas* canvas, const TRect& r, TColor start, TColor mid, TColor end) {
    // The halves share this edge without gap or overlap: Top 10 and Bottom 15 give midY 12, so 2
    // rows above and 3 below.
    const int midY = Half(r.Top, r.Bottom), midX = Half(r.Left, r.Right);
    const TRect upper{r.Left, r.Top, r.Right, midY}, lower{r.Left, midY, r.Right, r.Bottom};
    const TRect left{r.Left, r.Top, midX, r.Bottom}, right{midX, r.Top, r.Right, r.Bottom};
    switch (FDirection) {
        // For gdTopBottom GradientFill puts its first colour at the bottom edge, so the lower half
        // runs start to mid upwards and the upper one mid to end; both show mid at midY. The
        // reverse directions swap the colours inside GradientFill, hence the other order of
        // arguments.
        case gdTopBottom:
            canvas->GradientFill(upper, mid, end, FDirection, 50, 0, 0);
            canvas->GradientFill(lower, start, mid, FDirection, 50, 0, 0);
            break;
        case gdBottomTop:
            canvas->GradientFill(upper, start, mid, FDirection, 50, 0, 0);
            canvas->GradientFill(lower, mid, end, FDirection, 50, 0, 0);
            break;
        case gdLeftRight:
            canvas->GradientFill(left, mid, end, FDirection, 50, 0, 0);
            canvas->GradientFill(right, start, mid, FDirection, 50, 0, 0);
            break;
        case gdRightLeft:
            canvas->GradientFill(left, start, mid, FDirection, 50, 0, 0);
            canvas->GradientFill(right, mid, end, FDirection, 50, 0, 0);
            break;
        default:  // centre and corner forms have no middle colour
            canvas->GradientFill(r, start, end, FDirection, 50, 0, 0);
            break;
    }
}

void TCustomTeeGradient::Draw(TTeeCanvas* canvas, const TPoint* points) {
    // PolygonGradient outlines the shape unless the pen is clear. The 3 below is the last index,
    // not a count.
    canvas->Pen()->SetStyle(psClear);
    canvas->PolygonGradient(points, 3, this);
}

void TCustomTeeGradient::Draw(TCanvas3D* canvas, const TPoint* points, int z) {
    TPoint projected[4];
    for (int i = 0; i < 4; ++i) projected[i] = canvas->Calculate3DPosition(points[i], z);
    Draw(static_cast<TTeeCanvas*>(canvas), projected);
}

// The pen is left as the caller set it, so unlike the four-point forms this one also draws an
// outline when the pen is not clear.
void TCustomTeeGradient::Draw(TCanvas3D* canvas, const std::vector<TPoint>& points, int z, bool is3D) {
    if (points.empty()) return;
    std::vector<TPoint> projected;
    if (is3D) canvas->Calc3DPoints(points.data(), static_cast<int>(points.size()) - 1, projected, z);
    const std::vector<TPoint>& p = is3D ? projected : points;
    canvas->PolygonGradient(p.data(), static_cast<int>(p.size()) - 1, this);
}

void TCustomTeeGradient::DrawSubGradient(TTeeCanvas* canvas, const TRect& r, int roundSize) {
    // Callers check first that a visible sub-gradient exists; GetSubGradient would otherwise
    // create one here.
    TSubGradient* sub = GetSubGradient();
    const TBlendScope blend(canvas, r, sub->GetTransparency());
    if (sub->GetDirection() == gdRadial) sub->DrawRadial(canvas, r);
    else sub->Draw(canvas, r, roundSize);
}

void TCustomTeeGradient::DrawRadial(TTeeCanvas* canvas, const TRect& rect) {
    const TRect r = OrientRectangle(rect);
    if (r.IsEmpty()) return;
    const int w = r.Width(), h = r.Height();
    // A channel differs by at most 255, so more steps would add no colours. For 100 x 60, n0 is
    // 100 and each step adds 0.5 to the horizontal radius and 0.3 to the vertical.
    const int n0 = std::min(255, std::max(w, h));
    const double rx = w * 0.5 / n0, ry = h * 0.5 / n0;
    // With an odd side the outermost step is left out: 101 x 60 has n0 101 but draws steps 100
    // down to 0.
    const int n = (w % 2 == 1 || h % 2 == 1) ? n0 - 1 : n0;
    const double cx = FRadialX + 1 + (double(r.Left) + r.Right) / 2;
    const double cy = FRadialY + 1 + (double(r.Top) + r.Bottom) / 2;

    canvas->ClipRectangle(r);
    TClipScope clip(canvas);
    TPen* pen = canvas->Pen();
    TBrush* brush = canvas->Brush();
    TScopeExit penAndBrush([pen, brush, penStyle = pen->GetStyle(), brushColor = brush->GetColor()] {
        pen->SetStyle(penStyle);
        brush->SetColor(brushColor);
    });
    pen->SetStyle(psClear);
    const TColor c0 = ColorToRGB(FStartColor), c1 = ColorToRGB(FEndColor);
    // Largest first: each ellipse is filled whole, so a smaller one drawn earlier would be
    // covered.
    for (int i = n; i >= 0; --i) {
        // The balance curve at 50 would have the exponent 50 * 0.015 + 0.5 = 1.25, so the even
        // spread needs its own branch.
        const double t = FBalance == 50 ? double(i) / n0 : TeeGradientBalance(n, FBalance, i);
        auto channel = [t](uint8_t s, uint8_t e) {
            // A strongly negative balance makes the exponent negative and t far above 1, so the
            // offset is limited before s is added. With s 200, e 100 and t 0.25 the offset is -25
            // and the channel 175.
            const int64_t offset = std::clamp<int64_t>(RoundNearest64(t * (int(e) - int(s))), -255, 255);
            return static_cast<uint8_t>(std::clamp<int64_t>(s + offset, 0, 255));
        };
        const TColor c = RGB(channel(GetRValue(c0), GetRValue(c1)), channel(GetGValue(c0), GetGValue(c1)),
                             channel(GetBValue(c0), GetBValue(c1)));
        if (TeeSetDCBrushColor) TeeSetDCBrushColor(canvas->GetHandle(), c);
        else brush->SetColor(c);
        canvas->Ellipse(RoundNearest(cx - i * rx), RoundNearest(cy - i * ry), RoundNearest(cx + i * rx),
                        RoundNearest(cy + i * ry));
    }
    // Pen, brush and clip go back before the sub-gradient draws, so it starts from the caller's
    // settings.
    penAndBrush.End();
    clip.End();
    if (FSubGradient && FSubGradient->GetVisible()) DrawSubGradient(canvas, r, 0);
}

// A picture wider than the shape overhangs it equally on both sides: Shape.Left 100, width 50 and
// w 80 give 100 - 15 = 85. A narrower one starts inside the shape.
TPoint TGradientPicture::Origin(int w, int h) const {
    return {ClampToInt(Shape.Left - (int64_t(w) - Shape.Width()) / 2),
            ClampToInt(Shape.Top - (int64_t(h) - Shape.Height()) / 2)};
}

TRect TGradientPicture::Window(const TRect& view, int w, int h) const {
    const TPoint origin = Origin(w, h);
    // With the origin at 85, a view from 90 to 150 becomes 5 to 65; Place adds the 85 back,
    // provided it is given the same w and h.
    const TRect moved{SubSat(view.Left, origin.X), SubSat(view.Top, origin.Y), SubSat(view.Right, origin.X),
                      SubSat(view.Bottom, origin.Y)};
    TRect window;
    return IntersectRect(window, moved, {0, 0, w, h}) ? window : TRect{};
}

TRect TGradientPicture::Place(const TRect& window, int w, int h) const {
    const TPoint origin = Origin(w, h);
    return {AddSat(window.Left, origin.X), AddSat(window.Top, origin.Y), AddSat(window.Right, origin.X),
            AddSat(window.Bottom, origin.Y)};
}

namespace {

// Without the rotate filter the picture shows unturned, centred.
TRect PaintUnturned(const TGradientPicture& picture, const TRect& view, TBitmap* bitmap) {
    const TRect window = picture.Window(view, picture.Width, picture.Height);
    if (window.IsEmpty()) return {};
    // Paint expects the bitmap to have the window's size already. With no overlap the bitmap stays
    // unsized, and the empty result tells the caller not to draw it.
    bitmap->SetSize(window.Width(), window.Height());
    picture.Paint(bitmap, window);
    return picture.Place(window, picture.Width, picture.Height);
}

}  // namespace

void TCustomTeeGradient::DrawRotated(TTeeCanvas* canvas, const TRect& r) {
    const TRect shape = OrientRectangle(r);
    if (shape.IsEmpty()) return;
    const double w = r.Width(), h = r.Height();
    const double a = (360.0 - FAngle) * TeePiStep;
    const double s = std::sin(a), c = std::cos(a);
    // The turned box, worked out wide: past the platform's coordinate range there is nothing to
    // draw (as in a plain fill).
    auto extent = [](double v) { return std::llabs(RoundNearest64(v)) + 2; };
    // The sign test makes both terms add up in size, and llabs drops the common sign: the result
    // is w|c| + h|s|, the box the shape needs when seen in the picture's unturned frame. A 100 x
    // 50 shape at 90 degrees needs 52 x 102, with the 2 pixels of slack.
    const int64_t wide = extent(s * c > 0 ? w * c + h * s : w * c - h * s);
    const int64_t high = extent(s * c > 0 ? w * s + h * c : w * s - h * c);
    constexpr int64_t maxExtent = int64_t(1) << 27;
    if (wide > maxExtent || high > maxExtent) return;
    const int bw = int(wide), bh = int(high);
    // The picture is filled, and turned, only where the canvas can show it.
    const TGradientPicture picture{bw, bh, r, [this, bw, bh](TBitmap* bitmap, const TRect& window) {
        TTeeCanvas3D temp;
        temp.SetUseBuffer(false);
        temp.InitWindow(bitmap->Canvas(), nullptr, clWhite, false, {0, 0, bw, bh});
        // Moved on the device, not in the picture: the fill rounds as it does for the whole.
        bitmap->Canvas()->SetViewportOrg({-window.Left, -window.Top});
        // Without the zero angle Draw would call DrawRotated again without end. The field is
        // changed directly and not through SetAngle, so no change notification goes out.
        const TSavedValue angle(FAngle, 0);
        Draw(&temp, TRect{0, 0, bw, bh}, 0);
    }};
    TBitmap bitmap;
    TRect covered;
    // Outside the canvas's reach covered stays empty and the bitmap is never painted or drawn.
    if (TRect view; IntersectRect(view, shape, canvas->Reach()))
        covered = TeeGradientRotate ? TeeGradientRotate(this, picture, view, &bitmap) : PaintUnturned(picture, view, &bitmap);
    canvas->ClipRectangle(r);
    const TClipScope clip(canvas);
    if (!covered.IsEmpty()) canvas->Draw(covered.Left, covered.Top, &bitmap);
    // A clear brush lets Rectangle add the pen's outline without painting over the fill.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(r);
}

void TTeeCanvas::PolygonGradient(const TPoint* points, int high, TCustomTeeGradient* gradient) {
    if (!points || high < 0 || !gradient) return;
    // The gradient fills the whole bounding box; this clip is what gives it the polygon's shape.
    ClipPolygon(points, high, high + 1, false);
    TClipScope clip(this);
    gradient->Draw(this, RectFromPolygon(points, high, high + 1));
    // Ended before the outline, or the part of a wide pen lying outside the polygon would be cut
    // off.
    clip.End();
    if (FPen->GetStyle() != psClear) {
        const TScopeExit brushBack([this, style = FBrush->GetStyle()] { FBrush->SetStyle(style); });
        FBrush->SetStyle(bsClear);
        Polygon(points, high);
    }
}
