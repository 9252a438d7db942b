#pragma once
// A body the physics step moves: gravity, forces, drag, spin. No collision response:
// bodies pass through each other and only make triggers fire.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

enum class ForceMode {
    Force,           // mass-scaled, spread over the next step
    Acceleration,    // spread over the next step, ignores mass
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, ignores mass
};

class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on) { isKinematic_ = on; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }

    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v);
    // World space, radians per second.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& w);

    float mass() const { return mass_; }
    void SetMass(float m);  // kept above a small minimum
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0.f ? 0.f : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0.f ? 0.f : d; }

    // Ignored by kinematic bodies. Impulse and VelocityChange show in velocity() at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes away from position (lowered by upwardsModifier to lift debris), scaled by
    // 1 - distance / radius and zero beyond radius; a radius of 0 pushes at full force everywhere.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // A sleeping body keeps still until woken by a force, a velocity or WakeUp.
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    // One semi-implicit Euler step; the physics system calls it for live bodies.
    void Integrate(float dt, const glm::vec3& gravity);

protected:
    // Subclasses overriding these must call them: they register with Physics.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool sleeping_ = false;
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    glm::vec3 pendingAcceleration_{0.f};  // forces waiting for the next step, divided by mass
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
};

}  // namespace engine
