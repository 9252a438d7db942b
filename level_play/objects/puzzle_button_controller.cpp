/*
 * Finds puzzle walls by casting two opposite rays and closes those it hits. Both casts share one
 * hit buffer, which is overwritten by the second, so a ray's hits are handled completely before
 * the next is thrown.
 */
#include "level_play/objects/puzzle_button_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/puzzle_wall_level_object_handler.h"

// The buffer gets its full size here because the raycast writes straight into its storage.
PuzzleButtonController::PuzzleButtonController() : _hitList(HitCapacity) {}

void PuzzleButtonController::SetPivot(engine::Transform* pivot) { m_pivot = pivot ? &pivot->gameObject() : nullptr; }

void PuzzleButtonController::OnClick() {
    engine::Transform& pivot = m_pivot ? m_pivot->transform() : transform();
    const glm::vec3 start = pivot.position();
    const glm::vec3 right = pivot.right();
    ThrowRay(start, right);
    ThrowRay(start, -right);
}

void PuzzleButtonController::ThrowRay(const glm::vec3& start, const glm::vec3& direction) {
    const engine::Ray ray(start, direction);
    const int count = engine::Physics::RaycastNonAlloc(ray, _hitList.data(), HitCapacity, RayLength);
    if (count <= 0) {
        engine::Log::Error("[PuzzleButton] Raycast cant hit anything");
        return;
    }
    // Closing sinks walls but moves no collider out of this ray's list mid-walk.
    std::vector<engine::Ref<LevelObject>> walls;
    // Entries from count onwards may be left over from an earlier ray.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = _hitList[static_cast<size_t>(i)].gameObject();
        auto* object = go ? go->GetComponentInParent<LevelObject>() : nullptr;
        // Other things on the ray, such as the button's own box, drop out here.
        if (object && dynamic_cast<PuzzleWallLevelObjectHandler*>(object->GetUtility())) walls.emplace_back(object);
    }
    // A wall hit through two colliders is listed twice; its second Close returns at once.
    for (auto& wall : walls)
        if (auto* w = wall.get()) static_cast<PuzzleWallLevelObjectHandler*>(w->GetUtility())->Close();
}
