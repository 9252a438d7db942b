#pragma once
// A hook on the merge board. It can be dragged and merged while its drag collider is on,
// that is from the end of a pull until the next throw; its tip does the flying.
//
//   hook->Throw(column);   // the throw manager, for every hook of a column
//   hook->Pull();          // when every column's flight is over
#include <memory>

#include "engine/object.h"
#include "merge_board/drag_n_drop_object_controller.h"

namespace engine {
class BoxCollider;
}

class DragObjectTipModelController;
class RopeColorDataList;
class RopeController;
class ThrowColumnData;

class HookObject : public DragNDropObjectController {
public:
    HookObject();
    ~HookObject() override;

    // Template set-up: the collider that takes presses, and the rope colour table
    // (the authored table unless set).
    void SetColliderForDragging(engine::BoxCollider* collider);
    void SetRopeColorDataList(std::shared_ptr<const RopeColorDataList> table);

    void Init() override;
    void OnDrag() override;
    void OnRelease() override;
    HookObject* AsHook() override { return this; }
    // The tip's base follows the hook to its new cell.
    void OnSwitchedPlaces() override;

    // The tip takes the hook's world z for its side offset.
    void InitHook();
    void Throw(const std::shared_ptr<ThrowColumnData>& column);
    void Pull();
    // While the drag collider is on: from the end of a pull until the next throw.
    bool IsMergable() const override;
    void SetInfiniteHit(bool value);
    DragObjectTipModelController* GetDragObjectTipModelController() const;
    // The rope stretched to the tip, when the template has one.
    RopeController* GetRopeController();

    engine::BoxCollider* colliderForDragging() const { return m_colliderForDragging.get(); }
    // The rope colour chosen at the last Init.
    glm::vec4 ropeColor() const { return _ropeColor; }

private:
    void ColorRope();
    // InitHook: the tip it set up, if any.
    DragObjectTipModelController* InitTip();

    engine::Ref<engine::BoxCollider> m_colliderForDragging;
    engine::Ref<RopeController> m_ropeController;
    std::shared_ptr<const RopeColorDataList> m_ropeColorDataList;
    glm::vec4 _ropeColor{0.f, 0.f, 0.f, 1.f};
    std::weak_ptr<ThrowColumnData> _thrownColumn;
};
