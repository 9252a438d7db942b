/*
 * Collects a model's renderers, inactive ones included, as weak entries, and hands back those that
 * still exist.
 */
#include "level_play/objects/level_object_material_setter.h"

void LevelObjectMaterialSetter::GetRenderersInChildren() {
    SetRenderers(GetComponentsInChildren<engine::Renderer>(true));
}

void LevelObjectMaterialSetter::SetRenderers(const std::vector<engine::Renderer*>& renderers) {
    // Replaces the earlier list, so collecting again adds no duplicates.
    m_renderers.assign(renderers.begin(), renderers.end());
}

std::vector<engine::Renderer*> LevelObjectMaterialSetter::renderers() const {
    std::vector<engine::Renderer*> out;
    for (const auto& r : m_renderers)
        if (r) out.push_back(r.get());
    return out;
}
