#pragma once
// One shock ramp of a supersonic button. Fired, it slides 15 units along its forward axis;
// every level object it touches on the way is emptied and blown up, and pullable ones and
// puzzle walls are thrown 15 units on ahead of it. Its trigger is on only while it slides,
// so at rest it neither touches its neighbours nor stands in a column's lane.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/tween.h"

namespace engine {
class Collider;
}
class LevelObject;

class ShockRampController : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr float Distance = 15.f;
    static constexpr float Duration = 1.f;
    static constexpr float ThrowDistance = 15.f;
    static constexpr float ThrowHeight = 5.f;
    static constexpr float ThrowDuration = 1.f;

    // Template set-up: the trigger that touches objects, and the object it never acts on.
    void SetTrigger(engine::Collider* trigger);
    void SetOwner(LevelObject* owner);

    void Fire();
    // Back at its start, with its slide and the throws it started stopped.
    void ResetObject();
    bool isFiring() const { return _moveTween.IsActive(); }
    glm::vec3 startPosition() const { return _startTransform; }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Hit(LevelObject& object);
    void SetTriggerOn(bool on);

    engine::Ref<engine::Collider> _trigger;
    engine::Ref<LevelObject> _owner;
    glm::vec3 _startTransform{0.f};
    engine::TweenRef _moveTween;
    std::vector<engine::TweenRef> _throws;
};
