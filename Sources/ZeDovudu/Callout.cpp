// Callouts: the arrow or line from a label to its point, and the callout of marks.
#include "Sources/ZeDovudu.h"

bool TeeCheckMarkArrowColor = false;

TCallout::TCallout(TChartSeries* series)
    : TSeriesPointer(series), FArrow(std::make_unique<TWhitePen>(ChangeHandler())) {
    ChangeStyle(psRectangle);
    Change3D(false);
    GetBrush()->SetColor(clBlack);
    GetBrush()->KeepAsDefaults();
}

TCallout::~TCallout() = default;

void TCallout::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCallout*>(source)) {
        FDistance = other->FDistance;
        FArrow->Assign(other->FArrow.get());
        FArrowHead = other->FArrowHead;
        FArrowHeadSize = other->FArrowHeadSize;
    }
    TSeriesPointer::Assign(source);
}

void TCallout::Draw(TColor colour, TPoint from, TPoint middle, TPoint to, int z, bool useMiddle) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
    if (!FParent) return;
    if (chart) {
        const TPoint offset = chart->CustomPositionOffset;
        if (offset.X != 0 || offset.Y != 0) {
            for (TPoint* p : {&from, &middle, &to}) {
                p->X += offset.X;
                p->Y += offset.Y;
            }
        }
    }
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->GetView3D();
    if (FArrow->GetVisible()) {
        Prepare();
        if (FArrowHead != ahSolid) canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePen(FArrow.get());
        if (TeeCheckMarkArrowColor) {
            const TColor arrow = FArrow->GetColor(), back = FParent->GetColor();
            if (arrow == colour || arrow == back) canvas->Pen()->SetColor(back == clBlack ? clWhite : clBlack);
        }
        if (FArrowHead == ahLine || FArrowHead == ahSolid) {
            canvas->Arrow(FArrowHead == ahSolid, from, to, FArrowHeadSize, FArrowHeadSize, z);
        } else if (is3D) {
            canvas->MoveTo3D(from.X, from.Y, z);
            if (useMiddle) canvas->LineTo3D(middle.X, middle.Y, z);
            canvas->LineTo3D(to.X, to.Y, z);
        } else {
            canvas->MoveTo(from);
            if (useMiddle) canvas->LineTo(middle);
            canvas->LineTo(to);
        }
    }
    if (FArrowHead == ahNone && GetVisible()) {
        Prepare();
        const TPoint at = is3D ? canvas->Calculate3DPosition(from, z) : from;
        DrawPointer(canvas, false, at.X, at.Y, GetHorizSize(), GetVertSize(), GetColor(), GetStyle());
    }
}

void TCallout::DeclareProperties(TPropertyTable<TCallout>& t) {
    t.Object("Arrow", &TCallout::GetArrow);
    t.Enum("ArrowHead", &TCallout::GetArrowHead, &TCallout::SetArrowHead, TArrowHeadStyleInfo, ahNone);
    t.Int("ArrowHeadSize", &TCallout::GetArrowHeadSize, &TCallout::SetArrowHeadSize, 8);
    t.Int("Distance", &TCallout::GetDistance, &TCallout::SetDistance, 0);
    t.Bool("Draw3D", &TCallout::GetDraw3D, &TCallout::SetDraw3D, false);
    t.Bool("InflateMargins", &TCallout::GetInflateMargins, &TCallout::SetInflate, true);
    t.Enum("Style", &TCallout::GetStyle, &TCallout::SetStyle, TSeriesPointerStyleInfo, psRectangle);
    t.Bool("Visible", &TCallout::GetVisible, &TCallout::SetVisible, true);
}

// --- marks' callout -----------------------------------------------------------------------------

TMarksCallout::TMarksCallout(TChartSeries* series) : TCallout(series) {
    SetVisible(false);
    GetArrow()->SetColor(clWhite);
}

void TMarksCallout::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TMarksCallout*>(source)) FLength = other->FLength;
    TCallout::Assign(source);
}

void TMarksCallout::SetLength(int v) {
    if (FParentSeries) FParentSeries->SetIntegerProperty(FLength, v);
    else SetField(FLength, v);
}

void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition& p) const {
    const int d = FLength + GetDistance();
    p.LeftTop.Y -= d;
    p.ArrowTo.Y -= d;
    p.ArrowFrom.Y -= GetDistance();
}

void TMarksCallout::DeclareProperties(TPropertyTable<TMarksCallout>& t) {
    t.Int("Length", &TMarksCallout::GetLength, &TMarksCallout::SetLength, 8).DefaultIn(&TMarksCallout::FDefaultLength);
    t.Bool("Visible", &TMarksCallout::GetVisible, &TMarksCallout::SetVisible, false);
}
