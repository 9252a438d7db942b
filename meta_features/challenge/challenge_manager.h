#pragma once
// Challenge levels: extra levels outside the level order, each unlocking at a player level,
// bought once with gold (its card), entered from the challenge menu between throws and paid
// in gold when won. A running challenge is built under the level index 10000 + its order and
// reports through its own events instead of the game flow's level events; leaving or
// winning it shows the player's own level again.
//
//   ChallengeManager::Instance()->SpawnChallengeLevel(data.levelId, order);
//
// Adds "challenges" to the state dump: the table with each card's state, the running
// challenge, its losses, the alerts raised and the gold each claim paid.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "meta_features/challenge/challenge_level_data.h"
#include "presentation/screens/notification_ui_item.h"

class ChallengeManager : public SceneSingleton<ChallengeManager> {
public:
    static constexpr const char* CompleteLevelPref = "CompleteLevelPref";
    static constexpr const char* DumpKey = "challenges";
    static constexpr const char* TryLaterText = "Try later!";

    // One claim of a won challenge's screen, for the dump.
    struct Payout {
        int order = 0;
        int gold = 0;
        bool rewarded = false;
    };

    // Loads CHALLENGE_DATA; adds the dump key.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Hands the top bar its menu opener and tutorial, then the first alert scan.
    void Start() override;

    // Remote IS_CHALLENGE_ENABLED and the player past level 1.
    static bool IsChallengeUnlocked();
    // At the first challenge's unlock level: the tutorial card, which opens the menu.
    void ShowTutorial();
    // The smallest unlock level; INT_MAX for an empty table.
    int GetFirstChallengeLevel() const;
    // From challenge "AlertShowed" on, the first one unlocking by the next level raises the
    // notification banner and the top bar's badge.
    void ShowAlert();
    static bool IsChallengeCompleted(int order);

    // level: the challenge's level id.
    void SpawnChallengeLevel(int level, int order);
    // level: the running challenge's index. Pays through the success screen; when it closes
    // the player's own level is shown again, then action runs.
    void OnChallengeCompleted(int level, std::function<void()> action);
    // After the flow built the same challenge again. Every third loss puts a spotlight on
    // the exit button and stops dragging until it is pressed.
    void OnChallengeFailed(int getLevelIndex);
    // The exit button: back to the menu and the player's own level.
    void OnExitChallenge();

    const std::vector<ChallengeLevelData>& GetData() const { return _data.challengeLevelSerializableList; }
    // The order of the running challenge, 0 when none runs.
    int runningOrder() const;
    int failCount() const { return _failCount; }
    int alertsRaised() const { return _alertsRaised; }
    void AddPayout(const Payout& payout) { _payouts.push_back(payout); }
    const std::vector<Payout>& payouts() const { return _payouts; }
    nlohmann::ordered_json Dump() const;

    // The unlock alert's banner.
    NotificationUIItem m_notificationUIItem{"icon_gold", "New challenge unlocked!"};

private:
    void ShowSpotlightOnExit();
    void ReturnToPlayersLevel();

    ChallengeLevelSerializableList _data;
    int _failCount = 0;
    int _alertsRaised = 0;
    std::vector<Payout> _payouts;
    engine::EventToken _levelCompleteToken;
};
