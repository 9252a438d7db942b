/*
 * Puts the lock or default material on an object's renderers and builds its model from a template.
 * Renderers and materials are supplied first; the two look setters then share one routine that
 * leaves a renderer alone when it already matches.
 */
#include "merge_board/drag_n_drop_object_model_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/world.h"

void DragNDropObjectModelController::AddMeshRenderer(engine::MeshRenderer* renderer) {
    if (renderer) m_meshRenderers.emplace_back(renderer);
}

void DragNDropObjectModelController::SetMaterials(std::shared_ptr<engine::Material> defaultMaterial,
                                                  std::shared_ptr<engine::Material> lockMaterial) {
    m_defaultMaterial = std::move(defaultMaterial);
    m_lockMaterial = std::move(lockMaterial);
}

DragObjectTipModelController* DragNDropObjectModelController::GetDragObjectTipModelController() const {
    return m_tipLifetime ? m_dragObjectTipModelController : nullptr;
}

void DragNDropObjectModelController::PutOnAll(const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    // Every snap into a board cell puts the look on again; most models wear it already.
    for (auto& renderer : m_meshRenderers) {
        engine::MeshRenderer* r = renderer.get();
        if (!r) continue;
        const auto& shown = r->sharedMaterials();
        // Only the first material is compared, by pointer, so an equal copy still counts as a
        // different look.
        if (shown.empty() || shown.front() != material) r->SetSharedMaterial(material);
    }
}

void DragNDropObjectModelController::SetModelLock() {
    // Recorded even when no lock material is set and the renderers stay as they are.
    _lockLook = true;
    PutOnAll(m_lockMaterial);
}

void DragNDropObjectModelController::SetModelDefault() {
    _lockLook = false;
    PutOnAll(m_defaultMaterial);
}

void DragNDropObjectModelController::UpdateModel(const std::string& templateName) {
    engine::GameObject* model = gameObject().world().Instantiate(templateName, &transform());
    if (!model) {
        engine::Log::Error("DragNDropObjectModelController: no model template " + templateName);
        return;
    }
    // Runs only once the model exists, since the callback takes a reference to it.
    if (s_tipTaker) s_tipTaker(*this, *model);
}
