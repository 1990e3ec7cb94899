// The annotation tool: its callout, where its box goes, drawing it and the mouse over it.
#include "Sources/TeeTools/AnnotationTool.h"

#include "Sources/Teeproco.h"
#include "platform/rtl/Rounding.h"

// Places a text box over the finished chart, draws it with an optional callout line, and tests the
// mouse against it. GetTextBounds is the centre of it: drawing and Clicked both use its rectangle,
// so the area that reacts is the area drawn. With AutoSize on, that measuring also writes the size
// back to the shape, so even a hit test updates Width and Height. The shape holds the text, font
// and size; the tool adds the position, its units and the callout.
TAnnotationCallout::TAnnotationCallout(TChartSeries* series) : TCallout(series) {
    GetArrow()->SetVisible(false);
    // Comes after hiding the arrow, so that the hidden state is what is kept as the default.
    GetArrow()->KeepAsDefaults();
}

void TAnnotationCallout::DeclareProperties(TPropertyTable<TAnnotationCallout>& t) {
    using C = TAnnotationCallout;
    // Hidden is the default here, whatever a series' pointer says.
    t.Publish("Visible", false);
    t.Int("XPosition", &C::FXPosition, 0);
    t.Int("YPosition", &C::FYPosition, 0);
    t.Int("ZPosition", &C::FZPosition, 0);
}

TPoint TAnnotationCallout::CloserPoint(const TRect& rect, const TPoint& point) {
    auto nearer = [](int p, int low, int high) {
        if (p > high) return high;
        if (p < low) return low;
        // Between the edges the middle is taken, not p itself: for edges 10 and 110, p = 50 gives
        // 60, while p = 150 gives 110. The 64-bit sum cannot overflow.
        return ClampToInt((int64_t(low) + high) / 2);
    };
    return {nearer(point.X, rect.Left, rect.Right), nearer(point.Y, rect.Top, rect.Bottom)};
}

// --- the tool -------------------------------------------------------------------------------------

TAnnotationTool::TAnnotationTool(TComponent* owner)
    : TTeeCustomTool(owner),
      FCallout(std::make_unique<TAnnotationCallout>(nullptr)),
      FShape(std::make_unique<TTextShape>(nullptr)) {}

TAnnotationTool::~TAnnotationTool() = default;

void TAnnotationTool::DeclareProperties(TPropertyTable<TAnnotationTool>& t) {
    using A = TAnnotationTool;
    t.Publish("Active");
    // AutoSize, ClipText, Cursor, Text, TextAlignment and the size are the shape's, copied with it.
    t.Bool("AutoSize", &A::GetAutoSize, &A::SetAutoSize, true);
    t.Object("Callout", &A::FCallout);
    t.Bool("ClipText", &A::GetClipText, &A::SetClipText, true);
    t.NamedInt("Cursor", "TCursor", &A::GetCursor, &A::SetCursor, 0);
    t.Int("Height", &A::GetHeight, &A::SetHeight).NoDefault().Stored<A>(&A::HeightStored);
    // The shape writes its own position.
    t.Int("Left", &A::GetLeft, &A::SetLeft).Stored(false);
    t.Enum("Position", &A::FPosition, TAnnotationPositionInfo, ppLeftTop).Setter(&A::SetPosition);
    t.Enum("PositionUnits", &A::FPositionUnits, TTeeUnitsInfo, muPixels);
    t.Object("Shape", &A::FShape);
    t.Str("Text", &A::GetShapeText, &A::SetText);
    t.Enum("TextAlignment", &A::GetTextAlignment, &A::SetTextAlignment, TAlignmentInfo, taLeftJustify);
    t.Int("Top", &A::GetTop, &A::SetTop).Stored(false);
    t.Int("Width", &A::GetWidth, &A::SetWidth).NoDefault().Stored<A>(&A::WidthStored);
    t.Event("OnAfterDraw");
    t.Event("OnBeforeDraw");
    t.Event("OnClick");
    t.Event("OnDblClick");
    t.Publish("ShowInEditor");
}

void TAnnotationTool::Assign(TPersistent* source) {
    TTeeCustomTool::Assign(source);
    if (auto* other = dynamic_cast<TAnnotationTool*>(source); other && !other->GetAutoSize()) {
        // Written to the shape directly; the tool's own SetWidth would also switch AutoSize and
        // repaint.
        FShape->SetWidth(other->GetWidth());
        FShape->SetHeight(other->GetHeight());
    }
}

