// The pie series: defaults, data housekeeping of the slice lists, gallery, slice angles,
// exploded slices, the drawing order, the slices themselves and the hit test.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sources/Series/CircledSeries.h"
#include "Sources/Series/LineSeries.h"
#include "Sources/Series/PieSeries.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Rounding.h"

namespace {
constexpr double PiDegree = std::numbers::pi / 180;
}  // namespace

void AssignDarkPen(TChartSeries* series, TChartPen* pen, int darkPen, int valueIndex) {
    TCustomAxisPanel* chart = series->ParentChart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    // A darkPen below 1, or index -1 for no particular slice, leaves the pen its own colour.
    // Otherwise the pen takes the slice's colour darkened by 255 - darkPen, so the gallery's 32
    // passes 223; darkPen is meant to lie between 1 and 255 to fit the byte.
    if (darkPen >= 1 && valueIndex != -1)
        canvas->AssignVisiblePenColor(
            pen, ApplyDark(series->GetValueColor(valueIndex), static_cast<uint8_t>(255 - darkPen)));
    else
        canvas->AssignVisiblePen(pen);
}

TPieSeries::TPieSeries(TComponent* owner)
    : TCircledSeries(owner),
      FOtherSlice(std::make_unique<TPieOtherSlice>(this)),
      FPieMarks(std::make_unique<TPieMarks>(this)) {
    XValues()->InitName("");
    YValues()->InitName(TeeMsg_ValuesPie);
    Marks()->InitVisible(true);
    // The X values are positions 0, 1, 2 ... refilled on every draw: never stored.
    NotMandatoryStored = false;
}

TPieSeries::~TPieSeries() = default;

void TPieSeries::DeclareProperties(TPropertyTable<TPieSeries>& t) {
    using S = TPieSeries;
    t.Int("AngleSize", &S::FAngleSize, 360);
    t.Bool("AutoMarkPosition", &S::FAutoMarkPosition, true);
    t.Publish("CircleBackColor");
    // Assign leaves every slice coloured, whatever the source.
    t.Publish("ColorEachPoint", true).NotCopied();
    t.Bool("Dark3D", &S::FDark3D, true);
    t.Int("DarkPen", &S::FDarkPen, 0);
    t.Int("ExplodeBiggest", &S::FExplodeBiggest, 0).Setter(&S::SetExplodeBiggest);
    t.Publish("Gradient");
    // Assign leaves it, as it leaves the hole.
    t.Int("GradientBright", &S::FGradientBright, 0).Setter(&S::SetGradientBright).NotCopied();
    t.Enum("MultiPie", &S::FMultiPie, TMultiPieInfo, mpAutomatic);
    t.Object("OtherSlice", &S::FOtherSlice);
    t.Object("PieMarks", &S::FPieMarks);
    // The series' pen and Y values under their pie names, each written once.
    t.Object("PiePen", &S::GetPiePen);
    t.Publish("Pen").Stored(false);
    t.Object("PieValues", &S::GetPieValues);
    t.Publish("YValues").Stored(false);
    t.Publish("RotationAngle");
    t.Bool("UsePatterns", &S::FUsePatterns, false);
}

void TPieSeries::Assign(TPersistent* source) {
    TCircledSeries::Assign(source);
    if (auto* s = dynamic_cast<TPieSeries*>(source)) {
        // Explode percents and slice heights live in lists beside the values and exist in pies
        // alone, so they are copied here and just from another pie.
        FExplodedSlice.Assign(s->FExplodedSlice);
        FSliceHeight.Assign(s->FSliceHeight);
    }
    SetColorEachPoint(true);
}

// Needs a parent chart, whose view options it changes for the whole chart and not for this series
// alone.
void TPieSeries::InitCustom3DOptions() {
    TView3DOptions* view = FParent->GetView3DOptions();
    view->SetOrthogonal(false);
    view->SetRotation(360);
    view->SetElevation(315);
    view->SetPerspective(0);
    view->SetTilt(0);
}

