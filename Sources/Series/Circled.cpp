// The circled series: its circle in the chart, angles and points, and the chart's 3-D view it
// borrows while it is shown.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sources/Chart.h"
#include "Sources/Series/CircledSeries.h"
#include "Sources/Teeconst.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

// Lays out the ellipse a round series is drawn in, converts between angles, pixels and axis values
// inside it, and swaps the chart's 3-D view for the series' own. For each draw DoBeforeDrawValues
// turns the plot rectangle into CircleRect, and CalcRadius last fixes the radii. The conversions
// read the centre and radii that layout leaves, so they make sense only after it has run. One
// circled series at a time holds the chart's own view in FSaved3D and passes it to another when it
// leaves.
TCircledSeries::TCircledSeries(TComponent* owner) : TChartSeries(owner) {
    // Every point is drawn: no axis decides what is visible.
    ClipToAxis = false;
    XValues()->InitName(TeeMsg_ValuesAngle);
    const TNotifyEvent changed = [this](TObject* s) { CanvasChanged(s); };
    FGradient = std::make_unique<TCircledGradient>(changed);
    FShadow = std::make_unique<TCircledShadow>(changed);
}

TCircledSeries::~TCircledSeries() { RestoreParentProperties(); }

void TCircledSeries::DeclareProperties(TPropertyTable<TCircledSeries>& t) {
    using S = TCircledSeries;
    t.Bool("Circled", &S::FCircled, false).Setter(&S::SetCircled);
    t.Int("CustomXRadius", &S::FCustomXRadius, 0).Setter(&S::SetCustomXRadius);
    t.Int("CustomYRadius", &S::FCustomYRadius, 0).Setter(&S::SetCustomYRadius);
    t.Object("Shadow", &S::FShadow);
    // For descendants to publish.
    t.Unpublished();
    t.Color("CircleBackColor", &S::FCircleBackColor, clDefault).Setter(&S::SetCircleBackColor);
    t.Object("Gradient", &S::FGradient);
    t.Int("RotationAngle", &S::FRotationAngle, 0).Setter(&S::SetRotationAngle);
}

// A sibling qualifies when its class is this object's class or an ancestor of it, so a derived
// series reaches its base-class siblings but not the reverse. Without a chart only this series is
// visited.
template <class F> void TCircledSeries::ForEachSameClass(F f) {
    if (!FParent) return f(this);
    for (int i = 0; i < FParent->SeriesCount(); ++i)
        if (auto* s = dynamic_cast<TCircledSeries*>(FParent->GetSeries(i)); s && InheritsFrom(s->ClassType())) f(s);
}

void TCircledSeries::SetCircled(bool value) {
    SetBooleanProperty(FCircled, value);
    // The fields are written directly, because calling a sibling's setter would start the same
    // spreading again from there. A loading series keeps its radii, which may have been read
    // already.
    ForEachSameClass([value](TCircledSeries* s) {
        s->FCircled = value;
        if (!s->InState(csLoading)) s->FCustomXRadius = s->FCustomYRadius = 0;
    });
}

void TCircledSeries::SetCustomXRadius(int value) {
    SetIntegerProperty(FCustomXRadius, value);
    ForEachSameClass([value](TCircledSeries* s) { s->FCustomXRadius = value; });
}

void TCircledSeries::SetCustomYRadius(int value) {
    SetIntegerProperty(FCustomYRadius, value);
    ForEachSameClass([value](TCircledSeries* s) { s->FCustomYRadius = value; });
}

void TCircledSeries::SetRotationAngle(int degrees) {
    // The remainder keeps the sign: 725 becomes 5 and -450 becomes -90.
    SetIntegerProperty(FRotationAngle, degrees % 360);
}

// --- geometry --------------------------------------------------------------------------------------

