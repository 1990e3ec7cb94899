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
// Whether box (device pixels, right and bottom edges outside it) lies inside the surface and the
// clip (may be null): a polygon whose points' box (grown by one to the right and down) it holds
// needs no clipping.
bool SolidBoxInside(const TSurface& s, const TRegion* clip, const TRect& box);
// A polygon of four device points held by SolidBoxInside: PaintSolidPolygon's pixels, without
// looking at the clip. False, drawing nothing, for one that needs the general road.
bool PaintSolidQuadInside(const TSurface& s, const TPoint* pts, const TSolidPolygonStyle& style);
