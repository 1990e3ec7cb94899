// Drawing the contour series: filled bands through an iso-surface, each level's lines (smoothed
// when asked), marks written along them, pointers at their points, and the frame.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Sources/TeeSurfa/Contour.h"
#include "Sources/TeeSurfa/IsoSurface.h"
#include "Sources/VezUdivo.h"
#include "platform/rtl/Rounding.h"

struct TContourSeries::TDrawState {
    TCanvas3D* Canvas;
    bool Is3D;
    int YPixel;
    TSeriesMarkPosition Position;
    int MarkHeight = 0;
    std::vector<TPoint> Screen;
};

namespace {

// The contour's bands, drawn from the contour's own points lent for one paint: a copy of them
// on Assign would be thrown away, and the contour has hashed them already.
class TContourBands final : public TIsoSurfaceSeries {
public:
    TContourBands(TComponent* owner, uint64_t valuesKey) : TIsoSurfaceSeries(owner), FValuesKey(valuesKey) {}
    void AddValues(TChartSeries* /*source*/) override {}

protected:
    uint64_t PassValuesKey() const override { return FValuesKey; }

private:
    const uint64_t FValuesKey;
};

double Distance(const TPoint& a, const TPoint& b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }

// The point r pixels from a toward b (length the distance between them).
TPoint Toward(const TPoint& a, const TPoint& b, double length, int r) {
    if (length == 0) return a;
    const double f = r / length;
    return {RoundNearest(a.X + (double(b.X) - a.X) * f), RoundNearest(a.Y + (double(b.Y) - a.Y) * f)};
}

}  // namespace

// The angle of text written from a toward b, turned so that it never reads upside down.
int ContourMarkAngle(const TPoint& a, const TPoint& b) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    int angle = RoundNearest((std::atan2(dx, dy) + std::numbers::pi / 2) * 180 / std::numbers::pi);
    if (angle < 0) angle += 360;
    if (angle > 90 && angle < 270) {
        angle += 180;
        if (angle > 360) angle -= 360;
    }
    return angle;
}

void TContourSeries::DrawAllValues() {
    // The lines hold until the heights or a level's value change; nothing to trace leaves no
    // lines of an earlier trace to be clicked.
    const std::vector<TLevelRecord> levels = LevelRecords();
    const uint64_t valuesKey = ValuesKey();
    TraceChanged(levels, valuesKey);
    if (Count() == 0 || levels.empty() || !FParent || !GetHorizAxis() || !GetVertAxis()) return;
    // Marks and pointers are set up per level while drawing: no repaint for that.
    const TAutoRepaintOff repaintOff(FParent);
    TDrawState state{FParent->Canvas(), FParent->GetView3D(), GetVertAxis()->CalcYPosValue(FYPosition), {}, 0, {}};
    state.Canvas->SetBackMode(cbmTransparent);
    if (GetBrush()->GetStyle() != bsClear) DrawBands(levels, valuesKey);
    Marks()->Positions()->Clear();
    for (size_t k = 0; k < levels.size(); ++k) DrawLevel(state, levels[k], int(k));
    if (FFrame->GetVisible()) DrawFrame(state.YPixel);
}

// The bands between levels, each in the colour of the level above it.
void TContourSeries::DrawBands(const std::vector<TLevelRecord>& levels, uint64_t valuesKey) {
    TOwnedPtr<TIsoSurfaceSeries> iso(new TContourBands(this, valuesKey));
    iso->Assign(this);
    iso->SetUseColorRange(false);
    iso->SetPaletteSteps(GetNumLevels());
    iso->ClearPalette();
    for (const TLevelRecord& level : levels) iso->AddPalette(level.UpTo, level.Color);
    iso->SetUseYPosition(!FYPositionLevel);
    iso->SetYPosition(FYPosition);
    iso->GetPen()->Hide();
    iso->GetBandPen()->Hide();
    // It borrows the chart without joining its series: that would announce a series and ask
    // for another paint at every paint.
    iso->TCustomChartElement::SetParentChart(FParent);
    // The bands traced at an earlier paint hold while the heights and levels do.
    iso->Bands() = std::move(FBands);
    // It draws the series' own points and grid index, lent for this paint and given back.
    SwapPoints(*iso);
    const TScopeExit detach([this, &iso] {
        SwapPoints(*iso);
        iso->TCustomChartElement::SetParentChart(nullptr);
        FBands = std::move(iso->Bands());
    });
    iso->RecalcGetAxis();
    iso->StartZ = StartZ;
    iso->MiddleZ = MiddleZ;
    iso->EndZ = EndZ;
    iso->SetTransparency(FTransparency);
    iso->CalcColorRange();
    iso->DrawAllValues();
}

void TContourSeries::MoveTo(TDrawState& state, const TPoint& p) {
    if (state.Is3D) state.Canvas->MoveTo3D(p.X, state.YPixel, p.Y);
    else state.Canvas->MoveTo(p.X, p.Y);
}

