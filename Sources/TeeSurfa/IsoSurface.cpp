// The iso-surface series: a cell's boundary walked from its lowest corner with the level
// crossings on its edges, each band the part of that boundary between two levels; banded
// side walls.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#include "Sources/ReZadozu.h"
#include "Sources/TeeSurfa/IsoSurface.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

TIsoSurfaceSeries::TIsoSurfaceSeries(TComponent* owner) : TSurfaceSeries(owner) {
    FBandPen.reset(CreateChartPen());
    FSides = std::make_unique<TSurfaceSides>(this);
    // The cell outline is off for this series: a visible one is what a stream carries.
    GetPen()->Hide();
    GetPen()->KeepAsDefaults();
}

TIsoSurfaceSeries::~TIsoSurfaceSeries() = default;

void TIsoSurfaceSeries::DeclareProperties(TPropertyTable<TIsoSurfaceSeries>& t) {
    using S = TIsoSurfaceSeries;
    t.Publish("UseColorRange", false);
    t.Publish("UsePalette", true);
    t.Object("BandPen", &S::FBandPen);
    t.Object("Sides", &S::FSides);
    t.Bool("UseYPosition", &S::FUseYPosition, false);
    t.Float("YPosition", &S::FYPosition).NoDefault();
}

double TIsoSurfaceSeries::MinYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MinValue() : TSurfaceSeries::MinYValue();
}

double TIsoSurfaceSeries::MaxYValue() {
    return FParent && !FParent->GetView3D() ? ZValues()->MaxValue() : TSurfaceSeries::MaxYValue();
}

// Bands at YPosition are placed in that plane, from the points' depths alone.
bool TIsoSurfaceSeries::CellsUseScreenPlaces() const { return FParent && FParent->GetView3D() && !FUseYPosition; }

bool TIsoSurfaceSeries::ShouldDrawSides() {
    return FParent && FParent->GetView3D() && (TSurfaceSeries::ShouldDrawSides() || FSides->GetPen()->GetVisible());
}

void TIsoSurfaceSeries::PrepareForGallery(bool enabled) {
    TSurfaceSeries::PrepareForGallery(enabled);
    if (FParent) FParent->AxesList()->SetFastCalc(true);
    SetFastBrush(true);
    FBandPen->Hide();
}

namespace {

// Traced crossings kept at most: beyond, cells are traced at each pass.
constexpr size_t MaxKeptSteps = size_t(1) << 20;
// Cells kept at most.
constexpr size_t MaxKeptCells = size_t(1) << 22;

}  // namespace

struct TIsoBandCache {
    uint64_t Key = 0;
    // By the value index of the cell's base corner: a fill places each point at one grid
    // position, so the point names the cell, and a sparse grid keeps no more than its points.
    std::vector<TIsoSurfaceSeries::TCellBands> Cells;
    std::vector<TIsoSurfaceSeries::TRingStep> Steps;
    uint64_t Traced = 0;
    // Every grid column's points share one X and every row's one Z, ascending or descending
    // along the grid: drawn flat through monotone axes, each cell is a rectangle of its own.
    // A point of each column and of each row (-1: none there).
    bool Tiles = false;
    std::vector<int> ColumnPoint, RowPoint;
};

void TIsoBandCacheDeleter::operator()(TIsoBandCache* cache) const { delete cache; }

uint64_t TracedCells(const TIsoBands& bands) { return bands ? bands->Traced : 0; }

struct TIsoSurfaceSeries::TPassState : TSurfacePassState {
    bool Prepared = false;
    bool Is3D = true;
    int YPositionPixel = 0;
    std::vector<int> LevelPixels;
    // In 2-D the pass placed the points with Z up the vertical axis (PlacePoints); in 3-D on
    // the platform canvas, with every band at YPosition, each point's screen pixel in that plane.
    bool FlatPlaced = false;
    std::vector<TPoint> Plane;
    std::vector<int> PlaneDepth;
    // The platform canvas, which projects a 3-D polygon point by point as the pass places points.
    bool Projects = false;
    // Whole cells in the plane at YPosition wait in drawing order with their places in it.
    bool QueuePlane = false;
    // The series' traced bands, when they hold for this pass.
    TIsoBandCache* Cache = nullptr;
    // Scratch of a cell, sized for the most points a cell can have.
    std::vector<TRingStep> Steps;
    TCellBands Traced;
    std::vector<TRingPoint> Ring;
    std::vector<TPoint> FlatBand;
    std::vector<TPoint3D> Band;
    int BandCount = 0;
    std::vector<size_t> IsoPoints;
    // Levels strictly ascending: each ring point's band is found by its value.
    bool Ascending = false;
    std::vector<size_t> BandStart, BandFill, BandMembers;
    // The platform canvas' pen is the band pen but for its style since the last iso-line.
    bool BandPenOnCanvas = false;
    TPenStyle BandPenStyle = psSolid;
    // Whole flat cells of one colour that continue one another, drawn as one rectangle: the
    // rectangles' pixels are the same, drawn once.
    bool RunWaiting = false;
    TRect Run{};
    TColor RunColor = clNone;
    TBrushStyle RunBrush = bsSolid;

    // Whole projected cells waiting in drawing order, four points and a colour each.
    std::vector<TPoint> Quads;
    std::vector<TColor> QuadColours;

