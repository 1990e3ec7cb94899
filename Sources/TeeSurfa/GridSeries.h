#pragma once
// Points on an X-Z grid with one height each: the grid size, the index from grid position to
// point (rebuilt before every paint), the four corners of a cell, and points generated from a
// height function.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Sources/TeeSurfa/PaletteSeries.h"

using TChartSurfaceGetY = std::function<double(TChartSeries* sender, int x, int z)>;

// Value indices of a cell's four corners: base (x, z), (x + stepX, z), (x + stepX, z + stepZ),
// (x, z + stepZ).
using TCellCorners = std::array<int, 4>;

class TCustom3DGridSeries : public TCustom3DPaletteSeries {
    WT_CLASS(TCustom3DGridSeries, TCustom3DPaletteSeries)
public:
    explicit TCustom3DGridSeries(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TCustom3DGridSeries>& t);

    // --- grid size ----------------------------------------------------------------------------
    int GetNumXValues() const { return FNumXValues; }
    // A new size empties the series, then regenerates it when it can (negative counts as 0).
    void SetNumXValues(int value);
    int GetNumZValues() const { return FNumZValues; }
    void SetNumZValues(int value);
    bool GetIrregularGrid() const { return FIrregularGrid; }
    void SetIrregularGrid(bool v) { SetProperty(FIrregularGrid, v); }
    TChartSurfaceGetY OnGetYValue;

    // --- generated points ---------------------------------------------------------------------
    void ReCreateValues() { CreateValues(FNumXValues, FNumZValues); }
    // numX x numZ points, X fastest, heights from GetXZValue; nothing unless CanCreateValues.
    virtual void CreateValues(int numX, int numZ);
    virtual double GetXZValue(int x, int z);
    bool CanCreateValues() const;
    int NumSampleValues() override { return FNumXValues; }
    void AddSampleValues(int numValues, bool onlyMandatory = false) override;

    // --- grid index ---------------------------------------------------------------------------
    // (NumX + 1) x (NumZ + 1) entries of -1 (none when the grid has more positions than a
    // grid may have).
    void InitGridIndex(int numX, int numZ);
    void FillGridIndex() { FillGridIndex(0); }
    // Indexes the points from startIndex on; the grid sizes become what the fill found.
    // Exception "Grid of %d x %d positions is too large" when the grid has more positions than
    // a grid may have (20000 x 20000), or memory runs out for its index.
    void FillGridIndex(int startIndex);
    // The point at a grid position, -1 when none (also outside the index).
    int GridIndex(int x, int z) const {
        if (unsigned(x) >= unsigned(FIndexX) || unsigned(z) >= unsigned(FIndexZ)) return -1;
        if (FTilesZ == 0) return FGridIndex[size_t(x) * FIndexZ + z];
        const int tile = FTiles[size_t(x >> TileBits) * FTilesZ + size_t(z >> TileBits)];
        return tile < 0 ? -1 : FGridIndex[(size_t(tile) << (2 * TileBits)) + size_t(((x & TileMask) << TileBits) | (z & TileMask))];
    }
    // The points at (x .. x + count - 1, z) into out, as GridIndex gives them.
    void GridIndexRow(int x, int z, int count, int* out) const;
    void SetGridIndex(int x, int z, int valueIndex);
    int GridIndexColumns() const { return FIndexX; }
    int GridIndexRows() const { return FIndexZ; }
    // Where the last fill placed a point's values (the point need not be the one indexed there).
    bool GridPositionOf(int valueIndex, int& x, int& z) const;
    // Exchanges the points and the grid index with other: a helper that draws this series'
    // points borrows them for a paint instead of copying them, and gives them back at the
    // same call. Other's value statistics are recalculated; this series keeps its own, as
    // current as they were.
    void SwapPoints(TCustom3DGridSeries& other);
    // Looks up the four corners of the cell at (x, z) into corners; false at the first missing.
    bool ExistFourGridIndex(int x, int z, int stepX, int stepZ, TCellCorners& corners) const {
        // A whole cell inside a flat index: its four entries read straight, as a paint reads every cell.
        if (FTilesZ == 0 && unsigned(x) < unsigned(FIndexX) && unsigned(x + stepX) < unsigned(FIndexX) &&
            unsigned(z) < unsigned(FIndexZ) && unsigned(z + stepZ) < unsigned(FIndexZ)) {
            const int* here = FGridIndex.data() + size_t(x) * size_t(FIndexZ) + size_t(z);
            const int* across = FGridIndex.data() + size_t(x + stepX) * size_t(FIndexZ) + size_t(z);
            return (corners[0] = here[0]) != -1 && (corners[1] = across[0]) != -1 && (corners[2] = across[stepZ]) != -1 &&
                   (corners[3] = here[stepZ]) != -1;
        }
        return (corners[0] = GridIndex(x, z)) != -1 && (corners[1] = GridIndex(x + stepX, z)) != -1 &&
               (corners[2] = GridIndex(x + stepX, z + stepZ)) != -1 && (corners[3] = GridIndex(x, z + stepZ)) != -1;
    }
    // A hash of every point's X, Y and Z and of how they are placed on the grid: what is traced
    // from them holds while it does.
    uint64_t ValuesKey() const;
    // One step of that hash, mixed so that every bit of the word reaches every bit of the key:
    // round numbers differ only in their doubles' high bits, and a multiply alone carries upwards.
    static uint64_t HashKey(uint64_t key, uint64_t word) {
        uint64_t x = key ^ word;
        x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdull;
        x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ull;
        return x ^ (x >> 33);
    }
    // The height at a grid position; Exception "No value found at XZ: %d %d" when empty.
    double GetValue(int x, int z) const;
    // Sets the height of the point there, or adds one and indexes it.
    void SetValue(int x, int z, double value);

