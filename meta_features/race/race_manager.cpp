/*
 * Runs the race on three inputs: session events, calls from the race screens, and values saved in
 * prefs. Awake subscribes the level handlers, and Initialize loads the remote data and resumes,
 * ends or schedules a race. After that each level start decides between showing the bar, ending
 * the race and offering one. The deadline lives in raceTimeHandler, the bots' levels in
 * botManager, and the player's count and the rejection flag in prefs, so most questions about the
 * race are answered from those rather than from fields here.
 */
#include "meta_features/race/race_manager.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "meta_features/race/race_end_ui.h"
#include "meta_features/race/race_start_ui.h"
#include "meta_features/race/race_top_bar_info_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

constexpr const char* kDumpKey = "race";

}  // namespace

// Catches whatever body throws and logs it under the step's name. Work done before the throw stays
// done, and the handlers raise their counters outside it, so a failed step is still counted.
template <class F>
void RaceManager::Guarded(const char* step, const F& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[RaceManager] ") + step + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[RaceManager] ") + step + ": unknown exception");
    }
}

void RaceManager::Awake() {
    auto& session = GameSession::Of(gameObject().world());
    // The callbacks hold a Ref and test it on each call, so an event arriving after this component
    // is gone does nothing.
    engine::Ref<RaceManager> self(this);
    auto call = [self](void (RaceManager::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    _tokens += session.OnFlowStarted.Subscribe(call(&RaceManager::Initialize));
    _tokens += session.OnLevelStarted.Subscribe(call(&RaceManager::OnLevelStart));
    _tokens += session.OnLevelWon.Subscribe(call(&RaceManager::OnLevelComplete));
    _tokens += session.OnLevelLost.Subscribe(call(&RaceManager::OnLevelFail));
    engine::StateDump::Register(kDumpKey, [self] {
        nlohmann::ordered_json j;
        if (!self) return j;
        const RaceManager& r = *self.get();
        j["enabled"] = r.isEnabled;
        j["inRace"] = r.IsInRace();
        j["finished"] = r.IsRaceFinished();
        j["playedLevelCount"] = r.GetPlayedLevelCount();
        j["targetLevel"] = r.GetRaceLevelCount();
        j["remainingSeconds"] = r.GetRemainingDuration();
        j["endDate"] = VeskPrefAdapter::GetString(RaceTimeHandler::RaceRemainingTimePref, "");
        j["nextOfferLevel"] = r.nextOfferLevel;
        j["offerRejected"] = r.IsOfferRejectedBefore();
        auto bots = nlohmann::ordered_json::array();
        for (const auto& bot : r.GetBots())
            bots.push_back(bot ? nlohmann::ordered_json{{"name", bot->botName}, {"level", bot->botLevel}}
                               : nlohmann::ordered_json());
        j["bots"] = bots;
        // The result stays null until the end screen has a place above 0.
        auto* end = UiManager::Get<RaceEndUi>();
        j["result"] = end && end->place() > 0 ? nlohmann::ordered_json{{"place", end->place()},
                                                                       {"reward", end->reward()},
                                                                       {"collected", end->collected()}}
                                              : nlohmann::ordered_json();
        return j;
    });
}

void RaceManager::OnDestroy() {
    _tokens.Clear();
    engine::StateDump::Unregister(kDumpKey);
}

void RaceManager::Initialize() {
    _initialized = true;
    Guarded("Initialize", [&] {
        isEnabled = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::IS_RACE_ENABLED, true, true);
        raceData = DataManager::InitSerializable<RaceData>(RemoteKey::RACE_DATA);
        raceTimeHandler.SetDuration(raceData.RaceDurationInSec);
        // A race that ended in an earlier session has its final standings already.
        const bool endedBefore = VeskPrefAdapter::GetInt(RaceTimeHandler::RaceEndedPref, 0) == 1;
        // The ended flag is read before this call, so it tells what an earlier session saved and
        // not what this one finds.
        raceTimeHandler.ReadRaceEndDate();
        botManager.Initialize(this);
        // Returning only here leaves the data, duration and bots loaded even when races are
        // switched off.
        if (!isEnabled) return;
        if (raceTimeHandler.IsInRace()) {
            botManager.Refresh(BotRefreshType::SessionStart);
            ShowBar();
        } else if (raceTimeHandler.IsRaceFinished()) {
            // Closed past the deadline: the bots catch up first, then the result.
            if (!endedBefore) botManager.Refresh(BotRefreshType::SessionStart);
            // Also schedules the next offer, so only the idle branch computes it directly.
            OnRaceEnd();
        } else {
            ComputeNextOfferLevel();
        }
    });
}

void RaceManager::OnLevelStart() {
    ++_levelStarts;
    Guarded("OnLevelStart", [&] {
        // Refreshing first lets a deadline that passed since the last level count in the checks
        // below.
        raceTimeHandler.Refresh();
        const bool finished = IsRaceFinished();
        // A finished race shows the bar too, because Show sorts the standings anew; OnRaceEnd then
        // hides it.
        if (IsInRace() || finished) ShowBar();
        if (finished)
            OnRaceEnd();
        else
            TryRaceOffer();
    });
}

void RaceManager::OnLevelComplete() {
    ++_levelCompletes;
    Guarded("OnLevelComplete", [&] {
        if (!IsInRace()) return;
        // Reaching the target ends nothing here. With a target of 10, the tenth win makes
        // IsRaceFinished true, and the result waits for the next level start.
        VeskPrefAdapter::SetInt(RacePlayedLevelCountPref, GetPlayedLevelCount() + 1);
        botManager.Refresh(BotRefreshType::LevelComplete);
    });
}

void RaceManager::OnLevelFail() {
    ++_levelFails;
    Guarded("OnLevelFail", [&] {
        if (!IsInRace()) return;
        botManager.Refresh(BotRefreshType::LevelFail);
        // The player's count is unchanged, but a bot may have moved, so the bar is shown again
        // with new standings.
        ShowBar();
    });
}

void RaceManager::OnRaceOfferAccept() {
    VeskEvent::Event("race_started", &Params::New().Set("target_level", raceData.RaceLevelCount));
    // Each race counts from zero, even after a race whose result was never collected.
    VeskPrefAdapter::SetInt(RacePlayedLevelCountPref, 0);
    raceTimeHandler.StartRace(-1);
    botManager.SpawnBots(BotCount);
    VeskPrefAdapter::SetInt(RaceNoThanksPref, 0);
    // Comes last, so the bar finds the zeroed count, the new deadline and the new bots.
    ShowBar();
}

void RaceManager::OnRaceOfferReject() {
    // Must be saved before the next line, which reads it to pick the period. Rejecting at level 10
    // with a reject period of 6 gives 16.
    VeskPrefAdapter::SetInt(RaceNoThanksPref, 1);
    ComputeNextOfferLevel();
}

void RaceManager::OnReward() {
    VeskPrefAdapter::SetInt(RacePlayedLevelCountPref, 0);
    raceTimeHandler.Reset();
    if (auto* bar = UiManager::Get<RaceTopBarInfoCanvasController>()) {
        // Makes the next Show bind the bubbles afresh, to the next race's bots and starting order.
        bar->isInitialized = false;
        bar->Hide();
    }
}

int RaceManager::GetReward(int place) const {
    switch (place) {
        case 1: return raceData.FirsPlaceReward;
        case 2: return raceData.SecondPlaceReward;
        case 3: return raceData.ThirdPlaceReward;
        default: return -1;
    }
}

int RaceManager::GetPlayedLevelCount() const { return VeskPrefAdapter::GetInt(RacePlayedLevelCountPref, 0); }

int RaceManager::GetOfflineDuration() const {
    auto* time = TimeManager::Instance();
    return time ? time->GetOfflineDuration() : 0;
}

bool RaceManager::IsRaceFinished() const {
    if (raceTimeHandler.IsRaceFinished()) return true;
    // Without a running race the saved levels mean nothing, so a leftover count at the target
    // finishes nothing.
    if (!IsInRace()) return false;
    const int target = raceData.RaceLevelCount;
    if (GetPlayedLevelCount() >= target) return true;
    for (const auto& bot : GetBots())
        if (bot && bot->botLevel >= target) return true;
    return false;
}

bool RaceManager::IsOfferRejectedBefore() const { return VeskPrefAdapter::GetInt(RaceNoThanksPref, 0) == 1; }

int RaceManager::NextOfferLevel(const RaceData& data, int level, bool rejectedBefore) {
    // The first offer level itself is not yet past. With first level 5 and periods 3 and 6, level
    // 5 gives 5, level 7 gives 10, and level 9 after a rejection gives 15.
    if (data.OfferFirstLevel < level)
        return MathExtensions::AddClamped(level, rejectedBefore ? data.OfferRejectLevelPeriod : data.OfferLevelPeriod);
    return data.OfferFirstLevel;
}

void RaceManager::ComputeNextOfferLevel() {
    nextOfferLevel = NextOfferLevel(raceData, VeskGameManager::GetLevel(), IsOfferRejectedBefore());
}

void RaceManager::TryRaceOffer() {
    const int level = VeskGameManager::GetLevel();
    // The level must match exactly, so an offer level that is passed by brings no offer until the
    // next one is computed. Before Initialize isEnabled is false, which also stops the offer.
    if (!isEnabled || level < raceData.OfferFirstLevel || IsInRace() || IsRaceFinished() || level != nextOfferLevel)
        return;
    if (auto* offer = UiManager::Get<RaceStartUi>()) offer->Show();
}

void RaceManager::OnRaceEnd() {
    if (auto* bar = UiManager::Get<RaceTopBarInfoCanvasController>()) bar->Hide();
    if (auto* end = UiManager::Get<RaceEndUi>()) end->Show();
    // Counts from the level the race ends at: 6 with a period of 3 gives 9. An uncollected result
    // comes back here at each level start, which moves the next offer along.
    ComputeNextOfferLevel();
}

void RaceManager::ShowBar() {
    if (auto* bar = UiManager::Get<RaceTopBarInfoCanvasController>()) bar->Show();
}
