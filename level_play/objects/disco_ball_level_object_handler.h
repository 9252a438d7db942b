#pragma once
// A disco ball in the lane: set off (by a tip, without using a hit, or by anything that
// empties it) it rises, spins and pulses, and shoots 6 or 7 beams at random objects near it;
// every object hit is blown up. The beams and the blow-ups run on real time.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DiscoBallLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float RiseHeight = 3.f;
    static constexpr float RiseDuration = 0.25f;
    // Beams travel this many units per second.
    static constexpr float BeamSpeed = 50.f;
    // The reach along the lane: this far beyond the ball, and this far back toward the board.
    static constexpr float ReachBeyond = 15.f;
    static constexpr float ReachBehind = 5.f;

    // Template set-up: the model that spins and pulses, and the maker of one beam.
    void SetModel(engine::Transform* model);
    void SetLaserPrefab(std::function<engine::GameObject*()> makeBeam) { m_laserPrefab = std::move(makeBeam); }

    bool IsObjectDecreaseHit() override { return false; }
    void OnPowerZero() override;
    void OnReset() override;
    void OnDestroy() override;

    // Shows or hides the ball's whole object.
    void SetActive(bool active);
    // The objects a ball there may shoot at, in lane order.
    std::vector<LevelObject*> Candidates() const;
    // The targets of the current firing, beam by beam.
    std::vector<LevelObject*> targets() const;
    size_t beamCount() const { return _lasers.size(); }
    bool isActivated() const { return _isActivated; }
    float animationTime() const { return _animationTime; }
    // The model's scale at a pulse phase: a triangle wave between 0.7 and 1.3.
    static float PulseScale(float phase);

private:
    void Rise();
    void RotateAndScaleAnimDiscoBall(float deltaTime);
    void CreateLasers();
    void ShootLasers();
    void DestroyBeams();
    void KillPending();

    engine::Ref<engine::GameObject> m_discoBallModel;
    std::function<engine::GameObject*()> m_laserPrefab;
    std::vector<engine::Ref<engine::GameObject>> _lasers;
    std::vector<engine::Ref<LevelObject>> _targets;
    bool _isActivated = false;
    engine::TweenRef _tween;
    float _animationTime = 0.f;
    // Everything the firing left running on real time; a reset kills it all, so nothing of
    // one attempt reaches the lane of the next.
    std::vector<engine::TweenRef> _pending;
};
