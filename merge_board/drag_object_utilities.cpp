#include "merge_board/drag_object_utilities.h"

#include <array>
#include <cstring>

#include "engine/camera.h"
#include "engine/camera_sight.h"
#include "engine/component_lookup.h"
#include "engine/game_object.h"
#include "engine/structure_changes.h"
#include "engine/transform.h"
#include "foundation/crash_log_helper.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_event_so.h"
#include "presentation/rope_controller.h"

DragObjectUtilities::DragObjectUtilities() = default;
DragObjectUtilities::~DragObjectUtilities() = default;

void DragObjectUtilities::Init(DragNDropObjectController* owner) {
    _dragNDropObjectController = owner;
    if (!EventSo) EventSo = DragObjectEventSo::Shared();
    if (!owner) return;
    _startPos = owner->transform().position();
    _localScale = owner->transform().localScale();
    _mainCamera = engine::Camera::main();
}

engine::Transform* DragObjectUtilities::transform() const {
    DragNDropObjectController* owner = _dragNDropObjectController.get();
    return owner ? &owner->transform() : nullptr;
}

glm::vec3 DragObjectUtilities::GetWorldPos() const {
    engine::Transform* t = transform();
    return t ? t->position() : _startPos;
}

glm::vec3 DragObjectUtilities::GetScreenPos() const {
    engine::Camera* camera = _mainCamera.get();
    if (!camera) camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(GetWorldPos()) : glm::vec3(0.f);
}

bool DragObjectUtilities::SeenOnFloor::Holds(const engine::Camera& c, float floor) const {
    return camera == &c && transformChanges == engine::Transform::changeCount() && floorHeight == floor &&
           fieldOfView == c.fieldOfView() && nearPlane == c.nearClipPlane() &&
           orthographicSize == c.orthographicSize() && orthographic == c.orthographic() && aspect == c.aspect();
}

[[gnu::hot]] glm::vec3 DragObjectUtilities::GetSeenOnFloor(float floorHeight) const {
    // The camera the picture is drawn with, through the same projection a press is cast with.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return GetWorldPos();
    if (_seenOnFloor && _seenOnFloor->Holds(*camera, floorHeight)) return _seenOnFloor->seen;
    SeenOnFloor key;
    key.camera = camera;
    key.transformChanges = engine::Transform::changeCount();
    key.floorHeight = floorHeight;
    key.fieldOfView = camera->fieldOfView();
    key.nearPlane = camera->nearClipPlane();
    key.orthographicSize = camera->orthographicSize();
    key.aspect = camera->aspect();
    key.orthographic = camera->orthographic();
    // Through the camera's kept matrices: the released objects of a drop are seen one after
    // another by a camera that has not moved.
    key.seen = engine::CameraSight::Shared().SeenOnFloor(*camera, GetWorldPos(), floorHeight);
    _seenOnFloor = key;
    return key.seen;
}

[[gnu::hot]] void DragObjectUtilities::OnSnapped(glm::vec3 position) { SnapPosition(position); }

const GridObjectSerializable* DragObjectUtilities::GetRecord() const {
    DragNDropObjectController* owner = _dragNDropObjectController.get();
    return owner ? owner->GetSerializable() : nullptr;
}

int DragObjectUtilities::GetLevelOfGridObject() const {
    const GridObjectSerializable* record = GetRecord();
    // A drop asks it of every cell: only a miss goes to the crash log.
    if (record) return record->gridObjectLevel;
    if (!CrashLogHelper::LogWhenNull(_dragNDropObjectController.get(), "_dragNDropObjectController"))
        CrashLogHelper::LogWhenNull(record, "serializable");
    return 1;
}

GridObjectType DragObjectUtilities::GetGridObjectType() const {
    DragNDropObjectController* owner = _dragNDropObjectController.get();
    const GridObjectSerializable* record = owner ? owner->GetSerializable() : nullptr;
    return record ? record->objectType : GridObjectType::Hook;
}

uint64_t DragObjectUtilities::GetHealthOfGridObject() const {
    DragNDropObjectController* owner = _dragNDropObjectController.get();
    const GridObjectSerializable* record = owner ? owner->GetSerializable() : nullptr;
    return record ? record->gridObjectHealth : 0;
}

int DragObjectUtilities::GetGridObjetHitCount() const {
    DragNDropObjectController* owner = _dragNDropObjectController.get();
    const GridObjectSerializable* record = owner ? owner->GetSerializable() : nullptr;
    return record ? record->hitCount : GridObjectSerializable{}.hitCount;
}

