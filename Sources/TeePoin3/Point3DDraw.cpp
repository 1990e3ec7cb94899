// Drawing the point series: each point, its mark and its legend symbol.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "Sources/TeePoin3/Point3DSeries.h"
#include "platform/rtl/ScopeExit.h"

// Inline: the courses' thousands of points each take one.
inline void TPoint3DSeries::AddCourseStep(int valueIndex, TColor colour, int x, int y) {
    TCourseStep3D step;
    if (FCourse->Dotted) {
        // Where DrawPointer puts its one-pixel dot (a pointer's depths are its series').
        constexpr int far = TSeriesPointer::kFarCentre;
        step.Dot = {std::clamp(x, -far, far), std::clamp(y, -far, far), StartZ};
        step.Colour = colour;
    }
    TSeriesPass::TJoin& previous = FPass->Previous;
    step.Joined = FCourse->LastJoined = previous.Set && valueIndex != FCourse->First && FCourse->Lined;
    step.Line = {x, y, MiddleZ};
    FCourseSteps.push_back(step);
    previous = {true, x, y, MiddleZ};
    FCourse->LastColour = colour;
    FCourse->Drawn = true;
}

void TPoint3DSeries::DrawAllValues() {
    const TPassScope pass(this);
    if (!FPass) {
        TCustom3DSeries::DrawAllValues();
        return;
    }
    FPass->Previous = {};
    TCanvas3D* canvas = FParent->Canvas();
    const TSavedValue course(FCourse, PlainCourse(canvas) ? std::optional<TCourse>(TCourse{}) : std::nullopt);
    FCourseSteps.clear();
    if (FCourse) {
        FCourse->First = FirstDisplayedIndex();
        FCourse->Dotted = FPointer->GetVisible();
        FCourse->Lined = GetLinePen()->GetVisible();
    }
    if (FCourse && typeid(*this) == typeid(TPoint3DSeries)) CollectCourse();
    else TCustom3DSeries::DrawAllValues();
    if (FCourse && !FCourseSteps.empty())
        canvas->DottedCourse3D(FCourseSteps.data(), static_cast<int>(FCourseSteps.size()), !FParent->GetView3D());
    // The canvas left as the point-by-point drawing leaves it.
    if (FCourse && FCourse->Drawn) {
        FPointer->PrepareCanvas(canvas, FCourse->LastColour);
        if (FCourse->LastJoined) HoldLinePen(canvas);
    }
}

// DrawValue's mapping of every point, read straight from the value lists: nothing here is
// overridden, so no point needs the per-point calls.
void TPoint3DSeries::CollectCourse() {
    const int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    if (first > last) return;
    const std::vector<double>& xs = XValues()->Value;
    const std::vector<double>& ys = YValues()->Value;
    const std::vector<double>& zs = ZValues()->Value;
    const TChartAxis* depth = FParent->DepthAxis();
    const int half = std::max(1, GetDepthSize(first));
    const bool forward = DrawValuesForward();
    FCourseSteps.reserve(size_t(last - first) + 1);
    for (int k = first; k <= last; ++k) {
        const int i = forward ? k : last - (k - first);
        const TColor colour = GetValueColor(i);
        if (static_cast<int32_t>(colour) >= static_cast<int32_t>(clNone)) continue;
        const size_t at = size_t(i);
        PlaceZ(depth->CalcPosValue(zs[at]), half);
        AddCourseStep(i, colour, FPass->X(xs[at]), FPass->Y(ys[at]));
    }
}

bool TPoint3DSeries::PlainCourse(TCanvas3D* canvas) {
    if (VisibleFirst < 0 || VisibleFirst > VisibleLast || OnGetPointerStyle || FBaseLine->GetVisible() || canvas->RecordsEntities()) return false;
    if (FPointer->GetVisible()) {
        if (FPointer->GetStyle() != psSmallDot || !FPointer->GetPen()->GetVisible()) return false;
        FPointer->PrepareCanvas(canvas, GetSeriesColor());
        if (canvas->Pen()->GetWidth() != 1) return false;
    }
    // The dot takes one pixel whichever of the two pens the canvas holds.
    HoldLinePen(canvas);
    return canvas->Pen()->GetWidth() == 1;
}

void TPoint3DSeries::HoldLinePen(TCanvas3D* canvas) {
    canvas->AssignVisiblePen(GetLinePen());
    canvas->SetBackMode(cbmTransparent);
}

void TPoint3DSeries::DrawValue(int valueIndex) {
    if (!FParent) return;
    const TColor colour = GetValueColor(valueIndex);
    // clNone, clDefault and the like; system colours (negative) are drawn.
    if (static_cast<int32_t>(colour) >= static_cast<int32_t>(clNone)) return;
    SizePointer(valueIndex);
    CalcZPositions(valueIndex);
    const int x = CalcXPos(valueIndex), y = CalcYPos(valueIndex);
    TCanvas3D* canvas = FParent->Canvas();
    if (FCourse) {
        AddCourseStep(valueIndex, colour, x, y);
        return;
    }
    if (FPointer->GetVisible()) {
        FPointer->PrepareCanvas(canvas, colour);
        const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, valueIndex) : FPointer->GetStyle();
        FPointer->DrawPointer(canvas, FParent->GetView3D(), x, y, FPointer->GetHorizSize(), FPointer->GetVertSize(),
                              colour, style);
    }
    if (FBaseLine->GetVisible()) {
        const int z = CalcZPos(valueIndex);
        const int bottom = GetVertAxis() ? GetVertAxis()->EndPixel : 0;
        // From the pointer's lower edge, even when the pointer is hidden.
        const int64_t top = int64_t(y) + FPointer->GetVertSize();
        if (top < bottom) {
            canvas->AssignVisiblePen(FBaseLine.get());
            canvas->MoveTo3D(x, int(top), z);
            canvas->LineTo3D(x, bottom, z);
        }
    }
    // Outside a pass there is no point before.
    if (!FPass) return;
    TSeriesPass::TJoin& previous = FPass->Previous;
    if (previous.Set && valueIndex != FirstDisplayedIndex() && GetLinePen()->GetVisible()) {
        canvas->AssignVisiblePen(GetLinePen());
        canvas->SetBackMode(cbmTransparent);
        canvas->MoveTo3D(previous.X, previous.Y, previous.Z);
        canvas->LineTo3D(x, y, MiddleZ);
    }
    previous = {true, x, y, MiddleZ};
}

void TPoint3DSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    CalcZPositions(valueIndex);
    Marks()->ApplyArrowLength(position);
    TCustom3DSeries::DrawMark(valueIndex, text, position);
}

void TPoint3DSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    if (!FPointer->GetVisible()) {
        TCustom3DSeries::DrawLegendShape(valueIndex, rect);
        return;
    }
    TSeriesPointerStyle style = FPointer->GetStyle();
    TColor colour = valueIndex == -1 ? GetSeriesColor() : GetValueColor(valueIndex);
    if (OnGetPointerStyle && valueIndex != -1) {
        style = OnGetPointerStyle(this, valueIndex);
        // A pointer without a colour of its own keeps the point's.
        if (FPointer->GetColor() != clDefault) colour = FPointer->GetColor();
    }
    TeePointerDrawLegend(FPointer.get(), colour, rect, GetLinePen()->GetVisible(), style);
}
