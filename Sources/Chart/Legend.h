#pragma once
// The legend: the framed box beside the plot that lists the series, the values of one series,
// the last value of each series or the series groups, each line with a coloured symbol, an
// optional check box and up to two text columns, under a multi-line title of its own. Its
// chart is the axis panel that owns it; what only the chart control has (its legend events
// and item texts) is reached through LegendChart.cpp.

#include <functional>
#include <memory>
#include <vector>

#include "Sources/Chart/ShapePosition.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/StdCtrls.h"

class TCustomChart;
class TCustomChartLegend;

class LegendException : public Exception { public: using Exception::Exception; };

enum TLegendAlignment : uint8_t { laLeft, laRight, laTop, laBottom };
inline const TEnumInfo TLegendAlignmentInfo{"TLegendAlignment", {"laLeft", "laRight", "laTop", "laBottom"}};
enum TLegendStyle : uint8_t { lsAuto, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
inline const TEnumInfo TLegendStyleInfo{"TLegendStyle",
                                        {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"}};
// TLegendTextStyle (the text of a point's line) belongs to the series (ZeDovudu).
enum TCheckBoxesStyle : uint8_t { cbsCheck, cbsRadio };
inline const TEnumInfo TCheckBoxesStyleInfo{"TCheckBoxesStyle", {"cbsCheck", "cbsRadio"}};
enum TLegendSymbolPosition : uint8_t { spLeft, spRight };
inline const TEnumInfo TLegendSymbolPositionInfo{"TLegendSymbolPosition", {"spLeft", "spRight"}};
enum TLegendSymbolSize : uint8_t { lcsPercent, lcsPixels };
inline const TEnumInfo TLegendSymbolSizeInfo{"TLegendSymbolSize", {"lcsPercent", "lcsPixels"}};

class TLegendSymbol;
using TSymbolDrawEvent = std::function<void(TLegendSymbol* sender, TChartSeries* series, int valueIndex, const TRect& r)>;
// Lets an attached tool reserve room inside the legend (pixels it adds).
using TLegendExtraSpace = std::function<void(TCustomChartLegend* legend, int& pixels)>;

class TChartLegendGradient : public TTeeGradient {
    WT_CLASS(TChartLegendGradient, TTeeGradient)
public:
    using TTeeGradient::TTeeGradient;
    static void DeclareProperties(TPropertyTable<TChartLegendGradient>& t);

private:
    TPropertyDefaults<TChartLegendGradient> FDefaults{this};
};

// How the coloured symbol of each item is sized and drawn.
class TLegendSymbol : public TPersistent {
    WT_CLASS(TLegendSymbol, TPersistent)
public:
    explicit TLegendSymbol(TCustomChartLegend* legend);
    ~TLegendSymbol() override;
    static void DeclareProperties(TPropertyTable<TLegendSymbol>& t);

    // 0 when hidden; else square (item height - 5), pixels, or percent of textWidth.
    int CalcWidth(int textWidth);
    void Draw(TColor colour, const TRect& r);

    bool GetContinuous() const { return FContinuous; }
    void SetContinuous(bool v) { SetProperty(FContinuous, v); }
    bool GetDefaultPen() const { return FDefaultPen; }
    void SetDefaultPen(bool v) { SetProperty(FDefaultPen, v); }
    TTeeGradient* GetGradient() const { return FGradient.get(); }
    void SetGradient(TTeeGradient* v) { FGradient->Assign(v); }
    TChartPen* GetPen() const { return FPen.get(); }
    void SetPen(TChartPen* v) { FPen->Assign(v); }
    TLegendSymbolPosition GetPosition() const { return FPosition; }
    void SetPosition(TLegendSymbolPosition v) { SetProperty(FPosition, v); }
    TTeeShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    bool GetSquared() const { return FSquared; }
    void SetSquared(bool v) { SetProperty(FSquared, v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { SetProperty(FVisible, v); }
    int GetWidth() const { return FWidth; }
    void SetWidth(int v) { SetProperty(FWidth, v); }
    TLegendSymbolSize GetWidthUnits() const { return FWidthUnits; }
    void SetWidthUnits(TLegendSymbolSize v) { SetProperty(FWidthUnits, v); }
    TSymbolDrawEvent OnDraw;

protected:
    void PropertyChanged() override { Repaint(); }

private:
    TCustomChartLegend* FLegend;
    bool FContinuous;
    bool FDefaultPen;
    std::unique_ptr<TTeeGradient> FGradient;
    std::unique_ptr<TChartPen> FPen;
    TLegendSymbolPosition FPosition;
    std::unique_ptr<TTeeShadow> FShadow;
    bool FSquared;
    bool FVisible;
    int FWidth;
    TLegendSymbolSize FWidthUnits;
    TPropertyDefaults<TLegendSymbol> FDefaults{this};

    TCustomTeePanel* Panel() const;
    void Repaint();
    TNotifyEvent ChangeHandler() { return [this](TObject*) { Repaint(); }; }
};

class TLegendItems;

// Where one item was drawn (text position and alignment, symbol rectangle) and its texts.
class TLegendItem : public TPersistent {
    WT_CLASS(TLegendItem, TPersistent)
public:
    explicit TLegendItem(TLegendItems* owner) : FOwner(owner) {}
    int Align = 0;
    int Left = 0;
    int Top = 0;
    TRect SymbolRect{};
    const String& GetText() const { return FText; }
    const String& GetText2() const { return FText2; }
    // A changed text marks the owning list as edited by the user and repaints.
    void SetText(const String& v);
    void SetText2(const String& v);
    // Stores the drawn texts without marking the list edited.
    void Record(const String& text, const String& text2) { FText = text; FText2 = text2; }

private:
    TLegendItems* FOwner;
    String FText;
    String FText2;
    void Edited();
};

class TLegendItems : public TList {
    WT_CLASS(TLegendItems, TList)
public:
    explicit TLegendItems(TCustomChartLegend* legend) : FLegend(legend) {}
    ~TLegendItems() override { ClearItems(); }
    // Grows the list up to index and creates the item on first access.
    TLegendItem* Get(int index);
    // The item when it exists, else nullptr.
    TLegendItem* Find(int index) const;
    void ClearItems();
    // ClearItems and repaint.
    void Clear();
    TCustomChartLegend* Legend() const { return FLegend; }
    // Set once the user changed an item's text: drawing then keeps the items as they are.
    bool Custom = false;

private:
    TCustomChartLegend* FLegend;
};

// The legend's multi-line title box.
class TLegendTitle : public TTeeShape {
    WT_CLASS(TLegendTitle, TTeeShape)
public:
    explicit TLegendTitle(TCustomTeePanel* panel);
    ~TLegendTitle() override;
    static void DeclareProperties(TPropertyTable<TLegendTitle>& t);

    TStringList* GetText() const { return FText.get(); }
    void SetText(TStrings* v) { FText->Assign(v); }
    TAlignment GetTextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TAlignment v) { SetProperty(FTextAlignment, v); }
    // The first line ("" without lines); setting it leaves v as the only line, or none.
    String GetCaption() const;
    void SetCaption(const String& v);

    // With the title font on the canvas: lines x font height (+2 and the frame when opaque).
    int CalcHeight();
    // The widest line plus one "W" (plus frame and shadow when opaque).
    int TotalWidth();
    // The title box inside the legend box r.
    void CalcShapeBounds(const TRect& r);
    void DrawText();
    // The height measured by the last CalcHeight.
    int TextBlockHeight = 0;

private:
    std::unique_ptr<TStringList> FText;
    TAlignment FTextAlignment;
    TPropertyDefaults<TLegendTitle> FDefaults{this};
    int FrameWidth();
};

class TCustomChartLegend : public TTeeCustomShapePosition {
    WT_CLASS(TCustomChartLegend, TTeeCustomShapePosition)
public:
    explicit TCustomChartLegend(TCustomTeePanel* panel);
    ~TCustomChartLegend() override;
    // The settings, for TChartLegend to publish.
    static void DeclareProperties(TPropertyTable<TCustomChartLegend>& t);
    // Every setting but Series with the shape, then the style to draw is worked out again.
    void Assign(TPersistent* source) override;

    // --- settings ------------------------------------------------------------------------------
    TLegendAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TLegendAlignment v) { SetProperty(FAlignment, v); }
    bool GetCheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool v) { SetProperty(FCheckBoxes, v); }
    TCheckBoxesStyle GetCheckBoxesStyle() const { return FCheckBoxesStyle; }
    // Switching to radio boxes keeps only the first active series shown in the legend active.
    void SetCheckBoxesStyle(TCheckBoxesStyle v);
    int GetColorWidth() const { return GetSymbolWidth(); }
    void SetColorWidth(int v) { SetSymbolWidth(v); }
    int GetSymbolWidth() const;
    void SetSymbolWidth(int v);
    bool GetCurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(bool v) { SetProperty(FCurrentPage, v); }
    TChartHiddenPen* GetDividingLines() const { return FDividingLines.get(); }
    void SetDividingLines(TChartHiddenPen* v) { FDividingLines->Assign(v); }
    int GetFirstValue() const { return FFirstValue; }
    // LegendException for a negative value; the old value stays.
    void SetFirstValue(int v);
    bool GetFontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool v) { SetProperty(FFontSeriesColor, v); }
    int GetHorizMargin() const { return FHorizMargin; }
    void SetHorizMargin(int v) { SetProperty(FHorizMargin, v); }
    bool GetInverted() const { return FInverted; }
    void SetInverted(bool v) { SetProperty(FInverted, v); }
    TLegendItems* Item() const { return FItems.get(); }
    TLegendItem* GetItem(int index) { return FItems->Get(index); }
    int GetLeftPercent() const { return FLeftPercent; }
    void SetLeftPercent(int v) { SetProperty(FLeftPercent, v); }
    TLegendStyle GetLegendStyle() const { return FLegendStyle; }
    void SetLegendStyle(TLegendStyle v);
    int GetMaxNumRows() const { return FMaxNumRows; }
    void SetMaxNumRows(int v) { SetProperty(FMaxNumRows, v); }
    TTeeUnits GetPositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TTeeUnits v) { SetProperty(FPositionUnits, v); }
    bool GetResizeChart() const { return FResizeChart; }
    void SetResizeChart(bool v) { SetProperty(FResizeChart, v); }
    TChartSeries* GetSeries() const { return FSeries; }
    void SetSeries(TChartSeries* v);
    TLegendSymbol* GetSymbol() const { return FSymbol.get(); }
    void SetSymbol(TLegendSymbol* v) { FSymbol->Assign(v); }
    TLegendTextStyle GetTextStyle() const { return FTextStyle; }
    void SetTextStyle(TLegendTextStyle v) { SetProperty(FTextStyle, v); }
    TLegendTitle* GetTitle() const { return FTitle.get(); }
    void SetTitle(TLegendTitle* v) { FTitle->Assign(v); }
    int GetTopPos() const { return FTopPos; }
    void SetTopLeftPos(int v) { SetProperty(FTopPos, v); }
    int GetTopPercent() const { return FTopPercent; }
    void SetTopPercent(int v) { SetProperty(FTopPercent, v); }
    int GetVertMargin() const { return FVertMargin; }
    void SetVertMargin(int v) { SetProperty(FVertMargin, v); }
    int GetVertSpacing() const { return FVertSpacing; }
    void SetVertSpacing(int v) { SetProperty(FVertSpacing, v); }