    // A flat grid of rectangles (TIsoBandCache::Tiles): no two cells share a pixel, so a whole
    // cell draws the same pixels whenever it is drawn. Those are kept by place (row by row,
    // clNone where none) and drawn at the end of the pass as the fewest rectangles.
    bool Tiled = false;
    bool WholeKept = false;
    int TileColumns = 0, TileRows = 0;
    std::vector<int> ColumnX, RowY;
    std::vector<TColor> Whole;
    TBrushStyle WholeBrush = bsSolid;
    struct TRun {
        int From, To;  // columns of the first cell and past the last
        int Top, Bottom;
        TColor Color;
    };
    std::vector<TRun> Open, Next;

    void Flush(TSurfacePass& pass) override {
        FlushWaiting(pass);
        DrawWhole(pass);
    }
    void Keep(const TSurfacePass& pass, int x, int z, TColor color) {
        const int column = std::min(x, x + pass.CellXStep), row = std::min(z, z + pass.CellZStep);
        Whole[size_t(row) * size_t(TileColumns) + size_t(column)] = color;
        WholeKept = true;
    }
    // Each row's runs of one colour; a run the row below continues exactly grows down instead.
    void DrawWhole(TSurfacePass& pass) {
        if (!WholeKept) return;
        WholeKept = false;
        TCanvas3D* c = pass.Canvas;
        auto draw = [&](const TRun& r) {
            const int left = std::min(ColumnX[size_t(r.From)], ColumnX[size_t(r.To)]);
            const int right = std::max(ColumnX[size_t(r.From)], ColumnX[size_t(r.To)]);
            if (left >= right || r.Top >= r.Bottom) return;
            c->Brush()->SetStyle(WholeBrush);
            TSurfaceSeries::SetBrushColor(pass, r.Color);
            const TPoint box[4] = {{left, r.Top}, {right, r.Top}, {right, r.Bottom}, {left, r.Bottom}};
            c->Polygon(box, 3);
        };
        Open.clear();
        for (int row = 0; row + 1 < TileRows; ++row) {
            const int top = std::min(RowY[size_t(row)], RowY[size_t(row) + 1]);
            const int bottom = std::max(RowY[size_t(row)], RowY[size_t(row) + 1]);
            TColor* cells = Whole.data() + size_t(row) * size_t(TileColumns);
            Next.clear();
            size_t open = 0;
            auto add = [&](int from, int to, TColor color) {
                while (open < Open.size() && Open[open].From < from) draw(Open[open++]);
                if (open < Open.size() && Open[open].From == from && Open[open].To == to && Open[open].Color == color) {
                    TRun r = Open[open++];
                    r.Top = std::min(r.Top, top);
                    r.Bottom = std::max(r.Bottom, bottom);
                    Next.push_back(r);
                } else {
                    Next.push_back({from, to, top, bottom, color});
                }
            };
            for (int column = 0; column + 1 < TileColumns;) {
                const TColor color = cells[column];
                if (color == clNone) {
                    ++column;
                    continue;
                }
                const int from = column;
                while (column + 1 < TileColumns && cells[column] == color) cells[column++] = clNone;
                add(from, column, color);
            }
            while (open < Open.size()) draw(Open[open++]);
            Open.swap(Next);
        }
        for (const TRun& r : Open) draw(r);
        Open.clear();
    }
    void FlushWaiting(TSurfacePass& pass) {
        if (!QuadColours.empty()) {
            // Queued only with a solid brush, which the cells queued without a word leave as it was.
            pass.Canvas->Brush()->SetStyle(bsSolid);
            pass.Canvas->PolygonsFour(Quads.data(), QuadColours.data(), int(QuadColours.size()));
            Quads.clear();
            QuadColours.clear();
        }
        if (!RunWaiting) return;
        RunWaiting = false;
        TCanvas3D* c = pass.Canvas;
        c->Brush()->SetStyle(RunBrush);
        TSurfaceSeries::SetBrushColor(pass, RunColor);
        const TPoint box[4] = {{Run.Left, Run.Top}, {Run.Right, Run.Top}, {Run.Right, Run.Bottom}, {Run.Left, Run.Bottom}};
        c->Polygon(box, 3);
    }
    void Queue(TSurfacePass& pass, const TPoint* p, TColor color) {
        Quads.insert(Quads.end(), p, p + 4);
        QuadColours.push_back(color);
        if (QuadColours.size() >= 4096) FlushWaiting(pass);
    }
    // Whether the cell whose corners are at p, a rectangle, joins the run waiting or starts
    // one; else what waits is drawn.
    bool Join(TSurfacePass& pass, const TPoint* p, TColor color, TBrushStyle brush) {
        // Each corner of the rectangle once: both diagonals span it, in X and in Y.
        auto spans = [](int a0, int a1, int a2, int a3) {
            return a0 != a2 && ((a1 == a0 && a3 == a2) || (a1 == a2 && a3 == a0));
        };
        const bool box = spans(p[0].X, p[1].X, p[2].X, p[3].X) && spans(p[0].Y, p[1].Y, p[2].Y, p[3].Y);
        if (!box) {
            FlushWaiting(pass);
            return false;
        }
        const int l = std::min(p[0].X, p[2].X), r = std::max(p[0].X, p[2].X);
        const int t = std::min(p[0].Y, p[2].Y), b = std::max(p[0].Y, p[2].Y);
        if (RunWaiting && color == RunColor && l == Run.Left && r == Run.Right &&
            (t == Run.Bottom || b == Run.Top)) {
            Run.Top = std::min(Run.Top, t);
            Run.Bottom = std::max(Run.Bottom, b);
            return true;
        }
        FlushWaiting(pass);
        RunWaiting = true;
        Run = {l, t, r, b};
        RunColor = color;
        RunBrush = brush;
        return true;
    }
};

