// Tracing the contour lines: each cell split at its centre into four triangles, each triangle
// cut by each level it spans, the pieces joined end to end into polylines per level.
#include <algorithm>
#include <bit>
#include <cmath>

#include "Sources/TeeSurfa/Contour.h"
#include "platform/rtl/Rounding.h"

namespace {

// Ends closer than this (in X plus Z) continue one another.
bool Near(const TContourPoint& a, const TContourPoint& b) {
    // The distance is absolute, in axis units: a sum of 0.00004 rounds to 0 and is near, 0.00006
    // rounds to 1 and is not.
    return RoundNearest64((std::fabs(a.X - b.X) + std::fabs(a.Z - b.Z)) * 10000) == 0;
}

// Unlike Near, this tests each axis by itself: offsets of 0.00008 in both X and Z touch here,
// though their sum is too large for Near.
bool Touch(const TContourPoint& a, const TContourPoint& b) {
    return std::fabs(a.X - b.X) <= 0.0001 && std::fabs(a.Z - b.Z) <= 0.0001;
}

// The line a triangle's signs (first corner, centre, second corner, each -1, 0 or 1 shifted to
// 0..2) ask for; 0 for none.
constexpr int Cases[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

// One cell against one level: index 0 is the centre, 1..4 the corners.
struct TCell {
    // Heights less the level, so that the sign tells the side and 0 lies exactly on it. The
    // corners go round the cell: 1 and 2 share a Z, 2 and 3 an X, 3 and 4 a Z, 4 and 1 an X.
    double H[5];
    double X[5];
    double Z[5];

    TContourPoint Vertex(int i) const { return {X[i], Z[i]}; }
    // Where the level crosses the edge from a to b.
    TContourPoint Crossing(int a, int b) const {
        // Linear interpolation to height 0: with H of -1 at X = 0 and 3 at X = 4 the crossing is
        // at X = 1. The two heights must differ; Cases asks for a crossing only on edges whose
        // ends have opposite signs, which ensures it.
        const double inv = 1 / (H[b] - H[a]);
        return {(H[b] * X[a] - H[a] * X[b]) * inv, (H[b] * Z[a] - H[a] * Z[b]) * inv};
    }
};

int Sign(double h) { return h > 0 ? 1 : h < 0 ? -1 : 0; }

}  // namespace

// --- joining --------------------------------------------------------------------------------

void TContourLevel::AddSegment(const TContourPoint& p1, const TContourPoint& p2) {
    // The piece extends the first line that has an end near one of its own ends. The near point is
    // already in the line, so only the far one is added, at the front or the back.
    for (size_t k = 0; k < FSegments.size(); ++k) {
        TLevelSegment& s = FSegments[k];
        const bool atFront = Near(p1, s.front()) || Near(p2, s.front());
        if (atFront) s.push_front(Near(p1, s.front()) ? p2 : p1);
        else if (Near(p1, s.back())) s.push_back(p2);
        else if (Near(p2, s.back())) s.push_back(p1);
        else continue;
        // The line's new end may have reached another line, so that end alone is tried for a join.
        if (FSegments.size() > 1) Join(k, !atFront);
        return;
    }
    // No line continues this piece, so it starts one of its own.
    FSegments.push_back({p1, p2});
}

// Looks for another line with an end at the given end of line s, and absorbs the first one found.
// With line A-B growing at its back and another running C-B, the other is taken in reverse without
// its B, giving A-B-C.
void TContourLevel::Join(size_t s, bool atBack) {
    TLevelSegment& line = FSegments[s];
    const TContourPoint p = atBack ? line.back() : line.front();
    for (size_t t = 0; t < FSegments.size(); ++t) {
        if (t == s) continue;
        const TLevelSegment& other = FSegments[t];
        const bool first = Touch(other.front(), p);
        if (!first && !Touch(other.back(), p)) continue;
        // The shared point is kept once; the other line joins in the direction that continues this one.
        if (first && atBack) line.insert(line.end(), other.begin() + 1, other.end());
        else if (first) line.insert(line.begin(), other.rbegin(), other.rend() - 1);
        else if (atBack) line.insert(line.end(), other.rbegin() + 1, other.rend());
        else line.insert(line.begin(), other.begin(), other.end() - 1);
        // Erasing may shift the lines after t, line s among them, so the references and the index
        // s must not be used after this.
        FSegments.erase(FSegments.begin() + std::ptrdiff_t(t));
        return;
    }
}

// --- the cell walk --------------------------------------------------------------------------

std::vector<TContourSeries::TLevelRecord> TContourSeries::LevelRecords() {
    const int n = std::clamp(GetNumLevels(), 0, FLevels->Count());
    // Levels beyond the number in use lose their lines, or a click could still hit what is no
    // longer drawn.
    for (int i = n; i < FLevels->Count(); ++i) FLevels->Get(i)->ClearSegments();
    const bool lines = GetBrush()->GetStyle() == bsClear;
    std::vector<TLevelRecord> records;
    records.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        TContourLevel* level = FLevels->Get(i);
        const TColor color = level->InternalColor();
        // LinesColor applies only over filled bands; lines alone keep the colour of their level.
        const TColor lineColor = lines || FLinesColor == clDefault ? color : FLinesColor;
        records.push_back({level, level->GetUpToValue(), color, lineColor, level->InternalPen()});
    }
    return records;
}

