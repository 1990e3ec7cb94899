// The order of the cells: rows farther from the viewer first, columns in drawing direction;
// from both ends inwards under a straight perspective view; sorted by depth on request.
#include <utility>
#include <vector>

#include "Sources/TeeSurfa/SurfaceSeries.h"

namespace {
// Loops stop at end, and also when a short grid puts start beyond it.
inline bool Running(int v, int end, int step) { return step > 0 ? v < end : v > end; }

int NormalizedRotation(TCustomAxisPanel* chart) {
    const int r = chart->GetView3DOptions()->GetRotationInteger() % 360;
    return r < 0 ? r + 360 : r;
}
}  // namespace

void TSurfaceSeries::CellsOrientation(TCellLoops& loops) {
    const int w = FWaterFall ? 0 : 1;
    if (BackFaced()) {
        CellZStep = 1;
        loops.ZStart = 1;
        loops.ZEnd = GetNumZValues() - w + 1;
        loops.ZStep = 1;
    } else {
        CellZStep = -1;
        loops.ZStart = GetNumZValues();
        loops.ZEnd = w;
        loops.ZStep = -1;
    }
    if (DrawValuesForward()) {
        CellXStep = -1;
        loops.XStart = 2;
        loops.XEnd = GetNumXValues() + 1;
        loops.XStep = 1;
    } else {
        CellXStep = 1;
        loops.XStart = GetNumXValues() - 1;
        loops.XEnd = 0;
        loops.XStep = -1;
    }
}

void TSurfaceSeries::DrawCellsInOrder() {
    TCellLoops loops;
    CellsOrientation(loops);
    const int r = NormalizedRotation(FParent);
    if (FHideCells && ((r > 150 && r < 210) || r < 30 || r > 330))
        DrawSortedOrder(loops, r);
    else if (UseAlternateOrder(r))
        DrawAlternateOrder(loops);
    else
        DrawGridOrder(loops);
}

bool TSurfaceSeries::UseAlternateOrder(int rotation) const {
    return !FFullRotation && FParent->GetView3DOptions()->GetPerspective() > 0 && (rotation == 0 || rotation == 180);
}

void TSurfaceSeries::DrawGridOrder(const TCellLoops& l) {
    for (int x = l.XStart; Running(x, l.XEnd, l.XStep); x += l.XStep)
        for (int z = l.ZStart; Running(z, l.ZEnd, l.ZStep); z += l.ZStep) DrawCell(x, z);
}

// Perspective at 0 or 180 degrees looks into the middle: both outer columns lie behind it.
void TSurfaceSeries::DrawAlternateOrder(const TCellLoops& l) {
    if (GetNumXValues() < 2) return;
    int a = l.XStart, b = l.XEnd, c = a;
    bool fromEnd = true;
    do {
        for (int z = l.ZStart; Running(z, l.ZEnd, l.ZStep); z += l.ZStep) DrawCell(c, z);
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

namespace {
struct SortedCell {
    int X, Z;
    double Key;  // Z value of the base corner
};

// The cell quicksort. Equal keys keep no particular order, and a NaN depth compares equal to
// anything, which a library sort may not be given.
class CellSorter {
public:
    CellSorter(std::vector<SortedCell>& cells, bool descending) : FCells(cells), FDescending(descending) {}
    void Sort() {
        if (FCells.size() > 1) Sort(0, static_cast<int>(FCells.size()) - 1);
    }

private:
    int Compare(int a, int b) const {
        const SortedCell& p = FCells[size_t(a)];
        const SortedCell& q = FCells[size_t(b)];
        int result = p.Key < q.Key ? 1 : p.Key > q.Key ? -1 : 0;
        return FDescending ? result : -result;
    }
    // Recursion order kept (left part before right part) on a heap stack: no deep recursion.
    void Sort(int first, int last) {
        std::vector<std::pair<int, int>> parts{{first, last}};
        while (!parts.empty()) {
            const auto [left, right] = parts.back();
            parts.pop_back();
            int i = left, j = right, m = (left + right) / 2;
            do {
                while (Compare(i, m) < 0) ++i;
                while (Compare(m, j) < 0) --j;
                if (i < j) {
                    std::swap(FCells[size_t(i)], FCells[size_t(j)]);
                    if (m == i)
                        m = j;
                    else if (m == j)
                        m = i;
                }
                if (i <= j) {
                    ++i;
                    --j;
                }
            } while (j > i);
            if (i < right) parts.push_back({i, right});
            if (j > left) parts.push_back({left, j});
        }
    }
    std::vector<SortedCell>& FCells;
    bool FDescending;
};
}  // namespace

void TSurfaceSeries::DrawSortedOrder(const TCellLoops& l, int rotation) {
    std::vector<SortedCell> cells;
    const double* zv = ZValues()->Value.data();
    // Cells with a missing corner are left out before sorting: comparing equal to every
    // cell, they would let far cells end up after near ones.
    for (int x = l.XStart; Running(x, l.XEnd, l.XStep); x += l.XStep)
        for (int z = l.ZStart; Running(z, l.ZEnd, l.ZStep); z += l.ZStep)
            if (ExistFourGridIndex(x, z)) cells.push_back({x, z, zv[CellCorners[0]]});
    const bool behind = rotation > 150 && rotation < 210;
    CellSorter(cells, !(behind != FParent->DepthAxis()->GetInverted())).Sort();
    for (const SortedCell& c : cells) DrawCell(c.X, c.Z);
}
