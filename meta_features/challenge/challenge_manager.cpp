/*
 * Runs challenges from announcement to result. SpawnChallengeLevel builds a level under the index
 * base plus order; that index comes back through OnChallengeCompleted or OnChallengeFailed, which
 * subtract the base to get the order again. Winning and leaving both end in the flow's
 * OnLevelInitialized, which puts the player's own level back, while a loss only counts up. Screens
 * are looked up when needed and may be absent, in which case their step is skipped.
 */
#include "meta_features/challenge/challenge_manager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "engine/ui_image.h"
#include "foundation/data_manager.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/level_flow_events.h"
#include "level_play/level_manager.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "meta_features/challenge/challenge_card.h"
#include "meta_features/challenge/challenge_exit_button.h"
#include "meta_features/challenge/challenge_menu_canvas_controller.h"
#include "meta_features/challenge/challenge_success_canvas.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/screens/goal_popup_canvas_controller.h"
#include "presentation/screens/notification_canvas_controller.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screen_points.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/ui_manager.h"

namespace {

// May be null, as may its Flow; the callers test both before using either.
GameSession* Session() { return GameSession::Current(); }

void SendLevelEvent(const char* name, int order) {
    Params p;
    p.Set("challenge_level", order);
    VeskEvent::Event(name, &p);
}

template <class Screen>
void HideScreen() {
    if (auto* screen = UiManager::Get<Screen>()) screen->Hide();
}

}  // namespace

// The table has to be loaded here, because Start already scans it for the first alert.
void ChallengeManager::Awake() {
    _data = DataManager::InitSerializable<ChallengeLevelSerializableList>(RemoteKey::CHALLENGE_DATA);
    // The provider finds the scene's manager when asked, so it never outlives one.
    engine::StateDump::Register(DumpKey, [] {
        engine::World* world = engine::World::CurrentOrNull();
        auto* manager = world ? world->FindFirstObjectOfType<ChallengeManager>() : nullptr;
        return manager ? manager->Dump() : nlohmann::ordered_json();
    });
}

void ChallengeManager::OnEnable() {
    engine::Ref<ChallengeManager> self(this);
    _levelCompleteToken = VeskGameManager::OnLevelComplete.Subscribe([self] {
        if (self) self->ShowAlert();
    });
}

// Dropping the token ends the subscription, so a disabled manager raises no alerts and enabling it
// again does not subscribe twice.
void ChallengeManager::OnDisable() { _levelCompleteToken.Reset(); }

void ChallengeManager::Start() {
    if (auto* topBar = UiManager::Get<TopBarCanvasController>()) {
        engine::Ref<ChallengeManager> self(this);
        // The menu is looked up at the press and not captured, so the order in which the screens
        // are created does not matter.
        topBar->SetChallengeMenuOpener([] {
            if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Show();
        });
        topBar->SetChallengeButtonSetUp([self] {
            if (self) self->ShowTutorial();
        });
    }
    ShowAlert();
}

bool ChallengeManager::IsChallengeUnlocked() { return TopBarCanvasController::IsChallengeUnlocked(); }

// The level must equal the first unlock level: with a first unlock at 10, level 11 shows nothing.
// The event goes out on each qualifying call, even when the pop-up manager has already shown its
// card.
void ChallengeManager::ShowTutorial() {
    if (!IsChallengeUnlocked() || VeskGameManager::GetLevel() != GetFirstChallengeLevel()) return;
    VeskEvent::Event("challenge_tutorial_shown", VeskGameManager::GetLevel());
    if (auto* tutorials = TutorialPopUpManager::Instance())
        tutorials->DisplayTutorial(TutorialPopUpType::Challenge, [] {
            if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Show();
        });
}

// Takes the minimum over the whole table, so the entries need not be sorted by unlock level.
int ChallengeManager::GetFirstChallengeLevel() const {
    int first = INT_MAX;
    for (const auto& c : GetData()) first = std::min(first, c.unlockLevel);
    return first;
}

namespace {
// Read at every level end: a key text made at load is found again without a hash.
const std::string kAlertShowedKey = TopBarCanvasController::AlertShowedPref;
}  // namespace