void DragObjectUtilities::SetCurrentGridUtilities(GridUtilities* utilities) {
    if (auto* owner = _dragNDropObjectController.get()) owner->SetCurrentGridUtilities(utilities);
}

GridUtilities* DragObjectUtilities::GetCurrentGridUtilities() const {
    auto* owner = _dragNDropObjectController.get();
    return owner ? owner->GetCurrentGridUtilities() : nullptr;
}

namespace {
// One turn of SetRotationY: the rotation it was asked of, the angle, the euler angles it
// writes and their quaternion. A pure function of the rotation's bits and the angle, so a
// kept turn never goes stale; the shop row turns its pooled copies between the same few
// rotations, and the euler round trip is most of the call.
struct TurnY {
    glm::quat from{1.f, 0.f, 0.f, 0.f};
    int degrees = 0;
    glm::vec3 euler{0.f};
    glm::quat to{1.f, 0.f, 0.f, 0.f};
    bool normalized = false;  // normalize(to) is to, bit for bit: it can be set as it is
};

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }

// The last few turns, oldest replaced first. Main thread only, like every transform write.
const TurnY& TurnOf(const glm::quat& from, int degrees) {
    static std::array<TurnY, 8> kept;
    static size_t used = 0, next = 0;
    for (size_t i = 0; i < used; ++i)
        if (kept[i].degrees == degrees && SameBits(kept[i].from, from)) return kept[i];
    TurnY& turn = kept[next];
    next = (next + 1) % kept.size();
    if (used < kept.size()) ++used;
    turn.from = from;
    turn.degrees = degrees;
    turn.euler = engine::Transform::ToEuler(from);
    turn.euler.y = static_cast<float>(degrees);
    turn.to = engine::Transform::FromEuler(turn.euler);
    turn.normalized = SameBits(glm::normalize(turn.to), turn.to);
    return turn;
}
}  // namespace

RopeController* DragObjectUtilities::Rope() const {
    const DragNDropObjectController* owner = _dragNDropObjectController.get();
    if (!owner) return nullptr;
    const uint64_t structure = engine::StructureChanges::count();
    const uint64_t order = engine::Transform::siblingOrderChangeCount();
    if (_rope && _rope->owner == owner && _rope->structureChanges == structure && _rope->siblingOrderChanges == order)
        return _rope->rope.get();
    RopeController* rope = engine::FirstComponentInChildren<RopeController>(owner->gameObject(), true);
    _rope = KeptRope{owner, structure, order, rope};
    return rope;
}

void DragObjectUtilities::SetRotationY(int degrees) {
    engine::Transform* t = transform();
    if (!t) return;
    // The same write as setting the euler angles read back with y replaced; one that would
    // leave the rotation's bits as they are is no write at all.
    const glm::quat now = t->localRotation();
    const TurnY& turn = TurnOf(now, degrees);
    if (!SameBits(turn.to, now)) {
        if (turn.normalized)
            t->SetLocalRotation(turn.to);
        else
            t->SetLocalEulerAngles(turn.euler);
    }
    if (RopeController* rope = Rope()) rope->ResetStartPos();
}

namespace {
// The punch is made with the object as its target.
engine::Tween& PunchOf(engine::Transform& t) {
    return engine::Tweens::PunchScale(t, t.localScale(), DragObjectUtilities::PunchDuration,
                                      DragObjectUtilities::PunchVibrato, DragObjectUtilities::PunchElasticity);
}
}  // namespace

void DragObjectUtilities::Punch() {
    if (engine::Transform* t = transform()) _punchTween = PunchOf(*t);
}

[[gnu::hot]] void DragObjectUtilities::SnapPosition(glm::vec3 position) {
    // Every snap of a drop: the owner read once (a punch neither makes nor ends objects).
    engine::Transform* t = transform();
    if (!_punchTween.IsActive()) {
        // A bubble offer floats where it is: no punch and no move.
        if (GetGridObjectType() == GridObjectType::BubbleOffer) return;
        if (t) _punchTween = PunchOf(*t);
    }
    if (t) t->SetPosition(position);
    _startPos = position;
}

void DragObjectUtilities::SnapPosition() {
    // Ends a running punch at its rest scale first, so two never stack.
    _punchTween.Kill(true);
    Punch();
    if (engine::Transform* t = transform()) t->SetPosition(_startPos);
}
