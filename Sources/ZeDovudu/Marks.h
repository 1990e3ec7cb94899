#pragma once
// Series marks: the look shared by every mark of a series, the per-point overrides (Items) and
// the per-point placements (Positions), which stay aligned with the series' points.

#include <memory>
#include <vector>

#include "Sources/VezUdivo.h"

class TChartSeries;
class TSeriesMarks;

// One mark's placement; Custom when the user placed it and it is kept.
class TSeriesMarkPosition : public TObject {
public:
    TPoint ArrowFrom{};
    bool ArrowFix = false;
    TPoint ArrowTo{};
    bool Custom = false;
    int Height = 0;
    TPoint LeftTop{};
    int Width = 0;
    TPoint MidPoint{};
    bool HasMid = false;

    void Assign(const TSeriesMarkPosition* source);
    TRect Bounds() const { return TRect{LeftTop.X, LeftTop.Y, LeftTop.X + Width, LeftTop.Y + Height}; }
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
    void MoveTo(TSeriesMarkPosition& p, int x, int y) const;

private:
    TSeriesMarks* FOwner;
    std::vector<std::unique_ptr<TSeriesMarkPosition>> FItems;
};

// The look of one point's mark.
class TMarksItem : public TTeeCustomShape {
    WT_CLASS(TMarksItem, TTeeCustomShape)
public:
    explicit TMarksItem(TCustomTeePanel* chart);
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

enum TSeriesMarksStyle : uint8_t {
    smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
    smsLabelPercentTotal, smsXValue, smsXY, smsSeriesTitle, smsPointIndex, smsPercentRelative
};

class TSeriesMarks : public TTeeCustomShape {
    WT_CLASS(TSeriesMarks, TTeeCustomShape)
public:
    explicit TSeriesMarks(TChartSeries* series);
    ~TSeriesMarks() override;

    void SetParent(TCustomTeePanel* parent) override;
    // Positions; Items too unless they came from a stream.
    void Clear();
    // The item at index when below the items' count, else null (the marks' own look applies).
    TMarksItem* MarkItem(int index);
    void ResetPositions();

    TSeriesMarksPositions* Positions() { return &FPositions; }
    TMarksItems* Items() { return &FItems; }
    TChartSeries* ParentSeries() const { return FParentSeries; }

    int GetAngle() const { return FAngle; }
    void SetAngle(int v);
    bool GetClip() const { return FClip; }
    void SetClip(bool v);
    int GetDrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int v);
    bool GetMultiLine() const { return FMultiLine; }
    void SetMultiLine(bool v);
    TSeriesMarksStyle GetStyle() const { return FStyle; }
    void SetStyle(TSeriesMarksStyle v);
    // The callout's length (the callout itself comes with the pointer and callout types).
    int GetArrowLength() const { return FArrowLength; }
    void SetArrowLength(int v);
    int ZPosition = 0;

protected:
    void InitShadow(TTeeShadow* shadow) override;

private:
    TChartSeries* FParentSeries;
    TSeriesMarksPositions FPositions{this};
    TMarksItems FItems{this};
    int FAngle = 0;
    bool FClip = false;
    int FDrawEvery = 1;
    bool FMultiLine = false;
    TSeriesMarksStyle FStyle = smsLabel;
    int FArrowLength = 8;
};