    // --- series overrides ---------------------------------------------------------------------
    void Clear() override;
    void AddValues(TChartSeries* source) override;
    void DoBeforeDrawChart() override;
    bool IsValidSeriesSource(TChartSeries* series) override;

    int XOffset = 0;
    int ZOffset = 0;

protected:
    // The positions a fill asked for, and whether the index could hold them (else it is empty).
    struct TGridFill {
        int64_t NumX, NumZ;
        bool Fits;
    };
    // FillGridIndex without the exception: a paint shows a grid too large to index as empty.
    TGridFill FillIndex(int startIndex);
    TGridFill RegularFill(int startIndex);
    TGridFill IrregularFill(int startIndex);
    bool FSampling = false;
    int FNumXValues;
    int FNumZValues;

private:
    // Sizes the index for numX x numZ positions and about points points; false when the grid
    // has more positions than a grid may have.
    bool SizeIndex(int64_t numX, int64_t numZ, int64_t points);
    // SizeIndex for the series' points; false also when memory runs out for the index.
    bool SizeForPoints(int64_t numX, int64_t numZ);
    int& Slot(int x, int z);

    bool FIrregularGrid;
    // A grid whose points fill a good part of it has a flat index, column-major: position
    // (x, z) at x * FIndexZ + z. A sparse one is cut into tiles of TileSide x TileSide
    // positions, and only the tiles that hold a point have entries, so its memory follows its
    // points: FTiles holds each tile's number in FGridIndex (column-major, FTilesZ per
    // column), or -1.
    static constexpr int TileBits = 4, TileSide = 1 << TileBits, TileMask = TileSide - 1;
    std::vector<int> FGridIndex;
    std::vector<int> FTiles;
    int FTilesZ = 0;
    int FIndexX = 0;
    int FIndexZ = 0;
    // What the last fill mapped positions from: the origins of the regular fill, the distinct
    // values of the irregular one.
    int64_t FOriginX = 0, FOriginZ = 0;
    std::vector<double> FDistinctX, FDistinctZ;
    TPropertyDefaults<TCustom3DGridSeries> FDefaults{this};
};
