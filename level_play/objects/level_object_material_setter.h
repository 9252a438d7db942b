#pragma once
// Authoring helper: keeps the renderers of a vehicle model and the materials it may wear.
// Nothing here changes while playing.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/renderer.h"

class LevelObjectMaterialSetter : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> m_materials;

    // Every renderer below this object, inactive ones included.
    void GetRenderersInChildren();
    void SetRenderers(const std::vector<engine::Renderer*>& renderers);
    std::vector<engine::Renderer*> renderers() const;
    // Kept for authoring; it leaves the materials as they are.
    void SetRandomMaterial() {}

private:
    std::vector<engine::Ref<engine::Renderer>> m_renderers;
};