// The stored count of acknowledged alerts is used as the index to start from. With unlocks at 10,
// 20 and 30 and a count of 1, the scan starts at 20: level 18 raises nothing, since 20 > 19, and
// level 19 raises the alert.
void ChallengeManager::ShowAlert() {
    auto* topBar = UiManager::Get<TopBarCanvasController>();
    // Hidden first, so the badge always reflects this scan and an old one does not linger when
    // nothing is found.
    if (topBar) topBar->HideAlert();
    const int level = VeskGameManager::GetLevel();
    const auto& list = GetData();
    // A negative stored value would become a huge index when cast to size_t and skip the whole
    // list, so it is raised to 0. A value past the end simply finds nothing.
    const int from = std::max(0, VeskPrefAdapter::GetInt(kAlertShowedKey, 0));
    // Stops at the first match, so one scan announces at most one challenge. The comparison is
    // made in long long because level + 1 could overflow an int.
    for (size_t i = static_cast<size_t>(from); i < list.size(); ++i) {
        // The next level's challenge is announced as this one is won.
        if (static_cast<long long>(list[i].unlockLevel) > static_cast<long long>(level) + 1) continue;
        ++_alertsRaised;
        if (auto* banner = UiManager::Get<NotificationCanvasController>()) banner->Show(m_notificationUIItem, nullptr);
        if (topBar) topBar->OpenAlert();
        return;
    }
}

bool ChallengeManager::IsChallengeCompleted(int order) {
    return VeskPrefAdapter::GetInt(CompleteLevelPref + std::to_string(order), 0) == 1;
}

// Index 10002 gives order 2. Orders start at 1, so 0 is free to mean that no challenge runs.
int ChallengeManager::runningOrder() const {
    auto* levels = LevelManager::Instance();
    return levels && levels->IsChallengeLevel() ? levels->GetLevelIndex() - LevelManager::ChallengeIndexBase : 0;
}

void ChallengeManager::SpawnChallengeLevel(int level, int order) {
    auto* levels = LevelManager::Instance();
    if (!levels) return;
    levels->SpawnChallengeLevel(level, order + LevelManager::ChallengeIndexBase);
    // Sent after the spawn, because the objective is read from the level just built.
    LevelFlowEvents::OnObjectiveUpdate.Invoke(levels->GetLevelObjective());
    if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->SetText("Challenge " + std::to_string(order));
    if (auto* exit = UiManager::Get<ChallengeExitButton>()) exit->Show();
    // Reset on entry only. A lost challenge is rebuilt without passing through here, so its losses
    // add up until the challenge is entered anew.
    _failCount = 0;
}

void ChallengeManager::OnChallengeCompleted(int level, std::function<void()> action) {
    const int order = level - LevelManager::ChallengeIndexBase;
    // Stored before the success screen opens, so the win does not depend on the reward being
    // claimed.
    VeskPrefAdapter::SetInt(CompleteLevelPref + std::to_string(order), 1);
    SendLevelEvent("challenge_level_completed", order);
    if (auto* exit = UiManager::Get<ChallengeExitButton>()) exit->Hide();

    const auto& list = GetData();
    // The order counts from 1 and the list from 0, so challenge 2 reads entry 1. An order outside
    // the table pays 0 instead of reading past the list.
    const int reward = order >= 1 && order <= static_cast<int>(list.size()) ? list[static_cast<size_t>(order - 1)].rewardAmount : 0;
    // Holds the action but not the manager, so it can run later, when the success screen closes.
    // The player's level is shown before the action runs.
    auto finish = [action = std::move(action)] {
        if (GameSession* session = Session(); session && session->Flow()) session->Flow()->OnLevelInitialized();
        if (action) action();
        if (auto* upgrade = UiManager::Get<IncrementalCanvasController>()) upgrade->Show();
        if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(true);
    };
    // Without a success screen the player's level returns at once and no reward is paid.
    if (auto* screen = UiManager::Get<ChallengeSuccessCanvas>())
        screen->Show(order, reward, finish);
    else
        finish();
}