void TPieSeries::Added() {
    TCircledSeries::Added();
    FOtherSlice->ChartChanged();
}

void TPieSeries::Removed() {
    TCircledSeries::Removed();
    FOtherSlice->ChartChanged();
}

void TPieSeries::SetExplodeBiggest(int v) {
    SetIntegerProperty(FExplodeBiggest, v);
    // Applied at once because DrawAllValues repeats the calculation just for values above 0:
    // setting 0 has to reach the biggest slice here, or it would stay pulled out.
    CalcExplodeBiggest();
}

void TPieSeries::SetGradientBright(int v) {
    SetIntegerProperty(FGradientBright, v);
    // With a brightness of 0, SetGradientColor leaves the start colour of its copy alone, so the
    // published gradient must supply one itself.
    if (v == 0) GetCircleGradient()->SetStartColor(clWhite);
}

// --- data --------------------------------------------------------------------------------------------

void TPieSeries::Clear() {
    TCircledSeries::Clear();
    // With no angles the slice hit test answers -1 and CalcSelectionPos falls back on the
    // inherited position, instead of using slices that are gone.
    Angles.clear();
}

void TPieSeries::ClearLists() {
    TCircledSeries::ClearLists();
    FExplodedSlice.Clear();
    FSliceHeight.Clear();
}

void TPieSeries::Delete(int valueIndex) {
    TCircledSeries::Delete(valueIndex);
    // Both lists are indexed like the values. Without this step the slices after the deleted one
    // would take over their neighbour's explode percent and height.
    FExplodedSlice.Delete(valueIndex);
    FSliceHeight.Delete(valueIndex);
}

void TPieSeries::SwapValueIndex(int a, int b) {
    TCircledSeries::SwapValueIndex(a, b);
    // The explode percent and the height belong to the point and travel with it; Count() is passed
    // along because the lists can be shorter than the values.
    FExplodedSlice.Exchange(a, b, Count());
    FSliceHeight.Exchange(a, b, Count());
}

void TPieSeries::AddSampleValues(int numValues, bool) {
    const String* labels[] = {&TeeMsg_PieSample1, &TeeMsg_PieSample2, &TeeMsg_PieSample3, &TeeMsg_PieSample4,
                              &TeeMsg_PieSample5, &TeeMsg_PieSample6, &TeeMsg_PieSample7, &TeeMsg_PieSample8};
    // The eight labels repeat, so t = 8 gets the first one again, and the + 1 keeps a random 0
    // from giving a slice without any angle.
    for (int t = 0; t < numValues; ++t) Add(RandomValue(1000) + 1, *labels[t % 8], clDefault);
}

void TPieSeries::CheckOrder() {
    XValues()->SetOrder(loAscending);
    Repaint();
}

// --- axes and depth -----------------------------------------------------------------------------------

double TPieSeries::MaxXValue() { return GetHorizAxis() ? GetHorizAxis()->GetMaximum() : 0; }
double TPieSeries::MinXValue() { return GetHorizAxis() ? GetHorizAxis()->GetMinimum() : 0; }
double TPieSeries::MaxYValue() { return GetVertAxis() ? GetVertAxis()->GetMaximum() : 0; }
double TPieSeries::MinYValue() { return GetVertAxis() ? GetVertAxis()->GetMinimum() : 0; }

// Takes no depth slot: the chart's slots start behind it, so a lone pie has the whole depth.
void TPieSeries::CalcZOrder() { DepthSlot = -1; }

int TPieSeries::CalcXPos(int valueIndex) {
    // OtherSliceX is a marker and not a place on the axis, so a point carrying it is put at 0
    // rather than scaled.
    return XValues()->GetValue(valueIndex) == OtherSliceX ? 0 : TCircledSeries::CalcXPos(valueIndex);
}

// --- gallery -------------------------------------------------------------------------------------------

void TPieSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCircledSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    // The captions are in the order of cases 1 to 7 in SetSubGallery and must stay so.
    for (const String* caption : {&TeeMsg_Patterns, &TeeMsg_Exploded, &TeeMsg_Shadow, &TeeMsg_Marks, &TeeMsg_SemiPie,
                                  &TeeMsg_NoBorder, &TeeMsg_DarkPen})
        addSubChart(*caption);
}

