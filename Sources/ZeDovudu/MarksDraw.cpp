// Drawing, hit-testing and de-overlapping of mark boxes.
#include <cmath>

#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/MarkOverlaps.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

namespace {

// Always returns at least one line: empty text gives one empty line, and a separator at the very
// end adds an empty last line. The separator itself is dropped.
std::vector<String> SplitLines(const String& text) {
    std::vector<String> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(TeeLineSeparator, start);
        lines.push_back(text.substr(start, at == String::npos ? String::npos : at - start));
        if (at == String::npos) break;
        start = at + 1;
    }
    return lines;
}

// The remainder keeps the sign of the angle: 450 gives 90, 360 gives 0 and -90 stays -90.
int NormalAngle(int angle) { return angle % 360; }

}  // namespace

// Moves point by the same shift that projection gives to arrowTo, so a box keeps its pixel size
// and its distance from the arrow end. If arrowTo (100, 50) projects to (112, 44), point (80, 20)
// becomes (92, 14). The point comes back unchanged in a flat view, or when the canvas can place
// text in 3-D by itself.
TPoint TSeriesMarks::ConvertTo2D(const TPoint& arrowTo, const TPoint& point) {
    TCustomTeePanel* chart = GetParent();
    if (!chart || !chart->GetView3D() || chart->Canvas()->GetSupports3DText()) return point;
    const TPoint moved = chart->Canvas()->Calculate3DPosition(arrowTo, ZPosition);
    // The differences are taken in 64 bits, so coordinates near the integer limits cannot overflow
    // before the saturating addition.
    return TPoint{AddSat(point.X, int64_t(moved.X) - arrowTo.X), AddSat(point.Y, int64_t(moved.Y) - arrowTo.Y)};
}

// Draws one mark from back to front: callout, box, symbol, text. The order matters because
// p.LeftTop is overwritten with its projected position on the way, and every later step works from
// the box built after that.
void TSeriesMarks::DrawItem(TTeeCustomShape* shape, TColor colour, const String& text, TSeriesMarkPosition& p) {
    TCustomTeePanel* chart = GetParent();
    if (!chart || !shape) return;
    TCanvas3D* canvas = chart->Canvas();
    // 1. The callout under the box.
    if (FCallout && (FCallout->GetVisible() || FCallout->GetArrow()->GetVisible()))
        FCallout->Draw(colour, p.ArrowFrom, p.MidPoint, p.ArrowTo, ZPosition, p.HasMid);
    // 2. Brush and frame.
    if (shape->GetTransparent()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
    } else {
        canvas->AssignBrush(shape->GetBrush(), shape->GetColor());
    }
    if (shape->GetPen()->GetVisible()) canvas->AssignVisiblePen(shape->GetPen());
    // 3. The box in 2-D; custom boxes follow the chart's scrolling.
    const TPoint before = p.LeftTop;
    p.LeftTop = ConvertTo2D(p.ArrowTo, p.LeftTop);
    // Comparing positions is not enough: a projection may happen to shift the box by nothing, and
    // that box must still be treated as flat screen output. Hence the second test, which repeats
    // the condition of ConvertTo2D.
    const bool flattened = before != p.LeftTop || (chart->GetView3D() && !canvas->GetSupports3DText());
    TRect box = p.Bounds();
    // The scroll offset goes into the local box only, so p keeps its place without it.
    if (p.Custom) {
        if (auto* panel = dynamic_cast<TCustomAxisPanel*>(chart)) OffsetRect(box, panel->CustomPositionOffset.X, panel->CustomPositionOffset.Y);
    }
    // 4. The box: already projected when flattened, else at its depth.
    const int angle = NormalAngle(FAngle);
    const int depth = flattened ? 0 : AddSat(ZPosition, 1);
    shape->DrawRectRotated(chart, box, angle, depth);
    // 5. The symbol in the point colour.
    bool symbolDrawn = false;
    if (FSymbol && FSymbol->ShouldDraw()) {
        // The symbol is sized from the font height, so the mark's font has to be on the canvas
        // before it is measured.
        canvas->AssignFont(shape->GetFont());
        const int fontHeight = canvas->GetFontHeight();
        FSymbol->SetColor(colour);
        FSymbol->SetTransparent(false);
        // Both sides come to the font height less 5. With a height of 16 the symbol spans Left + 4
        // to Left + 15 and Top + 3 to Top + 14, a square of 11.
        FSymbol->ShapeBounds = TRect{box.Left + 4, box.Top + 3, box.Left + fontHeight - 1, box.Top + fontHeight - 2};
        FSymbol->DrawRectRotated(chart, FSymbol->ShapeBounds, angle, depth);
        symbolDrawn = true;
    }
    // 6 .. 8. The text.
    canvas->Brush()->SetStyle(bsClear);
    // Box and symbol may have left a filling brush behind; without this the text could paint a
    // background over them.
    canvas->SetBackMode(cbmTransparent);
    TRect textBox = box;
    textBox.Left = AddSat(textBox.Left, 2);
    if (symbolDrawn)
        textBox.Left = AddSat(textBox.Left, AddSat(FSymbol->ShapeBounds.Width(), 4));
    // Assigned again because drawing the symbol may have changed the canvas font. The series
    // colour below is then set on the canvas copy and leaves the shape's own font alone.
    canvas->AssignFont(shape->GetFont());
    if (FFontSeriesColor) canvas->Font()->SetColor(colour);
    DrawText(shape, textBox, text, flattened);
}

