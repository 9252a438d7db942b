/*
 * Reports the game's level events to the SDK, with a bag of board and level values gathered at the
 * moment of sending. Subscriptions made on enable lead to the level handlers; each handler finds
 * the game manager, fills the bag inside a try block and sends the report after it, so a value
 * that cannot be read costs parameters and not the report. The start report waits in a routine,
 * the others go out at once. A won level then runs through attribution, the review prompt and the
 * social milestone, in that order. The cached manager and two token sets are the state shared
 * between these steps.
 */
#include "game/app.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/social_network_sdk.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/spawn_controller.h"

// Looked up by exact level. The row count is part of the type in the header: an extra row does not
// compile until 11 is raised there, while a missing one would leave a zero level with a null
// token.
const std::array<App::Milestone, 11> App::AttributionMilestones = {{
    {10, "k3m9qa"},
    {20, "p7x2dr"},
    {30, "w4c8ne"},
    {40, "h6t1vz"},
    {50, "b9s5gu"},
    {60, "m2y7jk"},
    {70, "f8r3ol"},
    {80, "t5e6iw"},
    {90, "c1n4xq"},
    {100, "z7u2ab"},
    {150, "d3v9ps"},
}};

namespace {

// Sent as text, not as a bool; the reports carry the capitalised words, and the tests compare
// against "False".
const char* BoolText(bool b) { return b ? "True" : "False"; }

// The index counts from 0 and reports count from 1: index 9 is reported as level 10.
int LevelNumber(VeskGameManager& gm) { return gm.GetLevelIndex() + 1; }

// GetGridCount and GetLockedGridCount of the board in one walk.
GridController::CellCounts CountCells(const GridManager& board) {
    // Without a controller the counts are value-initialised, so the completion report still gets
    // its capacity and locked amount.
    const GridController* cells = board.gridController();
    return cells ? cells->CountCells() : GridController::CellCounts{};
}

}  // namespace

// Returns null when no world is current or the world holds no manager, so callers check the
// result. A miss is not remembered: the next call searches again.
VeskGameManager* App::GameManager() {
    if (!_veskGameManager) {
        auto* world = engine::World::CurrentOrNull();
        if (world) _veskGameManager = world->FindFirstObjectOfType<VeskGameManager>();
    }
    return _veskGameManager.get();
}

// The SDK outlives a scene. The first App of the process starts it; an App waking later finds it
// initialized and just activates it, without a second Init.
void App::Awake() {
    auto& social = SocialNetworkSdk::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callback holds a Ref and not the bare this, and tests it before the call, because Init
    // may finish after this App is gone.
    engine::Ref<App> self(this);
    social.Init([self] {
        if (self) self->InitCallback();
    }, [](bool) {});
}

// A world's first find of a type lists the whole world: the scene's start pays it, not the
// first throw's frame.
void App::Start() { GameManager(); }

// Being called does not prove that the start succeeded, so the SDK's own state decides between
// activating and logging.
void App::InitCallback() {
    auto& social = SocialNetworkSdk::Get();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        DrovmarkLog::LogError(LogFilter, "Failed to Initialize the Social Network SDK");
}

// Each enable adds a full set of subscriptions, so it must be matched by an Unsubscribe. Two sets
// in a row would report each level twice.
void App::OnEnable() {
    _sdkTokens += DrovmarkCore::onInitialized.Subscribe([this] { OnInitialized(); });
    _sdkTokens += DrovmarkCore::onOpen.Subscribe(
        [this](bool gdprRequired, ComplianceTosResponse tos) { OnOpen(gdprRequired, tos); });
    _sdkTokens += DrovmarkCore::onRemoteConfigLoaded.Subscribe([this] { OnRemoteConfigLoaded(); });
    _levelTokens += VeskGameManager::OnLevelStart.Subscribe([this] { OnLevelStart(); });
    _levelTokens += VeskGameManager::OnLevelFail.Subscribe([this] { OnLevelFail(); });
    _levelTokens += VeskGameManager::OnLevelComplete.Subscribe([this] { OnLevelComplete(); });
}

// The SDK callbacks go too: a disabled or destroyed App must not be called back.
void App::OnDisable() { Unsubscribe(); }

// Clears here as well, so that removal does not depend on a disable having come first.
void App::OnDestroy() { Unsubscribe(); }

void App::Unsubscribe() {
    _sdkTokens.Clear();
    _levelTokens.Clear();
}

void App::OnInitialized() { DrovmarkLog::Log(LogFilter, "Drovmark Initialized"); }

void App::OnOpen(bool gdprRequired, const ComplianceTosResponse&) {
    DrovmarkLog::Log(LogFilter, std::string("Drovmark Open Result, we can start the game or show gdpr -> ") +
                                    BoolText(gdprRequired));
}

void App::OnRemoteConfigLoaded() {
    DrovmarkLog::Log(LogFilter,
                     "Drovmark Remote Config Loaded, we can retrieve configuration params via "
                     "RemoteConfig.GetInstance().Get() or other variant methods..");
}

void App::OnLevelStart() {
    if (!GameManager()) return;
    StartRoutine(ReportLevelStart());
}