void ChallengeManager::OnChallengeFailed(int getLevelIndex) {
    SendLevelEvent("challenge_level_failed", getLevelIndex - LevelManager::ChallengeIndexBase);
    ++_failCount;
    // The count is raised before this test, so it is at least 1 here and the spotlight comes at
    // losses 3, 6, 9 and so on.
    if (_failCount % 3 == 0) ShowSpotlightOnExit();
}

// Only the exit button can be pressed then; the challenge itself stays running.
void ChallengeManager::ShowSpotlightOnExit() {
    if (GameSession* session = Session(); session && session->Flow()) session->SetDragEnable(false);
    HideScreen<NoAdsUiController>();
    HideScreen<GoalPopupCanvasController>();
    auto* exit = UiManager::Get<ChallengeExitButton>();
    engine::Button* button = exit ? exit->GetButton() : nullptr;
    auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    auto* mask = UiManager::Get<CutOutMaskController>();
    if (!image || !image->rectTransform() || !mask) {
        engine::Log::Error("ChallengeManager: no spotlight or exit button for the spotlight");
        return;
    }
    mask->Show();
    // The hole is placed by the button image's own rect, so it follows the button if its position
    // or size changes.
    mask->SetMask(ScreenPoints::PivotOf(*image->rectTransform()), *image, true, true);
    mask->SetText(TryLaterText);
    // One release however many spotlights were shown: pressing exit turns dragging on once.
    exit->SetRelease([] {
        if (auto* spotlight = UiManager::Get<CutOutMaskController>()) spotlight->Hide();
        if (GameSession* session = Session(); session && session->Flow()) session->SetDragEnable(true);
    });
}

void ChallengeManager::OnExitChallenge() {
    auto* levels = LevelManager::Instance();
    // Sent before ReturnToPlayersLevel, while the level manager still holds the challenge's index;
    // afterwards the order could no longer be derived from it.
    SendLevelEvent("challenge_level_leave", levels ? levels->GetLevelIndex() - LevelManager::ChallengeIndexBase : 0);
    if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Show();
    ReturnToPlayersLevel();
}

void ChallengeManager::ReturnToPlayersLevel() {
    if (GameSession* session = Session(); session && session->Flow()) session->Flow()->OnLevelInitialized();
    if (auto* upgrade = UiManager::Get<IncrementalCanvasController>()) upgrade->Show();
    // The flag is false for a challenge that was left and true after a win.
    if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(false);
}

nlohmann::ordered_json ChallengeManager::Dump() const {
    nlohmann::ordered_json out;
    out["unlocked"] = IsChallengeUnlocked();
    out["alertShowed"] = VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0);
    out["alertsRaised"] = _alertsRaised;
    const int running = runningOrder();
    // Order 0 is written as JSON null, which a default-constructed value is.
    out["running"] = running > 0 ? nlohmann::ordered_json(running) : nlohmann::ordered_json();
    out["failCount"] = _failCount;
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    const int level = VeskGameManager::GetLevel();
    for (size_t i = 0; i < GetData().size(); ++i) {
        const auto& c = GetData()[i];
        const int order = static_cast<int>(i) + 1;
        // The state is computed from table, prefs and level at the time of the dump, so it is
        // there even for cards the menu has not built.
        cards.push_back({{"order", order},
                         {"unlockLevel", c.unlockLevel},
                         {"levelId", c.levelId},
                         {"cost", c.cost},
                         {"reward", c.rewardAmount},
                         {"type", ToString(ChallengeCard::TypeFor(c, order, level))}});
    }
    out["cards"] = std::move(cards);
    nlohmann::ordered_json paid = nlohmann::ordered_json::array();
    for (const auto& p : _payouts) paid.push_back({{"order", p.order}, {"gold", p.gold}, {"rewarded", p.rewarded}});
    out["paid"] = std::move(paid);
    engine::World* world = engine::World::CurrentOrNull();
    auto* exit = world ? world->FindFirstObjectOfType<ChallengeExitButton>() : nullptr;
    out["exitSpotlit"] = exit && exit->hasRelease();
    // The "menu" key is left out when the scene has no menu.
    if (auto* menu = world ? world->FindFirstObjectOfType<ChallengeMenuCanvasController>() : nullptr) out["menu"] = menu->Dump();
    return out;
}