std::unique_ptr<TSurfacePassState> TIsoSurfaceSeries::NewPassState() const { return std::make_unique<TPassState>(); }

TIsoSurfaceSeries::TPassState& TIsoSurfaceSeries::State(const TSurfacePass& pass) const {
    return static_cast<TPassState&>(*pass.SeriesState);
}

void TIsoSurfaceSeries::PlacePoints(TSurfacePass& pass) const {
    TChartAxis* vert = GetVertAxis();
    if (FParent && !FParent->GetView3D() && vert) pass.PlaceAllPoints(vert->YMap(), ZValues()->Value.data());
    else TSurfaceSeries::PlacePoints(pass);
}

void TIsoSurfaceSeries::DrawAllValues() {
    if (!FParent || Count() == 0) return;
    if (GetUseColorRange()) GeneratePalette();
    // A canvas that turns the whole scene takes no device-context brush: off for this paint only.
    const TSavedValue fastBrush(FFastBrush, FFastBrush && !FParent->Canvas()->GetSupportsFullRotation());
    TSurfaceSeries::DrawAllValues();
}

void TIsoSurfaceSeries::PreparePass(const TSurfacePass& pass, TPassState& state) {
    state.Prepared = true;
    state.Is3D = FParent->GetView3D();
    TChartAxis* vert = GetVertAxis();
    state.YPositionPixel = vert ? vert->CalcYPosValue(FYPosition) : 0;
    const TCustom3DPalette& palette = Palette();
    if (vert)
        for (const TGridPalette& level : palette) state.LevelPixels.push_back(vert->CalcYPosValue(level.UpToValue));
    state.Ascending = std::adjacent_find(palette.begin(), palette.end(), [](const TGridPalette& a, const TGridPalette& b) {
                          return !(a.UpToValue < b.UpToValue);
                      }) == palette.end();
    // A single cell (a point drawn again under the mouse) is drawn from its own corners: what
    // serves the whole grid is made only for a pass over it.
    if (!pass.AllPlaced()) return;
    state.Projects = state.Is3D && pass.Canvas->PlacesFacesAsPoints();
    const size_t count = size_t(Count());
    state.FlatPlaced = !state.Is3D && vert;
    if (FUseYPosition && state.Projects) {
        const TProjection3D& projection = pass.Projection();
        const TChartAxis* depth = FParent->DepthAxis();
        const double* zs = ZValues()->Value.data();
        state.Plane.resize(count);
        state.PlaneDepth.resize(count);
        // The depth of each point (CalcZPos), from the axis inline; a grid's row of points
        // shares it.
        double lastZ = std::numeric_limits<double>::quiet_NaN();
        int lastDepth = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!(zs[i] == lastZ)) {
                lastZ = zs[i];
                lastDepth = depth->CalcPosValue(lastZ);
            }
            TPoint p{pass.PointPos(int(i)).X, state.YPositionPixel};
            state.PlaneDepth[i] = lastDepth;
            projection.Project(p.X, p.Y, lastDepth);
            state.Plane[i] = p;
        }
        state.QueuePlane = GetTransparency() == 0 && !pass.FastBrush && GetBrush()->GetStyle() == bsSolid &&
                           !GetBrush()->HasImage();
    }
    // The bands hold while the heights, the grid, the walk's direction and the levels do.
    if (count > MaxKeptCells) {
        FBandCache.reset();
        return;
    }
    uint64_t key = PassValuesKey();
    for (int64_t w : {int64_t(GridIndexColumns()), int64_t(GridIndexRows()), int64_t(pass.CellXStep), int64_t(pass.CellZStep)})
        key = HashKey(key, uint64_t(w));
    for (const TGridPalette& level : palette) key = HashKey(key, std::bit_cast<uint64_t>(level.UpToValue));
    if (!FBandCache) FBandCache.reset(new TIsoBandCache);
    TIsoBandCache& cache = *FBandCache;
    if (cache.Key != key || cache.Cells.size() != count) {
        cache.Key = key;
        cache.Cells.assign(count, TCellBands{});
        cache.Steps.clear();
        cache.Tiles = FindTiles(cache);
    }
    state.Cache = &cache;
    if (!state.Is3D && cache.Tiles && GetTransparency() == 0 && !FBandPen->GetVisible() && !GetPen()->GetVisible() &&
        !GetBrush()->HasImage())
        TileGrid(pass, state, cache);
}

