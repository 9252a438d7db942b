#include "merge_board/cell_hit_table.h"

#include "engine/transform.h"
#include "merge_board/bounds_controller.h"
#include "merge_board/grid.h"

void CellHitTable::Take(Entry& e, Grid* cell) {
    e.cell = cell;
    const GridUtilities* behaviour = cell->GetUtilities();
    e.behaviour = behaviour;
    if (!behaviour) return;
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

[[gnu::hot]] size_t CellHitTable::NextOver(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen) {
    if (!seen.obj) return cells.size();
    // Any behaviour or hit area changed: every entry is taken again. A transform moved: each
    // kept entry checks its cell's stamp when it is next read.
    if (_layouts != GridUtilities::LayoutChanges()) {
        for (Entry& e : _entries) e.cell = nullptr;
        _layouts = GridUtilities::LayoutChanges();
    }
    _transformChanges = engine::Transform::changeCount();
    const size_t count = cells.size();
    if (_entries.size() < count) _entries.resize(count);
    // Read once: neither list changes during the walk.
    Grid* const* cell = cells.data();
    Entry* entries = _entries.data();
    for (size_t i = from; i < count; ++i) {
        Entry& e = entries[i];
        // Another cell at this place (a row was added): its own entry. A cell made at a gone
        // cell's address comes with a behaviour made or given, which counts as a change.
        if (e.cell != cell[i] || (e.kept && !StillPlaced(e))) Take(e, cell[i]);
        if (!e.behaviour) continue;
        if (!e.kept) {
            if (e.behaviour->IsObjectOver(seen)) return i;
            continue;
        }
        if (e.area.Contains(seen.At(e.floor))) return i;
    }
    return count;
}
