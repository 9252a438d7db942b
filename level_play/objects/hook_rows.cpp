/*
 * Looks up a level's Hook row through the GridObjectSetter in the current world, searching afresh
 * on each call and caching nothing.
 */
#include "level_play/objects/hook_rows.h"

#include "engine/world.h"
#include "merge_board/grid_object_setter.h"

namespace hook_rows {

const GridObjectSerializable* Find(int level) {
    engine::World* world = engine::World::CurrentOrNull();
    const auto* setter = world ? world->FindFirstObjectOfType<GridObjectSetter>(true) : nullptr;
    return setter ? setter->GetSerializable(level, GridObjectType::Hook) : nullptr;
}

}  // namespace hook_rows
