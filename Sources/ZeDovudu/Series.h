#pragma once
// Chart elements and the series model: the element base of series and tools, the series base
// with its value lists, labels, per-point colours, marks, data sources, linked series and
// attached function, and the source components that load data into a series.

#include <functional>
#include <memory>
#include <vector>

#include "Sources/VezUdivo.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/SeriesPass.h"
#include "Sources/ZeDovudu/ValueList.h"

class TCustomAxisPanel;
class TChartAxis;
class TChartSeries;
class TCustomChartLegend;
class TCustomSeriesList;
class TTeeFunction;

enum THorizAxis : uint8_t { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
inline const TEnumInfo THorizAxisInfo{"THorizAxis", {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"}};
enum TVertAxis : uint8_t { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };
inline const TEnumInfo TVertAxisInfo{"TVertAxis", {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"}};
enum TSeriesRecalcOption : uint8_t { rOnDelete, rOnModify, rOnInsert, rOnClear };
using TSeriesRecalcOptions = TSet<TSeriesRecalcOption>;
enum TChartSeriesEvent : uint8_t { seAdd, seRemove, seChangeTitle, seChangeColor, seSwap, seChangeActive, seDataChanged };
enum TValueEvent : uint8_t { veClear, veAdd, veDelete, veRefresh, veModify };
// The drawing stages and mouse events passed to tools.
enum TChartToolEvent : uint8_t {
    cteAfterDraw, cteBeforeDrawSeries, cteBeforeDraw, cteBeforeDrawAxes, cteAfterDrawSeries, cteMouseLeave
};
enum TChartMouseEvent : uint8_t { cmeDown, cmeMove, cmeUp };
enum TWheelMouseEvent : uint8_t { wmeDown, wmeMove, wmeUp };
enum TChartSeriesStyleItem : uint8_t {
    tssIsTemplate, tssDenyChangeType, tssDenyDelete, tssDenyClone, tssIsPersistent, tssHideDataSource
};
using TChartSeriesStyle = TSet<TChartSeriesStyleItem>;
// How a legend line shows a point: its label alone, or with its value, percent or X value.
enum TLegendTextStyle : uint8_t {
    ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue, ltsValue, ltsPercent,
    ltsXAndValue, ltsXAndPercent
};
inline const TEnumInfo TLegendTextStyleInfo{
    "TLegendTextStyle",
    {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent", "ltsXValue", "ltsValue",
     "ltsPercent", "ltsXAndValue", "ltsXAndPercent"}};

using TSeriesOnAfterAdd = std::function<void(TChartSeries* sender, int valueIndex)>;
using TSeriesOnBeforeAdd = std::function<bool(TChartSeries* sender)>;
using TSeriesOnClear = std::function<void(TChartSeries* sender)>;
using TSeriesClick = std::function<void(TChartSeries* sender, int valueIndex, TMouseButton button, TShiftState shift, int x, int y)>;
using TSeriesOnGetMarkText = std::function<void(TChartSeries* sender, int valueIndex, String& markText)>;

// Series, tools: an Active flag, a brush, a pen and the chart they belong to.
class TCustomChartElement : public TComponent {
    WT_CLASS(TCustomChartElement, TComponent)
public:
    explicit TCustomChartElement(TComponent* owner);
    ~TCustomChartElement() override;
    // Active, Brush, Pen and ShowInEditor, for the concrete series and tools to publish; the
    // component's Tag, copied from another element.
    static void DeclareProperties(TPropertyTable<TCustomChartElement>& t);
    // Leaves the chart while the whole object still exists.
    void BeforeDestruction() override;

    virtual void CanvasChanged(TObject* /*sender*/) { Repaint(); }
    virtual String GetEditorClass() const { return {}; }
    String EditorClass() const { return GetEditorClass(); }
    bool GetActive() const { return FActive; }
    virtual void SetActive(bool value) { SetBooleanProperty(FActive, value); }
    TCustomAxisPanel* ParentChart() const { return FParent; }
    virtual void SetParentChart(TCustomAxisPanel* chart) { FParent = chart; }
    TChartPen* GetPen() const { return FPen.get(); }
    virtual void SetPen(TChartPen* pen) { FPen->Assign(pen); }
    TChartBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TChartBrush* brush) { FBrush->Assign(brush); }
    // The parent chart repaints.
    void Repaint();

    void SetParentComponent(TComponent* component) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }

    // Assign, then repaint, only when the value changes (doubles compared exactly).
    void SetBooleanProperty(bool& field, bool value);
    void SetColorProperty(TColor& field, TColor value);
    void SetDoubleProperty(double& field, double value);
    void SetIntegerProperty(int& field, int value);
    void SetStringProperty(String& field, const String& value);

    bool ShowInEditor;
    // Kept out of editor lists (and the chart's stored children) at design time.
    bool HideInDesignList = false;

protected:
    // A declared property changed: the chart repaints.
    void PropertyChanged() override { Repaint(); }
    TChartPen* CreateChartPen();
    TCustomAxisPanel* FParent = nullptr;
    bool FActive;

private:
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TChartPen> FPen;
    TPropertyDefaults<TCustomChartElement> FDefaults{this};
};

// What a series has without values: title and legend visibility.
class TCustomChartSeries : public TCustomChartElement {
    WT_CLASS(TCustomChartSeries, TCustomChartElement)
public:
    explicit TCustomChartSeries(TComponent* owner);
    // ShowInLegend and Title for the series types to publish; Identifier and Style, which
    // travel as stream properties of their own.
    static void DeclareProperties(TPropertyTable<TCustomChartSeries>& t);

    virtual void CalcHorizMargins(int& left, int& right) { left = right = 0; }
    virtual void CalcVerticalMargins(int& top, int& bottom) { top = bottom = 0; }
    virtual void DoBeforeDrawChart() {}
    // Called by the chart when the series joins it, and when it leaves.
    virtual void Added() {}
    virtual void GalleryChanged3D(bool is3D);
    virtual void Removed() { FParent = nullptr; }

    void SetActive(bool value) override;
    const String& GetTitle() const { return FTitle; }
    // Tells the chart even when the title stays the same.
    void SetTitle(const String& s);
    bool GetShowInLegend() const { return FShowInLegend; }
    void SetShowInLegend(bool b) { SetProperty(FShowInLegend, b); }
    void RepaintDesigner();
    // Either series is an instance of the other's class.
    bool SameClass(const TCustomChartSeries* other) const;
    // "Identifier" and "Style" after the inherited ones.
    void DefineProperties(TFiler* filer) override;

    String Identifier;
    TChartSeriesStyle Style;

protected:
    bool FShowInLegend;
    String FTitle;

private:
    TPropertyDefaults<TCustomChartSeries> FDefaults{this};
};

// Per-point labels: nil entries mean no label; the list may be shorter than the series.
class TLabelsList : public TList {
    WT_CLASS(TLabelsList, TList)
public:
    explicit TLabelsList(TChartSeries* owner) : FOwner(owner) {}
    ~TLabelsList() override;
    String GetLabel(int index) const;
    String operator[](int index) const { return GetLabel(index); }
    void SetLabel(int index, const String& s);
    void InsertLabel(int index, const String& s);
    void DeleteLabel(int index);
    int IndexOfLabel(const String& s, bool caseSensitive = true) const;
    void Assign(const TLabelsList* other);
    void Clear();
    // Exchanges two entries (both inside the list).
    void Exchange(int a, int b) { TList::Exchange(a, b); }

protected:
    void Notify(void* ptr, TListNotification action) override;

private:
    TChartSeries* FOwner;
};

// The series' data sources in order; index 0 is its DataSource.
class TDataSourcesList : public TList {
    WT_CLASS(TDataSourcesList, TList)
public:
    explicit TDataSourcesList(TChartSeries* owner) : FOwner(owner) {}
    ~TDataSourcesList() override;
    TComponent* Get(int index) const { return static_cast<TComponent*>(TList::Get(index)); }
    TComponent* operator[](int index) const { return Get(index); }
    // Validated by the series, without clearing it first.
    int Add(TComponent* source);
    int InheritedAdd(TComponent* source) { return TList::Add(source); }
    void InheritedClear() { FPlain = true; TList::Clear(); FPlain = false; }
    // Unlinks every source; then the series is emptied unless its data came from a stream.
    void Clear();

protected:
    void Notify(void* ptr, TListNotification action) override;

private:
    TChartSeries* FOwner;
    bool FPlain = false;
};

// Base of the components that load data into a series.
class TTeeSeriesSource : public TComponent {
    WT_CLASS(TTeeSeriesSource, TComponent)
public:
    explicit TTeeSeriesSource(TComponent* owner);
    void BeforeDestruction() override;

    bool GetActive() const { return FActive; }
    virtual void SetActive(bool b);
    static bool Available(TCustomAxisPanel*) { return true; }
    static String Description() { return {}; }
    static bool HasNew() { return false; }
    // The series' first data source is of this class (by name, ignoring case).
    bool HasSeries(TChartSeries* series) const;
    // Whether this source can feed series (the chart asks when the series itself refuses).
    virtual bool AcceptsSeries(TChartSeries*) const { return true; }
    virtual void Close();
    virtual void Load() {}
    virtual void Open() { SetActive(true); }
    void Refresh();
    TChartSeries* GetSeries() const { return FSeries; }
    void SetSeries(TChartSeries* series);
    // Deactivating leaves the series' points in place.
    bool KeepData = false;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TChartSeries;
    bool FActive = false;
    TChartSeries* FSeries = nullptr;
};

// The registered source classes.
std::vector<TClass>& TeeSources();

class TChartSeries : public TCustomChartSeries {
    WT_CLASS(TChartSeries, TCustomChartSeries)
public:
    explicit TChartSeries(TComponent* owner);
    ~TChartSeries() override;
    // Leaves its chart first, then unlinks sources, dependents and function, and clears.
    void BeforeDestruction() override;
    // What every series type publishes. The X and Y lists are copied by AssignFormat.
    static void DeclareProperties(TPropertyTable<TChartSeries>& t);
    void Assign(TPersistent* source) override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetParentChart(TCustomAxisPanel* chart) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    // Takes the chart's first free colour, resolves the axes and refills from the sources.
    void Added() override;
    void Removed() override;

    // --- copying from sources --------------------------------------------------------------
    virtual int AddChartValue(TChartSeries* source, int valueIndex);
    virtual void AddedValue(TChartSeries* source, int valueIndex);
    virtual void AddValues(TChartSeries* source);
    void AssignValues(TChartSeries* source) { AddValues(source); }
    virtual void DeletedValue(TChartSeries* /*source*/, int valueIndex) { Delete(valueIndex); }

    // --- depth ------------------------------------------------------------------------------
    virtual void CalcZOrder();
    virtual void CalcDepthPositions();
    virtual bool MoreSameZOrder();
    bool FirstInZOrder();
    int GetZOrder() const { return FZOrder == -1 ? DepthSlot : FZOrder; }
    void SetZOrder(int z);
    int GetDepth() const { return FDepth; }
    void SetDepth(int d) { SetProperty(FDepth, d); }

    // --- adding -----------------------------------------------------------------------------
    // The one place a point is made; -1 when OnBeforeAdd refuses it.
    virtual int AddXY(double x, double y, const String& label = {}, TColor color = clDefault);
    virtual int Add(double value, const String& label = {}, TColor color = clDefault);
    int AddX(double x, const String& label = {}, TColor color = clDefault);
    int AddY(double y, const String& label = {}, TColor color = clDefault);
    virtual int AddNull(const String& label = {});
    int AddNull(double value);
    virtual int AddNullXY(double x, double y, const String& label = {});
    // values[0 .. last] in one update bracket; returns last + 1.
    int AddArray(const double* values, int last);
    int AddArray(const std::vector<double>& values) { return AddArray(values.data(), static_cast<int>(values.size()) - 1); }
    // Pairs up to min(lastX, lastY); returns the number added.
    int AddArray(const double* xs, int lastX, const double* ys, int lastY);
    virtual void NotifyNewValue(TChartSeries* sender, int valueIndex);
    double GetDefaultNullValue() const { return FDefaultNullValue; }
    void SetDefaultNullValue(double v) { FDefaultNullValue = v; }

    // --- deleting and clearing --------------------------------------------------------------
    // ChartException outside 0 .. Count-1.
    virtual void Delete(int valueIndex);
    virtual void Delete(int start, int quantity, bool removeGap = false);
    virtual void Clear();
    virtual void ClearLists();

    // --- notifications ----------------------------------------------------------------------
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }
    void RefreshSeries();
    virtual void NotifyValue(TValueEvent event, int valueIndex);

    // --- colours ----------------------------------------------------------------------------
    virtual TColor GetValueColor(int valueIndex);
    TColor InternalColor(int valueIndex) const;
    void SetValueColor(int valueIndex, TColor color);
    // One clDefault entry per existing point.
    void GrowColors();
    // Per-point colours; null until one is set.
    std::vector<TColor>* ColorList() const { return FColors.get(); }
    bool IsNull(int valueIndex) { return GetValueColor(valueIndex) == clNone; }
    void SetNull(int valueIndex, bool b = true) { SetValueColor(valueIndex, b ? clNone : clDefault); }
    void ColorRange(TChartValueList* list, double from, double to, TColor color);
    TColor GetSeriesColor() const { return FColor == clDefault ? FInternalColor : FColor; }
    virtual void SetSeriesColor(TColor color);
    TColor GetColor() const { return FColor; }
    TColor GetInternalColor() const { return FInternalColor; }
    void ChangeInternalColor(TColor color);
    void NotifyColorChanged();
    bool GetColorEachPoint() const { return FColorEachPoint; }
    virtual void SetColorEachPoint(bool b) { SetProperty(FColorEachPoint, b); }
    const String& GetColorSource() const { return FColorSource; }
    void SetColorSource(const String& s);
    const String& GetLabelsSource() const { return FLabelsSource; }
    void SetLabelsSource(const String& s);

    // --- values by index --------------------------------------------------------------------
    int Count() const { return FX->Count(); }
    virtual double GetxValue(int valueIndex) const { return FX->GetValue(valueIndex); }
    virtual double GetyValue(int valueIndex) const { return FY->GetValue(valueIndex); }
    void SetXValue(int valueIndex, double v);
    void SetYValue(int valueIndex, double v);
    String GetXLabel(int valueIndex) const { return FLabels->GetLabel(valueIndex); }
    void SetXLabel(int valueIndex, const String& s) { FLabels->SetLabel(valueIndex, s); }
    void SetMarkText(int valueIndex, const String& s) { FLabels->SetLabel(valueIndex, s); }
    // The point's own mark text when its mark item has one, else the text Marks.Style asks for;
    // OnGetMarkText has the last word.
    virtual String GetMarkText(int valueIndex);
    // The point's share of the absolute total; withTotal adds "of" and the total.
    String MarkPercent(int valueIndex, bool withTotal);
    virtual double MaxXValue() { return FX->MaxValue(); }
    virtual double MaxYValue() { return FY->MaxValue(); }
    virtual double MaxZValue() { return GetZOrder(); }
    virtual double MinXValue() { return FX->MinValue(); }
    virtual double MinYValue() { return FY->MinValue(); }
    virtual double MinZValue() { return GetZOrder(); }
    virtual double GetMarkValue(int valueIndex) { return FMandatory->GetValue(valueIndex); }
    virtual double GetOriginValue(int valueIndex) { return GetMarkValue(valueIndex); }

    // --- order ------------------------------------------------------------------------------
    virtual void CheckOrder();
    virtual void SwapValueIndex(int a, int b);
    void SortByLabels(TChartListOrder order = loAscending);
    int CompareLabelIndex(int a, int b) const;

    // --- sample values ----------------------------------------------------------------------
    virtual void FillSampleValues(int numValues = 0);
    struct TRandomBounds { double StartX = 0, StepX = 0, StartY = 0, MinY = 0, DifY = 0; };
    TRandomBounds RandomBounds(int numValues);
    virtual void AddSampleValues(int numValues, bool onlyMandatory = false);
    static int RandomValue(int limit);
    virtual void PrepareForGallery(bool enabled);
    // The gallery's styles of a series type: captions offered in order (index 0 "Normal"),
    // and the style of an index applied to this series (nothing in the base).
    using TChartSubGalleryProc = std::function<void(const String& caption)>;
    virtual void CreateSubGallery(const TChartSubGalleryProc& addSubChart);
    virtual void SetSubGallery(int /*index*/) {}
    virtual int NumSampleValues() { return 25; }
    bool CanAddRandomPoints() const;
    int NumSampleValuesSetting = 0;

    // --- copying a series -------------------------------------------------------------------
    // What the table leaves: the value lists (swapped between series of other mandatory
    // lists), the internal colour, custom axes and recalculation options.
    void AssignFormat(TChartSeries* source);

    // --- stream -----------------------------------------------------------------------------
    // "DataSources", "CustomHorizAxis", "CustomVertAxis" and the binary "Data".
    void DefineProperties(TFiler* filer) override;
    // Resolves the data-source names read, then refills from the sources.
    void Loaded() override;
    // The "Data" block: every point with what SeriesGuessContents says it needs.
    virtual void WriteData(TStream* stream);
    // Replaces the points by those of a "Data" block; EReadError for a bad block.
    void ReadData(TStream* stream);

    // --- axes -------------------------------------------------------------------------------
    void RecalcGetAxis();
    THorizAxis GetHorizAxisKind() const { return FHorizAxis; }
    void SetHorizAxis(THorizAxis v);
    TVertAxis GetVertAxisKind() const { return FVertAxis; }
    void SetVertAxis(TVertAxis v);
    TChartAxis* GetHorizAxis() const { return FGetHorizAxis; }
    TChartAxis* GetVertAxis() const { return FGetVertAxis; }
    TChartAxis* GetCustomHorizAxis() const { return FCustomHorizAxis; }
    void SetCustomHorizAxis(TChartAxis* axis);
    TChartAxis* GetCustomVertAxis() const { return FCustomVertAxis; }
    void SetCustomVertAxis(TChartAxis* axis);
    virtual bool AssociatedToAxis(TChartAxis* axis) const;
    virtual TChartValueList* ValueListOfAxis(TChartAxis* axis) const;
    TChartAxis* MandatoryAxis() const { return FMandatoryIsY ? FGetVertAxis : FGetHorizAxis; }
    void SetHorizontal();
    virtual bool UseAxis() const { return true; }

    // --- value lists ------------------------------------------------------------------------
    TChartValueList* XValues() const { return FX; }
    TChartValueList* YValues() const { return FY; }
    void SetXValues(TChartValueList* list);
    void SetYValues(TChartValueList* list);
    // ownList takes sourceList's settings (order, date-time, value source).
    void SetChartValueList(TChartValueList* ownList, TChartValueList* sourceList);
    TChartValueList* MandatoryList() const { return FMandatory; }
    TChartValueList* NotMandatoryList() const { return FOptional; }
    bool MandatoryIsY() const { return FMandatoryIsY; }
    // From index 2 on by name ignoring case; the mandatory list when none.
    virtual TChartValueList* GetYValueList(const String& name) const;
    // new takes old's name and place (old is freed).
    void ReplaceList(TChartValueList* oldList, TChartValueList* newList);
    TChartValueLists* AllValueLists = nullptr;
    TLabelsList* Labels() const { return FLabels; }
    TSeriesMarks* Marks() const { return FMarks; }

    // --- data sources and linked series ----------------------------------------------------
    TComponent* DataSource() const;
    void SetDataSource(TComponent* source);
    TDataSourcesList* DataSources() const { return FDataSources; }
    void InternalSetDataSource(TComponent* source, bool clearFirst);
    int InternalAddDataSource(TComponent* source);
    void InternalRemoveDataSource(TComponent* source);
    void RemoveDataSource(TComponent* source);
    void CheckDataSource();
    bool IsValidDataSource(TComponent* source);
    virtual bool IsValidSeriesSource(TChartSeries* series);
    virtual bool IsValidSourceOf(TChartSeries* series) { return series != this; }
    TCustomSeriesList* LinkedSeries() const { return FLinkedSeries; }
    void AddLinkedSeries(TChartSeries* series);
    void RemoveLinkedSeries(TChartSeries* series);
    void RemoveAllLinkedSeries();
    TTeeFunction* FunctionType() const { return FTeeFunction; }
    virtual void SetFunction(TTeeFunction* f);
    // Taken from the series without freeing it (the function moves elsewhere).
    void ForgetFunction(TTeeFunction* f) { if (FTeeFunction == f) FTeeFunction = nullptr; }

    // SeriesEvent of the chart's active tools bound to this series, in list order.
    void BroadcastEvent(TChartToolEvent event);

    // --- mouse ------------------------------------------------------------------------------
    virtual int Clicked(int /*x*/, int /*y*/) { return -1; }
    int Clicked(const TPoint& p) { return Clicked(p.X, p.Y); }
    bool CheckMouse(int x, int y);
    int GetCursorValueIndex();
    // The chart's cursor position as values of the series' axes (0, 0 without them).
    void GetCursorValues(double& x, double& y);
    virtual bool RaiseClicked() const { return static_cast<bool>(OnClick) || static_cast<bool>(OnDblClick); }

    // --- positions, through the pass's maps while one draws, else the resolved axes' (0 or an
    // empty text without them) ----------------------------------------------------------------
    virtual int CalcXPos(int valueIndex);
    virtual int CalcYPos(int valueIndex);
    int CalcXPosValue(double value) const;
    int CalcYPosValue(double value) const;
    // Along the mandatory axis.
    int CalcPosValue(double value) const;
    double XScreenToValue(int px) const;
    double YScreenToValue(int py) const;
    int CalcXSizeValue(double value) const;
    int CalcYSizeValue(double value) const;
    // The axis' label text of a value.
    String XValueToText(double value) const;
    String YValueToText(double value) const;
    virtual void CalcSelectionPos(int valueIndex, int& x, int& y);
    virtual bool IsPointInChartRect(int valueIndex);
    // The pass this series draws in, between DoBeforeDrawValues and DoAfterDrawValues; null
    // outside one.
    const TSeriesPass* Pass() const { return FPass; }
    // The plot rectangle of the pass, or the chart's outside one.
    TRect PlotRect() const;
    // An end pixel of one of the series' axes as the pass's maps place it.
    int PassPixel(const TChartAxis* axis, int pixel) const;

    // --- drawing ------------------------------------------------------------------------------
    virtual void DrawValue(int) {}
    // A 3-D series keeps Z values of its own.
    virtual bool HasZValues() const { return false; }
    // Points are drawn in the direction of their axis (unless it is inverted); a view from
    // behind (the chart's InvertedRotation) reverses the points of a series with mandatory Y,
    // and the order of series sharing a depth.
    virtual bool DrawValuesForward();
    virtual bool DrawSeriesForward(int zOrder);
    int FirstDisplayedIndex() { return DrawValuesForward() ? VisibleFirst : VisibleLast; }
    int LastDisplayedIndex() { return DrawValuesForward() ? VisibleLast : VisibleFirst; }
    int VisibleCount() const { return VisibleFirst == -1 || VisibleLast == -1 ? 0 : VisibleLast - VisibleFirst + 1; }
    // DrawValue over the visible range in drawing direction, each point an entity of its own on
    // a canvas that records them.
    virtual void DrawAllValues();
    // The series' tools, then the event.
    virtual void DoBeforeDrawValues();
    virtual void DoAfterDrawValues();
    // VisibleFirst .. VisibleLast: the points inside the non-mandatory axis' range; -1, -1 when
    // none is.
    virtual void CalcFirstLastVisibleIndex();
    // The point range of the chart's current page (-1, -1 for an empty series).
    void CalcFirstLastPage(int& first, int& last);

    // --- marks --------------------------------------------------------------------------------
    // The marks of the visible, non-null points that have a text and a visible mark.
    virtual void DrawMarks();
    virtual void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position);
    // Sizes the box for text written with shape's font and puts its arrow at (x, y).
    void CalculateMarkPosition(TTeeCustomShape* shape, const String& text, int x, int y,
                               TSeriesMarkPosition& position);

    // --- legend -------------------------------------------------------------------------------
    virtual int CountLegendItems() { return Count(); }
    virtual int LegendToValueIndex(int i) { return i; }
    virtual TColor LegendItemColor(int i) { return GetValueColor(i); }
    virtual void PrepareLegendCanvas(int, TColor&, TBrushStyle&) {}
    // Legend item text; columns separated by TeeColumnSeparator.
    virtual String LegendString(int legendIndex, TLegendTextStyle style);
    // The symbol of legend item index (-1: the series as a whole) in rect.
    virtual void DrawLegend(int valueIndex, const TRect& rect);
    virtual void DrawLegendShape(int valueIndex, const TRect& rect);
    // A legend of the series' own while it draws it; the chart then formats the series' values
    // through it instead of through its own legend.
    TCustomChartLegend* CurrentLegend = nullptr;
    virtual void SetValueFormat(const String& s) { SetStringProperty(FValueFormat, s); }
    const String& GetValueFormat() const { return FValueFormat; }
    void SetPercentFormat(const String& s) { SetStringProperty(FPercentFormat, s); }
    const String& GetPercentFormat() const { return FPercentFormat; }

    // --- fields -----------------------------------------------------------------------------
    TCursor Cursor;
    TSeriesRecalcOptions RecalcOptions{rOnDelete, rOnModify, rOnInsert, rOnClear};
    bool NeverSaveLoadedData = false;
    bool AlwaysSaveData = false;
    bool DataLoaded = false;
    int VisibleFirst = -1;
    int VisibleLast = -1;
    // When false the non-mandatory values are never stored with the points.
    bool NotMandatoryStored = true;
    int DepthSlot = 0;
    bool ClipToAxis = true;
    bool DrawBeyondEnd = false;
    // An attached function with Period 0 adds one point at the middle of the X range.
    bool SingleFunctionResult = true;
    // Skipped by other series' MoreSameZOrder.
    bool ExcludeFromSameZ = false;
    int StartZ = 0, MiddleZ = 0, EndZ = 0;
    TChartListOrder LabelSortOrder = loNone;
    bool MouseInside = false;

    TNotifyEvent AfterDrawValues;
    TNotifyEvent BeforeDrawValues;
    TSeriesOnAfterAdd OnAfterAdd;
    TSeriesOnBeforeAdd OnBeforeAdd;
    TSeriesOnClear OnClearValues;
    TSeriesClick OnClick;
    TSeriesClick OnDblClick;
    TSeriesOnGetMarkText OnGetMarkText;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // Set by the panel for a pass; the series may narrow the pass's rectangle.
    TSeriesPass* FPass = nullptr;
    // A pass of the series' own, made as the panel makes one, for a hit test or a drawing the
    // panel did not start; the panel's pass stays when there is one. Needs a chart.
    class TPassScope {
    public:
        explicit TPassScope(TChartSeries* series);
        ~TPassScope();
        TPassScope(const TPassScope&) = delete;
        TPassScope& operator=(const TPassScope&) = delete;

    private:
        TChartSeries* FSeries;
        TSeriesPass FOwn;
        bool FMade = false;
    };

private:
    friend class TCustomAxisPanel;
    bool IsDestroying() const { return InState(csDestroying); }
    // The non-mandatory value of a point as text (axis label, or ValueFormat without axis).
    String NotMandatoryText(int valueIndex);
    void CopyColorsLabelsValues(TChartSeries* source);
    // The colour list for the points before one just placed in the value lists.
    void GrowColorsBefore();

    TColor FColor;
    bool FColorEachPoint;
    std::unique_ptr<std::vector<TColor>> FColors;
    String FColorSource;
    TDataSourcesList* FDataSources = nullptr;
    int FDepth;
    TChartAxis* FGetHorizAxis = nullptr;
    TChartAxis* FGetVertAxis = nullptr;
    String FLabelsSource;
    TCustomSeriesList* FLinkedSeries = nullptr;
    TSeriesMarks* FMarks = nullptr;
    String FPercentFormat;
    String FValueFormat;
    TChartValueList* FX = nullptr;
    TLabelsList* FLabels = nullptr;
    TChartValueList* FY = nullptr;
    double FDefaultNullValue = 0;
    THorizAxis FHorizAxis;
    TChartAxis* FCustomHorizAxis = nullptr;
    TChartAxis* FCustomVertAxis = nullptr;
    int FZOrder = -1;
    TVertAxis FVertAxis;
    TTeeFunction* FTeeFunction = nullptr;
    TColor FInternalColor = clDefault;
    int FUpdating = 0;
    TChartValueList* FMandatory = nullptr;
    TChartValueList* FOptional = nullptr;
    bool FMandatoryIsY = true;
    bool FTornDown = false;
    // Names read from "DataSources", resolved in Loaded.
    std::vector<String> FTempDataSources;
    TPropertyDefaults<TChartSeries> FDefaults{this};
};

// --- helpers ----------------------------------------------------------------------------

// The title with every TeeColumnSeparator turned into a blank, or SeriesNameOrIndex.
String SeriesTitleOrName(TCustomChartSeries* series);
// The Name, or "Series" and the 1-based position in its chart when unnamed.
String SeriesNameOrIndex(TCustomChartSeries* series);
// One line per series shown in editors, with the series as the line's object.
void FillSeriesItems(TStrings* items, TCustomSeriesList* list, bool useTitles = true);
// A task-modal error box with the text and no caption.
void ShowMessageUser(const String& text);
// Whether the points' non-mandatory values differ from 0, 1, 2, ... (all points looked at).
bool HasNoMandatoryValues(TChartSeries* series);
// Whether any point has a colour of its own (neither clDefault nor the series colour).
bool HasColors(TChartSeries* series);
// Whether any point has a label.
bool HasLabels(TChartSeries* series);

// Separates the columns of legend texts (shown as blanks in titles) and the lines of mark texts.
extern char TeeColumnSeparator;
extern char TeeLineSeparator;
// Sample values at run time (not only at design time).
extern bool TeeRandomAtRunTime;
