#pragma once
// The infinity-sign hint: a hand that runs along a closed path of waypoints, 0.1 s a
// waypoint, round and round. Deactivating stops the run and fades the sign out; activating
// again starts one run, never a second beside it.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class InfinityCanvasController : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.f;
    static constexpr float WaypointSeconds = 0.1f;

    std::vector<engine::RectTransform*> Waypoints;
    engine::CanvasGroup* TutorialCanvas = nullptr;
    engine::Canvas* Canvas = nullptr;
    engine::RectTransform* Hand = nullptr;

    // Canvas on, fade in over 1 s, then the run.
    void Activate();
    void PlayTutorial();
    // Canvas off, fade out over 1 s, the run stopped.
    void Deactivate();

    bool running() const { return _seq.IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::TweenRef _seq;
    engine::TweenRef _fade;
};
