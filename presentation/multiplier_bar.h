#pragma once
// The level-end multiplier bar: an indicator that swings between two angles over the
// segments of a WinUiMultiplierManager and reports, every frame, the multiplier of the
// segment under it. A screen starts it when it opens and stops it when a rewarded ad starts,
// which freezes the multiplier that ad pays.
//
//   bar->StartMiniGame(WinUiMultiplierManager::MultiplierType::LevelEnd, [&](float m) { Show(m); });
#include <functional>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "presentation/multiplier_bar_segments.h"

class LevelEndMiniGameManager : public engine::Component {
public:
    using UpdateAction = std::function<void(float)>;

    void StartMiniGame(WinUiMultiplierManager::MultiplierType type, UpdateAction updateAction);
    // The indicator freezes where it is; no more reports.
    void StopMiniGame();
    // The multiplier under the indicator now (angle read as -180..180).
    float GetMultiplier();
    void IndicatorReset();
    void IndicatorPlay();
    void IndicatorPause();

    bool isActive() const { return _isActive; }
    // The indicator's angle in degrees, -180..180.
    float IndicatorAngle() const;

    // Scene set-up.
    void SetIndicator(engine::Transform* indicator);
    void SetMultiplierManager(WinUiMultiplierManager* manager) { MultiplierManager = manager; }

    engine::Ref<WinUiMultiplierManager> MultiplierManager;
    glm::vec3 LeftEnd{0.f, 0.f, 45.f};
    glm::vec3 RightEnd{0.f, 0.f, -45.f};
    // Seconds for one pass from one end to the other.
    float _indicatorSpeed = 1.f;
    engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

private:
    engine::Routine Reporting();

    engine::Ref<engine::GameObject> Indicator;
    UpdateAction _updateAction;
    bool _isActive = false;
    engine::TweenRef _jump;
    engine::TweenRef _swing;
    engine::RoutineHandle _reporting{};
};
