// The rectangle tool: dragging, resizing, the hover cursor and the picture under the box.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Sources/TeeTools/AnnotationTool.h"
#include "Sources/TeeTools/RectangleTool.h"

#include "Sources/Teeproco.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

// Turns mouse events into moves and resizes of the annotation's box. A left press records either a
// grabbed edge or a drag, together with the pointer's offset from what it holds. Later moves take
// that offset off the mouse position and pass the result through MoveTo or Resize, until the
// release clears the state. With nothing held, a move just picks the cursor. Bitmap stands apart
// from the mouse handling and copies the chart area that the box covers.
TRectangleTool::TRectangleTool(TComponent* owner) : TAnnotationTool(owner) {
    TTextShape* shape = GetShape();
    // The table gave the shape this tool's AutoSize and Cursor: they are its stored defaults.
    shape->DefaultAutoSize = shape->GetAutoSize();
    shape->DefaultCursor = shape->GetCursor();
    // Here and below, the value also goes into the shape's matching Default field, so the two
    // start out equal.
    shape->SetCustomPosition(shape->DefaultCustomPosition = true);
    shape->GetShadow()->InitValues(shape->GetShadow()->GetColor(), 0);
    shape->SetTransparency(shape->DefaultTransparency = 75);
    shape->ShapeBounds.Left = shape->DefaultLeft = 10;
    shape->ShapeBounds.Top = shape->DefaultTop = 10;
    InitSize(50, 50);
}

void TRectangleTool::DeclareProperties(TPropertyTable<TRectangleTool>& t) {
    using R = TRectangleTool;
    t.Bool("AllowDrag", &R::FAllowDrag, true);
    t.Bool("AllowResize", &R::FAllowResize, true);
    // The shape's, with this tool's defaults, given to the shape as the tool is made.
    t.Bool("AutoSize", &R::GetAutoSize, &R::SetAutoSize, false).SetAtStart();
    t.NamedInt("Cursor", "TCursor", &R::GetCursor, &R::SetCursor, crHandPoint).SetAtStart();
    t.Event("OnDragged");
    t.Event("OnDragging");
    t.Event("OnResized");
    t.Event("OnResizing");
}

String TRectangleTool::Description() { return TeeMsg_RectangleTool; }

String TRectangleTool::LongDescription() { return TeeMsg_RectangleToolDesc; }

// Left is tested before top and right, so in a very small box the left edge wins. With Left and
// Top both 10, the point (13, 12) gives reTopLeft, while (14, 12) is 4 pixels from the left edge
// and gives reTop.
TRectangleEdge TRectangleTool::ClickedEdge(int x, int y) {
    if (!Clicked(x, y)) return reNone;
    const TRect r = GetBounds();
    // The subtraction runs in 64 bits, so coordinates far apart cannot overflow.
    auto near = [](int a, int b) { return std::llabs(int64_t(a) - b) < 4; };
    if (near(x, r.Left)) return near(y, r.Top) ? reTopLeft : near(y, r.Bottom) ? reBottomLeft : reLeft;
    if (near(y, r.Top)) return near(x, r.Right) ? reTopRight : reTop;
    if (near(x, r.Right)) return near(y, r.Bottom) ? reBottomRight : reRight;
    if (near(y, r.Bottom)) return reBottom;
    return reNone;
}

// --- the mouse ------------------------------------------------------------------------------------

void TRectangleTool::ChartMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y) {
    TAnnotationTool::ChartMouseEvent(event, button, shift, x, y);
    if (!GetActive()) return;
    switch (event) {
    case cmeDown:
        if (button == mbLeft) MouseDown(x, y);
        break;
    case cmeMove:
        if (FDragging) {
            GetShape()->SetCustomPosition(true);
            // Taking off the grab offset keeps the box from jumping to the pointer: pressed at x
            // 30 with Left 10, the offset is 20, and a move to 45 puts Left at 25.
            MoveTo(SubSat(x, FGrabX), SubSat(y, FGrabY));
            if (OnDragging) OnDragging(this);
        } else if (FGrabbed != reNone) {
            SetAutoSize(false);
            Resize(x, y);
        } else if (TCustomAxisPanel* chart = ParentChart()) {
            // The result is stored even when false, so leaving the box also clears the flag.
            chart->CancelMouse = Hover(x, y);
        }
        break;
    case cmeUp:
        // The state ends before the handler runs: a failing handler leaves no drag behind.
        if (FDragging) {
            FDragging = false;
            if (OnDragged) OnDragged(this);
        } else if (FGrabbed != reNone) {
            FGrabbed = reNone;
            if (OnResized) OnResized(this);
        }
        break;
    }
}

void TRectangleTool::MouseDown(int x, int y) {
    // Resizing takes precedence. With AllowResize off, a press near an edge falls through to the
    // drag test below.
    FGrabbed = FAllowResize ? ClickedEdge(x, y) : reNone;
    const TRect r = GetBounds();
    const auto offset = [](int p, int edge) { return SubSat(p, edge); };
    if (FGrabbed != reNone) {
        const bool right = FGrabbed == reRight || FGrabbed == reTopRight || FGrabbed == reBottomRight;
        const bool bottom = FGrabbed == reBottom || FGrabbed == reBottomLeft || FGrabbed == reBottomRight;
        // The offset is measured from the side that will move. When a single edge is held, the
        // other axis gets an offset too, but Resize does not use it.
        FGrabX = offset(x, right ? r.Right : r.Left);
        FGrabY = offset(y, bottom ? r.Bottom : r.Top);
    } else if (FAllowDrag && Clicked(x, y)) {
        FGrabX = offset(x, r.Left);
        FGrabY = offset(y, r.Top);
        FDragging = true;
    } else {
        return;
    }
    ParentChart()->CancelMouse = true;
}

