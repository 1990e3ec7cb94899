#pragma once
// The contour series: a grid's heights drawn as lines of equal height, one set per level, in
// 2-D as a plan (X across, Z up the vertical axis) and in 3-D lying in a horizontal plane.
// Levels are made from the Y range before each paint, or set by the user; each level keeps the
// lines of the last trace as joined polylines in data units. Lines can be smoothed, labelled
// along their length, marked at their points and filled as colour bands.

#include <deque>
#include <memory>
#include <vector>

#include "Sources/TeeSurfa/GridSeries.h"
#include "Sources/TeeSurfa/IsoSurface.h"
#include "Sources/TeeSurfa/SmoothPoints.h"

class TContourSeries;

// A vertex of a traced line, in data units.
struct TContourPoint {
    double X = 0;
    double Z = 0;
};
// A polyline; it grows at both ends while the cells are traced.
using TLevelSegment = std::deque<TContourPoint>;
using TLevelSegments = std::vector<TLevelSegment>;

class TContourLevel : public TCollectionItem {
    WT_CLASS(TContourLevel, TCollectionItem)
public:
    // Made outside the series' own generation, a level turns automatic levels off.
    explicit TContourLevel(TCollection* collection);
    ~TContourLevel() override;
    // Removed outside the series' own generation, likewise, and the chart repaints.
    void BeforeDestruction() override;
    static void DeclareProperties(TPropertyTable<TContourLevel>& t);
    TContourSeries* ParentSeries() const;

    TColor GetColor() const { return FColor; }
    // Recolours the own pen too.
    void SetColor(TColor value);
    double GetUpToValue() const { return FUpToValue; }
    void SetUpToValue(double value);
    // Made on first read, in the level's colour.
    TChartPen* GetPen();
    // Null frees the own pen.
    void SetPen(TChartPen* value);
    // Value and colour as the series makes them: no change of the user's, no repaint.
    void SetGenerated(double value, TColor color) {
        FUpToValue = value;
        FColor = color;
    }
    bool HasPen() const { return FPen != nullptr; }
    // Color, or the chart's (else the global palette's) colour of the level's index for clDefault.
    TColor InternalColor() const;
    // The own pen when made, else the series' pen.
    TChartPen* InternalPen() const;

    // --- the last trace -----------------------------------------------------------------------
    int SegmentCount() const { return int(FSegments.size()); }
    const TLevelSegments& Segments() const { return FSegments; }
    void ClearSegments() {
        FSegments.clear();
        FTracedFor = 0;
    }
    // The key of the heights and value the lines were traced for (0: none).
    uint64_t TracedFor() const { return FTracedFor; }
    void SetTracedFor(uint64_t key) { FTracedFor = key; }
    // The screen points of a polyline: X through the horizontal axis, Z through the series' Z axis.
    void GetSegmentPoints(int segmentIndex, std::vector<TPoint>& points) const;
    // Whether (x, y), taken back to the series' middle depth, lies on the polyline.
    bool ClickedSegment(int x, int y, int segmentIndex, int& pointIndex) const;
    bool Clicked(int x, int y, int& segmentIndex, int& pointIndex) const;
    // A piece of line, joined to a polyline that ends where it starts or ends.
    void AddSegment(const TContourPoint& p1, const TContourPoint& p2);

private:
    // Levels changed by the user turn automatic levels off.
    void UserChanged();
    // Joins to polyline s, at its front or back, another polyline that ends there.
    void Join(size_t s, bool atBack);

    TColor FColor;
    std::unique_ptr<TChartPen> FPen;
    double FUpToValue;
    TLevelSegments FSegments;
    uint64_t FTracedFor = 0;
    TPropertyDefaults<TContourLevel> FDefaults{this};
};

class TContourLevels : public TOwnedCollection {
    WT_CLASS(TContourLevels, TOwnedCollection)
public:
    explicit TContourLevels(TContourSeries* owner);
    TContourLevel* Get(int index) const { return static_cast<TContourLevel*>(Items(index)); }
    TContourLevel* operator[](int index) const { return Get(index); }
    void Put(int index, TContourLevel* value) { Get(index)->Assign(value); }
    // Value and colour set as they are, without the user's-change rule.
    TContourLevel* AddLevel(double value, TColor color);
    // The first level with a line under (x, y), else -1.
    int Clicked(int x, int y, int& segmentIndex, int& pointIndex) const;
};

