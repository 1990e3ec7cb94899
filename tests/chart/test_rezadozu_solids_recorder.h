#pragma once
// A canvas that records the shapes the 3-D primitives hand to the 2-D layer, with the fill
// and pen in force, and still draws them into its bitmap.

#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"

namespace solids_test {

enum class Shape { Polygon, Polyline, Ellipse, Pixel, MoveTo, LineTo };

struct Drawn {
    Shape shape = Shape::Polygon;
    std::vector<TPoint> points;
    TColor brush = clNone;  // brush colour (pixel colour for Pixel)
    TBrushStyle brushStyle = bsSolid;
    TPenStyle penStyle = psSolid;
};

class RecordingCanvas : public TTeeCanvas3D {
public:
    using TTeeCanvas3D::LineTo;
    using TTeeCanvas3D::MoveTo;
    using TTeeCanvas3D::Polygon;
    using TTeeCanvas3D::Polyline;
    using TTeeCanvas3D::Ellipse;

    std::vector<Drawn> Log;
    int PolygonFours = 0;

    void Polygon(const TPoint* p, int high) override {
        Add(Shape::Polygon, p, high);
        TTeeCanvas3D::Polygon(p, high);
    }
    void Polyline(const TPoint* p, int high) override {
        Add(Shape::Polyline, p, high);
        TTeeCanvas3D::Polyline(p, high);
    }
    void Ellipse(int l, int t, int r, int b) override {
        const TPoint p[2] = {{l, t}, {r, b}};
        Add(Shape::Ellipse, p, 1);
        TTeeCanvas3D::Ellipse(l, t, r, b);
    }
    void SetPixel(int x, int y, TColor c) override {
        const TPoint p{x, y};
        Add(Shape::Pixel, &p, 0);
        Log.back().brush = c;
        TTeeCanvas3D::SetPixel(x, y, c);
    }
    void MoveTo(int x, int y) override {
        const TPoint p{x, y};
        Add(Shape::MoveTo, &p, 0);
        TTeeCanvas3D::MoveTo(x, y);
    }
    // Each point of a run logged as its own LineTo.
    void LinesTo(const TPoint* points, int count) override { TCanvas3D::LinesTo(points, count); }
    void PolygonsFour(const TPoint* p, const TColor* colours, int count) override {
        TCanvas3D::PolygonsFour(p, colours, count);
    }
    void LineTo(int x, int y) override {
        const TPoint p{x, y};
        Add(Shape::LineTo, &p, 0);
        TTeeCanvas3D::LineTo(x, y);
    }
    void PolygonFour() override {
        ++PolygonFours;
        TTeeCanvas3D::PolygonFour();
    }

    std::vector<Drawn> Polygons() const {
        std::vector<Drawn> r;
        for (const Drawn& d : Log)
            if (d.shape == Shape::Polygon) r.push_back(d);
        return r;
    }

private:
    void Add(Shape s, const TPoint* p, int high) {
        Drawn d;
        d.shape = s;
        d.points.assign(p, p + high + 1);
        d.brushStyle = Brush()->GetStyle();
        d.brush = d.brushStyle == bsSolid ? Brush()->GetColor() : GetBackColor();
        d.penStyle = Pen()->GetStyle();
        Log.push_back(d);
    }
};

// A 200 x 200 chart of depth 100 on a white bitmap: flat, in the default orthogonal view
// (a point moves by (+z, -z) on screen), or rotated.
struct Scene {
    static constexpr int kSize = 200, kDepth = 100;
    TBitmap Bmp{kSize, kSize};
    TView3DOptions View;
    RecordingCanvas Canvas;

    explicit Scene(bool is3D = true, bool orthogonal = true, int rotation = 345, int elevation = 345,
                   int perspective = 0) {
        View.SetOrthogonal(orthogonal);
        View.SetRotation(rotation);
        View.SetElevation(elevation);
        View.SetPerspective(perspective);
        const TRect r{0, 0, kSize, kSize};
        Canvas.SetUseBuffer(false);  // draw straight into the bitmap under test
        Canvas.InitWindow(Bmp.Canvas(), &View, clWhite, is3D, r);
        Canvas.Projection(kDepth, r, r);
        Canvas.ResetState();
    }
    TColor At(int x, int y) const { return Bmp.PixelColor(x, y); }
    TPoint P(int x, int y, int z) { return Canvas.Calculate3DPosition(x, y, z); }
};

}  // namespace solids_test
