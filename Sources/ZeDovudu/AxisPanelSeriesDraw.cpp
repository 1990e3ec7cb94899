#include <deque>
#include <vector>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesPass.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// The series clip: the plot rectangle one pixel taller on each side, through the whole depth;
// nothing where the panel cannot clip (fully rotating canvas, some printers and metafiles).
void ClipSeries(TCustomAxisPanel* panel, const TRect& plot, TClipScope& clip) {
    if (clip.Held() || !panel->CanClip()) return;
    TRect r = plot;
    r.Top = SubSat(r.Top, 1);
    r.Bottom = AddSat(r.Bottom, 1);
    panel->Canvas()->ClipCube(r, 0, panel->Width3D);
    clip.Hold(panel->Canvas());
}
}  // namespace

TSeriesPass TCustomAxisPanel::SeriesPass(const TChartSeries* series) const {
    TSeriesPass pass;
    pass.PlotRect = ChartRect;
    pass.Projection = Canvas()->GetProjection();
    if (const TChartAxis* h = series->GetHorizAxis()) pass.X = h->XMap();
    if (const TChartAxis* v = series->GetVertAxis()) pass.Y = v->YMap();
    return pass;
}

// Back to front: the depth axis' direction, turned around when the back face looks at the viewer.
void TCustomAxisPanel::DrawAllSeries() {
    bool backwards = FDepthAxis->GetInverted();
    if (DrawBackWallAfter(Width3D)) backwards = !backwards;
    const bool view3D = GetView3D();
    // Shared depths exist only under Z ordering: without it every series sits in slot 0 and is
    // drawn whole on its own.
    auto drawOne = [&](int index) {
        TChartSeries* s = GetSeries(index);
        if (!s->GetActive()) return;
        if (view3D && ApplyZOrder && s->MoreSameZOrder()) DrawSeriesSharingDepth(index);
        else DrawSeriesAlone(s);
    };
    // The count is read each time: a handler may take series away while they draw.
    if (backwards) {
        for (int i = SeriesCount() - 1; i >= 0; --i)
            if (i < SeriesCount()) drawOne(i);
    } else {
        for (int i = 0; i < SeriesCount(); ++i) drawOne(i);
    }
}

void TCustomAxisPanel::DrawSeriesAlone(TChartSeries* series) {
    series->CalcFirstLastVisibleIndex();
    if (series->VisibleFirst == -1) return;
    TEntityScope entity;
    TCanvas3D* canvas = Canvas();
    if (canvas->RecordsEntities()) {
        const String& name = series->Name();
        entity.Begin(canvas, name.empty() ? IntToStr(SeriesList()->IndexOf(series)) : name);
    }
    TSeriesPass pass = SeriesPass(series);
    const TSavedValue inPass(series->FPass, &pass);
    series->DoBeforeDrawValues();
    TClipScope clip;
    if (series->UseAxis() && FClipPoints) ClipSeries(this, pass.PlotRect, clip);
    series->DrawAllValues();
    clip.End();
    DrawSeriesMarks(series);
    series->DoAfterDrawValues();
    entity.End();
}

// Series of one depth are drawn point by point, interleaved, by the first of them; the others'
// own turns draw nothing.
void TCustomAxisPanel::DrawSeriesSharingDepth(int index) {
    TChartSeries* lead = GetSeries(index);
    if (!lead->FirstInZOrder()) return;
    const int depth = lead->GetZOrder();
    auto isMember = [depth](TChartSeries* s) { return s->GetActive() && s->GetZOrder() == depth; };
    // Each member draws in a pass of its own, kept until its marks are drawn.
    std::deque<TSeriesPass> passes;
    std::vector<TChartSeries*> members;
    const TScopeExit endPasses([&] {
        for (TChartSeries* m : members) m->FPass = nullptr;
    });
    TClipScope clip;
    // The union of the members' ranges: a narrower member's range would drop points of the others.
    int first = -1, last = -1;
    for (int i = index; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!isMember(s)) continue;
        s->CalcFirstLastVisibleIndex();
        if (s->VisibleFirst != -1) {
            first = first == -1 ? s->VisibleFirst : std::min(first, s->VisibleFirst);
            last = last == -1 ? s->VisibleLast : std::max(last, s->VisibleLast);
        }
        passes.push_back(SeriesPass(s));
        members.push_back(s);
        s->FPass = &passes.back();
        s->DoBeforeDrawValues();
        if (FClipPoints) ClipSeries(this, passes.back().PlotRect, clip);
    }
    if (first != -1) {
        auto drawPoint = [&](int v) {
            const bool reverse = lead->Count() > v && !lead->DrawSeriesForward(v);
            auto visit = [&](int i) {
                if (i >= SeriesCount()) return;
                TChartSeries* s = GetSeries(i);
                if (isMember(s) && s->Count() > v) s->DrawValue(v);
            };
            if (reverse) {
                for (int i = SeriesCount() - 1; i >= index; --i) visit(i);
            } else {
                for (int i = index; i < SeriesCount(); ++i) visit(i);
            }
        };
        if (lead->DrawValuesForward()) {
            for (int v = first; v <= last; ++v) drawPoint(v);
        } else {
            for (int v = last; v >= first; --v) drawPoint(v);
        }
    }
    clip.End();
    for (int i = index; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!isMember(s) || s->VisibleFirst == -1) continue;
        DrawSeriesMarks(s);
        s->DoAfterDrawValues();
    }
}

// Marks clip on their own switch, not on ClipPoints.
void TCustomAxisPanel::DrawSeriesMarks(TChartSeries* series) {
    if (series->Count() == 0 || !series->Marks()->GetVisible()) return;
    TClipScope clip;
    if (series->Marks()->GetClip()) ClipSeries(this, series->PlotRect(), clip);
    series->DrawMarks();
    clip.End();
}
