#pragma once
// One rocket of a firework. Fired, its trigger goes on and it flies its path (the "fire"
// animation: a straight flight of the template's offset); every level object it touches
// loses its power × FIREWORK_POWER_MULTIPLIER and is blown up. It remembers the colliders it
// has hit in 4 slots: the first three keep theirs and every later one takes the fourth, so
// an object met again is spared only while it still holds a slot.
#include <array>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/tween.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

class FireworkController : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr const char* FIRE_HASH = "fire";
    static constexpr int HitSlots = 4;

    // Template set-up: the trigger, the animator that carries "fire", the trail, and the
    // flight: a world offset flown in seconds.
    void SetParts(engine::Collider* trigger, engine::Animator* animator, engine::GameObject* trail);
    void SetFlight(const glm::vec3& worldOffset, float seconds);

    // Trigger off, "fire" false, hit list empty, back on the firework.
    void OnReset();
    // Trigger on, "fire" true, the flight starts (once until the next reset).
    void Fire();
    void SetParticleActive(bool active);
    // Stores a collider not yet held; false when it already holds a slot.
    bool AddArray(engine::Collider* collider);

    void OnTriggerEnter(engine::Collider& other) override;

    bool isFlying() const { return _fired; }
    float powerMultiplier() const { return _fireworkPowerMultiplier; }
    const std::array<engine::Ref<engine::Collider>, HitSlots>& hitObjects() const { return _hitObjects; }
    int arrayIndex() const { return _arrayIndex; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> m_particleObject;
    glm::vec3 _flight{0.f};
    float _flightSeconds = 0.6f;
    glm::vec3 _restLocalPosition{0.f};
    bool _restKnown = false;
    float _fireworkPowerMultiplier = 1.f;
    std::array<engine::Ref<engine::Collider>, HitSlots> _hitObjects{};
    int _arrayIndex = 0;
    bool _fired = false;
    engine::TweenRef _flightTween;
};