// The bag is filled after the wait, so it describes the game 1.5 seconds after the event. The
// manager is looked up again for the same reason: it may have gone in the meantime.
engine::Routine App::ReportLevelStart() {
    co_await engine::WaitForSecondsRealtime{LevelStartReportDelay};
    auto* gm = GameManager();
    if (!gm) co_return;
    Params bag;
    // Declared outside the try because the choice of event below needs it. If Instance() throws,
    // it stays null and the ordinary start event is sent; if a later read throws, the challenge
    // check still works.
    LevelManager* levels = nullptr;
    try {
        levels = LevelManager::Instance();
        bag.Set("goal", levels->GetLevelObjective().LevelEndChestCount);
        bag.Set("max_hook", SpawnController::GetMaxHookLevel());
        bag.Set("rocketAndTnCount", levels->GetRocketAndTntCount());
        bag.Set("boss_level", BoolText(levels->IsBossLevel()));
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
    const int level = LevelNumber(*gm);
    // A challenge level has an event of its own and reports the level manager's index. The
    // ordinary report uses the saved level's number, once as a number and once as text.
    if (levels && levels->IsChallengeLevel()) {
        bag.Set("challenge_level", levels->GetLevelIndex());
        VeskEvent::Event("challenge_level_started", &bag);
    } else {
        Drovmark::LevelStarted(level, std::to_string(level), &bag);
    }
}

void App::OnLevelFail() {
    auto* gm = GameManager();
    if (!gm) return;
    Params bag;
    try {
        auto* levels = LevelManager::Instance();
        bag.Set("goal", levels->GetLevelObjective().LevelEndChestCount);
        bag.Set("boss_level", BoolText(levels->IsBossLevel()));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    // Reached after an exception too; the bag then holds what was set before the throw, perhaps
    // nothing.
    const int level = LevelNumber(*gm);
    Drovmark::LevelFailed(level, std::to_string(level), &bag);
}

// Takes the list by value, so sorting leaves the caller's list alone. Sorting comes before the
// mapping: {2, -2, 0} becomes -2, 0, 2 and then "2;3;4;". An empty list gives an empty text.
std::string App::ReachedColumnText(std::vector<int> finishXList) {
    std::sort(finishXList.begin(), finishXList.end());
    std::string text;
    for (int x : finishXList) {
        int column = x;
        switch (x) {
            case -4: column = 1; break;
            case -2: column = 2; break;
            case 0: column = 3; break;
            case 2: column = 4; break;
            case 4: column = 5; break;
            default: break;
        }
        text += std::to_string(column) + ";";
    }
    return text;
}

void App::OnLevelComplete() {
    auto* gm = GameManager();
    if (!gm) return;
    Params bag;
    try {
        auto* levels = LevelManager::Instance();
        auto* grid = GridManager::Instance();
        // Asked once: the level's objective is looked up by its id.
        const LevelObjective& objective = levels->GetLevelObjective();
        bag.Set("goal", objective.LevelEndChestCount);
        const GridController::CellCounts cells = CountCells(*grid);
        // Capacity goes in as a number, while the filled and locked amounts go in as text. The
        // tests read each by its type, so changing one changes the report's format.
        bag.Set("capacity", cells.open);
        bag.Set("boss_level", BoolText(levels->IsBossLevel()));
        bag.Set("filled_slot_amount", std::to_string(ThrowManager::Instance()->GetThrowCount()));
        bag.Set("locked_grid_amount", std::to_string(cells.closed));
        bag.Set("reached_column", ReachedColumnText(objective.GetFinishIndexList()));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    // Still the won level's number: the flow advances the index later.
    const int level = LevelNumber(*gm);
    Drovmark::LevelCompleted(level, std::to_string(level), &bag);
    // From here on nothing depends on the bag, so these steps run even when gathering the values
    // failed.
    SendAttributionEvent(level);
    if (RemoteConfigUtility::GetInstance().GetBool(RemoteKey::ENABLE_RATE_APP)) ShowRateApp(level);
    VeskEvent::SendSocialSdkLevelCompleted();
}

// Sends on an exact match: 150 has a token, 151 sends nothing. Nothing records a sent milestone,
// so winning the same level again sends it again. Without a core or an attribution adapter the
// milestone is skipped silently.
void App::SendAttributionEvent(int level) {
    for (const auto& m : AttributionMilestones) {
        if (m.level != level) continue;
        auto* core = DrovmarkCore::Instance();
        auto attribution = core ? core->GetAdapter<IAttributionDrovmarkAdapter>() : nullptr;
        if (attribution) attribution->TrackAttributionEvent(m.token);
        return;
    }
}

void App::ShowRateApp(int level) {
    // Falls back to level 5. The value is stored under its plain name, without the version suffix
    // that the enable switch carries, and a fraction is cut off: "7.9" means level 7.
    const int rateLevel = RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::RATE_APP_LEVEL_DRD, 5, false);
    if (level == rateLevel) StartRoutine(ShowAndroidRateApp(level));
}

// The platform's review flow listens to the SDK core's rate-us request.
engine::Routine App::ShowAndroidRateApp(int level) {
    auto* core = DrovmarkCore::Instance();
    if (!core) {
        DrovmarkLog::LogError(LogFilter, "In-app review failed: NoReviewService");
        co_return;
    }
    // The request goes out first and the shown event follows a frame later. Without a core neither
    // is sent.
    core->RequestRateUs(level);
    co_await engine::NextFrame{};
    VeskEvent::Event("RATE_POP_UP_SHOWN", level);
}
