/*
 * Records a drawing pass as lines of text. The fixture owns one log and hands its address to the
 * chart, the chart's canvas and each series and tool it adds; their overrides append an entry and
 * then either forward to the base class or stand in for it. DrawPass empties the log and draws
 * once, and the filters then cut the entries down to those a test compares. Counters and lists
 * kept by the canvas are not emptied between passes, so they cover the whole test.
 */
#pragma once
// A chart whose every phase, tool, series and canvas step writes one line into a shared log,
// so that tests can read the order of a drawing pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/FormChart.h"

using TLog = std::vector<String>;

// Balance is read from OpenEntities and OpenClips: a begin or a clip adds one, an end or an unclip
// takes one off, so zero after a pass means that each was closed.
class TRecordingCanvas : public TTeeCanvas3D {
public:
    explicit TRecordingCanvas(TLog* log) : FLog(log) {}
    // The answer given to GetSupportsFullRotation. The clipping tests set it to true to get a
    // canvas on which series and marks are not clipped.
    bool FullRotation = false;
    int OpenEntities = 0;
    int OpenClips = 0;
    std::vector<TRect> ClipRects;
    // Runs parallel to ClipRects: entry i holds the near and far depth of the clip whose rectangle
    // is ClipRects[i]. Unclipping removes nothing from either list.
    std::vector<std::pair<int, int>> ClipDepths;
    // A rectangle is logged only when all four of its corners equal these, so a test sets them to
    // the rectangle it waits for.
    TRect ZoomMarker{-1, -1, -1, -1};

    bool RecordsEntities() const override { return true; }
    bool GetSupportsFullRotation() override { return FullRotation; }
    void BeginEntity(const String& name) override {
        // EndEntity gets no name, so open names are stacked here. Beginning A, then B, and ending
        // twice logs "end:B" and then "end:A".
        FNames.push_back(name);
        ++OpenEntities;
        FLog->push_back("begin:" + name);
    }
    void EndEntity() override {
        --OpenEntities;
        // An end without a begin is logged as "end:?" and takes OpenEntities below zero, in place
        // of reading the back of an empty vector.
        FLog->push_back("end:" + (FNames.empty() ? String("?") : FNames.back()));
        if (!FNames.empty()) FNames.pop_back();
    }
    void ClipCube(const TRect& rect, int z0, int z1) override {
        ++OpenClips;
        ClipRects.push_back(rect);
        ClipDepths.emplace_back(z0, z1);
        FLog->push_back("clip");
        TTeeCanvas3D::ClipCube(rect, z0, z1);
    }
    void UnClipRectangle() override {
        --OpenClips;
        FLog->push_back("unclip");
        TTeeCanvas3D::UnClipRectangle();
    }
    void Projection(int maxDepth, const TRect& bounds, const TRect& rect) override {
        FLog->push_back("Projection");
        TTeeCanvas3D::Projection(maxDepth, bounds, rect);
    }
    void Invalidate() override {
        FLog->push_back("canvas:Invalidate");
        TTeeCanvas3D::Invalidate();
    }
    using TTeeCanvas3D::Rectangle;
    void Rectangle(int left, int top, int right, int bottom) override {
        if (TRect{left, top, right, bottom} == ZoomMarker) FLog->push_back("ZoomRectangle");
        TTeeCanvas3D::Rectangle(left, top, right, bottom);
    }

private:
    TLog* FLog;
    std::vector<String> FNames;
};

// Walls, titles and legend are reduced to log entries, so the plot's size does not depend on them.
class TPipelineChart : public TCustomAxisPanel {
public:
    TPipelineChart(TComponent* owner, TLog* log) : TCustomAxisPanel(owner), FLog(log) {
        Recorder = new TRecordingCanvas(log);
        SetInternalCanvas(Recorder);
        // These handlers are ordinary properties; a test that replaces or clears one also loses
        // its log entry.
        OnBeforeDrawChart = [this](TObject* s) { Note(s, "OnBeforeDrawChart"); };
        OnBeforeDrawAxes = [this](TObject* s) { Note(s, "OnBeforeDrawAxes"); };
        OnBeforeDrawSeries = [this](TObject* s) { Note(s, "OnBeforeDrawSeries"); };
        OnAfterDraw = [this](TObject* s) { Note(s, "OnAfterDraw"); };
    }
    TRecordingCanvas* Recorder;
    bool PaintBackground = false;
    // Walls take this much from each side of the chart rectangle.
    int WallRoom = 0;
    void CalcWallsRect() override {
        FLog->push_back("CalcWallsRect");
        // Each side moves inward, so with a WallRoom of 20 a span of 100 to 300 becomes 120 to
        // 280. The sizes are recalculated after that, from the narrowed rectangle.
        ChartRect.Left += WallRoom;
        ChartRect.Top += WallRoom;
        ChartRect.Right -= WallRoom;
        ChartRect.Bottom -= WallRoom;
        ReCalcWidthHeight();
        CalcSize3DWalls();
    }
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool beforeSeries) override {
        FLog->push_back(beforeSeries ? "Titles:before" : "Titles:after");
    }
    void DrawWalls() override { FLog->push_back("Walls"); }
    bool IsFreeSeriesColor(TColor, bool, TChartSeries*) override { return true; }
    void PanelPaint(const TRect& rect) override {
        FLog->push_back("PanelPaint");
        // The background is painted only on request; the log entry is written either way.
        if (PaintBackground) TCustomTeePanelExtended::PanelPaint(rect);
    }

