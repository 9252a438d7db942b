/*
 * Moves a body in two stages: setters and AddForce change velocity at once or pile up
 * acceleration, and Integrate turns both into motion for one step. AddExplosionForce only works
 * out a direction and a strength and hands them to AddForce, where the kinematic check and the
 * wake-up sit. Sleep clears velocities and pending forces, and Integrate then skips the body until
 * something wakes it.
 */
#include "engine/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

namespace {
// AddForce divides by the mass, so zero and negative masses are raised to this.
constexpr float kMinMass = 1e-7f;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    sleeping_ = false;
}

void Rigidbody::SetMass(float m) { mass_ = std::max(m, kMinMass); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    sleeping_ = false;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 away = transform().position() - position;
    float dist = glm::length(away);
    float falloff = 1.f;
    if (radius > 0.f) {
        if (dist > radius) return;
        // Measured before the upward tilt: at distance 4 with radius 10, 0.6 of the force remains.
        falloff = 1.f - dist / radius;
    }
    // Seen from a point lowered by upwardsModifier, the push tilts upwards.
    away.y += upwardsModifier;
    float len = glm::length(away);
    // At the centre there is no direction to normalize, so push straight up.
    glm::vec3 dir = len > 1e-6f ? away / len : glm::vec3(0.f, 1.f, 0.f);
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    velocity_ = glm::vec3(0.f);
    angularVelocity_ = glm::vec3(0.f);
    pendingAcceleration_ = glm::vec3(0.f);
    sleeping_ = true;
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
    if (sleeping_ || dt <= 0.f) return;
    glm::vec3 accel = pendingAcceleration_ + (useGravity_ ? gravity : glm::vec3(0.f));
    // Cleared so that a force acts for one step only.
    pendingAcceleration_ = glm::vec3(0.f);
    velocity_ += accel * dt;
    // Clamped at 0 so that a large drag * dt stops the body instead of reversing it.
    velocity_ *= std::max(0.f, 1.f - drag_ * dt);
    transform().SetPosition(transform().position() + velocity_ * dt);

    angularVelocity_ *= std::max(0.f, 1.f - angularDrag_ * dt);
    float speed = glm::length(angularVelocity_);
    if (speed > 0.f) {
        glm::quat spin = glm::angleAxis(speed * dt, angularVelocity_ / speed);
        transform().SetRotation(spin * transform().rotation());
    }
}

void Rigidbody::OnEnable() { gameObject().world().Get<Physics>().AddBody(this); }

void Rigidbody::OnDisable() {
    if (auto* p = gameObject().world().TryGet<Physics>()) p->RemoveBody(this);
}

}  // namespace engine
