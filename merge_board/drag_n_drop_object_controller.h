#pragma once
// Base of every object on the merge board and in the shop row (HookObject, ChestGridObject,
// CashGridObject, BubbleOffer). The player presses, drags and releases it through the
// engine's input path (screen point, camera ray, the object's collider); a release is
// resolved by the board: merge, switch, move to a free cell, sale on the trash cell, or
// back to where it came from.
//
//   class HookObject : public DragNDropObjectController {
//       void Init() override { DragNDropObjectController::Init(); ... }
//   };
//
// Kinds override the input callbacks OnWake, Init, OnPress, OnDrag, OnRelease and Sell.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "merge_board/bounds_controller.h"
#include "merge_board/grid_object_serializable.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class DragNDropManager;
class DragNDropObjectModelController;
class DragObjectUtilities;
class Grid;
class GridUtilities;
class HookObject;

class DragNDropObjectController : public engine::Component, public engine::IScenePointerHandler {
public:
    static constexpr const char* LockedPressText = "Merge with same level to unlock";
    static constexpr const char* NotDraggableText = "Click the buttons below to unlock!";
    static constexpr float SellFallDuration = 0.6f;
    static constexpr float DefaultSellIncomeMultiplier = 0.1f;

    // Every enabled board object's OnRelease, run by the game session's drag-state callback
    // before the drag flag changes.
    inline static engine::Event<> OnDragStateRelay;

    // With utilities of kind ExampleDragObject.
    DragNDropObjectController();
    ~DragNDropObjectController() override;

    // Template set-up.
    void SetDragObjectUtilities(std::unique_ptr<DragObjectUtilities> utilities);
    void SetModelController(DragNDropObjectModelController* model);
    DragNDropObjectModelController* GetModelController() const;

    // Added to the dragged position, after the clamp.
    glm::vec3 m_dragOffset{0.f, -0.5f, 0.5f};

    // When the component wakes: plane, area and camera from the drag manager, then the
    // utilities are bound.
    virtual void OnWake();
    // A spawn has placed the object in a cell.
    virtual void Init();
    virtual void OnPress();
    // Every frame while the press that began on the object is held.
    virtual void OnDrag();
    // The press ended; also on every drag-state change.
    virtual void OnRelease();
    // The trash cell took the object: the sale is paid now (a fifth of the hook price, by
    // default), the object falls away and the top bar counts the money in when it is gone.
    virtual void Sell();

    // The board's view of its hooks, which level play owns: the object as a hook (null for
    // every other kind), whether it may merge or switch now (hooks only while they rest on
    // the board), and the cell switch it took part in.
    virtual HookObject* AsHook() { return nullptr; }
    virtual bool IsMergable() const { return true; }
    virtual void OnSwitchedPlaces() {}

    // Off the board and back to its pool, draggable again.
    void DestroyThis();

    // A fresh copy of the row, so per-object changes never touch the catalogue.
    void SetSerializable(const GridObjectSerializable& row);
    // Null before the object got a record. Inline: a drop reads every cell object's record.
    GridObjectSerializable* GetGridObjectSerializable() {
        return _gridObjectSerializable ? &*_gridObjectSerializable : nullptr;
    }
    const GridObjectSerializable* GetSerializable() const {
        return _gridObjectSerializable ? &*_gridObjectSerializable : nullptr;
    }
    DragObjectUtilities* GetDragObjectUtilities() const { return m_dragObjectUtilities.get(); }
    // gridObjectLevel; 1 without a record.
    int GetLevel() const;

    // Replaces the drag area (the first-run tutorial narrows it); ResetBounds undoes it.
    void SetBounds(const BoundsController& bounds) { _initialBounds = bounds; }
    void ResetBounds() { _initialBounds.Reset(); }
    const BoundsController& bounds() const { return _initialBounds; }
    void SetDraggable(bool draggable) { _isDraggable = draggable; }
    bool isDraggable() const { return _isDraggable; }
    void SetSellIncomeMultiplier(float multiplier) { _sellIncomeMultiplier = multiplier; }
    float sellIncomeMultiplier() const { return _sellIncomeMultiplier; }
    void SetCurrentGridUtilities(GridUtilities* utilities) { _currentGridUtilities = utilities; }
    GridUtilities* GetCurrentGridUtilities() const { return _currentGridUtilities; }
    // Lock or default materials on the model.
    void SetLockModel(bool locked);
    // Builds the template under the model and takes its hook tip.
    void UpdateModel(const std::string& templateName);

    // False without a cell behaviour, when not draggable, or in a locked cell (a press then
    // shows the locked text); otherwise whether the game lets objects be dragged.
    bool CheckIsDraggable(bool isDown);
    // Shows the not-draggable text while an undraggable object is held.
    void TryDragWarning();
    // Follows the pointer on the drag plane, clamped to the drag area, and lights the free
    // board cell a release would put it in.
    void DragObject();
    // That cell while the object is held over it, else null.
    Grid* dropTarget() const { return _dropTarget.get(); }
    void HighlightMergeableObjects() {}

    // The drag plane's last hit distance along the pointer ray.
    float distance() const { return _distance; }
    const engine::Plane& dragPlane() const { return _planeForStandingAreaWhileDragging; }

    // Engine input: a press that began on this object's collider.
    void OnPointerPress() override { OnPress(); }
    void OnPointerDrag() override { OnDrag(); }
    void OnPointerRelease() override { OnRelease(); }

protected:
    void Awake() override { OnWake(); }
    void OnEnable() override;
    void OnDisable() override;

    // The same checks as CheckIsDraggable, without asking whether dragging is on: chests and
    // cash can be tapped while it is off.
    bool CheckIsEnable(bool isDown);
    DragNDropManager* manager() const;
    engine::Camera* mainCamera() const;

    // From here, in two cache lines of their own, what a release and its drop read of every
    // board object: the record (its level and the flag saying there is one, which a drop also
    // reads for every twin on the board), the cell behaviour, the drag flag, the cell lit as a
    // target, the utilities and the model.
    alignas(64) std::optional<GridObjectSerializable> _gridObjectSerializable;
    GridUtilities* _currentGridUtilities = nullptr;
    bool _isDraggable = true;

private:
    engine::Ref<Grid> _dropTarget;

protected:
    std::unique_ptr<DragObjectUtilities> m_dragObjectUtilities;
    engine::Ref<DragNDropObjectModelController> m_dragNDropObjectModelController;
    BoundsController _initialBounds;
    float _distance = 0.f;
    engine::Plane _planeForStandingAreaWhileDragging;
    float _sellIncomeMultiplier = DefaultSellIncomeMultiplier;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<DragNDropManager> _manager;

private:
    bool CheckCell(bool isDown);
    void ShowDropTarget();
    void ClearDropTarget();
    engine::EventToken _dragStateToken;
};
