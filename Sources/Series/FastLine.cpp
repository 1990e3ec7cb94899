// The fast line: its defaults, one colour for series and line, margins, legend, gallery, the
// polyline pass, live drawing of an added point and the hit test.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/FastLineSeries.h"
#include "Sources/Series/PointMapper.h"
#include "Sources/Teeconst.h"
#include "Sources/VezUdivo.h"
#include "platform/rtl/ScopeExit.h"

TFastLineSeries::TFastLineSeries(TComponent* owner) : TCustomLineSeries(owner) {
    DrawBeyondEnd = true;
    SingleFunctionResult = false;
}

void TFastLineSeries::DeclareProperties(TPropertyTable<TFastLineSeries>& t) {
    using S = TFastLineSeries;
    t.Bool("AutoRepaint", &S::AutoRepaint, true);
    t.Bool("DrawAllPoints", &S::FDrawAllPoints, true);
    t.Bool("IgnoreNulls", &S::FIgnoreNulls, true);
    t.Bool("InvertedStairs", &S::FInvertedStairs, false);
    t.Publish("LinePen");
    t.Publish("Pen").Stored(false);
    t.Bool("Stairs", &S::FStairs, false);
    t.Publish("TreatNulls", tnIgnore);
    t.Copied("FastPen", &S::FFastPen);
}

void TFastLineSeries::SetFastPen(bool v) {
    if (TeeSetDCPenColor) FFastPen = v;
}

void TFastLineSeries::SetPen(TChartPen* pen) {
    TCustomLineSeries::SetPen(pen);
    SetSeriesColor(GetLinePen()->GetColor());
}

// The pen's colour is stored only where it is not the series colour, which is stored (or
// chosen by the chart) already.
void TFastLineSeries::SetSeriesColor(TColor color) {
    TCustomLineSeries::SetSeriesColor(color);
    GetLinePen()->DefaultColor = GetSeriesColor();
    GetLinePen()->SetColor(GetSeriesColor());
}

void TFastLineSeries::CanvasChanged(TObject* sender) {
    if (sender == GetLinePen() && GetLinePen()->GetColor() != GetSeriesColor()) SetSeriesColor(GetLinePen()->GetColor());
    TCustomLineSeries::CanvasChanged(sender);
}

int TFastLineSeries::PenMargin() const {
    const int w = GetLinePen()->GetWidth();
    return w - (w - 2) / 2;
}

void TFastLineSeries::CalcHorizMargins(int& left, int& right) {
    TCustomLineSeries::CalcHorizMargins(left, right);
    left += PenMargin();
    right += PenMargin();
}

void TFastLineSeries::CalcVerticalMargins(int& top, int& bottom) {
    TCustomLineSeries::CalcVerticalMargins(top, bottom);
    top += PenMargin();
    bottom += PenMargin();
}

void TFastLineSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle&) { PrepareCanvas(); }

void TFastLineSeries::DrawLegendShape(int, const TRect& rect) {
    if (FParent) FParent->Canvas()->DoHorizLine(rect.Left, rect.Right, (rect.Top + rect.Bottom) / 2);
}

void TFastLineSeries::DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) {
    Marks()->ApplyArrowLength(position);
    TCustomLineSeries::DrawMark(valueIndex, text, position);
}

void TFastLineSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustomLineSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    for (const String* caption : {&TeeMsg_Marks, &TeeMsg_Dotted, &TeeMsg_Stairs}) addSubChart(*caption);
}

void TFastLineSeries::SetSubGallery(int index) {
    switch (index) {
        case 1: Marks()->SetVisible(true); break;
        case 2: GetLinePen()->SetSmallDots(true); break;
        case 3: SetStairs(true); break;
        default: TCustomLineSeries::SetSubGallery(index); break;
    }
}

// --- drawing ---------------------------------------------------------------------------------------

// The callers keep valueIndex below Count.
int TFastLineSeries::PixelX(int valueIndex) const { return CalcXPosValue(XValues()->Value[size_t(valueIndex)]); }

int TFastLineSeries::PixelY(int valueIndex) const { return CalcYPosValue(YValues()->Value[size_t(valueIndex)]); }

void TFastLineSeries::CalcPosition(int valueIndex, int& x, int& y) const {
    x = PixelX(valueIndex);
    y = PixelY(valueIndex);
}

void TFastLineSeries::PrepareCanvas() {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignVisiblePen(GetLinePen());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
}