void TCircledSeries::AngleToPos(double angle, double xRadius, double yRadius, int& x, int& y) const {
    const double a = Rotation() + angle;
    // Screen y grows downwards, so the sine is subtracted. With the centre at (100, 100), both
    // radii 50 and a rotation of 90 degrees, angle 0 gives (100, 50), the top of the circle.
    x = AddSat(CircleXCenter, RoundNearest(xRadius * std::cos(a)));
    y = SubSat(CircleYCenter, RoundNearest(yRadius * std::sin(a)));
}

double TCircledSeries::PointToAngle(int x, int y) const {
    constexpr double twoPi = 2 * std::numbers::pi;
    double result;
    if (x == CircleXCenter) result = y <= CircleYCenter ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    else if (XRadius != 0 && YRadius != 0)
        result = std::atan2((double(CircleYCenter) - y) / YRadius, (double(x) - CircleXCenter) / XRadius);
    else result = 0;
    // atan2 gives -pi to pi, so a negative angle is lifted by one turn, and again once the
    // rotation is off. With a rotation of 90 degrees, a point straight to the right goes from 0 to
    // -pi/2 and ends as 3 pi/2.
    if (result < 0) result += twoPi;
    result -= Rotation();
    if (result < 0) result += twoPi;
    return result;
}

double TCircledSeries::PointToRadius(int x, int y) const {
    TChartAxis* axis = GetVertAxis();
    if (!axis || XRadius == 0 || YRadius == 0) return 0;
    // The axis range is spread over the radius, so the centre reads as the minimum and the rim as
    // the maximum. On an axis from 10 to 30 with radius 100, a point 50 pixels to the right gives
    // dx = 10 and the result 20.
    const double r = axis->GetMaximum() - axis->GetMinimum();
    if (r == 0) return 0;
    const double dx = (double(x) - CircleXCenter) * r / XRadius, dy = (double(y) - CircleYCenter) * r / YRadius;
    return std::sqrt(dx * dx + dy * dy) + axis->GetMinimum();
}

// Even sizes make half the width and height exact radii around a whole-pixel centre. The odd pixel
// is dropped before the minimum is applied: a width of 3 becomes 2, then 4. The size and centre
// fields are refreshed from the result.
void TCircledSeries::AdjustCircleRect() {
    TRect& r = CircleRect;
    // The edges may sit at the int range's ends (a custom radius, an explode): steps saturate.
    if ((int64_t(r.Right) - r.Left) % 2 != 0) r.Right = SubSat(r.Right, 1);
    if ((int64_t(r.Bottom) - r.Top) % 2 != 0) r.Bottom = SubSat(r.Bottom, 1);
    if (int64_t(r.Right) - r.Left < 4) r.Right = AddSat(r.Left, 4);
    if (int64_t(r.Bottom) - r.Top < 4) r.Bottom = AddSat(r.Top, 4);
    CircleWidth = r.Width();
    CircleHeight = r.Height();
    RectCenter(r, CircleXCenter, CircleYCenter);
}

// A custom radius may be anything an integer holds: the sizes and the rectangle saturate.
void TCircledSeries::CalcRadius() {
    // Zero means no custom radius, and half the current size is used. A custom value replaces the
    // size field too, so both agree. The centre is only read here, so AdjustCircleRect must have
    // set it before.
    if (FCustomXRadius != 0) {
        XRadius = FCustomXRadius;
        CircleWidth = ClampToInt(2 * int64_t(XRadius));
    } else {
        XRadius = CircleWidth / 2;
    }
    if (FCustomYRadius != 0) {
        YRadius = FCustomYRadius;
        CircleHeight = ClampToInt(2 * int64_t(YRadius));
    } else {
        YRadius = CircleHeight / 2;
    }
    CircleRect = {SubSat(CircleXCenter, XRadius), SubSat(CircleYCenter, YRadius),
                  AddSat(CircleXCenter, XRadius), AddSat(CircleYCenter, YRadius)};
}

TColor TCircledSeries::CalcCircleBackColor() const {
    TColor result = FCircleBackColor;
    if (result != clDefault || !FParent) return result;
    if (FParent->Printing) return clWhite;
    if (auto* chart = dynamic_cast<TCustomChart*>(FParent); chart && !chart->GetBackWall()->GetTransparent())
        result = chart->GetBackWall()->GetColor();
    return result == clDefault ? FParent->GetColor() : result;
}