    // --- questions -----------------------------------------------------------------------------
    void CalcLegendStyle();
    bool Vertical() const { return FAlignment == laLeft || FAlignment == laRight; }
    bool HasCheckBoxes() const { return FCheckBoxes && ComputedStyle != lsValues; }
    bool ShouldDraw() const;
    TChartSeries* GetLegendSeries() const;
    // The legend font's height, at least 17 with check boxes, plus spacing and dividing lines.
    int CalcItemHeight();
    int FirstItemTop() const;
    TRect GetRectLegend() const { return ShapeBounds; }
    void PrepareSymbolPen();
    // The text of item index by ComputedStyle (columns separated by TeeColumnSeparator).
    String FormattedLegend(int index);
    // The legend text of a point; empty for a negative index.
    String FormattedValue(TChartSeries* series, int valueIndex);
    // The item under a point, or -1.
    int Clicked(int x, int y);
    // Toggles the series or group of a clicked item; false without check boxes or item.
    bool DoMouseDown(int x, int y, int index);
    // Lays out and draws the legend, then takes its room from the chart rectangle.
    void DrawLegend();
    TCustomAxisPanel* Chart() const;

    // --- computed by each drawing ------------------------------------------------------------
    int SymbolWidth = 0;
    int LastShownValue = -1;
    int ItemCount = 0;
    bool TitleShown = false;
    TLegendStyle ComputedStyle = lsAuto;
    TLegendExtraSpace OnExtraSpace;
    int ColumnCount = 0;
    int RowCount = 0;
    bool AutoTextColumnWidths = true;
    int TextColumnWidths[2] = {0, 0};

protected:
    TTeeGradient* CreateGradient() override;

private:
    friend class TLegendLayout;
    TLegendAlignment FAlignment;
    bool FCheckBoxes;
    TCheckBoxesStyle FCheckBoxesStyle;
    bool FCurrentPage;
    std::unique_ptr<TChartHiddenPen> FDividingLines;
    int FFirstValue;
    bool FFontSeriesColor;
    int FHorizMargin;
    bool FInverted;
    std::unique_ptr<TLegendItems> FItems;
    int FLeftPercent;
    TLegendStyle FLegendStyle;
    int FMaxNumRows;
    TTeeUnits FPositionUnits;
    bool FResizeChart;
    TChartSeries* FSeries = nullptr;
    std::unique_ptr<TLegendSymbol> FSymbol;
    TLegendTextStyle FTextStyle;
    std::unique_ptr<TLegendTitle> FTitle;
    int FTopPos;
    int FTopPercent;
    int FVertMargin;
    int FVertSpacing;
    TPropertyDefaults<TCustomChartLegend> FDefaults{this};
};

class TChartLegend : public TCustomChartLegend {
    WT_CLASS(TChartLegend, TCustomChartLegend)
public:
    using TCustomChartLegend::TCustomChartLegend;
    static void DeclareProperties(TPropertyTable<TChartLegend>& t);
};

// --- what the legend asks of the chart control (LegendChart.cpp) ---------------------------------

// The chart's text of an item: FormattedLegend, then the chart's OnGetLegendText.
String LegendItemText(TCustomChartLegend* legend, int index);
// The chart's OnGetLegendRect may change the box.
void LegendChartRect(TCustomChartLegend* legend, TRect& rect);
// The chart's OnGetLegendPos may move an item's text, its top and its symbol.
void LegendChartPos(TCustomChartLegend* legend, int valueIndex, int& x, int& y, int& symbolX);
