#include "merge_board/cell_hit_table.h"

#include "engine/transform.h"
#include "merge_board/bounds_controller.h"
#include "merge_board/grid.h"

namespace {
// Equal values give the hit test the same answer (a NaN never holds, so it is taken again).
bool Same(const glm::vec3& a, const glm::vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

bool CellHitTable::Holds(const Entry& e, const Grid* cell, const GridUtilities& behaviour) {
    return e.cell == cell && e.behaviour == &behaviour && Same(e.center, behaviour.m_bound.Center) &&
           Same(e.size, behaviour.m_bound.Size) && Same(e.controlArea, behaviour.m_controlArea);
}

void CellHitTable::Take(Entry& e, Grid* cell, const GridUtilities& behaviour) {
    e.cell = cell;
    e.behaviour = &behaviour;
    e.center = behaviour.m_bound.Center;
    e.size = behaviour.m_bound.Size;
    e.controlArea = behaviour.m_controlArea;
    engine::Transform* node = behaviour.GetTransform();
    e.kept = node == &cell->transform();
    if (e.kept) e.position = node->position();
}

size_t CellHitTable::NextOver(const std::vector<Grid*>& cells, size_t from, GridUtilities::SeenPoint& seen) {
    if (!seen.obj) return cells.size();
    // Any transform moved or any behaviour changed: every entry is taken again.
    if (_transformChanges != engine::Transform::changeCount() || _layouts != GridUtilities::LayoutChanges()) {
        for (Entry& e : _entries) e.cell = nullptr;
        _transformChanges = engine::Transform::changeCount();
        _layouts = GridUtilities::LayoutChanges();
    }
    if (_entries.size() < cells.size()) _entries.resize(cells.size());
    for (size_t i = from; i < cells.size(); ++i) {
        Grid* cell = cells[i];
        const GridUtilities* behaviour = cell->GetUtilities();
        if (!behaviour) continue;
        Entry& e = _entries[i];
        if (!Holds(e, cell, *behaviour)) Take(e, cell, *behaviour);
        if (!e.kept) {
            if (behaviour->IsObjectOver(seen)) return i;
            continue;
        }
        if (BoundsController::IsInArea(e.controlArea, e.center, e.size, e.position, seen.At(e.position.y))) return i;
    }
    return cells.size();
}