bool TIsoSurfaceSeries::FindTiles(TIsoBandCache& cache) const {
    const int columns = GridIndexColumns(), rows = GridIndexRows();
    cache.ColumnPoint.assign(size_t(std::max(columns, 0)), -1);
    cache.RowPoint.assign(size_t(std::max(rows, 0)), -1);
    // A sparse grid is left out: its positions may far outnumber its points.
    if (columns < 2 || rows < 2 || int64_t(columns) * rows > 4 * int64_t(Count()) + 16) return false;
    const double* xs = XValues()->Value.data();
    const double* zs = ZValues()->Value.data();
    for (int x = 0; x < columns; ++x)
        for (int z = 0; z < rows; ++z) {
            const int i = GridIndex(x, z);
            if (i < 0) continue;
            int& column = cache.ColumnPoint[size_t(x)];
            int& row = cache.RowPoint[size_t(z)];
            if (column < 0) column = i;
            else if (!(xs[column] == xs[i])) return false;
            if (row < 0) row = i;
            else if (!(zs[row] == zs[i])) return false;
        }
    for (const auto& [points, values] : {std::pair{&cache.ColumnPoint, xs}, std::pair{&cache.RowPoint, zs}})
        for (int i : *points)
            if (i >= 0 && std::isnan(values[i])) return false;
    return true;
}

namespace {
// The pixels of the grid lines that have points, each line's from the point given for it
// (-1: none, left as it is); false unless they run one way (or stay) along the grid.
bool PlaceLines(const std::vector<int>& points, std::vector<int>& pixels, auto&& pixelOf) {
    pixels.assign(points.size(), 0);
    int direction = 0;
    bool any = false;
    int last = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        if (points[k] < 0) continue;
        const int p = pixelOf(points[k]);
        pixels[k] = p;
        if (any && p != last) {
            const int d = p > last ? 1 : -1;
            if (direction != 0 && d != direction) return false;
            direction = d;
        }
        any = true;
        last = p;
    }
    return true;
}
}  // namespace

void TIsoSurfaceSeries::TileGrid(const TSurfacePass& pass, TPassState& state, const TIsoBandCache& cache) const {
    if (!state.FlatPlaced || !PlaceLines(cache.ColumnPoint, state.ColumnX, [&pass](int i) { return pass.PointPos(i).X; }) ||
        !PlaceLines(cache.RowPoint, state.RowY, [&pass](int i) { return pass.PointPos(i).Y; }))
        return;
    state.Tiled = true;
    state.TileColumns = int(cache.ColumnPoint.size());
    state.TileRows = int(cache.RowPoint.size());
    state.Whole.assign(size_t(state.TileColumns) * size_t(state.TileRows), clNone);
    state.WholeBrush = GetBrush()->GetStyle();
}

inline TPoint3D TIsoSurfaceSeries::CornerPoint(const TSurfacePass& pass, const TPassState& state, int valueIndex) const {
    if (!state.Is3D) {
        if (state.FlatPlaced) return {pass.PointPos(valueIndex).X, pass.PointPos(valueIndex).Y, 0};
        // Flat: Z up the vertical axis.
        return {pass.PointPos(valueIndex).X, GetVertAxis()->CalcYPosValue(ZValues()->Value[size_t(valueIndex)]), 0};
    }
    const TPoint p = pass.PointPos(valueIndex);
    if (!state.PlaneDepth.empty()) return {p.X, state.YPositionPixel, state.PlaneDepth[size_t(valueIndex)]};
    return {p.X, FUseYPosition ? state.YPositionPixel : p.Y, pass.Depth(valueIndex)};
}

