#pragma once
// Series marks: the look shared by every mark of a series, the per-point overrides (Items) and
// the per-point placements (Positions), which stay aligned with the series' points; the inner
// margins, the colour symbol and the callout; drawing, hit-testing and de-overlapping boxes.

#include <memory>
#include <vector>

#include "Sources/VezUdivo.h"
#include "Sources/ZeDovudu/MarkOverlaps.h"
#include "Sources/ZeDovudu/Pointer.h"
#include "platform/rtl/Rounding.h"

class TChartSeries;
class TSeriesMarks;

enum TMarginUnits : uint8_t { maPercentFont, maPercentSize, maPixels };
inline const TEnumInfo TMarginUnitsInfo{"TMarginUnits", {"maPercentFont", "maPercentSize", "maPixels"}};
inline const TEnumInfo TAlignmentInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};

// Inner margins of a framed box, in percent of the font height, percent of the box, or pixels.
class TMargins : public TPersistent {
    WT_CLASS(TMargins, TPersistent)
public:
    explicit TMargins(TTeeCustomShapeBrushPen* shape = nullptr, int defaultHoriz = 10);
    // The declared properties, then the shape repaints.
    void Assign(TPersistent* source) override;
    static void DeclareProperties(TPropertyTable<TMargins>& t);

    int GetLeft() const { return FLeft; }
    void SetLeft(int v) { SetProperty(FLeft, v); }
    int GetTop() const { return FTop; }
    void SetTop(int v) { SetProperty(FTop, v); }
    int GetRight() const { return FRight; }
    void SetRight(int v) { SetProperty(FRight, v); }
    int GetBottom() const { return FBottom; }
    void SetBottom(int v) { SetProperty(FBottom, v); }
    TMarginUnits GetUnits() const { return FUnits; }
    void SetUnits(TMarginUnits v) { SetProperty(FUnits, v); }
    int DefaultHoriz() const { return FDefaultHoriz; }
    bool LeftStored() const { return FLeft != FDefaultHoriz; }
    bool RightStored() const { return FRight != FDefaultHoriz; }

    // The pixel margins for a box of width x height written in a font of fontHeight.
    void Calculate(int width, int height, int fontHeight);
    int HorizSize() const { return AddSat(SizeLeft, SizeRight); }
    int VertSize() const { return AddSat(SizeTop, SizeBottom); }
    int SizeLeft = 0, SizeTop = 0, SizeRight = 0, SizeBottom = 0;

protected:
    // The shape repaints.
    void PropertyChanged() override;

private:
    TTeeCustomShapeBrushPen* FShape;
    int FDefaultHoriz;
    int FLeft, FTop, FRight, FBottom;
    TMarginUnits FUnits;
    TPropertyDefaults<TMargins> FDefaults{this};
};

// One mark's placement; Custom when the user placed it and it is kept.
class TSeriesMarkPosition : public TObject {
public:
    TPoint ArrowFrom{};  // the arrow's start
    bool ArrowFix = false;
    TPoint ArrowTo{};  // the arrow's end
    bool Custom = false;
    int Height = 0;
    TPoint LeftTop{};
    int Width = 0;
    TPoint MidPoint{};
    bool HasMid = false;

    void Assign(const TSeriesMarkPosition* source);
    TRect Bounds() const { return TRect{LeftTop.X, LeftTop.Y, AddSat(LeftTop.X, Width), AddSat(LeftTop.Y, Height)}; }
};

