#pragma once
// The race's result: the player's place, the prize of places 1 to 3 ("Collect") or nothing
// ("Next Time"). Its button pays the prize at once, flies it to the top bar, and closes the
// race (RaceManager::OnReward).
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/race/racer_sprites.h"
#include "presentation/canvas_controller.h"

class RaceTopBarInfoCanvasController;

class RaceEndUi : public CanvasController {
public:
    void Show(ScreenCallback onComplete = nullptr) override;
    // The button: pays the prize (nothing below the third place), closes the race and hides.
    void Collect();

    // "You came in {place}th place".
    static std::string ResultText(int place);
    // "Collect" for places 1 to 3, else "Next Time".
    static std::string ButtonText(int place);

    // The last shown result: place (0 before any), prize, and whether it was collected.
    int place() const { return _place; }
    int reward() const { return _reward; }
    bool collected() const { return _collected; }

    // The hidden screen "RaceEndCanvas" with "RaceEndResultText", "RaceEndRewardText" (under
    // "RaceEndWin"), "RaceEndTrophy", "RaceEndTopBar", "RaceEndTopBar2" and "RaceEndButton".
    static RaceEndUi* Create(engine::World& world, engine::Transform& root);

    RacerSprites m_racerSprites;
    engine::Ref<engine::GameObject> m_winParent;
    engine::Ref<engine::Button> m_okayButton;
    engine::Ref<engine::Image> m_trophyImage;
    engine::Ref<engine::Image> m_topBarBg;
    engine::Ref<engine::Image> m_topBarBg2;
    engine::Ref<engine::Text> m_reward;
    engine::Ref<engine::Text> m_resultText;
    engine::Ref<engine::Text> m_buttonText;
    glm::vec2 m_losePosition{0.f};
    glm::vec2 m_winPosition{0.f};

private:
    engine::Ref<RaceTopBarInfoCanvasController> _bar;
    int _place = 0;
    int _reward = 0;
    bool _collected = false;
    int _buttonListener = -1;
};