// Brings the lines up to date without painting. It leaves the same keys as a paint does, so a
// paint with the same heights and levels need not trace again.
void TContourSeries::TraceLevels() {
    const std::vector<TLevelRecord> levels = LevelRecords();
    for (const TLevelRecord& level : levels) level.Level->ClearSegments();
    TraceChanged(levels, ValuesKey());
}

void TContourSeries::TraceChanged(const std::vector<TLevelRecord>& levels, uint64_t key) {
    // Joins the key of the heights with the exact bits of the level's value. The lowest bit is
    // always set, so a key is never 0.
    auto keyOf = [key](const TLevelRecord& level) { return HashKey(key, std::bit_cast<uint64_t>(level.UpTo)) | 1; };
    if (std::all_of(levels.begin(), levels.end(), [&](const TLevelRecord& l) { return l.Level->TracedFor() == keyOf(l); }))
        return;
    // One changed level has them all traced again, since a single walk over the cells serves every
    // level.
    for (const TLevelRecord& level : levels) level.Level->ClearSegments();
    TraceCells(levels);
    for (const TLevelRecord& level : levels) level.Level->SetTracedFor(keyOf(level));
}

void TContourSeries::TraceCells(const std::vector<TLevelRecord>& levels) {
    if (levels.empty() || Count() == 0) return;
    // Levels need not ascend: a cell is left out only when it lies wholly outside all of them.
    double lowest = levels[0].UpTo, highest = levels[0].UpTo;
    for (const TLevelRecord& l : levels) lowest = std::min(lowest, l.UpTo), highest = std::max(highest, l.UpTo);
    const double* xs = XValues()->Value.data();
    const double* ys = YValues()->Value.data();
    const double* zs = ZValues()->Value.data();
    TCell cell;
    TCellCorners c;
    // Each cell reaches to the next row and column, so the last of either starts none.
    for (int z = 1; z <= FNumZValues - 1; ++z)
        for (int x = 1; x <= FNumXValues - 1; ++x) {
            if (!ExistFourGridIndex(x, z, 1, 1, c)) continue;
            const double y1 = ys[c[0]], y2 = ys[c[1]], y3 = ys[c[2]], y4 = ys[c[3]];
            // A cell with a NaN corner is left out, which leaves a gap in the lines there.
            if (std::isnan(y1) || std::isnan(y2) || std::isnan(y3) || std::isnan(y4)) continue;
            double min = y1, max = y1;
            for (double y : {y4, y2, y3}) {
                if (y < min) min = y;
                if (y > max) max = y;
            }
            if (min > highest || max < lowest) continue;
            // The cell is taken as a rectangle: X comes from its first two corners, Z from the
            // first and the fourth.
            cell.X[1] = cell.X[4] = xs[c[0]];
            cell.X[2] = cell.X[3] = xs[c[1]];
            cell.Z[1] = cell.Z[2] = zs[c[0]];
            cell.Z[3] = cell.Z[4] = zs[c[3]];
            cell.X[0] = (xs[c[0]] + xs[c[1]]) * 0.5;
            cell.Z[0] = (zs[c[0]] + zs[c[3]]) * 0.5;
            // The centre is no point of the data: its height is the mean of the corners, so 0, 0,
            // 4 and 4 give 2.
            const double mean = (y1 + y4 + y2 + y3) * 0.25;
            for (const TLevelRecord& level : levels) {
                const double l = level.UpTo;
                // Both ends count, so a level just touching a corner is still looked at; a NaN
                // level fails the test and draws nothing.
                if (!(min <= l && l <= max)) continue;
                cell.H[0] = mean - l;
                cell.H[1] = y1 - l;
                cell.H[2] = y2 - l;
                cell.H[3] = y3 - l;
                cell.H[4] = y4 - l;
                int s[5];
                for (int m = 0; m < 5; ++m) s[m] = Sign(cell.H[m]);
                // Each triangle is corner m1, the centre and the next corner m3, with corner 1
                // following 4. Corner heights 0, 0, 4, 4 at level 1 give H of -1, -1, 3, 3 and 1
                // at the centre. The triangles from corners 1, 2 and 4 then give cases 7, 9 and 8,
                // whose pieces lie in one line a quarter of the way along Z; the one from corner 3
                // lies wholly above and gives none.
                for (int m1 = 1; m1 <= 4; ++m1) {
                    const int m3 = m1 == 4 ? 1 : m1 + 1;
                    TContourPoint a, b;
                    switch (Cases[s[m1] + 1][s[0] + 1][s[m3] + 1]) {
                    case 1: a = cell.Vertex(m1), b = cell.Vertex(0); break;
                    case 2: a = cell.Vertex(0), b = cell.Vertex(m3); break;
                    case 3: a = cell.Vertex(m3), b = cell.Vertex(m1); break;
                    case 4: a = cell.Vertex(m1), b = cell.Crossing(0, m3); break;
                    case 5: a = cell.Vertex(0), b = cell.Crossing(m3, m1); break;
                    case 6: a = cell.Vertex(m3), b = cell.Crossing(m1, 0); break;
                    case 7: a = cell.Crossing(m1, 0), b = cell.Crossing(0, m3); break;
                    case 8: a = cell.Crossing(0, m3), b = cell.Crossing(m3, m1); break;
                    case 9: a = cell.Crossing(m3, m1), b = cell.Crossing(m1, 0); break;
                    // Goes on to the next triangle, past AddSegment.
                    default: continue;
                    }
                    level.Level->AddSegment(a, b);
                }
            }
        }
}

