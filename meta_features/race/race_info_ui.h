#pragma once
// The race standings, opened from the race bar: one card per place, leader first, and the
// time left.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/race/race_info_card.h"
#include "meta_features/race/top_bar_racer_bubble.h"
#include "presentation/canvas_controller.h"

class RaceInfoUi : public CanvasController {
public:
    static constexpr int CardCount = 5;

    // Racers in place order; none hides the screen.
    void Show(const std::vector<engine::Ref<TopBarRacerBubble>>& racers, const std::string& time);
    using CanvasController::Show;
    void SetTime(const std::string& time);

    // The hidden screen "RaceInfoCanvas" with "RaceInfoCard0".."RaceInfoCard4" (each with
    // "...Money", "...Name", "...Level", "...Fill"), "RaceInfoTimeText" and "RaceInfoCloseButton".
    static RaceInfoUi* Create(engine::World& world, engine::Transform& root);

    std::vector<engine::Ref<RaceInfoCard>> m_raceInfoCards;
    engine::Ref<engine::Text> M_timeText;
    engine::Ref<engine::Button> m_button;

private:
    int _buttonListener = -1;
};
