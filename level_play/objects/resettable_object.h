#pragma once
// Parts that a failed attempt puts back: a resettable part remembers where it started and
// returns there on reset. ExplosionResettable is a loose vehicle part that flies out when
// the vehicle breaks; RigidbodyResettable is one pushed by the physics engine instead.
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace engine {
class Rigidbody;
}

class ResettableObject : public engine::Component {
public:
    // Positions are local to the parent when true.
    bool m_isLocal = true;
    bool IsInit = false;
    glm::vec3 StartPosition{0.f};
    glm::quat StartRotation{1.f, 0.f, 0.f, 0.f};

    // Loose parts stay hidden until a break and wake when first shown, the moment they
    // start moving, so the start is recorded on waking rather than a frame later.
    void Awake() override { FirstFrameStep(); }

    // Nothing before the start has been recorded; otherwise back to it.
    virtual void OnReset();
    virtual void SetDependencies();
    // Authoring: dependencies, then a reset.
    void SetNewObject();

    engine::Transform* movedTransform() const;

protected:
    virtual void FirstFrameStep();

    engine::Ref<engine::GameObject> m_transform;
};

class ExplosionResettable : public ResettableObject {
public:
    // The feel of a blow-away, in seconds. The game flow hands over its own when it wakes
    // (GameManager's BlowDuration, DropDuration and ScaleDuration); without one these hold.
    struct BreakTimings {
        float blow = 0.6f;
        float drop = 0.8f;
        float scale = 0.2f;
    };
    static void SetBreakTimings(const BreakTimings& timings) { s_breakTimings = timings; }
    static const BreakTimings& breakTimings() { return s_breakTimings; }

    // The landing point of a part at start pushed from centre: force fades with distance
    // to nothing at the radius; the part flies force² ÷ 100 along the push.
    static glm::vec3 ExplosionTarget(const glm::vec3& start, const glm::vec3& centre, float force, float radius);

    // Throws the part out from centre. Body parts outside shredder mode get a stronger,
    // off-centre push; armour parts and shredder mode use the exact centre.
    void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius, bool isShield);
    void SetData(engine::Transform* transform, bool isLocal);
    void OnReset() override;

    std::optional<glm::vec3> startScale() const { return _startScale; }

protected:
    void FirstFrameStep() override;

private:
    void BlowAway(const glm::vec3& start, const glm::vec3& target);
    void ShredderFlight(const glm::vec3& start, const glm::vec3& target);

    static BreakTimings s_breakTimings;

    engine::TweenRef _tween;
    std::optional<glm::vec3> _startScale;
    engine::TweenRef _sequence;
};

class RigidbodyResettable : public ResettableObject {
public:
    void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius);
    void OnReset() override;
    void SetDependencies() override;
    // Authoring helpers.
    void TurnOffRigidbody();
    void AddExp();

    engine::Rigidbody* rigidbody() const;

private:
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
