#pragma once
// Inside of the marks' de-overlapping (MarksDraw.cpp): the boxes of a drawing pass's earlier
// marks, kept by the marks object.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Types.h"

// The boxes of the marks placed so far in a drawing pass, hashed into square cells, so that a
// mark meets the boxes near it rather than every earlier one. Each box is taken when the first
// later mark is placed, as a walk over all earlier marks would see it then; boxes that depend on
// the marks' depth are kept for one depth only.
struct TMarkOverlapIndex {
    static constexpr int kCell = 32;            // pixels
    static constexpr int64_t kMostCells = 64;   // a larger box is met by every query
    // What the boxes were taken with.
    struct TKey {
        int First = 0;
        bool Flat = true;
        int Z = 0;
        int Frame = 0;
        int ShadowX = 0, ShadowY = 0;
        bool operator==(const TKey&) const = default;
    } Key;
    int Next = 0;  // the boxes of marks Key.First .. Next - 1 are in
    std::vector<TRect> Boxes;
    std::unordered_map<uint64_t, std::vector<uint32_t>> Cells;
    std::vector<uint32_t> Large;

    void Reset(const TKey& key) {
        Key = key;
        Next = key.First;
        Boxes.clear();
        Cells.clear();
        Large.clear();
    }
    static int CellOf(int v) { return v >= 0 ? v / kCell : -1 - (-1 - v) / kCell; }
    static uint64_t CellKey(int cx, int cy) { return uint64_t(uint32_t(cx)) << 32 | uint32_t(cy); }
    // Cells of a non-empty box, and whether there are few enough to visit.
    static bool Span(const TRect& r, int& cx0, int& cy0, int& cx1, int& cy1) {
        cx0 = CellOf(r.Left), cy0 = CellOf(r.Top), cx1 = CellOf(r.Right - 1), cy1 = CellOf(r.Bottom - 1);
        return (int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1) <= kMostCells;
    }
    void Add(const TRect& r) {
        if (r.IsEmpty()) return;  // meets nothing
        const auto id = static_cast<uint32_t>(Boxes.size());
        Boxes.push_back(r);
        int cx0, cy0, cx1, cy1;
        if (!Span(r, cx0, cy0, cx1, cy1)) {
            Large.push_back(id);
            return;
        }
        for (int cx = cx0; cx <= cx1; ++cx)
            for (int cy = cy0; cy <= cy1; ++cy) Cells[CellKey(cx, cy)].push_back(id);
    }
    // fn(box) once for every box sharing a pixel with b.
    template <class Fn> void ForEachMeeting(const TRect& b, Fn&& fn) const {
        if (b.IsEmpty()) return;
        TRect common;
        int cx0, cy0, cx1, cy1;
        if (!Span(b, cx0, cy0, cx1, cy1)) {
            for (const TRect& r : Boxes)
                if (IntersectRect(common, r, b)) fn(r);
            return;
        }
        for (uint32_t id : Large)
            if (IntersectRect(common, Boxes[id], b)) fn(Boxes[id]);
        for (int cx = cx0; cx <= cx1; ++cx)
            for (int cy = cy0; cy <= cy1; ++cy) {
                const auto cell = Cells.find(CellKey(cx, cy));
                if (cell == Cells.end()) continue;
                for (uint32_t id : cell->second) {
                    const TRect& r = Boxes[id];
                    // Counted in the one cell holding the common part's top-left corner.
                    if (IntersectRect(common, r, b) && CellOf(common.Left) == cx && CellOf(common.Top) == cy) fn(r);
                }
            }
    }
};