TIsoSurfaceSeries::TCellBands TIsoSurfaceSeries::TraceCell(const TCellCorners& index, const double* v, bool ascending,
                                                           std::vector<TRingStep>& steps) const {
    TCellBands bands;
    int lowest = 0, highest = 0;
    for (int k = 1; k < 4; ++k) {
        if (v[k] < v[lowest]) lowest = k;
        if (v[k] > v[highest]) highest = k;
    }
    const TCustom3DPalette& palette = Palette();
    const int levels = int(palette.size());
    int first = 0;
    while (first < levels && !(palette[size_t(first)].UpToValue > v[lowest])) ++first;
    bands.First = bands.Last = first;
    bands.Lowest = lowest;
    bands.StepStart = uint32_t(steps.size());
    const double top = v[highest];
    // Nothing to draw, or the whole cell below the first level above its lowest corner.
    if (first == levels || palette[size_t(first)].UpToValue >= top) return bands;
    // The last band: the first whose level reaches the cell's top.
    int last = first;
    while (last < levels - 1 && palette[size_t(last)].UpToValue < top) ++last;
    bands.Last = last;
    const double* xs = XValues()->Value.data();
    const double* zs = ZValues()->Value.data();
    // The boundary from the lowest corner round, with every level's crossings on each edge,
    // worked out from the end nearer the lowest corner.
    for (int step = 0; step < 4; ++step) {
        const int k = (lowest + step) % 4, next = (k + 1) % 4;
        steps.push_back({v[k], 0, -1, -1, int8_t(k), 0, 0, false, false, false});
        const bool fromK = step <= 1;
        const int from = fromK ? k : next, to = fromK ? next : k;
        const double lo = std::min(v[k], v[next]), hi = std::max(v[k], v[next]);
        const double rise = v[to] - v[from];
        const size_t ia = size_t(index[size_t(from)]), ib = size_t(index[size_t(to)]);
        const bool alongX = xs[ia] != xs[ib], alongZ = zs[ia] != zs[ib];
        const size_t at = steps.size();
        for (int j = first; j < levels && palette[size_t(j)].UpToValue < hi; ++j) {
            const double level = palette[size_t(j)].UpToValue;
            if (!(level > lo)) continue;
            const double f = (level - v[from]) / (rise == 0 ? 1 : rise);
            steps.push_back({level, f, j, -1, -1, int8_t(from), int8_t(to), alongX, alongZ, false});
        }
        // Along the edge's direction.
        if (v[next] < v[k]) std::reverse(steps.begin() + std::ptrdiff_t(at), steps.end());
    }
    bands.StepCount = uint32_t(steps.size() - bands.StepStart);
    if (!ascending) return bands;
    // Each point's bands, placed by its value once for every pass that draws the cell.
    TRingStep* ring = steps.data() + bands.StepStart;
    const size_t n = bands.StepCount;
    auto aboveLevel = [ring, n](size_t i, double level) {
        return ring[i == 0 ? n - 1 : i - 1].Value > level || ring[i + 1 < n ? i + 1 : 0].Value > level;
    };
    for (size_t i = 0; i < n; ++i) {
        const double value = ring[i].Value;
        // The first level at or above the point: its band.
        const auto at = std::lower_bound(palette.begin() + first, palette.begin() + last + 1, value,
                                         [](const TGridPalette& l, double h) { return l.UpToValue < h; });
        const int k = int(at - palette.begin());
        // Below the first level only a height above minus infinity, or at it where the
        // boundary goes on above it; never NaN.
        const bool inBand = k > first || value > -std::numeric_limits<double>::infinity() ||
                            (value == -std::numeric_limits<double>::infinity() && aboveLevel(i, value));
        ring[i].Band = k <= last && inBand ? k : -1;
        // A point on a level belongs to the band above only where the boundary goes on
        // above it: a corner there that the band below took stays with it.
        ring[i].AlsoAbove = k < last && palette[size_t(k)].UpToValue == value && aboveLevel(i, value);
    }
    return bands;
}

inline const TIsoSurfaceSeries::TCellBands& TIsoSurfaceSeries::CellBands(TPassState& state, const TCellCorners& index,
                                                                         const TRingStep*& steps) {
    TIsoBandCache* cache = state.Cache;
    TCellBands* kept = cache && size_t(index[0]) < cache->Cells.size() ? &cache->Cells[size_t(index[0])] : nullptr;
    if (kept && kept->First >= 0) {
        steps = cache->Steps.data() + kept->StepStart;
        return *kept;
    }
    return TraceCellBands(state, kept, index, steps);
}

const TIsoSurfaceSeries::TCellBands& TIsoSurfaceSeries::TraceCellBands(TPassState& state, TCellBands* kept,
                                                                       const TCellCorners& index, const TRingStep*& steps) {
    TIsoBandCache* cache = state.Cache;
    const double* y = YValues()->Value.data();
    const double v[4] = {y[index[0]], y[index[1]], y[index[2]], y[index[3]]};
    state.Steps.clear();
    state.Traced = TraceCell(index, v, state.Ascending, state.Steps);
    if (cache) ++cache->Traced;
    if (kept && cache->Steps.size() + state.Steps.size() <= MaxKeptSteps) {
        *kept = state.Traced;
        kept->StepStart = uint32_t(cache->Steps.size());
        cache->Steps.insert(cache->Steps.end(), state.Steps.begin(), state.Steps.end());
        steps = cache->Steps.data() + kept->StepStart;
        return *kept;
    }
    steps = state.Steps.data();
    return state.Traced;
}

int TIsoSurfaceSeries::LevelPixel(const TPassState& state, int j) const {
    if (size_t(j) < state.LevelPixels.size()) return state.LevelPixels[size_t(j)];
    return GetVertAxis()->CalcYPosValue(Palette()[size_t(j)].UpToValue);
}

// Moved from the from corner's point toward the to corner's, as far as the level lies up the edge.
TPoint3D TIsoSurfaceSeries::Crossing(const TPassState& state, const TRingPoint* corners, const TRingStep& step) const {
    const TRingPoint& a = corners[step.From];
    const TRingPoint& b = corners[step.To];
    TPoint3D p = a.P;
    const double f = step.F;
    auto toward = [f](int u, int v) { return SubSat(u, RoundNearest64((double(u) - v) * f)); };
    if (step.AlongX) p.X = toward(p.X, b.P.X);
    if (step.AlongZ) {
        if (state.Is3D) p.Z = toward(p.Z, b.P.Z);
        else p.Y = toward(p.Y, b.P.Y);
    }
    if (state.Is3D) p.Y = FUseYPosition ? state.YPositionPixel : LevelPixel(state, step.Level);
    return p;
}

void TIsoSurfaceSeries::AddToBand(TPassState& state, const TRingPoint& r, bool flat) const {
    if (flat) state.FlatBand[size_t(state.BandCount++)] = r.Screen;
    else state.Band[size_t(state.BandCount++)] = r.P;
}