// Placements by point index; entries may be empty.
class TSeriesMarksPositions {
public:
    explicit TSeriesMarksPositions(TSeriesMarks* owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    // Null beyond the list or for an empty entry.
    TSeriesMarkPosition* Get(int index) const;
    // Pads with empty entries up to index and stores a custom copy of p.
    void Put(int index, const TSeriesMarkPosition* p);
    void Automatic(int index);
    void Clear() { FItems.clear(); }
    // Removes (and frees) the entry at index.
    void Delete(int index);
    void Delete(int index, int quantity);
    // The entry at index, created (not custom) when missing.
    TSeriesMarkPosition* Ensure(int index);
    bool ExistCustom() const;
    // Arrow at (x, y), box centred above it; the symbol travels with the box.
    void MoveTo(TSeriesMarkPosition& p, int x, int y) const;

private:
    TSeriesMarks* FOwner;
    std::vector<std::unique_ptr<TSeriesMarkPosition>> FItems;
};

// The look of one point's mark, and optionally its own text.
class TMarksItem : public TTeeCustomShape {
    WT_CLASS(TMarksItem, TTeeCustomShape)
public:
    explicit TMarksItem(TCustomTeePanel* chart);
    ~TMarksItem() override;
    static void DeclareProperties(TPropertyTable<TMarksItem>& t);
    // Created on first read; changes repaint the chart.
    TStrings* GetText();
    bool HasText() const { return FText && FText->Count() > 0; }
    // nullptr frees the text.
    void SetText(TStrings* text);

private:
    std::unique_ptr<TStringList> FText;
    TPropertyDefaults<TMarksItem> FDefaults{this};
};

// Per-point mark looks by point index; entries may be empty.
class TMarksItems {
public:
    explicit TMarksItems(TSeriesMarks* owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    // Pads with empty entries up to index and creates the item when missing.
    TMarksItem* Get(int index);
    bool Exists(int index) const { return index >= 0 && index < Count() && FItems[static_cast<size_t>(index)]; }
    void Clear();
    void Delete(int index);
    void Delete(int index, int quantity);
    // Set when the items came from a stream: clearing the series keeps them.
    bool ILoadingCustom = false;

private:
    TSeriesMarks* FOwner;
    std::vector<TOwnedPtr<TMarksItem>> FItems;
};

class TSeriesMarksGradient : public TTeeGradient {
    WT_CLASS(TSeriesMarksGradient, TTeeGradient)
public:
    explicit TSeriesMarksGradient(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyTable<TSeriesMarksGradient>& t);

private:
    TPropertyDefaults<TSeriesMarksGradient> FDefaults{this};
};

// The coloured square drawn inside a mark.
class TSeriesMarksSymbol : public TTeeCustomShape {
    WT_CLASS(TSeriesMarksSymbol, TTeeCustomShape)
public:
    explicit TSeriesMarksSymbol(TCustomTeePanel* chart);
    static void DeclareProperties(TPropertyTable<TSeriesMarksSymbol>& t);
    bool ShouldDraw() const { return GetVisible() && !GetTransparent(); }

protected:
    void InitShadow(TTeeShadow* shadow) override;

private:
    TPropertyDefaults<TSeriesMarksSymbol> FDefaults{this};
};

enum TSeriesMarksStyle : uint8_t {
    smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
    smsLabelPercentTotal, smsXValue, smsXY, smsSeriesTitle, smsPointIndex, smsPercentRelative
};
inline const TEnumInfo TSeriesMarksStyleInfo{
    "TSeriesMarksStyle",
    {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend", "smsPercentTotal",
     "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle", "smsPointIndex", "smsPercentRelative"}};

class TSeriesMarks : public TTeeCustomShape {
    WT_CLASS(TSeriesMarks, TTeeCustomShape)
public:
    explicit TSeriesMarks(TChartSeries* series);
    ~TSeriesMarks() override;
    void DefineProperties(TFiler* filer) override;
    static void DeclareProperties(TPropertyTable<TSeriesMarks>& t);