void TPieSeries::SetSubGallery(int index) {
    switch (index) {
        case 1:
            SetUsePatterns(true);
            // A visible gradient would be handed to Pie3D along with the brush, so it is switched
            // off to let the hatch show.
            GetCircleGradient()->SetVisible(false);
            break;
        case 2: SetExplodeBiggest(30); break;
        case 3:
            GetShadow()->SetHorizSize(10);
            GetShadow()->SetVertSize(10);
            break;
        case 4:
            Marks()->SetVisible(true);
            // This style replaces the series' data with two slices, 30 and 70.
            Clear();
            AddPie(30, "A");
            AddPie(70, "B");
            break;
        case 5: SetAngleSize(180); break;
        case 6: GetPen()->Hide(); break;
        case 7: SetDarkPen(32); break;
        default: TCircledSeries::SetSubGallery(index); break;
    }
}

void TPieSeries::PrepareForGallery(bool enabled) {
    TCircledSeries::PrepareForGallery(enabled);
    FillSampleValues(8);
    if (FParent) FParent->Chart3DPercent = 75;
    Marks()->GetCallout()->SetLength(0);
    Marks()->SetDrawEvery(1);
    GetCircleGradient()->SetVisible(true);
    DisableRotation();
    // A disabled gallery picture is shown without separate slice colours.
    SetColorEachPoint(enabled);
}

void TPieSeries::GalleryChanged3D(bool is3D) {
    TCircledSeries::GalleryChanged3D(is3D);
    DisableRotation();
    // A flat pie is kept a true circle, while in 3-D the ellipse may follow the chart's rectangle.
    if (FParent) SetCircled(!FParent->GetView3D());
}

void TPieSeries::DisableRotation() {
    if (!FParent) return;
    TView3DOptions* view = FParent->GetView3DOptions();
    view->SetOrthogonal(false);
    view->SetRotation(0);
    view->SetElevation(305);
}

// --- angles and explode ------------------------------------------------------------------------------------

void TPieSeries::CalcAngles() {
    const double total = FAngleSize * PiDegree;
    int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    // No visible range has been worked out, so the angles cover all points.
    if (first < 0) {
        first = 0;
        last = Count() - 1;
    }
    double sum = 0;
    // With paging and no grouped slice, the sum takes in the visible points alone, so that one
    // page fills the whole pie.
    if (FOtherSlice->GetStyle() == poNone && VisibleFirst >= 0) {
        for (int i = first; i <= last; ++i) sum += std::fabs(YValues()->GetValue(i));
    } else {
        sum = MandatoryList()->TotalABS();
    }
    const double factor = sum == 0 ? 0 : total / sum;
    // Entries outside the visible range stay at zero angles, yet the list keeps one entry per
    // point and can be indexed by value index.
    Angles.assign(size_t(Count()), TPieAngle{});
    double acc = 0;
    for (int i = first; i <= last; ++i) {
        TPieAngle& a = Angles[size_t(i)];
        a.StartAngle = i == first ? 0 : Angles[size_t(i - 1)].EndAngle;
        if (sum != 0) {
            // A point grouped into the other slice adds nothing, so its end equals its start and
            // the next slice joins on without a gap.
            if (!BelongsToOtherSlice(i)) acc += std::fabs(YValues()->GetValue(i));
            // The comparison gives the slice that completes the sum exactly the total angle, where
            // the product could miss it by a rounding error and leave a sliver open.
            a.EndAngle = acc == sum ? total : acc * factor;
            if (a.EndAngle - a.StartAngle > total) a.EndAngle = a.StartAngle + total;
        } else {
            // When all values are zero, the first slice takes the whole pie and those after it
            // start and end at the total.
            a.EndAngle = total;
        }
        a.MidAngle = (a.StartAngle + a.EndAngle) * 0.5;
    }
}

