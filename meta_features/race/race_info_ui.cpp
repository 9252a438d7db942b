/*
 * Shows the race standings with one card per place and a time text. Show pairs the racers with the
 * cards by index, asks RaceManager for each place's reward, binds the close button and then opens
 * the screen. Create builds the cards and hands them over in the order Show relies on.
 */
#include "meta_features/race/race_info_ui.h"

#include "engine/game_object.h"
#include "foundation/vesk_event.h"
#include "meta_features/race/race_button.h"
#include "meta_features/race/race_manager.h"
#include "presentation/screen_parts.h"

void RaceInfoUi::Show(const std::vector<engine::Ref<TopBarRacerBubble>>& racers, const std::string& time) {
    // With no racers there is nothing to rank, so the screen is hidden and no event is sent.
    if (racers.empty()) {
        Hide();
        return;
    }
    VeskEvent::Event("race_results_shown");
    auto* race = RaceManager::Instance();
    // Stops at the shorter list, so racers beyond the last card are not shown.
    for (size_t i = 0; i < racers.size() && i < m_raceInfoCards.size(); ++i) {
        auto* card = m_raceInfoCards[i].get();
        auto* racer = racers[i].get();
        if (!card || !racer) continue;
        // The index gives the place, index 0 asking for the reward of place 1, so the racers must
        // arrive already sorted, leader first.
        card->SetTexT(racer->Level(), racer->Name(), race ? race->GetReward(static_cast<int>(i) + 1) : -1);
    }
    engine::Ref<RaceInfoUi> self(this);
    race_button::Rebind(m_button.get(), _buttonListener, [self] {
        if (self) self->Hide();
    });
    SetTime(time);
    CanvasController::Show();
}

void RaceInfoUi::SetTime(const std::string& time) {
    if (auto* text = M_timeText.get()) text->SetText(time);
}

RaceInfoUi* RaceInfoUi::Create(engine::World& world, engine::Transform& root) {
    using namespace ScreenParts;
    engine::GameObject* go = HiddenScreenObject(world, root, "RaceInfoCanvas", 12);
    auto& t = go->transform();
    AddImage(world, t, "RaceInfoDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    AddImage(world, t, "RaceInfoPanel", {0.f, 0.f}, {900.f, 1000.f}, {0.2f, 0.25f, 0.35f, 1.f});
    AddText(world, t, "RaceInfoTitle", {0.f, 420.f}, {800.f, 100.f}, "RACE", 72);
    engine::Text* time = AddText(world, t, "RaceInfoTimeText", {0.f, 330.f}, {800.f, 70.f}, "", 44);
    auto* screen = go->AddComponent<RaceInfoUi>();
    for (int i = 0; i < CardCount; ++i) {
        const std::string name = "RaceInfoCard" + std::to_string(i);
        // Rows step down by 130 at a height of 110, leaving 20 between them: card 0 sits at 200,
        // card 1 at 70, card 2 at -60.
        auto* rect = AddRect(world, t, name, {0.f, 200.f - static_cast<float>(i) * 130.f}, {820.f, 110.f});
        auto& c = rect->transform();
        AddImage(world, c, name + "Back", {0.f, 0.f}, {820.f, 110.f}, {0.3f, 0.35f, 0.45f, 1.f})->SetRaycastTarget(false);
        engine::Image* fill = AddImage(world, c, name + "Fill", {60.f, -35.f}, {400.f, 16.f}, {0.3f, 0.8f, 0.3f, 1.f});
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        AddText(world, c, name + "Place", {-360.f, 0.f}, {80.f, 100.f}, std::to_string(i + 1), 48);
        auto* card = rect->gameObject().AddComponent<RaceInfoCard>();
        card->m_nameText = AddText(world, c, name + "Name", {-120.f, 15.f}, {360.f, 60.f}, "", 40);
        card->m_levelText = AddText(world, c, name + "Level", {200.f, 15.f}, {120.f, 60.f}, "0", 40);
        // The "-" remains for places without a prize, as SetTexT skips the money text at -1.
        card->m_moneyText = AddText(world, c, name + "Money", {330.f, 0.f}, {160.f, 80.f}, "-", 40);
        card->m_fillImage = fill;
        // Added from first place down, matching the number written on each card.
        screen->m_raceInfoCards.push_back(card);
    }
    screen->M_timeText = time;
    screen->m_button = AddButton(world, t, "RaceInfoCloseButton", {0.f, -430.f}, {360.f, 110.f}, "OK",
                                 {0.2f, 0.6f, 0.9f, 1.f});
    return screen;
}
