#pragma once
// The race bar under the top bar: one bubble per racer along a track, placed by its share of
// the target, the leader furthest on, and the time left, refreshed every 60 s while it shows.
// Its button opens the standings. Built once per race (first show or first place query);
// RaceManager::OnReward clears isInitialized so the next race binds the bubbles again.
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/race/racer_sprites.h"
#include "meta_features/race/top_bar_racer_bubble.h"
#include "presentation/canvas_controller.h"

class RaceInfoUi;

class RaceTopBarInfoCanvasController : public CanvasController {
public:
    static constexpr float MoveDuration = 0.5f;
    static constexpr float TimeRefreshSeconds = 60.f;

    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;
    // 1 for the leader.
    int GetPlayerPlacement();
    // Uninitialised and hidden.
    void OnRaceEnd();

    // "{d} d {h} h {m} m", each part only when not 0; under a minute "{s} sec".
    static std::string TimeText(int seconds);
    // Where the bubble at sorted index i (from 0) sits: its share of the target along the
    // track, and (4 - i) x 10 to the right, so the leader is furthest on.
    static glm::vec2 BubblePosition(glm::vec2 start, glm::vec2 end, int level, int target, int sortedIndex);

    // Sorted, leader first.
    const std::vector<engine::Ref<TopBarRacerBubble>>& bubbles() const { return _bubbles; }
    std::string timeText() const;

    // The hidden bar "RaceTopBarCanvas" with "RaceTrack", "RaceTimeText" and "RaceBarButton".
    static RaceTopBarInfoCanvasController* Create(engine::World& world, engine::Transform& root);

    bool isInitialized = false;
    glm::vec2 m_startPosition{0.f};
    glm::vec2 m_endPosition{0.f};
    RacerSprites m_racerSprites;
    engine::Ref<engine::RectTransform> m_track;
    engine::Ref<engine::Text> M_timeText;
    engine::Ref<engine::Button> m_button;

private:
    void Initialize();
    void BindBubbles(const std::vector<int>& botSlots);
    void UpdateUi();
    void MoveBubbles(bool instant);
    void OpenStandings();
    void WriteTime();
    engine::Routine TimeRefresh();
    void StopTimeRefresh();

    std::vector<engine::Ref<TopBarRacerBubble>> _bubbles;
    std::vector<engine::Ref<TopBarRacerBubble>> _made;
    std::vector<engine::TweenRef> _moves;
    engine::Ref<RaceInfoUi> _standings;
    engine::RoutineHandle _timeRefresh{};
    bool _timeRefreshRunning = false;
    int _buttonListener = -1;
};
