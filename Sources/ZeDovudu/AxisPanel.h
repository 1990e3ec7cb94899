#pragma once
// The axis panel: the panel that owns the chart's series (in drawing order) and axes, adds and
// removes series with notifications, finds free series colours, guards data-source chains and
// refills series from their sources. Axis ranges, pages, tools and the drawing pipeline build
// on it.

#include <memory>
#include <vector>

#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/SeriesGroups.h"
#include "Sources/ZeDovudu/Tools.h"

class TCustomAxisPanel;

class ChartException : public Exception { public: using Exception::Exception; };

// A series notification on the panel's event bus.
class TTeeSeriesEvent : public TTeeEvent {
    WT_CLASS(TTeeSeriesEvent, TTeeEvent)
public:
    TChartSeriesEvent Event = seAdd;
    TCustomChartSeries* Series = nullptr;
};

class TChartChangePage : public TTeeEvent {
    WT_CLASS(TChartChangePage, TTeeEvent)
};

// A list of series of a panel.
class TCustomSeriesList : public TList {
    WT_CLASS(TCustomSeriesList, TList)
public:
    explicit TCustomSeriesList(TCustomAxisPanel* owner = nullptr) : FOwner(owner) {}
    TChartSeries* Get(int index) const { return static_cast<TChartSeries*>(TList::Get(index)); }
    TChartSeries* operator[](int index) const { return Get(index); }
    void Put(int index, TChartSeries* series) { TList::Put(index, series); }
    TChartSeries* First() const { return Get(0); }
    TChartSeries* Last() const { return Get(Count() - 1); }
    // Clear of every series in list order.
    void ClearValues();
    void FillSampleValues(int numValues = 0);
    TCustomAxisPanel* Owner() const { return FOwner; }

private:
    TCustomAxisPanel* FOwner;
};

// The panel's series in drawing order.
class TChartSeriesList : public TCustomSeriesList {
    WT_CLASS(TChartSeriesList, TCustomSeriesList)
public:
    explicit TChartSeriesList(TCustomAxisPanel* owner = nullptr);
    ~TChartSeriesList() override;
    // Every series Active (true for an empty list).
    bool GetAllActive() const;
    void SetAllActive(bool value);
    TSeriesGroups* Groups() const { return FGroups.get(); }
    void SetGroups(TSeriesGroups* groups) { FGroups->Assign(groups); }
    TSeriesGroup* AddGroup(const String& name);
    // The groups only: the series stay.
    void Assign(const TChartSeriesList* other) { SetGroups(other->Groups()); }
    // Groups read from a stream take their series by name once the panel's series exist.
    void ResolveGroups();

protected:
    // A series that leaves the list leaves every group.
    void Notify(void* ptr, TListNotification action) override;

private:
    std::unique_ptr<TSeriesGroups> FGroups;
};

// Told of changes by the series of the panel it is attached to.
class TTeeCustomDesigner : public TObject {
public:
    virtual void Refresh() {}
    virtual void Repaint() {}
};

using TSeriesNotifyEvent = std::function<void(TCustomAxisPanel* sender, TCustomChartSeries* series)>;

// How a panel splits its points into pages.
class TChartPage : public TPersistent {
    WT_CLASS(TChartPage, TPersistent)
public:
    explicit TChartPage(TCustomAxisPanel* chart) : FChart(chart) {}
    static void DeclareProperties(TPropertyTable<TChartPage>& t);
    int Count() const;
    int FirstValueIndex() const { return ClampToInt((int64_t(FCurrent) - 1) * FMaxPointsPerPage); }
    void NextPage();
    void PreviousPage();
    bool GetAutoScale() const { return FAutoScale; }
    void SetAutoScale(bool v) { SetProperty(FAutoScale, v); }
    int GetCurrent() const { return FCurrent; }
    // Kept within 1 .. Count.
    void SetCurrent(int v);
    int GetMaxPointsPerPage() const { return FMaxPointsPerPage; }
    // ChartException for a negative count.
    void SetPointsPerPage(int v);
    bool GetScaleLastPage() const { return FScaleLastPage; }
    void SetScaleLastPage(bool v) { SetProperty(FScaleLastPage, v); }

protected:
    // The chart repaints.
    void PropertyChanged() override;

private:
    TCustomAxisPanel* FChart;
    bool FAutoScale;
    int FCurrent;
    int FMaxPointsPerPage;
    bool FScaleLastPage;
    TPropertyDefaults<TChartPage> FDefaults{this};
};

