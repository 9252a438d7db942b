#pragma once
// The challenge menu: every challenge as a card, three to a row, with the gold balance and
// a close button. The board stays still while it shows.
//
//   if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Show();
//
// Built in code as "ChallengeMenuCanvas" with "ChallengeMenuGoldText", "ChallengeMenuExitButton"
// and under "ChallengeMenuList" one "ChallengeCardGroup" row per three challenges; the cards
// are named "ChallengeCard" + order with their "...BuyButton" and "...EnterButton".
#include <vector>

#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/challenge/challenge_card_group.h"
#include "meta_features/challenge/challenge_scroll_data.h"
#include "presentation/canvas_controller.h"

class ChallengeMenuCanvasController : public CanvasController {
public:
    static constexpr const char* CardGroupTemplate = "ChallengeCardGroup";
    static constexpr float RowHeight = 470.f;

    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;
    // The gold balance in K/M/B form.
    void SetGold();
    void InitButtons();

    // The rows in use, top first.
    std::vector<ChallengeCardGroup*> rows() const;
    const std::vector<ChallengeScrollData>& items() const { return _items; }

    // The hidden screen under root; registers the card-group template.
    static ChallengeMenuCanvasController* Create(engine::World& world, engine::Transform& root);
    static void RegisterTemplates();

    engine::Ref<engine::GameObject> m_scroller;
    engine::Ref<engine::Button> m_exitButton;
    engine::Ref<engine::Text> m_goldText;

private:
    // Lays the items out in rows of three, making rows as needed and hiding the rest.
    void InitList();

    std::vector<ChallengeScrollData> _items;
    std::vector<engine::Ref<ChallengeCardGroup>> _rows;
};
