#pragma once
// The race against four bots. At a scheduled level the player is offered a race; accepted,
// the player and the bots race to RaceLevelCount won levels before a deadline that survives
// restarts, and the first three places earn money. It rides on the game flow's level road
// (scene start, every level start, every won and lost ordinary level); every entry point
// logs what it throws, so a fault here never stops the level loop.
//
// Life of a race: idle (an offer pending) -> running (accepted; the deadline saved) ->
// finished (the target reached by anyone, or the deadline passed) -> the result screen's
// button (OnReward) -> idle. Nothing runs before the flow's first frame (Initialize).
//
// Adds the dump key "race".
#include <string>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "meta_features/race/bot_manager.h"
#include "meta_features/race/race_data.h"
#include "meta_features/race/race_time_handler.h"

class RaceManager : public SceneSingleton<RaceManager> {
public:
    static constexpr const char* RaceNoThanksPref = "race_is_no_thanks";
    static constexpr const char* RacePlayedLevelCountPref = "race_played_level_count";
    static constexpr int BotCount = 4;

    // The flow's four calls.
    void Initialize();
    void OnLevelStart();
    void OnLevelComplete();
    void OnLevelFail();
    // The screens' calls.
    void OnRaceOfferAccept();
    void OnRaceOfferReject();
    void OnReward();

    // The prize of places 1 to 3; -1 for any other place.
    int GetReward(int place) const;
    int GetPlayedLevelCount() const;
    int GetRaceLevelCount() const { return raceData.RaceLevelCount; }
    int GetRaceTargetLevel() const { return raceData.RaceLevelCount; }
    int GetRaceDuration() const { return raceData.RaceDurationInSec; }
    int GetTotalTime() const { return raceData.RaceDurationInSec; }
    int GetRemainingDuration() const { return raceTimeHandler.GetRaceRemainingDuration(); }
    // Seconds since the last quit.
    int GetOfflineDuration() const;
    const BotManager::Slots& GetBots() const { return botManager.GetBotSerializableArray(); }
    bool IsInRace() const { return raceTimeHandler.IsInRace(); }
    // Running and someone at the target, or the deadline passed.
    bool IsRaceFinished() const;
    int GetNextOfferLevel() const { return nextOfferLevel; }
    bool IsOfferRejectedBefore() const;
    bool IsEnabled() const { return isEnabled; }

    // The next offer level for player level L: L + the (reject) period past the first offer
    // level, else the first offer level itself.
    static int NextOfferLevel(const RaceData& data, int level, bool rejectedBefore);

    RaceTimeHandler& timeHandler() { return raceTimeHandler; }
    BotManager& bots() { return botManager; }
    const RaceData& data() const { return raceData; }

    // What the game flow has reported so far.
    bool initialized() const { return _initialized; }
    int levelStarts() const { return _levelStarts; }
    int levelCompletes() const { return _levelCompletes; }
    int levelFails() const { return _levelFails; }

protected:
    // Rides on the game flow's level road.
    void Awake() override;
    void OnDestroy() override;

private:
    void ComputeNextOfferLevel();
    void TryRaceOffer();
    void OnRaceEnd();
    void ShowBar();
    template <class F>
    void Guarded(const char* step, const F& body);

    bool isEnabled = false;
    RaceData raceData;
    RaceTimeHandler raceTimeHandler;
    BotManager botManager;
    int nextOfferLevel = 0;

    bool _initialized = false;
    int _levelStarts = 0;
    int _levelCompletes = 0;
    int _levelFails = 0;
    engine::EventTokens _tokens;
};