void TPieSeries::CalcExplodedOffset(int valueIndex, int& dx, int& dy) {
    dx = dy = 0;
    // Slices move out only while DrawSliceSides is set, so DrawAllValues has to set that flag
    // before it asks for an offset.
    if (!DrawSliceSides || FExplodedSlice.Count() == 0) return;
    const int e = FExplodedSlice[valueIndex];
    if (e <= 0) return;
    CheckAngles();
    if (valueIndex < 0 || valueIndex >= int(Angles.size())) return;
    double a = Angles[size_t(valueIndex)].MidAngle;
    // For a 360 degree pie this adds 8 pi + pi, which amounts to half a turn.
    if (FParent && FParent->Canvas()->SupportsFullRotation()) a += FAngleSize * std::numbers::pi / 45 + std::numbers::pi;
    a += Rotation();
    // The percent is taken of the radius along the slice's middle: radius 200 and 30 percent at
    // angle 0 give dx = 60 and dy = 0. A positive dy points up, so callers subtract it from their
    // Y.
    dx = RoundNearest(XRadius * 0.01 * e * std::cos(a));
    dy = RoundNearest(YRadius * 0.01 * e * std::sin(a));
}

void TPieSeries::CalcExplodedRadius(int valueIndex, int& rx, int& ry) {
    // The radius grows by the explode percent: 200 with 30 percent becomes 260.
    const double f = FExplodedSlice[valueIndex] * 0.01 + 1;
    rx = RoundNearest(XRadius * f);
    ry = RoundNearest(YRadius * f);
}

void TPieSeries::CalcExplodeBiggest() {
    int biggest = -1;
    // With paging the search is limited to the visible points, and the strict comparison keeps the
    // first of equal values; otherwise the maximum of the whole series is looked up.
    if (FParent && FParent->GetPointsPerPage() > 0) {
        const int last = std::min(VisibleLast, Count() - 1);
        for (int i = std::max(VisibleFirst, 0); i <= last; ++i)
            if (biggest == -1 || YValues()->GetValue(i) > YValues()->GetValue(biggest)) biggest = i;
    } else if (Count() > 0) {
        biggest = YValues()->Locate(YValues()->MaxValue());
    }
    FExplodedSlice.Set(biggest, FExplodeBiggest);
}

int TPieSeries::SliceEndZ(int valueIndex) {
    // A slice without a height entry fills the full depth. Otherwise the height is a percent of
    // it: StartZ 0, EndZ 40 and height 50 end at 20.
    if (valueIndex < 0 || valueIndex >= FSliceHeight.Count()) return EndZ;
    return AddSat(StartZ, RoundNearest64(FSliceHeight[valueIndex] * (double(EndZ) - StartZ) * 0.01));
}

// Measures how far the slice's middle lies from the quarter angle, which is the far side of a
// tilted full pie. In degrees, 90 gives 0, 0 gives 90, 270 gives 180, and 300 gives 210, folded
// back to 150. Sorting by this key draws the far slices first and lets the near ones cover them.
// It reads Angles directly, so they must be up to date.
double TPieSeries::SliceSortKey(int valueIndex) {
    const double t = FAngleSize * PiDegree, q = t / 4;
    double a = Angles[size_t(valueIndex)].MidAngle + Rotation();
    if (a > t) a -= t;
    if (a > q) {
        a -= q;
        if (a > std::numbers::pi) a = t - a;
    } else {
        a = q - a;
    }
    return a;
}

// --- drawing ------------------------------------------------------------------------------------------

