#pragma once
// A board object's model: its renderers, the default and lock materials, and (hooks only)
// the hook tip. The cell's view puts the lock look on an object that snaps into a locked
// cell and the default look back when the cell opens. The tip is level play's: the board
// only holds it.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class DragObjectTipModelController;

class DragNDropObjectModelController : public engine::Component {
public:
    // Template set-up.
    void AddMeshRenderer(engine::MeshRenderer* renderer);
    void SetMaterials(std::shared_ptr<engine::Material> defaultMaterial, std::shared_ptr<engine::Material> lockMaterial);
    template <class Tip>
    void SetDragObjectTipModelController(Tip* tip) {
        static_assert(std::is_base_of_v<DragObjectTipModelController, Tip>);
        m_tipLifetime = engine::Ref<engine::Component>(tip);
        m_dragObjectTipModelController = tip;
    }
    // How UpdateModel takes the tip of a model it built. Level play, which knows tips, sets
    // it with the hook templates; without it a built model gives no tip.
    using TipTaker = void (*)(DragNDropObjectModelController& model, engine::GameObject& builtModel);
    static void SetTipTaker(TipTaker taker) { s_tipTaker = taker; }

    // The hook tip; null for other kinds.
    DragObjectTipModelController* GetDragObjectTipModelController() const;
    void SetModelLock();
    void SetModelDefault();
    // Builds the template under the model and takes the hook tip found in it.
    void UpdateModel(const std::string& templateName);

    bool isLockLook() const { return _lockLook; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& meshRenderers() const { return m_meshRenderers; }

private:
    inline static TipTaker s_tipTaker = nullptr;

    void PutOnAll(const std::shared_ptr<engine::Material>& material);

    std::vector<engine::Ref<engine::MeshRenderer>> m_meshRenderers;
    DragObjectTipModelController* m_dragObjectTipModelController = nullptr;
    // The tip's lifetime: a tip destroyed elsewhere reads as none.
    engine::Ref<engine::Component> m_tipLifetime;
    std::shared_ptr<engine::Material> m_defaultMaterial;
    std::shared_ptr<engine::Material> m_lockMaterial;
    bool _lockLook = false;
};