    void SetParent(TCustomTeePanel* parent) override;
    // Positions; Items too unless they came from a stream.
    void Clear();
    // The item at index when below the items' count (created when empty), else the marks
    // themselves, whose look then applies.
    TTeeCustomShape* MarkItem(int index);
    // Remembers an automatic placement, or replaces p by the stored custom one.
    void UsePosition(int index, TSeriesMarkPosition& p);
    void InternalDraw(int index, TColor colour, const String& text, TSeriesMarkPosition& p);
    void DrawItem(TTeeCustomShape* shape, TColor colour, const String& text, TSeriesMarkPosition& p);
    // Moves p off the boxes of the marks first .. index - 1.
    void AntiOverlap(int first, int index, TSeriesMarkPosition& p);
    // The placements from index on changed (0: a drawing pass begins): boxes kept from them
    // are forgotten.
    void ForgetOverlaps(int index = 0);
    void ApplyArrowLength(TSeriesMarkPosition& p);
    void ResetPositions();
    // The widest line of the mark text of index, in pixels.
    int TextWidth(int index);
    // The index of the mark whose box holds (x, y), or -1.
    int Clicked(int x, int y);
    // point moved as arrowTo moves when projected at ZPosition (charts without 3-D text).
    TPoint ConvertTo2D(const TPoint& arrowTo, const TPoint& point);

    TSeriesMarksPositions* Positions() { return &FPositions; }
    TMarksItems* Items() { return &FItems; }
    TChartSeries* ParentSeries() const { return FParentSeries; }

    int GetAngle() const { return FAngle; }
    void SetAngle(int v);
    TChartPen* GetArrow() { return GetCallout()->GetArrow(); }
    void SetArrow(TChartPen* v) { GetCallout()->SetArrow(v); }
    int GetArrowLength() { return GetCallout()->GetLength(); }
    void SetArrowLength(int v) { GetCallout()->SetLength(v); }
    // Created on first use; nullptr frees it.
    TMarksCallout* GetCallout();
    bool HasCallout() const { return FCallout != nullptr; }
    void SetCallout(TMarksCallout* v);
    TColor GetBackColor() const { return GetColor(); }
    void SetBackColor(TColor c) { SetColor(c); }
    bool GetClip() const { return FClip; }
    void SetClip(bool v);
    // Never below 1: it divides point indexes.
    int GetDrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int v);
    bool GetFontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool v);
    TChartPen* GetFrame() const { return GetPen(); }
    TMargins* GetMargins() const { return FMargins.get(); }
    void SetMargins(TMargins* v) { FMargins->Assign(v); }
    bool GetMultiLine() const { return FMultiLine; }
    void SetMultiLine(bool v);
    TSeriesMarksStyle GetStyle() const { return FStyle; }
    void SetStyle(TSeriesMarksStyle v);
    // Created on first use; nullptr frees it.
    TSeriesMarksSymbol* GetSymbol();
    bool HasSymbol() const { return FSymbol != nullptr; }
    void SetSymbol(TSeriesMarksSymbol* v);
    TAlignment GetTextAlign() const { return FTextAlign; }
    void SetTextAlign(TAlignment v);
    // A series type whose marks show by default: shown, and that is not stored.
    void InitVisible(bool v) { SetVisible(FDefaultVisible = v); }
    int ZPosition = 0;

protected:
    TTeeGradient* CreateGradient() override;
    void InitShadow(TTeeShadow* shadow) override;

private:
    void ReadItems(TStream* stream);
    void WriteItems(TStream* stream);
    // The box of mark index placed at p as others see it (frame, shadow, 2-D position).
    TRect OverlapBox(int index, const TSeriesMarkPosition& p);
    void DrawText(TTeeCustomShape* shape, const TRect& box, const String& text, bool symbolDrawn);

    int FAngle;
    std::unique_ptr<TMarksCallout> FCallout;
    bool FClip;
    int FDrawEvery;
    TChartSeries* FParentSeries;
    TSeriesMarksPositions FPositions{this};
    TMarksItems FItems{this};
    std::unique_ptr<TMargins> FMargins;
    TSeriesMarksStyle FStyle;
    bool FMultiLine;
    std::unique_ptr<TSeriesMarksSymbol> FSymbol;
    TAlignment FTextAlign;
    bool FFontSeriesColor = false;
    bool FDefaultVisible;
    TMarkOverlapIndex FOverlaps;
    TPropertyDefaults<TSeriesMarks> FDefaults{this};
};