// Marks written along the lines: every Density-th stretch long enough for the text.
class TContourMarks : public TPersistent {
    WT_CLASS(TContourMarks, TPersistent)
public:
    explicit TContourMarks(TChartSeries* series) : FSeries(series) {}
    static void DeclareProperties(TPropertyTable<TContourMarks>& t);

    bool GetAntiOverlap() const { return FAntiOverlap; }
    void SetAntiOverlap(bool v) { FSeries->SetBooleanProperty(FAntiOverlap, v); }
    bool GetAtSegments() const { return FAtSegments; }
    void SetAtSegments(bool v) { FSeries->SetBooleanProperty(FAtSegments, v); }
    bool GetColorLevel() const { return FColorLevel; }
    void SetColorLevel(bool v) { FSeries->SetBooleanProperty(FColorLevel, v); }
    int GetMargin() const { return FMargin; }
    void SetMargin(int v) { FSeries->SetIntegerProperty(FMargin, v); }
    int GetDensity() const { return FDensity; }
    // At least 1.
    void SetDensity(int v) { FSeries->SetIntegerProperty(FDensity, std::max(1, v)); }
    // The series' marks.
    bool GetVisible() const { return FSeries->Marks()->GetVisible(); }
    void SetVisible(bool v) { FSeries->Marks()->SetVisible(v); }

protected:
    TPersistent* GetOwner() override { return FSeries; }
    void PropertyChanged() override { FSeries->Repaint(); }

private:
    TChartSeries* FSeries;
    bool FAntiOverlap;
    bool FAtSegments;
    bool FColorLevel;
    int FMargin;
    int FDensity;
    TPropertyDefaults<TContourMarks> FDefaults{this};
};

using TContourBeforeDrawLevel = std::function<void(TContourSeries* sender, int levelIndex)>;
using TContourGetLevel = std::function<void(TContourSeries* sender, int levelIndex, double& value, TColor& color)>;

// The angle of mark text written along a line from a toward b, never upside down: 0..90 or
// 270..360 degrees.
int ContourMarkAngle(const TPoint& a, const TPoint& b);

class TContourSeries : public TCustom3DGridSeries {
    WT_CLASS(TContourSeries, TCustom3DGridSeries)
public:
    explicit TContourSeries(TComponent* owner);
    ~TContourSeries() override;
    static void DeclareProperties(TPropertyTable<TContourSeries>& t);
    // The declared properties with the levels copied as they are (automatic levels stay so).
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TContourSeriesEditor"; }
    void SetParentChart(TCustomAxisPanel* chart) override;

    // --- levels -------------------------------------------------------------------------------
    bool GetAutomaticLevels() const { return FAutomaticLevels; }
    void SetAutomaticLevels(bool v);
    // The wanted count with automatic levels, else the levels there are.
    int GetNumLevels() const { return FAutomaticLevels ? FNumLevels : FLevels->Count(); }
    void SetNumLevels(int v);
    TContourLevels* Levels() const { return FLevels.get(); }
    void SetLevels(TContourLevels* v) { FLevels->Assign(v); }
    // NumLevels levels evenly from the lowest Y to the highest, OnGetLevel having the last word.
    void CreateAutoLevels();
    // CreateAutoLevels unless the series is making levels already or none are wanted.
    void TryCreateLevels();
    // True while the series itself changes its levels.
    bool Modifying() const { return FModifying; }
    TContourGetLevel OnGetLevel;
    TContourBeforeDrawLevel OnBeforeDrawLevel;

    // --- properties ---------------------------------------------------------------------------
    TColor GetLinesColor() const { return FLinesColor; }
    void SetLinesColor(TColor v) { SetColorProperty(FLinesColor, v); }
    bool GetLegendLines() const { return FLegendLines; }
    void SetLegendLines(bool v) { SetBooleanProperty(FLegendLines, v); }
    TContourMarks* ContourMarks() const { return FContourMarks.get(); }
    void SetContourMarks(TContourMarks* v) { FContourMarks->Assign(v); }
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(TSeriesPointer* v) { FPointer->Assign(v); }
    TSmoothPoints* Smoothing() const { return FSmoothing.get(); }
    void SetSmoothing(TSmoothPoints* v) { FSmoothing->Assign(v); }
    int GetTransparency() const { return FTransparency; }
    void SetTransparency(int v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }
    double GetYPosition() const { return FYPosition; }
    void SetYPosition(double v) { SetProperty(FYPosition, v); }
    bool GetYPositionLevel() const { return FYPositionLevel; }
    void SetYPositionLevel(bool v) { SetBooleanProperty(FYPositionLevel, v); }
    TChartHiddenPen* GetFrame() const { return FFrame.get(); }
    void SetFrame(TChartPen* v) { FFrame->Assign(v); }