void TContourSeries::LineTo(TDrawState& state, const TPoint& p) {
    if (state.Is3D) state.Canvas->LineTo3D(p.X, state.YPixel, p.Y);
    else state.Canvas->LineTo(p.X, p.Y);
}

// A canvas that places its points as it projects them takes the line projected here, as one
// run: the pixels of LineTo3D point by point, without a stroke set up for each.
void TContourSeries::Polyline3D(TDrawState& state, const std::vector<TPoint>& points) {
    TCanvas3D* c = state.Canvas;
    if (!c->PlacesFacesAsPoints()) {
        MoveTo(state, points[0]);
        for (size_t i = 1; i < points.size(); ++i) LineTo(state, points[i]);
        return;
    }
    std::vector<TPoint>& screen = state.Screen;
    screen.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) screen[i] = c->Calculate3DPosition(points[i].X, state.YPixel, points[i].Y);
    c->MoveTo(screen[0].X, screen[0].Y);
    c->LinesTo(screen.data() + 1, int(screen.size()) - 1);
}

void TContourSeries::DrawLevel(TDrawState& state, const TLevelRecord& level, int index) {
    TCanvas3D* c = state.Canvas;
    if (FYPositionLevel) state.YPixel = GetVertAxis()->CalcYPosValue(level.UpTo);
    const bool marksOn = Marks()->GetVisible() && FContourMarks->GetAtSegments() && index % Marks()->GetDrawEvery() == 0;
    String text;
    int markWidth = 0;
    if (marksOn) {
        switch (Marks()->GetStyle()) {
        case smsSeriesTitle: text = SeriesTitleOrName(this); break;
        case smsPointIndex: text = IntToStr(index); break;
        default: text = FormatFloat(GetValueFormat(), level.UpTo);
        }
        CalculateMarkPosition(Marks(), text, 0, 0, state.Position);
        markWidth = state.Position.Width;
        state.MarkHeight = state.Position.Height;
    }
    c->AssignVisiblePenColor(level.Pen, level.LineColor);
    if (OnBeforeDrawLevel) OnBeforeDrawLevel(this, index);
    const bool outer = index == 0 || index == GetNumLevels() - 1;
    if (outer && level.Level->SegmentCount() == 0 && (FPointer->GetVisible() || marksOn))
        DrawPointsAtLevel(state, level, marksOn, text);
    std::vector<TPoint> points, smooth;
    const int span = ClampToInt(2 * int64_t(FContourMarks->GetMargin()) + markWidth);
    for (int s = 0; s < level.Level->SegmentCount(); ++s) {
        level.Level->GetSegmentPoints(s, points);
        if (FSmoothing->GetActive()) {
            FSmoothing->Calculate(points, smooth);
            points.swap(smooth);
        }
        if (points.empty()) continue;
        if (marksOn) {
            DrawLineWithMarks(state, level, points, text, span);
        } else if (state.Is3D) {
            Polyline3D(state, points);
        } else {
            c->Polyline(points);
        }
        if (FPointer->GetVisible()) {
            FPointer->PrepareCanvas(c, level.Color);
            const TSavedValue start(StartZ), middle(MiddleZ), end(EndZ);
            for (const TPoint& p : points) {
                if (state.Is3D) {
                    StartZ = MiddleZ = EndZ = p.Y;
                    FPointer->Draw(p.X, state.YPixel, level.Color, FPointer->GetStyle());
                } else {
                    FPointer->Draw(p.X, p.Y, level.Color, FPointer->GetStyle());
                }
            }
            c->AssignVisiblePenColor(GetPen(), level.LineColor);
        }
    }
}

// A level beyond the heights traces nothing: its points lying exactly at it show instead.
void TContourSeries::DrawPointsAtLevel(TDrawState& state, const TLevelRecord& level, bool marksOn, const String& text) {
    TCanvas3D* c = state.Canvas;
    TChartAxis* depth = GetZAxis();
    const double l = level.UpTo;
    for (int i = 0; i < Count(); ++i) {
        const double y = YValues()->Value[size_t(i)];
        if (!(std::fabs(y - l) <= std::min(std::fabs(y), std::fabs(l)) * 1e-12)) continue;
        const TPoint p{CalcXPosValue(XValues()->Value[size_t(i)]), depth->CalcPosValue(ZValues()->Value[size_t(i)])};
        if (FPointer->GetVisible()) {
            FPointer->PrepareCanvas(c, level.Color);
            const TSavedValue start(StartZ), middle(MiddleZ), end(EndZ);
            StartZ = MiddleZ = EndZ = p.Y;
            FPointer->Draw(p.X, state.Is3D ? state.YPixel : p.Y, level.Color, FPointer->GetStyle());
            c->AssignVisiblePenColor(GetPen(), level.LineColor);
        } else if (state.Is3D) {
            c->SetPixel3D(p.X, state.YPixel, p.Y, level.Color);
        } else {
            c->SetPixel(p.X, p.Y, level.Color);
        }
        if (marksOn) DrawLevelMark(state, level, p, p.Y, 0, text);
    }
}

