#pragma once
// The board cells' hit areas in one array, in the order a drop offers the object to them.
// A drop tests every cell; reading this array spares it each cell, its behaviour, liveness,
// transform and kept position. An entry holds while no behaviour was made, bound, given or
// dropped, no hit area changed, the cell at its place is the one it was taken from, and its
// cell's pose stamp is the one it was taken at (read again only after some transform moved);
// else it is taken again before it answers.
//
// A released object is most often over the cell it came from. When every entry is known to
// be current, that cell's area holds the object's sight and no earlier cell's area can (each
// is at the same floor and lies apart from it on an axis both test), it is the answer
// without the walk. That knowledge is worked out again whenever an entry is taken again.
//
//   GridUtilities::SeenPoint seen(obj);
//   for (size_t i = table.NextOver(cells, 0, seen); i < cells.size(); i = table.NextOver(cells, i + 1, seen)) ...
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "merge_board/bounds_controller.h"
#include "merge_board/grid_utilities.h"

class Grid;

class CellHitTable {
public:
    // The first index from `from` on whose cell's behaviour answers IsObjectOver(seen) true;
    // cells.size() when none does.
    size_t NextOver(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen);

private:
    struct Entry {
        const Grid* cell = nullptr;
        // None: the cell has no behaviour and takes nothing.
        const GridUtilities* behaviour = nullptr;
        // The hit area as the cell's position and area made it, and the floor height the
        // object's sight is taken at.
        BoundsController::Area area;
        float floor = 0.f;
        // False: the behaviour is bound to another node than its cell's, which may go while
        // the cell stays; the behaviour is asked.
        bool kept = false;
        // Kept, at a floor that is a number, and no earlier entry can hold a point of its
        // area: each has no behaviour, or is kept at the same floor bits and apart from it.
        bool clear = false;
        // The cell's node and its pose stamp at the take, and the transform change count the
        // stamp was last found the same at.
        const engine::Transform* node = nullptr;
        uint64_t stamp = 0;
        uint64_t checkedAt = 0;
    };
    // Whether the kept entry still answers for its cell after some transform moved.
    bool StillPlaced(Entry& e) const;
    static void Take(Entry& e, Grid* cell);
    // The index of the cell the object came from when the walk from `from` would stop there
    // (see above); npos when that is not known so.
    size_t FromHome(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen);
    // Every entry of the list taken again where the walk would take it, and the clear flags
    // worked out again when one was.
    void BringCurrent(const std::vector<Grid*>& cells);
    void MarkClear();
    // Each entry from `from` on, taken again where it no longer holds, until one answers.
    size_t Walk(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen);

    std::vector<Entry> _entries;
    // The list every entry was last confirmed against, at this transform change count (none
    // once an entry is taken again elsewhere or the layout changed), and the entries'
    // behaviours in its order.
    std::vector<const Grid*> _listed;
    std::vector<const GridUtilities*> _behaviours;
    uint64_t _currentAt = ~uint64_t{0};
    // Some entry was taken again since the clear flags were worked out.
    bool _clearStale = true;
    uint64_t _transformChanges = ~uint64_t{0};
    uint64_t _layouts = ~uint64_t{0};
};