// Relies on DrawItem having checked the parent and put the mark's font on the canvas, since the
// line height is read from there. The text is placed by margins and alignment first and turned
// afterwards.
void TSeriesMarks::DrawText(TTeeCustomShape* shape, const TRect& box, const String& text, bool flattened) {
    TCanvas3D* canvas = GetParent()->Canvas();
    const int fontHeight = canvas->GetFontHeight();
    // Must run before SizeLeft, SizeRight and SizeTop are read below, as they depend on this box
    // and font.
    FMargins->Calculate(box.Width(), box.Height(), fontHeight);
    int x = 0;
    switch (FTextAlign) {
        case taLeftJustify:
            canvas->SetTextAlign(TA_LEFT);
            x = AddSat(box.Left, FMargins->SizeLeft);
            break;
        case taRightJustify:
            canvas->SetTextAlign(TA_RIGHT);
            x = SubSat(box.Right, FMargins->SizeRight);
            break;
        default:
            canvas->SetTextAlign(TA_CENTER);
            // The sum is made in 64 bits because two large coordinates could overflow an int
            // before the halving.
            x = static_cast<int>((int64_t(box.Left) + box.Right) / 2);
            break;
    }
    int top = AddSat(box.Top, FMargins->SizeTop);
    // Moves the text down by half the frame, rounded down: a pen of width 1 adds 0, width 3 adds 1
    // and width 5 adds 2.
    if (shape->GetPen()->GetVisible()) top = AddSat(top, (shape->GetPen()->GetWidth() - 1) / 2);
    // HTML text goes out whole in a single call, so neither the line splitting nor the rotation
    // below applies to it.
    if (shape->GetTextFormat() == ttfHtml) {
        canvas->TextOut(x, top, text, true);
        return;
    }
    const bool text3D = !flattened && GetParent()->GetView3D() && canvas->GetSupports3DText();
    const int angle = NormalAngle(FAngle);
    int cx = 0, cy = 0;
    RectCenter(box, cx, cy);
    const double radians = angle * TeePiStep, s = std::sin(radians), c = std::cos(radians);
    const std::vector<String> lines = SplitLines(text);
    for (size_t k = 0; k < lines.size(); ++k) {
        int lx = x, ly = AddSat(top, int64_t(k) * fontHeight);
        if (angle != 0) {
            // The anchor turns with the box about its centre.
            const double dx = lx - cx, dy = ly - cy;
            // The y axis points down, so positive angles turn counterclockwise on screen. With
            // centre (50, 50) and angle 90, an anchor at (60, 50) goes to (50, 40), and the
            // adjustment below then makes it (51, 40).
            lx = RoundNearest(cx + dx * c + dy * s);
            ly = RoundNearest(cy - dx * s + dy * c);
            if (angle == 90) ++lx;
        }
        if (text3D) {
            if (angle != 0) canvas->RotateLabel3D(lx, ly, ZPosition, lines[k], angle);
            else canvas->TextOut3D(lx, ly, ZPosition, lines[k]);
        } else if (angle != 0) {
            canvas->RotateLabel(lx, ly, lines[k], angle);
        } else {
            canvas->TextOut(lx, ly, lines[k]);
        }
    }
}

// Measures the widest line in the mark's own font, without margins, and leaves that font on the
// canvas. The result is 0 when there is no series or chart.
int TSeriesMarks::TextWidth(int index) {
    if (!FParentSeries || !GetParent()) return 0;
    TCanvas3D* canvas = GetParent()->Canvas();
    canvas->AssignFont(MarkItem(index)->GetFont());
    int widest = 0;
    for (const String& line : SplitLines(FParentSeries->GetMarkText(index)))
        widest = std::max(widest, canvas->TextWidth(line));
    return widest;
}

// Searches from the last mark down, so where boxes overlap the higher index wins. Gives -1 when no
// box is hit.
int TSeriesMarks::Clicked(int x, int y) {
    const int every = std::max(FDrawEvery, 1);
    const int angle = NormalAngle(FAngle);
    for (int i = FPositions.Count() - 1; i >= 0; --i) {
        // Marks left out by the drawing interval cannot be hit: with an interval of 3 only 0, 3, 6
        // and so on are tested.
        if (i % every != 0) continue;
        const TSeriesMarkPosition* p = FPositions.Get(i);
        if (!p) continue;
        // Stored positions are unprojected, so the box is moved here the same way as in DrawItem
        // before it is compared with the mouse.
        const TPoint topLeft = ConvertTo2D(p->ArrowTo, p->LeftTop);
        const TRect box{topLeft.X, topLeft.Y, topLeft.X + p->Width, topLeft.Y + p->Height};
        if (angle > 0) {
            TPoint corners[4];
            RectToFourPoints(box, angle, corners);
            if (PointInPolygon(TPoint{x, y}, corners, 3)) return i;
        } else if (PointInRect(box, x, y)) {
            return i;
        }
    }
    return -1;
}