// The line in stretches: every Density-th stretch longer than the text leaves a gap where the
// text is written along it.
void TContourSeries::DrawLineWithMarks(TDrawState& state, const TLevelRecord& level, const std::vector<TPoint>& p,
                                       const String& text, int span) {
    const double d = span;
    const int density = FContourMarks->GetDensity();
    const int count = int(p.size());
    int n = 0, b = 0;
    MoveTo(state, p[0]);
    auto lineThrough = [&](int from, int to) {
        for (int j = from; j <= to; ++j) LineTo(state, p[size_t(j)]);
    };
    for (int i = 1; i < count; ++i) {
        double d0 = Distance(p[size_t(b)], p[size_t(i)]);
        if (d0 <= d) continue;
        const double d1 = Distance(p[size_t(i) - 1], p[size_t(i)]);
        if (++n % density != 0) {
            lineThrough(b, i);
            b = i;
            continue;
        }
        if (d1 > d) {
            lineThrough(b + 1, i - 1);
            b = i - 1;
            d0 = d1;
        }
        if (b == i - 1) LineTo(state, Toward(p[size_t(i) - 1], p[size_t(i)], d1, RoundNearest((d1 - d) * 0.5)));
        const TPoint q = Toward(p[size_t(b)], p[size_t(i)], d0, RoundNearest(d0 * 0.5));
        const int angle = ContourMarkAngle(p[size_t(b)], p[size_t(i)]);
        DrawLevelMark(state, level, TPoint{q.X, AddSat(q.Y, state.MarkHeight / 2)}, q.Y, angle, text);
        MoveTo(state, d > d1 ? p[size_t(i)] : Toward(p[size_t(i) - 1], p[size_t(i)], d1, RoundNearest((d + d1) * 0.5)));
        b = i;
    }
    lineThrough(b, count - 1);
}

void TContourSeries::DrawLevelMark(TDrawState& state, const TLevelRecord& level, const TPoint& at, int depth, int angle,
                                   const String& text) {
    TSeriesMarks* marks = Marks();
    TSeriesMarkPosition& position = state.Position;
    int y = at.Y;
    if (state.Is3D) {
        marks->ZPosition = depth;
        y = state.YPixel;
    }
    marks->Positions()->MoveTo(position, at.X, y);
    const bool antiOverlap = FContourMarks->GetAntiOverlap();
    if (antiOverlap) {
        const TRect bounds = position.Bounds();
        for (int i = 0; i < marks->Positions()->Count(); ++i) {
            TRect common;
            if (const TSeriesMarkPosition* other = marks->Positions()->Get(i); other && IntersectRect(common, bounds, other->Bounds()))
                return;
        }
    }
    const int savedAngle = marks->GetAngle();
    const TColor savedFont = marks->GetFont()->GetColor();
    const TScopeExit restore([&] {
        marks->SetAngle(savedAngle);
        marks->GetFont()->SetColor(savedFont);
        state.Canvas->AssignVisiblePenColor(GetPen(), level.LineColor);
    });
    marks->SetAngle(int((int64_t(savedAngle) + angle) % 360));
    if (FContourMarks->GetColorLevel()) marks->GetFont()->SetColor(level.Color);
    marks->DrawItem(marks, level.Color, text, position);
    if (antiOverlap) marks->Positions()->Put(marks->Positions()->Count(), &position);
}

void TContourSeries::DrawFrame(int yPixel) {
    TCanvas3D* c = FParent->Canvas();
    c->Brush()->SetStyle(bsClear);
    c->SetBackMode(cbmTransparent);
    c->AssignVisiblePen(FFrame.get());
    TChartAxis* depth = GetZAxis();
    const int left = CalcXPosValue(MinXValue()), right = CalcXPosValue(MaxXValue());
    const int nearZ = depth->CalcPosValue(MinZValue()), farZ = depth->CalcPosValue(MaxZValue());
    if (FParent->GetView3D()) c->RectangleY(left, yPixel, right, nearZ, farZ);
    else c->Rectangle(left, nearZ, right, farZ);
}

void TContourSeries::DrawMarks() {
    if (!FContourMarks->GetAtSegments()) TCustom3DGridSeries::DrawMarks();
}

void TContourSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    if (!FContourMarks->GetAtSegments())
        position.LeftTop = {CalcXPos(valueIndex), GetVertAxis()->CalcYPosValue(ZValues()->Value[size_t(valueIndex)])};
    TCustom3DGridSeries::DrawMark(valueIndex, text, position);
}
