// Drawing the colour grid: the visible part as one stretched picture of a pixel per cell (or
// cell by cell), then the grid lines and the frame, in the chosen plane in 3-D.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/TeeSurfa/ColorGrid.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {
// The shade of a white cell in the picture.
constexpr TColor WhiteCell = static_cast<TColor>(0xFEFFFF);

// A grid position from a value on the position scale, within lo..hi (NaN gives lo).
int ClampPosition(double d, int lo, int hi) {
    if (!(d >= lo)) return lo;
    if (!(d <= hi)) return hi;
    return int(d);
}
}  // namespace

// The positions of the cells that reach into the axes' visible ranges.
TColorGridSeries::TIndexRect TColorGridSeries::VisibleIndex() {
    TIndexRect r;
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    // A cell of value w spans w - below .. w + above.
    const double below = FCenteredPoints ? 0.5 : 0, above = FCenteredPoints ? 0.5 : 1;
    const double ox = PositionXValue(0), oz = PositionZValue(0);
    r.Left = ClampPosition(std::floor(h->Minimum() - above - ox) + 1, 1, FNumXValues + 1);
    r.Right = ClampPosition(std::ceil(h->Maximum() + below - ox) - 1, 0, FNumXValues);
    r.Top = ClampPosition(std::floor(v->Minimum() - above - oz) + 1, 1, FNumZValues + 1);
    r.Bottom = ClampPosition(std::ceil(v->Maximum() + below - oz) - 1, 0, FNumZValues);
    return r;
}