void TPieSeries::DoBeforeDrawValues() {
    if (!FParent) return TCircledSeries::DoBeforeDrawValues();
    if (FMultiPie == mpAutomatic && FPass) {
        int n = 0, k = 0;
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->GetSeries(i);
            // Taken before this series is counted, so k is the number of active pies ahead of it
            // and serves as its cell number from 0.
            if (s == this) k = n;
            if (s->GetActive() && SameClass(s)) ++n;
        }
        if (n >= 2) {
            // The extra 0.5 for the rows makes the grid large enough: 2 pies give 1 column and 2
            // rows, 3 give 2 by 2, and 5 give 2 columns and 3 rows. With 3 pies the last has k = 2
            // and lands in column 0 of row 1.
            const int cols = RoundNearest(std::sqrt(double(n))), rows = RoundNearest(std::sqrt(double(n)) + 0.5);
            const TRect r = FPass->PlotRect;
            const int w = (r.Right - r.Left) / cols, h = (r.Bottom - r.Top) / rows;
            const int col = k % cols, row = k / cols;
            const TRect cell{r.Left + col * w, r.Top + row * h, r.Left + (col + 1) * w, r.Top + (row + 1) * h};
            FPass->PlotRect = FParent->Canvas()->CalcRect3D(cell, 0);
        }
    }
    TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DrawAllValues() {
    if (!FParent) return;
    // Repeated on each draw, because the data or the page may have changed which slice is the
    // biggest.
    if (FExplodeBiggest > 0) CalcExplodeBiggest();
    int m = -1;
    const int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    for (int i = std::max(first, 0), most = 0; i <= last; ++i)
        if (FExplodedSlice[i] > most) {
            most = FExplodedSlice[i];
            m = i;
        }
    CheckAngles();
    // Has to precede the offset calculation below, which yields zero while the flag is false.
    DrawSliceSides = m != -1 || FSliceHeight.Count() > 0;
    if (m != -1) {
        int dx, dy;
        CalcExplodedOffset(m, dx, dy);
        // An offset may have saturated at INT_MIN: its size is taken in 64 bits.
        InflateRect(CircleRect, -int(std::abs(int64_t(dx)) / 2), -int(std::abs(int64_t(dy)) / 2));
        AdjustCircleRect();
        CalcRadius();
    }
    TCanvas3D* canvas = FParent->Canvas();
    if (GetShadow()->GetVisible()) GetShadow()->DrawEllipse(canvas, CircleRect, SubSat(EndZ, 10));
    // Plain index order will do where no slice can hide another: in 2-D, on a canvas that rotates
    // fully, or for a whole pie without a hole, exploded slices or separate heights. Any other pie
    // is drawn back to front.
    const bool flatOrder = !FParent->GetView3D() || canvas->SupportsFullRotation() ||
                           (!DrawSliceSides && FDonutPercent < 1 && FAngleSize == 360);
    if (flatOrder) {
        TCircledSeries::DrawAllValues();
    } else if (first >= 0) {
        std::vector<int> order;
        for (int i = first; i <= last; ++i) order.push_back(i);
        std::vector<double> keys;
        for (int i : order) keys.push_back(SliceSortKey(i));
        // The sort works on positions through its two callbacks, so the swap must exchange index
        // and key together to keep them paired.
        TeeSort(
            0, int(order.size()) - 1,
            [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)] ? -1 : keys[size_t(a)] > keys[size_t(b)] ? 1 : 0; },
            [&](int a, int b) {
                std::swap(order[size_t(a)], order[size_t(b)]);
                std::swap(keys[size_t(a)], keys[size_t(b)]);
            });
        // A donut or a part pie shows its two cut faces, on its first and last slices alone.
        const bool cutFaces = !DrawSliceSides;
        for (int i : order) {
            if (cutFaces && (i == first || i == last)) {
                DrawSliceSides = true;
                // The flag falls back before the next slice is drawn, even if DrawValue throws, so
                // the inner slices get no side faces.
                TScopeExit clear([this] { DrawSliceSides = false; });
                DrawValue(i);
            } else {
                DrawValue(i);
            }
        }
    }
    DrawOtherLegend();
}

TBrushStyle TPieSeries::SliceBrushStyle(int valueIndex) {
    const bool patterns = FUsePatterns || (FParent && FParent->GetMonochrome());
    // Index -1 stands for no slice and stays solid. In a monochrome chart the hatches are forced
    // on, since every slice is then black.
    return valueIndex == -1 || !patterns ? bsSolid : GetDefaultPattern(valueIndex);
}

