#pragma once
// Spins a part (the hook tip's pulleys) about a local axis, backwards at the pull speed
// while hooked objects are pulled in; as a piston it slides along the axis and back.
// The pull speed comes from the throw's pull clock, which the tip hands its pulleys (they
// lie below the throw); without one a pulley spins forward at its own speed.
#include <functional>
#include <utility>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/tween.h"

class Rotator : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void SetRotate(bool rotate, bool isPull);
    bool IsRotating() const { return _isRotating; }
    void SetRotateWayAndSpeed(glm::vec3 way, float speed, bool isPiston);

    // Scene set-up: keeps the start angle as authored.
    void SetStopRandomStart(bool stop) { _stopRandomStart = stop; }
    // The pull clock to follow: degrees per second in pull mode for the resting speed.
    using PullSpeed = std::function<float(float restingSpeed)>;
    void SetPullSpeed(PullSpeed pullSpeed) { _pullSpeed = std::move(pullSpeed); }
    bool hasPullSpeed() const { return static_cast<bool>(_pullSpeed); }

    bool isPull() const { return _isPull; }

private:
    float _rotateSpeed = 180.f;
    glm::vec3 m_rotateWay{0.f, 0.f, 1.f};
    bool _stopRandomStart = false;
    bool _isPiston = false;
    bool _isRotating = false;
    bool _isPull = false;
    glm::vec3 _startLocalPosition{0.f};
    PullSpeed _pullSpeed;
    engine::TweenRef _pistonLoop;
};