class TCustomAxisPanel : public TCustomTeePanelExtended {
    WT_CLASS(TCustomAxisPanel, TCustomTeePanelExtended)
public:
    explicit TCustomAxisPanel(TComponent* owner);
    ~TCustomAxisPanel() override;
    // Frees the series while the panel still exists.
    void BeforeDestruction() override;
    // The inherited children, then the series not hidden from design lists.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    static void DeclareProperties(TPropertyTable<TCustomAxisPanel>& t);
    void Assign(TPersistent* source) override;
    // Reads the legacy paging properties of old streams (never written).
    void DefineProperties(TFiler* filer) override;
    // What a series draws or hits in: the axes' maps as the layout left them, the plot
    // rectangle and the canvas's projection.
    TSeriesPass SeriesPass(const TChartSeries* series) const;

    // --- what the chart control supplies ------------------------------------------------------
    virtual void CalcWallsRect() = 0;
    virtual int CalcWallSize(TChartAxis* axis) = 0;
    virtual void DrawTitlesAndLegend(bool beforeSeries) = 0;
    virtual void DrawWalls() = 0;
    virtual bool IsFreeSeriesColor(TColor color, bool checkBackground, TChartSeries* series) = 0;

    // --- drawing pass -------------------------------------------------------------------------
    // Paints background, titles, walls, axes and series with the tools and events between them.
    void InternalDraw(const TRect& rect) override;
    void CalcInvertedRotation();
    // Whether the back face at depth z turns towards the viewer (never on a fully rotating canvas).
    virtual bool DrawBackWallAfter(int z);
    // ChartEvent of the active tools, in list order.
    void BroadcastToolEvent(TChartToolEvent event);
    virtual void DoOnAfterDraw();
    virtual void DoOnBeforeDrawAxes();
    virtual void DoOnBeforeDrawChart();
    virtual void DoOnBeforeDrawSeries();
    TNotifyEvent OnBeforeDrawAxes;
    TNotifyEvent OnBeforeDrawChart;
    TNotifyEvent OnBeforeDrawSeries;
    // The chart rectangle is laid out and the view not yet projected: the last moment to fit
    // the view to the rectangle.
    TNotifyEvent OnBeforeProjection;

    // --- series -------------------------------------------------------------------------------
    TChartSeries* AddSeries(TChartSeries* series);
    TChartSeries* AddSeries(TClass seriesClass);
    void InternalAddSeries(TCustomChartSeries* series);
    void RemoveSeries(TCustomChartSeries* series);
    void RemoveSeries(int index);
    // Every series (of seriesClass or a descendant when given), detached first.
    void FreeAllSeries(TClass seriesClass = nullptr);
    void ExchangeSeries(int a, int b);
    // Through their places in the list; nothing when either is not on this panel.
    void ExchangeSeries(TCustomChartSeries* a, TCustomChartSeries* b);
    int SeriesCount() const { return FSeriesList->Count(); }
    TChartSeries* GetSeries(int index) const { return FSeriesList->Get(index); }
    TChartSeries* operator[](int index) const { return GetSeries(index); }
    TChartSeriesList* SeriesList() const { return FSeriesList.get(); }
    int CountActiveSeries() const;
    int GetMaxValuesCount() const;
    TChartSeries* SeriesLegend(int itemIndex, bool onlyActive) const;
    TChartSeries* ActiveSeriesLegend(int itemIndex) const { return SeriesLegend(itemIndex, true); }
    String SeriesTitleLegend(int itemIndex, bool onlyActive = false) const;
    TChartSeries* GetAxisSeries(TChartAxis* axis) const;
    TChartSeries* GetAxisSeriesMaxPoints(TChartAxis* axis) const;
    bool CheckMouseSeries(int x, int y);

    // --- colours ------------------------------------------------------------------------------
    TColor GetDefaultColor(int index) const;
    TColor GetFreeSeriesColor(bool checkBackground, TChartSeries* series);
    void ColorPaletteChanged();
    std::vector<TColor> ColorPalette;

    // --- notifications ------------------------------------------------------------------------
    void BroadcastSeriesEvent(TCustomChartSeries* series, TChartSeriesEvent event);

