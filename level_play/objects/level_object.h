#pragma once
// One object in a level's lanes (vehicle, chest, crate, cash, bomb, wall ...). Holds the
// state every kind shares and forwards each event to its kind's handler. A replacement
// made by ReplaceWith mirrors the object: every mirrored call is repeated on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "foundation/vlogger.h"
#include "level_play/objects/i_level_object_handler.h"
#include "level_play/objects/object_type.h"

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace engine

struct ObjectConfig;
class ResettableObject;
class ThrowManager;

class LevelObject : public engine::Component {
public:
    using AnimationType = LevelObjectAnimationType;

    LevelObject();
    ~LevelObject() override;

    // Template authoring: the kind's behaviour, its kind, the tip connection point, the
    // part restored on every reset, and the power and income kept when a kind has no
    // power row.
    void SetHandler(std::unique_ptr<ILevelObjectHandler> handler);
    void SetObjectType(ObjectType type) { m_ObjectType = type; }
    void SetPivot(engine::Transform* pivot);
    void SetResettableObject(ResettableObject* resettable);
    void SetIncome(int income) { m_objectIncome = income; }
    // The renderer whose label shows the object's power to the player.
    void SetPowerLabel(engine::MeshRenderer* label);

    // Prepares the object for a lane: kind and position from the config, power and income.
    void Initialize(const ObjectConfig& config, float objectPower, int income);
    void DecreasePower(uint64_t value, AnimationType animationType);
    void SetDestroyed(bool setBlown, bool shouldParticle);
    void OnPowerZero();
    void Pull();
    void OnShredder(float duration);
    void OnMoveBase();
    void SetHooked();
    // Level start and retry: power, flags and position back to their start values.
    void OnReset();
    void SyncFinalDestroyDecision(bool isDestroyed);
    // Power and start power.
    void SetPower(float power);
    // Power only.
    void SetCurrentPower(float power);
    // true puts the initial material back, false the grey one.
    void SetMaterial(bool initialState);
    // Turns this vehicle into another kind: newObject stands in its place and mirrors it.
    void ReplaceWith(LevelObject* newObject);
    void SetExploded(bool exploded) { _isExploded = exploded; }

    // A computed lowering as the whole number DecreasePower takes: truncated, 0 for a
    // negative or NaN value, the 64-bit limit for one beyond it.
    static uint64_t PowerAmount(double value);

    // Where the money text of a payout flies: ahead of a shredded vehicle, or rising from
    // an object blown up in the lane.
    enum class PayoutText { AheadOfObject, RisingAboveObject };
    // Pays amount into the level's money at most once per attempt, whichever way the object
    // goes (shredded, blown up, or both); a reset allows the next payout. Nothing is paid or
    // shown for 0. Returns whether it paid.
    bool PayIncome(int amount, PayoutText text);
    bool IsIncomePaid() const { return _isIncomePaid; }

    engine::Transform& GetConnectionPoint();
    float GetDistance() const;
    // The board column a lane x maps to: x × −0.5, halves to even.
    int GridIndex() const;

    bool IsPulling() const { return _isPulling; }
    bool IsHooked() const { return _isHooked; }
    bool IsShredder() const { return _isShredder; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsExploded() const { return _isExploded; }
    bool IsObjectClone() const { return _isClone; }
    bool IsPullable();
    bool IsObjectHit();
    bool IsUnbreakable();
    bool IsLevelEnd();
    bool HasShield();
    std::optional<std::string> GetData();

    ObjectType GetObjectType() const { return m_ObjectType; }
    float GetObjectPower() const { return m_objectPower; }
    int GetIncome() const { return m_objectIncome; }
    float GetStartPower() const { return _startPower; }
    glm::vec3 GetInitialPos() const { return _initialPos; }
    engine::Transform& GetTransform() const { return transform(); }
    ILevelObjectHandler* GetUtility() const { return m_levelObjectHandler.get(); }
    int GetCounter() const { return _counter; }
    void SetCounter(int counter) { _counter = counter; }
    LevelObject* GetCloneObject() const { return _cloneObject.get(); }
    float currentTimeScale() const { return _currentTimeScale; }

    void Update() override;
    void OnDestroy() override;

private:
    ILevelObjectHandler& Handler();
    void CompletePull(float shredderDuration);
    void ShredderFinished();
    void ShowOwnModel(bool visible);
    // The replacement goes back to its pool, hidden, and stops mirroring this object.
    void RetireClone();
    void RefreshPowerLabel();

    std::unique_ptr<ILevelObjectHandler> m_levelObjectHandler;
    ObjectType m_ObjectType = ObjectType::None;
    float m_objectPower = 0.f;
    int m_objectIncome = 0;
    engine::Ref<engine::GameObject> m_pivot;
    engine::Ref<ResettableObject> m_resettableObject;
    glm::vec3 _initialPos{0.f};
    float _startPower = 0.f;
    engine::TweenRef _pullTween;
    bool _isPulling = false;
    bool _isShredder = false;
    bool _isDestroyed = false;
    bool _isExploded = false;
    bool _isHooked = false;
    bool _isClone = false;
    bool _isIncomePaid = false;
    std::shared_ptr<engine::Material> _initialMaterial;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshRenderer> _powerLabel;
    engine::Ref<LevelObject> _cloneObject;
    float _currentTimeScale = 1.f;
    engine::Ref<ThrowManager> _throwManager;
    VLogger _lg{"LevelObject_", false};
    int _counter = 0;
};