void TCircledSeries::PrepareLegendCanvas(int, TColor& backColor, TBrushStyle&) { backColor = CalcCircleBackColor(); }

// --- the circle of one draw --------------------------------------------------------------------------

void TCircledSeries::DoBeforeDrawValues() {
    TChartSeries::DoBeforeDrawValues();
    if (!FParent) return;
    // The order matters: room for marks is taken from the whole plot rectangle, the screen
    // correction works on what is left, and CalcRadius comes last so that custom radii override
    // both.
    CircleRect = PlotRect();
    AdjustCircleRect();
    if (Marks()->GetVisible() && ReserveMarksSpace) ReserveMarksRoom();
    else CheckOtherSeriesMarks();
    if (FCircled) AdjustScreenRatio();
    CalcRadius();
}

void TCircledSeries::ReserveMarksRoom() {
    TSeriesMarks* marks = Marks();
    int64_t m = marks->GetCallout()->GetLength();
    if (marks->GetFrame()->GetVisible()) m += 2 * int64_t(marks->GetFrame()->GetWidth());
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignFont(marks->GetFont());
    // Marks wider than the rectangle leave the smallest circle at its centre, not past its edge.
    const int64_t roomX = std::max<int64_t>(0, (int64_t(CircleRect.Right) - CircleRect.Left - 4) / 2);
    const int64_t roomY = std::max<int64_t>(0, (int64_t(CircleRect.Bottom) - CircleRect.Top - 4) / 2);
    // Above and below, a text line plus callout and frame is kept free; at the sides, the widest
    // mark plus a W. In a rectangle 200 wide roomX is 98, so a wish for 120 is cut to 98 per side
    // and 4 pixels remain.
    const int v = int(std::clamp<int64_t>(canvas->GetFontHeight() + m, 0, roomY));
    const int h = int(std::clamp<int64_t>(int64_t(canvas->TextWidth("W")) + FParent->MaxMarkWidth() + m, 0, roomX));
    CircleRect = {AddSat(CircleRect.Left, h), AddSat(CircleRect.Top, v),
                  SubSat(CircleRect.Right, h), SubSat(CircleRect.Bottom, v)};
    AdjustCircleRect();
}

void TCircledSeries::AdjustScreenRatio() {
    // Unknown pixel or physical sizes leave the circle as the rectangle gives it.
    double ratio = 1;
    const int w = GetDeviceCaps(nullptr, HORZRES), h = GetDeviceCaps(nullptr, VERTRES);
    const double physical = ScreenRatio(FParent->Canvas());
    if (w > 0 && h > 0 && physical > 0) ratio = double(w) / h / physical;
    CalcRadius();
    TRect& r = CircleRect;
    // The axis that is too long is cut and the other left alone, so the circle does not outgrow
    // its rectangle. With ratio 1 and radii 100 and 60, d is 40 and the width falls from 200 to
    // 120.
    if (XRadius > RoundNearest(YRadius * ratio)) {
        const int d = XRadius - RoundNearest(YRadius * ratio);
        r.Left += d;
        r.Right -= d;
    } else {
        const int d = YRadius - RoundNearest(XRadius / ratio);
        r.Top += d;
        r.Bottom -= d;
    }
    AdjustCircleRect();
}

void TCircledSeries::CheckOtherSeriesMarks() {
    if (!FParent) return;
    const int self = FParent->SeriesList()->IndexOf(this);
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (s == this || !s->GetActive() || !SameClass(s) || !s->Marks()->GetVisible()) continue;
        auto* other = static_cast<TCircledSeries*>(s);
        // A later sibling has not laid out its circle for this draw yet: it does so in a pass
        // like this one's, left behind.
        if (i > self) {
            // The sibling gets this series' plot rectangle, or a copy of the whole pass if this
            // series is in one itself. The pass is a local, so the sibling's old FPass must be
            // back before this block ends.
            TSeriesPass pass;
            pass.PlotRect = PlotRect();
            if (FPass) pass = *FPass;
            const TSavedValue inPass(other->FPass, &pass);
            other->DoBeforeDrawValues();
        }
        CircleRect = other->CircleRect;
        AdjustCircleRect();
        CalcRadius();
        return;
    }
}

