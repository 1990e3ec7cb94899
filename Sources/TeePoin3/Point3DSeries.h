#pragma once
// A scatter series in three dimensions: a pointer at every point's projected position, a line
// from the point drawn before it, and on request a drop line to the bottom of the vertical axis.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Sources/Series.h"
#include "Sources/TeeSurfa.h"
#include "platform/rtl/Rounding.h"

class TPoint3DSeries;

using TSeriesClickPointer3DEvent = std::function<void(TPoint3DSeries* sender, int valueIndex, int x, int y)>;

class TPoint3DSeries : public TCustom3DSeries {
    WT_CLASS(TPoint3DSeries, TCustom3DSeries)
public:
    explicit TPoint3DSeries(TComponent* owner);
    ~TPoint3DSeries() override;
    String GetEditorClass() const override { return "TPoint3DSeriesEditor"; }
    static void DeclareProperties(TPropertyTable<TPoint3DSeries>& t);

    // --- properties ---------------------------------------------------------------------------
    TChartHiddenPen* GetBaseLine() const { return FBaseLine.get(); }
    void SetBaseLine(TChartPen* pen) { FBaseLine->Assign(pen); }
    // In Z-axis units.
    double GetDepthSize() const { return FDepthSize; }
    void SetDepthSize(double value) { SetProperty(FDepthSize, value); }
    // The series' own pen.
    TChartPen* GetLinePen() const { return GetPen(); }
    void SetLinePen(TChartPen* pen) { SetPen(pen); }
    TSeriesPointer* GetPointer() const { return FPointer.get(); }
    void SetPointer(TSeriesPointer* pointer) { FPointer->Assign(pointer); }
    TSeriesClickPointer3DEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

    // --- depth --------------------------------------------------------------------------------
    // StartZ .. EndZ around the point's depth, at least one pixel to each side.
    virtual void CalcZPositions(int valueIndex);
    // Half the pixel depth of DepthSize (the same for every point).
    virtual int GetDepthSize(int valueIndex);
    // The pointer's size for a point, before it is drawn or hit (the same for every point here).
    virtual void SizePointer(int /*valueIndex*/) {}
    // The largest Z plus DepthSize.
    double MaxZValue() override;

    // --- chart --------------------------------------------------------------------------------
    // The pointer joins the chart too.
    void SetParentChart(TCustomAxisPanel* chart) override;
    // The pointer leaves it with the series.
    void Removed() override;
    void CalcHorizMargins(int& left, int& right) override;
    void CalcVerticalMargins(int& top, int& bottom) override;

    // --- drawing ------------------------------------------------------------------------------
    // The connecting lines start afresh with every pass.
    void DrawAllValues() override;
    // Pointer, base line, then the line from the point drawn before in the pass; colours of
    // clNone and above skip the point.
    void DrawValue(int valueIndex) override;
    void DrawMark(int valueIndex, const String& text, TSeriesMarkPosition& position) override;
    void DrawLegendShape(int valueIndex, const TRect& rect) override;
    // The inherited hit first, then the first pointer whose box, taken at the point's own
    // depth, strictly holds the position.
    int Clicked(int x, int y) override;
    using TCustom3DSeries::Clicked;

    // --- gallery ------------------------------------------------------------------------------
    // Whether the pointer shapes follow the seven general styles.
    virtual bool SubGalleryStyles() const { return true; }
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    void SetSubGallery(int index) override;
    // Random X, Y and Z in 0 .. 99.
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;
    void PrepareForGallery(bool enabled) override;

private:
    // A pass whose points are each a one-pixel pointer and the line to it, nothing asked of the
    // user per point: the pens are the same at every point, so the canvas is given them once
    // (the trajectories' thousands of courses). What the last point left, to leave the canvas
    // as the point-by-point drawing does.
    struct TCourse {
        // Fixed for the pass: the first index drawn, whether pointers and lines show.
        int First = 0;
        bool Dotted = false;
        bool Lined = false;
        TColor LastColour = clNone;
        bool LastJoined = false;
        bool Drawn = false;
    };
    std::optional<TCourse> FCourse;
    // The pass's points, drawn by the canvas at once when the pass ends; kept between passes.
    std::vector<TCourseStep3D> FCourseSteps;
    // Whether the pass may draw a plain course; the canvas then holds the line pen.
    bool PlainCourse(TCanvas3D* canvas);
    void HoldLinePen(TCanvas3D* canvas);
    void CollectCourse();
    // MiddleZ with StartZ .. EndZ half to each side.
    void PlaceZ(int middle, int half) {
        MiddleZ = middle;
        StartZ = SubSat(middle, half);
        EndZ = AddSat(middle, half);
    }
    void AddCourseStep(int valueIndex, TColor colour, int x, int y);

    std::unique_ptr<TChartHiddenPen> FBaseLine;
    double FDepthSize = 0;
    std::unique_ptr<TSeriesPointer> FPointer;
};
