// Callouts: the arrow or line from a label to its point, and the callout of marks.
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Pointer.h"
#include "Sources/ZeDovudu/Series.h"

// When set, Draw swaps an arrow colour that equals the passed colour or the panel's for black or
// white.
bool TeeCheckMarkArrowColor = false;

TCallout::TCallout(TChartSeries* series)
    : TSeriesPointer(series), FArrow(std::make_unique<TWhitePen>(ChangeHandler())) {
    // The colour is set before KeepAsDefaults so that black is among the defaults kept.
    GetBrush()->SetColor(clBlack);
    GetBrush()->KeepAsDefaults();
}

TCallout::~TCallout() = default;

// Draws two independent parts: the arrow when its pen is visible, then the pointer at from when
// there is no arrow head and the callout itself is visible. Line and solid heads go straight from
// from to to and ignore middle; the other heads give a plain line that bends at middle when
// useMiddle is set. Without a parent nothing is drawn.
void TCallout::Draw(TColor colour, TPoint from, TPoint middle, TPoint to, int z, bool useMiddle) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
    if (!FParent) return;
    if (chart) {
        const TPoint offset = chart->CustomPositionOffset;
        if (offset.X != 0 || offset.Y != 0) {
            // The points are by-value copies, so shifting them leaves the caller's positions
            // alone.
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
            // Only the canvas pen is recoloured, after the arrow's pen has been assigned to it, so
            // the stored arrow colour stays as the user set it. A black panel gets a white arrow,
            // other panels a black one.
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
        // The arrow part may have cleared the brush and changed the pen, so the pointer is
        // prepared separately.
        Prepare();
        // DrawPointer takes flat coordinates here, so in 3D the point is projected first.
        const TPoint at = is3D ? canvas->Calculate3DPosition(from, z) : from;
        DrawPointer(canvas, false, at.X, at.Y, GetHorizSize(), GetVertSize(), GetColor(), GetStyle());
    }
}

void TCallout::DeclareProperties(TPropertyTable<TCallout>& t) {
    using C = TCallout;
    t.Object("Arrow", &C::FArrow);
    t.Enum("ArrowHead", &C::FArrowHead, TArrowHeadStyleInfo, ahNone);
    t.Int("ArrowHeadSize", &C::FArrowHeadSize, 8);
    t.Int("Distance", &C::FDistance, 0);
    t.Publish("Draw3D", false);
}

// --- marks' callout -----------------------------------------------------------------------------

TMarksCallout::TMarksCallout(TChartSeries* series) : TCallout(series) {
    GetArrow()->SetColor(clWhite);
}

// With a series, the change goes through its property helper, which repaints only when the value
// differs; a callout without one stores the value through SetField.
void TMarksCallout::SetLength(int v) {
    if (FParentSeries) FParentSeries->SetIntegerProperty(FLength, v);
    else SetField(FLength, v);
}

// Smaller Y is higher on screen. With length 8 and distance 2, the label and the arrow's label end
// rise by 10 and the end at the point by 2, so the arrow gains 8 pixels and keeps a gap of 2. The
// sums saturate, so extreme settings cannot wrap round.
void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition& p) const {
    const int d = AddSat(FLength, GetDistance());
    p.LeftTop.Y = SubSat(p.LeftTop.Y, d);
    p.ArrowTo.Y = SubSat(p.ArrowTo.Y, d);
    p.ArrowFrom.Y = SubSat(p.ArrowFrom.Y, GetDistance());
}

void TMarksCallout::DeclareProperties(TPropertyTable<TMarksCallout>& t) {
    using M = TMarksCallout;
    t.Int("Length", &M::FLength, 8).Setter(&M::SetLength).DefaultIn(&M::FDefaultLength);
    // Hidden by default, which is then its stored default too.
    t.Publish("Visible", false);
}