bool TRectangleTool::PercentBase(int& width, int& height) const {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return false;
    width = chart->GetWidth();
    height = chart->GetHeight();
    return width != 0 && height != 0;
}

void TRectangleTool::MoveTo(int x, int y) {
    // In pixels the position is stored as given. Otherwise it becomes a whole percentage of the
    // chart: x 101 in a chart 400 wide is 25.25, stored as 25, so the box moves in steps of one
    // percent.
    if (GetPositionUnits() == muPixels) {
        SetLeft(x);
        SetTop(y);
        return;
    }
    int width = 0, height = 0;
    if (!PercentBase(width, height)) return;
    SetLeft(RoundNearest(x * 100.0 / width));
    SetTop(RoundNearest(y * 100.0 / height));
}

void TRectangleTool::Resize(int x, int y) {
    int width = 0, height = 0;
    // Checked before anything changes: without a chart size for the percentages, neither the box
    // nor OnResizing is touched.
    if (GetPositionUnits() == muPercent && !PercentBase(width, height)) return;
    const TRect r = GetBounds();
    // The edges are held in 64 bits, so the sums below cannot overflow before the result is
    // clamped back to int.
    int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    const int64_t mx = int64_t(x) - FGrabX, my = int64_t(y) - FGrabY;
    // Never narrower or lower than 4 pixels.
    const auto moveLeft = [&] { left = std::min(right - 3, mx); };
    // The opposite edge stays put and sets the limit. Both edges belong to the box, hence 3 and
    // not 4: with bottom 59 and my 70, top stops at 56, leaving rows 56 to 59.
    const auto moveTop = [&] { top = std::min(bottom - 3, my); };
    const auto moveRight = [&] { right = std::max(left + 3, mx); };
    const auto moveBottom = [&] { bottom = std::max(top + 3, my); };
    switch (FGrabbed) {
    case reLeft: moveLeft(); break;
    case reTop: moveTop(); break;
    case reRight: moveRight(); break;
    case reBottom: moveBottom(); break;
    case reTopLeft: moveLeft(), moveTop(); break;
    case reBottomLeft: moveLeft(), moveBottom(); break;
    case reTopRight: moveRight(), moveTop(); break;
    case reBottomRight: moveRight(), moveBottom(); break;
    case reNone: return;
    }
    const TRect box{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
    if (GetPositionUnits() == muPixels) {
        SetBounds(box);
    } else {
        TTextShape* shape = GetShape();
        // Only the position is converted to percentages; width and height are passed on as pixel
        // counts.
        MoveTo(box.Left, box.Top);
        // Right - Left + 1, since both edges count: 59 - (10 - 1) = 50. The 64-bit cast keeps Left
        // - 1 from overflowing.
        shape->SetWidth(SubSat(box.Right, int64_t(box.Left) - 1));
        shape->SetHeight(SubSat(box.Bottom, int64_t(box.Top) - 1));
        Repaint();
    }
    if (OnResizing) OnResizing(this);
}

bool TRectangleTool::Hover(int x, int y) {
    TCustomAxisPanel* chart = ParentChart();
    // Indexed by TRectangleEdge, so the order must match that enum. reNone is -1 and must be ruled
    // out before the lookup.
    static constexpr TCursor edgeCursors[] = {crSizeWE,   crSizeNS,   crSizeWE,   crSizeNS,
                                              crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};
    if (const TRectangleEdge edge = FAllowResize ? ClickedEdge(x, y) : reNone; edge != reNone) {
        chart->SetCursor(edgeCursors[edge]);
        return true;
    }
    // A cursor of 0 means the tool asks for none, and the chart's cursor is left alone.
    if (GetCursor() != 0 && Clicked(x, y)) {
        chart->SetCursor(GetCursor());
        return true;
    }
    return false;
}

// --- the picture under the box ----------------------------------------------------------------------

TBitmap* TRectangleTool::Bitmap(bool chartOnly) {
    // Held by a unique_ptr until release, so an exception on the way does not leak the bitmap.
    auto result = std::make_unique<TBitmap>();
    const TRect box = GetBounds();
    const int width = std::max(0, SubSat(box.Right, int64_t(box.Left) - 1));
    const int height = std::max(0, SubSat(box.Bottom, int64_t(box.Top) - 1));
    result->SetSize(width, height);
    TCustomAxisPanel* chart = ParentChart();
    // Without a chart the caller still gets a bitmap of the box's size, with nothing copied into
    // it.
    if (!chart) return result.release();
    const TRect target{0, 0, width, height};
    // The copy rectangle ends one past the last pixel, unlike the box: edges 10 and 59 give width
    // 50 and a source from 10 to 60.
    const TRect source{box.Left, box.Top, AddSat(box.Left, width), AddSat(box.Top, height)};
    if (chartOnly) {
        // The box stays out of the picture; the tool is back as it was however the drawing ends.
        const bool wasActive = GetActive();
        SetActive(false);
        TScopeExit restore([this, wasActive] { SetActive(wasActive); });
        const std::unique_ptr<TBitmap> picture(chart->TeeCreateBitmap(chart->GetColor(), chart->ChartBounds));
        result->Canvas()->CopyRect(target, picture->Canvas(), source);
    } else if (auto* canvas = dynamic_cast<TTeeCanvas3D*>(chart->Canvas())) {
        // A canvas without a buffer yet gets one chance to make it by drawing. The buffer is
        // fetched again afterwards because Draw may not have produced one. The tool is not hidden
        // on this path.
        if (!canvas->Bitmap()) chart->Draw();
        if (TBitmap* buffer = canvas->Bitmap()) result->Canvas()->CopyRect(target, buffer->Canvas(), source);
    }
    return result.release();
}