// --- screen points and hits -----------------------------------------------------------------

void TContourLevel::GetSegmentPoints(int segmentIndex, std::vector<TPoint>& points) const {
    // Cleared first, so a bad index or a missing axis leaves the caller an empty list and not the
    // points of an earlier line.
    points.clear();
    const TContourSeries* series = ParentSeries();
    if (!series || segmentIndex < 0 || segmentIndex >= SegmentCount()) return;
    const TChartAxis* horiz = series->GetHorizAxis();
    const TChartAxis* depth = series->GetZAxis();
    if (!horiz || !depth) return;
    const TLevelSegment& line = FSegments[size_t(segmentIndex)];
    points.reserve(line.size());
    // The Y of the screen point holds the position of Z, on the depth axis in 3D and on the
    // vertical axis when flat.
    for (const TContourPoint& p : line) points.push_back({horiz->CalcXPosValue(p.X), depth->CalcPosValue(p.Z)});
}

bool TContourLevel::ClickedSegment(int x, int y, int segmentIndex, int& pointIndex) const {
    const TContourSeries* series = ParentSeries();
    if (!series) return false;
    // Turns the mouse position back into unprojected coordinates at the series' middle depth. It
    // changes only the local copies of x and y.
    if (series->ParentChart()) series->ParentChart()->Canvas()->Calculate2DPosition(x, y, series->MiddleZ);
    std::vector<TPoint> points;
    GetSegmentPoints(segmentIndex, points);
    // Written as j + 1 < size because size - 1 would wrap round for an empty list.
    for (size_t j = 0; j + 1 < points.size(); ++j)
        if (PointInLine(TPoint{x, y}, points[j], points[j + 1], 0)) {
            // The index of the point at which the stretch that was hit begins.
            pointIndex = int(j);
            return true;
        }
    return false;
}

// The first line hit wins. The segment index is written only on a hit, so callers must look at the
// result first.
bool TContourLevel::Clicked(int x, int y, int& segmentIndex, int& pointIndex) const {
    for (int s = 0; s < SegmentCount(); ++s)
        if (ClickedSegment(x, y, s, pointIndex)) {
            segmentIndex = s;
            return true;
        }
    return false;
}

// Levels are tried in index order, so where lines overlap the lower index is reported; -1 when
// none is hit.
int TContourLevels::Clicked(int x, int y, int& segmentIndex, int& pointIndex) const {
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Clicked(x, y, segmentIndex, pointIndex)) return i;
    return -1;
}

// Returns the index of the level that was hit, not that of a point in the value lists, or -1.
int TContourSeries::Clicked(int x, int y) {
    int segment = 0, point = 0;
    return FLevels->Clicked(x, y, segment, point);
}
