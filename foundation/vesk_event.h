#pragma once
// The game's one entry point for analytics. Every custom event goes through Event, which
// stamps it with the app clock ("app_time") and hands it to the publisher SDK. The named
// events several features send live here too, with the one-time events, the start-up
// counter and the milestone app events of the social network SDK. Main thread only.
//
//   VeskEvent::Event("shop_opened", &Params::New().Set("tab", "hooks"));
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "foundation/sdk/params.h"
#include "merge_board/grid_object_serializable.h"
#include "merge_board/incremental/data_type.h"
#include "merge_board/shop/shop_grid_serializable.h"
#include "meta_features/achievements/achievement_progress_data.h"
#include "meta_features/daily_reward/reward_item_data.h"
#include "monetization/ad_entry/reward_type.h"

class VeskEvent {
public:
    static constexpr const char* WATCHED_REWARDED_COUNT_PREF_KEY = "watched_rewarded_count";
    static constexpr const char* WATCHED_INTER_COUNT_PREF_KEY = "watched_inter_count";
    static constexpr const char* SESSION_COUNT_PREF = "vesk_session_count";
    static constexpr const char* DROVMARK_TIME_CHECK_EVENT_PREF = "drovmark_time_check_event";
    static constexpr const char* SpawnedCharacterPrefKey = "count_of_spawned_character";
    static constexpr const char* TotalTimePrefKey = "total_time";
    static constexpr const char* PushSentKey = "push_sent";

    static const std::vector<int> SOCIAL_SDK_LEVEL_LIST;
    static const std::vector<int> SOCIAL_SDK_REWARDED_COUNT_LIST;
    static const std::vector<int> SOCIAL_SDK_INTER_COUNT_LIST;
    // Minutes waited one after the other by the time-spent routine.
    static const std::vector<int> TIME_SPENT_MINUTE_LIST;

    // A null bag becomes a new one; the caller's bag gets "app_time" added.
    static void Event(const std::string& eventName, int level, Params* param = nullptr);
    // At the current level number.
    static void Event(const std::string& eventName, Params* param = nullptr);

    static int GetGameLevel();
    static bool IsChallenge();
    // Where IsChallenge asks whether a challenge level runs; without one, never.
    static void SetChallengeLevelSource(std::function<bool()> source);

    // "total_time" plus the engine's real seconds since start.
    static double GetCurrentTime();
    static int GetSpawnedCharacterCount();
    static float GetTotalTime();
    static bool PushSent();
    static void OnPushSend();

    static void SendResolutionQualityEvent(int originalWidth, int originalHeight, float quality);
    // Reads the upgrade's progress and price from the scene's IncrementalManager; nothing
    // is sent without one.
    static void IncrementalButtonClicked(DataType type);
    static void ThrowButtonClicked();
    static void AchievementAccomplished(const AchievementProgressData& data);
    static void AdIsNotReady(RewardType type);
    // Sorts the list in place.
    static void OnLevelEnd(std::vector<int>& levelEndXPosList);
    static void NoAdsImpression();
    static void ProductRestored(const std::string& id);
    static void SendIapPurchased(const std::string& productID);
    static void SendIapPurchaseFailed(const std::string& id, const std::string& reason);
    static void SendRewardedOfferShownEvent(RewardType type, std::optional<int> level = std::nullopt);
    // Once ever.
    static void TryShopUnlockedEvent();
    // Once per shop slot index.
    static void TryShopGridUnlockedEvent(int index);
    static void SendShopItemSoldEvent(const GridObjectSerializable& item);
    static void SendShopItemCollectedEvent(const ShopGridSerializable& cell);
    static void SendDailyRewardShowEvent();
    static void SendDailyRewardClaimedEvent(int day, const RewardItemData& reward, int dayDiff);
    static void BossLevelStarted(int power);
    static void BossLevelFailed(int damage);
    static void BossLevelCompleted();
    static void Push_NotificationAccepted();
    static void Push_NotificationRejected();

    // Counts the app start; sends "drovmark_timeout" when one is pending.
    static void SendCachedEvent();
    static void SaveTimeCheckEvent();
    static void SendSocialSdkLevelCompleted();
    static void SendSocialSdkRewardedWatchedEvent();
    static void SendSocialSdkInterWatchedEvent();
    // "time_spent_in_app_<m>" after each wait of m minutes of game time; the game flow
    // hosts it on its own object.
    static engine::Routine SendSocialSdkTimeSpentInApp();

private:
    static void LogSocialAppEvent(const std::string& name);
};
