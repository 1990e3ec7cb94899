// TTeeCanvas3D's 2-D operations on the platform canvas.
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"

TColor TTeeCanvas3D::GetBackColor() { return FCanvas->GetBkColor(); }

TCanvasBackMode TTeeCanvas3D::GetBackMode() {
    // Every mode other than OPAQUE is reported as transparent.
    return FCanvas->GetBkMode() == OPAQUE ? cbmOpaque : cbmTransparent;
}

TColor TTeeCanvas3D::GetPixel(int x, int y) { return FCanvas->GetPixel(x, y); }

int TTeeCanvas3D::GetTextAlign() { return FCanvas->GetTextAlign(); }

void TTeeCanvas3D::SetBackColor(TColor colour) { FCanvas->SetBkColor(colour); }

// The cast passes the enumerator's number straight on, so the values of TCanvasBackMode must match
// the platform's background modes.
void TTeeCanvas3D::SetBackMode(TCanvasBackMode mode) { FCanvas->SetBkMode(static_cast<int>(mode)); }

void TTeeCanvas3D::SetPixel(int x, int y, TColor colour) { FCanvas->SetPixel(x, y, colour); }

void TTeeCanvas3D::SetTextAlign(int align) { FCanvas->SetTextAlign(align); }

void TTeeCanvas3D::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    FCanvas->Arc(left, top, right, bottom, x3, y3, x4, y4);
}

void TTeeCanvas3D::Draw(int x, int y, TGraphic* graphic) {
    // A null or empty graphic draws nothing.
    if (graphic && !graphic->Empty()) FCanvas->Draw(x, y, graphic);
}

void TTeeCanvas3D::Ellipse(int left, int top, int right, int bottom) { FCanvas->Ellipse(left, top, right, bottom); }

void TTeeCanvas3D::FillRect(const TRect& rect) { FCanvas->FillRect(rect); }

void TTeeCanvas3D::LineTo(int x, int y) { FCanvas->LineTo(x, y); }

// Takes a count, unlike Polyline and Polygon below, which take the last index. The line starts at
// the current position and leaves it at the last point.
void TTeeCanvas3D::LinesTo(const TPoint* points, int count) { FCanvas->PolylineTo(points, count); }

void TTeeCanvas3D::MoveTo(int x, int y) { FCanvas->MoveTo(x, y); }

void TTeeCanvas3D::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    FCanvas->Pie(left, top, right, bottom, x3, y3, x4, y4);
}

void TTeeCanvas3D::Rectangle(int left, int top, int right, int bottom) {
    FCanvas->Rectangle(left, top, right, bottom);
}

void TTeeCanvas3D::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    FCanvas->RoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
}

void TTeeCanvas3D::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (graphic) FCanvas->StretchDraw(rect, graphic);
}

// high is the index of the last point: 3 draws four points, and -1 stands for an empty array and
// draws nothing.
void TTeeCanvas3D::Polyline(const TPoint* points, int high) {
    if (high >= 0) FCanvas->Polyline(points, high + 1);
}

void TTeeCanvas3D::Polygon(const TPoint* points, int high) {
    if (high >= 0) FCanvas->Polygon(points, high + 1);
}

// Draws all of FFourPoints, indices 0 to 3, so the corners must have been stored there beforehand.
void TTeeCanvas3D::PolygonFour() { Polygon(FFourPoints, 3); }

void TTeeCanvas3D::PolygonsFour(const TPoint* points, const TColor* colours, int count) {
    FCanvas->PolygonsFour(points, colours, count);
}

// Reads whatever is on the canvas at the projected position, which may have been drawn there at
// another depth.
TColor TTeeCanvas3D::GetPixel3D(int x, int y, int z) {
    const TPoint p = Calculate3DPosition(x, y, z);
    return GetPixel(p.X, p.Y);
}

// Projects all steps first and hands them to the platform canvas in one call instead of drawing
// dot by dot.
void TTeeCanvas3D::DottedCourse3D(const TCourseStep3D* steps, int count, bool flatDots) {
    // A one-pixel dot under a wider pen is drawn as a line: one by one, as SetPixel3D does.
    if (typeid(*this) != typeid(TTeeCanvas3D) || FPen->GetWidth() != 1) {
        TCanvas3D::DottedCourse3D(steps, count, flatDots);
        return;
    }
    // The buffer keeps its memory between calls, so repeated courses need not allocate again, and
    // each thread has its own.
    thread_local std::vector<TDottedPoint> points;
    points.resize(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const TCourseStep3D& s = steps[i];
        TDottedPoint& p = points[size_t(i)];
        p.Dot = {s.Dot.X, s.Dot.Y};
        p.Line = {s.Line.X, s.Line.Y};
        // With flatDots only the line end is projected, in place, at its own depth. The dot is
        // taken as a finished screen position: (40, 25) goes on as (40, 25). Otherwise both are
        // projected, each at its own depth.
        if (flatDots) FProjection.Project(p.Line.X, p.Line.Y, s.Line.Z);
        else FProjection.ProjectAtTwoDepths(p.Dot, p.Line, s.Dot.Z, s.Line.Z);
        p.Colour = s.Colour;
        p.Joined = s.Joined;
    }
    // The platform canvas gets both positions, the colour and the joined flag of each step, in the
    // order of steps.
    FCanvas->DottedLines(points.data(), count);
}

void TTeeCanvas3D::SetPixel3D(int x, int y, int z, TColor colour) {
    const TPoint p = Calculate3DPosition(x, y, z);
    // Only a pen of width 1 sets a single pixel in the given colour. With another width, a line
    // that ends where it starts leaves a dot whose size and colour come from the pen, and the
    // current position moves there.
    if (FPen->GetWidth() == 1) {
        SetPixel(p.X, p.Y, colour);
    } else {
        MoveTo(p.X, p.Y);
        LineTo(p.X, p.Y);
    }
}
