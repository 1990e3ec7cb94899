#pragma once
// A polygon in one solid colour under a thin solid outline in another, both copied onto the
// surface (no raster operation): the surface series draws thousands of them per frame.

#include "platform/graphics/CanvasInternal.h"

struct TSolidPolygonStyle {
    bool Fill = false;
    uint32_t FillColor = 0;  // $00BBGGRR
    bool Outline = false;
    uint32_t OutlineColor = 0;
    int FillMode = 0;  // ALTERNATE or WINDING
};

// The device points' polygon on rows y0..y1-1 of the surface under clip (may be null): the
// pixels of the general path, the outline's over the fill's.
void PaintSolidPolygon(const TSurface& s, const TRegion* clip, const TPoint* pts, int n, const TSolidPolygonStyle& style,
                       int y0, int y1);
