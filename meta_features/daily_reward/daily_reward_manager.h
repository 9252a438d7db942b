#pragma once
// The daily login reward: once per calendar day (DAILY_REWARD_MODE 1), or at every scene
// start in test mode (2), the gift screen offers the next gift of the table while gifts are
// left; never on the tutorial level (level 1) nor with mode 0. The whole state between
// scenes is two preferences: the day of the last claim and the number of gifts claimed.
// Dates are the device's local calendar days from engine::Clock. Adds the dump key
// "dailyReward" while it lives.
//
//   DailyRewardManager::Instance()->GetDay();  // the day number of the next gift
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "meta_features/daily_reward/calendar_day.h"
#include "meta_features/daily_reward/reward_handler.h"
#include "meta_features/daily_reward/reward_item_data.h"

class GiftSlot;

class DailyRewardManager : public SceneSingleton<DailyRewardManager> {
public:
    static constexpr const char* LastEntranceDayPref = "daily_reward_last_entrance_day";
    static constexpr const char* GiftLevelPref = "daily_reward_gift_level";
    static constexpr const char* DefaultListResource = "WelcomeGiftingData";
    static constexpr const char* HandlerNotFound = "Reward handler not found";

    // One claim of this scene, for the dump.
    struct Claim {
        int day;
        ItemType type;
        float amount;
    };

    DailyRewardManager();

    void Awake() override;
    void Start() override { Init(); }
    void OnDisable() override { _claimToken.Reset(); }
    void OnDestroy() override;

    // Decides, loads the list, shows the screen when a gift is due and listens for the claim.
    void Init();
    // Mode 1 or 2 and not the tutorial level (level number 1).
    static bool ShouldInit(int mode, int levelNumber);
    // The gift is due when one is left and: test mode; or the saved day is today and nothing
    // was claimed yet (the first gift); or the saved day is before today. An empty or bad
    // saved day counts as today.
    static bool NeedsGift(const std::string& lastEntranceDay, CalendarDay today, int giftLevel, int giftCount,
                          bool testMode);
    // The table's gifts; none when the text does not parse.
    static std::vector<RewardItemData> ParseList(const std::string& json);

    RewardHandler* GetRewardHandler(ItemType type) const;
    GiftSlot* GetTodaySlot() const;
    static int GetGiftLevel();
    static int GetDay() { return GetGiftLevel() + 1; }

    bool IsTestMode = false;
    const DailyRewardData& data() const { return _data; }
    bool shown() const { return _shown; }
    const std::vector<Claim>& claims() const { return _claims; }

private:
    void LoadList();
    void ShowGift();
    void GiftClaimed();
    void RegisterDump();

    std::vector<std::unique_ptr<RewardHandler>> rewardHandlers;
    DailyRewardData _data;
    int _mode = 0;
    bool _active = false;
    bool _shown = false;
    std::vector<Claim> _claims;
    engine::EventToken _claimToken;
};