    // --- series overrides ---------------------------------------------------------------------
    void DoBeforeDrawChart() override;
    void NotifyValue(TValueEvent event, int valueIndex) override;
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    // In 2-D the vertical axis shows Z.
    double MinYValue() override;
    double MaxYValue() override;
    // The depth axis in 3-D, the vertical axis in 2-D.
    TChartAxis* GetZAxis() const;
    // The level with a line under (x, y), else -1.
    int Clicked(int x, int y) override;
    using TCustom3DGridSeries::Clicked;

    // --- drawing ------------------------------------------------------------------------------
    // Every level's lines traced anew from the grid, as the last DoBeforeDrawChart indexed it.
    void TraceLevels();
    void DrawAllValues() override;
    // Per point only when marks are not written along the lines.
    void DrawMarks() override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    // The bands the last filled paint drew, kept for the next.
    const TIsoBands& FilledBands() const { return FBands; }

    // --- legend: the levels, highest first ----------------------------------------------------
    int CountLegendItems() override;
    // The level of a legend item, -1 beyond the levels.
    int LegendLevel(int item) const;
    TColor LegendItemColor(int item) override;
    String LegendString(int legendIndex, TLegendTextStyle style) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;

    // --- gallery ------------------------------------------------------------------------------
    void PrepareForGallery(bool enabled) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 2 level colours, 3 levels at their heights, 4 filled, 5 marks.
    void SetSubGallery(int index) override;

private:
    friend class TContourLevel;
    // What a paint reads of a level once.
    struct TLevelRecord {
        TContourLevel* Level;
        double UpTo;
        TColor Color;
        TColor LineColor;
        TChartPen* Pen;
    };
    struct TDrawState;
    void ClearAutoLevels();
    // The user changed a level.
    void LevelChanged();
    // Only levels that exist, at most NumLevels; the lines of the others are cleared.
    std::vector<TLevelRecord> LevelRecords();
    // The levels' lines traced anew, unless each holds for the heights and its value already.
    // valuesKey: ValuesKey() as it is now.
    void TraceChanged(const std::vector<TLevelRecord>& levels, uint64_t valuesKey);
    void TraceCells(const std::vector<TLevelRecord>& levels);
    void DrawBands(const std::vector<TLevelRecord>& levels, uint64_t valuesKey);
    void DrawLevel(TDrawState& state, const TLevelRecord& level, int index);
    void DrawPointsAtLevel(TDrawState& state, const TLevelRecord& level, bool marksOn, const String& text);
    void DrawLineWithMarks(TDrawState& state, const TLevelRecord& level, const std::vector<TPoint>& points,
                           const String& text, int span);
    void DrawLevelMark(TDrawState& state, const TLevelRecord& level, const TPoint& at, int depth, int angle,
                       const String& text);
    void LineTo(TDrawState& state, const TPoint& p);
    void Polyline3D(TDrawState& state, const std::vector<TPoint>& points);
    void MoveTo(TDrawState& state, const TPoint& p);
    void DrawFrame(int yPixel);

    bool FAutomaticLevels;
    int FNumLevels;
    std::unique_ptr<TContourLevels> FLevels;
    TColor FLinesColor;
    bool FLegendLines;
    std::unique_ptr<TContourMarks> FContourMarks;
    std::unique_ptr<TSeriesPointer> FPointer;
    std::unique_ptr<TSmoothPoints> FSmoothing;
    int FTransparency;
    double FYPosition;
    bool FYPositionLevel;
    std::unique_ptr<TChartHiddenPen> FFrame;
    bool FModifying = false;
    // The bands of the last filled paint.
    TIsoBands FBands;
    TPropertyDefaults<TContourSeries> FDefaults{this};
};
