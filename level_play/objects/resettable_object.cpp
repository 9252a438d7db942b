/*
 * Moves broken-off parts away from an explosion and puts them back for the next attempt. The base
 * class records a pose in FirstFrameStep and restores it in OnReset. One variant animates the part
 * with tweens along a computed path, choosing between a blow-away and a shredder flight; the other
 * hands the part to the physics engine. Both variants hide their part on reset.
 */
#include "level_play/objects/resettable_object.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "foundation/game_constants.h"

namespace {

// Draws from the current world's generator, so a world must exist.
float Uniform(float lo, float hi) {
    std::uniform_real_distribution<float> d(lo, hi);
    return d(engine::World::Current().random());
}

// Picks points in the enclosing cube until one lies inside the sphere, which keeps them evenly
// spread. About 52% of the picks are accepted, so two tries are typical.
glm::vec3 InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Uniform(-1.f, 1.f), Uniform(-1.f, 1.f), Uniform(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace

ExplosionResettable::BreakTimings ExplosionResettable::s_breakTimings;

engine::Transform* ResettableObject::movedTransform() const {
    return m_transform ? &m_transform->transform() : &transform();
}

void ResettableObject::FirstFrameStep() {
    IsInit = true;
    // The same local or world choice must hold at reset, or the saved numbers would be applied in
    // the wrong space.
    StartPosition = m_isLocal ? transform().localPosition() : transform().position();
    StartRotation = m_isLocal ? transform().localRotation() : transform().rotation();
}

void ResettableObject::OnReset() {
    // Before the first frame step there is no recorded pose to go back to.
    if (!IsInit) return;
    if (m_isLocal) {
        transform().SetLocalPosition(StartPosition);
        transform().SetLocalRotation(StartRotation);
    } else {
        transform().SetPosition(StartPosition);
        transform().SetRotation(StartRotation);
    }
}

void ResettableObject::SetDependencies() { m_transform = &gameObject(); }

void ResettableObject::SetNewObject() {
    SetDependencies();
    OnReset();
}

// The push fades linearly to zero at the radius and is then squared, so nearer parts fly much
// further. With force 20, radius 4 and distance 1, scaled is 20 * 0.75 = 15 and the part moves 225
// / 100 = 2.25 units.
glm::vec3 ExplosionResettable::ExplosionTarget(const glm::vec3& start, const glm::vec3& centre, float force,
                                               float radius) {
    const float d = glm::distance(centre, start);
    const float scaled = force * std::clamp(1.f - d / radius, 0.f, 1.f);
    // A part sitting on the centre has no direction; the zero vector leaves it in place and avoids
    // dividing by zero.
    const glm::vec3 direction = d > 0.00001f ? (start - centre) / d : glm::vec3(0.f);
    return start + direction * (scaled * scaled / 100.f);
}

void ExplosionResettable::SetData(engine::Transform* t, bool isLocal) {
    m_transform = t ? &t->gameObject() : nullptr;
    m_isLocal = isLocal;
}

void ExplosionResettable::FirstFrameStep() {
    ResettableObject::FirstFrameStep();
    _startScale = movedTransform()->localScale();
}

void ExplosionResettable::AddExplosionForce(float force, const glm::vec3& position, float radius, bool isShield) {
    const bool shredder = GameConstants::IsShredderMode();
    glm::vec3 centre = position;
    // Scatters ordinary parts so that they do not fly alike: the centre shifts by up to half the
    // radius and the force grows up to 1.5 times, which the squaring turns into up to 2.25 times
    // the distance. Shields and shredder mode keep the exact values.
    if (!shredder && !isShield) {
        force *= Uniform(1.f, 1.5f);
        centre += InsideUnitSphere() * radius * 0.5f;
    }
    const glm::vec3 start = movedTransform()->position();
    const glm::vec3 target = ExplosionTarget(start, centre, force, radius);
    if (shredder)
        ShredderFlight(start, target);
    else
        BlowAway(start, target);
}

void ExplosionResettable::BlowAway(const glm::vec3& start, const glm::vec3& target) {
    const BreakTimings t = s_breakTimings;
    engine::Transform* moved = movedTransform();
    // The tween callbacks hold this reference and test it, since the part may be destroyed while
    // they run.
    engine::Ref<engine::GameObject> part = &moved->gameObject();
    auto& seq = engine::Tweens::Sequence();
    seq.SetTarget(part.get());
    auto& blow = engine::Tweens::Value(0.f, 1.f, t.blow, [part, start, target](float v) {
        if (part) part->transform().SetPosition(glm::mix(start, target, std::clamp(v, 0.f, 1.f)));
    });
    blow.SetEase(engine::Ease::OutQuad);
    seq.Append(blow);
    seq.Append(engine::Tweens::MoveY(*moved, 0.f, t.drop).SetEase(engine::Ease::InQuad));
    // Joined to the drop, so falling and shrinking both begin when the blow ends.
    seq.Join(engine::Tweens::Scale(*moved, 0.f, t.scale).SetEase(engine::Ease::Linear));
    // Hides the part the moment its scale reaches zero, counted from the start of the sequence.
    seq.InsertCallback(t.blow + t.scale, [part] {
        if (part) part->SetActive(false);
    });
    _sequence = seq;
}

void ExplosionResettable::ShredderFlight(const glm::vec3& start, const glm::vec3& target) {
    engine::Transform* moved = movedTransform();
    engine::Ref<engine::GameObject> part = &moved->gameObject();
    // Prefers the recorded scale, because a part still shrinking from an earlier flight would
    // otherwise start too small.
    const glm::vec3 startScale = _startScale.value_or(moved->localScale());
    _tween.Kill();
    auto& tween = engine::Tweens::Value(0.f, 1.f, 0.5f, [part, start, target, startScale](float v) {
        if (!part) return;
        part->transform().SetPosition(start + (target - start) * v);
        // Full size for the first 0.3 s, then a linear shrink to nothing over the last 0.2 s; at v
        // = 0.8 the part is at half size.
        if (v > 0.6f) part->transform().SetLocalScale(startScale * (1.f - (v - 0.6f) / 0.4f));
    });
    tween.SetEase(engine::Ease::Linear).SetTarget(part.get()).OnComplete([part] {
        if (part) part->SetActive(false);
    });
    _tween = tween;
}

void ExplosionResettable::OnReset() {
    engine::Transform* moved = movedTransform();
    // A reset that comes before the first frame step takes the current scale as the one to restore
    // later.
    if (_startScale)
        moved->SetLocalScale(*_startScale);
    else
        _startScale = moved->localScale();
    // Parts rest hidden, and AddExplosionForce does not show them again, so that has to happen
    // separately.
    moved->gameObject().SetActive(false);
    ResettableObject::OnReset();
}

engine::Rigidbody* RigidbodyResettable::rigidbody() const {
    // Without an assigned body the component is looked up on each call.
    return m_rigidbody ? m_rigidbody.get() : GetComponent<engine::Rigidbody>();
}

void RigidbodyResettable::AddExplosionForce(float force, const glm::vec3& position, float radius) {
    // Shown even when there is no body; the part then simply appears where it stands.
    gameObject().SetActive(true);
    auto* body = rigidbody();
    if (!body) return;
    // A kinematic body ignores forces, so this has to precede the impulse.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddExplosionForce(force, position, radius, 0.f, engine::ForceMode::Impulse);
}

void RigidbodyResettable::OnReset() {
    if (auto* body = rigidbody()) {
        // Clears the speed of the last flight so that the next explosion starts from rest.
        body->SetVelocity(glm::vec3(0.f));
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    gameObject().SetActive(false);
    ResettableObject::OnReset();
}

void RigidbodyResettable::SetDependencies() {
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_transform = &gameObject();
}

// Freezes the part where it is: unlike OnReset, it stays visible and keeps its pose.
void RigidbodyResettable::TurnOffRigidbody() {
    if (auto* body = rigidbody()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}

void RigidbodyResettable::AddExp() { AddExplosionForce(10.f, transform().position(), 5.f); }
