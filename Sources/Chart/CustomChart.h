#pragma once
// The chart control: an axis panel with four titles, a legend and four walls. It supplies the
// phases of the drawing pipeline that belong to them (titles and legend, walls and the walls
// rectangle), the legend texts and colour helpers, the saved scales of zoom and scroll, and
// its streaming.

#include <functional>
#include <memory>
#include <vector>

#include "Sources/Chart/Legend.h"
#include "Sources/Chart/MouseTypes.h"
#include "Sources/Chart/Titles.h"
#include "Sources/Chart/Walls.h"
#include "Sources/ZeDovudu.h"

class TCustomChart;

// The scales of one axis before the first zoom or scroll.
struct TAxisSavedScales {
    TChartAxis* Axis = nullptr;  // the key: only axes still in the chart are restored
    bool Automatic = false;
    bool AutomaticMinimum = false;
    bool AutomaticMaximum = false;
    double Minimum = 0;
    double Maximum = 0;
};
using TAllAxisSavedScales = std::vector<TAxisSavedScales>;

using TGetStrProc = std::function<void(const String& s)>;

using TChartClickEvent = std::function<void(TCustomChart* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TChartClickAxisEvent =
    std::function<void(TCustomChart* sender, TChartAxis* axis, TMouseButton button, TShiftState shift, int x, int y)>;
using TChartClickSeriesEvent = std::function<void(TCustomChart* sender, TChartSeries* series, int valueIndex,
                                                  TMouseButton button, TShiftState shift, int x, int y)>;
using TChartClickTitleEvent =
    std::function<void(TCustomChart* sender, TChartTitle* title, TMouseButton button, TShiftState shift, int x, int y)>;
using TChartAllowScrollEvent =
    std::function<void(TCustomChart* sender, TChartAxis* axis, double& newMin, double& newMax, bool& allow)>;
using TChartGetLegendPosEvent =
    std::function<void(TCustomChart* sender, int index, int& textX, int& y, int& symbolX)>;
using TChartGetLegendRectEvent = std::function<void(TCustomChart* sender, TRect& rect)>;
using TChartGetLegendTextEvent =
    std::function<void(TCustomChart* sender, TLegendStyle style, int index, String& text)>;

class TCustomChart : public TCustomAxisPanel {
    WT_CLASS(TCustomChart, TCustomAxisPanel)
public:
    explicit TCustomChart(TComponent* owner);
    ~TCustomChart() override;
    // The palette by its index; the rest is the table's (the panel's Assign copies it).
    void Assign(TPersistent* source) override;
    // The titles, legend, walls and ScrollMouseButton, for TChart to publish.
    static void DeclareProperties(TPropertyTable<TCustomChart>& t);
    // The axis panel's, then "BackColor" (read only) and "ColorPaletteIndex".
    void DefineProperties(TFiler* filer) override;
    // The axis panel's children, then the tools.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // --- drawing phases of the pipeline ----------------------------------------------------
    void CalcWallsRect() override;
    int CalcWallSize(TChartAxis* axis) override;
    void DrawTitlesAndLegend(bool beforeSeries) override;
    void DrawWalls() override;
    // Whether the side wall at x is seen from the front (its face turns to the viewer).
    bool DrawWallFirst(int x);
    bool DrawLeftWallFirst() { return DrawWallFirst(ChartRect.Left); }
    bool DrawRightWallAfter() { return !DrawWallFirst(ChartRect.Right); }

    // --- colours ---------------------------------------------------------------------------
    // The control's Color when the back wall is transparent, else the back wall's.
    TColor GetBackColor() const override;
    // The back wall's colour; a placed chart that is not loading makes its brush solid.
    void SetBackColor(TColor colour);
    bool IsFreeSeriesColor(TColor color, bool checkBackground, TChartSeries* exceptSeries) override;
    int GetColorPaletteIndex() const { return FColorPaletteIndex; }
    void SetColorPaletteIndex(int index);

    // --- legend ----------------------------------------------------------------------------
    void DrawLegendShape(const TRect& r) override;
    // Through the series' current legend when it has one, else the chart's legend.
    String FormattedValueLegend(TChartSeries* series, int valueIndex) override;
    bool LegendSymbolContinuous() const override;
    // The legend's text of the item, then OnGetLegendText.
    String InternalFormattedLegend(TCustomChartLegend* legend, int index);
    String FormattedLegend(int index);

    // --- series ----------------------------------------------------------------------------
    // True with no active series, else whether any active series uses axes.
    bool ActiveSeriesUseAxis() const;
    // The first active series, or nullptr.
    TChartSeries* GetASeries() const;
    void SeriesUp(TChartSeries* series);
    void SeriesDown(TChartSeries* series);
    void NextPage() { Pages()->NextPage(); }
    void PreviousPage() { Pages()->PreviousPage(); }
    // Takes every series out of the chart without freeing it.
    void RemoveAllSeries();
    // No series, tools nor data sources; every property at its default, same parent.
    void ClearChart();
    String AxisTitleOrName(TChartAxis* axis) const;
    virtual void FillSeriesSourceItems(TChartSeries* /*series*/, const TGetStrProc& /*proc*/) {}
    // The names of the value lists of the source series of valueList's series.
    virtual void FillValueSourceItems(TChartValueList* valueList, const TGetStrProc& proc);

    // --- saved scales --------------------------------------------------------------------------
    TAllAxisSavedScales SaveScales() const;
    // A freed axis leaves SavedScales, so that an axis made later in its place is not taken for it.
    void AxisRemoved(TChartAxis* axis) override;
    // Puts the scales of the axes still in the chart back; the array is emptied.
    void RestoreScales(TAllAxisSavedScales& saved);
    bool NoSavedScales = true;
    TAllAxisSavedScales SavedScales;

    // --- owned parts ---------------------------------------------------------------------------
    TChartTitle* GetTitle() const { return FTitle.get(); }
    void SetTitle(TChartTitle* v) { FTitle->Assign(v); }
    TChartTitle* GetSubTitle() const { return FSubTitle.get(); }
    void SetSubTitle(TChartTitle* v) { FSubTitle->Assign(v); }
    TChartFootTitle* GetFoot() const { return FFoot.get(); }
    void SetFoot(TChartFootTitle* v) { FFoot->Assign(v); }
    TChartFootTitle* GetSubFoot() const { return FSubFoot.get(); }
    void SetSubFoot(TChartFootTitle* v) { FSubFoot->Assign(v); }
    TChartLegend* GetLegend() const { return FLegend.get(); }
    void SetLegend(TChartLegend* v) { FLegend->Assign(v); }
    TChartWalls* GetWalls() const { return FWalls.get(); }
    void SetWalls(TChartWalls* v) { FWalls->Assign(v); }
    TChartBackWall* GetBackWall() const { return FWalls->Back(); }
    void SetBackWall(TChartBackWall* v) { FWalls->SetBack(v); }
    TChartBottomWall* GetBottomWall() const { return FWalls->Bottom(); }
    void SetBottomWall(TChartBottomWall* v) { FWalls->SetBottom(v); }
    TChartLeftWall* GetLeftWall() const { return FWalls->Left(); }
    void SetLeftWall(TChartLeftWall* v) { FWalls->SetLeft(v); }
    TChartRightWall* GetRightWall() const { return FWalls->Right(); }
    void SetRightWall(TChartRightWall* v) { FWalls->SetRight(v); }
    // The back wall's pen.
    TChartPen* GetFrame() const { return FWalls ? FWalls->Back()->GetPen() : nullptr; }
    void SetFrame(TChartPen* v) { FWalls->Back()->SetPen(v); }
    TMouseButton GetScrollMouseButton() const { return FScrollMouseButton; }
    void SetScrollMouseButton(TMouseButton v) { FScrollMouseButton = v; }

    // --- events ----------------------------------------------------------------------------------
    TChartAllowScrollEvent OnAllowScroll;
    TChartClickAxisEvent OnClickAxis;
    TChartClickEvent OnClickBackground;
    TChartClickEvent OnClickLegend;
    TChartClickSeriesEvent OnClickSeries;
    TChartClickTitleEvent OnClickTitle;
    TChartGetLegendPosEvent OnGetLegendPos;
    TChartGetLegendRectEvent OnGetLegendRect;
    TChartGetLegendTextEvent OnGetLegendText;

    // --- mouse, zoom and hit test ------------------------------------------------------------
    // (declared here by the mouse handling, implemented in its own files)
    // The part under pos: CalcNeedClickedPart(pos, false).
    void CalcClickedPart(const TPoint& pos, TChartClickedPart& part);
    // Hand-placed legend, series (last first; with onlyNeeded only those whose clicks someone
    // hears) and their marks, axes and axis titles, docked legend, titles, then the plot area
    // while a series is active.
    TChartClickedPart CalcNeedClickedPart(const TPoint& pos, bool onlyNeeded);
    using TCustomAxisPanel::BroadcastMouseEvent;
    // Every active tool in order, until one sets CancelMouse.
    void BroadcastMouseEvent(TChartMouseEvent event, TMouseButton button, TShiftState shift, int x, int y);
    void BroadcastWheelEvent(TWheelMouseEvent event, int delta, int x, int y);
    // Turns the zoom rectangle into axis ranges (DoZoom).
    virtual void CalcZoomPoints();
    // The four axes take the ranges (by Zoom.Direction), animated when Zoom.Animated; the
    // scales are saved first when none are.
    void DoZoom(double topMin, double topMax, double bottomMin, double bottomMax, double leftMin, double leftMax,
                double rightMin, double rightMax);
    // The saved scales back, then the panel's undo.
    void UndoZoom() override;
    void ZoomRect(const TRect& rect);
    // Above 100 zooms in around the centre (200: half the range), below 100 zooms out.
    void ZoomPercent(double percent);
    bool CanWheelScroll() const;
    // Moves every vertical axis by 3 % of its range, to larger values with true (a wheel notch
    // down), each unless OnAllowScroll vetoes it.
    void ScrollVerticalAxes(bool up);
    // The popup menu opens after the release of the right button, so a right-button scroll
    // always sees its end.
    bool PopupOnRelease() const override { return true; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    // A zoom drag ends (its band erased) when the mouse leaves the chart.
    void MouseLeave() override;
    // The menu stays closed after a drag that scrolled: the release ends the scroll, not a click.
    void DoContextPopup(TPoint mousePos, bool& handled) override;

private:
    // MouseDown's parts (Mouse.cpp).
    bool ClickBackground(TMouseButton button, TShiftState shift, int x, int y);
    bool StartZoomOrScroll(TMouseButton button, TShiftState shift, int x, int y);
    bool ClickPart(const TChartClickedPart& part, TMouseButton button, TShiftState shift, int x, int y,
                   bool& backgroundClicked);
    // One scroll step along the horizontal or the vertical axes; false when it did not run.
    bool ScrollStep(bool horizontal, int newPos, int oldPos);
    void SaveScalesOnce();
    // The legend's item under (x, y) when the legend shows and sits as asked, else -1.
    int LegendClickedAt(int x, int y, bool customPositioned);
    bool LegendMouseDown(int x, int y, int index);

protected:
    // Each wall's own drawing.
    void DrawBackWall();
    void DrawLeftWall();
    void DrawRightWall();
    void DrawBottomWall();
    void PrepareWallCanvas(TCustomChartWall* wall);
    // Titles whose CustomPosition equals customPositioned, each in its named entity.
    void DrawTitles(bool customPositioned);
    // The walls and axes that lie in front of the series.
    void DrawWallsAndAxesInFront();

private:
    // Applying a palette by index records the index without coming back through the setter.
    friend class TColorPalettes;
    int FColorPaletteIndex = 0;
    std::unique_ptr<TChartFootTitle> FFoot;
    std::unique_ptr<TChartLegend> FLegend;
    TMouseButton FScrollMouseButton;
    // A scroll step ran since the scroll drag began.
    bool FScrolledByDrag = false;
    std::unique_ptr<TChartFootTitle> FSubFoot;
    std::unique_ptr<TChartTitle> FSubTitle;
    std::unique_ptr<TChartTitle> FTitle;
    std::unique_ptr<TChartWalls> FWalls;
    TPropertyDefaults<TCustomChart> FDefaults{this};
};

// The chart control with every property published.
class TChart : public TCustomChart {
    WT_CLASS(TChart, TCustomChart)
public:
    using TCustomChart::TCustomChart;
    static void DeclareProperties(TPropertyTable<TChart>& t);
};