void TIsoSurfaceSeries::DrawBand(const TSurfacePass& pass, TPassState& state, TColor color, bool flat) {
    const int count = state.BandCount;
    state.BandCount = 0;
    if (count < 3) return;
    TCanvas3D* c = pass.Canvas;
    if (color == clNone) {
        c->Brush()->SetStyle(bsClear);
    } else {
        c->Brush()->SetStyle(GetBrush()->GetStyle());
        if (GetBrush()->HasImage()) c->AssignBrush(GetBrush(), color);
        else SetBrushColor(pass, color);
    }
    if (flat) c->Polygon(state.FlatBand.data(), count - 1);
    else c->Polygon3D(state.Band.data(), count - 1);
}

void TIsoSurfaceSeries::DrawIsoLine(const TSurfacePass& pass, TPassState& state, const TRingPoint& a,
                                    const TRingPoint& b, bool flat) {
    TCanvas3D* c = pass.Canvas;
    // Assigning a pen copies all its properties: on the platform canvas, whose pen nothing
    // else touches between the iso-lines, the style alone is put back.
    if (state.BandPenOnCanvas) {
        c->Pen()->SetStyle(state.BandPenStyle);
    } else {
        c->AssignVisiblePen(FBandPen.get());
        state.BandPenStyle = c->Pen()->GetStyle();
        state.BandPenOnCanvas = pass.AllPlaced() && c->PlacesFacesAsPoints();
    }
    if (flat) {
        c->MoveTo(a.Screen.X, a.Screen.Y);
        c->LineTo(b.Screen.X, b.Screen.Y);
    } else {
        c->MoveTo3D(a.P);
        c->LineTo3D(b.P);
    }
    c->Pen()->SetStyle(psClear);
}

void TIsoSurfaceSeries::DrawPlainCell(TSurfacePass& pass, int x, int z) {
    TPassState& state = State(pass);
    state.FlushWaiting(pass);
    state.BandPenOnCanvas = false;
    if (state.Is3D) {
        TSurfaceSeries::DrawCell(pass, x, z);
        return;
    }
    if (!pass.FourGridIndex(x, z)) return;
    TPoint flat[4];
    for (size_t k = 0; k < 4; ++k) {
        const TPoint3D p = CornerPoint(pass, state, pass.CellCorners[k]);
        flat[k] = {p.X, p.Y};
    }
    pass.Canvas->Polygon(flat, 3);
}

