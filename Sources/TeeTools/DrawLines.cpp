// The draw line tool's figures: one line with its pen, handles and hit test, and the collection.
#include "Sources/TeeTools/DrawLineTool.h"

#include "Sources/VezUdivo.h"
#include "platform/rtl/Rounding.h"

// Keeps a line as two points in axis values and turns them into pixels through the owning tool
// whenever the handles or a hit test need them. A line finds its tool through its collection;
// without one it still holds its values, but its screen points are zero and no repaint is asked
// for. Changes to position, style or the collection go back to the tool. A line's own pen is made
// on first request; until then the tool's pen serves.
TClass TeeDrawLineClass = TDrawLine::StaticClass();

// --- one line -----------------------------------------------------------------------------------

TDrawLine::TDrawLine(TCollection* collection) : TCollectionItem(collection) {}

TDrawLine::TDrawLine(TCollection* collection, double x0, double y0, double x1, double y1)
    : TCollectionItem(collection) {
    // Both ends are stored before OnNewLine runs, so the handler sees the complete line.
    FStartPos = {x0, y0};
    FEndPos = {x1, y1};
    if (TDrawLineTool* tool = GetParent()) {
        if (tool->OnNewLine) tool->OnNewLine(this);
        tool->Repaint();
    }
}

TDrawLine::~TDrawLine() = default;

void TDrawLine::BeforeDestruction() {
    // The tool keeps a plain pointer to its selected line. Clearing it together with the handle,
    // before the inherited call, keeps the tool from pointing at a destroyed line.
    if (TDrawLineTool* tool = GetParent(); tool && tool->FSelected == this) {
        tool->FSelected = nullptr;
        tool->FHandle = chNone;
    }
    TCollectionItem::BeforeDestruction();
}

void TDrawLine::DeclareProperties(TPropertyTable<TDrawLine>& t) {
    using L = TDrawLine;
    t.ObjectOnDemand("Pen", &L::FPen, &L::GetPen);
    t.Enum("Style", &L::FStyle, TDrawLineStyleInfo, dlLine).Setter(&L::SetStyle);
    t.Float("X0", &L::GetX0, &L::SetX0);
    t.Float("Y0", &L::GetY0, &L::SetY0);
    t.Float("X1", &L::GetX1, &L::SetX1);
    t.Float("Y1", &L::GetY1, &L::SetY1);
    t.Copied("StartPos", &L::FStartPos);
    t.Copied("EndPos", &L::FEndPos);
}

TDrawLineTool* TDrawLine::GetParent() const {
    // While the collection itself goes, it is no TDrawLines any more.
    auto* lines = dynamic_cast<TDrawLines*>(Collection());
    // The static cast holds because the collection's constructor takes a TDrawLineTool as its
    // owner.
    return lines ? static_cast<TDrawLineTool*>(lines->Owner()) : nullptr;
}

TChartPen* TDrawLine::GetPen() {
    if (!FPen) {
        TDrawLineTool* tool = GetParent();
        FPen = std::make_unique<TChartPen>();
        if (tool) {
            // The tool's pen is copied before OnChange is set, so the copying does not reach
            // CanvasChanged. Later changes to the tool's pen no longer show in this line.
            FPen->Assign(tool->GetPen());
            FPen->OnChange = [tool](TObject* sender) { tool->CanvasChanged(sender); };
        }
    }
    return FPen.get();
}

void TDrawLine::SetPen(TChartPen* value) {
    // Null gives up the line's own pen, and DrawingPen falls back to the tool's.
    if (!value && FPen) {
        FPen.reset();
        if (TDrawLineTool* tool = GetParent()) tool->Repaint();
        return;
    }
    SetOnDemand(FPen, value, [this] { return GetPen(); });
}

// Unlike GetPen this creates nothing, so asking for the pen to draw with does not detach the line
// from the tool's pen.
TChartPen* TDrawLine::DrawingPen() const {
    if (FPen) return FPen.get();
    TDrawLineTool* tool = GetParent();
    return tool ? tool->GetPen() : nullptr;
}

