#pragma once
// The five concrete line, point and area series: constructor defaults, a few overrides and
// their gallery styles; the drawing is the engine's.

#include "Sources/Series/CustomSeries.h"

enum TMultiArea : uint8_t { maNone, maStacked, maStacked100 };
inline const TEnumInfo TMultiAreaInfo{"TMultiArea", {"maNone", "maStacked", "maStacked100"}};

class TLineSeries : public TCustomSeries {
    WT_CLASS(TLineSeries, TCustomSeries)
public:
    explicit TLineSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TLineSeries>& t);
    // The pointer stays shown only from another line series.
    void Assign(TPersistent* source) override;
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;
};

class THorizLineSeries : public TLineSeries {
    WT_CLASS(THorizLineSeries, TLineSeries)
public:
    explicit THorizLineSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<THorizLineSeries>&) {}
    // Marks stand beside the points: the widest text.
    int CalcMarkLength() override;
    // Right of points right of the origin, left of the others, centred on the point.
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
};

class TPointSeries : public TCustomSeries {
    WT_CLASS(TPointSeries, TCustomSeries)
public:
    explicit TPointSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TPointSeries>& t);
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TSeriesPointerEditor"; }
    // Pointers only: no lines, no area, no hit on segments.
    void SetFixed();
    // Whether the gallery offers the pointer shapes.
    virtual bool CanDoExtra() const { return true; }
    void SetColorEachPoint(bool value) override;
    // The pointer's.
    TTeeTransparency GetTransparency() const override;
    void SetTransparency(TTeeTransparency value) override;
    void PrepareForGallery(bool enabled) override;
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;

private:
    TPropertyDefaults<TPointSeries> FDefaults{this};
};

class TAreaSeries : public TCustomSeries {
    WT_CLASS(TAreaSeries, TCustomSeries)
public:
    explicit TAreaSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TAreaSeries>& t);
    void Assign(TPersistent* source) override;
    String GetEditorClass() const override { return "TAreaSeriesEditor"; }

    TMultiArea GetMultiArea() const;
    // Through Stacked, so spread to every area series of the chart.
    void SetMultiArea(TMultiArea value);
    int GetStackGroup() const { return FStackGroup; }
    void SetStackGroup(int v) { SetProperty(FStackGroup, v); }
    bool GetUseYOrigin() const { return FUseYOrigin; }
    void SetUseYOrigin(bool v) { SetProperty(FUseYOrigin, v); }
    double GetYOrigin() const { return FYOrigin; }
    void SetYOrigin(double v) { SetProperty(FYOrigin, v); }

    // Only areas of one stack group stack on each other.
    bool SameClassOrigin(TChartSeries* series) override;
    void CalcZOrder() override;
    bool DrawSeriesForward(int zOrder) override;
    int GetOriginPos(int valueIndex) override;
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;
    void GalleryChanged3D(bool is3D) override;
    void PrepareForGallery(bool enabled) override;
    // The gallery's look: a gradient from the second gallery colour to the first.
    void SetGalleryFormat();
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;

private:
    // The range widened to take in the origin.
    double WithOrigin(double value, bool isMin) const;
    int FStackGroup;
    bool FUseYOrigin;
    double FYOrigin;
    TPropertyDefaults<TAreaSeries> FDefaults{this};
};

class THorizAreaSeries : public TAreaSeries {
    WT_CLASS(THorizAreaSeries, TAreaSeries)
public:
    explicit THorizAreaSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<THorizAreaSeries>&) {}
    // Marks always to the right of the point, centred on it.
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    int NumSampleValues() override { return 10; }
};

// The pie slices' hatches: n = 0, 1, 2 ... cycles through the six hatch styles.
TBrushStyle GetDefaultPattern(int n);
