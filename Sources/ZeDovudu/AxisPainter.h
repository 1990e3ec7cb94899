#pragma once
// Paints one axis: title, labels, ticks, grids and line. It draws with the scale and the
// value-to-pixel map the axis hands it and the place the layout gave the axis; it reads the
// axis's properties and moves no range but one: logarithmic labels over a minimum of zero or
// less raise the axis's own, through the axis. What a drawing leaves behind (the tick
// positions and the wall size) stays with the axis, where a later grid pass and the tools
// find it.

#include <vector>

#include "Sources/ZeDovudu/Axis.h"

class TAxisPainter {
public:
    TAxisPainter(TChartAxis& axis, TCanvas3D* canvas, const TAxisScale& scale, const TAxisPixelMap& map);
    // Labels (which record the ticks), then line, ticks and grids at the recorded positions.
    void Draw(bool calcPosAxis);
    void DrawTitle(int x, int y);
    void DrawAxisLabel(int x, int y, int angle, const String& st, TTeeCustomShape* format, int z, bool exponent);
    void DrawGrids(int numTicks);
    void DrawGridLine(int pos);
    void DrawLineSegment(int start, int end);

private:
    // Label sources; each records its ticks.
    void DrawLabels();
    void DrawValueLabels();
    void DrawLogLabels();
    bool DrawEventLabels();
    void DrawSeriesLabels(TAxisLabelStyle style);
    void DrawCustomItems();
    void DrawDepthLabels();
    void PlaceValueLabel(double value);
    bool Reaches(int pos) const;
    void DrawLabelAt(int pos, const String& text, TTeeCustomShape* format);
    void DrawExponentLine(int x, int y, int z, const String& line);
    // Line, ticks and grids.
    void DrawTick(int pos, int outward, int64_t length, bool is3D);
    void DrawMinor(bool grid);
    void AddTick(int pos) { FTicks.push_back(pos); }
    int WallSize(TChartAxis* axis) const;
    int Pos(double value) const { return FMap(value); }

    TChartAxis& FAxis;
    TCustomAxisPanel* FChart;
    TCanvas3D* FCanvas;
    TAxisScale FScale;
    TAxisPixelMap FMap;
    std::vector<int>& FTicks;
    // this drawing
    bool FAlternate = false;
    double FIncrement = 0;
    TDateTimeStep FStep = dtNone;
};