// The room a mark takes on screen, with frame and shadow. A positive shadow size widens right or
// bottom, a negative one left or top: for a box from 0 to 40 with a pen of 2, a shadow of 3 gives
// 0 to 45 and one of -3 gives -3 to 42.
TRect TSeriesMarks::OverlapBox(int index, const TSeriesMarkPosition& p) {
    TRect r = p.Bounds();
    TTeeCustomShape* shape = MarkItem(index);
    if (shape->GetPen()->GetVisible()) {
        r.Right = AddSat(r.Right, shape->GetPen()->GetWidth());
        r.Bottom = AddSat(r.Bottom, shape->GetPen()->GetWidth());
    }
    const TTeeShadow* shadow = shape->GetShadow();
    if (shadow->GetHorizSize() > 0) r.Right = AddSat(r.Right, shadow->GetHorizSize());
    else r.Left = AddSat(r.Left, shadow->GetHorizSize());
    if (shadow->GetVertSize() > 0) r.Bottom = AddSat(r.Bottom, shadow->GetVertSize());
    else r.Top = AddSat(r.Top, shadow->GetVertSize());
    // ConvertTo2D shifts every point by the same amount for a given arrow end, so the widened
    // corner can stand for the whole rectangle.
    const TPoint moved = ConvertTo2D(p.ArrowTo, TPoint{r.Left, r.Top});
    OffsetRect(r, SubSat(moved.X, r.Left), SubSat(moved.Y, r.Top));
    return r;
}

// Boxes below Next are already in the index, so a change to one of them makes it stale. A mark at
// or past Next has not been added yet and needs no reset.
void TSeriesMarks::ForgetOverlaps(int index) {
    if (index < FOverlaps.Next) FOverlaps.Reset({});
}

// Shifts mark index vertically, away from the boxes of marks first to index - 1. Earlier marks
// never move here, so they should have their final places before later ones are handled.
void TSeriesMarks::AntiOverlap(int first, int index, TSeriesMarkPosition& p) {
    first = std::max(first, 0);
    const TRect b = OverlapBox(index, p);
    // Each box met moves p by its own overlap, all measured from p's first place.
    int64_t d = 0;
    // A box starting lower pushes p up, others push it down. For p at 100 to 120, a box at 110 to
    // 130 adds 10 (up) and one at 95 to 115 adds -15 (down); meeting both moves p down by 5.
    auto meet = [&](const TRect& r) { d += r.Top > b.Top ? int64_t(b.Bottom) - r.Top : int64_t(b.Top) - r.Bottom; };
    if (FItems.Count() > first) {
        // Marks with looks of their own: every earlier box as it is now.
        ForgetOverlaps();
        TRect common;
        for (int j = first; j < index; ++j)
            if (const TSeriesMarkPosition* q = FPositions.Get(j)) {
                const TRect r = OverlapBox(j, *q);
                if (IntersectRect(common, r, b)) meet(r);
            }
    } else {
        // All of the marks' own look: the boxes of marks first .. index - 1 from the index.
        TCustomTeePanel* chart = GetParent();
        // The key holds what OverlapBox depends on besides the positions. If one of these values
        // changes, the stored boxes are wrong and the index is rebuilt.
        TMarkOverlapIndex::TKey key;
        key.First = first;
        // As ConvertTo2D: boxes stand where they are unless projected at the marks' depth.
        key.Flat = !chart || !chart->GetView3D() || chart->Canvas()->GetSupports3DText();
        // Depth has no effect on flat boxes, so it is zeroed to keep a change of it from forcing a
        // rebuild.
        key.Z = key.Flat ? 0 : ZPosition;
        key.Frame = GetPen()->GetVisible() ? GetPen()->GetWidth() : 0;
        key.ShadowX = GetShadow()->GetHorizSize();
        key.ShadowY = GetShadow()->GetVertSize();
        TMarkOverlapIndex& known = FOverlaps;
        // Going back, or placements cleared behind the index's back: a new pass.
        if (!(known.Key == key) || index < known.Next || FPositions.Count() < known.Next) known.Reset(key);
        // Only marks not yet added are measured, so going through the marks in ascending order
        // measures each box once instead of again for every later mark.
        for (; known.Next < index; ++known.Next)
            if (const TSeriesMarkPosition* q = FPositions.Get(known.Next)) known.Add(OverlapBox(known.Next, *q));
        known.ForEachMeeting(b, meet);
    }
    if (d == 0) return;
    // Box, arrow end and middle point move together. ArrowFrom stays, so the callout still starts
    // at its point.
    auto moveBy = [d](int& y) { y = SubSat(y, d); };
    moveBy(p.LeftTop.Y);
    moveBy(p.ArrowTo.Y);
    if (p.HasMid) moveBy(p.MidPoint.Y);
}
