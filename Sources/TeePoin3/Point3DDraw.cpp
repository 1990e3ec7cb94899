// Drawing the point series: each point, its mark and its legend symbol.
#include <cstdint>

#include "Sources/TeePoin3/Point3DSeries.h"

void TPoint3DSeries::DrawAllValues() {
    const TPassScope pass(this);
    if (FPass) FPass->Previous = {};
    TCustom3DSeries::DrawAllValues();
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
