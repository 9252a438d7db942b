#pragma once
// The helper paired with every board object (hook, chest, cash, bubble offer): what cells,
// the board and the event channel hold to speak of an object. It reads the owner's record,
// knows where the object last snapped and runs the snap's punch.
//
//   DragObjectUtilities* obj = controller->GetDragObjectUtilities();
//   if (obj->GetGridObjectType() == GridObjectType::Hook && obj->GetLevelOfGridObject() == 2) ...
//
// Owned by its DragNDropObjectController and lives exactly as long. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/tween.h"
#include "merge_board/grid_object_type.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class DragNDropObjectController;
class DragObjectEventSo;
class RopeController;
class GridUtilities;
struct GridObjectSerializable;

class DragObjectUtilities {
public:
    static constexpr float PunchDuration = 0.3f;
    static constexpr int PunchVibrato = 10;
    static constexpr float PunchElasticity = 1.f;

    DragObjectUtilities();
    virtual ~DragObjectUtilities();
    DragObjectUtilities(const DragObjectUtilities&) = delete;
    DragObjectUtilities& operator=(const DragObjectUtilities&) = delete;

    // Binds to its owner: transform, world position as the snap point, scale, main camera.
    virtual void Init(DragNDropObjectController* owner);
    virtual glm::vec3 GetWorldPos() const;
    // The main camera's screen point of GetWorldPos (pixels from the bottom left).
    virtual glm::vec3 GetScreenPos() const;
    // Where the main camera shows the object over a floor at this height: the floor point on
    // the line of sight through GetWorldPos. A dragged object rides above the board, so this,
    // not the point straight below it, is the cell the player sees it over. GetWorldPos
    // without a camera or when the line of sight never reaches the floor.
    glm::vec3 GetSeenOnFloor(float floorHeight) const;
    // Punches and moves to position, which becomes the snap point.
    virtual void OnSnapped(glm::vec3 position);

    // 1, with a line naming what is missing, without owner or record.
    int GetLevelOfGridObject() const;
    // The owner's record (type, level, ...), or none.
    const GridObjectSerializable* GetRecord() const;
    GridObjectType GetGridObjectType() const;
    uint64_t GetHealthOfGridObject() const;
    int GetGridObjetHitCount() const;
    // Inline: every snap and every cell that takes or lets go of the object asks it.
    DragNDropObjectController* GetDragNDropObjectController() const { return _dragNDropObjectController.get(); }
    // The behaviour of the cell the object belongs to (kept on the owner).
    void SetCurrentGridUtilities(GridUtilities* utilities);
    GridUtilities* GetCurrentGridUtilities() const;
    // The object's local rotation about y (its x and z as the euler angles read them); a
    // hook's rope starts again from where its tip now is.
    void SetRotationY(int degrees);
    // A bubble offer is left alone; any other object is punched (unless a punch runs) and
    // moved to position, its new snap point.
    void SnapPosition(glm::vec3 position);
    // Punches and moves back to the last snap point.
    void SnapPosition();

    // The owner's transform; null before Init or once the owner is gone.
    engine::Transform* transform() const;
    glm::vec3 startPos() const { return _startPos; }
    glm::vec3 localScale() const { return _localScale; }
    // No punch runs: it ended, or was killed with its object or by anything else (the next
    // snap may punch again).
    bool isPunchScaleDone() const { return !_punchTween.IsActive(); }

    // The shared press and release channel; DragObjectEventSo::Shared() unless set.
    std::shared_ptr<DragObjectEventSo> EventSo;

private:
    void Punch();
    // The first rope in the owner's subtree, switched off or not.
    RopeController* Rope() const;

    engine::Ref<DragNDropObjectController> _dragNDropObjectController;
    engine::Ref<engine::Camera> _mainCamera;
    glm::vec3 _startPos{0.f};
    glm::vec3 _localScale{1.f};
    engine::TweenRef _punchTween;

    // The last GetSeenOnFloor and what it depended on: a drop asks it once a cell. While no
    // transform anywhere changed, neither the object nor the camera moved.
    struct SeenOnFloor {
        const engine::Camera* camera = nullptr;
        uint64_t transformChanges = 0;
        glm::vec3 seen{0.f};
        float floorHeight = 0.f, fieldOfView = 0.f, nearPlane = 0.f, orthographicSize = 0.f, aspect = 0.f;
        bool orthographic = false;

        // Read straight from the camera, without building a key: asked once a cell a drop.
        bool Holds(const engine::Camera& c, float floor) const;
    };
    mutable std::optional<SeenOnFloor> _seenOnFloor;

    // The last Rope() (null for none) and the counts it was found at: a pooled copy is turned
    // twice in a row while it is set up, with nothing attached, moved or reordered between.
    // Any attach, removal, re-parenting or sibling reorder anywhere moves one of the counts.
    struct KeptRope {
        const DragNDropObjectController* owner = nullptr;
        uint64_t structureChanges = 0, siblingOrderChanges = 0;
        engine::Ref<RopeController> rope;
    };
    mutable std::optional<KeptRope> _rope;
};

// The only concrete kind board object templates use.
class ExampleDragObject : public DragObjectUtilities {};
