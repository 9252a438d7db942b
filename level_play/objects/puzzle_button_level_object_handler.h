#pragma once
// A puzzle button in the lane. The first hit presses it: its cap goes down, it sinks into
// the ground and closes every puzzle wall on a line to both sides of it. It counts as
// shielded, so the hit is one of the tip's hits.
#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PuzzleButtonController;

class PuzzleButtonLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float PressedPower = 10000.f;
    static constexpr float LaterHitPower = 1000.f;
    static constexpr float CapPressedZ = 0.85f;
    static constexpr float SinkHeight = -2.f;
    static constexpr float StepDuration = 0.15f;

    // Template set-up.
    void SetController(PuzzleButtonController* controller);
    void SetButton(engine::Transform* cap);

    bool HasShield() override { return true; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPullStart() override;
    void OnReset() override;
    void OnDestroy() override;

    bool isPressed() const { return _isClosed; }

private:
    engine::Ref<PuzzleButtonController> m_puzzleButtonController;
    engine::Ref<engine::GameObject> m_button;
    glm::vec3 _startPosition{0.f};
    glm::vec3 _buttonPosition{0.f};
    bool _isClosed = false;
    engine::TweenRef _capTween;
    engine::TweenRef _sinkTween;
};