void TCircledSeries::DrawCircleGradient() {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    if (canvas->SupportsFullRotation()) return;
    TRect r{CircleXCenter - CircleWidth / 2, CircleYCenter - CircleHeight / 2, CircleXCenter + CircleWidth / 2,
            CircleYCenter + CircleHeight / 2};
    // The shadow is drawn before the ellipse clip is set, which would otherwise cut off the part
    // outside the circle.
    if (FShadow->GetVisible()) FShadow->Draw(canvas, r, EndZ, 0);
    if (FParent->GetView3D()) r = canvas->CalcRect3D(r, EndZ);
    canvas->ClipEllipse({r.Left, r.Top, r.Right + 2, r.Bottom + 2}, false);
    TClipScope clip(canvas);
    FGradient->Draw(canvas, r);
}

// --- the chart's 3-D view ------------------------------------------------------------------------------

void TCircledSeries::SetParentProperties(bool enable) {
    if (!FParent || FParent->InState(csDestroying) || FParent->Canvas()->SupportsFullRotation()) return;
    TView3DOptions* view = FParent->GetView3DOptions();
    if (!view) return;
    if (enable && (!GetActive() || InState(csDestroying))) {
        RestoreParentProperties();
    } else if (!FSaved3D && !OtherViewHolder()) {
        // A sibling that came first holds the chart's own view already; a second copy would
        // hold the sibling's circle view instead.
        FSaved3D = std::make_unique<TView3DOptions>();
        // The copy must be taken before InitCustom3DOptions changes the chart's options. A later
        // call finds FSaved3D set and does not overwrite it with the series' own view.
        FSaved3D->Assign(view);
        // A chart being read shows the view its stream holds: the series' own view was put
        // on it, if at all, before it was written.
        if (!FParent->InState(csLoading)) InitCustom3DOptions();
    }
}

TCircledSeries* TCircledSeries::OtherViewHolder() const {
    for (int i = 0; FParent && i < FParent->SeriesCount(); ++i)
        if (auto* s = dynamic_cast<TCircledSeries*>(FParent->GetSeries(i)); s && s != this && s->FSaved3D) return s;
    return nullptr;
}

void TCircledSeries::RestoreParentProperties() {
    if (!FSaved3D) return;
    // The chart's own view comes back only when the last circled series leaves: until then
    // the next one still shown keeps it.
    for (int i = 0; FParent && !FParent->InState(csDestroying) && i < FParent->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCircledSeries*>(FParent->GetSeries(i));
        if (s && s != this && s->GetActive() && !s->InState(csDestroying) && !s->FSaved3D) {
            // Moving the pointer hands over the duty to restore and leaves the view on screen as
            // it is. Siblings that are inactive, being destroyed or already holding a copy are
            // passed over.
            s->FSaved3D = std::move(FSaved3D);
            return;
        }
    }
    if (FParent && !FParent->InState(csDestroying) && FParent->GetView3DOptions())
        FParent->GetView3DOptions()->Assign(FSaved3D.get());
    FSaved3D.reset();
}

void TCircledSeries::SetActive(bool value) {
    TChartSeries::SetActive(value);
    // The base call comes first because GetActive is read here: an active series passes false and
    // borrows the view, an inactive one passes true and returns it.
    SetParentProperties(!GetActive());
}

void TCircledSeries::Added() {
    TChartSeries::Added();
    if (GetActive()) SetParentProperties(false);
}

void TCircledSeries::Removed() {
    RestoreParentProperties();
    TChartSeries::Removed();
}