// Screen rectangle of the cells of the index rectangle (of the whole grid when irregular).
TRect TColorGridSeries::GridRect(const TIndexRect& index) {
    double xl = MinXValue(), xr = MaxXValue(), zl = MinZValue(), zr = MaxZValue();
    if (!GetIrregularGrid()) {
        xl = std::max(CalcMinValue(PositionXValue(index.Left)), xl);
        xr = std::min(CalcMaxValue(PositionXValue(index.Right)), xr);
        zl = std::max(CalcMinValue(PositionZValue(index.Top)), zl);
        zr = std::min(CalcMaxValue(PositionZValue(index.Bottom)), zr);
    }
    const int left = CalcXPosValue(xl), right = CalcXPosValue(xr);
    const int top = CalcYPosValue(zl), bottom = CalcYPosValue(zr);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

int TColorGridSeries::PlanePosition() {
    switch (FDrawPlane3D) {
        case cpX: return AddSat(FDrawPosition, int((int64_t(GetHorizAxis()->StartPixel) + GetHorizAxis()->EndPixel) / 2));
        case cpY: return AddSat(FDrawPosition, int((int64_t(GetVertAxis()->StartPixel) + GetVertAxis()->EndPixel) / 2));
        case cpZ: break;
    }
    return AddSat(FDrawPosition, MiddleZ);
}

void TColorGridSeries::DrawAllValues() {
    if (Count() == 0 || !FParent || !GetHorizAxis() || !GetVertAxis()) return;
    FCanvas = FParent->Canvas();
    FXStepFlag = FZStepFlag = false;
    FXStep = FZStep = -1;
    const TIndexRect index = VisibleIndex();
    const TRect grid = GridRect(index);
    TBlendScope blend;
    if (FTransparency > 0) {
        const int z = MiddleZ;
        const bool orthogonal = FParent->GetView3DOptions()->GetOrthogonal();
        blend.Begin(FCanvas, orthogonal ? FCanvas->CalcRect3D(grid, z) : FCanvas->RectFromRectZ(grid, z), FTransparency);
    }
    if (FCanvas->IsNoBMPGrid() || GetIrregularGrid())
        DrawCells();
    else
        DrawPicture(index, grid);
    if (GetPen()->GetVisible()) DrawGridLines(grid);
    if (FFrame->GetVisible()) DrawFrame(grid);
}

// Row 0 of the picture is the row drawn on top, column 0 the one drawn on the left.
void TColorGridSeries::FillPicture(const TIndexRect& index, bool flipX, bool flipZ) {
    bool transparent = false;
    // A cell's pixel word: holes white, a white cell a shade off so that it stays.
    const auto pixelWord = [&transparent](TColor c) {
        if (c >= clWhite) {
            if (c == clNone) {
                transparent = true;
                c = clWhite;
            } else {
                // Range and palette colours are plain already.
                if (c & 0xFF000000u) c = ColorToRGB(c);
                if (c == clWhite) c = WhiteCell;
            }
        }
        return PixelWord(c);
    };
    TPointColors colors(*this);
    const int w = index.Right - index.Left + 1;
    std::vector<int> points(static_cast<size_t>(w));
    std::vector<TColor> row(static_cast<size_t>(w));
    for (int z = index.Top; z <= index.Bottom; ++z) {
        GridIndexRow(index.Left, z, w, points.data());
        colors.Colors(points.data(), w, row.data());
        // Each row by itself: a picture of one row has no row step to go by.
        uint8_t* pixel = FPicture->ScanLine(flipZ ? index.Bottom - z : z - index.Top);
        for (int k = 0; k < w; ++k, pixel += kPixelBytes) {
            const uint32_t word = pixelWord(row[size_t(flipX ? w - 1 - k : k)]);
            std::memcpy(pixel, &word, kPixelBytes);
        }
    }
    // Switched off first: the picture drops what it knew of its transparent pixels.
    FPicture->SetTransparent(false);
    FPicture->SetTransparent(transparent);
}

void TColorGridSeries::DrawPicture(const TIndexRect& index, const TRect& grid) {
    const int w = index.Right - index.Left + 1, h = index.Bottom - index.Top + 1;
    if (w <= 0 || h <= 0) return;
    FPicture->SetSize(w, h);
    if (GetBrush()->GetStyle() == bsClear) {
        FPicture->SetTransparent(true);
    } else {
        TChartAxis* ha = GetHorizAxis();
        TChartAxis* va = GetVertAxis();
        const bool flipX = ha->CalcXPosValue(0) > ha->CalcXPosValue(1);
        const bool flipZ = va->CalcYPosValue(0) > va->CalcYPosValue(1);
        FillPicture(index, flipX, flipZ);
    }
    TGraphic* picture = FPicture.get();
    std::unique_ptr<TBitmap> smooth;
    if (FSmoothBitmap && w * int64_t(h) > 1) {
        // Smoothed at most at the canvas's size: a grid zoomed far past the picture is stretched
        // from that, not smoothed over the pixels of its whole area.
        const TRect& canvas = FCanvas->Bounds();
        int64_t sw = int64_t(grid.Right) - grid.Left + 1, sh = int64_t(grid.Bottom) - grid.Top + 1;
        if (!canvas.IsEmpty()) {
            sw = std::min<int64_t>(sw, canvas.Width());
            sh = std::min<int64_t>(sh, canvas.Height());
        }
        // Beyond the screen's size no one sees the difference.
        if (sw * sh > 1 && sw <= 16384 && sh <= 16384) {
            smooth = std::make_unique<TBitmap>(int(sw), int(sh));
            SmoothStretch(FPicture.get(), smooth.get(), ssBestPerformance);
            smooth->SetTransparentMode(tmFixed);
            smooth->SetTransparentColor(clWhite);
            smooth->SetTransparent(FPicture->GetTransparent());
            picture = smooth.get();
        }
    }
    if (!FParent->GetView3D() || (FParent->GetView3DOptions()->GetOrthogonal() && FDrawPlane3D == cpZ)) {
        FCanvas->StretchDraw(FCanvas->CalcRect3D(grid, AddSat(MiddleZ, FDrawPosition)), picture);
        return;
    }
    TRect r = grid;
    TChartAxis* depth = FParent->DepthAxis();
    if (FDrawPlane3D == cpX) {
        r.Left = depth->CalcPosValue(MinZValue());
        r.Right = depth->CalcPosValue(MaxZValue());
    } else if (FDrawPlane3D == cpY) {
        r.Top = depth->CalcPosValue(MinZValue());
        r.Bottom = depth->CalcPosValue(MaxZValue());
    }
    FCanvas->StretchDraw(r, picture, PlanePosition(), FDrawPlane3D);
}

void TColorGridSeries::DrawCells() {
    FCanvas->Pen()->SetStyle(psClear);
    FCanvas->Brush()->SetStyle(bsSolid);
    TPointColors colors(*this);
    for (int z = 1; z <= FNumZValues; ++z)
        for (int x = 1; x <= FNumXValues; ++x) {
            const int i = GridIndex(x, z);
            if (i == -1) continue;
            const TColor c = colors(i);
            if (c == clNone) continue;
            FCanvas->Brush()->SetColor(c);
            FCanvas->RectangleWithZ(CellBounds(x, z), MiddleZ);
        }
}

void TColorGridSeries::DrawGridLines(const TRect& grid) {
    FCanvas->AssignVisiblePen(GetPen());
    FCanvas->SetBackMode(cbmTransparent);
    const double half = FCenteredPoints ? 0.5 : 0;
    const bool flat = !FParent->GetView3D() || FDrawPlane3D == cpZ;
    const int plane = PlanePosition();
    TChartAxis* depth = FParent->DepthAxis();
    const int nearZ = depth->CalcPosValue(MinZValue()), farZ = depth->CalcPosValue(MaxZValue());
    // The point a line j goes through: in the first row (column), else on the diagonal.
    auto lineValue = [this, half](int j, bool column, double& v) {
        int i = column ? GridIndex(j, 1) : GridIndex(1, j);
        if (i == -1) i = GridIndex(j, j);
        if (i == -1) i = 0;
        v = (column ? XValues() : ZValues())->Value[size_t(i)] - half;
    };
    // Lines every n cells from the grid's first value on; a line outside the grid is none.
    auto each = [&](double minValue, int num, int every, bool column, auto draw) {
        every = std::max(every, 1);
        for (int64_t k = std::max<int64_t>(RoundNearest64(minValue), 0); k <= (num - 1) / every; ++k) {
            const int64_t j = every * k + 1;
            if (j < 1 || j > num) continue;
            double v;
            lineValue(int(j), column, v);
            draw(v);
        }
    };
    // Straight into pixels (not smoothed, not recorded), a solid thin pen on a plain chart lights
    // the same pixels in any order: the columns go to the device canvas at once, written a row
    // at a time, not each down the whole picture through rows long out of the cache.
    TCanvas* target = FCanvas->ReferenceCanvas();
    const bool rowWise = !FParent->GetView3D() && !FCanvas->AntiAliasing() && target && !target->GetRecorder() &&
                         FCanvas->Pen()->GetStyle() == psSolid && FCanvas->Pen()->GetWidth() <= 1;
    std::vector<int> columns;
    each(XValues()->MinValue(), FNumXValues, FXGridEvery, true, [&](double v) {
        const int x = CalcXPosValue(v);
        // In 2-D the canvas's projection keeps a column upright.
        if (rowWise) columns.push_back(FCanvas->Calculate3DPosition(x, grid.Top, plane).X);
        else if (flat) FCanvas->VertLine3D(x, grid.Top, grid.Bottom, plane);
        else if (FDrawPlane3D == cpX) FCanvas->VertLine3D(plane, grid.Top, grid.Bottom, depth->CalcPosValue(v));
        else FCanvas->ZLine3D(x, plane, nearZ, farZ);
    });
    if (!columns.empty())
        target->VertLines(columns.data(), int(columns.size()), FCanvas->Calculate3DPosition(0, grid.Top, plane).Y,
                          FCanvas->Calculate3DPosition(0, grid.Bottom, plane).Y);
    each(ZValues()->MinValue(), FNumZValues, FZGridEvery, false, [&](double v) {
        const int y = CalcYPosValue(v);
        if (flat) FCanvas->HorizLine3D(grid.Left, grid.Right, y, plane);
        else if (FDrawPlane3D == cpX) FCanvas->ZLine3D(plane, y, nearZ, farZ);
        else FCanvas->HorizLine3D(grid.Left, grid.Right, plane, depth->CalcPosValue(v));
    });
}

void TColorGridSeries::DrawFrame(const TRect& grid) {
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->SetBackMode(cbmTransparent);
    FCanvas->AssignVisiblePen(FFrame.get());
    if (!FParent->GetView3D()) {
        FCanvas->Rectangle(grid);
        return;
    }
    TChartAxis* depth = FParent->DepthAxis();
    const int nearZ = depth->CalcPosValue(MinZValue()), farZ = depth->CalcPosValue(MaxZValue());
    const int plane = PlanePosition();
    switch (FDrawPlane3D) {
        case cpX: FCanvas->RectangleZ(plane, grid.Top, grid.Bottom, nearZ, farZ); break;
        case cpY: FCanvas->RectangleY(grid.Left, plane, grid.Right, nearZ, farZ); break;
        case cpZ: FCanvas->RectangleWithZ(grid, plane); break;
    }
}
