#pragma once
// The race offer: the target, the first prize and the race's length; GO accepts, and the
// decline button appears after 1 s (real time) and rejects.
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/race/time_component.h"
#include "presentation/canvas_controller.h"

class RaceStartUi : public CanvasController {
public:
    static constexpr float NoThanksDelay = 1.f;

    void Show(ScreenCallback onComplete = nullptr) override;
    void OnGo();
    void OnNoThanks();

    // The hidden screen "RaceStartCanvas" with "RaceStartLevelText", "RaceStartRewardText",
    // "RaceStartTimeText", "RaceGoButton" and "RaceNoThanksButton".
    static RaceStartUi* Create(engine::World& world, engine::Transform& root);

    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_rewardText;
    engine::Ref<engine::Button> m_goButton;
    engine::Ref<engine::Button> m_noThanks;
    engine::Ref<TimeComponent> m_timeComponent;

private:
    engine::Routine ShowNoThanksLater();

    int _goListener = -1;
    int _noThanksListener = -1;
};
