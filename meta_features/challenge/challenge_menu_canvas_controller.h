#pragma once
// The challenge menu: every challenge as a card, three to a row, with the gold balance and
// a close button. The board stays still while it shows.
//
//   if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Show();
//
// Built in code as "ChallengeMenuCanvas" with "ChallengeMenuGoldText", "ChallengeMenuExitButton"
// and the paged list "ChallengeMenuList", whose pages are "ChallengeCardGroup" rows of three
// cards (only the rows in view are built); the cards are named "ChallengeCard" + order with
// their "...BuyButton" and "...EnterButton".
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "meta_features/challenge/challenge_card_group.h"
#include "meta_features/challenge/challenge_scroll_data.h"
#include "presentation/canvas_controller.h"
#include "presentation/vesk_scroller.h"

class ChallengeMenuCanvasController : public CanvasController {
public:
    static constexpr const char* CardGroupTemplate = "ChallengeCardGroup";
    static constexpr float RowHeight = 470.f;

    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;
    // The gold balance in K/M/B form.
    void SetGold();
    void InitButtons();

    // The rows built for the pages in view, top first.
    std::vector<ChallengeCardGroup*> rows() const;
    const std::vector<std::shared_ptr<ChallengeScrollData>>& items() const { return _items; }
    // The list's pages, the page in view, the scroll position and the orders of the rows built.
    nlohmann::ordered_json Dump() const;

    // The hidden screen under root; registers the card-group template.
    static ChallengeMenuCanvasController* Create(engine::World& world, engine::Transform& root);
    static void RegisterTemplates();

    engine::Ref<VeskScroller> m_scroller;
    // The hidden row the list copies.
    engine::Ref<ChallengeCardGroup> m_cardGroupTemplate;
    engine::Ref<engine::Button> m_exitButton;
    engine::Ref<engine::Text> m_goldText;

private:
    std::vector<std::shared_ptr<ChallengeScrollData>> _items;
};