void TFastLineSeries::LineTo(int x, int y) {
    if (FGathering) FRun.push_back({x, y});
    else FParent->Canvas()->LineTo(x, y);
}

void TFastLineSeries::FlushRun() {
    if (FRun.empty()) return;
    FParent->Canvas()->LinesTo(FRun.data(), static_cast<int>(FRun.size()));
    FRun.clear();
}

void TFastLineSeries::DoMove(int x, int y) {
    FlushRun();
    TCanvas3D* canvas = FParent->Canvas();
    if (FParent->GetView3D()) canvas->MoveTo3D(x, y, MiddleZ);
    else canvas->MoveTo(x, y);
}

void TFastLineSeries::DrawAllValues() {
    if (!FParent || VisibleFirst < 0 || VisibleLast < VisibleFirst) return;
    const TPassScope inPass(this);
    PrepareCanvas();
    const int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    CalcPosition(first > 0 ? first - 1 : first, PrevX, PrevY);
    FRun.clear();
    FGathering = !FParent->GetView3D();
    const TScopeExit stop([this] { FGathering = false; });
    DoMove(PrevX, PrevY);
    // Nulls are joined like any point with tnIgnore: no point needs looking at twice.
    if (FGathering && GetHorizAxis() && GetVertAxis() && (FIgnoreNulls || GetTreatNulls() == tnIgnore)) {
        DrawRun(first > 0 ? first : first + 1, last);
    } else {
        if (first > 0) DrawValue(first);
        for (int i = first + 1; i <= last; ++i) DrawValue(i);
    }
    FlushRun();
}

namespace {

// A dense line on a smoothing canvas, as the band its points cover: each column's span drawn
// solid, and the spans' ends joined column to column by the canvas' smoothed lines, which
// shade the band's edges. The canvas gets a few calls per column instead of one per point;
// where a column holds one point the joins are the line itself, drawn once.
void DrawSpans(TCanvas3D& canvas, const std::vector<TColumnFold::TSpan>& spans, std::vector<TPoint>& ends) {
    if (spans.empty()) return;
    for (const auto& s : spans) {
        canvas.MoveTo(s.X, s.Low);
        canvas.LineTo(s.X, s.High + 1);
    }
    ends.clear();
    for (const auto& s : spans) ends.push_back({s.X, s.Low});
    canvas.MoveTo(ends[0]);
    canvas.LinesTo(ends.data() + 1, int(ends.size()) - 1);
    // The bottom ends, in runs between the joins that are the top's already.
    size_t k = 1;
    while (k < spans.size()) {
        auto same = [&](size_t j) { return spans[j - 1].Low == spans[j - 1].High && spans[j].Low == spans[j].High; };
        if (same(k)) {
            ++k;
            continue;
        }
        ends.clear();
        for (; k < spans.size() && !same(k); ++k) ends.push_back({spans[k].X, spans[k].High});
        const auto& start = spans[k - ends.size() - 1];
        canvas.MoveTo(start.X, start.High);
        canvas.LinesTo(ends.data(), int(ends.size()));
    }
}

}  // namespace

// DrawValue's 2-D path for a run of points whose nulls need no look: the pass's maps taken once,
// the lines handed to the canvas a cache-sized batch at a time, a column's lines folded where
// only the pixels count.
void TFastLineSeries::DrawRun(int from, int to) {
    TCanvas3D& canvas = *FParent->Canvas();
    TPointMapper mapper(FPass->X, FPass->Y, {PrevX, PrevY});
    const bool drawAll = FDrawAllPoints;
    // On a smoothing canvas every column's points are taken as the span they cover (stairs
    // keep their plain corners).
    const bool spans = drawAll && !FStairs && canvas.AntiAliasing();
    const bool fold = spans || DrawsPixelSets(canvas);
    TPointMapper::TStyle style;
    using TColumn = TPointMapper::TColumn;
    style.Column = !drawAll ? TColumn::Skip : fold ? TColumn::Fold : TColumn::Each;
    style.Stairs = FStairs;
    style.InvertedStairs = FInvertedStairs;
    constexpr int kBatch = 4096;
    // Room for a stairs corner and its point past the batch's end, each with a column folded.
    FRun.resize(kBatch + 8);
    TPoint* const begin = FRun.data();
    TPoint* out = begin;
    TColumnFold& column = mapper.Fold();
    std::vector<TColumnFold::TSpan> spanList;
    std::vector<TPoint> spanEnds;
    auto lineTo = [&](TPoint p) {
        if (spans) {
            // A new column: the last one's span is complete.
            spanList.push_back(column.Span());
            column = TColumnFold(p);
            if (int(spanList.size()) >= kBatch) {
                DrawSpans(canvas, spanList, spanEnds);
                // The next batch joins on from the last column drawn.
                spanList.erase(spanList.begin(), spanList.end() - 1);
            }
        } else if (fold) {
            column.LineTo(p, out);
        } else {
            *out++ = p;
        }
    };
    auto pointDone = [&] {
        if (out - begin >= kBatch) {
            canvas.LinesTo(begin, int(out - begin));
            out = begin;
        }
    };
    mapper.Walk(XValues()->Value.data(), YValues()->Value.data(), from, to, style, lineTo, pointDone);
    if (spans) {
        spanList.push_back(column.Span());
        DrawSpans(canvas, spanList, spanEnds);
    } else if (fold) {
        column.Flush(out);
    }
    FRun.resize(size_t(out - begin));
    PrevX = mapper.Pen().X;
    PrevY = mapper.Pen().Y;
}

