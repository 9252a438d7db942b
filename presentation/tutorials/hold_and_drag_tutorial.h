#pragma once
// A gesture hint: a hand with a circle under it presses on a base point and slides to a
// target point, again and again, once the player has been idle for TutorialDelayTime
// seconds. Presets cover swipes and a press-and-hold; beside it run the infinity sign and a
// pulsing hold-and-rotate graphic. Any touch ends every hint, except in immediate mode.
// Nothing in the game starts these hints; scenes wire them to their own events.
//
//   HoldAndDragTutorial::Instance()->UpSwipe();
#include <optional>

#include <nlohmann/json.hpp>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class World;
class Transform;
}  // namespace engine

class InfinityCanvasController;

class HoldAndDragTutorial : public engine::Component {
public:
    static constexpr const char* DelayRemoteName = "tutorial_delay_time";
    static constexpr const char* DumpKey = "holdAndDrag";
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float PulseScale = 1.1f;

    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::CanvasGroup* group = nullptr;
        engine::RectTransform* handParent = nullptr;
        // Its parent is the moving group (hand and circle).
        engine::RectTransform* circle = nullptr;
        engine::Canvas* holdAndRotateCanvas = nullptr;
        engine::CanvasGroup* holdAndRotateCanvasGroup = nullptr;
        InfinityCanvasController* infinitySign = nullptr;
    };

    static HoldAndDragTutorial* Instance();
    static HoldAndDragTutorial* Create(engine::World& world, engine::Transform& root);
    // Scene set-up; records the base scales and the base point.
    void SetParts(const Parts& parts);

    void UpSwipe();
    void DownSwipe();
    void HoldTutorial();
    void LeftToRightSwipe();
    void LeftToRightSwipe(float height);
    void RightToLeftSwipe();
    void RightToLeftSwipe(float height);
    void ActivateWithoutScreenPoint();
    void Activate() {}
    void SetBaseAndTarget(glm::vec3 position) { SetBaseAndTarget(position, position); }
    void SetBaseAndTarget(glm::vec3 basePoint, glm::vec3 targetPoint);
    void Deactivate();
    void ActivateHoldAndRotate();
    void DeactivateHoldAndRotate();
    void InfinityTutorialActivate();
    void InfinityTutorialDeactivate();
    void ActivateImmediateTutorial();
    void DeactivateImmediateTutorial();
    // The player touched the screen.
    void InputStarted();
    void SetColor(glm::vec4 newColor);

    float HandTargetScale = 0.85f;
    float CircleTargetScale = 1.4f;
    float ScaleTime = 0.3f;
    float WaitingTime = 2.f;
    float TutorialDelayTime = 2.f;
    bool IsEnable = false;

    glm::vec3 basePosition() const { return _basePosition; }
    glm::vec3 targetPosition() const { return _targetPosition; }
    bool waiting() const { return static_cast<bool>(_delay); }
    bool immediate() const { return _immediateTutorial; }
    bool holdAndRotateShown() const;
    // A hint waits for its delay or shows.
    bool anyHint() const;
    const Parts& parts() const { return _parts; }
    nlohmann::ordered_json ToJson() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Preset(glm::vec3 basePoint, glm::vec3 targetPoint);
    void StartDelayedHint();
    engine::Routine DelayedHint();
    engine::Routine InfinityAfterDelay();
    void ShowHint();
    void Press();
    void Slide(int loop);
    void StopAndReset();
    engine::RectTransform* Group() const;
    void PlaceGroup(glm::vec3 screenPoint);
    glm::vec2 GroupAnchoredAt(glm::vec3 screenPoint);

    inline static engine::Ref<HoldAndDragTutorial> _instance;
    Parts _parts;
    glm::vec3 _basePosition{0.f};
    glm::vec3 _targetPosition{0.f};
    float _initialScale = 1.f;
    float _handBaseScale = 1.f;
    float _circleBaseScale = 1.f;
    float _targetScale = 1.f;
    float _initialTutorialDelayTime = 2.f;
    bool _immediateTutorial = false;
    // Bumped by every stop, so a completion from a stopped loop starts nothing.
    int _loop = 0;
    engine::RoutineHandle _delay;
    engine::RoutineHandle _infinityDelay;
    engine::TweenRef _handTween, _circleTween, _groupMove, _groupScale, _fade;
    engine::TweenRef _rotateFade, _rotatePulse;
};
