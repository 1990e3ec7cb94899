#pragma once
// Series drawn inside a circle or ellipse rather than against axes: the circle's rectangle in
// the chart (room for marks, kept round on screen when asked, borrowed from a sibling), angles
// to points and back, and the chart's 3-D view replaced by the series' own while it is there.

#include <memory>
#include <numbers>

#include "Sources/ZeDovudu.h"

// The shadow under the circle: grey, three pixels.
class TCircledShadow : public TTeeShadow {
    WT_CLASS(TCircledShadow, TTeeShadow)
public:
    explicit TCircledShadow(TNotifyEvent onChange = {}) : TTeeShadow(std::move(onChange)) { InitValues(0xA0A0A0, 3); }
    static void DeclareProperties(TPropertyTable<TCircledShadow>&) {}
};

// The circle's fill: white at the centre, radial.
class TCircledGradient : public TTeeGradient {
    WT_CLASS(TCircledGradient, TTeeGradient)
public:
    explicit TCircledGradient(TNotifyEvent onChange = {}) : TTeeGradient(std::move(onChange)) {}
    static void DeclareProperties(TPropertyTable<TCircledGradient>& t) { t.Publish("Direction", gdRadial); }

private:
    TPropertyDefaults<TCircledGradient> FDefaults{this};
};

class TCircledSeries : public TChartSeries {
    WT_CLASS(TCircledSeries, TChartSeries)
public:
    explicit TCircledSeries(TComponent* owner);
    ~TCircledSeries() override;
    static void DeclareProperties(TPropertyTable<TCircledSeries>& t);

    // --- properties ---------------------------------------------------------------------------
    bool GetCircled() const { return FCircled; }
    // Spread to every circled series of the chart whose class this one is an instance of
    // (their custom radii cleared unless they are loading).
    void SetCircled(bool value);
    int GetCustomXRadius() const { return FCustomXRadius; }
    void SetCustomXRadius(int value);
    int GetCustomYRadius() const { return FCustomYRadius; }
    void SetCustomYRadius(int value);
    TCircledShadow* GetShadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* v) { FShadow->Assign(v); }
    int GetRotationAngle() const { return FRotationAngle; }
    // Stored modulo 360, keeping the sign.
    void SetRotationAngle(int degrees);
    void Rotate(int degrees) { SetRotationAngle(FRotationAngle + degrees % 360); }
    TColor GetCircleBackColor() const { return FCircleBackColor; }
    void SetCircleBackColor(TColor v) { SetColorProperty(FCircleBackColor, v); }
    TCircledGradient* GetCircleGradient() const { return FGradient.get(); }
    void SetCircleGradient(TTeeGradient* v) { FGradient->Assign(v); }

    // --- geometry -------------------------------------------------------------------------------
    // Angles in radians, counter-clockwise from the right, turned by the rotation.
    void AngleToPos(double angle, double xRadius, double yRadius, int& x, int& y) const;
    // In 0 .. 2 pi, the rotation taken off.
    double PointToAngle(int x, int y) const;
    // The vertical axis' value at the point's distance from the centre.
    double PointToRadius(int x, int y) const;
    double Rotation() const { return FRotationAngle * std::numbers::pi / 180; }
    // Even sizes of at least 4, and the centre.
    void AdjustCircleRect();
    // The radii (the custom ones when set) and the rectangle around the centre.
    void CalcRadius();
    // The colour under patterned slices: the own, else white on paper, the back wall's when
    // it is filled, the chart's.
    TColor CalcCircleBackColor() const;
    bool HasBackColor() const { return FCircleBackColor != clDefault && FCircleBackColor != clNone; }
    virtual void DrawCircleGradient();
    // The chart's own 3-D view while this series has replaced it; none otherwise.
    TView3DOptions* SavedView3D() const { return FSaved3D.get(); }

    TRect CircleRect{};
    int CircleWidth = 0, CircleHeight = 0, CircleXCenter = 0, CircleYCenter = 0;
    int XRadius = 0, YRadius = 0;
    bool ReserveMarksSpace = true;

    // --- overrides ------------------------------------------------------------------------------
    void SetActive(bool value) override;
    void Added() override;
    void Removed() override;
    void DoBeforeDrawValues() override;
    bool IsPointInChartRect(int) override { return true; }
    void PrepareLegendCanvas(int valueIndex, TColor& backColor, TBrushStyle& brushStyle) override;
    bool AssociatedToAxis(TChartAxis*) const override { return true; }
    bool UseAxis() const override { return false; }

protected:
    // Without marks of its own: the circle of the first sibling that has them.
    virtual void CheckOtherSeriesMarks();
    // The series' own view, applied to the chart's options when it replaces them.
    virtual void InitCustom3DOptions() {}
    // enable: give the chart its own view back when the series is inactive or going;
    // otherwise replace it (once).
    void SetParentProperties(bool enable);
    // The chart's own view back, whatever the series' state, unless another circled series of
    // the chart is still shown: that one then keeps it.
    void RestoreParentProperties();
    // The other circled series of the chart that keeps the chart's own view, if any.
    TCircledSeries* OtherViewHolder() const;

private:
    void ReserveMarksRoom();
    void AdjustScreenRatio();
    // The same-class series of the chart, this one included.
    template <class F> void ForEachSameClass(F f);

    bool FCircled;
    int FCustomXRadius;
    int FCustomYRadius;
    std::unique_ptr<TCircledShadow> FShadow;
    int FRotationAngle;
    TColor FCircleBackColor;
    std::unique_ptr<TCircledGradient> FGradient;
    std::unique_ptr<TView3DOptions> FSaved3D;
    TPropertyDefaults<TCircledSeries> FDefaults{this};
};