String TAnnotationTool::Description() { return TeeMsg_AnnotationTool; }

String TAnnotationTool::LongDescription() { return TeeMsg_AnnotationDesc; }

void TAnnotationTool::SetParentChart(TCustomAxisPanel* chart) {
    TTeeCustomTool::SetParentChart(chart);
    // A tool being destroyed leaves its shape and callout alone and asks for no repaint.
    if (InState(csDestroying)) return;
    FShape->SetParent(chart);
    FCallout->SetParent(chart);
    if (chart) Repaint();
}

// Leaves AutoSize as it is. The remembered size keeps WidthStored and HeightStored false while it
// still holds: after InitSize(100, 50), a fixed box widened to 120 stores its width but not its
// height.
void TAnnotationTool::InitSize(int width, int height) {
    FShape->SetWidth(width);
    FShape->SetHeight(height);
    FHasDefaultSize = true;
    FDefaultWidth = width;
    FDefaultHeight = height;
}

void TAnnotationTool::SetPosition(TAnnotationPosition v) {
    if (v == FPosition) return;
    FPosition = v;
    FShape->SetCustomPosition(false);
    Repaint();
}

void TAnnotationTool::SetWidth(int v) {
    if (v == GetWidth()) return;
    // Left on, AutoSize would let the next GetTextBounds overwrite the new width with the measured
    // one.
    SetAutoSize(false);
    FShape->SetWidth(v);
    Repaint();
}

void TAnnotationTool::SetHeight(int v) {
    if (v == GetHeight()) return;
    SetAutoSize(false);
    FShape->SetHeight(v);
    Repaint();
}

// --- where the box goes -----------------------------------------------------------------------------

TRect TAnnotationTool::GetTextBounds(int& numLines, int& x, int& y) {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) {
        numLines = x = y = 0;
        return {};
    }
    return GetTextBounds(chart, chart->ChartBounds, numLines, x, y);
}

// Finds the box's size first, then the margins, then the top-left corner, and last the rectangle
// and text origin. Sums are kept in 64 bits and clamped on the way out, so extreme sizes or
// positions do not wrap around.
TRect TAnnotationTool::GetTextBounds(TCustomAxisPanel* chart, const TRect& r, int& numLines, int& x, int& y) {
    TTextShape* shape = FShape.get();
    TCanvas3D* canvas = chart->Canvas();
    // Has to precede the measuring, which depends on the canvas's current font.
    canvas->AssignFont(shape->GetFont());
    const int fh = canvas->GetFontHeight();
    String text = GetText();
    if (text.empty()) text = " ";
    const bool autoSize = shape->GetAutoSize(), custom = shape->GetCustomPosition();

    // A box of fixed size placed by hand needs only the line count.
    const int textWidth = chart->MultiLineTextWidth(text, numLines);
    int64_t tw = 0, th = 0, pad = 0;
    if (autoSize || !custom) {
        TChartPen* frame = shape->GetPen();
        // Half the frame's width, rounded up: 1 for a pen of 1 or 2, 2 for a pen of 3, and 0 for a
        // hidden frame.
        pad = frame->GetVisible() ? (int64_t(frame->GetWidth()) + 1) / 2 : 0;
        tw = textWidth + pad;
        th = int64_t(numLines) * fh + pad;
    }
    if (!autoSize) {
        tw = shape->GetWidth();
        th = shape->GetHeight();
    }
    // The chart bounds exclude their right and bottom edges: a box at the far side ends on the
    // last pixel inside.
    const int64_t rw = int64_t(r.Right) - r.Left, rh = int64_t(r.Bottom) - r.Top;
    TMargins* margins = shape->GetMargins();
    // HorizSize and VertSize are read below, so the margins must be worked out from this size
    // first.
    margins->Calculate(ClampToInt(tw), ClampToInt(th), fh);

    int64_t left = 0, top = 0;
    if (!custom) {
        // In bounds from 0 to 400, an auto-sized text 80 wide with margins of 10 in total starts
        // at 310 and its last pixel is 399.
        const int64_t farLeft = r.Left + rw - tw - margins->HorizSize();
        const int64_t farTop = r.Top + rh - th - margins->VertSize();
        switch (FPosition) {
        case ppLeftTop: left = int64_t(r.Left) + 10, top = int64_t(r.Top) + 10; break;
        case ppLeftBottom: left = int64_t(r.Left) + 10, top = farTop; break;
        case ppRightTop: left = farLeft, top = int64_t(r.Top) + 10; break;
        case ppRightBottom: left = farLeft, top = farTop; break;
        case ppCenter:
            left = (int64_t(r.Left) + r.Right - textWidth) / 2;
            top = (int64_t(r.Top) + r.Bottom - int64_t(numLines) * fh) / 2;
            break;
        }
    } else if (FPositionUnits == muPixels) {
        left = shape->GetLeft();
        top = shape->GetTop();
    } else {
        // Left and Top are percentages here: a Left of 25 in bounds 400 wide gives 100.
        left = RoundNearest(shape->GetLeft() * double(rw) * 0.01);
        top = RoundNearest(shape->GetTop() * double(rh) * 0.01);
    }

    // A fixed size is that of the whole box, so margins are added only to a measured one; tw
    // already contains the frame's share.
    const int64_t w = autoSize ? tw + margins->HorizSize() : shape->GetWidth();
    const int64_t h = autoSize ? th + margins->VertSize() : shape->GetHeight();
    // Right and bottom are inclusive, hence the -1: left 10 and width 90 give right 99.
    const TRect result{ClampToInt(left), ClampToInt(top), ClampToInt(left + w - 1), ClampToInt(top + h - 1)};
    x = ClampToInt(left + pad / 2);
    y = ClampToInt(top + pad / 2);
    if (autoSize) {
        // Keeps GetWidth and GetHeight in step with what is drawn. The values do not feed back,
        // because an auto-sized box is measured from its text each time.
        shape->SetWidth(ClampToInt(w));
        shape->SetHeight(ClampToInt(h));
    }
    return result;
}