void TDrawLine::SetStyle(TDrawLineStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    if (TDrawLineTool* tool = GetParent()) tool->Repaint();
}

void TDrawLine::SetCoordinate(double& field, double value) {
    if (TDrawLineTool* tool = GetParent()) tool->SetDoubleProperty(field, value);
    else field = value;
}

TPoint TDrawLine::ScreenStart() const {
    const TDrawLineTool* tool = GetParent();
    return tool ? tool->AxisPoint(FStartPos) : TPoint{};
}

TPoint TDrawLine::ScreenEnd() const {
    const TDrawLineTool* tool = GetParent();
    return tool ? tool->AxisPoint(FEndPos) : TPoint{};
}

namespace {
TRect HandleAround(const TPoint& p) {
    // Three pixels to each side: a point at 100, 50 gives 97, 47, 103, 53.
    return {SubSat(p.X, 3), SubSat(p.Y, 3), AddSat(p.X, 3),
            AddSat(p.Y, 3)};
}
}  // namespace

TRect TDrawLine::StartHandle() const { return HandleAround(ScreenStart()); }

TRect TDrawLine::EndHandle() const { return HandleAround(ScreenEnd()); }

void TDrawLine::DrawHandles() const {
    const TDrawLineTool* tool = GetParent();
    TCustomAxisPanel* chart = tool ? tool->ParentChart() : nullptr;
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    // The handles must stand out from the chart's colour: silver on a black chart, black on the
    // others.
    canvas->Brush()->SetColor(chart->GetColor() == clBlack ? clSilver : clBlack);
    canvas->Pen()->SetStyle(psClear);
    canvas->RectangleWithZ(StartHandle(), 0);
    canvas->RectangleWithZ(EndHandle(), 0);
}

// A handle is tested by its square alone, whatever the style and tolerance; other handle values
// test the figure itself.
bool TDrawLine::Clicked(int x, int y, TDrawLineHandle handle, int tolerance) const {
    const TPoint p{x, y};
    if (handle == chStart) return PointInRect(StartHandle(), p);
    if (handle == chEnd) return PointInRect(EndHandle(), p);
    const TPoint s = ScreenStart(), e = ScreenEnd();
    switch (FStyle) {
    case dlLine: return PointInLine(p, s, e, tolerance);
    case dlHorizParallel:
        // With ends 10, 20 and 110, 80 the two segments run from x 10 to 110, one at y 20 and one
        // at y 80. The vertical style below uses x 10 and x 110, from y 20 to 80.
        return PointInLine(p, s.X, s.Y, e.X, s.Y, tolerance) || PointInLine(p, s.X, e.Y, e.X, e.Y, tolerance);
    case dlVertParallel:
        return PointInLine(p, s.X, s.Y, s.X, e.Y, tolerance) || PointInLine(p, e.X, s.Y, e.X, e.Y, tolerance);
    case dlRectangle:
    // Both shapes answer for the whole box between the ends, inside included, and take no account
    // of the tolerance.
    case dlEllipse: return PointInRect(TeeRect(s.X, s.Y, e.X, e.Y), p);
    }
    return false;
}

// --- the collection -----------------------------------------------------------------------------

TDrawLines::TDrawLines(TDrawLineTool* owner) : TOwnedCollection(owner, TDrawLine::StaticClass()) {}

TDrawLine* TDrawLines::AddLine(double x0, double y0, double x1, double y1) {
    auto* line = static_cast<TDrawLine*>(Add());
    line->SetX0(x0);
    line->SetY0(y0);
    line->SetX1(x1);
    line->SetY1(y1);
    return line;
}

void TDrawLines::Update(TCollectionItem* item) {
    TOwnedCollection::Update(item);
    if (auto* tool = static_cast<TDrawLineTool*>(Owner())) tool->Repaint();
}
