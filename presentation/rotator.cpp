/*
 * Turns a part about its local axis frame by frame, or, as a piston, leaves the movement to a
 * looping tween. SetRotate picks the state: for a spinning part it sets flags that Update reads,
 * for a piston it starts or stops the tween at once. Start must run before a piston is switched
 * on, because it records the position the slide is measured from.
 */
#include "presentation/rotator.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "foundation/extensions/random_extensions.h"

namespace {

glm::quat About(glm::vec3 axis, float degrees) {
    const float len = glm::length(axis);
    // A zero axis has no direction, and dividing by its length would give NaN; no turn is returned
    // instead.
    if (len <= 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

}  // namespace

void Rotator::Start() {
    _startLocalPosition = transform().localPosition();
    // Pulleys side by side should not turn in step.
    if (!_isPiston && !_stopRandomStart)
        transform().SetLocalRotation(About(m_rotateWay, static_cast<float>(RandomExtensions::Range(0, 360))));
}

void Rotator::Update() {
    if (!_isRotating || _isPiston) return;
    const float dt = engine::Time::deltaTime();
    // With a step of 0.02 s, 90 degrees per second turns 1.8 degrees.
    const glm::quat step = _isPull && _pullSpeed ? About(-m_rotateWay, _pullSpeed(_rotateSpeed) * dt)
                                                 : About(m_rotateWay, _rotateSpeed * dt);
    // Multiplying on the right applies the step in the part's own frame, after the turn it already
    // has.
    transform().SetLocalRotation(transform().localRotation() * step);
}

void Rotator::SetRotate(bool rotate, bool isPull) {
    if (_isPiston) {
        _pistonLoop.Kill(true);
        // Back to the start first, so a loop stopped midway does not shift the next one.
        transform().SetLocalPosition(_startLocalPosition);
        if (rotate) {
            // Here the length of the way counts, unlike in a spin: {0, 0.5, 0} slides half a unit
            // up in 0.2 s, then back, without end.
            _pistonLoop = engine::Tweens::LocalMove(transform(), _startLocalPosition + m_rotateWay, 0.2f)
                              .SetLoops(-1, engine::LoopType::Yoyo);
        }
        return;
    }
    _isRotating = rotate;
    _isPull = isPull;
}

void Rotator::SetRotateWayAndSpeed(glm::vec3 way, float speed, bool isPiston) {
    m_rotateWay = way;
    _rotateSpeed = speed;
    _isPiston = isPiston;
}
