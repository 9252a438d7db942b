#pragma once
// The per-kind behaviour of a level object. LevelObject keeps the state every kind shares
// and forwards each event here; a kind is a plain object owned by its LevelObject.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LevelObject;

// Which hit animation a power change plays: tip hits and tip rewards punch, fireworks
// and TNT shake, shock ramps jump. Reached as LevelObject::AnimationType.
enum class LevelObjectAnimationType : int32_t {
    None = 0,
    Punch = 1,
    Shake = 2,
    Jump = 3,
};

class ILevelObjectHandler {
public:
    virtual ~ILevelObjectHandler() = default;

    // Keeps its object and sets up what it needs; runs before LoadData.
    virtual void Initialize(LevelObject& levelObject) = 0;
    // A shielded object is never broken outright by a tip: it takes a hit effect instead.
    virtual bool HasShield() = 0;
    // Returns the new power, which the object stores.
    virtual float OnDecreasePower(float currentValue, uint64_t decreaseValue) = 0;
    // Hit feedback for the power just stored.
    virtual void OnPowerUpdated(float power, LevelObjectAnimationType animationType) = 0;
    // The object has just reached zero power or is being destroyed.
    virtual void OnPowerZero() = 0;
    // A level-end chest: counts for the goal, ends a tip's flight, is shredded when hooked.
    virtual bool IsLevelEnd() = 0;
    // The current pull speed, every frame while pulled.
    virtual void OnTimeScaleUpdate(float timeScale) = 0;
    // False: the object is not moved; its shredder step runs at once.
    virtual bool IsPullable() = 0;
    virtual void OnPullStart() = 0;
    virtual void OnPullComplete() = 0;
    // Runs the shredder step and calls onFinish when done.
    virtual void OnShredder(float duration, std::function<void()> onFinish) = 0;
    // Payouts and moves to the board.
    virtual void OnShredderComplete() = 0;
    virtual void OnMoveBase() = 0;
    // After power and flags are reset, before the position is.
    virtual void OnReset() = 0;
    // True: a tip must hit it and uses one of its hits; false: destroyed on contact.
    virtual bool IsObjectDecreaseHit() = 0;
    // False: SetDestroyed has no effect at all.
    virtual bool IsDestroyable() = 0;
    // The kind's data text, or nothing.
    virtual std::optional<std::string> GetData() = 0;
    virtual void LoadData(const std::string& data) = 0;
    // A tip stops at it for good and leaves it standing.
    virtual bool IsUnbreakable() = 0;
    // Called back when the obstacle goes away.
    virtual void AddListener(std::function<void()> onDestroy) = 0;
    // The scene object is being destroyed: stop effects and routines.
    virtual void OnDestroy() = 0;
};