void TIsoSurfaceSeries::DrawCell(TSurfacePass& pass, int x, int z) {
    TPassState& state = State(pass);
    if (!state.Prepared) PreparePass(pass, state);
    TCanvas3D* c = pass.Canvas;
    // The corners alone: their places are read from the pass's own.
    if (!ExistFourGridIndex(x, z, pass.CellXStep, pass.CellZStep, pass.CellCorners)) return;
    const TCellCorners index = pass.CellCorners;
    // A point with a colour of its own makes its cell a plain one.
    if (const TColor own = InternalColor(index[0]); own != clDefault) {
        state.FlushWaiting(pass);
        if (c->Brush()->GetStyle() == bsClear) c->Brush()->SetStyle(GetBrush()->GetStyle());
        SetBrushColor(pass, own);
        DrawPlainCell(pass, x, z);
        return;
    }
    // Only a cell traced now reads its heights.
    const TRingStep* steps = nullptr;
    const TCellBands& bands = CellBands(state, index, steps);
    const TCustom3DPalette& palette = Palette();
    const int levels = int(palette.size());
    const int first = bands.First;
    if (first >= levels) return;
    // A whole cell of a grid of rectangles waits for the end of the pass, one in the plane at
    // YPosition for the next ones (none is drawn in clNone).
    if (bands.StepCount == 0 && (state.Tiled || state.QueuePlane) && c->Pen()->GetStyle() == psClear) {
        const TColor color = palette[size_t(first)].Color;
        if (color == clNone) return;
        if (state.Tiled) {
            state.Keep(pass, x, z, color);
        } else {
            TPoint cell[4];
            for (unsigned j = 0; j < 4; ++j) cell[j] = state.Plane[size_t(index[(unsigned(bands.Lowest) - j) & 3])];
            state.Queue(pass, cell, color);
        }
        return;
    }

    const bool clearedPen = c->Pen()->GetStyle() != psClear;
    if (clearedPen) c->Pen()->SetStyle(psClear);
    const TBrushStyle brush = GetBrush()->GetStyle();
    c->Brush()->SetStyle(brush);

    // The surface's blend, cell by cell on a canvas that does not blend whole passes.
    TTeeBlend* blend = GetTransparency() > 0 && !pass.FullRotation ? pass.Blend.get() : nullptr;
    const int lowest = bands.Lowest;
    const TColor firstColor = palette[size_t(first)].Color;
    // A whole cell projected by the pass waits for the next ones, and they go to the canvas
    // together, each in its colour (the pixels and the brush of a polygon each).
    const bool queue = bands.StepCount == 0 && state.Projects && !blend && !clearedPen && firstColor != clNone &&
                       !pass.FastBrush && brush == bsSolid && !GetBrush()->HasImage();
    if (bands.StepCount == 0 && !state.Is3D && !blend && !clearedPen && firstColor != clNone && !GetBrush()->HasImage()) {
        // A whole flat cell, from the lowest corner around.
        TPoint cell[4];
        for (unsigned j = 0; j < 4; ++j) {
            const int at = index[(unsigned(lowest) - j) & 3];
            if (state.FlatPlaced) {
                cell[j] = pass.PointPos(at);
            } else {
                const TPoint3D p = CornerPoint(pass, state, at);
                cell[j] = {p.X, p.Y};
            }
        }
        if (state.Join(pass, cell, firstColor, brush)) return;
    } else if (!queue) {
        state.FlushWaiting(pass);
    } else if (!state.Plane.empty()) {
        // Its corners' places in the plane are all it needs.
        TPoint cell[4];
        for (unsigned j = 0; j < 4; ++j) cell[j] = state.Plane[size_t(index[(unsigned(lowest) - j) & 3])];
        state.Queue(pass, cell, firstColor);
        return;
    }

    // The platform canvas projects a 3-D polygon point by point as the pass did its points:
    // each point is projected here once, and the bands and lines drawn flat.
    const bool is3D = state.Is3D;
    const TProjection3D* projection = state.Projects ? &pass.Projection() : nullptr;
    const bool flat = !is3D || projection;
    auto screenOf = [projection](const TPoint3D& p) {
        TPoint s{p.X, p.Y};
        if (projection) projection->Project(s.X, s.Y, p.Z);
        return s;
    };
    TRingPoint corners[4];
    for (size_t k = 0; k < 4; ++k) {
        corners[k] = {CornerPoint(pass, state, index[k]), {}, 0, -1};
        if (!flat) continue;
        if (projection && !FUseYPosition) corners[k].Screen = pass.ScreenPos(index[k]);
        else if (projection && !state.Plane.empty()) corners[k].Screen = state.Plane[size_t(index[k])];
        else corners[k].Screen = screenOf(corners[k].P);
    }
    if (queue) {
        const TPoint cell[4] = {corners[lowest].Screen, corners[(lowest + 3) % 4].Screen,
                                corners[(lowest + 2) % 4].Screen, corners[(lowest + 1) % 4].Screen};
        state.Queue(pass, cell, firstColor);
        return;
    }
    if (blend) {
        TPoint area[4];
        for (size_t k = 0; k < 4; ++k) area[k] = flat ? corners[k].Screen : c->Calculate3DPosition(corners[k].P);
        blend->SetRectangle(RectFromPolygon(area, 3, 4));
    }

    // Room for the corners and every level's crossings on each edge.
    if (const size_t most = std::max<size_t>(4, bands.StepCount); state.Ring.size() < most) {
        state.Ring.resize(most);
        state.FlatBand.resize(most);
        state.Band.resize(most);
        state.IsoPoints.resize(2 * most);
    }
    state.BandCount = 0;
    if (bands.StepCount == 0) {
        // Below the first level: the whole cell, from the lowest corner around.
        for (int k : {lowest, (lowest + 3) % 4, (lowest + 2) % 4, (lowest + 1) % 4}) AddToBand(state, corners[k], flat);
        DrawBand(pass, state, firstColor, flat);
    } else {
        TRingPoint* ring = state.Ring.data();
        const size_t n = bands.StepCount;
        for (size_t i = 0; i < n; ++i) {
            const TRingStep& step = steps[i];
            if (step.Level < 0) {
                ring[i] = corners[step.Corner];
                ring[i].Value = step.Value;
                continue;
            }
            const TPoint3D p = Crossing(state, corners, step);
            ring[i] = {p, flat ? screenOf(p) : TPoint{}, step.Value, step.Level};
        }
        const int last = bands.Last;
        auto drawBand = [&](int k, const size_t* points, size_t count, const size_t* iso, size_t isoCount) {
            for (size_t i = 0; i < count; ++i) AddToBand(state, ring[points[i]], flat);
            DrawBand(pass, state, palette[size_t(k)].Color, flat);
            // The level below, over this band: the ring starts inside the low region, so its
            // last crossing and its first bound that region, and any others pair up in turn.
            if (FBandPen->GetVisible() && isoCount >= 2) {
                DrawIsoLine(pass, state, ring[iso[isoCount - 1]], ring[iso[0]], flat);
                for (size_t i = 1; i + 2 < isoCount; i += 2) DrawIsoLine(pass, state, ring[iso[i]], ring[iso[i + 1]], flat);
            }
        };
        auto aboveLevel = [&](size_t i, double level) {
            return ring[i == 0 ? n - 1 : i - 1].Value > level || ring[i + 1 < n ? i + 1 : 0].Value > level;
        };
        if (state.Ascending) {
            // Each point placed in its band once, in ring order: the work grows with the points
            // and the levels the cell spans, not with their product.
            const size_t spanned = size_t(last - first) + 1;
            std::vector<size_t>& start = state.BandStart;
            start.assign(2 * (spanned + 1), 0);
            auto forEachPlace = [&](auto&& put) {
                for (size_t i = 0; i < n; ++i) {
                    const TRingStep& step = steps[i];
                    if (step.Band >= 0) put(i, step.Band, false);
                    if (step.AlsoAbove) put(i, step.Band + 1, false);
                    if (step.Level >= first && step.Level < last) put(i, step.Level + 1, true);
                }
            };
            forEachPlace([&](size_t, int k, bool iso) { ++start[(iso ? spanned + 1 : 0) + size_t(k - first) + 1]; });
            for (size_t b = 1; b <= spanned; ++b) {
                start[b] += start[b - 1];
                start[spanned + 1 + b] += start[spanned + b];
            }
            std::vector<size_t>& members = state.BandMembers;
            members.resize(start[spanned] + start[2 * spanned + 1]);
            size_t* isoMembers = members.data() + start[spanned];
            std::vector<size_t>& fill = state.BandFill;
            fill.assign(start.begin(), start.end());
            forEachPlace([&](size_t i, int k, bool iso) {
                const size_t b = size_t(k - first);
                if (iso) isoMembers[fill[spanned + 1 + b]++] = i;
                else members[fill[b]++] = i;
            });
            for (int k = first; k <= last; ++k) {
                const size_t b = size_t(k - first);
                drawBand(k, members.data() + start[b], start[b + 1] - start[b], isoMembers + start[spanned + 1 + b],
                         start[spanned + 2 + b] - start[spanned + 1 + b]);
            }
        } else {
            // Levels in any order: each band takes its points from the whole ring.
            size_t* points = state.IsoPoints.data() + n;
            for (int k = first; k <= last; ++k) {
                const double lower = k == first ? -std::numeric_limits<double>::infinity() : palette[size_t(k - 1)].UpToValue;
                const double upper = palette[size_t(k)].UpToValue;
                size_t* iso = state.IsoPoints.data();
                size_t isoCount = 0, count = 0;
                for (size_t i = 0; i < n; ++i) {
                    const double value = ring[i].Value;
                    if ((value > lower && value <= upper) || (value == lower && aboveLevel(i, lower))) points[count++] = i;
                    if (k > first && ring[i].Level == k - 1) iso[isoCount++] = i;
                }
                drawBand(k, points, count, iso, isoCount);
            }
        }
    }
    if (blend) blend->DoBlend(GetTransparency());
    if (clearedPen) {
        // The outline over the bands.
        c->Brush()->SetStyle(bsClear);
        c->AssignVisiblePen(GetPen());
        DrawPlainCell(pass, x, z);
    }
}