TRect TAnnotationTool::GetBounds() {
    int numLines = 0, x = 0, y = 0;
    return GetTextBounds(numLines, x, y);
}

void TAnnotationTool::SetBounds(const TRect& r) {
    // AutoSize is not touched, so while it is on the next GetTextBounds still takes the size from
    // the text.
    FShape->ShapeBounds = r;
    Repaint();
}

bool TAnnotationTool::Clicked(int x, int y) { return ParentChart() && PointInRect(GetBounds(), x, y); }

// --- drawing and the mouse --------------------------------------------------------------------------

void TAnnotationTool::DrawText() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // GetText is virtual and a descendant may compute it, while the shape draws its own Text;
    // PutText hands it over without asking for a repaint in the middle of drawing.
    FShape->PutText(GetText());
    int numLines = 0, x = 0, y = 0;
    const TRect box = GetTextBounds(numLines, x, y);
    FShape->DrawText(chart, box, GetXOffset(), numLines);
    TAnnotationCallout* callout = FCallout.get();
    // Either the line or its arrow being visible is enough to draw the callout.
    if (!callout->GetVisible() && !callout->GetArrow()->GetVisible()) return;
    TPoint target{callout->GetXPosition(), callout->GetYPosition()};
    // The start on the box is found from the original target, before the distance moves that
    // target.
    const TPoint from = TAnnotationCallout::CloserPoint(box, target);
    if (callout->GetDistance() != 0) target = PointAtDistance(from, target, callout->GetDistance());
    callout->Draw(clNone, target, TPoint{0, 0}, from, callout->GetZPosition(), false);
}

void TAnnotationTool::ChartEvent(TChartToolEvent event) {
    TTeeCustomTool::ChartEvent(event);
    if (event != cteAfterDraw) return;
    // Runs before the measuring, so changes a handler makes to the text or position show in this
    // same draw.
    if (OnBeforeDraw) OnBeforeDraw(this);
    DrawText();
    if (OnAfterDraw) OnAfterDraw(this);
}

void TAnnotationTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TTeeCustomTool::ChartMouseEvent(event, button, shift, x, y);
    switch (event) {
    case cmeDown:
        if (OnClick && Clicked(x, y)) OnClick(this, button, shift, x, y);
        // A double press fires OnClick first, then this. The box is tested again, since the first
        // handler may have moved it.
        if (shift.Contains(ssDouble) && OnDblClick && Clicked(x, y)) OnDblClick(this, button, shift, x, y);
        break;
    case cmeMove:
        // The cursor is checked first, so a tool without one does not measure its text on every
        // move. Clicked is true only with a parent chart, which makes the calls below valid.
        if (GetCursor() != 0 && Clicked(x, y)) {
            ParentChart()->SetCursor(GetCursor());
            ParentChart()->CancelMouse = true;
        }
        break;
    case cmeUp: break;
    }
}