void TPieSeries::PreparePiePen(int valueIndex) { AssignDarkPen(this, GetPen(), FDarkPen, valueIndex); }

void TPieSeries::SetGradientColor(TColor color) {
    // The working copy takes the slice colours: the published gradient keeps its own.
    FSliceGradient.Assign(GetCircleGradient());
    // With a brightness of 0 neither branch below applies and the start colour copied from the
    // published gradient stays. A value of -40 darkens the slice colour by 40 for the start.
    FSliceGradient.SetEndColor(color);
    if (FGradientBright > 0) FSliceGradient.SetStartColor(ApplyBright(color, FGradientBright));
    else if (FGradientBright < 0) FSliceGradient.SetStartColor(ApplyDark(color, -FGradientBright));
}

void TPieSeries::DrawValue(int valueIndex) {
    // A circle under 5 pixels either way is not drawn, and the members of the other slice are left
    // out because that slice stands for them.
    if (!FParent || CircleWidth < 5 || CircleHeight < 5 || BelongsToOtherSlice(valueIndex)) return;
    // The slice's hatch goes on a working brush: the series' own brush is not changed.
    FSliceBrush.Assign(GetBrush());
    FSliceBrush.SetStyle(SliceBrushStyle(valueIndex));
    const TColor colour = FParent->GetMonochrome() ? clBlack : GetValueColor(valueIndex);
    if (colour != clNone) {
        // A hatch is drawn over the circle's back colour.
        const TColor back = CalcCircleBackColor();
        FSliceBrush.SetColor(back);
        FParent->SetBrushCanvas(colour, &FSliceBrush, back);
        // Must be renewed for each coloured slice, as DrawPie passes the one shared working
        // gradient to the canvas.
        if (GetCircleGradient()->GetVisible()) SetGradientColor(colour);
    } else {
        FParent->Canvas()->Brush()->SetStyle(bsClear);
    }
    PreparePiePen(valueIndex);
    DrawPie(valueIndex);
}

void TPieSeries::DrawPie(int valueIndex) {
    int dx, dy;
    CalcExplodedOffset(valueIndex, dx, dy);
    // CalcExplodedOffset may return before it checks the angles, so they are brought up to date
    // here, before a reference into the list is taken.
    CheckAngles();
    const TPieAngle& a = Angles[size_t(valueIndex)];
    TCanvas3D* canvas = FParent->Canvas();
    // A huge explode percent moves the slice out of every picture; the moves saturate.
    const auto moved = [dx, dy](int x, int y) { return TPoint{AddSat(x, dx), SubSat(y, dy)}; };
    const TPoint centre = moved(CircleXCenter, CircleYCenter);
    const int xc = centre.X, yc = centre.Y;
    if (FParent->GetView3D()) {
        canvas->Pie3D(xc, yc, XRadius, YRadius, StartZ, SliceEndZ(valueIndex), a.StartAngle + Rotation(),
                      a.EndAngle + Rotation(), FDark3D, DrawSliceSides, FDonutPercent,
                      GetCircleGradient()->GetVisible() ? &FSliceGradient : nullptr);
    } else if (FDonutPercent < 1) {
        int x0, y0, x1, y1;
        AngleToPos(a.StartAngle, XRadius, YRadius, x0, y0);
        AngleToPos(a.EndAngle, XRadius, YRadius, x1, y1);
        // Both ends on one pixel: nothing to see, unless it is (nearly) the whole circle.
        if (x0 == x1 && y0 == y1 && Count() > 1 && a.EndAngle - a.StartAngle <= 1) return;
        // The flat pie is described by its ellipse's box and two points on the rim; all must move
        // by the same offset, or the cut would come out at other angles.
        const TPoint topLeft = moved(CircleRect.Left, CircleRect.Top), bottomRight = moved(CircleRect.Right, CircleRect.Bottom);
        const TPoint start = moved(x0, y0), end = moved(x1, y1);
        canvas->Pie(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y, start.X, start.Y, end.X, end.Y);
    } else if (YValues()->GetValue(valueIndex) != 0) {
        canvas->Donut(xc, yc, XRadius, YRadius, a.StartAngle + Rotation(), a.EndAngle + Rotation(), FDonutPercent);
    }
}