    // --- data sources -------------------------------------------------------------------------
    // ChartException when dest can be reached from source through series sources.
    void CheckOtherSeries(TChartSeries* dest, TChartSeries* source);
    virtual void CheckDatasource(TChartSeries* series);
    virtual bool IsValidDataSource(TChartSeries* series, TComponent* source);
    virtual void RemovedDataSource(TChartSeries* series, TComponent* source);

    // --- axes ---------------------------------------------------------------------------------
    TChartAxes* AxesList() const { return FAxesList.get(); }
    TChartCustomAxes* CustomAxes() const { return FCustomAxes.get(); }
    TChartAxis* BottomAxis() const { return FBottomAxis; }
    TChartAxis* TopAxis() const { return FTopAxis; }
    TChartAxis* LeftAxis() const { return FLeftAxis; }
    TChartAxis* RightAxis() const { return FRightAxis; }
    TChartDepthAxis* DepthAxis() const { return FDepthAxis; }
    TChartDepthAxis* DepthTopAxis() const { return FDepthTopAxis; }
    double MaxXValue(TChartAxis* axis) { return InternalMinMax(axis, false, true); }
    double MaxYValue(TChartAxis* axis) { return InternalMinMax(axis, false, false); }
    double MinXValue(TChartAxis* axis) { return InternalMinMax(axis, true, true); }
    double MinYValue(TChartAxis* axis) { return InternalMinMax(axis, true, false); }
    double InternalMinMax(TChartAxis* axis, bool isMin, bool isX);
    void SetBottomAxis(TChartAxis* v) { FBottomAxis->Assign(v); }
    void SetTopAxis(TChartAxis* v) { FTopAxis->Assign(v); }
    void SetLeftAxis(TChartAxis* v) { FLeftAxis->Assign(v); }
    void SetRightAxis(TChartAxis* v) { FRightAxis->Assign(v); }
    void SetDepthAxis(TChartDepthAxis* v) { FDepthAxis->Assign(v); }
    void SetDepthTopAxis(TChartDepthAxis* v) { FDepthTopAxis->Assign(v); }
    void SetCustomAxes(TChartCustomAxes* v) { FCustomAxes->Assign(v); }
    // A freed axis: its series go back to the standard axes and no axis keeps it as master.
    virtual void AxisRemoved(TChartAxis* axis);
    bool GetAxisBehind() const { return FAxisBehind; }
    void SetAxisBehind(bool v) { SetBooleanProperty(FAxisBehind, v); }
    bool GetAxisVisible() const { return FAxisVisible; }
    void SetAxisVisible(bool v) { SetBooleanProperty(FAxisVisible, v); }
    bool GetClipPoints() const { return FClipPoints; }
    void SetClipPoints(bool v) { SetBooleanProperty(FClipPoints, v); }
    bool GetView3DWalls() const { return FView3DWalls; }
    void SetView3DWalls(bool v) { SetBooleanProperty(FView3DWalls, v); }
    int GetChart3DPercent() const { return Chart3DPercent; }
    // 1 .. 100, else an exception and the old value stays.
    void Set3DPercent(int v);
    void CalcSize3DWalls();
    // Whether the last drawing pass showed the axis (worked out once per pass).
    virtual bool IsAxisVisible(TChartAxis* axis) const { return axis && axis->IsVisible; }
    // All axes on, the axis on, a depth axis only in 3-D, any other only beside series using axes.
    bool CalcIsAxisVisible(TChartAxis* axis) const;
    // Walks the active series: one without axes says no, one on the axis says yes; defaultValue
    // when there is none.
    bool HasActiveSeries(TChartAxis* axis, bool defaultValue) const;
    // Whether an active series is associated with the axis.
    bool HasActiveSeries(TChartAxis* axis) const { return !NoActiveSeries(axis); }
    bool NoActiveSeries(TChartAxis* axis) const;
    TAxisOnGetLabel OnGetAxisLabel;
    TAxisOnGetNextLabel OnGetNextAxisLabel;

    // --- text widths --------------------------------------------------------------------------
    // The widest line of text split at TeeLineSeparator (0 lines for an empty text).
    int MultiLineTextWidth(const String& text, int& numLines);
    int MaxTextWidth();
    int MaxMarkWidth();

