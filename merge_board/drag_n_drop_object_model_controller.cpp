#include "merge_board/drag_n_drop_object_model_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/world.h"

void DragNDropObjectModelController::AddMeshRenderer(engine::MeshRenderer* renderer) {
    if (!renderer) return;
    m_meshRenderers.emplace_back(renderer);
    if (m_meshRenderers.size() == 1) m_firstRenderer = m_meshRenderers.front();
}

void DragNDropObjectModelController::SetMaterials(std::shared_ptr<engine::Material> defaultMaterial,
                                                  std::shared_ptr<engine::Material> lockMaterial) {
    m_defaultMaterial = std::move(defaultMaterial);
    m_lockMaterial = std::move(lockMaterial);
}

DragObjectTipModelController* DragNDropObjectModelController::GetDragObjectTipModelController() const {
    return m_tipLifetime ? m_dragObjectTipModelController : nullptr;
}

namespace {
void PutOn(engine::MeshRenderer* r, const std::shared_ptr<engine::Material>& material) {
    if (!r) return;
    const auto& shown = r->sharedMaterials();
    if (shown.empty() || shown.front() != material) r->SetSharedMaterial(material);
}
}  // namespace

void DragNDropObjectModelController::PutOnAll(const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    // Every snap into a board cell puts the look on again; most models wear it already.
    const size_t count = m_meshRenderers.size();
    if (count == 0) return;
    PutOn(m_firstRenderer.get(), material);
    for (size_t i = 1; i < count; ++i) PutOn(m_meshRenderers[i].get(), material);
}

void DragNDropObjectModelController::SetModelLock() {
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
    if (s_tipTaker) s_tipTaker(*this, *model);
}