void TPieSeries::CalcFirstLastVisibleIndex() {
    // Grouping needs all points at once, so paging is set aside while the other slice is in use;
    // an empty series gets -1 for both ends.
    if (FOtherSlice->GetStyle() != poNone) {
        VisibleFirst = Count() > 0 ? 0 : -1;
        VisibleLast = Count() - 1;
        return;
    }
    int first, last;
    CalcFirstLastPage(first, last);
    if (first == -1) return TCircledSeries::CalcFirstLastVisibleIndex();
    VisibleFirst = first;
    VisibleLast = last;
}

// --- hit test ------------------------------------------------------------------------------------------

int TPieSeries::Clicked(int x, int y) {
    const int result = TCircledSeries::Clicked(x, y);
    // The inherited test goes first, and the slices are searched just when it finds nothing.
    return result != -1 ? result : CalcClickedPie(x, y);
}

int TPieSeries::CalcClickedPie(int x, int y) {
    if (Angles.empty() || !FParent) return -1;
    TCanvas3D* canvas = FParent->Canvas();
    const TPoint p{x, y};
    TPoint poly[32];
    // The second bound guards against points added since the angles were last calculated.
    for (int t = 0; t < Count() && t < int(Angles.size()); ++t) {
        int dx, dy;
        CalcExplodedOffset(t, dx, dy);
        const TPieAngle& a = Angles[size_t(t)];
        auto at = [&](double angle) {
            int px, py;
            AngleToPos(angle, XRadius, YRadius, px, py);
            return canvas->Calculate3DPosition(px + dx, py - dy, EndZ);
        };
        poly[0] = at(a.StartAngle);
        poly[1] = canvas->Calculate3DPosition(CircleXCenter + dx, CircleYCenter - dy, EndZ);
        // The slice becomes a polygon: start of the arc, centre, then 30 arc points from the end
        // back to one step short of the start. A slice from 0 to 90 degrees has a step of 3 and
        // arc points at 90, 87 and so on down to 3. Each corner gets the explode offset and the
        // 3-D projection, so the test matches the picture.
        const double step = (a.EndAngle - a.StartAngle) / 30;
        for (int k = 0; k < 30; ++k) poly[2 + k] = at(a.EndAngle - k * step);
        if (PointInPolygon(p, poly, 31)) return t;
    }
    return -1;
}

void TPieSeries::CalcSelectionPos(int valueIndex, int& x, int& y) {
    if (valueIndex < 0 || valueIndex >= int(Angles.size())) return TCircledSeries::CalcSelectionPos(valueIndex, x, y);
    int rx, ry;
    // The middle of the arc is taken on the enlarged radius, so the position follows a slice that
    // is pulled out.
    CalcExplodedRadius(valueIndex, rx, ry);
    AngleToPos(Angles[size_t(valueIndex)].MidAngle, rx, ry, x, y);
}

// --- legend symbol -----------------------------------------------------------------------------------------

void TPieSeries::PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) {
    TCircledSeries::PrepareLegendCanvas(valueIndex, backColor, brushStyle);
    // The pen and the hatch are set after the inherited preparation, so the symbol carries the
    // same border and pattern as its slice.
    PreparePiePen(valueIndex);
    brushStyle = SliceBrushStyle(valueIndex);
}

void TPieSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    TCircledSeries::DrawLegendShape(valueIndex, rect);
    if (!FParent || !GetCircleGradient()->GetVisible()) return;
    const TColor colour = FParent->GetMonochrome() ? clBlack : GetValueColor(valueIndex);
    if (colour == clNone) return;
    SetGradientColor(colour);
    TCanvas3D* canvas = FParent->Canvas();
    FSliceGradient.Draw(canvas, rect, 0);
    PreparePiePen(valueIndex);
    // The gradient already fills the symbol; with a clear brush the rectangle adds just the border
    // and does not paint over it.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(rect);
}