    // --- pages ----------------------------------------------------------------------------------
    TChartPage* Pages() const { return FPages.get(); }
    void SetPages(TChartPage* v) { FPages->Assign(v); }
    virtual int NumPages() const { return FPages->Count(); }
    int GetPage() const { return FPages->GetCurrent(); }
    void SetPage(int v) { FPages->SetCurrent(v); }
    int GetPointsPerPage() const { return FPages->GetMaxPointsPerPage(); }
    void SetPointsPerPage(int v) { FPages->SetPointsPerPage(v); }
    bool GetScaleLastPage() const { return FPages->GetScaleLastPage(); }
    void SetScaleLastPage(bool v) { FPages->SetScaleLastPage(v); }
    // One page per printer sheet; 0 means the first / the last page.
    void PrintPages(int fromPage = 0, int toPage = 0);
    TNotifyEvent OnPageChange;

    // --- legend symbol ----------------------------------------------------------------------
    virtual void DrawLegendShape(const TRect& r);
    // The legend's colour, recorded by the legend while it draws.
    TColor LegendSymbolBackColor = clWhite;
    // The pen the legend frames series symbols with in place of each series' own; none by default.
    TChartPen* LegendSymbolPen = nullptr;
    // Set while the legend draws its own symbols; a series drawing its symbol clears it.
    bool DrawingLegend = false;
    virtual String FormattedValueLegend(TChartSeries*, int) { return {}; }
    // Whether the legend draws its symbols as one continuous strip (a panel without a legend never does).
    virtual bool LegendSymbolContinuous() const { return false; }

    // --- fields -------------------------------------------------------------------------------
    int Chart3DPercent;
    int MaxZOrder = 0;
    int SeriesWidth3D = 0;
    int SeriesHeight3D = 0;
    // The view looks at the chart from behind: series draw their points and depth slots in
    // reverse. Recomputed by every drawing pass.
    bool InvertedRotation = false;
    // Series sharing a Z position are drawn side by side (MoreSameZOrder asks).
    bool SeriesSameZOrder = false;
    // Moves custom mark positions when the chart scrolls.
    TPoint CustomPositionOffset{};
    TChartTools* Tools() const { return FTools.get(); }
    TSeriesGroups* SeriesGroups() const { return FSeriesList->Groups(); }
    void SetSeriesGroups(TSeriesGroups* groups) { FSeriesList->SetGroups(groups); }
    // Resolves the series of groups read with the panel.
    void Loaded() override;
    TTeeCustomDesigner* Designer() const { return FDesigner.get(); }
    void SetDesigner(TTeeCustomDesigner* designer) { FDesigner.reset(designer); }
    TSeriesNotifyEvent OnAddSeries;
    TSeriesNotifyEvent OnRemoveSeries;

protected:
    // The panel's own handling, then the tools hear of it.
    void MouseLeave() override;
    // One series' pass as the chart draws it (its pass, clip and marks), for a panel that lays
    // its series out itself.
    void DrawSeriesAlone(TChartSeries* series);

private:
    // Steps of the drawing pass.
    void CalcSeriesDepthSlots();
    void CalcAxisRectangles();
    void CalcAxisMarginsAndScales();
    void DrawAxes();
    void DrawAllSeries();
    void DrawSeriesSharingDepth(int index);
    void DrawSeriesMarks(TChartSeries* series);
    bool FAxisBehind;
    bool FAxisVisible;
    bool FClipPoints;
    bool FView3DWalls;
    std::unique_ptr<TChartPage> FPages;
    std::unique_ptr<TChartSeriesList> FSeriesList;
    std::unique_ptr<TChartAxes> FAxesList;
    std::unique_ptr<TChartCustomAxes> FCustomAxes;
    TChartAxis* FBottomAxis = nullptr;
    TChartAxis* FTopAxis = nullptr;
    TChartAxis* FLeftAxis = nullptr;
    TChartAxis* FRightAxis = nullptr;
    TChartDepthAxis* FDepthAxis = nullptr;
    TChartDepthAxis* FDepthTopAxis = nullptr;
    std::unique_ptr<TTeeCustomDesigner> FDesigner;
    std::unique_ptr<TChartTools> FTools;
    TPropertyDefaults<TCustomAxisPanel> FDefaults{this};
};

// Whether target can be reached from start through series data sources (start included).
bool SeriesReachable(TChartSeries* start, TChartSeries* target);
