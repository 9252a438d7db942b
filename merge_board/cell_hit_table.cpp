#include "merge_board/cell_hit_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/transform.h"
#include "merge_board/bounds_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"

namespace {
constexpr size_t kNone = ~size_t{0};

// No point lies in both open boxes: on an axis both test, one ends where or before the other
// begins. Unordered bounds (NaN) part nothing.
bool Apart(const BoundsController::Area& a, const BoundsController::Area& b) {
    const unsigned both = a.tested & b.tested;
    for (int axis = 0; axis < 3; ++axis)
        if ((both >> axis & 1u) && (a.high[axis] <= b.low[axis] || b.high[axis] <= a.low[axis])) return true;
    return false;
}
}  // namespace

void CellHitTable::Take(Entry& e, Grid* cell) {
    e.cell = cell;
    const GridUtilities* behaviour = cell->GetUtilities();
    e.behaviour = behaviour;
    if (!behaviour) {
        e.kept = false;
        return;
    }
    engine::Transform* node = behaviour->GetTransform();
    e.kept = node == &cell->transform();
    if (!e.kept) return;
    // The stamp first: it brings the node's kept pose up to date.
    e.node = node;
    e.stamp = node->PoseStamp();
    e.checkedAt = engine::Transform::changeCount();
    const glm::vec3 position = node->position();
    const BoundsController& bound = behaviour->bound();
    e.area = BoundsController::AreaAt(behaviour->controlArea(), bound.Center, bound.Size, position);
    e.floor = position.y;
}

bool CellHitTable::StillPlaced(Entry& e) const {
    if (e.checkedAt == _transformChanges) return true;
    // Other transforms moved (the released objects do between two drops): only this cell's
    // own world pose matters.
    if (e.node->PoseStamp() != e.stamp) return false;
    e.checkedAt = _transformChanges;
    return true;
}

void CellHitTable::MarkClear() {
    const size_t count = _entries.size();
    _behaviours.resize(count);
    for (size_t h = 0; h < count; ++h) {
        Entry& e = _entries[h];
        _behaviours[h] = e.behaviour;
        e.clear = e.behaviour && e.kept && e.floor == e.floor;
        const uint32_t floor = std::bit_cast<uint32_t>(e.floor);
        for (size_t j = 0; j < h && e.clear; ++j) {
            const Entry& before = _entries[j];
            if (!before.behaviour) continue;
            e.clear = before.kept && std::bit_cast<uint32_t>(before.floor) == floor && Apart(before.area, e.area);
        }
    }
    _clearStale = false;
}

[[gnu::noinline]] void CellHitTable::BringCurrent(const std::vector<Grid*>& cells) {
    const size_t count = cells.size();
    Grid* const* cell = cells.data();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.cell != cell[i] || (e.kept && !StillPlaced(e))) {
            Take(e, cell[i]);
            _clearStale = true;
        }
    }
    _listed.assign(cells.begin(), cells.end());
    _currentAt = _transformChanges;
    if (_clearStale) MarkClear();
}

[[gnu::hot]] size_t CellHitTable::FromHome(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen) {
    const GridUtilities* home = seen.obj->GetCurrentGridUtilities();
    if (!home) return kNone;
    const size_t count = cells.size();
    if (_currentAt != _transformChanges || _listed.size() != count) BringCurrent(cells);
    const GridUtilities* const* behaviours = _behaviours.data();
    const size_t at = static_cast<size_t>(std::find(behaviours + from, behaviours + count, home) - behaviours);
    if (at == count) return kNone;
    // Every entry was confirmed for the list it was last brought up to: the cells up to the
    // home one must still be that list's.
    if (std::memcmp(cells.data() + from, _listed.data() + from, (at + 1 - from) * sizeof(Grid*)) != 0) {
        BringCurrent(cells);
        return FromHome(cells, from, seen);
    }
    Entry& e = _entries[at];
    return e.clear && e.area.Contains(seen.At(e.floor)) ? at : kNone;
}

[[gnu::hot]] size_t CellHitTable::NextOver(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen) {
    if (!seen.obj) return cells.size();
    // Any behaviour or hit area changed: every entry is taken again. A transform moved: each
    // kept entry checks its cell's stamp when it is next read.
    if (_layouts != GridUtilities::LayoutChanges()) {
        for (Entry& e : _entries) e.cell = nullptr;
        _layouts = GridUtilities::LayoutChanges();
        _currentAt = ~uint64_t{0};
        _clearStale = true;
    }
    _transformChanges = engine::Transform::changeCount();
    const size_t count = cells.size();
    if (_entries.size() < count) _entries.resize(count);
    if (const size_t home = FromHome(cells, from, seen); home != kNone) return home;
    return Walk(cells, from, seen);
}

[[gnu::noinline]] size_t CellHitTable::Walk(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen) {
    const size_t count = cells.size();
    // Read once: neither list changes during the walk.
    Grid* const* cell = cells.data();
    Entry* entries = _entries.data();
    for (size_t i = from; i < count; ++i) {
        Entry& e = entries[i];
        // Another cell at this place (a row was added): its own entry. A cell made at a gone
        // cell's address comes with a behaviour made or given, which counts as a change.
        if (e.cell != cell[i] || (e.kept && !StillPlaced(e))) {
            Take(e, cell[i]);
            // Maybe for another list than the one confirmed.
            _currentAt = ~uint64_t{0};
            _clearStale = true;
        }
        if (!e.behaviour) continue;
        if (!e.kept) {
            if (e.behaviour->IsObjectOver(seen)) return i;
            continue;
        }
        if (e.area.Contains(seen.At(e.floor))) return i;
    }
    return count;
}