void TIsoSurfaceSeries::DrawSidePortion(const TPoint* points, int z0, int z1) {
    if (!FParent) return;
    TCanvas3D* c = FParent->Canvas();
    TChartBrush* brush = GetSideBrush();
    c->AssignBrush(brush, brush->GetColor());
    TChartAxis* vert = GetVertAxis();
    if (!vert) return;
    // The portion runs from a (points 0, 1) to b (points 3, 2) along X or along Z; positions
    // along it are x or depth.
    const bool alongZ = z0 != z1;
    const int runA = alongZ ? z0 : points[0].X, runB = alongZ ? z1 : points[3].X;
    const bool aHigher = points[0].Y <= points[3].Y;
    const int h = std::min(points[0].Y, points[3].Y), l = std::max(points[0].Y, points[3].Y);
    const int highRun = aHigher ? runA : runB, lowRun = aHigher ? runB : runA;
    const double ratio = l == h ? 0 : std::fabs((double(runB) - runA) / (double(l) - h));
    auto at = [&](int run, int y) { return alongZ ? TPoint3D{points[0].X, y, run} : TPoint3D{run, y, z0}; };
    auto fill = [&](std::initializer_list<TPoint3D> polygon, TColor levelColor) {
        const TColor color = FSides->GetLevels() && brush->GetStyle() != bsClear ? levelColor : brush->GetColor();
        if (color == clNone) return;
        c->Brush()->SetColor(color);
        c->Polygon3D(polygon.begin(), int(polygon.size()) - 1);
    };
    auto boundary = [&](int y, int toRun) {
        if (!FSides->GetPen()->GetVisible()) return;
        c->AssignVisiblePen(FSides->GetPen());
        c->MoveTo3D(at(highRun, y));
        c->LineTo3D(at(toRun, y));
        c->Pen()->SetStyle(psClear);
    };
    int bottom = points[1].Y;
    // Where the band's floor meets the sloping top on the lower point's side, once above it.
    int bottomRun = lowRun;
    for (const TGridPalette& level : Palette()) {
        int p = vert->CalcYPosValue(level.UpToValue);
        if (!(p < bottom)) continue;
        if (p < l) {
            // Into the sloping part: no higher than the higher top point.
            p = std::max(p, h);
            c->Pen()->SetStyle(psClear);
            if (bottom > l) {
                fill({at(runA, bottom), at(runB, bottom), at(runB, l), at(runA, l)}, level.Color);
                boundary(l, lowRun);
                bottom = l;
            }
            const int sign = lowRun >= highRun ? 1 : -1;
            const int slope = AddSat(highRun, sign * RoundNearest64((double(p) - h) * ratio));
            fill({at(bottomRun, bottom), at(highRun, bottom), at(highRun, p), at(slope, p)}, level.Color);
            if (p == h) return;
            bottom = p;
            bottomRun = slope;
            boundary(p, slope);
        } else {
            fill({at(runA, bottom), at(runB, bottom), at(runB, p), at(runA, p)}, level.Color);
            if (p == h) return;
            bottom = p;
            boundary(p, lowRun);
        }
    }
}
