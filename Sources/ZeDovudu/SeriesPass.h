#pragma once
// What one drawing pass of a series works with: the plot rectangle it draws and clips in, the
// maps of its two axes and the canvas's projection. The panel makes one for each series it
// draws, and a hit test makes one the same way. A series may narrow the rectangle of its own
// pass (one pie of several takes a cell) or draw a part of itself through a moved copy (a
// shadow); the axes and the chart's rectangle stay as the layout made them.

#include "Sources/VezUdivo.h"
#include "Sources/ZeDovudu/AxisPixelMap.h"
#include "platform/graphics/Types.h"

struct TSeriesPass {
    TRect PlotRect{};
    // The horizontal axis's X map and the vertical axis's Y map (a map of nothing puts every
    // value at 0, as a series without the axis does).
    TAxisPixelMap X, Y;
    // Chart space to the screen, as the canvas placed this paint (a shadow's moved maps keep it).
    TProjection3D Projection;
    // How far the maps' pixels lie from the axes' own.
    int ShiftX = 0, ShiftY = 0;
    // The point drawn last in this pass, where a series joins its points by lines.
    struct TJoin {
        bool Set = false;
        int X = 0, Y = 0, Z = 0;
    } Previous;

    TSeriesPass Shifted(int dx, int dy) const {
        TSeriesPass p = *this;
        p.X = X.Shifted(dx);
        p.Y = Y.Shifted(dy);
        p.ShiftX = AddSat(ShiftX, dx);
        p.ShiftY = AddSat(ShiftY, dy);
        return p;
    }
};
