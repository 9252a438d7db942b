/*
 * Shows how the race ended and pays out its prize. Show takes the player's place from the top bar,
 * looks up the reward for it in RaceManager and keeps both, so Collect pays the amount that was
 * displayed. Collect credits the money, starts the fly-in, tells RaceManager and hides the screen.
 * Create builds the hidden screen and fills in the references that Show and Collect test before
 * use.
 */
#include "meta_features/race/race_end_ui.h"

#include <utility>

#include "engine/input.h"
#include "foundation/currency_manager.h"
#include "foundation/vesk_event.h"
#include "meta_features/race/race_button.h"
#include "meta_features/race/race_manager.h"
#include "meta_features/race/race_top_bar_info_canvas_controller.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

namespace {

// Place 0, which Show uses when there is no top bar, counts as unprized just like place 4.
bool Prized(int place) { return place >= 1 && place <= 3; }

}  // namespace

std::string RaceEndUi::ResultText(int place) { return "You came in " + std::to_string(place) + "th place"; }

std::string RaceEndUi::ButtonText(int place) { return Prized(place) ? "Collect" : "Next Time"; }

void RaceEndUi::Show(ScreenCallback onComplete) {
    if (!_bar) _bar = UiManager::Get<RaceTopBarInfoCanvasController>();
    auto* race = RaceManager::Instance();
    _place = _bar ? _bar->GetPlayerPlacement() : 0;
    // Without a RaceManager the reward is -1, which Collect treats as nothing to pay.
    _reward = race ? race->GetReward(_place) : -1;
    // The same screen object serves every show, so the flag must be cleared here, or Collect would
    // return at once for the next race.
    _collected = false;
    const int played = race ? race->GetPlayedLevelCount() : 0;
    const int target = race ? race->GetRaceLevelCount() : 0;
    // finished_early compares won levels with the target: 12 of 20 sends "true", 20 of 20 "false".
    VeskEvent::Event("race_finished", &Params::New()
                                           .Set("rank", _place)
                                           .Set("completed_level", played)
                                           .Set("finished_early", played < target ? "true" : "false"));
    if (auto* win = m_winParent.get()) win->SetActive(Prized(_place));
    if (auto* text = m_resultText.get()) text->SetText(ResultText(_place));
    if (auto* text = m_buttonText.get()) text->SetText(ButtonText(_place));
    for (auto* bg : {m_topBarBg.get(), m_topBarBg2.get()})
        if (bg) bg->SetSprite(m_racerSprites.GetEndTopBarSpite(_place));
    if (auto* trophy = m_trophyImage.get()) {
        trophy->SetSprite(m_racerSprites.GetTrophySprite(_place));
        if (auto* rect = trophy->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(Prized(_place) ? m_winPosition : m_losePosition);
    }
    // Written without a prize too; the text sits under the win parent, which is switched off for
    // those places.
    if (auto* text = m_reward.get()) text->SetText(std::to_string(_reward));
    // The listener holds a Ref and tests it, so a press does nothing once the screen is gone.
    engine::Ref<RaceEndUi> self(this);
    race_button::Rebind(m_okayButton.get(), _buttonListener, [self] {
        if (self) self->Collect();
    });
    CanvasController::Show(std::move(onComplete));
}

// The prize is the player's the moment the button is pressed; the fly-in only shows it
// arriving.
void RaceEndUi::Collect() {
    // A second press before the screen has gone must not pay again, so the flag is set ahead of
    // the payment.
    if (_collected) return;
    _collected = true;
    const int reward = _reward;
    if (reward > 0)
        if (auto* currency = CurrencyManager::Instance()) {
            // This credits the money but leaves the displayed amount behind; RevealMoney with the
            // same reward has to follow for the display to catch up.
            currency->AddMoneyShownLater(reward, "race");
            engine::Ref<CurrencyManager> paid(currency);
            auto reveal = [paid, reward] {
                if (paid) paid->RevealMoney(reward);
            };
            // The fly-in gets reveal as its callback. Without that controller reveal runs
            // directly, so the display is not left short.
            auto* fly = UiManager::Get<ResourcesAnimationController>();
            const glm::vec2 from = m_okayButton ? engine::Input::ScreenCenterOf(m_okayButton->gameObject()) : glm::vec2(0.f);
            if (fly)
                fly->Show(glm::vec3(from, 0.f), reward, reveal, ResourceAnimationType::Resource, true);
            else
                reveal();
        }
    // Outside the reward test, because a race that ended without a prize has to be closed as well.
    if (auto* race = RaceManager::Instance()) race->OnReward();
    Hide();
}

RaceEndUi* RaceEndUi::Create(engine::World& world, engine::Transform& root) {
    using namespace ScreenParts;
    engine::GameObject* go = HiddenScreenObject(world, root, "RaceEndCanvas", 12);
    auto& t = go->transform();
    AddImage(world, t, "RaceEndDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    AddImage(world, t, "RaceEndPanel", {0.f, 0.f}, {900.f, 1000.f}, {0.2f, 0.25f, 0.35f, 1.f});
    auto* screen = go->AddComponent<RaceEndUi>();
    screen->m_topBarBg = AddImage(world, t, "RaceEndTopBar", {0.f, 440.f}, {900.f, 120.f}, {0.95f, 0.75f, 0.2f, 1.f});
    screen->m_topBarBg2 = AddImage(world, t, "RaceEndTopBar2", {0.f, 440.f}, {860.f, 90.f}, {1.f, 0.85f, 0.35f, 1.f});
    AddText(world, t, "RaceEndTitle", {0.f, 440.f}, {800.f, 100.f}, "RACE OVER", 64);
    // Both positions are set before the trophy is created, since it starts at the win position;
    // Show then moves it to suit the place.
    screen->m_winPosition = {0.f, 220.f};
    screen->m_losePosition = {0.f, 160.f};
    screen->m_trophyImage = AddImage(world, t, "RaceEndTrophy", screen->m_winPosition, {220.f, 220.f},
                                     {1.f, 0.8f, 0.2f, 1.f}, "race_trophy_1");
    screen->m_trophyImage->SetRaycastTarget(false);
    screen->m_resultText = AddText(world, t, "RaceEndResultText", {0.f, 40.f}, {820.f, 90.f}, "", 52);
    auto* win = AddRect(world, t, "RaceEndWin", {0.f, -90.f}, {500.f, 110.f});
    AddImage(world, win->transform(), "RaceEndMoneyIcon", {-120.f, 0.f}, {80.f, 80.f}, {0.3f, 0.8f, 0.3f, 1.f},
             "icon_money")
        ->SetRaycastTarget(false);
    screen->m_reward = AddText(world, win->transform(), "RaceEndRewardText", {60.f, 0.f}, {260.f, 100.f}, "", 64);
    screen->m_winParent = &win->gameObject();
    engine::Button* button =
        AddButton(world, t, "RaceEndButton", {0.f, -330.f}, {420.f, 130.f}, "Collect", {0.2f, 0.75f, 0.3f, 1.f});
    screen->m_okayButton = button;
    // The label is found by name, the button's own plus "Label". If the names stop matching,
    // m_buttonText stays empty and the button reads "Collect" for every place.
    if (auto* label = button->transform().Find("RaceEndButtonLabel"))
        screen->m_buttonText = label->gameObject().GetComponent<engine::Text>();
    screen->m_racerSprites = RacerSprites::Default();
    return screen;
}
