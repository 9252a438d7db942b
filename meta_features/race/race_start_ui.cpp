/*
 * Fills in and shows the race offer, then passes the player's choice to RaceManager. Show binds
 * both buttons, writes the texts from the manager's race data and starts the routine that uncovers
 * the decline button. Either button reports to the manager first and then hides the screen. Create
 * builds the hidden objects and stores the references that Show reads later.
 */
#include "meta_features/race/race_start_ui.h"

#include <utility>

#include "engine/game_object.h"
#include "foundation/vesk_event.h"
#include "meta_features/race/race_button.h"
#include "meta_features/race/race_manager.h"
#include "presentation/screen_parts.h"

void RaceStartUi::Show(ScreenCallback onComplete) {
    VeskEvent::Event("race_offer_shown");
    // The button callbacks outlive this call, so they hold a Ref and test it instead of relying on
    // a bare this.
    engine::Ref<RaceStartUi> self(this);
    race_button::Rebind(m_goButton.get(), _goListener, [self] {
        if (self) self->OnGo();
    });
    race_button::Rebind(m_noThanks.get(), _noThanksListener, [self] {
        if (self) self->OnNoThanks();
    });
    // An earlier showing leaves this button active once its delay has run, so it has to be hidden
    // again on each Show.
    if (auto* no = m_noThanks.get()) no->gameObject().SetActive(false);
    StartRoutine(ShowNoThanksLater());
    auto* race = RaceManager::Instance();
    // Without a manager the texts are still written, from the default values of RaceData.
    const RaceData data = race ? race->data() : RaceData{};
    if (auto* text = m_levelText.get())
        text->SetText("Be the first player to finish\n " + std::to_string(data.RaceLevelCount) +
                      " levels and get awesome rewards!");
    if (auto* text = m_rewardText.get()) text->SetText("+" + std::to_string(data.FirsPlaceReward));
    if (auto* time = m_timeComponent.get()) time->Init(data.RaceDurationInSec);
    CanvasController::Show(std::move(onComplete));
}

engine::Routine RaceStartUi::ShowNoThanksLater() {
    co_await engine::WaitForSecondsRealtime{NoThanksDelay};
    // The reference is read again after the wait, because the button may be gone by the time the
    // routine resumes.
    if (auto* no = m_noThanks.get()) no->gameObject().SetActive(true);
}

void RaceStartUi::OnGo() {
    // Hide runs with or without a manager, so the offer can always be closed.
    if (auto* race = RaceManager::Instance()) race->OnRaceOfferAccept();
    Hide();
}

void RaceStartUi::OnNoThanks() {
    if (auto* race = RaceManager::Instance()) race->OnRaceOfferReject();
    VeskEvent::Event("race_offer_rejected");
    Hide();
}

RaceStartUi* RaceStartUi::Create(engine::World& world, engine::Transform& root) {
    using namespace ScreenParts;
    engine::GameObject* go = HiddenScreenObject(world, root, "RaceStartCanvas", 12);
    auto& t = go->transform();
    AddImage(world, t, "RaceStartDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    // Tall enough for the No thanks button under GO!, which had stood on its bottom edge.
    AddImage(world, t, "RaceStartPanel", {0.f, 20.f}, {900.f, 1000.f}, {0.2f, 0.25f, 0.35f, 1.f});
    AddText(world, t, "RaceStartTitle", {0.f, 400.f}, {800.f, 110.f}, "RACE!", 80);
    auto* screen = go->AddComponent<RaceStartUi>();
    screen->m_levelText = AddText(world, t, "RaceStartLevelText", {0.f, 220.f}, {820.f, 180.f}, "", 44);
    screen->m_rewardText = AddText(world, t, "RaceStartRewardText", {0.f, 60.f}, {500.f, 100.f}, "", 64);
    auto* time = AddRect(world, t, "RaceStartTime", {0.f, -60.f}, {500.f, 80.f})->gameObject().AddComponent<TimeComponent>();
    time->m_timeText = AddText(world, time->transform(), "RaceStartTimeText", {0.f, 0.f}, {500.f, 80.f}, "", 48);
    screen->m_timeComponent = time;
    screen->m_goButton = AddButton(world, t, "RaceGoButton", {0.f, -220.f}, {420.f, 130.f}, "GO!", {0.2f, 0.75f, 0.3f, 1.f});
    screen->m_noThanks =
        AddButton(world, t, "RaceNoThanksButton", {0.f, -360.f}, {320.f, 90.f}, "No thanks", {0.4f, 0.4f, 0.45f, 1.f});
    return screen;
}
