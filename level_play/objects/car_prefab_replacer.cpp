/*
 * Refits a parent object around the model this component sits on. Replace measures the meshes,
 * sizes the collider, hides the old body and then passes on the new renderers. The order matters
 * because the destroyer still points at the old body until the last step.
 */
#include "level_play/objects/car_prefab_replacer.h"

#include <cmath>
#include <string>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "level_play/objects/level_object_destroyer_controller.h"
#include "level_play/objects/level_object_material_setter.h"
#include "level_play/objects/resettable_object.h"

namespace {
// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Floor keeps this right below
// zero too, where -1.5 gives -2.
float RoundHalfEven(float v) {
    const float lower = std::floor(v);
    const float frac = v - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.f;
    return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}
}  // namespace

// The model's own depth is ignored. A width or height of 0.5 or less rounds to 0.
glm::vec3 CarPrefabReplacer::ColliderSize(const glm::vec3& meshSize, bool isHatchback) {
    return {RoundHalfEven(meshSize.x), RoundHalfEven(meshSize.y), isHatchback ? 2.f : 4.f};
}

void CarPrefabReplacer::Replace() {
    engine::Transform* parentTransform = transform().parent();
    if (!parentTransform) return;
    engine::GameObject& parent = parentTransform->gameObject();

    bool any = false;
    engine::Bounds total;
    for (auto* r : parent.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = r->bounds();
        // The first box is taken whole, because merging with a default one would stretch the
        // result towards that box's place.
        if (!any) {
            total = b;
            any = true;
        } else {
            const glm::vec3 lo = glm::min(total.min(), b.min());
            const glm::vec3 hi = glm::max(total.max(), b.max());
            total.center = (lo + hi) * 0.5f;
            total.extents = (hi - lo) * 0.5f;
        }
    }
    // The match is case sensitive and reads the parent's name, not the model's.
    const bool hatchback = parent.name().find("hatchback") != std::string::npos;
    const glm::vec3 size = ColliderSize(total.extents * 2.f, hatchback);
    auto* box = parent.GetComponent<engine::BoxCollider>();
    if (!box) box = parent.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Puts the base at the parent's origin and lets the box run backwards: a hatchback covers z
    // from 0 to -2.
    box->SetCenter(glm::vec3(0.f, size.y / 2.f, -size.z / 2.f));

    auto* destroyer = parent.GetComponentInChildren<LevelObjectDestroyerController>(true);
    if (destroyer && destroyer->GetParentRenderer()) {
        engine::Transform* oldBodyParent = destroyer->GetParentRenderer()->transform().parent();
        // The old holder stays on if it is the parent itself or contains this model, since hiding
        // it would hide the new body too.
        if (oldBodyParent && oldBodyParent != parentTransform && !transform().IsChildOf(oldBodyParent))
            oldBodyParent->gameObject().SetActive(false);
    }

    auto meshes = GetComponentsInChildren<engine::MeshRenderer>(true);
    auto* body = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (auto* setter = parent.GetComponentInChildren<LevelObjectMaterialSetter>(true)) {
        std::vector<engine::Renderer*> renderers(meshes.begin(), meshes.end());
        setter->SetRenderers(renderers);
    }
    std::vector<ExplosionResettable*> parts;
    for (auto* mesh : meshes) {
        if (mesh == body) continue;
        auto* part = mesh->GetComponent<ExplosionResettable>();
        // An existing component is reused, so running Replace twice does not stack a second one on
        // a part.
        if (!part) part = mesh->gameObject().AddComponent<ExplosionResettable>();
        part->SetData(&mesh->transform(), true);
        parts.push_back(part);
    }
    if (destroyer) destroyer->SetRenderers(body, parts);
}
