// The order of the cells: rows farther from the viewer first, columns in drawing direction;
// from both ends inwards under a straight perspective view; sorted by depth on request.
#include <utility>
#include <vector>

#include "Sources/TeeSurfa/SurfacePass.h"
#include "Sources/VezUdivo.h"

namespace {
int NormalizedRotation(TCustomAxisPanel* chart) {
    const int r = chart->GetView3DOptions()->GetRotationInteger() % 360;
    return r < 0 ? r + 360 : r;
}
}  // namespace

void TSurfaceSeries::CellsOrientation(TCellLoops& loops) {
    const int w = FWaterFall ? 0 : 1;
    if (BackFaced()) {
        loops.ZStart = 1;
        loops.ZEnd = GetNumZValues() - w + 1;
        loops.ZStep = 1;
    } else {
        loops.ZStart = GetNumZValues();
        loops.ZEnd = w;
        loops.ZStep = -1;
    }
    if (DrawValuesForward()) {
        loops.XStart = 2;
        loops.XEnd = GetNumXValues() + 1;
        loops.XStep = 1;
    } else {
        loops.XStart = GetNumXValues() - 1;
        loops.XEnd = 0;
        loops.XStep = -1;
    }
}

void TSurfaceSeries::DrawCellsInOrder(TSurfacePass& pass) {
    const int r = NormalizedRotation(FParent);
    if (FHideCells && ((r > 150 && r < 210) || r < 30 || r > 330))
        DrawSortedOrder(pass, r);
    else if (UseAlternateOrder(pass, r))
        DrawAlternateOrder(pass);
    else
        DrawGridOrder(pass);
}

bool TSurfaceSeries::UseAlternateOrder(const TSurfacePass& pass, int rotation) const {
    return !pass.FullRotation && FParent->GetView3DOptions()->GetPerspective() > 0 && (rotation == 0 || rotation == 180);
}

void TSurfaceSeries::DrawGridOrder(TSurfacePass& pass) {
    // A copy the cells drawn cannot reach, so the walk keeps it in registers.
    const TCellLoops l = pass.Loops;
    for (int x = l.XStart; l.XRunning(x); x += l.XStep)
        for (int z = l.ZStart; l.ZRunning(z); z += l.ZStep) DrawCell(pass, x, z);
}

// Perspective at 0 or 180 degrees looks into the middle: both outer columns lie behind it.
void TSurfaceSeries::DrawAlternateOrder(TSurfacePass& pass) {
    if (GetNumXValues() < 2) return;
    const TCellLoops l = pass.Loops;
    int a = l.XStart, b = l.XEnd, c = a;
    bool fromEnd = true;
    do {
        for (int z = l.ZStart; l.ZRunning(z); z += l.ZStep) DrawCell(pass, c, z);
        if (fromEnd) {
            b -= l.XStep;
            c = b;
        } else {
            a += l.XStep;
            c = a;
        }
        fromEnd = !fromEnd;
    } while (a != b);
}

void TSurfaceSeries::DrawSortedOrder(TSurfacePass& pass, int rotation) {
    struct Cell {
        int X, Z;
        double Depth;  // Z value of the base corner
    };
    std::vector<Cell> cells;
    const double* zv = ZValues()->Value.data();
    const TCellLoops l = pass.Loops;
    // Cells with a missing corner are left out before sorting: comparing equal to every
    // cell, they would let far cells end up after near ones.
    TCellCorners corners;
    for (int x = l.XStart; l.XRunning(x); x += l.XStep)
        for (int z = l.ZStart; l.ZRunning(z); z += l.ZStep)
            if (ExistFourGridIndex(x, z, pass.CellXStep, pass.CellZStep, corners)) cells.push_back({x, z, zv[corners[0]]});
    // Far cells first: the largest Z first unless the view or the depth axis turns it round.
    // A NaN depth compares equal to anything.
    const bool behind = rotation > 150 && rotation < 210;
    const int largestFirst = behind == FParent->DepthAxis()->GetInverted() ? 1 : -1;
    TeeSort(
        0, int(cells.size()) - 1,
        [&](int a, int b) {
            const double p = cells[size_t(a)].Depth, q = cells[size_t(b)].Depth;
            return p < q ? largestFirst : p > q ? -largestFirst : 0;
        },
        [&](int a, int b) { std::swap(cells[size_t(a)], cells[size_t(b)]); });
    for (const Cell& c : cells) DrawCell(pass, c.X, c.Z);
}