void TFastLineSeries::DrawValue(int valueIndex) {
    // Y only once the column may be drawn.
    const int x = PixelX(valueIndex);
    if (x == PrevX && !FDrawAllPoints) return;
    const int y = PixelY(valueIndex);
    if (x == PrevX && y == PrevY) return;
    if (!FIgnoreNulls && IsNull(valueIndex)) {
        // A null point is joined only with tnIgnore; tnSkip leaves the pen where it was.
        if (GetTreatNulls() == tnSkip) return;
        if (GetTreatNulls() == tnDontPaint) {
            DoMove(x, y);
            PrevX = x;
            PrevY = y;
            return;
        }
    } else if (!FIgnoreNulls && GetTreatNulls() == tnDontPaint && valueIndex > 0 && IsNull(valueIndex - 1)) {
        DoMove(x, y);
        PrevX = x;
        PrevY = y;
        return;
    }
    TCanvas3D* canvas = FParent->Canvas();
    if (FParent->GetView3D()) {
        if (FStairs) {
            if (FInvertedStairs) canvas->LineTo3D(PrevX, y, MiddleZ);
            else canvas->LineTo3D(x, PrevY, MiddleZ);
        }
        canvas->LineTo3D(x, y, MiddleZ);
    } else {
        if (FStairs) {
            if (FInvertedStairs) LineTo(PrevX, y);
            else LineTo(x, PrevY);
        }
        LineTo(x, y);
    }
    PrevX = x;
    PrevY = y;
}

// Live: the segment goes onto the chart control as it stands, and the chart's buffer, which
// lacks it, is marked stale so that the next expose draws the series afresh.
void TFastLineSeries::NotifyNewValue(TChartSeries* sender, int valueIndex) {
    if (AutoRepaint) {
        TCustomLineSeries::NotifyNewValue(sender, valueIndex);
        return;
    }
    // Nothing is laid out before the first paint.
    if (!FParent || !FActive || FParent->ChartBounds.Right <= FParent->ChartBounds.Left || valueIndex < 0 || valueIndex >= Count()) return;
    TCanvas3D* canvas = FParent->Canvas();
    CalcPosition(valueIndex > 0 ? valueIndex - 1 : 0, PrevX, PrevY);
    if (FFastPen && TeeSetDCPenColor) {
        canvas->Pen()->SetStyle(psSolid);
        TeeSetDCPenColor(canvas->ReferenceCanvas(), GetLinePen()->GetColor());
    } else {
        canvas->AssignVisiblePen(GetLinePen());
    }
    DoMove(PrevX, PrevY);
    DrawValue(valueIndex);
    canvas->Invalidate();
}

int TFastLineSeries::Clicked(int x, int y) {
    if (VisibleFirst < 0 || VisibleLast < 0) return -1;
    if (FParent) FParent->Canvas()->Calculate2DPosition(x, y, MiddleZ);
    const TPoint p{x, y};
    int px0 = 0, py0 = 0;
    for (int t = VisibleFirst; t <= VisibleLast && t < Count(); ++t) {
        const int px = CalcXPos(t), py = CalcYPos(t);
        if (px == x && py == y) return t;
        if (t > VisibleFirst) {
            // The normal step shape, also for inverted stairs.
            const bool hit = FStairs ? PointInLine(p, px, py, px, py0) || PointInLine(p, px, py0, px0, py0)
                                     : PointInLine(p, px, py, px0, py0);
            if (hit) return t - 1;
        }
        px0 = px;
        py0 = py;
    }
    return -1;
}
