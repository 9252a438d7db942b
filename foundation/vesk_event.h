#pragma once
// The game's one entry point for analytics. Every custom event goes through Event, which
// stamps it with the app clock ("app_time") and hands it to the publisher SDK. The named
// events several features send live here too, with the one-time events, the start-up
// counter and the milestone app events of the social network SDK. Main thread only.
// A namespace, so that operations taking a feature's types are declared with that feature
// (merge_board/board_analytics.h, monetization/ad_entry/ad_analytics.h, ...) and this
// header includes no feature.
//
//   VeskEvent::Event("shop_opened", &Params::New().Set("tab", "hooks"));
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "foundation/sdk/params.h"

namespace VeskEvent {

inline constexpr const char* WATCHED_REWARDED_COUNT_PREF_KEY = "watched_rewarded_count";
inline constexpr const char* WATCHED_INTER_COUNT_PREF_KEY = "watched_inter_count";
inline constexpr const char* SESSION_COUNT_PREF = "vesk_session_count";
inline constexpr const char* DROVMARK_TIME_CHECK_EVENT_PREF = "drovmark_time_check_event";
inline constexpr const char* SpawnedCharacterPrefKey = "count_of_spawned_character";
inline constexpr const char* TotalTimePrefKey = "total_time";
inline constexpr const char* PushSentKey = "push_sent";

extern const std::vector<int> SOCIAL_SDK_LEVEL_LIST;
extern const std::vector<int> SOCIAL_SDK_REWARDED_COUNT_LIST;
extern const std::vector<int> SOCIAL_SDK_INTER_COUNT_LIST;
// Minutes waited one after the other by the time-spent routine.
extern const std::vector<int> TIME_SPENT_MINUTE_LIST;

// A null bag becomes a new one; the caller's bag gets "app_time" added.
void Event(const std::string& eventName, int level, Params* param = nullptr);
// At the current level number.
void Event(const std::string& eventName, Params* param = nullptr);

int GetGameLevel();
bool IsChallenge();
// Where IsChallenge asks whether a challenge level runs; without one, never.
void SetChallengeLevelSource(std::function<bool()> source);

// "total_time" plus the engine's real seconds since start.
double GetCurrentTime();
int GetSpawnedCharacterCount();
float GetTotalTime();
bool PushSent();
void OnPushSend();

void SendResolutionQualityEvent(int originalWidth, int originalHeight, float quality);
void ThrowButtonClicked();
// Sorts the list in place.
void OnLevelEnd(std::vector<int>& levelEndXPosList);
void NoAdsImpression();
void ProductRestored(const std::string& id);
void SendIapPurchased(const std::string& productID);
void SendIapPurchaseFailed(const std::string& id, const std::string& reason);
// Once ever.
void TryShopUnlockedEvent();
// Once per shop slot index.
void TryShopGridUnlockedEvent(int index);
void SendDailyRewardShowEvent();
void BossLevelStarted(int power);
void BossLevelFailed(int damage);
void BossLevelCompleted();
void Push_NotificationAccepted();
void Push_NotificationRejected();

// Counts the app start; sends "drovmark_timeout" when one is pending.
void SendCachedEvent();
void SaveTimeCheckEvent();
void SendSocialSdkLevelCompleted();
void SendSocialSdkRewardedWatchedEvent();
void SendSocialSdkInterWatchedEvent();
// "time_spent_in_app_<m>" after each wait of m minutes of game time; the game flow
// hosts it on its own object.
engine::Routine SendSocialSdkTimeSpentInApp();

}  // namespace VeskEvent
