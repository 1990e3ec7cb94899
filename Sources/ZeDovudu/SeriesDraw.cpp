// The drawing steps the panel runs for a series: direction, the loop over the visible points,
// the tool and user notifications around it, and the marks of the drawn points.
#include <algorithm>

#include "Sources/Rezozed.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

// The axis that matters is the one across from the mandatory values: horizontal when Y is
// mandatory, vertical otherwise. In the first case InvertedRotation flips the answer, so an
// inverted axis together with inverted rotation draws forward again.
bool TChartSeries::DrawValuesForward() {
    if (!FMandatoryIsY) return !(FGetVertAxis && FGetVertAxis->GetInverted());
    const bool forward = !(FGetHorizAxis && FGetHorizAxis->GetInverted());
    return FParent && FParent->InvertedRotation ? !forward : forward;
}

bool TChartSeries::DrawSeriesForward(int) { return !(FParent && FParent->InvertedRotation); }

void TChartSeries::DrawAllValues() {
    if (VisibleFirst < 0 || VisibleFirst > VisibleLast) return;
    // The visible range may reach past the points that exist now, so the end is held to the last
    // index.
    const int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    TCanvas3D* canvas = FParent ? FParent->Canvas() : nullptr;
    // On a canvas that records entities each point is drawn inside its own scope, named by its
    // index, so that its output stays together as one unit.
    const bool entities = canvas && canvas->RecordsEntities();
    auto draw = [&](int i) {
        if (entities) {
            TEntityScope entity(canvas, IntToStr(i));
            DrawValue(i);
        } else {
            DrawValue(i);
        }
    };
    if (DrawValuesForward())
        for (int i = first; i <= last; ++i) draw(i);
    else
        for (int i = last; i >= first; --i) draw(i);
}

// The broadcast goes out before the series' own handler, and DoAfterDrawValues keeps the same
// order.
void TChartSeries::DoBeforeDrawValues() {
    BroadcastEvent(cteBeforeDrawSeries);
    if (BeforeDrawValues) BeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues() {
    BroadcastEvent(cteAfterDrawSeries);
    if (AfterDrawValues) AfterDrawValues(this);
}

void TChartSeries::DrawMarks() {
    if (!FParent || VisibleFirst < 0) return;
    FMarks->ForgetOverlaps();
    // At least 1, since the loop divides by it.
    const int every = std::max(FMarks->GetDrawEvery(), 1);
    const int last = std::min(VisibleLast, Count() - 1);
    TSeriesMarkPosition position;
    for (int i = VisibleFirst; i <= last; ++i) {
        // Counted from the start of the series, not from the first visible point, so scrolling
        // does not move marks to other points. With every at 3 and VisibleFirst at 4, the first
        // mark is at index 6.
        if (i % every != 0 || IsNull(i)) continue;
        const String text = GetMarkText(i);
        if (text.empty()) continue;
        TTeeCustomShape* item = FMarks->MarkItem(i);
        if (!item->GetVisible()) continue;
        // The shared position starts each point automatic: a dragged mark before it must not
        // make this one custom too.
        position.Custom = false;
        position.ArrowFix = false;
        position.HasMid = false;
        CalculateMarkPosition(item, text, CalcXPos(i), CalcYPos(i), position);
        DrawMark(i, text, position);
    }
}

void TChartSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    FMarks->InternalDraw(valueIndex, GetValueColor(valueIndex), text, position);
}

// Measures the mark's box, then lets the positions list place it against the anchor x, y. Width
// and Height must be in position before MoveTo is called. Without a panel or a shape the position
// is left as it was.
void TChartSeries::CalculateMarkPosition(TTeeCustomShape* shape, const String& text, int x, int y,
                                         TSeriesMarkPosition& position) {
    if (!FParent || !shape) return;
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignFont(shape->GetFont());
    const TView3DOptions* view = FParent->GetView3DOptions();
    // Where the canvas cannot draw text in 3D the zoom is applied to the font size instead: size
    // 10 at zoom 150 becomes 15, and never less than 1. AssignFont above starts again from the
    // shape's font, so the scaling does not build up from mark to mark.
    if (FParent->GetView3D() && !canvas->GetSupports3DText() && view->GetZoomText() && view->GetZoom() != 100) {
        TFont* font = canvas->Font();
        font->SetSize(std::max(1, RoundNearest(font->GetSize() * view->GetZoom() * 0.01)));
    }
    // Read after the zoom step, because the line height, the margins and the symbol size below
    // depend on the scaled font.
    const int fontHeight = canvas->GetFontHeight();
    int width, height;
    if (shape->GetTextFormat() == ttfHtml) {
        const TSize extent = HtmlTextExtent(canvas, text);
        width = extent.cx;
        height = extent.cy;
    } else {
        int lines = 0;
        width = FParent->MultiLineTextWidth(text, lines);
        height = MulSat(lines, fontHeight);
    }
    TMargins* margins = FMarks->GetMargins();
    // The margins are worked out from the bare text size, so this comes before their own sizes are
    // added to it.
    margins->Calculate(width, height, fontHeight);
    width = AddSat(width, margins->HorizSize());
    height = AddSat(height, margins->VertSize());
    if (FMarks->HasSymbol() && FMarks->GetSymbol()->ShouldDraw()) width = AddSat(width, SubSat(fontHeight, 4));
    // A visible pen adds its width less one, so a width of 3 adds 2; without a visible pen the box
    // grows by 1.
    const int grow = shape->GetPen()->GetVisible() ? SubSat(shape->GetPen()->GetWidth(), 1) : 1;
    width = AddSat(width, grow);
    height = AddSat(height, grow);
    position.Width = width;
    position.Height = height;
    if (FMarks->HasSymbol()) FMarks->GetSymbol()->ShapeBounds = TRect{0, 0, fontHeight, fontHeight};
    FMarks->Positions()->MoveTo(position, x, y);
}