private:
    void Note(TObject* sender, const char* what) {
        // A wrong sender alters the text of the entry, so a test comparing the exact entry fails
        // without a check of its own.
        FLog->push_back(sender == this ? String(what) : String(what) + " (wrong sender)");
    }
    TLog* FLog;
};

class TLogTool : public TTeeCustomTool {
public:
    TLogTool(TComponent* owner, TLog* log) : TTeeCustomTool(owner), FLog(log) {}
    void ChartEvent(TChartToolEvent event) override {
        // Indexed by the event's numeric value, so the order here must follow the declaration of
        // TChartToolEvent.
        static const char* const names[] = {"AfterDraw",  "BeforeDrawSeries", "BeforeDraw",
                                            "BeforeDrawAxes", "AfterDrawSeries", "MouseLeave"};
        FLog->push_back(String("tool:") + names[event]);
    }

private:
    TLog* FLog;
};

// A series that logs its drawing steps as "<name>:<step>" and its points as "<name>:<index>".
class TLogSeries : public TChartSeries {
public:
    TLogSeries(TComponent* owner, TLog* log) : TChartSeries(owner), FLog(log) {}
    bool WithoutAxes = false;
    // Index of the point whose drawing throws; -1 matches no point.
    int ThrowAt = -1;
    // A fixed visible range in place of the axis' one (FixedFirst -1: the real one).
    int FixedFirst = -1, FixedLast = -1;
    // This flag alone selects the fixed range. With it set, the default -1 and -1 are stored as
    // they are and give a series that has points but none visible.
    bool UseFixedRange = false;
    // Drawing directions forced for the test (-1: the series' own).
    int ValuesForward = -1, SeriesForward = -1;

    bool UseAxis() const override { return !WithoutAxes; }
    void DoBeforeDrawChart() override { Log("BeforeDrawChart"); }
    void CalcDepthPositions() override {
        TChartSeries::CalcDepthPositions();
        Log("CalcDepthPositions");
    }
    void CalcFirstLastVisibleIndex() override {
        if (!UseFixedRange) return TChartSeries::CalcFirstLastVisibleIndex();
        VisibleFirst = FixedFirst;
        VisibleLast = FixedLast;
    }
    void DoBeforeDrawValues() override {
        Log("BeforeValues");
        TChartSeries::DoBeforeDrawValues();
    }
    void DoAfterDrawValues() override {
        Log("AfterValues");
        TChartSeries::DoAfterDrawValues();
    }
    void DrawMarks() override { Log("Marks"); }
    bool DrawValuesForward() override {
        // 1 forces forward and 0 backward; only -1 asks the base class.
        return ValuesForward == -1 ? TChartSeries::DrawValuesForward() : ValuesForward == 1;
    }
    bool DrawSeriesForward(int index) override {
        return SeriesForward == -1 ? TChartSeries::DrawSeriesForward(index) : SeriesForward == 1;
    }
    void DrawValue(int index) override {
        // Thrown before logging, so the failing point leaves no entry while the points drawn
        // before it do.
        if (index == ThrowAt) throw std::runtime_error("series failed");
        Log(IntToStr(index));
    }
    String Tag() const { return Name().empty() ? String("?") : Name(); }

private:
    void Log(const String& step) { FLog->push_back(Tag() + ":" + step); }
    TLog* FLog;
};

class PipelineTest : public FormChartTest<TPipelineChart> {
protected:
    void SetUp() override {
        StartScene({.Form = {500, 400}, .Chart = {400, 250}, .Shown = true, .Bevel = false, .Color = clWhite}, &Log);
    }
    TLogSeries* AddSeries(const String& name, int points) {
        auto* s = new TLogSeries(Form, &Log);
        // Named before it joins the chart, so that entries logged from then on carry the name
        // instead of "?".
        s->SetName(name);
        s->SetParentChart(Chart);
        // Point i lies at (i, i), so 11 points span 0 to 10 on both axes; 0 points give an empty
        // series.
        for (int i = 0; i < points; ++i) s->AddXY(i, i);
        return s;
    }
    TLogTool* AddTool(bool active = true) {
        auto* t = new TLogTool(Form, &Log);
        t->SetActive(active);
        t->SetParentChart(Chart);
        return t;
    }
    // One pass into a bitmap of the chart's size; the log holds that pass only.
    void DrawPass() {
        // Drops what the setup or an earlier pass logged.
        Log.clear();
        Snapshot();
    }
    // The log without the entries whose text starts with one of the prefixes.
    TLog Without(std::initializer_list<const char*> prefixes) const {
        TLog out;
        // rfind with position 0 matches only at the start of the entry: "clip" does not match
        // "unclip", while "S:" matches each step of series S.
        for (const String& e : Log)
            if (std::none_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return e.rfind(p, 0) == 0; }))
                out.push_back(e);
        return out;
    }
    // Only the entries starting with one of the prefixes.
    TLog Only(std::initializer_list<const char*> prefixes) const { return Only(Log, prefixes); }
    // The same, from the series phase on.
    TLog OnlyWhileDrawingSeries(std::initializer_list<const char*> prefixes) const {
        // If the entry is absent, find returns the end and the result is empty, so the chart's own
        // OnBeforeDrawSeries handler must still be in place.
        auto from = std::find(Log.begin(), Log.end(), "OnBeforeDrawSeries");
        return Only(TLog(from, Log.end()), prefixes);
    }
    static TLog Only(const TLog& log, std::initializer_list<const char*> prefixes) {
        TLog out;
        for (const String& e : log)
            if (std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return e.rfind(p, 0) == 0; }))
                out.push_back(e);
        return out;
    }
    // The recorders keep a pointer to this vector, so it is emptied in place between passes.
    TLog Log;
};
